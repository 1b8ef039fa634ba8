#include "engine/assets/JsonText.h"

#include <vector>

#include <fmt/format.h>

namespace engine {

std::optional<nlohmann::ordered_json> JsonText::Parse(std::string_view text, std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<nlohmann::ordered_json> {
        if (error != nullptr) *error = std::move(reason);
        return std::nullopt;
    };
    // The parser would take a zero byte for the end of the text and accept what came before it.
    if (text.find('\0') != std::string_view::npos) return fail("not valid JSON (it holds a zero byte)");

    using Event = nlohmann::ordered_json::parse_event_t;
    std::string refused;
    // Members seen so far in each open object (0 for an open array), innermost last.
    std::vector<std::size_t> members;
    // The callback sees every value before it is added to the document; a false answer to an
    // object's or array's start leaves it and everything in it out of the document. Refusing one
    // value refuses the file, so after the first refusal everything is left out.
    auto guard = [&](int depth, Event event, const nlohmann::ordered_json&) {
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                members.push_back(0);
                if (!refused.empty()) return false;
                if (depth >= MAX_DEPTH) {
                    refused = fmt::format("nested deeper than {} levels", MAX_DEPTH);
                    return false;
                }
                return true;
            case Event::key:
                if (!members.empty() && ++members.back() > MAX_MEMBERS && refused.empty()) {
                    refused = fmt::format("an object holds more than {} members", MAX_MEMBERS);
                }
                return refused.empty();
            case Event::object_end:
            case Event::array_end:
                if (!members.empty()) members.pop_back();
                return refused.empty();
            case Event::value: return refused.empty();
        }
        return true;
    };
    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(text.begin(), text.end(), guard);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        // The exception's own text quotes the token it stopped in, which may be the whole file.
        return fail(refused.empty() ? fmt::format("not valid JSON (at byte {})", e.byte) : refused);
    } catch (const nlohmann::ordered_json::exception&) {
        return fail(refused.empty() ? "not valid JSON" : refused);
    }
    if (!refused.empty()) return fail(refused);
    return document;
}

namespace {

std::string Count(std::size_t count, const char* noun) { return fmt::format("{} {}{}", count, noun, count == 1 ? "" : "s"); }

}  // namespace

std::string JsonText::Describe(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::string:
            return "a string of " + Count(value.get_ref<const std::string&>().size(), "byte");
        case nlohmann::ordered_json::value_t::array: return "an array of " + Count(value.size(), "value");
        case nlohmann::ordered_json::value_t::object: return "an object of " + Count(value.size(), "member");
        case nlohmann::ordered_json::value_t::binary: return "binary data";
        case nlohmann::ordered_json::value_t::discarded: return "nothing";
        default: return value.dump();
    }
}

}  // namespace engine
