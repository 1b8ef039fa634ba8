#include "engine/sdk/AppendOnlyFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code EnsureFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    if (folder.empty()) return {};
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return {};
    std::filesystem::create_directories(folder, ec);
    if (ec) return ec;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    return {};
}

// An open descriptor for appending, or -1 with `error` set.
int OpenForAppend(const std::filesystem::path& file, std::error_code& error) {
    error = EnsureFolder(file);
    if (error) return -1;
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) error = LastError();
    return fd;
}

}  // namespace

std::error_code AppendOnlyFile::Prepare(const std::filesystem::path& file) {
    std::error_code error;
    const int fd = OpenForAppend(file, error);
    if (fd >= 0) ::close(fd);
    return error;
}

bool AppendOnlyFile::AppendLine(const std::filesystem::path& file, std::string_view line) {
    assert(line.find('\n') == std::string_view::npos);
    std::error_code error;
    const int fd = OpenForAppend(file, error);
    if (fd < 0) {
        Log::Errorf("{}: cannot append: {}", file.string(), error.message());
        return false;
    }
    std::string whole(line);
    whole += '\n';
    ssize_t written;
    do {
        written = ::write(fd, whole.data(), whole.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) error = LastError();
    // A line cut short (the disk is full) is ended where it stops, so that the next line starts
    // on a line of its own: a reader loses the one line, not the next one too.
    const bool cut = written > 0 && static_cast<std::size_t>(written) != whole.size();
    if (cut) (void)!::write(fd, "\n", 1);
    ::close(fd);
    if (written < 0) {
        Log::Errorf("{}: cannot append: {}", file.string(), error.message());
        return false;
    }
    if (cut || written == 0) {
        Log::Errorf("{}: a line was cut short ({} of {} bytes written)", file.string(), written, whole.size());
        return false;
    }
    return true;
}

}  // namespace engine
