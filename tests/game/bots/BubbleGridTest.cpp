/*
 * Exercises a grid that sorts bubbles into cells by their horizontal position and refers to them
 * by their index in the input list. The fixture turns positions into real engine objects, and the
 * tests then read the cells directly, compare the ring search with a plain scan, and ask for a
 * shared grid twice. Index order carries through all of it: cells list indices in that order, ties
 * go to the lower one, and a reordered list needs a new grid.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/bots/BubbleGrid.h"
#include "game/match/FidgoObject.h"
#include "support/EngineFixture.h"

namespace {

using fidgo::BubbleGrid;
using fidgo::FidgoObject;

class BubbleGridTest : public testing_support::EngineFixture {
protected:
    // Index i of the result is the bubble made from positions[i], which lets the tests use one
    // index for both.
    std::vector<FidgoObject*> MakeBubbles(const std::vector<glm::vec3>& positions) {
        std::vector<FidgoObject*> bubbles;
        for (const glm::vec3& position : positions) {
            engine::GameObject* object = engine::GameObject::Create("Fidgo");
            object->GetTransform()->SetPosition(position);
            bubbles.push_back(object->AddComponent<FidgoObject>());
        }
        return bubbles;
    }
};

TEST_F(BubbleGridTest, CellsHoldEveryBubbleOnceInListOrder) {
    // Two bubbles share the first cell; the last one is alone two cells along and one row up.
    const auto bubbles = MakeBubbles({{0.2f, 0, 0.1f}, {2.5f, 0, 1.5f}, {0.7f, 0, 0.9f}});
    const BubbleGrid grid(bubbles);
    ASSERT_EQ(grid.Columns(), 3);
    ASSERT_EQ(grid.Rows(), 2);
    std::vector<std::vector<std::uint32_t>> cells;
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int column = 0; column < grid.Columns(); ++column) {
            const auto cell = grid.Cell(column, row);
            cells.emplace_back(cell.begin(), cell.end());
        }
    }
    // Cells were collected row by row, so column 2 of row 1 is entry 1 * 3 + 2 = 5. That is where
    // bubble 1 belongs, and the empty cells between must still be present.
    const std::vector<std::vector<std::uint32_t>> expected{{0, 2}, {}, {}, {}, {}, {1}};
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(grid.Bubble(1), bubbles[1]);
    EXPECT_EQ(grid.Position(1), glm::vec3(2.5f, 0, 1.5f));
}

// Bots of one match share a grid; a grid that no longer shows the bubbles is never handed out.
struct SharingCase {
    const char* name;
    // Takes the list by reference, so a case can move a bubble or edit the list itself.
    std::function<void(std::vector<FidgoObject*>&)> change;
    bool shared;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const SharingCase& row, std::ostream* os) { *os << row.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class BubbleGridSharingTest : public BubbleGridTest, public testing::WithParamInterface<SharingCase> {};

TEST_P(BubbleGridSharingTest, SharesOnlyAGridOfTheSameBubblesWhereTheyStand) {
    auto bubbles = MakeBubbles({{0, 0, 0}, {3, 0, 1}, {1, 0, 4}});
    // Held to the end of the test: a grid without holders is freed, and the second call would then
    // have nothing to share.
    const std::shared_ptr<const BubbleGrid> first = BubbleGrid::Shared(bubbles);
    GetParam().change(bubbles);
    const std::shared_ptr<const BubbleGrid> second = BubbleGrid::Shared(bubbles);
    EXPECT_EQ(first == second, GetParam().shared);
    // Fatal on mismatch, because the loop below indexes the grid by positions in the list.
    ASSERT_EQ(second->Size(), bubbles.size());
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        EXPECT_EQ(second->Bubble(i), bubbles[i]);
        EXPECT_EQ(second->Position(i), bubbles[i]->GetTransform()->GetPosition());
    }
}

// Each change defeats a different shortcut. The moved bubble keeps the same pointers, the swap
// keeps the same set of bubbles and places, and the shorter list is an unchanged prefix of the old
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BubbleGridSharingTest,
    testing::Values(SharingCase{"same_bubbles", [](auto&) {}, true},
                    SharingCase{"a_bubble_moved", [](auto& b) { b[1]->GetTransform()->SetPosition({5, 0, 5}); }, false},
                    SharingCase{"another_order", [](auto& b) { std::swap(b[0], b[2]); }, false},
                    SharingCase{"one_bubble_fewer", [](auto& b) { b.pop_back(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The ring search finds what a scan of every bubble finds, for any cost that is never below the
// horizontal distance: here the distance plus a penalty by direction, with some bubbles left out.
TEST_F(BubbleGridTest, CheapestMatchesAScanOfEveryBubble) {
    // A fixed seed repeats the same layout and queries from run to run.
    std::mt19937 random(12);
    std::uniform_real_distribution<float> along(-6.0f, 6.0f);
    std::vector<glm::vec3> positions;
    for (int i = 0; i < 120; ++i) positions.push_back({along(random), 0.3f, along(random)});
    positions.push_back(positions[7]);  // a tie: the lower index wins
    const auto bubbles = MakeBubbles(positions);
    const BubbleGrid grid(bubbles);
    for (int query = 0; query < 200; ++query) {
        // Reaches 9 units out while the bubbles stay within 6, so some searches begin outside the
        // grid.
        const glm::vec3 from(along(random) * 1.5f, 0.0f, along(random) * 1.5f);
        const bool left = query % 2 == 0;
        // Infinity leaves a bubble out. Indices 7 and 120 share a place but differ modulo 5, so
        // query 2 drops 7 and query 0 drops 120, while query 3 keeps both.
        auto cost = [&](std::size_t index) {
            if (index % 5 == static_cast<std::size_t>(query % 5)) return std::numeric_limits<float>::infinity();
            const glm::vec3 to = grid.Position(index) - from;
            const float distance = std::hypot(to.x, to.z);
            // On an even query a bubble 2 to the left costs 2 and one 1 to the right costs 2.5, so
            // the nearest bubble need not be the cheapest.
            return distance + (left == (to.x < 0.0f) ? 0.0f : 1.5f);
        };
        long scanned = -1;
        for (std::size_t i = 0; i < grid.Size(); ++i) {
            // The first finite cost is accepted, then only a strictly lower one, which keeps the
            // lower index on a tie.
            if (scanned < 0 ? cost(i) < std::numeric_limits<float>::infinity() : cost(i) < cost(static_cast<std::size_t>(scanned))) {
                scanned = static_cast<long>(i);
            }
        }
        ASSERT_EQ(grid.Cheapest(from, cost), scanned) << "query " << query;
    }
    const glm::vec3 atTie = positions[7];
    EXPECT_EQ(grid.Cheapest(atTie, [&](std::size_t i) { return std::hypot(grid.Position(i).x - atTie.x, grid.Position(i).z - atTie.z); }), 7);
    // With every bubble left out there is no index to return, hence -1.
    EXPECT_EQ(grid.Cheapest(atTie, [](std::size_t) { return std::numeric_limits<float>::infinity(); }), -1);
}

TEST_F(BubbleGridTest, AGridNobodyHoldsIsFreedAndBuiltAgain) {
    const auto bubbles = MakeBubbles({{0, 0, 0}, {2, 0, 2}});
    // The temporary shared pointer dies at the end of this statement, so expiry shows that Shared
    // keeps no owning reference of its own.
    std::weak_ptr<const BubbleGrid> first = BubbleGrid::Shared(bubbles);
    EXPECT_TRUE(first.expired());
    const auto again = BubbleGrid::Shared(bubbles);
    EXPECT_EQ(again->Size(), 2u);
}

}  // namespace
