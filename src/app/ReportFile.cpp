/*
 * Writes report lines to a chosen target and remembers the first failure. Open picks the target,
 * Write adds and flushes one line at a time, and Close, also run by the destructor, releases the
 * file. Errors go through Fail, whose _failed flag is never reset here.
 */
#include "app/ReportFile.h"

#include <cerrno>

#include "app/Options.h"
#include "engine/core/FileError.h"

namespace fidgo_app {

ReportFile::~ReportFile() { Close(); }

bool ReportFile::Open(const std::string& target) {
    _name = target;
    if (target.empty()) return true;
    if (target == "-") {
        _file = stdout;
        return true;
    }
    _file = std::fopen(target.c_str(), "w");
    if (_file == nullptr) return Fail(errno);
    return true;
}

bool ReportFile::Write(const std::string& line) {
    // With no target this succeeds without writing; after a failure it refuses further lines.
    if (_file == nullptr || _failed) return !_failed;
    // Cleared so that an old error code is not reported for this write.
    errno = 0;
    if (std::fprintf(_file, "%s\n", line.c_str()) < 0 || std::fflush(_file) != 0) return Fail(errno);
    return true;
}

bool ReportFile::Close() {
    // Standard output is not ours to close, and a second Close finds null and only repeats the
    // result.
    if (_file == nullptr || _file == stdout) {
        _file = nullptr;
        return !_failed;
    }
    const int closed = std::fclose(_file);
    const int error = errno;
    // The stream is gone even when fclose fails, so the pointer must not be used again.
    _file = nullptr;
    return closed == 0 ? !_failed : Fail(error);
}

bool ReportFile::Fail(int error) {
    if (!_failed) {
        const std::string where = _name == "-" ? "standard output" : Options::QuotedPath(_name);
        std::fprintf(stderr, "fidgo: --report: cannot write %s: %s\n", where.c_str(),
                     engine::FileError::Describe(_name, error, engine::FileError::ExpectedType::File).c_str());
    }
    _failed = true;
    return false;
}

}  // namespace fidgo_app
