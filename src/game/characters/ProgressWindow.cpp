#include "game/characters/ProgressWindow.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace fidgo {

void ProgressWindow::SetSeconds(float seconds) {
    if (seconds != _seconds) Clear();
    _seconds = seconds;
}

void ProgressWindow::Add(float time, const glm::vec3& position) {
    _samples.push_back({time, position});
    // The oldest sample goes once the next one alone reaches back a whole window.
    while (_samples.size() > 1 && _samples[1].time <= time - _seconds) _samples.pop_front();
}

bool ProgressWindow::IsFull() const {
    return _samples.size() >= 2 && _samples.front().time <= _samples.back().time - _seconds;
}

float ProgressWindow::Progress() const {
    if (_samples.empty()) return 0.0f;
    const glm::vec3& from = _samples.front().position;
    const glm::vec3& to = _samples.back().position;
    return glm::distance(glm::vec2(from.x, from.z), glm::vec2(to.x, to.z));
}

}  // namespace fidgo
