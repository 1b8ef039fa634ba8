/*
 * Finds and reads data files and keeps parsed JSON and text in memory. The directories and both
 * caches live in one state object shared by the static methods. LoadConfig builds a path for
 * LoadJson, which looks in the cache, then reads, parses and stores; LoadText does the same for
 * raw text. Only successful loads are cached, so a missing or broken file is tried again on the
 * next call. FindFile searches both directories, while the loaders use the data directory alone.
 */
#include "engine/assets/Assets.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "engine/assets/JsonText.h"
#include "engine/core/FileError.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct AssetState {
    std::filesystem::path dataDirectory = "data";
    std::filesystem::path generatedDirectory;
    std::map<std::string, std::shared_ptr<const nlohmann::ordered_json>> json;
    std::map<std::string, std::string> text;
};

// A function-local static is built on first use, so the order in which other static objects start
// up does not matter.
AssetState& State() {
    static AssetState state;
    return state;
}

}  // namespace

void Assets::SetDataDirectory(std::filesystem::path directory) {
    State().dataDirectory = std::move(directory);
    // Cache keys are relative to the data directory, so entries from the old one would answer for
    // files in the new one.
    ClearCache();
}

const std::filesystem::path& Assets::DataDirectory() { return State().dataDirectory; }

// The caches hold nothing from this directory, so they need no clearing here.
void Assets::SetGeneratedDirectory(std::filesystem::path directory) { State().generatedDirectory = std::move(directory); }

const std::filesystem::path& Assets::GeneratedDirectory() { return State().generatedDirectory; }

std::optional<std::filesystem::path> Assets::FindFile(const std::filesystem::path& relativePath) {
    std::error_code ec;
    for (const auto* root : {&State().dataDirectory, &State().generatedDirectory}) {
        // An unset root would otherwise make the path relative to the working directory.
        if (root->empty()) continue;
        auto path = *root / relativePath;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return std::nullopt;
}

std::optional<std::string> Assets::ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    // On some platforms a directory opens as a stream without an error, so it is ruled out first.
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

std::filesystem::path Assets::ConfigPath(const std::string& name) {
    return DataDirectory() / "config" / (name + ".json");
}

// Tells only whether the file is there; LoadConfig can still fail on its contents.
bool Assets::ConfigExists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(ConfigPath(name), ec);
}

std::shared_ptr<const nlohmann::ordered_json> Assets::LoadConfig(const std::string& name) {
    return LoadJson((std::filesystem::path("config") / (name + ".json")).string());
}

std::shared_ptr<const nlohmann::ordered_json> Assets::LoadJson(const std::string& relativePath) {
    auto& cache = State().json;
    auto found = cache.find(relativePath);
    if (found != cache.end()) return found->second;
    const std::filesystem::path path = DataDirectory() / relativePath;
    auto text = ReadFile(path);
    if (!text) {
        Log::Errorf("{}: cannot read the file: {}", path.string(),
                    FileError::Describe(path, errno, FileError::ExpectedType::File));
        return nullptr;
    }
    std::string error;
    auto document = JsonText::Parse(*text, &error);
    if (!document) {
        Log::Errorf("{}: {}", path.string(), error);
        return nullptr;
    }
    // Shared ownership lets a caller keep using the document after ClearCache drops the cached
    // pointer.
    auto shared = std::make_shared<const nlohmann::ordered_json>(std::move(*document));
    cache.emplace(relativePath, shared);
    return shared;
}

std::optional<std::string> Assets::LoadText(const std::string& name) {
    auto& cache = State().text;
    auto found = cache.find(name);
    if (found != cache.end()) return found->second;
    // The order decides between files of the same name: with both an .xml and a .json, the .xml is
    // returned. A file that cannot be read counts as absent and the next extension is tried.
    for (const char* extension : {".xml", ".txt", ".json"}) {
        auto text = ReadFile(DataDirectory() / (name + extension));
        if (text) {
            cache.emplace(name, *text);
            return text;
        }
    }
    return std::nullopt;
}

void Assets::ClearCache() {
    State().json.clear();
    State().text.clear();
}

}  // namespace engine
