#pragma once

namespace fidgo {

// The screen that asks whether to quit. The back key opens it from any screen that keeps the
// default answer, and when no shown screen takes the key; the manager finds it by this
// interface, so the framework depends on no concrete screen.
class IExitConfirmation {
public:
    virtual ~IExitConfirmation() = default;
};

}  // namespace fidgo
