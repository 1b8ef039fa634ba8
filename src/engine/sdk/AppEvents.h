#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The game's app-events service: app activations and named events with an optional number and
// parameters, written to the analytics journal (Logbook) with "source":"app_events"; nothing is
// sent anywhere. It keeps the call protocol of such a service: initialise with a completion
// callback and a hidden-or-shown callback, activate the app, log events. The hidden-or-shown
// callback follows the window (Device::Shown and Device::Hidden). Main thread only.
class AppEvents {
public:
    using HideCallback = std::function<void(bool isGameShown)>;

    static bool IsInitialized();
    // Initialises the service, then calls `onInitComplete`. From then on `onHide` hears every
    // change of whether the game is shown, and at once when it is hidden already. A second
    // call replaces the callbacks.
    static void Init(std::function<void()> onInitComplete, HideCallback onHide);
    // The event "app_activated": the game came to the front.
    static void ActivateApp();
    // `parameters` is an object of names and values; anything else counts as none.
    static void LogAppEvent(std::string_view name, std::optional<float> value, const nlohmann::json& parameters);
    // Forgets the initialisation and the callbacks, as before the first Init (a new run in the
    // same process).
    static void Shutdown();
};

}  // namespace engine
