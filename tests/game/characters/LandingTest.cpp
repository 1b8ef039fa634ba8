/*
 * Checks when touching a bubble counts as a hit, through two routes: the feet coming down on a
 * solid dome, and the standing body entering a raised bubble's trigger. Start is told which of the
 * two parts the bubbles have, so a test can leave just one route open. Lift then puts the player
 * in the air with the ground checker told whether contacts count, and FramesUntilGround waits for
 * the landing.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/InputAxes.h"
#include "game/characters/CharacterWorld.h"
#include "game/characters/GroundChecker.h"
#include "game/characters/Player.h"

namespace character_test {
namespace {

constexpr glm::vec3 BUBBLE_A{6, 0, 0};
constexpr glm::vec3 BUBBLE_B{8, 0, 0};
constexpr float DOME_TOP = 0.3f;

class LandingTest : public CharacterWorldFixture {
protected:
    void Start(bool solid, bool model) {
        MatchSetup setup;
        setup.bubbles = {{BUBBLE_A, solid, model}, {BUBBLE_B, solid, model}};
        StartMatch(setup);
        player = GetPlayer();
        ground = player->GetGroundChecker();
        Place(*player, {0, 0, 0});
        Frames(5);
        ASSERT_TRUE(ground->IsGround());
    }

    // Up in the air over `where`, as a jump leaves the checker.
    void Lift(const glm::vec3& where, bool needCheck) {
        // Jump comes first because it takes the checker off the ground; SetNeedCheck after it
        // decides whether the next contact counts. With the ground flag still set,
        // FramesUntilGround would return at once.
        ground->Jump();
        ground->SetNeedCheck(needCheck);
        Place(*player, where + glm::vec3(0, 1.0f, 0));
    }

    void FramesUntilGround(int most = 90) {
        for (int frame = 0; frame < most && !ground->IsGround(); ++frame) Frames(1);
    }

    int TotalHits() const {
        int hits = 0;
        // Summed over both bubbles, so a hit on the wrong one shows up as well.
        for (CountingFidgo* bubble : Bubbles()) hits += static_cast<int>(bubble->hits.size());
        return hits;
    }

    fidgo::Player* player = nullptr;
    fidgo::GroundChecker* ground = nullptr;
};

struct DropCase {
    const char* name;
    bool needCheck;
    glm::vec3 over;
    bool lands;
    int hits;
    float restsAt;
};

class DropTest : public LandingTest, public testing::WithParamInterface<DropCase> {};

// Only the first contact that counts lands the character, and only a bubble is hit by it.
TEST_P(DropTest, LandsAndHitsAsTheContactCounts) {
    const DropCase& c = GetParam();
    Start(true, false);
    Lift(c.over, c.needCheck);
    FramesUntilGround();
    Frames(30);  // resting on it: continuing contacts deal nothing more
    EXPECT_EQ(ground->IsGround(), c.lands);
    EXPECT_EQ(TotalHits(), c.hits);
    EXPECT_NEAR(player->GetTransform()->GetPosition().y, c.restsAt, 0.05f) << "came to rest on what it fell on";
}

// From 1.0 up, the body falls 0.7 onto a dome or the full 1.0 onto the platform. In the last case
// it still comes to rest at 0.3, since the solid dome holds it there, but the checker reports no
// ground and no hit.
INSTANTIATE_TEST_SUITE_P(Drops, DropTest,
                         testing::Values(DropCase{"OntoABubble", true, BUBBLE_A, true, 1, DOME_TOP},
                                         DropCase{"OntoThePlatform", true, {-3, 0, 0}, true, 0, 0},
                                         DropCase{"WhileContactsDoNotCount", false, BUBBLE_B, false, 0, DOME_TOP}),
                         [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });

TEST_F(LandingTest, ALandingPopsTheBubbleInTheCharactersColourAndScores) {
    Start(true, false);
    Lift(BUBBLE_A, true);
    FramesUntilGround();
    CountingFidgo* a = Bubbles().at(0);
    ASSERT_EQ(a->hits.size(), 1u);
    EXPECT_EQ(a->hits[0].CharacterId(), 0);
    EXPECT_EQ(a->hits[0].AttackColor(), player->BaseColor());
    EXPECT_EQ(a->OwnerObject(), 0);
    EXPECT_FALSE(a->CanPop());
    EXPECT_EQ(player->CountPop(), 1) << "the owner change went through the recount";
}

TEST_F(LandingTest, ASecondContactWhileOnTheGroundDealsNoHit) {
    Start(true, false);
    Lift(BUBBLE_A, true);
    FramesUntilGround();
    ASSERT_EQ(Bubbles().at(0)->hits.size(), 1u);
    // No Lift here: the checker still says grounded when the feet meet the second dome, so this is
    // not a landing.
    Place(*player, BUBBLE_B + glm::vec3(0, DOME_TOP, 0));
    Frames(20);
    EXPECT_TRUE(Bubbles().at(1)->hits.empty());
    EXPECT_TRUE(Bubbles().at(1)->CanPop());
}

// The walk-in check on the body's trigger relay: a raised bubble pops when the player, standing,
// walks into it.
TEST_F(LandingTest, WalkingIntoARaisedBubblePopsIt) {
    Start(false, true);
    SetGameState(fidgo::StateGameEnum::Game);
    Place(*player, BUBBLE_A - glm::vec3(3, 0, 0));
    engine::InputAxes::SetAxis(engine::InputAxes::HORIZONTAL, this, 1.0f);
    CountingFidgo* a = Bubbles().at(0);
    // 3 units at speed 5 take about 0.6 s, well within 120 frames, and the loop stops at the first
    // hit.
    for (int frame = 0; frame < 120 && a->hits.empty(); ++frame) Frames(1);
    ASSERT_EQ(a->hits.size(), 1u);
    EXPECT_EQ(a->hits[0].CharacterId(), 0);
    EXPECT_EQ(a->hits[0].AttackColor(), player->BaseColor());
    EXPECT_EQ(a->OwnerObject(), 0);
}

TEST_F(LandingTest, TheWalkInCheckNeedsGroundAndARaisedBubble) {
    Start(false, true);
    CountingFidgo* a = Bubbles().at(0);
    CountingFidgo* b = Bubbles().at(1);
    b->GetDamage(fidgo::InfoAttack(1, engine::Color(1, 0, 0)));  // lowered by a bot
    // The lowering call is itself recorded as a hit, so the list is emptied before the walk-in is
    // tried.
    b->hits.clear();

    // Lift adds 1.0 to the height, so taking 1.0 off first puts the feet at y = 0.
    Lift(BUBBLE_A - glm::vec3(0, 1.0f, 0), false);  // inside the bubble's trigger, not standing
    Frames(3);
    EXPECT_TRUE(a->hits.empty()) << "airborne";

    ground->SetNeedCheck(true);
    Place(*player, {0, 0, 0});
    FramesUntilGround();
    Place(*player, BUBBLE_B);
    Frames(3);
    EXPECT_TRUE(b->hits.empty()) << "lowered";
    EXPECT_EQ(b->OwnerObject(), 1);
}

}  // namespace
}  // namespace character_test
