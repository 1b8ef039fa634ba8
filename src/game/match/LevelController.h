#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "game/match/ITimerListener.h"
#include "game/match/LevelsInforationConfig.h"
#include "game/match/TimerBehaviour.h"

namespace fidgo {

class CharactersController;
class FidgoObject;
class SpawnController;
struct MatchSetup;

// Which level is played, one score record per character, the player's place, and the level's
// count-down, whose end finishes the match.
class LevelController : public engine::Component {
public:
    class ScoreLevel {
    public:
        ScoreLevel(int characterId, int score, std::string name, const engine::Color& color)
            : _characterId(characterId), _score(score), _name(std::move(name)), _color(color) {}

        int CharacterId() const { return _characterId; }
        int Score() const { return _score; }
        void SetScore(int score) { _score = score; }
        const std::string& Name() const { return _name; }
        const engine::Color& Color() const { return _color; }
        void UpdateScore(int score) { _score = score; }
        void SetNewName(const std::string& nickName) { _name = nickName; }

    private:
        int _characterId;
        int _score;
        std::string _name;
        engine::Color _color;
    };

    // After every recount, with the records in character-index order.
    engine::Event<const std::vector<ScoreLevel>&> OnUpdateScore;
    // One character's score: a full recount tells every character, a change of owner only the
    // characters whose count it moved.
    engine::Event<int>& OnScoreOf(int characterId);

    // Takes the match's levels, roster and arena from its set-up and chooses the level: idLevel
    // when below the number of levels, else a fresh random draw. `onTimerEnd` is called when a
    // count-down runs out.
    void Init(const MatchSetup& match, int idLevel, std::function<void()> onTimerEnd);
    const LevelData& CurrentLevelData() const { return _currentLevelData; }
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    const std::vector<ScoreLevel>& ScoreLevels() const { return _scoreLevel; }
    // The player's place, 1 = first; the player wins every tie. 0 without a player record.
    int GetPlacePlayer() const;

    void CreateScore();
    // Counts every bubble's owner afresh and tells the listeners.
    void RecalculateScore();
    // One bubble went from `previousOwner` to `newOwner` (-1: nobody): one count moves (all are
    // counted afresh after an owned bubble was destroyed), and the listeners hear the same records
    // a full recount would give them.
    void CountOwnerChange(int previousOwner, int newOwner);
    void SetNewNamePlayer();
    // A new count-down of `timeLevel` seconds; not above 0 means the level's full length.
    void RestartTimer(float timeLevel);
    const TimerBehaviour* Timer() const { return _timerBehaviour.get(); }

    void AddTimerListener(ITimerListener* listener) { _timerListeners.Add(listener); }
    void RemoveTimerListener(ITimerListener* listener) { _timerListeners.Remove(listener); }

    // The level index chosen for idLevel among levelCount levels.
    static int ChooseLevel(int levelCount, int idLevel);
    // The place of the record with CharacterId 0 among `records` (stable, highest score first).
    static int PlaceOf(const std::vector<ScoreLevel>& records);

protected:
    void Update() override;

private:
    // The nickname, or the localised default name when there is none, as it is shown.
    std::string PlayerName() const;
    void TellScore(int characterId);

    engine::ListenerList<ITimerListener> _timerListeners;
    std::unique_ptr<TimerBehaviour> _timerBehaviour;
    std::function<void()> _onTimerEnd;
    engine::Ref<CharactersController> _charactersController;
    engine::Ref<SpawnController> _spawnController;
    std::vector<engine::Ref<FidgoObject>> _fidgosList;
    std::vector<ScoreLevel> _scoreLevel;
    std::vector<int> _ownedCounts;  // bubbles owned, by character index
    std::deque<engine::Event<int>> _scoreNotices;  // by character index; a deque keeps them in place
    // Whether _ownedCounts holds a full count that the changes since have kept up to date, and
    // how many owned bubbles had been destroyed then.
    bool _countsValid = false;
    long _ownedDestroyedAtCount = 0;
    bool _scoresCreated = false;
    int _currentLevel = 0;
    int _currentLevelIndex = 0;
    std::shared_ptr<const LevelsInforationConfig> _levelConfig;
    LevelData _currentLevelData;
};

}  // namespace fidgo
