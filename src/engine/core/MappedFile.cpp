/*
 * Maps a regular, non-empty file for reading and unmaps it when the owning object goes.
 */
#include "engine/core/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status {};
    void* data = MAP_FAILED;
    // mmap refuses a length of zero, so an empty file ends as null like a failed open.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        data = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);  // the mapping keeps the file
    if (data == MAP_FAILED) return nullptr;
    return std::unique_ptr<MappedFile>(
        new MappedFile(static_cast<const unsigned char*>(data), static_cast<std::size_t>(status.st_size)));
}

// Open builds an object only around a successful mapping, so there is one to release here.
MappedFile::~MappedFile() { ::munmap(const_cast<unsigned char*>(_data), _size); }

}  // namespace engine
