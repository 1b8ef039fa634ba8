#pragma once

namespace engine {

class Animator;

// The pose logic behind an Animator: turns its parameters into poses of its object. Game content
// defines one per kind of character.
class AnimatorController {
public:
    virtual ~AnimatorController() = default;
    // Called once per frame while the animator runs, after its clocks have advanced by
    // `deltaTime` (the frame's time times the playback speed: zero while paused). Consumes the
    // triggers it acts on.
    virtual void Evaluate(Animator& animator, float deltaTime) = 0;
};

}  // namespace engine
