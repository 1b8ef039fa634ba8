#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace engine {

// A piece of music read from its WAV file a buffer at a time instead of decoded whole: a few
// minutes of stereo are tens of megabytes as samples, a few kilobytes as a stream. Only files
// already in the mixer's format (PCM, signed 16-bit little-endian stereo at the mixer's rate)
// stream; anything else is for the whole-clip loader, which converts.
//
// Open and Rewind belong to the game's thread, Read to the audio thread; the owner keeps them
// apart (a stream is opened only while its channel is silent).
class MusicStream {
public:
    MusicStream() = default;
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // False, the stream closed, when the file cannot be read or is not in the format above.
    bool Open(const std::filesystem::path& path, int rate);
    void Close() { _file.reset(); }
    bool IsOpen() const { return _file != nullptr; }
    // Stereo frames in the piece.
    std::uint32_t Frames() const { return _frames; }

    // Fills `frames` stereo frames from where the stream stands; a looping stream starts over at
    // its end, any other is silent past it (and after a failed read).
    void Read(std::int16_t* out, std::size_t frames, bool loop);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    bool SeekStart();

    std::unique_ptr<std::FILE, FileCloser> _file;
    long _dataStart = 0;
    std::uint32_t _frames = 0;
    std::uint32_t _position = 0;
    bool _failed = false;
};

}  // namespace engine
