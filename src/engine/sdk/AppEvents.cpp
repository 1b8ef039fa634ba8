/*
 * Relays the device's shown and hidden signals to one callback and writes app events to the
 * Logbook under a common source tag. The callback and both subscription ids live in a single
 * static state that Init fills and Shutdown clears. The logging methods don't consult that state,
 * so they write whether or not Init has run.
 */
#include "engine/sdk/AppEvents.h"

#include "engine/device/Device.h"
#include "engine/sdk/Logbook.h"

namespace engine {
namespace {

constexpr const char* SOURCE = "app_events";

struct AppEventsState {
    bool initialized = false;
    AppEvents::HideCallback onHide;
    int shownSubscription = 0;
    int hiddenSubscription = 0;
};

AppEventsState& State() {
    static AppEventsState state;
    return state;
}

void Unsubscribe() {
    AppEventsState& state = State();
    Device::Shown().Remove(state.shownSubscription);
    Device::Hidden().Remove(state.hiddenSubscription);
    // Clearing the ids keeps a later call from removing the same subscriptions again.
    state.shownSubscription = state.hiddenSubscription = 0;
}

// A copy of the callback: it may initialise the service again.
void Report(bool shown) {
    const AppEvents::HideCallback onHide = State().onHide;
    if (onHide) onHide(shown);
}

}  // namespace

bool AppEvents::IsInitialized() { return State().initialized; }

void AppEvents::Init(std::function<void()> onInitComplete, HideCallback onHide) {
    AppEventsState& state = State();
    // Dropping the old subscriptions first keeps a second Init from reporting each change twice.
    Unsubscribe();
    state.onHide = std::move(onHide);
    state.shownSubscription = Device::Shown().Add([] { Report(true); });
    state.hiddenSubscription = Device::Hidden().Add([] { Report(false); });
    // Set before the completion callback runs, so IsInitialized is already true inside it.
    state.initialized = true;
    if (onInitComplete) onInitComplete();
    // Report reads the state afresh, so if the completion callback called Shutdown, nothing is
    // reported here.
    if (!Device::IsShown()) Report(false);
}

void AppEvents::ActivateApp() {
    Logbook::LogEvent("app_activated", {{"source", SOURCE}});
}

void AppEvents::LogAppEvent(std::string_view name, std::optional<float> value, const nlohmann::json& parameters) {
    nlohmann::json fields = {{"source", SOURCE}};
    // A missing value or empty parameters leave their key out altogether, rather than writing a
    // null.
    if (value) fields["value"] = *value;
    if (parameters.is_object() && !parameters.empty()) fields["parameters"] = parameters;
    Logbook::LogEvent(name, fields);
}

void AppEvents::Shutdown() {
    Unsubscribe();
    State().onHide = nullptr;
    State().initialized = false;
}

}  // namespace engine
