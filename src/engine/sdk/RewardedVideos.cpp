#include "engine/sdk/RewardedVideos.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/sdk/VideoBreak.h"

namespace engine {
namespace {

constexpr const char* OBJECT_NAME = "RewardedVideos";

Ref<RewardedVideos>& Held() {
    static Ref<RewardedVideos> held;
    return held;
}

}  // namespace

RewardedVideos& RewardedVideos::Get() {
    if (RewardedVideos* existing = Existing()) return *existing;
    GameObject* object = GameObject::Create(OBJECT_NAME);
    Engine::Current().MarkPersistent(*object);
    auto* service = object->AddComponent<RewardedVideos>();
    Held().Reset(service);
    return *service;
}

RewardedVideos* RewardedVideos::Existing() { return Held().Get(); }

void RewardedVideos::Initialize(const std::string& adUnitId) {
    if (_initialized) {
        Log::Warning("Rewarded videos: the service is initialised already");
        return;
    }
    _initialized = true;
    Post([this, adUnitId] { _initializedEvent.Invoke(adUnitId); });
}

void RewardedVideos::LoadAdapters(const std::vector<std::string>& adUnitIds) {
    for (const std::string& id : adUnitIds) {
        if (!id.empty()) _adapters.insert(id);
    }
}

void RewardedVideos::RequestVideo(const std::string& adUnitId, const Request&) {
    if (!_initialized) return FailLoad(adUnitId, "the service is not initialised");
    if (adUnitId.empty()) return FailLoad(adUnitId, "no ad unit");
    if (_adapters.count(adUnitId) == 0) return FailLoad(adUnitId, "no adapter is loaded for this ad unit");
    UnitStateType& state = _units[adUnitId];
    if (state == UnitStateType::Loading) return;
    // A video that waits already is reported again: the caller asked and gets its answer.
    state = UnitStateType::Loading;
    Post([this, adUnitId] {
        _units[adUnitId] = UnitStateType::Ready;
        _loadedEvent.Invoke(adUnitId);
    });
}

bool RewardedVideos::HasVideo(const std::string& adUnitId) const {
    const auto it = _units.find(adUnitId);
    return it != _units.end() && it->second == UnitStateType::Ready;
}

void RewardedVideos::ShowVideo(const std::string& adUnitId, const std::string&) {
    const auto fail = [this, adUnitId](const char* reason) {
        Post([this, adUnitId, reason] { _failedToPlayEvent.Invoke(adUnitId, reason); });
    };
    if (IsShowing()) return fail("another video is showing");
    if (!HasVideo(adUnitId)) return fail("no video is loaded for this ad unit");
    _units[adUnitId] = UnitStateType::Empty;
    _showing = adUnitId;
    StandStill(true);
    _break = VideoBreak::Open(*GetTransform(), _look, [this](bool countdownOver) { OnBreakClosed(countdownOver); });
    Post([this, adUnitId] { _shownEvent.Invoke(adUnitId); });
}

bool RewardedVideos::IsShowing() const { return !_showing.empty(); }

void RewardedVideos::Update() {
    if (_posted.empty()) return;
    const std::int64_t frame = Time::FrameCount();
    std::vector<std::function<void()>> due;
    std::erase_if(_posted, [&](Posted& posted) {
        if (posted.frame >= frame) return false;
        due.push_back(std::move(posted.report));
        return true;
    });
    for (const auto& report : due) report();
}

void RewardedVideos::OnDestroy() {
    if (IsShowing()) StandStill(false);
    if (Held().Get() == this) Held().Reset();
}

void RewardedVideos::Post(std::function<void()> report) { _posted.push_back({Time::FrameCount(), std::move(report)}); }

void RewardedVideos::FailLoad(const std::string& adUnitId, const std::string& reason) {
    Post([this, adUnitId, reason] { _loadFailedEvent.Invoke(adUnitId, reason); });
}

// The reward comes as the player leaves a break watched to its end, so that what it grants (a
// level loading, play going on) happens in front of the player rather than under the break.
// The closed break stays over the game until its reports are out, its buttons pressed to no
// effect: the screen under it takes no key or tap before the game has heard how it ended.
void RewardedVideos::OnBreakClosed(bool countdownOver) {
    const std::string adUnitId = std::exchange(_showing, std::string());
    StandStill(false);
    const Ref<VideoBreak> closed = std::exchange(_break, Ref<VideoBreak>());
    if (countdownOver) Post([this, adUnitId, reward = _reward] { _rewardEvent.Invoke(adUnitId, reward); });
    Post([this, adUnitId, closed] {
        if (VideoBreak* shown = closed.Get()) GameObject::Destroy(shown->GetGameObject());
        _closedEvent.Invoke(adUnitId);
    });
}

// The back key closes the break, as its close button does, and reaches nothing under it.
void RewardedVideos::StandStill(bool still) {
    Time::SetHeld(HOLDER, still);
    SoundPlayer::Get().SetMasterVolume(still ? 0.0f : 1.0f);
    if (still) {
        Device::SetBackKeyTaker([this] {
            if (VideoBreak* shown = _break.Get()) shown->Close();
        });
    } else {
        Device::SetBackKeyTaker(nullptr);
    }
}

}  // namespace engine
