/*
 * Writes a file by filling a temporary one beside the target and renaming it into place. Each step
 * first asks Pass, so the hook kept in Hook() can fail it, and then makes its system call.
 * Failures up to the rename go through one lambda that closes, unlinks, logs and returns false.
 * Once the rename has succeeded the write counts as done, whatever the directory flush reports.
 */
#include "engine/device/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/FileError.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

AtomicFile::StepHook& Hook() {
    static AtomicFile::StepHook hook;
    return hook;
}

// False when the test hook makes this step fail (errno then reads EIO).
bool Pass(AtomicFile::StepType step) {
    if (Hook() && !Hook()(step)) {
        errno = EIO;
        return false;
    }
    return true;
}

// write() may take fewer bytes than asked, so the loop moves on by what was taken until nothing is
// left. A signal that interrupts the call (EINTR) just repeats it.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Removes the temporary files that an interrupted write of the same target left behind.
void RemoveLeftovers(const std::filesystem::path& directory, const std::string& prefix) {
    std::error_code ec;
    // The paths are gathered first and removed afterwards, because whether an iterator sees
    // changes made to its directory during the walk is unspecified.
    std::vector<std::filesystem::path> leftovers;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) leftovers.push_back(it->path());
    }
    for (const auto& path : leftovers) {
        std::error_code removeError;
        std::filesystem::remove(path, removeError);
        if (removeError) Log::Warningf("{}: cannot remove a leftover temporary file: {}", path.string(), removeError.message());
    }
}

}  // namespace

std::string AtomicFile::TempPrefix(const std::string& targetName) { return "." + targetName + ".tmp-"; }

void AtomicFile::SetStepHook(StepHook hook) { Hook() = std::move(hook); }

bool AtomicFile::SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view contents, LeftoversType leftovers) {
    const std::filesystem::path directory = target.parent_path();
    const std::string prefix = TempPrefix(target.filename().string());
    if (leftovers == LeftoversType::Remove) {
        RemoveLeftovers(directory.empty() ? std::filesystem::path(".") : directory, prefix);
    }

    // mkostemp replaces the six X's in place, so tempName holds the real name afterwards. For
    // "a.json" the template is ".a.json.tmp-XXXXXX". It must lie in the target's directory, since
    // rename() cannot cross file systems.
    std::string tempName = (directory / (prefix + "XXXXXX")).string();
    const int fd = Pass(StepType::CreateTemp) ? ::mkostemp(tempName.data(), O_CLOEXEC) : -1;
    if (fd < 0) {
        Log::Errorf("{}: cannot create a temporary file: {}", target.string(),
                    FileError::Describe(target, errno, FileError::ExpectedType::File));
        return false;
    }
    bool open = true;
    auto fail = [&](const char* what) {
        // Saved first, because close() and unlink() may overwrite errno before it is described.
        const int error = errno;
        if (open) ::close(fd);
        ::unlink(tempName.c_str());
        Log::Errorf("{}: {}: {}", target.string(), what, FileError::Describe(target, error, FileError::ExpectedType::File));
        return false;
    };

    // Two halves let the hook stop a write with the file partly filled: 5 bytes go as 2 and 3.
    // Empty contents pass both steps without a write() call.
    const std::size_t half = contents.size() / 2;
    if (!Pass(StepType::WriteFirstHalf) || !WriteAll(fd, contents.data(), half)) return fail("cannot write");
    if (!Pass(StepType::WriteRest) || !WriteAll(fd, contents.data() + half, contents.size() - half)) {
        return fail("cannot write");
    }
    if (!Pass(StepType::SyncTemp) || ::fsync(fd) != 0) return fail("cannot flush to the disk");
    // Cleared before close(), so that a failing close is not followed by a second one in the
    // lambda, which could hit a descriptor number already reused.
    open = false;
    if (::close(fd) != 0) return fail("cannot close");
    if (!Pass(StepType::Rename) || ::rename(tempName.c_str(), target.c_str()) != 0) {
        return fail("cannot replace the file");
    }
    if (!Pass(StepType::SyncDirectory) || !SyncDirectory(directory)) {
        Log::Warningf("{}: written, but the directory could not be flushed: {}", target.string(), std::strerror(errno));
    }
    return true;
}

}  // namespace engine
