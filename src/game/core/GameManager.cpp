/*
 * Keeps the global state, tells its listeners of each setting and starts the game or the menu
 * found in the current world. The first launch comes from Start. Later ones can be tied to a world
 * load: RestoreMenu and ActivateSimpleGameOnScene load nothing themselves but wait for the next
 * load, so they must be called before it happens. LoadSimpleGame and LoadMenu only request the
 * loading world.
 */
#include "game/core/GameManager.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/IGame.h"
#include "game/core/IMenu.h"

namespace fidgo {
namespace {
// Belongs to the process and not to the instance, so it can be read and set without a GameManager.
bool g_isFirstStart = false;
}  // namespace

bool GameManager::IsFirstStart() { return g_isFirstStart; }
void GameManager::SetIsFirstStart(bool value) { g_isFirstStart = value; }

void GameManager::Awake() {
    _idMusic = -1;
    engine::Engine::Current().MarkPersistent(*GetGameObject());
}

void GameManager::Init(bool isDebug, StateGameEnum debugGameState, const engine::AudioClip& musicAudioClip,
                       float musicValue, std::shared_ptr<RuntimeConsoleConfig> load) {
    _runtimeConsoleConfig = std::move(load);
    _isDebug = isDebug;
    SetStateGame(debugGameState);
    _idMusic = -1;
    // Outside development the debug arguments give way to the menu; listeners hear debugGameState
    // first and Menu right after.
    if (!engine::Engine::Current().IsDevelopment()) {
        SetStateGame(StateGameEnum::Menu);
        _isDebug = false;
    }
    _musicAudioClip = musicAudioClip;
    _musicValue = musicValue;
    if (musicAudioClip.IsSet()) {
        _idMusic = engine::SoundPlayer::Get().PlayMusic(musicAudioClip, musicValue, true, true, 0, 0);
    }
}

void GameManager::PlayGlobalMusic() {
    if (!_musicAudioClip.IsSet()) return;
    engine::SoundPlayer& sounds = engine::SoundPlayer::Get();
    // Music that still plays is left alone, so reopening the menu does not restart it. Otherwise
    // the old id is stopped before the new one overwrites it, as it is the only handle kept to
    // that track.
    if (sounds.IsPlaying(_idMusic)) return;
    sounds.Stop(_idMusic);
    _idMusic = sounds.PlayMusic(_musicAudioClip, _musicValue, true, true, 0, 0);
}

void GameManager::SetStateGame(StateGameEnum stateGame) {
    // Stored before the listeners run, so one that asks CurrentStateGame() already gets the new
    // state.
    _currentStateGame = stateGame;
    _changeStatesListeners.ForEach([stateGame](IChangeState& listener) { listener.OnChangeState(stateGame); });
}

void GameManager::LaunchGame() {
    if (IGame* game = engine::FindObjectOfType<IGame>()) {
        game->StartGame();
    } else {
        engine::Log::Error(NO_GAME_MESSAGE);
    }
}

void GameManager::LaunchMenu() {
    PlayGlobalMusic();
    if (IMenu* menu = engine::FindObjectOfType<IMenu>()) {
        menu->StartMenu();
    } else {
        engine::Log::Error(NO_MENU_MESSAGE);
    }
}

void GameManager::StartGame(StateGameEnum gameState) {
    SetStateGame(gameState);
    LaunchGame();
}

void GameManager::Start() { StartRoutine(FirstLaunch()); }

engine::Routine GameManager::FirstLaunch() {
    co_await engine::EndOfFrame();
    // The state is read after the wait, so one set earlier in the same frame still decides. Any
    // state but Menu launches the game.
    if (_currentStateGame != StateGameEnum::Menu) {
        LaunchGame();
    } else {
        LaunchMenu();
    }
    co_await engine::EndOfFrame();
}

void GameManager::RestoreMenu() {
    SetStateGame(StateGameEnum::Menu);
    StartAfterNextWorldLoad(AfterLoad::Menu);
}

void GameManager::ActivateSimpleGameOnScene() { StartAfterNextWorldLoad(AfterLoad::Game); }

void GameManager::StartAfterNextWorldLoad(AfterLoad what) {
    // Fires for one load only. The choice is captured by value because this call has returned long
    // before the load.
    engine::Engine::Current().WorldLoaded().AddOnce(
        this, [this, what](const engine::World&) { StartRoutine(StartAtEndOfFrame(what)); });
}

engine::Routine GameManager::StartAtEndOfFrame(AfterLoad what) {
    co_await engine::EndOfFrame();
    if (what == AfterLoad::Menu) {
        LaunchMenu();
    } else {
        LaunchGame();
    }
}

void GameManager::LoadSimpleGame() { engine::Engine::Current().LoadWorld(LOADING_WORLD); }

void GameManager::LoadMenu() {
    SetStateGame(StateGameEnum::Menu);
    engine::Engine::Current().LoadWorld(LOADING_WORLD);
}

void GameManager::ClearCurrentMainGame() { SetStateGame(StateGameEnum::Menu); }

void GameManager::AddStateListener(IChangeState* listener) { _changeStatesListeners.Add(listener); }

void GameManager::RemoveProgressListener(IChangeState* listener) { _changeStatesListeners.Remove(listener); }

std::shared_ptr<RuntimeConsoleConfig> GameManager::RuntimeConfig() {
    if (!_runtimeConsoleConfig) _runtimeConsoleConfig = RuntimeConsoleConfig::Load();
    return _runtimeConsoleConfig;
}

}  // namespace fidgo
