/*
 * Looks up members of one JSON object and converts them to C++ values, falling back or clamping
 * where they do not fit. The typed readers share one pattern: Find returns null for a missing
 * member, which is passed over silently, while a present but unusable one goes through FieldPath
 * and Report to the caller's sink. Object makes a reader for a nested object with a longer path
 * and the same sink, so problems at any depth reach one place.
 */
#include "game/profile/ProfileFieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/assets/JsonText.h"

namespace fidgo {

// The sink is kept by address just as the object is, so it too must outlive this reader and any
// nested reader made from it.
ProfileFieldReader::ProfileFieldReader(const nlohmann::ordered_json& object, std::string path, const ProblemSink& sink)
    : _object(&object), _path(std::move(path)), _sink(&sink) {}

// The root has an empty path, so its members get bare names: "Version" there, "PlayerData.Money"
// one level down.
std::string ProfileFieldReader::FieldPath(const char* key) const { return _path.empty() ? key : _path + "." + key; }

// Calling an empty std::function throws, so the test lets callers pass an empty sink when they do
// not want reports.
void ProfileFieldReader::Report(const std::string& field, const std::string& problem) const {
    if (*_sink) (*_sink)(field, problem);
}

// The pointer refers into the object itself, so it is valid only while that object lives and is
// not changed.
const nlohmann::ordered_json* ProfileFieldReader::Find(const char* key) const {
    const auto found = _object->find(key);
    return found == _object->end() ? nullptr : &*found;
}

std::string ProfileFieldReader::String(const char* key, const std::string& fallback) const {
    const auto* value = Find(key);
    if (value == nullptr) return fallback;
    if (value->is_string()) return value->get<std::string>();
    Report(FieldPath(key), "not a string; the default is used");
    return fallback;
}

bool ProfileFieldReader::Bool(const char* key, bool fallback) const {
    const auto* value = Find(key);
    if (value == nullptr) return fallback;
    if (value->is_boolean()) return value->get<bool>();
    Report(FieldPath(key), "not true or false; the default is used");
    return fallback;
}

float ProfileFieldReader::Unit(const char* key, float fallback) const {
    const auto* value = Find(key);
    if (value == nullptr) return fallback;
    // NaN must be caught here: every comparison with it is false, so it would fail the range test
    // below and come out as 1.
    if (!value->is_number() || std::isnan(value->get<double>())) {
        Report(FieldPath(key), "not a number; the default is used");
        return fallback;
    }
    const double number = value->get<double>();
    if (number >= 0 && number <= 1) return static_cast<float>(number);
    Report(FieldPath(key), fmt::format("{} is outside 0..1; clamped", engine::JsonText::Describe(*value)));
    return number < 0 ? 0.0f : 1.0f;
}

// Brings each JSON number form to a 64-bit integer first and then clamps it, so the range check is
// written once. It needs min <= max, as std::clamp does. The fallback is returned as given,
// without clamping.
std::int64_t ProfileFieldReader::Integer(const char* key, std::int64_t min, std::int64_t max,
                                         std::int64_t fallback) const {
    const auto* value = Find(key);
    if (value == nullptr) return fallback;
    if (!value->is_number() || (value->is_number_float() && std::isnan(value->get<double>()))) {
        Report(FieldPath(key), "not a number; the default is used");
        return fallback;
    }
    // Saturated to 64 bits first, so that huge numbers of every JSON form clamp instead of wrapping.
    std::int64_t whole = 0;
    // The unsigned test has to come first, because is_number_integer is true for unsigned values
    // as well and reading one above INT64_MAX as signed would turn it negative.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        whole = number > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(number);
    } else if (value->is_number_integer()) {
        whole = value->get<std::int64_t>();
    } else {
        const double number = std::trunc(value->get<double>());
        // Converting a double beyond the 64-bit range is undefined behaviour. The limit 9.2e18
        // lies a little under 2^63 (about 9.223e18), so whatever reaches the cast fits; infinities
        // are caught here too.
        if (number >= 9.2e18) {
            whole = INT64_MAX;
        } else if (number <= -9.2e18) {
            whole = INT64_MIN;
        } else {
            whole = static_cast<std::int64_t>(number);
            // 2.7 is cut to 2 and reported, while 2.0 passes silently.
            if (number != value->get<double>()) {
                Report(FieldPath(key), fmt::format("{} is not whole; cut to {}", engine::JsonText::Describe(*value), whole));
            }
        }
    }
    const std::int64_t clamped = std::clamp(whole, min, max);
    // A value can be reported twice: -3.5 with a minimum of 0 is first cut to -3, then clamped to
    // 0.
    if (clamped != whole) Report(FieldPath(key), fmt::format("{} is outside {}..{}; clamped", engine::JsonText::Describe(*value), min, max));
    return clamped;
}

std::optional<std::int64_t> ProfileFieldReader::WholeNumber(const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) {
        // A value above INT64_MAX gives nullopt rather than a saturated number, since for a code
        // any other number would mean something else.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            return std::nullopt;
        }
        return value.get<std::int64_t>();
    }
    // Strings, booleans and null are not converted: "1" and true are no codes.
    if (!value.is_number_float()) return std::nullopt;
    const double number = value.get<double>();
    // Within ±2^53 every whole double converts exactly; codes are small anyway.
    if (std::trunc(number) != number || std::fabs(number) > 9007199254740992.0) return std::nullopt;
    return static_cast<std::int64_t>(number);
}

// Unlike Integer, this never clamps, because the nearest valid code would be an unrelated choice.
// The check sees all 64 bits, so 4294967296 is refused instead of being narrowed to 0.
std::int64_t ProfileFieldReader::Code(const char* key, bool (*isCode)(std::int64_t), std::int64_t fallback) const {
    const auto* value = Find(key);
    if (value == nullptr) return fallback;
    const auto code = WholeNumber(*value);
    if (code && isCode(*code)) return *code;
    Report(FieldPath(key), fmt::format("{} is not a known code; the default is used", engine::JsonText::Describe(*value)));
    return fallback;
}

std::optional<ProfileFieldReader> ProfileFieldReader::Object(const char* key) const {
    const auto* value = Find(key);
    if (value == nullptr) return std::nullopt;
    // The nested reader points into this reader's JSON, so the root document has to outlive both.
    if (value->is_object()) return ProfileFieldReader(*value, FieldPath(key), *_sink);
    Report(FieldPath(key), "not an object; the defaults are used");
    return std::nullopt;
}

const nlohmann::ordered_json* ProfileFieldReader::Array(const char* key) const {
    const auto* value = Find(key);
    // Null for a missing member and a real array leave by the same return; only a wrong type goes
    // on to the report.
    if (value == nullptr || value->is_array()) return value;
    Report(FieldPath(key), "not an array; the default is used");
    return nullptr;
}

}  // namespace fidgo
