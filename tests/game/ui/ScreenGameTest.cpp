/*
 * Tests the in-match display: the score list, the cheers, the touch pad and the timer. Score tests
 * build records with Records(), pass them to the screen and read the result back as short strings
 * through Rows(), so ranking, naming and the player's mark are compared in one go. The remaining
 * tests feed growth calls, pointer events or time changes and let frames pass, because cheers and
 * the timer move over time. Most start from the display that SetUp has shown; the ranking table
 * rebuilds the whole fixture for each case and must fetch the screen again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputAxes.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIInputSystem.h"
#include "game/core/GameManager.h"
#include "game/match/LevelController.h"
#include "game/match/LevelsInforationConfig.h"
#include "game/match/MatchSetup.h"
#include "game/ui/framework/StringParser.h"
#include "game/ui/screens/ScreenGame.h"

namespace game_ui_test {
namespace {

using fidgo::LevelController;
using fidgo::ScreenGame;
using Scores = std::vector<LevelController::ScoreLevel>;

// Records in character order: the player is id 0 and named "P", bots "B1", "B2", ...
Scores Records(const std::vector<int>& scores) {
    Scores records;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // The red part grows by 0.1 with the id, which gives each character a colour that can be
        // recognised: B1 has 0.1, B2 has 0.2.
        records.emplace_back(static_cast<int>(i), scores[i], i == 0 ? "P" : "B" + std::to_string(i), engine::Color(0.1f * i, 0.5f, 0.5f));
    }
    return records;
}

// What the rows show: "place name score" for every active row, "-" for inactive ones.
std::vector<std::string> Rows(const ScreenGame& screen) {
    std::vector<std::string> rows;
    for (const auto& row : screen._infoTextScores) {
        // An inactive row may still hold old text, so its labels are not read and it counts only
        // as "-".
        if (!row.Transform()->GetGameObject()->IsActiveSelf()) {
            rows.push_back("-");
            continue;
        }
        std::string line = row._placeText->GetText() + " " + row._nameText->GetText() + " " + row._scoreText->GetText();
        // The star marks the row that takes itself for the player's, so a wrong mark fails just
        // like a wrong name.
        if (row.IsPlayerRow()) line += " *";
        rows.push_back(line);
    }
    return rows;
}

class ScreenGameTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        hud = Show<ScreenGame>();
        Frames(1);
    }
    ScreenGame* hud = nullptr;
};

TEST_F(ScreenGameTest, TheScoreListRanksBestFirstAndAlwaysHoldsThePlayer) {
    // The expected lists below have four entries each, so a different number of rows would make
    // them meaningless.
    ASSERT_EQ(hud->_infoTextScores.size(), 4u) << "rows from the screens' data";
    struct Case {
        const char* name;
        std::vector<int> scores;
        std::vector<std::string> rows;
    };
    // Shown scores are ten times the record's. In the first case the order is B1 9, B2 8, B3 7, B5
    // 3, P 2, B4 1: the player is fifth, so the last row drops B5 and shows "5 P 20" with the real
    // place. With only three records the fourth row is switched off.
    const Case cases[] = {
        {"player fifth of six", {2, 9, 8, 7, 1, 3}, {"1 B1 90", "2 B2 80", "3 B3 70", "5 P 20 *"}},
        {"player second", {8, 9, 1, 7, 3, 0}, {"1 B1 90", "2 P 80 *", "3 B3 70", "4 B4 30"}},
        {"player last of six", {0, 4, 4, 3, 2, 1}, {"1 B1 40", "2 B2 40", "3 B3 30", "6 P 0 *"}},
        {"all at zero keep the given order", {0, 0, 0, 0, 0}, {"1 P 0 *", "2 B1 0", "3 B2 0", "4 B3 0"}},
        {"ties keep the given order", {5, 5, 12}, {"1 B2 120", "2 P 50 *", "3 B1 50", "-"}},
    };
    for (const Case& c : cases) {
        // Rebuilds the world so that no case sees the rows left by the one before. The old hud
        // pointer is dead after this and must be fetched again. The calls name the base fixture,
        // so this class's own SetUp, which shows the screen, is not run.
        ScreensFixture::TearDown();
        ScreensFixture::SetUp();
        hud = Screen<ScreenGame>();
        hud->UpdateScoreInformation(Records(c.scores));
        EXPECT_EQ(Rows(*hud), c.rows) << c.name;
    }
}

// The list the level keeps changes a score or two at a time; the ranking follows every change.
TEST_F(ScreenGameTest, TheRanksFollowEveryChangeOfTheSameList) {
    Scores records = Records({0, 0, 0, 0, 0, 0});
    struct Step {
        int character;
        int score;
        std::vector<std::string> rows;
    };
    // Scores are set, not added, so they can also fall. In the third step B3 draws level with B5
    // at 4 and goes ahead of it, because ties follow the order of the list and not who led before.
    const Step steps[] = {
        {3, 2, {"1 B3 20", "2 P 0 *", "3 B1 0", "4 B2 0"}},
        {5, 4, {"1 B5 40", "2 B3 20", "3 P 0 *", "4 B1 0"}},
        {3, 4, {"1 B3 40", "2 B5 40", "3 P 0 *", "4 B1 0"}},
        {5, 1, {"1 B3 40", "2 B5 10", "3 P 0 *", "4 B1 0"}},
        {3, 0, {"1 B5 10", "2 P 0 *", "3 B1 0", "4 B2 0"}},
        {1, 7, {"1 B1 70", "2 B5 10", "3 P 0 *", "4 B2 0"}},
    };
    // The same vector is changed in place and passed again, so a ranking kept from the previous
    // call would show here. A character's id doubles as its index.
    for (const Step& step : steps) {
        records[static_cast<std::size_t>(step.character)].UpdateScore(step.score);
        hud->UpdateScoreInformation(records);
        EXPECT_EQ(Rows(*hud), step.rows) << "after B" << step.character << " reached " << step.score;
    }
}

// A row whose place and score stand still still follows a new name (the player renamed).
TEST_F(ScreenGameTest, ARenamedRecordShowsItsNewNameAtTheSameScore) {
    Scores records = Records({3, 1});
    hud->UpdateScoreInformation(records);
    records[0].SetNewName("Renamed");
    hud->UpdateScoreInformation(records);
    EXPECT_EQ(Rows(*hud), (std::vector<std::string>{"1 Renamed 30 *", "2 B1 10", "-", "-"}));
}

TEST_F(ScreenGameTest, TheFirstFillRanksWithoutPullingThePlayerUp) {
    // With 1 point the player is last of five. This first fill shows the plain top four, whereas
    // UpdateScoreInformation would give the last row to the player.
    hud->InitScoreText(Records({1, 9, 8, 7, 6}));
    EXPECT_EQ(Rows(*hud), (std::vector<std::string>{"1 B1 90", "2 B2 80", "3 B3 70", "4 B4 60"}));
    const auto& row = hud->_infoTextScores[0];
    EXPECT_EQ(row._nameText->color, engine::Color(0.1f, 0.5f, 0.5f)) << "both labels take the character's colour";
    EXPECT_EQ(row._scoreText->color, row._nameText->color);
}

TEST_F(ScreenGameTest, ANameIsShownAsTypedAndCutWhereItIsDrawn) {
    Scores records = Records({3, 1});
    // The name mixes tags, an ampersand and too much length, so markup parsing, escaping and
    // shortening would each change it visibly.
    records[0] = LevelController::ScoreLevel(0, 3, "<b>Ann</b> & a very long name indeed", engine::Color(1, 0, 0));
    hud->UpdateScoreInformation(records);
    const engine::Text& name = *hud->_infoTextScores[0]._nameText;
    EXPECT_EQ(name.GetText(), "<b>Ann</b> & a very long name indeed");
    EXPECT_EQ(dynamic_cast<const engine::RichText*>(&name), nullptr) << "never read as markup";
    // The label keeps the whole name and the cut happens only in drawing, which is why GetText()
    // above still returns it in full.
    EXPECT_TRUE(name.ellipsis);
}

TEST_F(ScreenGameTest, EachGrowthCheersOnceAndACheerPlaysItsChainToTheEnd) {
    ASSERT_EQ(hud->_chantTransforms.size(), 4u);
    // Counts the cheers on screen; which of the four is picked is left open, so the tests look for
    // the active one instead of naming it.
    const auto active = [this] {
        int count = 0;
        for (const auto& chant : hud->_chantTransforms) count += chant->GetGameObject()->IsActiveSelf() ? 1 : 0;
        return count;
    };
    hud->ShowChant();
    EXPECT_EQ(Played("cheer"), 1);
    Frames(2);
    ASSERT_EQ(active(), 1);
    // A quarter of a second in, the cheer is still growing, so its scale lies between the two
    // bounds. It then holds its full size and is gone after roughly 1.2 s in total.
    Seconds(0.25f);
    float grown = 0;
    for (const auto& chant : hud->_chantTransforms) {
        if (chant->GetGameObject()->IsActiveSelf()) grown = chant->GetLocalScale().x;
    }
    EXPECT_GT(grown, 0.3f);
    EXPECT_LT(grown, 1.0f);
    Seconds(0.5f);
    EXPECT_EQ(active(), 1) << "held at full size";
    Seconds(0.4f);
    EXPECT_EQ(active(), 0);

    // Six calls on four cheers must repeat at least one. The sound still plays for each call, 1 +
    // 6 = 7, even when a cheer merely restarts.
    for (int i = 0; i < 6; ++i) hud->ShowChant();
    EXPECT_EQ(Played("cheer"), 7);
    Frames(2);
    EXPECT_GE(active(), 2) << "different cheers overlap; a repeated one restarts";
    Seconds(1.2f);
    EXPECT_EQ(active(), 0);
}

TEST_F(ScreenGameTest, TheTouchPadPutsTheStickUnderTheFingerAndAResetReleasesIt) {
    // The test feeds this input system by hand: pointer events are queued and take effect with
    // Dispatch(), so each step needs its own call.
    engine::UIInputSystem input;
    Engine().AddSystem(&input);
    engine::Joystick* stick = hud->_touchPad->Joystick();
    ASSERT_NE(stick, nullptr) << "the HUD's own joystick when no match hands one over";
    const glm::vec2 press{200, 300};  // screen pixels, y down, on nothing but the pad
    input.PointerDown(engine::UIInputSystem::MOUSE_POINTER_ID, press);
    input.Dispatch();
    const auto* rect = static_cast<const engine::RectTransform*>(stick->GetTransform());
    // The press is in screen pixels and the stick is placed in canvas units, so the point has to
    // be converted before the two can be compared.
    const glm::vec2 canvasPoint = rect->GetRootCanvas()->ScreenToCanvas(press);
    EXPECT_NEAR(rect->GetCanvasPosition().x, canvasPoint.x, 0.01f);
    EXPECT_NEAR(rect->GetCanvasPosition().y, canvasPoint.y, 0.01f);
    // The stick has moved to the finger, so the press itself is no deflection; only the later drag
    // is.
    EXPECT_EQ(stick->Value(), glm::vec2(0.0f));
    input.PointerMove(engine::UIInputSystem::MOUSE_POINTER_ID, press + glm::vec2(300, 0));
    input.Dispatch();
    EXPECT_FLOAT_EQ(engine::InputAxes::GetAxis(engine::InputAxes::HORIZONTAL), 1.0f);

    // The reset happens while the finger is still down: stick and axis go back to 0 without a
    // pointer-up event.
    hud->ResetTouchPad();
    EXPECT_EQ(stick->Value(), glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(engine::InputAxes::GetAxis(engine::InputAxes::HORIZONTAL), 0.0f);
    input.PointerMove(engine::UIInputSystem::MOUSE_POINTER_ID, press + glm::vec2(0, 300));
    input.Dispatch();
    // The drag goes down the screen, where y grows, while the vertical axis counts upwards, hence
    // -1.
    EXPECT_FLOAT_EQ(engine::InputAxes::GetAxis(engine::InputAxes::VERTICAL), -1.0f) << "the same finger moves it again";
    input.PointerUp(engine::UIInputSystem::MOUSE_POINTER_ID, press + glm::vec2(0, 300));
    input.Dispatch();
    EXPECT_EQ(stick->Value(), glm::vec2(0.0f));
}

TEST_F(ScreenGameTest, TheTimerEasesTowardTheTimeLeftAndTheLastTenSecondsTurnRedAndTick) {
    auto* level = engine::GameObject::Create("Level")->AddComponent<LevelController>();
    auto levels = std::make_shared<fidgo::LevelsInforationConfig>();
    fidgo::LevelData data;
    data._timeLevel = 45;
    levels->_levelData.push_back(data);
    fidgo::MatchSetup match;
    match.levelsInforationConfig = levels;
    level->Init(match, 0, {});
    // Taken from the level instead of repeating the 45, so the steps below stay relative to what
    // the level actually reports.
    const float full = static_cast<float>(level->CurrentLevelData().TimeLevel());
    hud->_timerViewer.Init(*level);
    const engine::Text& label = *hud->_timerViewer._timerText;
    EXPECT_EQ(label.GetText(), fidgo::StringParser::GetTimeString(full, true));
    fidgo::GameManager::Instance()->SetStateGame(fidgo::StateGameEnum::Game);

    hud->_timerViewer.OnTimerChange(full - 15.0f, full);
    Frames(1);
    // The target drops by 15 and a frame covers a fifteenth of the gap, so exactly 1 second is
    // gone after the first frame. After two more seconds the rest is below the tolerance.
    EXPECT_NEAR(hud->_timerViewer.ShownTime(), full - 1.0f, 1e-3f) << "a fifteenth of the gap per frame";
    Seconds(2.0f);
    EXPECT_NEAR(hud->_timerViewer.ShownTime(), full - 15.0f, 0.01f);
    EXPECT_EQ(label.color, fidgo::UiPalette::INK);
    EXPECT_EQ(Played("countdown_tick"), 0);

    hud->_timerViewer.OnTimerChange(9.99f, full);
    Seconds(2.0f);
    // Below ten seconds the label shows seconds and hundredths, so 9.99 reads "09:99".
    EXPECT_EQ(label.GetText(), "09:99");
    EXPECT_EQ(label.color, fidgo::UiPalette::ALARM);
    EXPECT_GT(hud->_timerPanel->GetLocalScale().x, 1.0f);
    // Kept before the loop, so the tick for entering the last ten seconds can be told from those
    // that follow.
    const int ticks = Played("countdown_tick");
    // Ten changes, from 9 down to 0, but only nine further ticks: reaching 0 is silent.
    for (float left = 9.0f; left >= 0.0f; left -= 1.0f) {
        hud->_timerViewer.OnTimerChange(left, full);
        Seconds(1.0f);
    }
    // Ten, on entering the last ten seconds, then nine, eight, ... one.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(Played("countdown_tick"), ticks + 9) << "one tick a second";
    EXPECT_LT(hud->_timerViewer.ShownTime(), 0.05f);
}

}  // namespace
}  // namespace game_ui_test
