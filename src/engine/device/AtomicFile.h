#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

// Replaces a file as one step. The bytes go to a temporary file in the target's directory, which
// is flushed to the disk and then renamed over the target; the directory is flushed last so the
// rename itself is durable. Whenever the process dies, the target holds either its old bytes or
// the new ones, whole; never a mix and never nothing when an old file existed.
//
// A crash can leave a temporary file behind. Temporary files are named
// ".<target name>.tmp-XXXXXX", so nothing that reads the target by name ever sees them, and the
// next Write to the same target removes them before it starts, when the caller says that no one
// else can be writing it (Storage does so only under its directory's lock).
class AtomicFile {
public:
    enum class LeftoversType { Remove, Keep };

    // The steps of a write, in order.
    enum class StepType {
        CreateTemp,      // create the empty temporary file
        WriteFirstHalf,  // write the first half of the bytes into it
        WriteRest,       // write the rest
        SyncTemp,        // flush it to the disk and close it
        Rename,          // rename it over the target
        SyncDirectory,   // flush the directory, making the rename durable
    };

    // Writes `contents` as the whole new content of `target`. False, with an error logged and the
    // target untouched, when any step up to the rename fails (the temporary file is removed). A
    // failed directory flush is only a warning: the new bytes are in place by then.
    static bool Write(const std::filesystem::path& target, std::string_view contents,
                      LeftoversType leftovers = LeftoversType::Remove);

    // Flushes a directory's entries (after a rename, create or unlink in it).
    static bool SyncDirectory(const std::filesystem::path& directory);

    // Test hook, called before each step of every write. Returning false makes that step fail
    // without doing it, as if its system call had failed (disk full, I/O error). Tests of crashes
    // call _exit() from it in a forked child. An empty hook removes it.
    using StepHook = std::function<bool(StepType step)>;
    static void SetStepHook(StepHook hook);

    // The prefix of the temporary files of `targetName`.
    static std::string TempPrefix(const std::string& targetName);
};

}  // namespace engine
