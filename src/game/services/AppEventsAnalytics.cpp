/*
 * Brings up engine::AppEvents and tells it that the app is active. Start reaches ActivateApp
 * directly when the service is already initialised, otherwise through Init, which is handed
 * InitCallback and OnGameShown. Both are static and touch no member, so a late report does not
 * need this component alive.
 */
#include "game/services/AppEventsAnalytics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/AppEvents.h"

namespace fidgo {

void AppEventsAnalytics::Awake() { engine::Engine::Current().MarkPersistent(*GetGameObject()); }

void AppEventsAnalytics::Start() {
    engine::Log::Info("App events: start-up begins");
    if (engine::AppEvents::IsInitialized()) {
        engine::AppEvents::ActivateApp();
        engine::Log::Info("App events: app activated");
        return;
    }
    engine::AppEvents::Init(&InitCallback, &OnGameShown);
}

void AppEventsAnalytics::InitCallback() {
    if (engine::AppEvents::IsInitialized()) {
        engine::AppEvents::ActivateApp();
        engine::Log::Info("App events: app activated");
    } else {
        engine::Log::Error("App events: the service failed to initialise");
    }
}

// The report says "shown" while the engine asks for "paused", hence the negation: false (hidden)
// becomes paused = true.
void AppEventsAnalytics::OnGameShown(bool isGameShown) { engine::Time::SetApplicationPaused(!isGameShown); }

void AppEventsAnalytics::LogEvent(const std::string& description, float value, const nlohmann::json& dictionary) {
    engine::AppEvents::LogAppEvent(description, value, dictionary);
}

}  // namespace fidgo
