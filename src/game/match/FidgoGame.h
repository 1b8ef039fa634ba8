#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "game/core/IGame.h"
#include "game/core/Singleton.h"

namespace fidgo {

class CameraController;
class CharactersConfig;
class CharactersController;
class ColorLevelInforationConfig;
class InputsController;
class LevelController;
class LevelsInforationConfig;
class PlayerConfig;
class SkinsConfig;
class SkinsController;
class SpawnController;
class UpdaterController;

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

    fidgo::InputsController* InputsController() const { return _setup.inputsController; }
    fidgo::CharactersController* CharactersController() const { return _setup.charactersController; }
    fidgo::CameraController* CameraController() const { return _setup.cameraController; }
    fidgo::SpawnController* SpawnController() const { return _setup.spawnController; }
    fidgo::UpdaterController* UpdaterController() const { return _setup.updaterController; }
    fidgo::LevelController* LevelController() const { return _setup.levelController; }
    fidgo::SkinsController* SkinsController() const { return _setup.skinsController; }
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

    // The world's wiring, set by the arena's builder.
    struct Setup {
        std::shared_ptr<const fidgo::PlayerConfig> playerConfig;
        std::shared_ptr<const CharactersConfig> charactersConfig;
        std::shared_ptr<const LevelsInforationConfig> levelsInforationConfig;
        std::shared_ptr<const ColorLevelInforationConfig> colorLevelInforationConfig;
        std::shared_ptr<const SkinsConfig> skinsConfig;
        fidgo::InputsController* inputsController = nullptr;
        fidgo::CharactersController* charactersController = nullptr;
        fidgo::CameraController* cameraController = nullptr;
        fidgo::SpawnController* spawnController = nullptr;
        fidgo::UpdaterController* updaterController = nullptr;
        fidgo::LevelController* levelController = nullptr;
        fidgo::SkinsController* skinsController = nullptr;
        engine::AudioClip mainMusicAudioClip;
    };
    void Configure(const Setup& setup);
    // Every asset loaded and every controller set.
    bool IsConfigured() const;
    // StartGame was called without the configuration: no match will ever be set up.
    bool SetupFailed() const { return _setupFailed; }

private:
    void Win();
    void Fail(int placePlayer, bool isTimerEnd);
    void ExtraTimeContinue();
    void RevivalContinue();
    void ResumePlay();

    Setup _setup;
    bool _setupFailed = false;
    bool _isEndGame = false;
    Outcome _lastOutcome;
    bool _isCanExtraLife = false;
    bool _isCanExtraTimer = false;
};

}  // namespace fidgo
