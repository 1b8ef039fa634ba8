#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/ConfigReader.h"
#include "engine/core/FileError.h"
#include "engine/core/Log.h"

namespace fidgo {

// Configuration assets of the game: JSON files under data/config, read once into a shared
// record that every user of the asset sees (the same instance, like any loaded asset).
// T provides `static bool Read(const engine::ConfigReader& reader, T& out)`; a missing file or
// a field that fails to read gives null, with every problem logged with the file and the field.
// An optional asset may be missing without an error.
template <class T>
class ConfigAsset {
public:
    enum class Presence { Required, Optional };

    static std::shared_ptr<T> Load(const std::string& name, Presence presence = Presence::Required) {
        auto& cache = Cache();
        auto found = cache.find(name);
        if (found != cache.end()) return found->second;
        if (!engine::Assets::ConfigExists(name)) {
            const std::filesystem::path path = engine::Assets::ConfigPath(name);
            std::error_code ec;
            if (std::filesystem::exists(path, ec)) {
                engine::Log::Errorf("{}: the configuration cannot be read: {}", path.string(),
                                    engine::FileError::Describe(path, 0, engine::FileError::ExpectedType::File));
            } else if (presence == Presence::Required) {
                engine::Log::Errorf("{}: the configuration is missing", path.string());
            }
            return nullptr;
        }
        auto json = engine::Assets::LoadConfig(name);
        if (!json) return nullptr;
        auto record = std::make_shared<T>();
        engine::ConfigReader reader(*json, engine::Assets::ConfigPath(name).string());
        const bool read = T::Read(reader, *record);
        if (!reader.Report() || !read) return nullptr;
        cache.emplace(name, record);
        return record;
    }

    // Forget loaded records (tests that rewrite the data).
    static void Unload() { Cache().clear(); }

private:
    static std::map<std::string, std::shared_ptr<T>>& Cache() {
        static std::map<std::string, std::shared_ptr<T>> cache;
        return cache;
    }
};

}  // namespace fidgo
