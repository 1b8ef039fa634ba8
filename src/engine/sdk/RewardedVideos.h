#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/sdk/VideoBreakLook.h"

namespace engine {

class VideoBreak;

// The rewarded-video service the game talks to where a phone would have its ad-mediation SDK,
// with that SDK's call protocol: it initialises, loads the adapters of a list of ad units, loads
// one video per ad unit on request, tells whether one waits, and shows it. What it shows is a
// video break of its own making (VideoBreak): a full-screen card over everything with a countdown,
// closable at any time (the back key closes it too); closed once the countdown has run out, it
// has earned the reward, closed before, it has not. While the break is up the game stands still
// and silent (time held, master volume 0) and hears no back key.
//
// Every report is an event raised on the main thread in a later frame than the call or the tap
// that caused it, in the order they happened: initialised; loaded or failed to load; shown or
// failed to play; reward earned (once, as a break whose countdown has run out is closed); closed.
//
// One service lives per engine, on an object of its own that survives world loads; Get() makes
// it on first use. Main thread only.
class RewardedVideos : public Component {
public:
    // The latitude and longitude of a request that does not know where the player is.
    static constexpr double UNKNOWN_LOCATION = 99999;
    // The holder name under which the break holds the game's time (Time::SetHeld).
    static constexpr const char* HOLDER = "video_break";

    // What a video request carries besides its ad unit. The service uses none of it and sends
    // nothing anywhere; the fields are the protocol's.
    struct Request {
        std::vector<std::string> mediationSettings;
        std::string keywords;
        std::string userDataKeywords;
        double latitude = UNKNOWN_LOCATION;
        double longitude = UNKNOWN_LOCATION;
        std::string customerId;
    };
    struct Reward {
        std::string label = "reward";
        int amount = 1;
    };

    static RewardedVideos& Get();
    // The service of the running engine, or null before anything asked for it.
    static RewardedVideos* Existing();

    // Brings the service up: Initialized follows with `adUnitId`. Nothing loads before that.
    void Initialize(const std::string& adUnitId);
    bool IsInitialized() const { return _initialized; }
    // The ad units whose videos may load; a request for any other one fails to load.
    void LoadAdapters(const std::vector<std::string>& adUnitIds);
    // Loads a video for the ad unit: VideoLoaded, or VideoLoadFailed with the reason.
    void RequestVideo(const std::string& adUnitId, const Request& request);
    // Whether a loaded video waits to be shown for the ad unit.
    bool HasVideo(const std::string& adUnitId) const;
    // Shows the waiting video: the break opens at once and VideoShown follows; without one,
    // VideoFailedToPlay. The video is used up by its showing.
    void ShowVideo(const std::string& adUnitId, const std::string& customData = "");
    bool IsShowing() const;
    // The break on screen, or null.
    VideoBreak* Break() const { return _break.Get(); }

    // How the break looks and speaks; used from the next showing on.
    void SetLook(VideoBreakLook look) { _look = std::move(look); }
    const VideoBreakLook& Look() const { return _look; }
    void SetReward(Reward reward) { _reward = std::move(reward); }

    Event<const std::string&>& Initialized() { return _initializedEvent; }
    Event<const std::string&>& VideoLoaded() { return _loadedEvent; }
    Event<const std::string&, const std::string&>& VideoLoadFailed() { return _loadFailedEvent; }
    Event<const std::string&>& VideoShown() { return _shownEvent; }
    Event<const std::string&, const std::string&>& VideoFailedToPlay() { return _failedToPlayEvent; }
    Event<const std::string&, const Reward&>& RewardEarned() { return _rewardEvent; }
    Event<const std::string&>& VideoClosed() { return _closedEvent; }

protected:
    // Raises the reports made in earlier frames.
    void Update() override;
    // A service that goes while its break is up lets the game go on.
    void OnDestroy() override;

private:
    enum class UnitStateType { Empty, Loading, Ready };

    // Raises `report` in a later frame.
    void Post(std::function<void()> report);
    void FailLoad(const std::string& adUnitId, const std::string& reason);
    void OnBreakClosed(bool countdownOver);
    void StandStill(bool still);

    bool _initialized = false;
    std::set<std::string> _adapters;
    std::map<std::string, UnitStateType> _units;
    std::string _showing;  // the ad unit on screen; empty when none
    Ref<VideoBreak> _break;
    VideoBreakLook _look;
    Reward _reward;

    struct Posted {
        std::int64_t frame;
        std::function<void()> report;
    };
    std::vector<Posted> _posted;

    Event<const std::string&> _initializedEvent;
    Event<const std::string&> _loadedEvent;
    Event<const std::string&, const std::string&> _loadFailedEvent;
    Event<const std::string&> _shownEvent;
    Event<const std::string&, const std::string&> _failedToPlayEvent;
    Event<const std::string&, const Reward&> _rewardEvent;
    Event<const std::string&> _closedEvent;
};

}  // namespace engine
