#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/sdk/Logbook.h"
#include "game/core/Singleton.h"

namespace fidgo {

// Records level completions for analytics (engine::Logbook). Created at start-up so that it
// exists from the start; survives world loads.
//
// In its first frame it has the service check its dependencies. The check finishes on a thread
// of its own, and so does its continuation, which only logs, keeps the default app handle and
// sends the start-up event "INIT_" + the service's name in capitals, this only when everything
// was available. Events sent before then go to the service as they are.
class LevelAnalytics : public Singleton<LevelAnalytics> {
public:
    // Does nothing: called at start-up only so that the singleton exists.
    void InitGame() {}
    // A completed level: the event "CompleteLevel_" followed by `level` in decimal. The win
    // screen passes the profile's level index after the win has advanced it.
    void SendLogLevel(int level);

    static std::string StartUpEventName();
    // The service's default app once the check found everything available; null before, and
    // for good when it did not.
    std::shared_ptr<const engine::Logbook::App> App() const;
    // The check started in the first frame; null before.
    std::shared_ptr<engine::Logbook::Task> DependencyCheck() const { return _dependencyCheck; }

protected:
    void Awake() override;
    void Start() override;

private:
    // What the check's continuation writes, shared with it so that it may outlive this component.
    struct Shared {
        mutable std::mutex mutex;
        std::shared_ptr<const engine::Logbook::App> app;
    };

    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    // Held, so that the component's end waits for the check.
    std::shared_ptr<engine::Logbook::Task> _dependencyCheck;
};

}  // namespace fidgo
