/*
 * Streams a WAV file from disk. Open walks the file's chunks until it reaches the samples, accepts
 * them only after a matching format chunk, and leaves the file placed at the first frame. Read
 * then copies bytes straight into the caller's buffer with no conversion, which is why Open is
 * strict about format and byte order. A failure while reading is remembered and turns the output
 * silent until the next Open.
 */
#include "engine/audio/MusicStream.h"

#include <SDL_endian.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint32_t FRAME_BYTES = 4;

// The top byte is widened before its shift: as an int, a value of 0x80 or more would run into the
// sign bit.
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool MusicStream::Open(const std::filesystem::path& path, int rate) {
    Close();
    _frames = _position = 0;
    _failed = false;
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;  // the samples would need swapping
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "rb"));
    if (!file) return false;
    unsigned char riff[12];
    if (std::fread(riff, 1, 12, file.get()) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool formatOk = false;
    for (;;) {
        unsigned char header[8];
        if (std::fread(header, 1, 8, file.get()) != 8) return false;
        const std::uint32_t size = Le32(header + 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (size < 16 || std::fread(format, 1, 16, file.get()) != 16) return false;
            formatOk = Le16(format) == 1 && Le16(format + 2) == 2 && Le32(format + 4) == static_cast<std::uint32_t>(rate) &&
                       Le16(format + 14) == 16;
            // Chunks are padded to an even length: a format chunk of 18 bytes has 2 left to skip,
            // one of 17 has 1 and a pad byte.
            if (std::fseek(file.get(), static_cast<long>(size - 16 + (size & 1)), SEEK_CUR) != 0) return false;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!formatOk) return false;
            _dataStart = std::ftell(file.get());
            // A data chunk that claims more than the file holds is read as far as it goes.
            if (std::fseek(file.get(), 0, SEEK_END) != 0) return false;
            const long end = std::ftell(file.get());
            if (_dataStart < 0 || end < _dataStart) return false;
            // Whole frames only: if 1000 bytes are claimed and 402 remain, the piece has 100
            // frames and the last 2 bytes are dropped.
            _frames = std::min(size, static_cast<std::uint32_t>(end - _dataStart)) / FRAME_BYTES;
            break;
        } else if (std::fseek(file.get(), static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) {
            return false;
        }
    }
    if (_frames == 0) return false;
    // The file is kept only now, so every earlier return leaves the stream closed.
    _file = std::move(file);
    if (!SeekStart()) {
        Close();
        return false;
    }
    return true;
}

bool MusicStream::SeekStart() {
    _position = 0;
    return std::fseek(_file.get(), _dataStart, SEEK_SET) == 0;
}

void MusicStream::Read(std::int16_t* out, std::size_t frames, bool loop) {
    while (frames > 0) {
        // Rewinds only when more frames are wanted. With 100 frames, standing at 90 and asked for
        // 30, a loop reads 10, seeks back and reads 20.
        if (_position == _frames && loop && !_failed && !SeekStart()) _failed = true;
        const std::size_t left = _failed || !_file ? 0 : _frames - _position;
        const std::size_t want = std::min(frames, left);
        if (want == 0) {
            std::memset(out, 0, frames * FRAME_BYTES);
            return;
        }
        const std::size_t got = std::fread(out, FRAME_BYTES, want, _file.get());
        _position += static_cast<std::uint32_t>(got);
        out += got * 2;
        frames -= got;
        if (got < want) _failed = true;  // the file shrank or broke under us: silence from here
    }
}

}  // namespace engine
