#pragma once

#include <string>

namespace engine {

// The persistent integer preference store: a few named integers that outlive the save file
// (first session, chosen language, accepted privacy policy). Kept as a small JSON object in the
// Storage directory ("preferences.json") and read on first use.
//
// Every change is written at once, atomically, so no value is ever held only in memory; a write
// that failed (logged) leaves the store dirty, and Save() or the next change tries again. A file
// that cannot be read as an object of integers is logged, kept aside as
// "preferences.json.corrupt" (numbered when one exists) and the store starts empty. A file that
// cannot be read, or cannot be kept aside, is never written over: the store then lives in memory.
// When the Storage directory changes, the store is read again from the new one.
class Preferences {
public:
    static constexpr const char* FILE_NAME = "preferences.json";

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Flushes a change whose write failed; true when the file on disk matches the store.
    static bool Save();
    // Forgets what was read, so that the next use reads the file again (tests, tools).
    static void Reload();
};

}  // namespace engine
