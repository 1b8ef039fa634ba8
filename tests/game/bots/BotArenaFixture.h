#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/NavigationSystem.h"
#include "game/bots/AI.h"
#include "game/characters/CharacterWorld.h"

namespace fidgo {
class MoveState;
}

namespace bot_test {

// The arena of a bot test.
struct Arena {
    int bots = 1;
    // Bubbles on a grid of columns × rows, `spacing` apart, centred on the origin.
    int columns = 3;
    int rows = 3;
    float spacing = 3;
    glm::vec3 platformSize{12, 1, 12};
    std::vector<glm::vec3> spawnPoints{{-5, 0, -5}, {-4, 0, 4}, {4, 0, -4}, {4, 0, 4}, {0, 0, -5}};
    // The bot's wandering radius (MoveState's _minDistance and _maxDistance).
    float minDistance = 1;
    float maxDistance = 4;
};

// The characters' test arena with navigation added: the platform carries a navigation surface
// that the spawner rebuilds, the bots are built from BOT_AI_TEMPLATE (a body standing on its
// origin, a navigation agent, the ground-checker and relay triggers, the AI components and one
// state object of every type, all disabled at first) and the bubbles are walk-in triggers.
class BotArenaFixture : public character_test::CharacterWorldFixture {
public:
    static constexpr const char* BOT_AI_TEMPLATE = "TestAIBot";
    // The wandering spell keeps to area 0; a bubble may be chased anywhere.
    static constexpr int AREA_MASK_PART = 1 << 0;
    static constexpr int AREA_MASK_DEFAULT = -1;

protected:
    void SetUp() override;
    void TearDown() override;

    // A bot configuration: the characters' defaults with the wandering chance and spell length.
    static std::shared_ptr<fidgo::AIConfig> Config(float changeMove, float timeMove = 0.1f,
                                                   const nlohmann::ordered_json& overrides = {});

    // Sets the match up with `arena.bots` bots of `botConfig` (Config(0, 0.1) unless set).
    void BuildArena(const Arena& arena = Arena());
    // What the match controller does when play starts: Game, then the roster starts the bots.
    void StartPlay();

    std::vector<fidgo::AI*> AIs() const;
    fidgo::AI& Bot(std::size_t i = 0) const { return *AIs().at(i); }
    template <class TState>
    static TState& StateOf(const fidgo::AI& bot) {
        return *bot.GetGameObject()->GetComponent<TState>();
    }
    // Every bubble becomes that character's (pop-form hits).
    void GiveAllBubblesTo(int characterIndex);

    // Frames until `done` holds, at most `seconds` of game time; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds);
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Frames until the dispatcher's next tick has run (it ticks every third frame).
    void NextDispatch();

private:
    std::unique_ptr<engine::NavigationSystem> _navigation;
    Arena _arena;
    int _dispatches = 0;
};

}  // namespace bot_test
