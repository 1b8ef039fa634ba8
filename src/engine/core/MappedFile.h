#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// A file's bytes mapped read-only into memory: only the pages that are read take memory, and
// the system may drop them again, where a copy would hold the whole file for the whole run
// (a font of several megabytes of which a few glyphs are drawn). The file must not be cut
// short while it is mapped; files replaced by renaming, as packages are, stay readable.
class MappedFile {
public:
    // Null when the file cannot be opened or mapped, or is empty.
    static std::unique_ptr<MappedFile> Open(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* Data() const { return _data; }
    std::size_t Size() const { return _size; }

private:
    MappedFile(const unsigned char* data, std::size_t size) : _data(data), _size(size) {}

    const unsigned char* _data;
    std::size_t _size;
};

}  // namespace engine
