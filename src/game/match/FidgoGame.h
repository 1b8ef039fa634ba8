#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "game/core/IGame.h"
#include "game/core/Singleton.h"
#include "game/match/BubbleSounds.h"
#include "game/match/MatchSetup.h"

namespace fidgo {

class ScreenExtraOffer;

// The match controller of the arena world: sets a match up behind the menu, starts play, ends
// the match on the timer's end or the player's fall, decides win or failure, offers each of the
// two continues once, and leads to the next level or a restart.
class FidgoGame : public Singleton<FidgoGame>, public IGame {
public:
    static constexpr float EXTRA_TIME_SECONDS = 15.0f;
    static constexpr float WIN_SCREEN_DELAY_SECONDS = 1.5f;

    // Once at the end of every match, with whether the player won.
    engine::Event<bool> OnEndGameAction;

    void StartGame() override;
    void Play();
    void EndGame(bool isWin, bool isTimerEnd);
    void Reborn();
    void Restart();
    void NextLevel();

    fidgo::InputsController* InputsController() const { return _setup.inputsController.Get(); }
    fidgo::CharactersController* CharactersController() const { return _setup.charactersController.Get(); }
    fidgo::CameraController* CameraController() const { return _setup.cameraController.Get(); }
    fidgo::SpawnController* SpawnController() const { return _setup.spawnController.Get(); }
    fidgo::UpdaterController* UpdaterController() const { return _setup.updaterController.Get(); }
    fidgo::LevelController* LevelController() const { return _setup.levelController.Get(); }
    fidgo::SkinsController* SkinsController() const { return _setup.skinsController.Get(); }
    const fidgo::PlayerConfig* PlayerConfig() const { return _setup.playerConfig.get(); }

    bool IsEndGame() const { return _isEndGame; }

    // How the last match ended, as decided by EndGame.
    struct Outcome {
        bool decided = false;
        bool won = false;
        bool timerEnd = false;
        int place = 0;
    };
    const Outcome& LastOutcome() const { return _lastOutcome; }
    bool IsCanExtraLife() const { return _isCanExtraLife; }
    bool IsCanExtraTimer() const { return _isCanExtraTimer; }

    // How the bubbles of this match sound (the player's run of pops, the crowd's rate).
    fidgo::BubbleSounds& BubbleSounds() { return _bubbleSounds; }

    // The world's wiring, set by the arena's builder.
    void Configure(const MatchSetup& setup);
    // Every asset loaded and every controller set.
    bool IsConfigured() const;
    // StartGame was called without the configuration: no match will ever be set up.
    bool SetupFailed() const { return _setupFailed; }

private:
    void Win();
    void Fail(int placePlayer, bool isTimerEnd);
    // Shows a continue offer whose watched video calls `onWatched`; a refusal shows the fail
    // screen.
    void MakeOffer(ScreenExtraOffer* offer, std::function<void()> onWatched);
    void ExtraTimeContinue();
    void RevivalContinue();
    void ResumePlay();

    MatchSetup _setup;
    engine::AudioClip _mainMusicAudioClip;
    fidgo::BubbleSounds _bubbleSounds;
    bool _setupFailed = false;
    bool _isEndGame = false;
    Outcome _lastOutcome;
    bool _isCanExtraLife = false;
    bool _isCanExtraTimer = false;
};

}  // namespace fidgo
