#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace fidgo {

// Reads the members of one JSON object of a profile leniently, as a save file must be read: a
// missing member keeps its default without a word; a member of the wrong type, or out of its
// range, is reported to the sink and replaced by its default or clamped into range. Numbers of
// any JSON form are accepted where a number is expected (1, 1.0, 1e0).
class ProfileFieldReader {
public:
    // Receives the member's dotted path ("PlayerData.Money") and what was wrong with it.
    using ProblemSink = std::function<void(const std::string& field, const std::string& problem)>;

    // `object` must outlive the reader; `path` is the object's own dotted path ("" for the root).
    ProfileFieldReader(const nlohmann::ordered_json& object, std::string path, const ProblemSink& sink);

    std::string String(const char* key, const std::string& fallback) const;
    bool Bool(const char* key, bool fallback) const;
    // A number clamped into 0..1.
    float Unit(const char* key, float fallback) const;
    // A whole number clamped into min..max; a fraction is cut toward zero.
    std::int64_t Integer(const char* key, std::int64_t min, std::int64_t max, std::int64_t fallback) const;
    // An enumeration code: a whole number accepted by `isCode`, else the fallback.
    std::int64_t Code(const char* key, bool (*isCode)(std::int64_t), std::int64_t fallback) const;
    // The nested object `key`; nullopt when missing, or reported when it is not an object.
    std::optional<ProfileFieldReader> Object(const char* key) const;
    // The array `key`; null when missing, or reported when it is not an array.
    const nlohmann::ordered_json* Array(const char* key) const;

    // A whole-number code held by `value` (an array entry, say), if it is one.
    static std::optional<std::int64_t> WholeNumber(const nlohmann::ordered_json& value);

    std::string FieldPath(const char* key) const;
    void Report(const std::string& field, const std::string& problem) const;

private:
    // The member `key`, or null when the object lacks it.
    const nlohmann::ordered_json* Find(const char* key) const;

    const nlohmann::ordered_json* _object;
    std::string _path;
    const ProblemSink* _sink;
};

}  // namespace fidgo
