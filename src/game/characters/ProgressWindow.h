#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace fidgo {

// Where something has been over the last few seconds, to tell whether it is getting anywhere.
// Samples come in time order; the window keeps the newest one at or before the window's start,
// so that once it is full it always reaches back at least the whole window.
class ProgressWindow {
public:
    explicit ProgressWindow(float seconds) : _seconds(seconds) {}

    float Seconds() const { return _seconds; }
    void SetSeconds(float seconds);
    void Add(float time, const glm::vec3& position);
    void Clear() {
        _samples.clear();
        _first = 0;
    }
    // The samples span the whole window.
    bool IsFull() const;
    // How far the latest position lies from the one a window earlier, in the ground plane (a
    // fall is no progress); 0 without samples.
    float Progress() const;

private:
    struct Sample {
        float time;
        glm::vec3 position;
    };
    std::size_t Count() const { return _samples.size() - _first; }

    float _seconds;
    // The window is _samples from _first on; the dropped ones ahead are reclaimed now and then.
    std::vector<Sample> _samples;
    std::size_t _first = 0;
};

}  // namespace fidgo
