#pragma once

#include "game/bots/EnemyState.h"

namespace fidgo {

class Push;

// Being shoved: runs the character's push movement. The controller steps the push and sees its
// end (Push::CheckEndPush).
class PushState : public EnemyState {
public:
    PushState();

    void Init(fidgo::Push* push);
    void OnStart() override;
    void OnFinish() override;
    void Pause() override;
    void Resume() override;

    bool IsActivate() const { return _isActivate; }
    bool IsPause() const { return _isPause; }

private:
    fidgo::Push* _push = nullptr;
    bool _isActivate = false;
    bool _isPause = false;
};

}  // namespace fidgo
