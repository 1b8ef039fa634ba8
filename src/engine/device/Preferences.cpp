/*
 * Serves named integers from a map that mirrors one JSON file in the Storage directory. Every
 * access goes through Loaded, which reads the file when the directory differs from the one last
 * read. Changes alter the map first and then call Flush, which rewrites the whole file. The dirty
 * flag records a change that has not reached the disk, and readOnly blocks writing over a file
 * whose contents could not be taken in.
 */
#include "engine/device/Preferences.h"

#include <filesystem>
#include <limits>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"
#include "engine/device/Storage.h"

namespace engine {
namespace {

struct PreferencesState {
    std::optional<std::filesystem::path> loadedFrom;
    std::map<std::string, int> values;
    bool dirty = false;
    // The file there could not be read or set aside: it is never written over.
    bool readOnly = false;
};

PreferencesState& State() {
    static PreferencesState state;
    return state;
}

bool IsInt(const nlohmann::ordered_json& value) {
    if (!value.is_number_integer()) return false;
    // Unsigned values are compared as unsigned: read as a signed 64-bit number,
    // 18446744073709551615 would become -1 and pass. 3000000000 is refused, being above
    // 2147483647.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    const std::int64_t n = value.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

void ReadFile(PreferencesState& state) {
    // Everything is reset first, so values and flags from a previous directory never carry over.
    state.values.clear();
    state.dirty = false;
    state.readOnly = false;
    std::string reason;
    switch (Storage::StateOf(Preferences::FILE_NAME, &reason)) {
        case Storage::FileStateType::Missing: return;
        case Storage::FileStateType::File: break;
        case Storage::FileStateType::NotAFile:
        case Storage::FileStateType::Unreadable:
            Log::Errorf("{}: cannot be read ({}); the preferences start empty and are not saved", Preferences::FILE_NAME,
                        reason);
            state.readOnly = true;
            return;
    }
    const auto text = Storage::Read(Preferences::FILE_NAME);
    if (!text) {
        // The file was there a moment ago but gave no text, so its contents are unknown and must
        // not be overwritten.
        state.readOnly = true;
        return;
    }
    std::string error;
    const auto json = JsonText::Parse(*text, &error);
    if (!json || !json->is_object()) {
        // Once the bad file is moved away its name is free, so later changes can be saved; only a
        // failed move makes the store read-only.
        const auto aside = Storage::KeepAside(Preferences::FILE_NAME, ".corrupt");
        if (aside) {
            Log::Errorf("{}: {}; the preferences start empty (the file is kept as {})", Preferences::FILE_NAME,
                        json ? "not a JSON object" : error, *aside);
        } else {
            Log::Errorf("{}: {} and could not be moved aside; the preferences start empty and are not saved",
                        Preferences::FILE_NAME, json ? "not a JSON object" : error);
            state.readOnly = true;
        }
        return;
    }
    for (const auto& [key, value] : json->items()) {
        if (!IsInt(value)) {
            Log::Warningf("{}: {}: not an integer, ignored", Preferences::FILE_NAME, key);
            continue;
        }
        state.values[key] = value.get<int>();
    }
}

PreferencesState& Loaded() {
    PreferencesState& state = State();
    // An empty loadedFrom differs from any path, which is how Reload forces a read. The directory
    // is recorded even if reading then fails, so a bad file is not tried again on each access.
    if (state.loadedFrom != Storage::Directory()) {
        state.loadedFrom = Storage::Directory();
        ReadFile(state);
    }
    return state;
}

bool Flush(PreferencesState& state) {
    if (state.readOnly) {
        // Marked dirty so that Save keeps returning false for a change held only in memory.
        state.dirty = true;
        return false;
    }
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : state.values) json[key] = value;
    // Compact output; bytes that are not valid UTF-8 in a key are replaced, where the default
    // handler would throw.
    state.dirty = !Storage::Write(Preferences::FILE_NAME, json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return !state.dirty;
}

}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const auto& values = Loaded().values;
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void Preferences::SetInt(const std::string& key, int value) {
    PreferencesState& state = Loaded();
    const auto found = state.values.find(key);
    // Setting the value already held normally writes nothing, but after a failed write it serves
    // as a retry.
    if (found != state.values.end() && found->second == value && !state.dirty) return;
    state.values[key] = value;
    Flush(state);
}

bool Preferences::HasKey(const std::string& key) { return Loaded().values.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
    PreferencesState& state = Loaded();
    if (state.values.erase(key) == 0 && !state.dirty) return;
    Flush(state);
}

void Preferences::DeleteAll() {
    PreferencesState& state = Loaded();
    // An empty map is not enough to skip the write: the file may still hold entries that were
    // ignored on reading, and these are cleared too.
    if (state.values.empty() && !state.dirty && !Storage::Exists(FILE_NAME)) return;
    state.values.clear();
    Flush(state);
}

bool Preferences::Save() {
    PreferencesState& state = Loaded();
    return !state.dirty || Flush(state);
}

void Preferences::Reload() { State().loadedFrom.reset(); }

}  // namespace engine
