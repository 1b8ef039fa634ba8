#pragma once

#include <cstdio>
#include <string>

namespace fidgo_app {

// Where the match reports go: standard output ("-"), a file, or nowhere (""). A line that
// cannot be written whole, or a file that cannot be made or closed, is an error: said once on
// standard error, and Failed() from then on, so that the run can stop and exit non-zero.
class ReportFile {
public:
    ReportFile() = default;
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    bool Open(const std::string& target);
    bool Write(const std::string& line);
    bool Close();
    bool Failed() const { return _failed; }

private:
    bool Fail(int error);

    std::string _name;
    std::FILE* _file = nullptr;
    bool _failed = false;
};

}  // namespace fidgo_app
