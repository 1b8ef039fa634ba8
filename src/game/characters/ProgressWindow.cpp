#include "game/characters/ProgressWindow.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace fidgo {
namespace {

// Dropped samples are reclaimed once there are this many and they are half the store.
constexpr std::size_t RECLAIM_AT = 64;

}  // namespace

void ProgressWindow::SetSeconds(float seconds) {
    if (seconds != _seconds) Clear();
    _seconds = seconds;
}

void ProgressWindow::Add(float time, const glm::vec3& position) {
    _samples.push_back({time, position});
    // The oldest sample goes once the next one alone reaches back a whole window.
    while (Count() > 1 && _samples[_first + 1].time <= time - _seconds) ++_first;
    if (_first >= RECLAIM_AT && _first * 2 >= _samples.size()) {
        _samples.erase(_samples.begin(), _samples.begin() + static_cast<std::ptrdiff_t>(_first));
        _first = 0;
    }
}

bool ProgressWindow::IsFull() const {
    return Count() >= 2 && _samples[_first].time <= _samples.back().time - _seconds;
}

float ProgressWindow::Progress() const {
    if (Count() == 0) return 0.0f;
    const glm::vec3& from = _samples[_first].position;
    const glm::vec3& to = _samples.back().position;
    return glm::distance(glm::vec2(from.x, from.z), glm::vec2(to.x, to.z));
}

}  // namespace fidgo
