/*
 * Picks the level of a match, keeps a score record per character and runs the count-down. Init
 * comes first, since it stores the set-up and level data that the other steps read; CreateScore
 * then builds the records, without which a recount does nothing. A score is the number of bubbles
 * owned: RecalculateScore counts them all, while CountOwnerChange shifts one between two
 * characters as long as the last full count still holds, and both pass the result to OnUpdateScore
 * and the per-character notices. The timer is advanced from Update, only while the game state is
 * Game.
 */
#include "game/match/LevelController.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Utf8.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/content/ScreensConfig.h"
#include "game/core/GameManager.h"
#include "game/localization/DLocalizationManager.h"
#include "game/match/FidgoObject.h"
#include "game/match/Location.h"
#include "game/match/MatchSetup.h"
#include "game/match/SpawnController.h"
#include "game/profile/DataManager.h"
#include "game/skins/UtilityDG.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/ScreenGame.h"

namespace fidgo {
namespace {

Character* CharacterOf(IDamageReceiver* receiver) {
    if (receiver == nullptr || receiver->Transform() == nullptr) return nullptr;
    return receiver->Transform()->GetGameObject()->GetComponent<Character>();
}

std::string LocalText(const std::string& key) { return DLocalizationManager::Instance()->GetLocalText(key); }

// A name as the labels and the scoreboard show it: laid out every frame, so never longer than
// the nickname field allows.
std::string ShownName(const std::string& name) {
    // The limit counts characters, not bytes. With a limit of 10, a 12-character name keeps its
    // first 9 and gains an ellipsis, 10 in all.
    const auto limit = static_cast<std::size_t>(ScreensConfig::Get().NicknameLimit());
    if (engine::Utf8::OffsetOf(name, limit) == name.size()) return name;
    return name.substr(0, engine::Utf8::OffsetOf(name, limit - 1)) + "\xE2\x80\xA6";
}

}  // namespace

// An index below the level count is used as it is, and a negative one becomes 0. With 7 levels,
// idLevel 9 draws from [4, 6), so 4 or 5; with 3 levels it draws 0 or 1.
int LevelController::ChooseLevel(int levelCount, int idLevel) {
    if (idLevel < levelCount) return std::max(0, idLevel);
    // Past the last level: a fresh draw every match from [L, N - 1), the last level excluded.
    const int low = levelCount >= 5 ? 4 : 0;
    // Here the range would be empty: with 5 levels both low and the upper bound are 4, so 4 is
    // returned without a draw.
    if (low >= levelCount - 1) return low;
    return engine::Random::Range(low, levelCount - 1);
}

void LevelController::Init(const MatchSetup& match, int idLevel, std::function<void()> onTimerEnd) {
    _levelConfig = match.levelsInforationConfig;
    _charactersController = match.charactersController;
    _spawnController = match.spawnController;
    _onTimerEnd = std::move(onTimerEnd);
    _fidgosList.clear();
    _countsValid = false;
    _currentLevel = idLevel;
    const int count = static_cast<int>(_levelConfig->Levels().size());
    _currentLevelIndex = std::clamp(ChooseLevel(count, idLevel), 0, count - 1);
    _currentLevelData = _levelConfig->Levels()[static_cast<std::size_t>(_currentLevelIndex)];
}

std::string LevelController::PlayerName() const {
    const std::string& nick = DataManager::Instance()->PlayerData().NickName;
    return ShownName(nick.empty() ? LocalText("name_player") : nick);
}

void LevelController::CreateScore() {
    // Numbers 1 to 30 in random order give the bots different name keys; characters from index 29
    // on share the last entry.
    std::vector<int> names(30);
    std::iota(names.begin(), names.end(), 1);
    UtilityDG::Shuffle(names);

    _scoreLevel.clear();
    CharactersController* roster = _charactersController.Get();
    if (roster == nullptr) return;
    const auto characters = roster->Characters();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        Character* character = CharacterOf(characters[i]);
        // A skipped entry still uses up its index, so the ids in the records can have gaps.
        if (character == nullptr) continue;
        const std::string name =
            i == 0 ? PlayerName()
                   : ShownName(LocalText("name_" + std::to_string(names[std::min<std::size_t>(i, names.size() - 1)])));
        character->SetNameAndCounty(name);
        _scoreLevel.emplace_back(static_cast<int>(i), 0, name, character->BaseColor());
    }
    _scoresCreated = true;
    if (ScreenGame* screen = GUIController::Instance()->FoundScreen<ScreenGame>()) screen->InitScoreText(_scoreLevel);
}

void LevelController::RecalculateScore() {
    // The bubbles are gathered on the first recount after Init, which empties the list, and the
    // search is repeated on later calls for as long as none are found.
    if (_fidgosList.empty()) {
        const SpawnController* spawn = _spawnController.Get();
        if (const Location* location = spawn != nullptr ? spawn->CurrentLocation() : nullptr) {
            for (FidgoObject* fidgo : location->FidgosList()) _fidgosList.emplace_back(fidgo);
        }
    }
    if (!_scoresCreated || _fidgosList.empty()) return;
    // One pass over the bubbles counts every owner at once; each record then reads its count.
    std::size_t slots = 0;
    // Sized by the highest id, not by the number of records: ids 0, 1 and 3 need 4 slots. This
    // keeps the indexing by CharacterId below in range.
    for (const ScoreLevel& record : _scoreLevel) slots = std::max(slots, static_cast<std::size_t>(record.CharacterId()) + 1);
    _ownedCounts.assign(slots, 0);
    for (const engine::Ref<FidgoObject>& fidgo : _fidgosList) {
        const FidgoObject* bubble = fidgo.Get();
        if (bubble == nullptr) continue;
        const int owner = bubble->OwnerObject();
        if (owner >= 0 && static_cast<std::size_t>(owner) < slots) ++_ownedCounts[static_cast<std::size_t>(owner)];
    }
    _countsValid = true;
    _ownedDestroyedAtCount = FidgoObject::OwnedDestroyedCount();
    for (ScoreLevel& record : _scoreLevel) record.UpdateScore(_ownedCounts[static_cast<std::size_t>(record.CharacterId())]);
    OnUpdateScore.Invoke(_scoreLevel);
    for (std::size_t i = 0; i < _ownedCounts.size(); ++i) TellScore(static_cast<int>(i));
}

void LevelController::CountOwnerChange(int previousOwner, int newOwner) {
    // Destroying an owned bubble lowers a count that moving one bubble cannot correct, so
    // everything is counted again. That count reads OwnerObject, so the bubble must already have
    // its new owner when this is called.
    if (!_countsValid || FidgoObject::OwnedDestroyedCount() != _ownedDestroyedAtCount) {
        RecalculateScore();
        return;
    }
    const auto slots = static_cast<int>(_ownedCounts.size());
    // Counts of 5 and 3 become 6 and 2 when a bubble goes from character 1 to character 0. An
    // owner of -1 has no slot, so taking a free bubble only adds.
    if (previousOwner >= 0 && previousOwner < slots) --_ownedCounts[static_cast<std::size_t>(previousOwner)];
    if (newOwner >= 0 && newOwner < slots) ++_ownedCounts[static_cast<std::size_t>(newOwner)];
    for (ScoreLevel& record : _scoreLevel) record.UpdateScore(_ownedCounts[static_cast<std::size_t>(record.CharacterId())]);
    OnUpdateScore.Invoke(_scoreLevel);
    if (previousOwner == newOwner) return;
    TellScore(previousOwner);
    TellScore(newOwner);
}

engine::Event<int>& LevelController::OnScoreOf(int characterId) {
    const auto index = static_cast<std::size_t>(std::max(characterId, 0));
    if (_scoreNotices.size() <= index) _scoreNotices.resize(index + 1);
    return _scoreNotices[index];
}

void LevelController::TellScore(int characterId) {
    if (characterId < 0 || static_cast<std::size_t>(characterId) >= _ownedCounts.size()) return;
    const auto index = static_cast<std::size_t>(characterId);
    if (index < _scoreNotices.size()) _scoreNotices[index].Invoke(_ownedCounts[index]);
}

int LevelController::GetPlacePlayer() const { return PlaceOf(_scoreLevel); }

// Ties keep the order of the records, and CreateScore adds index 0 first. Scores of 5, 7 and 5 for
// characters 0, 1 and 2 sort as 1, 0, 2, which gives place 2.
int LevelController::PlaceOf(const std::vector<ScoreLevel>& records) {
    std::vector<const ScoreLevel*> sorted;
    for (const ScoreLevel& record : records) sorted.push_back(&record);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ScoreLevel* a, const ScoreLevel* b) { return a->Score() > b->Score(); });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i]->CharacterId() == 0) return static_cast<int>(i) + 1;
    }
    return 0;
}

void LevelController::SetNewNamePlayer() {
    const std::string name = PlayerName();
    for (ScoreLevel& record : _scoreLevel) {
        if (record.CharacterId() == 0) record.SetNewName(name);
    }
    if (CharactersController* roster = _charactersController.Get()) {
        const auto characters = roster->Characters();
        if (!characters.empty()) {
            if (Character* player = CharacterOf(characters.front())) player->SetNameAndCounty(name);
        }
    }
    // No count has changed; the recount is what sends the renamed record to the listeners.
    RecalculateScore();
}

void LevelController::RestartTimer(float timeLevel) {
    if (timeLevel <= 0) timeLevel = static_cast<float>(_currentLevelData.TimeLevel());
    // Listeners are given the full length even for a shorter count-down: a 60-second level
    // restarted with 10 still reports its time against 60.
    const float needTime = static_cast<float>(_currentLevelData.TimeLevel());
    _timerBehaviour = std::make_unique<TimerBehaviour>(
        timeLevel,
        [this](bool) {
            if (_onTimerEnd) _onTimerEnd();
        },
        [this, needTime](float time) {
            _timerListeners.ForEach([time, needTime](ITimerListener& listener) { listener.OnTimerChange(time, needTime); });
        },
        true);
    _timerBehaviour->IsStartTimer = true;
}

void LevelController::Update() {
    if (!_timerBehaviour || !GameManager::IsAwake()) return;
    if (GameManager::Instance()->CurrentStateGame() != StateGameEnum::Game) return;
    _timerBehaviour->UpdateTimer();
}

}  // namespace fidgo
