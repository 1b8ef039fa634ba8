#include "game/services/RewardedAdsController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/localization/DLocalizationManager.h"
#include "game/ui/widgets/ToastMessage.h"

namespace fidgo {
namespace {
engine::Ref<RewardedAdsController> s_instance;
constexpr const char* OBJECT_NAME = "RewardedAdsController";
}  // namespace

RewardedAdsController* RewardedAdsController::Instance() { return s_instance.Get(); }

RewardedAdsController* RewardedAdsController::GetOrCreate() {
    if (RewardedAdsController* instance = Instance()) return instance;
    return engine::GameObject::Create(OBJECT_NAME)->AddComponent<RewardedAdsController>();
}

void RewardedAdsController::Awake() {
    if (s_instance && s_instance.Get() != this) {
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    s_instance.Reset(this);
    engine::Engine::Current().MarkPersistent(*GetGameObject());
}

void RewardedAdsController::ShowRewardedVideo(Action onSuccess, Action onFailed, Action onSkipped) {
    _callback = [this, onSuccess = std::move(onSuccess), onFailed = std::move(onFailed),
                 onSkipped = std::move(onSkipped)](ShowResult result) {
        const auto toast = [](const std::string& key) {
            if (!key.empty()) ToastMessage::ShowCustom(DLocalizationManager::Instance()->GetLocalText(key));
        };
        switch (result) {
            case ShowResult::Finished:
                if (onSuccess) onSuccess();
                break;
            case ShowResult::Skipped:
                toast(_msgSkipped);
                if (onSkipped) onSkipped();
                break;
            case ShowResult::Failed:
                toast(_msgError);
                if (onFailed) onFailed();
                break;
        }
    };
    // No video is waiting: the request fails.
    StopRoutine(_pendingReport);
    _pendingReport = StartRoutine(ReportNextFrame(ShowResult::Failed));
}

engine::Routine RewardedAdsController::ReportNextFrame(ShowResult result) {
    co_await engine::NextFrame();
    _pendingReport = 0;
    Deliver(result);
}

void RewardedAdsController::Deliver(ShowResult result) {
    // The handler stays for later reports of the same request; a copy survives a new request
    // made from inside a callback.
    const auto handler = _callback;
    if (handler) handler(result);
}

}  // namespace fidgo
