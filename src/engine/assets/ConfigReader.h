#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"

namespace engine {

// Reads typed fields from a configuration document and collects every problem with the file and
// the field's path ("data/config/PlayerConfig.json: _moveSpeed: missing"). Accessors return the
// default (or zero) on a problem, so a loader reads everything and then asks Ok().
//
// Every number is read with the range it must lie in, so that nothing is ever built from a
// position, size, count, time or speed the game cannot handle ("_moveSpeed: 1e+30 is outside
// 0..50"); an out-of-range number reads as the default (or zero) like any other problem.
class ConfigReader {
public:
    // A closed range of numbers.
    struct Range {
        double min;
        double max;
    };

    ConfigReader(const nlohmann::ordered_json& json, std::string file);

    bool Ok() const { return _errors->empty(); }
    const std::vector<std::string>& Errors() const { return *_errors; }
    // Logs every error; returns Ok().
    bool Report() const;
    void Fail(const std::string& key, const std::string& message) const;

    bool Has(const char* key) const;
    const std::string& File() const { return *_file; }
    const nlohmann::ordered_json& Json() const { return *_json; }

    // Required fields: a missing or mistyped field, or a number out of its range, is an error.
    // Vectors have every component in the range.
    float Float(const char* key, Range range) const;
    std::int64_t Int(const char* key, Range range) const;
    bool Bool(const char* key) const;
    std::string String(const char* key) const;
    glm::vec2 Vec2(const char* key, Range range) const;
    glm::vec3 Vec3(const char* key, Range range) const;
    engine::Color ColorValue(const char* key) const;

    // Optional fields: missing gives the default; present but mistyped or out of range is an
    // error.
    float Float(const char* key, float fallback, Range range) const;
    std::int64_t Int(const char* key, std::int64_t fallback, Range range) const;
    bool Bool(const char* key, bool fallback) const;
    std::string String(const char* key, const std::string& fallback) const;
    glm::vec3 Vec3(const char* key, glm::vec3 fallback, Range range) const;
    engine::Color ColorValue(const char* key, engine::Color fallback) const;

    // Nested object (required) and arrays of objects or values.
    ConfigReader Object(const char* key) const;
    std::vector<ConfigReader> Objects(const char* key, bool required = true) const;
    std::vector<std::string> Strings(const char* key, bool required = true) const;
    std::vector<engine::Color> Colors(const char* key, bool required = true) const;
    std::vector<glm::vec3> Vec3s(const char* key, Range range, bool required = true) const;

    // A string of the data as an error quotes it: in quotes, cut short after 40 bytes (never
    // inside a character).
    static std::string Quoted(const std::string& text);

    // Parses a colour: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static bool ParseColor(const nlohmann::ordered_json& value, engine::Color& out);
    // "#RRGGBB", upper case; alpha is left out.
    static std::string FormatColor(const engine::Color& color);

private:
    ConfigReader(const nlohmann::ordered_json* json, std::shared_ptr<std::string> file, std::string path,
                 std::shared_ptr<std::vector<std::string>> errors);
    const nlohmann::ordered_json* Field(const char* key, bool required) const;
    // An array of values read by `parse(field, value, out)`, which reports what it refuses; each
    // item refused is left out.
    template <class T, class Parse>
    std::vector<T> Array(const char* key, bool required, Parse parse) const;
    // The path of `key` below this object; a key longer than a message shows is cut short.
    std::string FieldPath(std::string_view key) const;
    // Whether the number read for `field` lies in `range`; an error when it does not.
    bool InRange(const std::string& field, const nlohmann::ordered_json& value, Range range) const;
    // A vector of `size` finite components in `range`.
    template <class Vector>
    bool ReadVector(const std::string& field, const nlohmann::ordered_json& value, Range range, Vector& out) const;

    const nlohmann::ordered_json* _json;
    std::shared_ptr<std::string> _file;
    std::string _path;
    std::shared_ptr<std::vector<std::string>> _errors;
};

}  // namespace engine
