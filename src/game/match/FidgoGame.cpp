/*
 * Runs a match from its setup to its outcome. After Configure, StartGame readies the controllers
 * and Play starts the timer, the characters and the music. EndGame pauses the game, records the
 * outcome and goes on to Win or Fail. Fail either makes an offer, whose success callback resumes
 * the same match through ResumePlay, or shows the fail screen. _isEndGame shuts out a second
 * ending until play starts or resumes.
 */
#include "game/match/FidgoGame.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraFollow.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/core/Invoker.h"
#include "game/match/LevelController.h"
#include "game/match/SpawnController.h"
#include "game/profile/DataManager.h"
#include "game/skins/SkinsController.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/ScreenExtraLife.h"
#include "game/ui/screens/ScreenExtraTime.h"
#include "game/ui/screens/ScreenFail.h"
#include "game/ui/screens/ScreenGame.h"
#include "game/ui/screens/ScreenWin.h"

namespace fidgo {
namespace {

// Null when there is no roster, no receiver or no Player component; the continues then skip the
// rebirth but still resume play.
Player* PlayerOf(CharactersController* roster) {
    IDamageReceiver* receiver = roster ? roster->Player() : nullptr;
    return receiver ? receiver->Transform()->GetGameObject()->GetComponent<Player>() : nullptr;
}

}  // namespace

void FidgoGame::Configure(const MatchSetup& setup) { _setup = setup; }

bool FidgoGame::IsConfigured() const {
    return _setup.playerConfig && _setup.charactersConfig && _setup.levelsInforationConfig && _setup.colorLevelInforationConfig &&
           _setup.skinsConfig && _setup.charactersController && _setup.cameraController && _setup.spawnController && _setup.levelController &&
           _setup.skinsController && _setup.updaterController;
}

void FidgoGame::StartGame() {
    _setupFailed = !IsConfigured();
    if (_setupFailed) {
        engine::Log::Error("The match cannot be set up: its configuration is incomplete (see the errors above)");
        return;
    }
    _setup.skinsController->Init(_setup.skinsConfig, _setup.playerConfig.get());
    _setup.charactersController->Init(_setup.cameraController.Get(), _setup.charactersConfig, _setup.playerConfig);
    const int lastLevel = DataManager::Instance()->LastLevel();
    // The callback passes isWin as true, yet EndGame grants a win only at first place. It holds
    // this object, which must outlive its use.
    _setup.levelController->Init(_setup, lastLevel, [this] { EndGame(true, true); });
    const auto& music = _setup.mainMusicAudioClips;
    // Clips rotate with the level: with 3 clips, level 7 plays clip 1. The empty list is handled
    // first because the modulo would divide by zero.
    _mainMusicAudioClip = music.empty() ? engine::AudioClip() : music[static_cast<std::size_t>(lastLevel) % music.size()];
    _setup.spawnController->Init(_setup);
    _isEndGame = false;
    _lastOutcome = {};
    // Both continues are granted here and not in Play or ResumePlay, so a resumed match cannot
    // earn them again.
    _isCanExtraLife = true;
    _isCanExtraTimer = true;
}

void FidgoGame::Play() {
    // Without a match set up there is nothing to play: a timer of no length would end it at once
    // and count as a win.
    if (!IsConfigured() || _setup.spawnController->CurrentLocation() == nullptr) {
        engine::Log::Error("The match cannot start: it was not set up (see the errors above)");
        return;
    }
    GameManager::Instance()->SetStateGame(StateGameEnum::Game);
    if (CameraFollow* follow = _setup.cameraController->CameraFallow()) follow->ToStartPos();
    GUIController::Instance()->ShowScreen<ScreenGame>(false);
    _isEndGame = false;
    _setup.levelController->RestartTimer(-1);
    _setup.charactersController->StartGame();
    engine::SoundPlayer::Get().PlayMusic(_mainMusicAudioClip, 1, true, false);
}

void FidgoGame::EndGame(bool isWin, bool isTimerEnd) {
    // The first ending decides; a later call, such as a fall just after the timer's end, changes
    // nothing.
    if (_isEndGame) return;
    _isEndGame = true;
    int place = _setup.levelController->GetPlacePlayer();
    GameManager::Instance()->SetStateGame(StateGameEnum::Pause);
    // Both conditions count: third place at the timer's end is a failure, and so is dying in first
    // place.
    const bool won = place <= 1 && isWin;
    if (won) {
        if (IDamageReceiver* player = _setup.charactersController->Player()) {
            if (auto* character = player->Transform()->GetGameObject()->GetComponent<Character>()) character->ResetSize();
        }
        if (CameraFollow* follow = _setup.cameraController->CameraFallow()) follow->WinAnim();
        engine::SoundPlayer::Get().StopAllMusic();
    }
    // Stored before the event so that listeners can already read LastOutcome; the correction of a
    // dead leader's place comes after them.
    _lastOutcome = {true, won, isTimerEnd, place};
    OnEndGameAction.Invoke(won);
    if (won) {
        // ScreenGame stays up during this delay, and _isEndGame remains set, so no other ending
        // can cut in.
        Invoker::InvokeDelayed(this, [this] { Win(); }, WIN_SCREEN_DELAY_SECONDS);
        return;
    }
    // A player who dies while leading is not first: it ranks last.
    if (place <= 1) place = static_cast<int>(_setup.charactersController->Characters().size());
    _lastOutcome.place = place;
    Fail(place, isTimerEnd);
}

void FidgoGame::Win() {
    GUIController* screens = GUIController::Instance();
    screens->HideScreen<ScreenGame>();
    if (ScreenWin* win = screens->FoundScreen<ScreenWin>()) win->Init(_setup.levelController->CurrentLevelData().Reward());
    screens->ShowScreen<ScreenWin>(false);
}

void FidgoGame::Fail(int placePlayer, bool isTimerEnd) {
    GUIController* screens = GUIController::Instance();
    screens->HideScreen<ScreenGame>();
    ScreenFail* fail = screens->FoundScreen<ScreenFail>();
    if (fail != nullptr) fail->Init(placePlayer);
    engine::SoundPlayer::Get().PauseAllMusic();

    // The chance is spent when the offer is made, not when it is accepted, so declining uses it up
    // too. A second timer end goes straight to the fail screen.
    if (isTimerEnd && _isCanExtraTimer) {
        _isCanExtraTimer = false;
        MakeOffer(screens->FoundScreen<ScreenExtraTime>(), [this] { ExtraTimeContinue(); });
        return;
    }
    // Counted apart from extra time: one match can offer both, each after its own kind of ending.
    if (!isTimerEnd && _isCanExtraLife) {
        _isCanExtraLife = false;
        MakeOffer(screens->FoundScreen<ScreenExtraLife>(), [this] { RevivalContinue(); });
        return;
    }
    screens->ShowScreen<ScreenFail>(false);
}

void FidgoGame::MakeOffer(ScreenExtraOffer* offer, std::function<void()> onWatched) {
    // The offer screens belong to the match's world and go with it: their answers need no guard.
    auto showFail = [] { GUIController::Instance()->ShowScreen<ScreenFail>(false); };
    // Without the offer screen nobody could answer the offer: it counts as declined.
    if (offer == nullptr) {
        showFail();
        return;
    }
    // Both answers are set before the screen is shown, replacing those of an earlier offer.
    offer->OnFail = showFail;
    offer->OnSuccessWatch = std::move(onWatched);
    GUIController::Instance()->ShowScreen(offer, false);
}

void FidgoGame::ResumePlay() {
    GameManager::Instance()->SetStateGame(StateGameEnum::Game);
    GUIController* screens = GUIController::Instance();
    screens->HideScreen<ScreenFail>();
    screens->ShowScreen<ScreenGame>(false);
    // Without this reset EndGame would ignore the resumed match's next ending.
    _isEndGame = false;
}

void FidgoGame::ExtraTimeContinue() {
    engine::Log::Error("Добавить время");
    // The timer gets its 15 seconds before play resumes. Unlike Reborn, this path asks for no new
    // spawn.
    _setup.levelController->RestartTimer(EXTRA_TIME_SECONDS);
    if (Player* player = PlayerOf(_setup.charactersController.Get())) player->Reborn();
    ResumePlay();
}

void FidgoGame::RevivalContinue() {
    engine::Log::Error("Возрождение");
    Reborn();
}

void FidgoGame::Reborn() {
    // The spawn is chosen before the player is reborn. The timer is not restarted on this path.
    _setup.spawnController->SetRandomSpawnPlayer();
    if (Player* player = PlayerOf(_setup.charactersController.Get())) player->Reborn();
    ResumePlay();
}

void FidgoGame::Restart() { GameManager::Instance()->LoadSimpleGame(); }

// Same load as Restart: no level is passed, as StartGame takes it from DataManager's LastLevel.
void FidgoGame::NextLevel() { GameManager::Instance()->LoadSimpleGame(); }

}  // namespace fidgo
