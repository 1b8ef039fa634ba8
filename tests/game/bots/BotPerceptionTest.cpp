/*
 * Checks what a bot perceives, one component at a time on bare objects: which bubble it picks,
 * when it loses a target, whether a ray allows an attack, and the radius and chance of its attack
 * zone. Each component is given its data through Init and then queried, often several times with
 * new data. The bubble checker remembers its choice: GetPoint picks a target, TargetTransform and
 * IsNeedMove report it, and a later GetPoint(true) passes over it, so the order of calls matters
 * there. Random draws are seeded so that the results repeat.
 */
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/bots/AttackZoneChecker.h"
#include "game/bots/VisibilityAndAttackChecker.h"
#include "game/bots/VisibilityFidgoChecker.h"
#include "game/match/FidgoObject.h"
#include "game/match/WorldObject.h"
#include "support/EngineFixture.h"

namespace {

using fidgo::FidgoObject;
using fidgo::VisibilityFidgoChecker;

// The bot's own index. It must differ from the other owners in the table, 1 and 2, and from
// NOBODY.
constexpr int BOT = 3;
constexpr int NOBODY = -1;

// Describes a bubble for MakeBubble. By default it is raised and belongs to nobody.
struct Bubble {
    glm::vec3 position;
    int owner = NOBODY;
    bool lowered = false;
};

// The bubble choice, on a row of bubbles and a bot at the origin. The previous target, when a
// row has one, is chosen first from where it lies.
struct ChoiceCase {
    const char* name;
    std::vector<Bubble> bubbles;
    // Index of the bubble to be chosen beforehand; empty when the bot has no earlier target.
    std::optional<std::size_t> previous;
    bool isLastIgnore;
    // Index of the expected bubble; empty when GetPoint must find nothing.
    std::optional<std::size_t> chosen;
};

void PrintTo(const ChoiceCase& row, std::ostream* os) { *os << row.name; }

class BubbleChoiceTest : public testing_support::EngineFixture, public testing::WithParamInterface<ChoiceCase> {
protected:
    // Builds a bubble with the wanted owner and height, using only the calls the game itself
    // offers.
    FidgoObject* MakeBubble(const Bubble& setup) {
        engine::GameObject* object = engine::GameObject::Create("Fidgo");
        object->GetTransform()->SetPosition(setup.position);
        auto* bubble = object->AddComponent<FidgoObject>();
        // Without a reset time a popped bubble stays down until it is set up again.
        bubble->Init({}, 0, engine::Color(1, 1, 1));
        // A hit is what sets the owner, but it lowers the bubble as well.
        if (setup.owner != NOBODY || setup.lowered) bubble->GetDamage(fidgo::InfoAttack(setup.owner, engine::Color()));
        // For a bubble that should be owned but raised, a second Init brings it up again and keeps
        // the owner. With owner 1 and `lowered` false, the hit gives it to 1 and takes it down,
        // and this line raises it.
        if (!setup.lowered && !bubble->CanPop()) bubble->Init({}, 0, engine::Color(1, 1, 1));
        return bubble;
    }
};

TEST_P(BubbleChoiceTest, ChoosesTheNearestBubbleTheBotDoesNotOwn) {
    const ChoiceCase& row = GetParam();
    std::vector<FidgoObject*> bubbles;
    for (const Bubble& setup : row.bubbles) bubbles.push_back(MakeBubble(setup));
    auto* checker = engine::GameObject::Create("Bot")->AddComponent<VisibilityFidgoChecker>();
    checker->Init(bubbles, BOT);
    // Init alone chooses nothing; a target appears only after GetPoint.
    EXPECT_EQ(checker->TargetTransform(), nullptr);
    if (row.previous) {
        // Standing right on the bubble makes its distance 0 and so the nearest. The row's previous
        // bubble must be one the bot may choose, or the ASSERT below stops the test.
        checker->GetTransform()->SetPosition(bubbles[*row.previous]->GetTransform()->GetPosition());
        ASSERT_TRUE(checker->GetPoint(false));
        ASSERT_EQ(checker->TargetTransform(), bubbles[*row.previous]->GetTransform());
        // The table's distances are measured from the origin, so the bot has to return there
        // before the real choice.
        checker->GetTransform()->SetPosition(glm::vec3(0.0f));
    }

    EXPECT_EQ(checker->GetPoint(row.isLastIgnore), row.chosen.has_value());
    EXPECT_EQ(checker->IsNeedMove(), row.chosen.has_value());
    // When nothing is chosen the earlier target must be gone too, not just left in place.
    EXPECT_EQ(checker->TargetTransform(), row.chosen ? bubbles[*row.chosen]->GetTransform() : nullptr);
}

// Some rows depend on exact numbers. In DistanceIsInThreeDimensions the second bubble is about
// 2.12 away and loses to 2, but would win with 1.5 if height were left out. In the last row bubble
// 0 is the bot's, so bubble 1 is both the first candidate and the previous target, and nothing is
// chosen although bubbles 2 and 3 are free. In the row before it, bubble 0 is the first candidate,
// so passing over bubble 1 leads to bubble 2.
const std::vector<ChoiceCase> CHOICES = {
    {"NearestFree", {{{5, 0, 0}}, {{2, 0, 0}}, {{3, 0, 0}}}, {}, false, 1},
    {"OwnBubblesAreSkippedOthersCount",
     {{{1, 0, 0}, BOT}, {{4, 0, 0}, 1}, {{2, 0, 0}, BOT}, {{6, 0, 0}}},
     {},
     false,
     1},
    {"RaisedBubblesComeBeforeNearerLoweredOnes", {{{4, 0, 0}}, {{1, 0, 0}, 2, true}}, {}, false, 0},
    {"LoweredBubblesWhenNoneIsRaised", {{{4, 0, 0}, 1, true}, {{1, 0, 0}, 2, true}, {{0.5f, 0, 0}, BOT}}, {}, false, 1},
    {"DistanceIsInThreeDimensions", {{{2, 0, 0}}, {{0, 1.5f, 1.5f}}}, {}, false, 0},
    {"TiesGoToTheEarlierBubble", {{{0, 0, 3}}, {{3, 0, 0}}, {{-3, 0, 0}}}, {}, false, 0},
    {"NothingWhenTheBotOwnsEveryBubble", {{{1, 0, 0}, BOT}, {{2, 0, 0}, BOT}}, {}, false, {}},
    {"NothingWithoutBubbles", {}, {}, false, {}},
    {"WithoutIgnoringThePreviousTargetCanComeAgain", {{{3, 0, 0}}, {{1, 0, 0}}}, 1, false, 1},
    {"IgnoringThePreviousTargetElsewhereTakesTheNearestOther",
     {{{5, 0, 0}}, {{1, 0, 0}}, {{3, 0, 0}}},
     1,
     true,
     2},
    {"IgnoringThePreviousTargetWhenItIsTheFirstCandidateChoosesNothing",
     {{{1, 0, 0}, BOT}, {{1, 0, 0}}, {{3, 0, 0}}, {{2, 0, 0}}},
     1,
     true,
     {}},
};

// The names become part of the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, BubbleChoiceTest, testing::ValuesIn(CHOICES),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// A whole field, as an arena lays it out: the grid's choice must be the scan's (the nearest bubble
// not owned, ties to the earlier one) wherever the bot stands, inside the field, at its edge,
// beyond it and far away, with the previous target passed over or not.
TEST_F(BubbleChoiceTest, OnAFullFieldTheChoiceIsTheNearestOfAScanFromAnywhere) {
    // Fixes which bubbles belong to the bot, so a failure can be repeated.
    engine::Random::Seed(11);
    std::vector<FidgoObject*> bubbles;
    for (int row = 0; row < 24; ++row) {
        for (int column = 0; column < 20; ++column) {
            // Lays out 480 bubbles, with odd rows shifted by half a column: row 0 starts at x = -8
            // and row 1 at x = -7.55. The field reaches from about -8 to 9.55 in x and from -9 to
            // 8.94 in z.
            const glm::vec3 at{column * 0.9f + (row % 2) * 0.45f - 8.0f, 0.0f, row * 0.78f - 9.0f};
            const int owner = engine::Random::Range(0, 4) == 0 ? BOT : NOBODY;
            bubbles.push_back(MakeBubble({at, owner, false}));
        }
    }
    auto* checker = engine::GameObject::Create("Bot")->AddComponent<VisibilityFidgoChecker>();
    checker->Init(bubbles, BOT);
    // The slow but simple reference: it measures every bubble not owned by the bot and leaves out
    // `skip`.
    auto scan = [&](const glm::vec3& from, const engine::Transform* skip) {
        std::optional<std::size_t> best;
        float bestDistance = 0.0f;
        for (std::size_t i = 0; i < bubbles.size(); ++i) {
            if (bubbles[i]->OwnerObject() == BOT || bubbles[i]->GetTransform() == skip) continue;
            const float d = glm::distance(from, bubbles[i]->GetTransform()->GetPosition());
            // The strict comparison keeps the earlier bubble on a tie, which is the rule the
            // checker has to match.
            if (!best || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        return best;
    };
    const std::vector<glm::vec3> places = {{0, 0, 0},    {-8, 0, -9},   {9.5f, 0, 9.1f}, {0.45f, 0, 0.39f},
                                           {-30, 0, 2},  {3, 0, 40},    {12, 2, -12},    {-8.1f, -1, 9.3f},
                                           {500, 0, 500}, {0.2f, 5, -3}, {4, 0, -9.5f},   {-2.7f, 0, 6.6f}};
    for (const glm::vec3& place : places) {
        // The order matters: the first query takes the nearest bubble, and the second, from the
        // same place, has to pass over that one and find the next nearest.
        for (const bool ignoreLast : {false, true}) {
            checker->GetTransform()->SetPosition(place);
            const engine::Transform* last = checker->TargetTransform();
            // The first bubble in list order that the bot doesn't own, however far away it is.
            const auto first = std::find_if(bubbles.begin(), bubbles.end(),
                                            [](const FidgoObject* b) { return b->OwnerObject() != BOT; });
            // The special case from the table's last row, which the scan doesn't reproduce. The
            // next place starts with ignoreLast false, so its expected choice doesn't depend on
            // what this call left behind.
            if (ignoreLast && last == (*first)->GetTransform()) {
                EXPECT_FALSE(checker->GetPoint(true)) << "the previous target is the first candidate";
                continue;
            }
            const auto expected = scan(place, ignoreLast ? last : nullptr);
            ASSERT_TRUE(expected.has_value());
            ASSERT_TRUE(checker->GetPoint(ignoreLast));
            EXPECT_EQ(checker->TargetTransform(), bubbles[*expected]->GetTransform())
                << "from " << place.x << ", " << place.y << ", " << place.z << (ignoreLast ? " passing over the last" : "");
        }
    }
}

class TargetCheckerTest : public testing_support::EngineFixture {
protected:
    // A bare world object is enough here, since these tests use only its position and transform.
    fidgo::WorldObject* Target(const glm::vec3& position) {
        engine::GameObject* object = engine::GameObject::Create("Target");
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<fidgo::WorldObject>();
    }
};

TEST_F(TargetCheckerTest, ATargetIsLostAtTwiceTheSightDistance) {
    auto* checker = engine::GameObject::Create("Bot")->AddComponent<fidgo::VisibilityChecker>();
    // Without a target the distance reads as the largest float. Even so the target doesn't count
    // as lost, because there is none to lose.
    EXPECT_EQ(checker->GetCurrentDistance(), 3.4028235e38f);
    EXPECT_EQ(checker->GetCurrentDistance(), std::numeric_limits<float>::max());
    EXPECT_FALSE(checker->CheckLoseByDistance());

    struct Case {
        float distance;
        bool lost;
    };
    // With a sight distance of 5 the limit is 10, and the limit itself already counts as lost: 9.5
    // is kept, 10 and 12.5 are not.
    for (const Case c : {Case{9.5f, false}, Case{10, true}, Case{12.5f, true}}) {
        Logs().Clear();
        checker->Init(Target({0, 0, c.distance}), 5);
        EXPECT_FLOAT_EQ(checker->GetCurrentDistance(), c.distance);
        EXPECT_EQ(checker->CheckLoseByDistance(), c.lost) << c.distance;
        // The message contains the distance, as in Lose12.5, and is written only when the target
        // is lost.
        EXPECT_EQ(Logs().Count(fmt::format("Lose{}", c.distance)), c.lost ? 1 : 0) << c.distance;
    }
    // CheckVisibility compares its argument with the sight distance of the last Init, 5 included,
    // so the target standing at 12.5 doesn't matter.
    EXPECT_TRUE(checker->CheckVisibility(5));
    EXPECT_FALSE(checker->CheckVisibility(5.01f));
}

TEST_F(TargetCheckerTest, AnAttackNeedsTheTargetInRangeAndARayThatHitsTheMask) {
    engine::PhysicsSystem physics;
    Engine().AddSystem(&physics);
    constexpr int WALL_LAYER = 9;
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(WALL_LAYER);
    // The wall's near face is at z = 2.75, and it spans heights from -1 to 3, so a ray at height 1
    // towards positive z meets it.
    wall->GetTransform()->SetPosition({0, 1, 3});
    wall->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 0.5f});
    // Gives the physics system frames to take in the new collider before rays are cast.
    Frames(2);

    struct Case {
        const char* name;
        float targetZ;
        std::uint32_t mask;
        bool attack;
        const char* log;
    };
    // The attack range is 5, so 6 fails before either ray message is logged. At 4 the result
    // depends on whether the ray hits a layer in the mask. The last row shows that the ray points
    // at the target: with z = -4 it misses the wall in front although every layer is in the mask.
    const Case cases[] = {
        {"out of range", 6, engine::LayerMask::ALL, false, nullptr},
        {"the wall is in the mask", 4, engine::LayerMask::Of(WALL_LAYER), true, "Did Hit"},
        {"nothing of the mask in the way", 4, engine::LayerMask::Of(WALL_LAYER + 1), false, "Did not Hit"},
        {"behind the bot", -4, engine::LayerMask::ALL, false, "Did not Hit"},
    };
    auto* checker = engine::GameObject::Create("Bot")->AddComponent<fidgo::VisibilityAndAttackChecker>();
    // Raises the start of the ray to height 1, level with the middle of the wall.
    checker->_offsetRaycast = {0, 1, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Logs().Clear();
        checker->Init(Target({0, 0, c.targetZ}), 10, 5);
        checker->_layerMask = c.mask;
        EXPECT_EQ(checker->CheckAttack(), c.attack);
        EXPECT_EQ(Logs().Entries().size(), c.log ? 1u : 0u);
        if (c.log) {
            EXPECT_EQ(Logs().Count(c.log), 1);
        }
    }
}

// The version of CheckCanAttack with a distance compares it with the radius, and the one without
// arguments draws the chance.
TEST_F(TargetCheckerTest, TheAttackZoneTestsItsRadiusAndDrawsItsChance) {
    auto* zone = engine::GameObject::Create("Bot")->AddComponent<fidgo::AttackZoneChecker>();
    zone->Init(nullptr, 3, 0.25f);
    EXPECT_TRUE(zone->CheckCanAttack(3.0f));
    EXPECT_FALSE(zone->CheckCanAttack(3.001f));
    // Replaces the radius of 3, so 1.5, which was within it before, is now refused.
    zone->UpdateDistanceAttack(1);
    EXPECT_FALSE(zone->CheckCanAttack(1.5f));

    auto* target = Target({1, 0, 0});
    // Init with only a transform sets the target and keeps the radius of 1 and the chance of 0.25
    // that the draws below rely on.
    zone->Init(target->GetTransform());
    EXPECT_EQ(zone->Target(), target->GetTransform());
    EXPECT_FLOAT_EQ(zone->Distance(), 1);

    engine::Random::Seed(99);
    int allowed = 0;
    for (int draw = 0; draw < 4000; ++draw) allowed += zone->CheckCanAttack() ? 1 : 0;
    // The expected count is 1000 of 4000. Its spread is about 0.007 as a share, so a margin of
    // 0.03 is over four times that.
    EXPECT_NEAR(allowed / 4000.0, 0.25, 0.03);
    // A chance of 0 must never allow an attack, so a single success ends the test.
    zone->Init(nullptr, 1, 0);
    for (int draw = 0; draw < 1000; ++draw) ASSERT_FALSE(zone->CheckCanAttack());
}

}  // namespace
