/*
 * Keeps the match display current: score rows, timer, cheers and joystick. Awake subscribes to the
 * level's score updates, and each update sorts the entries and rewrites only the rows whose
 * content changed. Update advances the timer, then derives the final-seconds look from the time
 * shown. Sorted keeps pointers into the caller's score list between calls, so that list's storage
 * must outlive their use.
 */
#include "game/ui/screens/ScreenGame.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/characters/InputsController.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"
#include "game/ui/framework/UiSound.h"

namespace fidgo {
namespace {

constexpr float CHANT_GROW_SECONDS = 0.5f;
constexpr float CHANT_HOLD_SECONDS = 0.5f;
constexpr float FINAL_PULSE_SCALE = 1.35f;
constexpr float FINAL_SCALE = 1.2f;
constexpr float FINAL_PULSE_SECONDS = 0.3f;

// Skips a missing label and avoids setting text that is already there.
void SetTextIfChanged(engine::Text* label, const std::string& text) {
    if (label != nullptr && label->GetText() != text) label->SetText(text);
}

}  // namespace

void ScreenGame::InfoTextScore::Init(const std::string& name, int score, const engine::Color& color) {
    // Kept, like the score and place, so that Shows can compare a row with an entry without
    // reading everything back from the labels.
    _color = color;
    if (engine::Text* label = _nameText.Get()) {
        SetTextIfChanged(label, name);
        label->color = color;
    }
    if (engine::Text* label = _scoreText.Get()) label->color = color;
    SetScore(score);
}

void ScreenGame::InfoTextScore::SetScore(int score) {
    // The raw score is stored and only the label is multiplied: 7 is shown as "70".
    _score = score;
    SetTextIfChanged(_scoreText.Get(), std::to_string(score * 10));
}

void ScreenGame::InfoTextScore::SetPlace(int place, bool isPlayer) {
    _place = place;
    _isPlayer = isPlayer;
    // Until this is set Shows returns false, so the default values of a new row can never pass for
    // a real entry.
    _filled = true;
    SetTextIfChanged(_placeText.Get(), std::to_string(place));
    if (engine::Image* mark = _playerMark.Get()) mark->GetGameObject()->SetActive(isPlayer);
}

void ScreenGame::Awake() {
    if (FidgoGame* game = FidgoGame::Existing()) {
        if (LevelController* level = game->LevelController()) {
            level->OnUpdateScore.Add(this, [this](const std::vector<LevelController::ScoreLevel>& scores) {
                UpdateScoreInformation(scores);
            });
        }
        if (InputsController* inputs = game->InputsController()) {
            if (engine::Joystick* joystick = _moveJoystick.Get()) inputs->SetMoveJoystick(joystick);
        }
    }
    // Rows start hidden and Fill activates them, so rows without an entry stay invisible.
    for (InfoTextScore& row : _infoTextScores) {
        if (engine::RectTransform* node = row.Transform()) node->GetGameObject()->SetActive(false);
    }
    for (const auto& chant : _chantTransforms) {
        if (chant) chant->GetGameObject()->SetActive(false);
    }
}

void ScreenGame::OnDestroy() { _timerViewer.OnDestroy(); }

void ScreenGame::OnShow() {
    if (TouchPad* pad = _touchPad.Get()) {
        FidgoGame* game = FidgoGame::Existing();
        InputsController* inputs = game != nullptr ? game->InputsController() : nullptr;
        // The input controller's joystick is preferred; the screen's own one serves when there is
        // no game or no controller.
        pad->Init(inputs != nullptr ? inputs->MoveJoystick() : _moveJoystick.Get());
    }
    _timerViewer.Init();
    // Set before the first UpdateFinalSeconds, so opening the screen within the last ten seconds
    // does not itself cause a tick.
    _lastShownSecond = static_cast<int>(std::ceil(_timerViewer.ShownTime()));
    UpdateFinalSeconds();
    engine::SoundPlayer::Get().ResumeAllMusic();
}

void ScreenGame::Update() {
    _timerViewer.UpdateTimer();
    UpdateFinalSeconds();
}

void ScreenGame::UpdateFinalSeconds() {
    const float shown = _timerViewer.ShownTime();
    const bool final = shown <= FINAL_SECONDS;
    if (engine::Text* label = _timerViewer._timerText.Get()) label->color = final ? _finalTimerColor : _timerColor;
    engine::RectTransform* panel = _timerPanel.Get();
    // Rounding up makes a tick fall as a whole second is reached: going from 9.02 to 8.99 changes
    // 10 to 9. A long frame that skips several seconds gives a single tick.
    const int second = static_cast<int>(std::ceil(std::max(shown, 0.0f)));
    // IsAwake is tested first, so Instance is only called when the manager is awake.
    const bool playing = GameManager::IsAwake() && GameManager::Instance()->CurrentStateGame() == StateGameEnum::Game;
    if (final && second < _lastShownSecond && playing) {
        UiSound::Play(_finalTickAudioClip);
        if (panel != nullptr) {
            // Ends the previous pulse before the panel jumps to 1.35 and settles at 1.2; otherwise
            // two tweens could drive the same scale.
            engine::Tweens::Kill(static_cast<const engine::Object*>(panel));
            panel->SetLocalScale(glm::vec3(FINAL_PULSE_SCALE));
            engine::Tweens::Scale(*panel, FINAL_SCALE, FINAL_PULSE_SECONDS);
        }
    } else if (!final && panel != nullptr && panel->GetLocalScale() != glm::vec3(1.0f)) {
        // Reached when the time shown is above ten again, for instance after it was raised. The
        // tween is ended first so it cannot overwrite the restored size.
        engine::Tweens::Kill(static_cast<const engine::Object*>(panel));
        panel->SetLocalScale(glm::vec3(1.0f));
    }
    // Stored even when the time went up, so ticking resumes from the new value.
    _lastShownSecond = second;
}

const std::vector<const LevelController::ScoreLevel*>& ScreenGame::Sorted(
    const std::vector<LevelController::ScoreLevel>& scoreLevels) {
    // Score first, then the list's order: a strict order, so the result is that of a stable sort
    // by score. The last order is kept and sorted again by insertion, which a pop barely changes.
    const bool sameList = _sorted.size() == scoreLevels.size() && !_sorted.empty() && _sortedOf == scoreLevels.data();
    // A different address or size means the kept pointers belong to another list, so they are
    // rebuilt in list order.
    if (!sameList) {
        _sorted.clear();
        for (const auto& entry : scoreLevels) _sorted.push_back(&entry);
        _sortedOf = scoreLevels.data();
    }
    const auto before = [](const LevelController::ScoreLevel* a, const LevelController::ScoreLevel* b) {
        // Equal scores compare by address, which is list order because all entries lie in one
        // vector.
        return a->Score() != b->Score() ? a->Score() > b->Score() : a < b;
    };
    // Scores 5, 3, 8 become 8, 5, 3: the 8 moves past both others. In a list already in order each
    // entry needs just one comparison.
    for (std::size_t i = 1; i < _sorted.size(); ++i) {
        const LevelController::ScoreLevel* entry = _sorted[i];
        std::size_t at = i;
        for (; at > 0 && before(entry, _sorted[at - 1]); --at) _sorted[at] = _sorted[at - 1];
        _sorted[at] = entry;
    }
    return _sorted;
}

bool ScreenGame::InfoTextScore::Shows(const LevelController::ScoreLevel& entry, int place) const {
    const engine::Text* name = _nameText.Get();
    // Character 0 is the player. A row without a name label counts as matching on the name.
    return _filled && _score == entry.Score() && _place == place && _isPlayer == (entry.CharacterId() == 0) &&
           _color == entry.Color() && (name == nullptr || name->GetText() == entry.Name());
}

void ScreenGame::Fill(InfoTextScore& row, const LevelController::ScoreLevel& entry, int place) {
    // A pop moves one or two rows at most; the rest stay as they are.
    if (row.Shows(entry, place)) return;
    row.Init(entry.Name(), entry.Score(), entry.Color());
    row.SetPlace(place, entry.CharacterId() == 0);
    if (engine::RectTransform* node = row.Transform()) node->GetGameObject()->SetActive(true);
}

// Fills by rank alone and, unlike UpdateScoreInformation, reserves no row for the player.
void ScreenGame::InitScoreText(const std::vector<LevelController::ScoreLevel>& scoreLevels) {
    const std::size_t rows = std::min(_infoTextScores.size(), scoreLevels.size());
    const auto& sorted = Sorted(scoreLevels);
    for (std::size_t i = 0; i < rows; ++i) Fill(_infoTextScores[i], *sorted[i], static_cast<int>(i) + 1);
}

void ScreenGame::UpdateScoreInformation(const std::vector<LevelController::ScoreLevel>& scoreLevels) {
    const std::size_t rows = std::min(_infoTextScores.size(), scoreLevels.size());
    const auto& sorted = Sorted(scoreLevels);
    bool playerStillHidden = true;
    for (std::size_t i = 0; i < rows; ++i) {
        // With five rows and the player ranked seventh, rows one to four show the top four and row
        // five shows the player with place 7. If the list has no player, the last row falls back
        // to the entry of its own rank.
        if (playerStillHidden && i + 1 == rows) {
            // The last row holds the player, whatever its rank.
            const auto player = std::find_if(sorted.begin(), sorted.end(), [](const auto* e) { return e->CharacterId() == 0; });
            if (player != sorted.end()) {
                Fill(_infoTextScores[i], **player, static_cast<int>(player - sorted.begin()) + 1);
                continue;
            }
        }
        Fill(_infoTextScores[i], *sorted[i], static_cast<int>(i) + 1);
        if (sorted[i]->CharacterId() == 0) playerStillHidden = false;
    }
}

void ScreenGame::ShowChant() {
    // The sound plays even when there is no picture to show.
    UiSound::Play(_showChantAudioClip);
    if (_chantTransforms.empty()) return;
    const int index = _chantRandom.Range(0, static_cast<int>(_chantTransforms.size()));
    engine::RectTransform* chant = _chantTransforms[static_cast<std::size_t>(index)].Get();
    if (chant == nullptr) return;
    engine::Tweens::Kill(static_cast<const engine::Object*>(chant));
    // The callbacks run later, so each one looks the picture up again through the Ref and ends the
    // chain if it is gone.
    const engine::Ref<engine::RectTransform> picture(chant);
    // Shrinking to zero before activation keeps the picture from flashing at its old size. It then
    // grows for 0.5 s, holds for 0.5 s and is hidden.
    engine::Tweens::Scale(*chant, 0.0f, 0.0f).OnComplete([picture] {
        engine::RectTransform* node = picture.Get();
        if (node == nullptr) return;
        node->GetGameObject()->SetActive(true);
        engine::Tweens::Scale(*node, 1.0f, CHANT_GROW_SECONDS).OnComplete([picture] {
            engine::RectTransform* grown = picture.Get();
            if (grown == nullptr) return;
            // The scale is already 1, so this tween changes nothing visible and only serves as the
            // hold time.
            engine::Tweens::Scale(*grown, 1.0f, CHANT_HOLD_SECONDS).OnComplete([picture] {
                if (engine::RectTransform* done = picture.Get()) done->GetGameObject()->SetActive(false);
            });
        });
    });
}

void ScreenGame::ResetTouchPad() {
    if (TouchPad* pad = _touchPad.Get()) {
        // Releases the joystick as a lifted finger would, so input held at this moment does not
        // carry on.
        if (engine::Joystick* joystick = pad->Joystick()) joystick->OnPointerUp();
    }
}

}  // namespace fidgo
