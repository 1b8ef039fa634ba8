/*
 * Exercises the pure geometry behind keyboard focus: the reading order of a set of rects, the move
 * from one rect in a direction, and the rect nearest to a point. FocusGeometry takes bare rects
 * and answers with indices, so the tests describe layouts as named widgets, turn them into rects
 * in the same order, and map the indices back to names. Tables of cases then compare names, which
 * keeps failures readable.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/FocusGeometry.h"

namespace {

using engine::FocusGeometry;
using engine::NavigationType;
using engine::UIRect;

// A layout: named rects given by centre and size, y up.
struct Widget {
    std::string name;
    glm::vec2 center;
    glm::vec2 size;
};
using Layout = std::vector<Widget>;

// Keeps the order of the layout, so an index returned by FocusGeometry is valid for the layout
// too. For "play" at (360, 700) with size 300 x 120 the rect runs from (210, 640) to (510, 760).
std::vector<UIRect> RectsOf(const Layout& layout) {
    std::vector<UIRect> rects;
    for (const Widget& w : layout) rects.push_back({w.center - w.size * 0.5f, w.center + w.size * 0.5f});
    return rects;
}

std::size_t IndexOf(const Layout& layout, const std::string& name) {
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].name == name) return i;
    }
    // A misspelt name in a table fails the test but does not stop it; the 0 merely lets the caller
    // carry on.
    ADD_FAILURE() << "no widget " << name;
    return 0;
}

// Joins the names with single spaces, so a whole order can be compared as one string; an empty
// layout gives "".
std::string Reading(const Layout& layout) {
    std::string names;
    for (std::size_t index : FocusGeometry::ReadingOrder(RectsOf(layout))) names += (names.empty() ? "" : " ") + layout[index].name;
    return names;
}

// The main menu: the nickname field, Play under it, the shop at the bottom left and the settings
// in the top right corner. Listed out of order on purpose.
const Layout MENU = {
    {"shop", {120, 200}, {120, 120}},
    {"play", {360, 700}, {300, 120}},
    {"settings", {640, 1180}, {100, 100}},
    {"name", {360, 1000}, {500, 80}},
};

// Three by three, rows y = 900, 700, 500 and columns x = 200, 360, 520, listed by column.
const Layout GRID = {
    {"a1", {200, 900}, {120, 120}}, {"a2", {200, 700}, {120, 120}}, {"a3", {200, 500}, {120, 120}},
    {"b1", {360, 900}, {120, 120}}, {"b2", {360, 700}, {120, 120}}, {"b3", {360, 500}, {120, 120}},
    {"c1", {520, 900}, {120, 120}}, {"c2", {520, 700}, {120, 120}}, {"c3", {520, 500}, {120, 120}},
};

TEST(FocusGeometryTest, ReadingOrderGoesTopToBottomThenLeftToRight) {
    struct Case {
        const char* name;
        Layout layout;
        const char* expected;
    };
    // Rows are not decided by equal centres. "tall" spans y 700 to 900 and "short" 820 to 880, so
    // they share a row and x decides, although the centre of "short" is higher. Likewise "b" at y
    // 690 and "a" at y 700 overlap in height, and "a" comes first by its x.
    const Case cases[] = {
        {"grid", GRID, "a1 b1 c1 a2 b2 c2 a3 b3 c3"},
        {"menu", MENU, "settings name play shop"},
        {"a field over two buttons",
         {{"right", {520, 850}, {200, 100}}, {"field", {360, 1000}, {500, 80}}, {"left", {200, 850}, {200, 100}}},
         "field left right"},
        {"a short widget beside a tall one shares its row",
         {{"tall", {300, 800}, {120, 200}}, {"short", {100, 850}, {120, 60}}, {"below", {100, 600}, {120, 60}}},
         "short tall below"},
        {"a row a little out of line is still a row",
         {{"b", {300, 690}, {150, 100}}, {"c", {200, 500}, {150, 100}}, {"a", {100, 700}, {150, 100}}},
         "a b c"},
        {"one widget", {{"only", {10, 10}, {10, 10}}}, "only"},
        {"none", {}, ""},
    };
    for (const Case& test : cases) EXPECT_EQ(Reading(test.layout), test.expected) << test.name;
}

TEST(FocusGeometryTest, MovesGoToTheNearestWidgetThatWay) {
    struct Case {
        const char* name;
        const Layout* layout;
        const char* from;
        NavigationType type;
        const char* expected;  // null: no move
    };
    // In row, "high" is about 335 from "a" and "far" is 500, yet "far" wins because it lies
    // straight to the right. In step, "near" is about 212 away and its lower edge is just 30 above
    // the top of "a", which is close enough to beat "far". In pair, both buttons lie 150 below the
    // field and 160 to either side, a true tie.
    const Layout row = {{"a", {100, 700}, {120, 120}}, {"far", {600, 700}, {120, 120}}, {"high", {250, 1000}, {120, 120}}};
    const Layout step = {{"a", {100, 700}, {120, 120}}, {"far", {600, 700}, {120, 120}}, {"near", {250, 850}, {120, 120}}};
    const Layout pair = {{"field", {360, 1000}, {500, 80}}, {"left", {200, 850}, {200, 100}}, {"right", {520, 850}, {200, 100}}};
    // For the shop going up, the field spans x 110 to 610 and so overlaps the shop's 60 to 180,
    // while Play starts at 210 and does not. Play is still expected, so sharing a column does not
    // outweigh being much nearer. Arrow moves stop at the edge, whereas Next and Previous wrap
    // around.
    const Case cases[] = {
        {"grid right", &GRID, "a1", NavigationType::Right, "b1"},
        {"grid down", &GRID, "b2", NavigationType::Down, "b3"},
        {"grid up", &GRID, "c3", NavigationType::Up, "c2"},
        {"grid left", &GRID, "c2", NavigationType::Left, "b2"},
        {"no wrap at the left edge", &GRID, "a2", NavigationType::Left, nullptr},
        {"no wrap at the top", &GRID, "c1", NavigationType::Up, nullptr},
        {"tab goes on in reading order", &GRID, "c1", NavigationType::Next, "a2"},
        {"tab wraps to the first", &GRID, "c3", NavigationType::Next, "a1"},
        {"shift-tab wraps to the last", &GRID, "a1", NavigationType::Previous, "c3"},
        {"menu: down from the field to play", &MENU, "name", NavigationType::Down, "play"},
        {"menu: down from play to the shop", &MENU, "play", NavigationType::Down, "shop"},
        {"menu: up from play to the field", &MENU, "play", NavigationType::Up, "name"},
        {"menu: up from the shop to play, nearer than the wide field", &MENU, "shop", NavigationType::Up, "play"},
        {"menu: up from the field to the settings it overlaps", &MENU, "name", NavigationType::Up, "settings"},
        {"menu: left from the settings to the field", &MENU, "settings", NavigationType::Left, "name"},
        {"menu: nothing below the shop", &MENU, "shop", NavigationType::Down, nullptr},
        {"the far end of the row before one well above it", &row, "a", NavigationType::Right, "far"},
        {"a near one just above the row before its far end", &step, "a", NavigationType::Right, "near"},
        {"the diagonal when it alone is ahead", &row, "far", NavigationType::Up, "high"},
        {"equal candidates: the first in reading order", &pair, "field", NavigationType::Down, "left"},
        {"back up to the field from either button", &pair, "right", NavigationType::Up, "field"},
    };
    for (const Case& test : cases) {
        const std::optional<std::size_t> moved =
            FocusGeometry::Move(RectsOf(*test.layout), IndexOf(*test.layout, test.from), test.type);
        if (test.expected == nullptr) {
            // The message is evaluated when the expectation fails, which is when moved holds a
            // value, so the dereference has something to read.
            EXPECT_FALSE(moved) << test.name << ": went to " << (*test.layout)[*moved].name;
        } else {
            // Stops the test if there was no move, because the next line dereferences the result.
            ASSERT_TRUE(moved) << test.name;
            EXPECT_EQ((*test.layout)[*moved].name, test.expected) << test.name;
        }
    }
}

TEST(FocusGeometryTest, NearestIsByCentreWithTiesInReadingOrder) {
    const std::vector<UIRect> rects = RectsOf(GRID);
    // The point is about 14 from the centre of b2; the other centres are 150 or more away.
    EXPECT_EQ(GRID[*FocusGeometry::Nearest(rects, {370, 690})].name, "b2");
    // Halfway between a2 and b2, and between b1 and b2: b1 reads first.
    EXPECT_EQ(GRID[*FocusGeometry::Nearest(rects, {360, 800})].name, "b1");
    // With no rects there is no answer, and Move must not touch its start index, as 0 is already
    // out of range.
    EXPECT_FALSE(FocusGeometry::Nearest({}, {0, 0}));
    EXPECT_FALSE(FocusGeometry::Move({}, 0, NavigationType::Next));
}

}  // namespace
