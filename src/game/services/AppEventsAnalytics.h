#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/core/Singleton.h"

namespace fidgo {

// Starts the app-events service (engine::AppEvents) in its first frame and follows its
// hidden-or-shown report: while the game is hidden (its window minimised, hidden or unfocused)
// the game stands still. Survives world loads.
class AppEventsAnalytics : public Singleton<AppEventsAnalytics> {
public:
    // An app event named `description` with the number `value` and the parameters of
    // `dictionary` (an object). Nothing in the game sends one yet.
    void LogEvent(const std::string& description, float value, const nlohmann::json& dictionary);

    // The service's hidden-or-shown report. Hidden pauses the application (engine::Time): the
    // time scale reads 0. Shown ends that pause, and the game runs at the scale it set itself:
    // a game that a dialog holds still (scale 0) stays still until the dialog lets it go.
    static void OnGameShown(bool isGameShown);

protected:
    void Awake() override;
    void Start() override;

private:
    static void InitCallback();
};

}  // namespace fidgo
