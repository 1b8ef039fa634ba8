#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"

namespace engine {

// Reads typed fields from a configuration document and collects every problem with the file and
// the field's path ("data/config/PlayerConfig.json: _moveSpeed: missing"). Accessors return the
// default (or zero) on a problem, so a loader reads everything and then asks Ok().
class ConfigReader {
public:
    ConfigReader(const nlohmann::ordered_json& json, std::string file);

    bool Ok() const { return _errors->empty(); }
    const std::vector<std::string>& Errors() const { return *_errors; }
    // Logs every error; returns Ok().
    bool Report() const;
    void Fail(const std::string& key, const std::string& message) const;

    bool Has(const char* key) const;
    const std::string& File() const { return *_file; }
    const nlohmann::ordered_json& Json() const { return *_json; }

    // Required fields: a missing or mistyped field is an error.
    float Float(const char* key) const;
    std::int64_t Int(const char* key) const;
    bool Bool(const char* key) const;
    std::string String(const char* key) const;
    glm::vec2 Vec2(const char* key) const;
    glm::vec3 Vec3(const char* key) const;
    engine::Color ColorValue(const char* key) const;

    // Optional fields: missing gives the default; present but mistyped is an error.
    float Float(const char* key, float fallback) const;
    std::int64_t Int(const char* key, std::int64_t fallback) const;
    bool Bool(const char* key, bool fallback) const;
    std::string String(const char* key, const std::string& fallback) const;
    glm::vec3 Vec3(const char* key, glm::vec3 fallback) const;
    engine::Color ColorValue(const char* key, engine::Color fallback) const;

    // Nested object (required) and arrays of objects or values.
    ConfigReader Object(const char* key) const;
    std::vector<ConfigReader> Objects(const char* key, bool required = true) const;
    std::vector<std::string> Strings(const char* key, bool required = true) const;
    std::vector<engine::Color> Colors(const char* key, bool required = true) const;
    std::vector<glm::vec3> Vec3s(const char* key, bool required = true) const;

    // Parses a colour: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static bool ParseColor(const nlohmann::ordered_json& value, engine::Color& out);
    // "#RRGGBB", upper case; alpha is left out.
    static std::string FormatColor(const engine::Color& color);

private:
    ConfigReader(const nlohmann::ordered_json* json, std::shared_ptr<std::string> file, std::string path,
                 std::shared_ptr<std::vector<std::string>> errors);
    const nlohmann::ordered_json* Field(const char* key, bool required) const;
    // An array of values read by `parse`; each item that fails is reported and left out.
    template <class T, class Parse>
    std::vector<T> Array(const char* key, bool required, const char* expected, Parse parse) const;
    std::string FieldPath(const char* key) const;

    const nlohmann::ordered_json* _json;
    std::shared_ptr<std::string> _file;
    std::string _path;
    std::shared_ptr<std::vector<std::string>> _errors;
};

}  // namespace engine
