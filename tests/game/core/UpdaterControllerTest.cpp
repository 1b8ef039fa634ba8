/*
 * Checks how often the updater ticks its registered behaviours and which of them it passes over.
 * The fixture registers one counting component, and the tests change the game state through the
 * manager, step frames and read the counter. Ticks come on the first frame in Game and on every
 * third one after it, so the expected counts depend on when the state was set.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/core/UpdaterController.h"
#include "support/EngineFixture.h"

namespace {

class Ticked : public engine::Component, public fidgo::IUpdatable {
public:
    int ticks = 0;
    fidgo::UpdaterController* appendOnTick = nullptr;
    Ticked* toAppend = nullptr;
    void OnUpdate() override {
        ++ticks;
        // Runs on each tick, yet repeated additions are refused, so the updater's count stays at
        // two.
        if (appendOnTick) appendOnTick->AddBehaviour(toAppend);
    }
    void OnPause() override {}
    void OnContinue() override {}
    engine::GameObject* Obj() override { return GetGameObject(); }
};

class UpdaterControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Frames(1);
        game = fidgo::GameManager::Instance();
        updater = engine::GameObject::Create("updater")->AddComponent<fidgo::UpdaterController>();
        bot = engine::GameObject::Create("bot")->AddComponent<Ticked>();
        updater->AddBehaviour(bot);
        updater->AddBehaviour(bot);  // refused: no duplicates
    }
    fidgo::GameManager* game = nullptr;
    fidgo::UpdaterController* updater = nullptr;
    Ticked* bot = nullptr;
};

TEST_F(UpdaterControllerTest, TicksEveryThirdFrameOnlyInGame) {
    Frames(6);
    EXPECT_EQ(bot->ticks, 0);  // Menu
    game->SetStateGame(fidgo::StateGameEnum::Game);
    Frames(1);
    EXPECT_EQ(bot->ticks, 1);  // the first frame in Game always ticks
    Frames(8);
    // Integer division: eight more frames give two more ticks, three in all.
    EXPECT_EQ(bot->ticks, 1 + 8 / 3);
    game->SetStateGame(fidgo::StateGameEnum::Pause);
    // Nine frames would be enough for three ticks in Game; in Pause the count stays at 3.
    Frames(9);
    EXPECT_EQ(bot->ticks, 3);
    game->SetStateGame(fidgo::StateGameEnum::Game);
    Frames(1);
    EXPECT_EQ(bot->ticks, 4);  // back in Game: ticks at once
    EXPECT_EQ(updater->Count(), 1u);
}

TEST_F(UpdaterControllerTest, SkipsInactiveAndDestroyedEntriesAndTicksNewOnesInThePass) {
    game->SetStateGame(fidgo::StateGameEnum::Game);
    Ticked* late = engine::GameObject::Create("late")->AddComponent<Ticked>();
    bot->appendOnTick = updater;
    bot->toAppend = late;
    Frames(1);
    EXPECT_EQ(late->ticks, 1);  // appended during the pass, ticked in it

    bot->GetGameObject()->SetActive(false);
    engine::GameObject::Destroy(late->GetGameObject());
    // Six frames would give an active entry two more ticks.
    Frames(6);
    EXPECT_EQ(bot->ticks, 1);
    EXPECT_EQ(updater->Count(), 2u);  // skipped, not removed
}

}  // namespace
