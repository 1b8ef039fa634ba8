/*
 * Drives keyboard focus through a live UI: keys and taps go into the fixture's input, a frame
 * runs, and the tests read back which widget has the focus, whether its picture shows, and what
 * was pressed. Widgets append to a shared log when clicked, toggled or edited, so a press and a
 * mere focus change can be told apart. Most tests build a small menu or a canvas above it, change
 * something, and step a frame before looking, since the focus reacts to changes in the scene
 * during a frame. Positions are in a 720 x 1280 space with y up.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusHighlight.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace ui_test {
namespace {

using engine::Button;
using engine::FocusHighlight;
using engine::Selectable;
using engine::UIKey;

class FocusNavigationTest : public UIFixture {
protected:
    // The image and the button sit on the same object, so a rect, a look and a click target go
    // together. The listener captures the name by value, as it outlives this call, and writes to
    // the fixture's log as "click <name>".
    Button* MakeButton(const std::string& name, engine::Transform* parent, glm::vec2 center, glm::vec2 size = {200, 100}) {
        engine::Image* face = Panel(name, parent, center, size);
        face->cornerRadius = 20.0f;
        auto* button = face->GetGameObject()->AddComponent<Button>();
        button->targetGraphic = face;
        button->onClick.Add([this, name] { log.push_back("click " + name); });
        return button;
    }
    // Logs the new state rather than the press, so pressing twice gives two different entries.
    engine::Toggle* MakeToggle(const std::string& name, engine::Transform* parent, glm::vec2 center) {
        auto* toggle = Panel(name, parent, center, {100, 100})->GetGameObject()->AddComponent<engine::Toggle>();
        toggle->onValueChanged.Add([this, name](bool on) { log.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }
    // Logs when an edit ends, with the text as it then stands, so a test can tell an ended edit
    // from one still going on.
    engine::InputField* MakeLoggedField(const std::string& name, engine::Transform* parent, glm::vec2 center) {
        engine::InputField* field = MakeField(name, parent, center, {500, 80});
        field->onEndEdit.Add([this, name](const std::string& text) { log.push_back("end " + name + " " + text); });
        return field;
    }
    // The main menu: the nickname field, Play, the sound toggle bottom left, settings top right.
    void MakeMenu() {
        menu = engine::RectTransform::CreateNode("Menu", canvas);
        menu->Stretch();
        field = MakeLoggedField("name", menu, {360, 1000});
        MakeButton("play", menu, {360, 700}, {300, 120});
        MakeToggle("sound", menu, {120, 200});
        MakeButton("settings", menu, {640, 1180}, {100, 100});
    }

    // Runs one frame after the key, so its effect can be read as soon as this returns. Scene
    // changes made just before the call are first seen in that same frame.
    void Key(UIKey key) {
        input->KeyDown(key);
        Frames(1);
    }
    // The name of the widget the focus shows on, "" for none.
    std::string Focused() {
        // The null case covers a hidden focus as well as one that is waiting with no widget to
        // rest on.
        Selectable* widget = input->Focus().Focused();
        return widget != nullptr ? widget->GetGameObject()->GetName() : "";
    }
    bool PictureShows() {
        // The highlight may not exist yet, and a missing one counts as not showing.
        FocusHighlight* highlight = input->Focus().Highlight();
        return highlight != nullptr && highlight->IsShowing();
    }

    // Set by MakeMenu, like field; both stay null in tests that do not call it.
    engine::RectTransform* menu = nullptr;
    // Kept in the fixture so that the steps in a case table, which capture this, can reach the
    // canvas built for the current case.
    engine::RectTransform* cover = nullptr;
    engine::InputField* field = nullptr;
    std::vector<std::string> log;
};

TEST_F(FocusNavigationTest, KeysWalkTheMenuAndEnterPressesTheFocusedWidget) {
    MakeMenu();
    Frames(1);
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(PictureShows());

    struct Step {
        UIKey key;
        const char* focused;
        std::vector<std::string> log;  // what the step adds to the log
    };
    // By height the reading order is settings (1180), name (1000), play (700), sound (200). The
    // first Tab shows the focus on the first of them instead of moving on from it. The toggle
    // starts on, which is why its first press logs "sound off".
    const Step steps[] = {
        {UIKey::Tab, "settings", {}},
        {UIKey::Tab, "name", {}},
        {UIKey::Tab, "play", {}},
        {UIKey::Down, "sound", {}},
        {UIKey::Space, "sound", {"sound off"}},
        {UIKey::Enter, "sound", {"sound on"}},
        {UIKey::Left, "sound", {}},  // nothing that way: the focus stays
        {UIKey::Up, "play", {}},
        {UIKey::Enter, "play", {"click play"}},
        {UIKey::BackTab, "name", {}},
        {UIKey::BackTab, "settings", {}},
        {UIKey::BackTab, "sound", {}},  // wraps to the last
    };
    for (const Step& step : steps) {
        // The log keeps growing through the walk, so the part added after this size is what the
        // step itself caused. A move that also pressed something would show up here.
        const std::size_t before = log.size();
        Key(step.key);
        EXPECT_EQ(Focused(), step.focused) << "after key " << static_cast<int>(step.key);
        EXPECT_EQ(std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(before), log.end()), step.log)
            << "after key " << static_cast<int>(step.key);
    }
    EXPECT_TRUE(PictureShows());
    EXPECT_EQ(Engine().FindObjectsOfType<FocusHighlight>().size(), 1u) << "one picture, reused";
}

TEST_F(FocusNavigationTest, EnterStartsAFieldsEditWhoseKeysThenBelongToIt) {
    MakeMenu();
    // Settings comes first in reading order, so it takes two Tabs to reach the field.
    Key(UIKey::Tab);
    Key(UIKey::Tab);
    ASSERT_EQ(Focused(), "name");
    Key(UIKey::Enter);
    EXPECT_TRUE(input->IsEditingText());
    input->TextInput("Kai");
    // Left moves the caret from the end of "Kai" to between "a" and "i", so Backspace removes the
    // "a" and leaves "Ki". If Left had moved the focus instead, the text would differ.
    Key(UIKey::Left);
    Key(UIKey::Backspace);
    Key(UIKey::Down);  // no move while editing
    Key(UIKey::Space);  // a space arrives as typed text, not as a press
    EXPECT_EQ(field->GetText(), "Ki");
    EXPECT_EQ(Focused(), "name");
    Key(UIKey::Enter);
    EXPECT_FALSE(input->IsEditingText());
    EXPECT_EQ(Focused(), "name") << "the focus stays on the field after its edit";

    // Tab ends the edit, keeping the text, and goes on.
    Key(UIKey::Enter);
    // The new edit continues from the kept text with the caret at its end, so "Ki" becomes "Kim".
    input->TextInput("m");
    Key(UIKey::Tab);
    EXPECT_FALSE(input->IsEditingText());
    EXPECT_EQ(Focused(), "play");
    EXPECT_EQ(log, (std::vector<std::string>{"end name Ki", "end name Kim"}));
}

TEST_F(FocusNavigationTest, EscapeIsTheBackKeyExceptWhileEditing) {
    MakeMenu();
    Key(UIKey::Escape);
    EXPECT_TRUE(engine::Device::BackKeyDown());
    Frames(1);
    EXPECT_FALSE(engine::Device::BackKeyDown()) << "down for one frame";

    // Starts the edit from code, without any focus key, so the rule is tied to the editing itself
    // and not to how it began.
    field->ActivateInputField();
    input->TextInput("x");
    Key(UIKey::Escape);
    EXPECT_FALSE(engine::Device::BackKeyDown());
    EXPECT_FALSE(input->IsEditingText());
    // Escape drops what was typed in this edit and restores the earlier text, which was empty.
    EXPECT_EQ(field->GetText(), "");
}

TEST_F(FocusNavigationTest, ADialogOverTheMenuTakesTheFocusAndGivesItBack) {
    MakeMenu();
    Key(UIKey::Tab);
    Key(UIKey::Tab);
    Key(UIKey::Tab);
    ASSERT_EQ(Focused(), "play");

    engine::RectTransform* dialog = MakeCanvas("Dialog", 10);
    // Fills the screen above the menu, so every menu widget is covered and can no longer hold the
    // focus.
    Panel("blocker", dialog, {360, 640}, {720, 1280})->color = engine::Color{0, 0, 0, 0.5f};
    MakeButton("yes", dialog, {260, 640});
    MakeButton("no", dialog, {460, 640});
    // No key is pressed here: the frame alone must notice that Play is covered and move the focus.
    // Play at (360, 700) is equally far from both buttons, 100 sideways and 60 down, so reading
    // order decides.
    Frames(1);
    EXPECT_EQ(Focused(), "yes") << "nearest to play; yes reads first of the two";
    Key(UIKey::Right);
    EXPECT_EQ(Focused(), "no");
    Key(UIKey::Tab);
    EXPECT_EQ(Focused(), "yes") << "the menu under the dialog is out of reach";
    Key(UIKey::Enter);
    EXPECT_EQ(log, (std::vector<std::string>{"click yes"}));

    // Again a frame without a key. The focused button has gone with its dialog, and the focus must
    // find its way back to the menu by itself.
    dialog->GetGameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(Focused(), "play");
}

TEST_F(FocusNavigationTest, WhenTheFocusedWidgetGoesAwayTheFocusMovesToTheNearestOne) {
    struct Case {
        const char* name;
        std::function<void(Button& middle)> takeAway;
    };
    // Different ways for a widget to stop being a target, all expected to have the same result.
    // The cover is added to the row after the buttons and is 220 x 120, so it reaches 10 past the
    // 200 x 100 button on each side. An alpha of 0.8 shows that a widget need not be invisible to
    // lose the focus.
    const Case cases[] = {
        {"deactivated", [](Button& b) { b.GetGameObject()->SetActive(false); }},
        {"destroyed", [](Button& b) { engine::GameObject::Destroy(b.GetGameObject()); }},
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"disabled", [](Button& b) { b.SetEnabled(false); }},
        {"its group not interactable",
         [](Button& b) { b.GetGameObject()->AddComponent<engine::CanvasGroup>()->interactable = false; }},
        {"covered", [](Button& b) { Panel("cover", b.GetTransform()->GetParent(), {360, 300}, {220, 120}); }},
        {"scaled to nothing", [](Button& b) { b.GetTransform()->SetLocalScale({0, 0, 1}); }},
        {"fading out", [](Button& b) { b.GetGameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.8f; }},
    };
    for (const Case& test : cases) {
        engine::RectTransform* row = engine::RectTransform::CreateNode(test.name, canvas);
        row->Stretch();
        // Left is 210 from the middle and right is 240, so "left" is the one correct answer for
        // the nearest.
        MakeButton("left", row, {150, 300});
        Button* middle = MakeButton("middle", row, {360, 300});
        MakeButton("right", row, {600, 300});
        Frames(1);
        // Tab shows the focus on the first button of the row, and Right then takes it to the
        // middle.
        Key(UIKey::Tab);
        Key(UIKey::Right);
        ASSERT_EQ(Focused(), "middle") << test.name;
        test.takeAway(*middle);
        Frames(1);
        EXPECT_EQ(Focused(), "left") << test.name;
        engine::GameObject::Destroy(row->GetGameObject());
        // Gives the next case a fresh start. A focus left waiting would take the next row's "left"
        // by itself, and Tab and Right would then lead to "right" instead of "middle".
        input->Focus().Hide();
        Frames(1);
    }

    // With nothing left the focus waits where it was and takes the first widget to come near.
    MakeButton("only", canvas, {150, 300});
    Key(UIKey::Tab);
    engine::GameObject::Destroy(Engine().FindObjectByName("only"));
    Frames(2);
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(PictureShows());
    // Made first and higher up, so it would win by creation order and by reading order. The focus
    // waits at (150, 300), about 112 from "near" and 918 from "far", so distance must decide.
    MakeButton("far", canvas, {600, 1100});
    MakeButton("near", canvas, {200, 400});
    Frames(1);
    EXPECT_EQ(Focused(), "near");
}

TEST_F(FocusNavigationTest, PointersHideTheFocusAndKeysGoOnFromWhatTheyPressed) {
    MakeMenu();
    Key(UIKey::Tab);
    Frames(1);
    EXPECT_TRUE(PictureShows());
    Tap({360, 700});
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(PictureShows());
    // A focus that forgot the tap would start over at "settings".
    Key(UIKey::Tab);
    EXPECT_EQ(Focused(), "sound") << "the widget after the tapped Play";

    // Enter with the focus hidden shows it, on the remembered widget and without pressing it.
    Tap({360, 700});
    Key(UIKey::Enter);
    EXPECT_EQ(Focused(), "play");
    // Both entries come from the two taps; a press by Enter would have added a third.
    EXPECT_EQ(log, (std::vector<std::string>{"click play", "click play"}));
    Key(UIKey::Space);
    EXPECT_EQ(log, (std::vector<std::string>{"click play", "click play", "click play"})) << "a shown focus takes Enter itself";
}

TEST_F(FocusNavigationTest, TheFocusStartsOnAScreensDefaultWidget) {
    MakeMenu();
    Key(UIKey::Enter);
    EXPECT_EQ(Focused(), "settings") << "without a default: the first in reading order";

    // A dialog over the menu whose default is its second button: the focus jumps there, not to
    // the nearest, and a fresh start (the focus hidden, nothing remembered) begins there too.
    engine::RectTransform* dialog = MakeCanvas("Dialog", 10);
    Panel("blocker", dialog, {360, 640}, {720, 1280})->color = engine::Color{0, 0, 0, 0.5f};
    MakeButton("yes", dialog, {240, 640});
    MakeButton("no", dialog, {480, 640})->defaultFocus = true;
    Frames(1);
    EXPECT_EQ(Focused(), "no");
    Key(UIKey::Tab);
    EXPECT_EQ(Focused(), "yes");
    input->Focus().Hide();
    // Hiding is not enough for a fresh start: with a widget still remembered, Enter would show the
    // focus there and not on the default.
    input->Focus().Remember(nullptr);
    Key(UIKey::Enter);
    EXPECT_EQ(Focused(), "no");
    // Enter was pressed twice in this test, both times with the focus hidden, so neither may reach
    // a button.
    EXPECT_TRUE(log.empty()) << "showing the focus pressed nothing";
}

// A screen whose main action shows after the rest (a video break's continue button, once its
// countdown has run out): a focus the navigator put on another widget moves to it, one the
// player put there stays. The key in the frame the button showed already acts on the new focus.
TEST_F(FocusNavigationTest, AMainActionThatShowsLaterTakesTheFocusUnlessThePlayerPutItElsewhere) {
    struct Case {
        const char* name;
        std::function<void()> reachClose;
        const char* pressed;  // what Enter presses once "continue" has shown
    };
    // Four ways to bring the focus to "close" while "continue" is inactive. In the first two the
    // navigator chose it: as the first in reading order, or because the cover came back over
    // "watch". In the last two the player chose it, by arrow keys or by a tap that the following
    // Enter merely makes visible. What Enter presses later depends on that difference alone.
    const Case cases[] = {
        {"shown by Enter, hidden and shown again",
         [this] {
             Key(UIKey::Enter);
             input->Focus().Hide();
             Key(UIKey::Enter);
         },
         "continue"},
        {"moved off the screen it covered",
         [this] {
             cover->GetGameObject()->SetActive(false);
             MakeButton("watch", canvas, {200, 640})->defaultFocus = true;
             Key(UIKey::Enter);
             cover->GetGameObject()->SetActive(true);
             Frames(1);
         },
         "continue"},
        {"moved there by the player",
         [this] {
             Key(UIKey::Enter);
             Key(UIKey::Right);
             Key(UIKey::Left);
         },
         "close"},
        {"pressed there with the pointer",
         [this] {
             Tap({120, 1180});
             Key(UIKey::Enter);
         },
         "close"},
    };
    for (const Case& test : cases) {
        // Adds the case name to failures below, including those raised inside helpers.
        SCOPED_TRACE(test.name);
        cover = MakeCanvas("Break", 10);
        Panel("backdrop", cover, {360, 640}, {720, 1280});
        MakeButton("close", cover, {120, 1180}, {100, 100});
        MakeButton("other", cover, {600, 1180}, {100, 100});
        Button* next = MakeButton("continue", cover, {360, 200});
        next->defaultFocus = true;
        // Hidden before the first frame, so the navigator has never seen this default when the
        // focus is placed.
        next->GetGameObject()->SetActive(false);
        Frames(1);
        test.reachClose();
        // Each case must arrive at the same widget, or the outcome below would say nothing about
        // who put the focus there.
        ASSERT_EQ(Focused(), "close");

        next->GetGameObject()->SetActive(true);
        // The tap in the last case has already logged "click close", which must not be counted as
        // the result of the Enter below.
        log.clear();
        // No frame runs between the activation and this key, so the focus has to move to the new
        // button before the key is acted on within the same frame.
        Key(UIKey::Enter);
        EXPECT_EQ(log, (std::vector<std::string>{std::string("click ") + test.pressed}));
        EXPECT_EQ(Focused(), test.pressed);

        engine::GameObject::Destroy(cover->GetGameObject());
        // "watch" exists in one case and hangs on the base canvas, so destroying the cover does
        // not remove it. Left behind, it would be another default widget for the cases after it.
        if (engine::GameObject* watch = Engine().FindObjectByName("watch")) engine::GameObject::Destroy(watch);
        input->Focus().Hide();
        // Clears the remembered widget as well, so the next case does not begin from where this
        // one ended.
        input->Focus().Remember(nullptr);
        Frames(1);
    }
}

// The fail screen's restart fading in just after a continue offer ran out: the Enter meant for
// the offer finds nothing, and the focus that waited takes the button once it shows in full.
TEST_F(FocusNavigationTest, AButtonFadingInTakesNoKeyUntilItShowsInFull) {
    Button* watch = MakeButton("watch", canvas, {360, 600});
    watch->defaultFocus = true;
    Key(UIKey::Enter);
    ASSERT_EQ(Focused(), "watch");
    // Takes the focused widget away while the focus is showing, which leaves the focus waiting
    // rather than hidden.
    watch->GetGameObject()->SetActive(false);
    Button* restart = MakeButton("restart", canvas, {360, 300});
    restart->defaultFocus = true;
    auto* group = restart->GetGameObject()->AddComponent<engine::CanvasGroup>();
    // The last value is just short of 1, so a rule that accepted a nearly opaque button would fail
    // here. Enter is pressed at each step and must neither focus nor click the button, nor be kept
    // for later, as the log stays empty.
    for (const float alpha : {0.0f, 0.5f, 0.99f}) {
        group->alpha = alpha;
        Key(UIKey::Enter);
        EXPECT_EQ(Focused(), "") << alpha;
    }
    EXPECT_TRUE(log.empty());
    group->alpha = 1.0f;
    // Full alpha is enough for the waiting focus to settle, without a key. The Enter after it
    // presses at once, because the focus is already shown.
    Frames(1);
    EXPECT_EQ(Focused(), "restart");
    Key(UIKey::Enter);
    EXPECT_EQ(log, (std::vector<std::string>{"click restart"}));
}

TEST_F(FocusNavigationTest, ThePictureFramesTheFocusOnTopWithoutTakingTouches) {
    // A canvas that scales differently from the picture's own.
    engine::RectTransform* wide = MakeCanvas("Wide", 0);
    wide->GetGameObject()->GetComponent<engine::Canvas>()->referenceResolution = {1440, 2560};
    Button* button = MakeButton("play", wide, {720, 400}, {400, 200});
    Key(UIKey::Tab);
    ASSERT_EQ(Focused(), "play");

    FocusHighlight* highlight = input->Focus().Highlight();
    // Ends the test here if there is no highlight, since everything below reads through it.
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(highlight->IsShowing());
    engine::RectTransform* frame = highlight->Frame();
    const engine::Canvas* top = frame->GetRootCanvas();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->sortingOrder, FocusHighlight::SORTING_ORDER);
    // The widget's canvas has half the scale: its 400 x 200 rect at (720, 400) is 200 x 100 at
    // (360, 200) on screen, and the frame stands around it.
    const float pad = FocusHighlight::PADDING;
    // Takes the lower left corner of the widget on screen and expects the frame to stand pad
    // outside it on all sides. The size is fixed at 200 x 100 plus twice the padding, so calls
    // differ in position only.
    auto expectFrame = [&](float left, float bottom) {
        const engine::UIRect rect = frame->GetWorldRect();
        EXPECT_NEAR(rect.min.x, left - pad, 0.01f);
        EXPECT_NEAR(rect.min.y, bottom - pad, 0.01f);
        EXPECT_NEAR(rect.Size().x, 200 + 2 * pad, 0.01f);
        EXPECT_NEAR(rect.Size().y, 100 + 2 * pad, 0.01f);
    };
    // The centre (360, 200) less half of 200 x 100 gives the corner (260, 150).
    expectFrame(260, 150);
    // Four bars on its edges, none over another, none taking touches.
    const auto bars = frame->GetGameObject()->GetComponentsInChildren<engine::Image>();
    ASSERT_EQ(bars.size(), 4u);
    float barArea = 0;
    for (const engine::Image* bar : bars) {
        EXPECT_FALSE(bar->raycastTarget);
        barArea += bar->Rect()->GetWorldRect().Size().x * bar->Rect()->GetWorldRect().Size().y;
    }
    const glm::vec2 outer = frame->GetWorldRect().Size();
    const glm::vec2 inner = outer - glm::vec2(2 * FocusHighlight::BAR_WIDTH);
    // The area between the outer and inner rect is what four bars cover if they meet without
    // overlapping. Bars that overlapped at the corners would count each corner square twice and
    // make the sum too large; gaps would make it too small.
    EXPECT_NEAR(barArea, outer.x * outer.y - inner.x * inner.y, 0.1f);

    // The frame follows the widget, pulses within its range, and lets taps through.
    button->GetComponent<engine::RectTransform>()->anchoredPosition.x += 200;
    // The starting values are the wrong way round, so the first sample replaces them.
    float low = 1, high = 0;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        low = std::min(low, highlight->Alpha());
        high = std::max(high, highlight->Alpha());
    }
    expectFrame(360, 150);
    EXPECT_GE(low, FocusHighlight::PULSE_LOW_ALPHA - 0.01f);
    // Together with the bound on high, this shows that the alpha really moves: a constant value
    // could not be both below 0.7 and above 0.95.
    EXPECT_LT(low, 0.7f);
    EXPECT_GT(high, 0.95f);
    Tap({460, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"click play"}));
}

}  // namespace
}  // namespace ui_test
