#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/sdk/Logbook.h"

namespace sdk_test {

// Places for a journal under a fresh folder, and what the analytics service's dependency check
// says of each: one that works once its folder is made, and the ways it cannot be written.
struct JournalPlace {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path& root)> make;
    engine::Logbook::DependencyStatusType status;
    // The superuser writes into read-only folders: such a case needs an ordinary user.
    bool needsUnprivilegedUser = false;

    bool Applies() const { return !needsUnprivilegedUser || ::geteuid() != 0; }
    bool Writable() const { return status == engine::Logbook::DependencyStatusType::Available; }
};

inline const std::vector<JournalPlace>& JournalPlaces() {
    namespace fs = std::filesystem;
    using Status = engine::Logbook::DependencyStatusType;
    static const std::vector<JournalPlace> places = {
        {"a missing folder, made on the way",
         [](const fs::path& root) { return root / "new" / "fidgo" / "analytics.jsonl"; }, Status::Available},
        {"a file where the folder belongs",
         [](const fs::path& root) {
             std::ofstream(root / "taken") << "x";
             return root / "taken" / "analytics.jsonl";
         },
         Status::UnavailableMissing},
        {"a folder where the journal belongs",
         [](const fs::path& root) {
             fs::create_directories(root / "folder" / "analytics.jsonl");
             return root / "folder" / "analytics.jsonl";
         },
         Status::UnavailableOther},
        {"a read-only folder",
         [](const fs::path& root) {
             fs::create_directories(root / "read-only");
             fs::permissions(root / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
             return root / "read-only" / "analytics.jsonl";
         },
         Status::UnavailablePermission, true},
    };
    return places;
}

// Lets the scoped folder be removed after a read-only case.
inline void MakeWritableAgain(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::permissions(root / "read-only", std::filesystem::perms::owner_all, ec);
}

}  // namespace sdk_test
