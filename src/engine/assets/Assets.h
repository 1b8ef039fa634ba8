#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Read-only game data found by name under the data directory:
//   configuration assets  data/config/<Name>.json
//   text assets           data/<Name>.xml, .txt or .json (the first that exists)
// Loaded documents are cached for the life of the process. Data that the build makes (the
// sounds) lies in the data directory of an installed game and in a directory of its own in a
// build tree: FindFile looks in both.
class Assets {
public:
    static void SetDataDirectory(std::filesystem::path directory);
    static const std::filesystem::path& DataDirectory();
    static void SetGeneratedDirectory(std::filesystem::path directory);
    static const std::filesystem::path& GeneratedDirectory();
    // The file at `relativePath` under the data directory, else under the generated directory;
    // nothing when neither has it.
    static std::optional<std::filesystem::path> FindFile(const std::filesystem::path& relativePath);

    // Configuration asset by name; null (and an error naming the file) when missing or invalid.
    static std::shared_ptr<const nlohmann::ordered_json> LoadConfig(const std::string& name);
    static bool ConfigExists(const std::string& name);
    static std::filesystem::path ConfigPath(const std::string& name);

    // Text asset by name; empty optional when there is none.
    static std::optional<std::string> LoadText(const std::string& name);

    // Any JSON document under the data directory (relative path), cached.
    static std::shared_ptr<const nlohmann::ordered_json> LoadJson(const std::string& relativePath);

    static void ClearCache();

    // Whole-file read; empty optional when the file cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
};

}  // namespace engine
