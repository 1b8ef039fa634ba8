#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/LevelController.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/widgets/TimerViewer.h"
#include "game/ui/widgets/TouchPad.h"

namespace fidgo {

// The in-match screen: the live score list (best first, the player always in it), the level
// timer, the cheers when the player grows, and the touch area of the movement joystick. The last
// ten seconds are felt: the timer turns red, grows and ticks once a second.
class ScreenGame : public GUIScreen {
public:
    // One row of the score list.
    class InfoTextScore {
    public:
        engine::Ref<engine::RectTransform> _transform;
        engine::Ref<engine::Text> _nameText;
        engine::Ref<engine::Text> _scoreText;
        // The look of the row: its place, its plate and the mark of the player's own row.
        engine::Ref<engine::Text> _placeText;
        engine::Ref<engine::Image> _plate;
        engine::Ref<engine::Image> _playerMark;

        engine::RectTransform* Transform() const { return _transform.Get(); }
        int Score() const { return _score; }
        // Both labels take the colour.
        void Init(const std::string& name, int score, const engine::Color& color);
        // The label shows ten points per owned bubble.
        void SetScore(int score);
        void SetPlace(int place, bool isPlayer);
        bool IsPlayerRow() const { return _isPlayer; }
        // Already showing `entry` at `place`: name, score, colour, place and the player's mark.
        bool Shows(const LevelController::ScoreLevel& entry, int place) const;

    private:
        int _score = 0;
        int _place = 0;
        engine::Color _color;
        bool _isPlayer = false;
        bool _filled = false;
    };

    static constexpr float FINAL_SECONDS = 10.0f;

    engine::Ref<TouchPad> _touchPad;
    TimerViewer _timerViewer;
    std::vector<InfoTextScore> _infoTextScores;
    std::vector<const LevelController::ScoreLevel*> _sorted;
    const LevelController::ScoreLevel* _sortedOf = nullptr;  // the list _sorted points into
    std::vector<engine::Ref<engine::RectTransform>> _chantTransforms;
    engine::AudioClip _showChantAudioClip;
    // The match's movement joystick, laid out on this screen; handed to the match's input
    // controller when the screen is created.
    engine::Ref<engine::Joystick> _moveJoystick;
    // The timer's plate, which grows in the last seconds, its tick and its colours.
    engine::Ref<engine::RectTransform> _timerPanel;
    engine::AudioClip _finalTickAudioClip;
    engine::Color _timerColor = engine::Color::White();
    engine::Color _finalTimerColor{1.0f, 0.3f, 0.3f, 1.0f};

    void InitScoreText(const std::vector<LevelController::ScoreLevel>& scoreLevels);
    void UpdateScoreInformation(const std::vector<LevelController::ScoreLevel>& scoreLevels);
    void ShowChant();
    void ResetTouchPad();
    void InitTimer() { _timerViewer.Init(); }

protected:
    void Awake() override;
    void OnShow() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The entries by score, highest first; equal scores keep the given order.
    // Highest score first, ties in list order; the result is kept in _sorted until the next call.
    const std::vector<const LevelController::ScoreLevel*>& Sorted(const std::vector<LevelController::ScoreLevel>& scoreLevels);
    void Fill(InfoTextScore& row, const LevelController::ScoreLevel& entry, int place);
    void UpdateFinalSeconds();

    engine::RandomStream _chantRandom{0x43484e54};
    int _lastShownSecond = 0;
};

}  // namespace fidgo
