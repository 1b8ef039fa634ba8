#pragma once

#include <deque>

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
    void Clear() { _samples.clear(); }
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
    float _seconds;
    std::deque<Sample> _samples;
};

}  // namespace fidgo
