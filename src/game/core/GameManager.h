#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/ListenerList.h"
#include "game/core/IChangeState.h"
#include "game/core/RuntimeConsoleConfig.h"
#include "game/core/Singleton.h"
#include "game/core/StateGameEnum.h"

namespace fidgo {

// The spine of the game: the global state and its listeners, and the switching between the
// loading world and the arena world. Survives world loads.
class GameManager : public Singleton<GameManager> {
public:
    static constexpr const char* LOADING_WORLD = "loading";
    static constexpr const char* GAME_WORLD = "game_universal";

    void Init(bool isDebug, StateGameEnum debugGameState, const engine::AudioClip& musicAudioClip, float musicValue,
              std::shared_ptr<RuntimeConsoleConfig> load);

    // Sets the state and tells every listener, in registration order, even when it is unchanged.
    void SetStateGame(StateGameEnum stateGame);
    // SetStateGame, then StartGame() of the first active IGame.
    void StartGame(StateGameEnum gameState);
    // Menu now; the first IMenu is started at the end of the frame after the next world load.
    void RestoreMenu();
    // The first IGame is started at the end of the frame after the next world load.
    void ActivateSimpleGameOnScene();
    void LoadSimpleGame();
    void LoadMenu();
    void ClearCurrentMainGame();

    void AddStateListener(IChangeState* listener);
    void RemoveProgressListener(IChangeState* listener);

    StateGameEnum CurrentStateGame() const { return _currentStateGame; }
    bool IsDebug() const { return _isDebug; }
    int IdMusic() const { return _idMusic; }
    static bool IsFirstStart();
    static void SetIsFirstStart(bool value);
    // The runtime switches; loaded on first use when they were not handed in (and retried on
    // every use while the asset is missing).
    std::shared_ptr<RuntimeConsoleConfig> RuntimeConfig();

    static constexpr const char* NO_GAME_MESSAGE = "IGame object not found in scene! Game didn't launch..";
    static constexpr const char* NO_MENU_MESSAGE = "IMenu object not found in scene! Game didn't launch..";

protected:
    void Awake() override;
    void Start() override;

private:
    enum class AfterLoad { Menu, Game };
    void StartAfterNextWorldLoad(AfterLoad what);
    engine::Routine FirstLaunch();
    engine::Routine StartAtEndOfFrame(AfterLoad what);
    static void LaunchGame();
    void LaunchMenu();
    // The global music plays under the menu: the match's music replaced it, and a won or lost
    // match stopped or paused the match's, so it starts again with each menu.
    void PlayGlobalMusic();

    bool _isDebug = false;
    StateGameEnum _currentStateGame = StateGameEnum::Menu;
    engine::ListenerList<IChangeState> _changeStatesListeners;
    std::shared_ptr<RuntimeConsoleConfig> _runtimeConsoleConfig;
    int _idMusic = -1;
    engine::AudioClip _musicAudioClip;
    float _musicValue = 1;
};

}  // namespace fidgo
