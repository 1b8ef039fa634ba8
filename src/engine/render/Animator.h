#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"

namespace engine {

// The animation driver of an object: named bool and float parameters, triggers, a playback
// speed, a current state with its own clock, and the pose logic (an AnimatorController) that
// reads them. It runs after the frame's Update, so poses follow the parameters set there; a
// disabled animator, or one on an inactive object, holds its pose and keeps its parameters, and
// so does every animator while no picture of the world is made (RenderSystem::IsWorldShown).
class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    // False for a parameter never set.
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name) const;

    // A trigger stays set until the pose logic consumes it or it is reset.
    void SetTrigger(const std::string& name) { _triggers.insert(name); }
    void ResetTrigger(const std::string& name) { _triggers.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return _triggers.contains(name); }
    // Clears the trigger and tells whether it was set.
    bool ConsumeTrigger(const std::string& name) { return _triggers.erase(name) > 0; }

    // Playback speed: 1 is normal, 0 pauses. Negative speeds count as 0.
    float GetSpeed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed > 0.0f ? speed : 0.0f; }
    // Follow real time instead of the scaled game time (animations of paused screens).
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // Seconds of playback since the animator first ran (times the speed).
    double GetTime() const { return _time; }
    // The state the pose logic is in ("" before it picks one) and the playback seconds spent in it.
    const std::string& GetState() const { return _state; }
    float GetStateTime() const { return _stateTime; }
    // Enters `state` from its beginning.
    void Play(const std::string& state);

    void SetController(std::shared_ptr<AnimatorController> controller) { _controller = std::move(controller); }
    const std::shared_ptr<AnimatorController>& GetController() const { return _controller; }

    const std::map<std::string, bool>& Bools() const { return _bools; }
    const std::map<std::string, float>& Floats() const { return _floats; }
    const std::set<std::string>& Triggers() const { return _triggers; }

    // Advances by `frameSeconds` of frame time and evaluates the pose logic; the frame does this
    // once per frame.
    void Step(float frameSeconds);

protected:
    void LateUpdate() override;

private:
    std::map<std::string, bool> _bools;
    std::map<std::string, float> _floats;
    std::set<std::string> _triggers;
    std::shared_ptr<AnimatorController> _controller;
    std::string _state;
    double _time = 0.0;
    float _stateTime = 0.0f;
    float _speed = 1.0f;
    bool _unscaledTime = false;
};

}  // namespace engine
