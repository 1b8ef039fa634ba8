/*
 * Reads typed fields from a JSON object and collects every problem instead of stopping at the
 * first. Each getter looks its key up through Field, checks type and range, and on failure records
 * a message through Fail and returns a zero value or the caller's fallback. Object and Objects
 * make child readers that share the file name and error list with their parent but carry a longer
 * path. A caller can therefore read a whole document and then call Report once. Readers point into
 * the JSON without owning it, so the document must outlive them.
 */
#include "engine/assets/ConfigReader.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using JsonValue = nlohmann::ordered_json;

// Stands in for a missing object. It is static because readers keep a pointer to it.
const nlohmann::ordered_json& NullJson() {
    static const nlohmann::ordered_json null;
    return null;
}

bool ReadFinite(const nlohmann::ordered_json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    if (!std::isfinite(d)) return false;
    out = static_cast<float>(d);
    // Checked again after narrowing: 1e300 is finite as a double but becomes infinite as a float.
    // On such a failure out has already been changed, so callers must not use it.
    return std::isfinite(out);
}

// What a message shows of a text from the data: at most SHOWN bytes, never half a character.
constexpr std::size_t SHOWN = 40;

// Steps back over UTF-8 continuation bytes (binary 10xxxxxx) to the start of a character. If a
// two-byte character begins at byte 39, byte 40 is a continuation, so the cut moves to 39 and
// drops the whole character.
std::string_view Cut(std::string_view text) {
    if (text.size() <= SHOWN) return text;
    std::size_t end = SHOWN;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// A member name in a field's path: names that the data chooses (screens, groups, clips) may be
// of any length.
std::string ShownKey(std::string_view key) { return key.size() <= SHOWN ? std::string(key) : std::string(Cut(key)) + "..."; }

// Returns -1 for a character that is not a hex digit, which ParseColor relies on to reject the
// text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Starts a root reader with an empty path and a new error list, which the child readers then
// share.
ConfigReader::ConfigReader(const nlohmann::ordered_json& json, std::string file)
    : ConfigReader(&json, std::make_shared<std::string>(std::move(file)), "",
                   std::make_shared<std::vector<std::string>>()) {}

ConfigReader::ConfigReader(const nlohmann::ordered_json* json, std::shared_ptr<std::string> file, std::string path,
                           std::shared_ptr<std::vector<std::string>> errors)
    : _json(json), _file(std::move(file)), _path(std::move(path)), _errors(std::move(errors)) {}

bool ConfigReader::Report() const {
    // The list is not emptied, so a second Report logs the same errors again.
    for (const auto& error : *_errors) Log::Error(error);
    return Ok();
}

// Joins the path with dots: key "speed" in a reader at "levels[2]" gives "levels[2].speed", and at
// the root just "speed".
std::string ConfigReader::FieldPath(std::string_view key) const {
    return _path.empty() ? ShownKey(key) : _path + "." + ShownKey(key);
}

// Takes a key relative to this reader, as FieldPath adds the reader's own path. It is const
// because the list lies behind a shared pointer.
void ConfigReader::Fail(const std::string& key, const std::string& message) const {
    _errors->push_back(fmt::format("{}: {}: {}", *_file, FieldPath(key), message));
}

bool ConfigReader::Has(const char* key) const { return _json->is_object() && _json->contains(key); }

// The common lookup behind the getters. Null means there is no such field, and it is an error only
// when required is set; an optional field that is absent leaves no message. A JSON null counts as
// present and then fails the caller's type check.
const nlohmann::ordered_json* ConfigReader::Field(const char* key, bool required) const {
    if (!_json->is_object()) {
        if (required) Fail(key, "the enclosing value is not an object");
        return nullptr;
    }
    auto it = _json->find(key);
    if (it == _json->end()) {
        if (required) Fail(key, "missing");
        return nullptr;
    }
    return &*it;
}

// The value must already be known to be a number. Both bounds are included: 0 and 10 pass in
// 0..10.
bool ConfigReader::InRange(const std::string& field, const nlohmann::ordered_json& value, Range range) const {
    const double number = value.get<double>();
    if (number >= range.min && number <= range.max) return true;
    Fail(field, fmt::format("{} is outside {}..{}", JsonText::Describe(value), range.min, range.max));
    return false;
}

// The form without a fallback requires the field. Any failure gives 0, even when 0 lies outside
// the range, so the recorded error is what tells a bad value from a real zero.
float ConfigReader::Float(const char* key, Range range) const {
    const auto* v = Field(key, true);
    float out = 0;
    if (!v) return out;
    if (!ReadFinite(*v, out)) {
        Fail(key, "expected a finite number");
        return 0;
    }
    return InRange(key, *v, range) ? out : 0.0f;
}

// An absent field quietly gives the fallback, which is not itself checked against the range. A
// present but invalid field gives the fallback too, but with an error recorded.
float ConfigReader::Float(const char* key, float fallback, Range range) const {
    const auto* v = Field(key, false);
    if (!v) return fallback;
    float out = fallback;
    if (!ReadFinite(*v, out)) {
        Fail(key, "expected a finite number");
        return fallback;
    }
    return InRange(key, *v, range) ? out : fallback;
}

std::int64_t ConfigReader::Int(const char* key, Range range) const {
    const auto* v = Field(key, true);
    if (!v) return 0;
    // Goes by how the number is written: 3 passes, while 3.0 is stored as a floating-point value
    // and is refused.
    if (!v->is_number_integer()) {
        Fail(key, "expected an integer");
        return 0;
    }
    return InRange(key, *v, range) ? v->get<std::int64_t>() : 0;
}

std::int64_t ConfigReader::Int(const char* key, std::int64_t fallback, Range range) const {
    const auto* v = Field(key, false);
    if (!v) return fallback;
    if (!v->is_number_integer()) {
        Fail(key, "expected an integer");
        return fallback;
    }
    return InRange(key, *v, range) ? v->get<std::int64_t>() : fallback;
}

bool ConfigReader::Bool(const char* key) const {
    const auto* v = Field(key, true);
    if (!v) return false;
    if (!v->is_boolean()) {
        Fail(key, "expected true or false");
        return false;
    }
    return v->get<bool>();
}

// Only true and false are accepted; 0, 1 or "true" record an error and give the fallback.
bool ConfigReader::Bool(const char* key, bool fallback) const {
    const auto* v = Field(key, false);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Fail(key, "expected true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string ConfigReader::String(const char* key) const {
    const auto* v = Field(key, true);
    if (!v) return {};
    if (!v->is_string()) {
        Fail(key, "expected a string");
        return {};
    }
    return v->get<std::string>();
}

std::string ConfigReader::String(const char* key, const std::string& fallback) const {
    const auto* v = Field(key, false);
    if (!v) return fallback;
    if (!v->is_string()) {
        Fail(key, "expected a string");
        return fallback;
    }
    return v->get<std::string>();
}

// Reads a fixed-length array into a glm vector whose length sets the expected size. On failure out
// may be partly or wholly overwritten, so callers return their zero or fallback instead.
template <class Vector>
bool ConfigReader::ReadVector(const std::string& field, const nlohmann::ordered_json& value, Range range,
                              Vector& out) const {
    constexpr auto size = static_cast<std::size_t>(Vector::length());
    const char* expected = size == 2 ? "expected [x, y]" : "expected [x, y, z]";
    if (!value.is_array() || value.size() != size) {
        Fail(field, expected);
        return false;
    }
    // All components must prove to be numbers before the range loop, since InRange converts them
    // without checking.
    for (std::size_t i = 0; i < size; ++i) {
        if (!ReadFinite(value[i], out[static_cast<int>(i)])) {
            Fail(field, expected);
            return false;
        }
    }
    bool inRange = true;
    // InRange stands first so that it runs for every component even after one has failed. With
    // range 0..10, [1, 99, -5] records errors for both [1] and [2].
    for (std::size_t i = 0; i < size; ++i) inRange = InRange(fmt::format("{}[{}]", field, i), value[i], range) && inRange;
    return inRange;
}

glm::vec2 ConfigReader::Vec2(const char* key, Range range) const {
    const auto* v = Field(key, true);
    glm::vec2 out(0);
    // An absent field was already reported by Field and leaves the zero vector; only a present one
    // needs parsing.
    if (v && !ReadVector(key, *v, range, out)) return glm::vec2(0);
    return out;
}

glm::vec3 ConfigReader::Vec3(const char* key, Range range) const {
    const auto* v = Field(key, true);
    glm::vec3 out(0);
    if (v && !ReadVector(key, *v, range, out)) return glm::vec3(0);
    return out;
}

glm::vec3 ConfigReader::Vec3(const char* key, glm::vec3 fallback, Range range) const {
    const auto* v = Field(key, false);
    if (!v) return fallback;
    glm::vec3 out;
    if (!ReadVector(key, *v, range, out)) return fallback;
    return out;
}

// For use in messages: up to 40 bytes are shown whole in quotes; longer text is cut and followed
// by a description of the full value.
std::string ConfigReader::Quoted(const std::string& text) {
    if (text.size() <= SHOWN) return "'" + text + "'";
    return "'" + std::string(Cut(text)) + "...' (" + JsonText::Describe(text) + ")";
}

// Accepts an array of three or four numbers in 0..1, or "#rrggbb" and "#rrggbbaa" text. Writes out
// only on success and records no error itself, so callers add their own message.
bool ConfigReader::ParseColor(const nlohmann::ordered_json& value, engine::Color& out) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Alpha starts at 1, so a colour given with three components is opaque.
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!ReadFinite(value[i], c[i]) || c[i] < 0 || c[i] > 1) return false;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float c[4] = {0, 0, 0, 1};
        // Two digits make one component: 7 characters give 3 and 9 give 4. In "#FF8000", i = 1
        // reads characters 3 and 4, "80", which is 128 / 255, about 0.502.
        const std::size_t components = (s.size() - 1) / 2;
        for (std::size_t i = 0; i < components; ++i) {
            const int hi = HexDigit(s[1 + i * 2]);
            const int lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

// Always writes six digits; alpha is left out, so parsing the result gives an opaque colour.
std::string ConfigReader::FormatColor(const engine::Color& color) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out = "#";
    for (const float channel : {color.r, color.g, color.b}) {
        // Clamping keeps the value in 0..255 and so the digit lookups in bounds. Adding 0.5 rounds
        // to the nearest: 0.5 becomes 128, written "80".
        const int byte = static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
        out += DIGITS[byte / 16];
        out += DIGITS[byte % 16];
    }
    return out;
}

engine::Color ConfigReader::ColorValue(const char* key) const {
    const auto* v = Field(key, true);
    engine::Color out;
    if (v && !ParseColor(*v, out)) {
        Fail(key, "expected a colour ([r, g, b, a] in 0..1 or \"#rrggbb\")");
        return {};
    }
    return out;
}

engine::Color ConfigReader::ColorValue(const char* key, engine::Color fallback) const {
    const auto* v = Field(key, false);
    if (!v) return fallback;
    engine::Color out;
    if (!ParseColor(*v, out)) {
        Fail(key, "expected a colour ([r, g, b, a] in 0..1 or \"#rrggbb\")");
        return fallback;
    }
    return out;
}

// Always returns a usable reader. When the field is missing or not an object, the child reads the
// shared null value: its optional fields give their fallbacks and its required ones record further
// errors under this path.
ConfigReader ConfigReader::Object(const char* key) const {
    const auto* v = Field(key, true);
    if (v && !v->is_object()) Fail(key, "expected an object");
    return ConfigReader(v && v->is_object() ? v : &NullJson(), _file, FieldPath(key), _errors);
}

// Elements that are not objects are reported and left out, so the result can be shorter than the
// array. Paths keep the original index: from [{}, 5, {}] come two readers, ending in [0] and [2].
std::vector<ConfigReader> ConfigReader::Objects(const char* key, bool required) const {
    std::vector<ConfigReader> result;
    const auto* v = Field(key, required);
    if (!v) return result;
    if (!v->is_array()) {
        Fail(key, "expected an array");
        return result;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        const auto& item = (*v)[i];
        const std::string path = fmt::format("{}[{}]", FieldPath(key), i);
        if (!item.is_object()) {
            // Added to the list directly because path is already complete; Fail would put this
            // reader's path in front a second time.
            _errors->push_back(fmt::format("{}: {}: expected an object", *_file, path));
            continue;
        }
        result.push_back(ConfigReader(&item, _file, path, _errors));
    }
    return result;
}

// Shared loop for arrays of simple values. The parse callback gets the element's name, such as
// "names[2]", fills the item and returns whether to keep it; it must record its own error, as
// nothing is reported here for a rejected element.
template <class T, class Parse>
std::vector<T> ConfigReader::Array(const char* key, bool required, Parse parse) const {
    std::vector<T> result;
    const auto* v = Field(key, required);
    if (!v) return result;
    if (!v->is_array()) {
        Fail(key, "expected an array");
        return result;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        T item{};
        if (parse(fmt::format("{}[{}]", key, i), (*v)[i], item)) result.push_back(std::move(item));
    }
    return result;
}

std::vector<std::string> ConfigReader::Strings(const char* key, bool required) const {
    return Array<std::string>(key, required, [this](const std::string& field, const JsonValue& value, std::string& out) {
        if (!value.is_string()) {
            Fail(field, "expected a string");
            return false;
        }
        out = value.get<std::string>();
        return true;
    });
}

// A bad colour is dropped with an error and the rest are kept, so positions in the result may not
// match those in the file.
std::vector<engine::Color> ConfigReader::Colors(const char* key, bool required) const {
    return Array<engine::Color>(key, required, [this](const std::string& field, const JsonValue& value, engine::Color& out) {
        if (ParseColor(value, out)) return true;
        Fail(field, "expected a colour");
        return false;
    });
}

// ReadVector records the errors itself, so its result can be passed straight back. The range
// applies to each component separately.
std::vector<glm::vec3> ConfigReader::Vec3s(const char* key, Range range, bool required) const {
    return Array<glm::vec3>(key, required, [this, range](const std::string& field, const JsonValue& value, glm::vec3& out) {
        return ReadVector(field, value, range, out);
    });
}

}  // namespace engine
