#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {

// A file that only grows by whole lines. Each line goes to the end of the file in one write(2)
// on a descriptor opened with O_APPEND, so lines from several threads or processes never
// interleave, and a crash loses at most the line being written, never part of an earlier one.
// The file's folder is created (private to the user) when it is missing.
class AppendOnlyFile {
public:
    // Appends `line` and a line break. False, with an error logged, when the folder cannot be
    // made or the file cannot be opened or written; a line cut short by a full disk is reported
    // the same way. `line` must not hold a line break itself.
    static bool AppendLine(const std::filesystem::path& file, std::string_view line);

    // Makes the folder when missing and opens the file for appending without writing anything:
    // whether AppendLine can succeed. The error of the step that failed; none when it can.
    static std::error_code Prepare(const std::filesystem::path& file);
};

}  // namespace engine
