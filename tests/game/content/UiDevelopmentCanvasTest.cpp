// A canvas of everything the UI draws, for looking at: panels, buttons, every picture, titles
// with outline and shadow, text in English, Russian, Japanese and Chinese. Drawn by the GL
// backend into a hidden portrait window; set FIDGO_UI_SHOT=FILE.png to keep the picture (the
// test is skipped without it).
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "game/content/UiPictures.h"
#include "game/content/UiSprites.h"
#include "support/GLWindowFixture.h"
#include "support/UiBuilder.h"

namespace {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using fidgo::UiSprites;
using testing_support::UiBuilder;

// Opaque tints for the white pictures; the last one is the colour of body text.
constexpr Color BLUE{0.20f, 0.55f, 1.0f, 1};
constexpr Color GREEN{0.25f, 0.80f, 0.30f, 1};
constexpr Color ORANGE{1.0f, 0.60f, 0.10f, 1};
constexpr Color PINK{1.0f, 0.35f, 0.55f, 1};
constexpr Color PURPLE{0.55f, 0.35f, 0.95f, 1};
constexpr Color INK{0.15f, 0.20f, 0.35f, 1};

// Scales the three channels and sets alpha to 1 whatever the input's was: BLUE at 0.45 becomes
// (0.09, 0.2475, 0.45).
Color Darker(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

// Runs on a window with a GL context and adds a helper for the game's style of button.
class UiDevelopmentCanvasTest : public testing_support::GLWindowFixture {
protected:
    // Builds a button from the outside in: the pill face, the Button component on the same object,
    // then the label as the face's child. The label's place is therefore measured within the face,
    // not within the parent.
    void Button(RectTransform* parent, const std::string& text, glm::vec2 center, glm::vec2 size, Color color,
                bool pressed = false) {
        // The pressed look is a different picture chosen here; no press is simulated.
        Image* face = UiBuilder::Picture(parent, pressed ? UiSprites::PILL_PRESSED : UiSprites::PILL, center, size, color);
        // The component needs to be told which image is its graphic, here the face it sits on.
        face->GetGameObject()->AddComponent<engine::Button>()->targetGraphic.Reset(face);
        // The face's lip takes the lowest twelfth: the label sits in the rest.
        Text* label = UiBuilder::Title(UiBuilder::Label(face->Rect(), text, {size.x / 2, size.y * (pressed ? 0.5f : 0.46f)},
                                                        size - glm::vec2(50, 24), size.y * 0.4f));
        label->outlineColor = Darker(color, 0.45f);
        label->shadowOffset = {0, 0};
        // The size given above, 0.4 of the height, is where fitting starts: a 310 by 104 button
        // has a 260 by 80 box and 41.6 type. Long labels may shrink to 20, and with wrapping off
        // they stay on one line.
        label->bestFit = true;
        label->minFontSize = 20;
        label->wrap = false;
    }
};

TEST_P(UiDevelopmentCanvasTest, DrawsEverythingTheUiHas) {
    const char* shot = std::getenv("FIDGO_UI_SHOT");
    // Comes before the window opens, so an ordinary run without the variable needs no display.
    if (shot == nullptr) GTEST_SKIP() << "set FIDGO_UI_SHOT=FILE.png to draw the development canvas";
    OpenWindow(720, 1280);
    // A skip or fatal failure inside OpenWindow returns only from that helper, so the test has to
    // stop itself before it uses the window.
    if (IsSkipped() || HasFatalFailure()) return;
    // Uses the drawable's size in pixels, which on dense displays can differ from the size the
    // window was asked for.
    engine::Canvas::SetScreenSize(glm::vec2(Window().DrawableSize()));
    // The pictures must be registered before anything is built from their names.
    ASSERT_TRUE(fidgo::UiPictures::Register());

    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    // The sky gradient is the backdrop, so the translucent panels can be judged over colour.
    camera->skyTopColor = {0.35f, 0.62f, 0.98f, 1};
    camera->skyHorizonColor = {0.75f, 0.88f, 1.0f, 1};
    RectTransform* root = UiBuilder::Canvas();

    // The top bar: money, and the settings button.
    Image* bar = UiBuilder::Panel(root, {150, 60}, {250, 64}, Color(0.05f, 0.10f, 0.30f, 0.55f), 32);
    // Positions are in the parent's units: (32, 32) is the middle of the 64-high bar at its left
    // end, not a place on the screen.
    UiBuilder::Picture(bar->Rect(), UiSprites::ICON_COIN, {32, 32}, {64, 64});
    UiBuilder::Label(bar->Rect(), "12.3K", {145, 32}, {150, 56}, 38)->bold = true;
    Image* gear = UiBuilder::Picture(root, UiSprites::CIRCLE, {650, 60}, {84, 84}, PURPLE);
    gear->shadowSoftness = 6;
    gear->shadowColor = {0.1f, 0.05f, 0.3f, 0.35f};
    UiBuilder::Picture(gear->Rect(), UiSprites::ICON_GEAR, {42, 42}, {52, 52});
    UiBuilder::Title(UiBuilder::Label(root, "FIDGO ARENA", {360, 150}, {680, 110}, 84, Color(1.0f, 0.86f, 0.25f, 1)));

    // The cheers.
    UiBuilder::Picture(root, UiSprites::RAYS, {360, 295}, {220, 220}, Color(1, 0.95f, 0.6f, 0.8f));
    UiBuilder::Picture(root, UiSprites::CHEER_1, {130, 295}, {140, 140});
    UiBuilder::Picture(root, UiSprites::CHEER_2, {360, 295}, {140, 140});
    UiBuilder::Picture(root, UiSprites::CHEER_3, {590, 295}, {140, 140});

    // A settings panel: text in every script, switches, a button.
    Image* panel = UiBuilder::Panel(root, {360, 645}, {660, 520}, Color::White(), 36);
    panel->outlineWidth = 6;
    panel->outlineColor = {0.30f, 0.50f, 0.95f, 1};
    panel->shadowSoftness = 18;
    panel->shadowOffset = {0, -12};
    panel->shadowColor = {0.05f, 0.10f, 0.35f, 0.45f};
    RectTransform* p = panel->Rect();
    UiBuilder::Title(UiBuilder::Label(p, "Settings", {330, 60}, {560, 80}, 58, Color(0.30f, 0.65f, 1.0f, 1)));
    const char* lines[] = {"The quick brown fox jumps over the lazy dog.", "Съешь же ещё этих мягких булок.",
                           "いろはにほへと ちりぬるを", "敏捷的棕色狐狸跳过了懒狗。"};
    // Lines are 38 apart, from 120 to 234; the overlong line below, at 272, takes the next step.
    for (int i = 0; i < 4; ++i) UiBuilder::Label(p, lines[i], {330, 120.0f + 38 * i}, {620, 38}, 26, INK);
    Text* cut = UiBuilder::Label(p, "A line far too long to fit in the box it is given", {330, 272}, {420, 38}, 26, INK);
    // Both settings are needed: wrapped text would run on to a second line instead of ending in
    // dots.
    cut->wrap = false;
    cut->ellipsis = true;
    // The colour tag is nested in the link, which shows both kinds of markup at once within a
    // wrapped paragraph.
    UiBuilder::Label<engine::RichText>(p, "By playing you accept the <link=https://example.org><#0099ff>privacy policy</color></link> of the game.",
                                       {330, 322}, {600, 64}, 24, INK);
    const char* icons[] = {UiSprites::ICON_SPEAKER, UiSprites::ICON_NOTE, UiSprites::ICON_VIBRATION};
    for (int i = 0; i < 3; ++i) {
        // Each group reaches from x - 76 to x + 100, so a step of 215 leaves 39 units between
        // neighbours.
        const float x = 115.0f + 215.0f * static_cast<float>(i);
        UiBuilder::Picture(p, UiSprites::CIRCLE, {x - 42, 398}, {68, 68}, PURPLE);
        UiBuilder::Picture(p, icons[i], {x - 42, 398}, {44, 44});
        // The middle switch is off, so both states appear in the picture.
        const bool on = i != 1;
        UiBuilder::Picture(p, UiSprites::TOGGLE_TRACK, {x + 50, 398}, {100, 56}, on ? GREEN : Color(0.72f, 0.74f, 0.8f, 1));
        // The knob sits 22 units either side of the track's centre at x + 50, giving 72 for on and
        // 28 for off.
        UiBuilder::Picture(p, UiSprites::TOGGLE_KNOB, {x + (on ? 72.0f : 28.0f), 396}, {54, 54});
    }
    Button(p, "CLOSE", {330, 470}, {280, 80}, BLUE);

    // Buttons in four languages, one pressed.
    Button(root, "PLAY", {190, 1100}, {310, 104}, GREEN);
    // The one pressed button, next to raised ones, shows the change of face and the label's shift.
    Button(root, "ИГРАТЬ", {530, 1100}, {310, 104}, ORANGE, true);
    Button(root, "プレイ", {190, 1215}, {310, 104}, PINK);
    Button(root, "开始游戏", {530, 1215}, {310, 104}, PURPLE);

    // Every icon and shape, small, in a strip.
    const char* all[] = {UiSprites::ICON_COIN,     UiSprites::ICON_GEAR,  UiSprites::ICON_NOTE,  UiSprites::ICON_SPEAKER,
                         UiSprites::ICON_VIBRATION, UiSprites::ICON_VIDEO, UiSprites::ICON_LOCK,  UiSprites::ICON_TROPHY,
                         UiSprites::ICON_CLOSE,    UiSprites::ICON_PLAY,  UiSprites::ICON_SHOP,  UiSprites::ICON_CLOCK,
                         UiSprites::ICON_HEART,    UiSprites::ICON_CHECK, UiSprites::ICON_PENCIL, UiSprites::ICON_EXIT,
                         UiSprites::BUBBLE,        UiSprites::GLOW,       UiSprites::RING,       UiSprites::JOYSTICK_RING,
                         UiSprites::JOYSTICK_KNOB, UiSprites::CONFETTI,   UiSprites::GRADIENT,   UiSprites::CIRCLE};
    Image* strip = UiBuilder::Panel(root, {360, 982}, {700, 116}, Color(0.05f, 0.1f, 0.3f, 0.35f), 24);
    // The count must match the array, and i / 12 splits it into two rows: entry 13 goes to row 1,
    // column 1, at (92.5, 88). Entries from 16 on are shapes rather than icons and are tinted
    // pink, so keep the icons first when adding one.
    for (int i = 0; i < 24; ++i) {
        const int row = i / 12, column = i % 12;
        UiBuilder::Picture(strip->Rect(), all[i], {35.0f + 57.5f * static_cast<float>(column), 32.0f + 56.0f * static_cast<float>(row)},
                           {48, 48}, i >= 16 ? PINK : Color::White());
    }

    // Gives the new canvas frames to be laid out and drawn before the picture is saved.
    Frames(2);
    ASSERT_TRUE(engine::Screenshot::Save(shot));
}

// Every picture at 150 units, white pictures on a coloured disc and on their own: set
// FIDGO_UI_SHEET=FILE.png.
TEST_P(UiDevelopmentCanvasTest, DrawsASheetOfEveryPicture) {
    // Has a variable of its own, so either picture can be made without the other.
    const char* shot = std::getenv("FIDGO_UI_SHEET");
    if (shot == nullptr) GTEST_SKIP() << "set FIDGO_UI_SHEET=FILE.png to draw the sheet of pictures";
    OpenWindow(900, 1200);
    if (IsSkipped() || HasFatalFailure()) return;
    engine::Canvas::SetScreenSize(glm::vec2(Window().DrawableSize()));
    ASSERT_TRUE(fidgo::UiPictures::Register());
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    // A flat colour instead of a sky, so every picture is judged against the same background.
    camera->clear = engine::Camera::ClearType::SolidColor;
    camera->backgroundColor = {0.45f, 0.65f, 0.95f, 1};
    RectTransform* root = UiBuilder::Canvas();
    // Matches the size asked for in OpenWindow, so the grid below can be laid out in the window's
    // own units.
    root->GetGameObject()->GetComponent<engine::Canvas>()->referenceResolution = {900, 1200};
    const char* names[] = {UiSprites::ICON_COIN, UiSprites::ICON_GEAR, UiSprites::ICON_NOTE, UiSprites::ICON_SPEAKER,
                           UiSprites::ICON_VIBRATION, UiSprites::ICON_VIDEO, UiSprites::ICON_LOCK, UiSprites::ICON_TROPHY,
                           UiSprites::ICON_CLOSE, UiSprites::ICON_PLAY, UiSprites::ICON_SHOP, UiSprites::ICON_CLOCK,
                           UiSprites::ICON_HEART, UiSprites::ICON_CHECK, UiSprites::ICON_PENCIL, UiSprites::ICON_EXIT,
                           UiSprites::CHEER_1, UiSprites::CHEER_2, UiSprites::CHEER_3, UiSprites::BUBBLE,
                           UiSprites::GLOW, UiSprites::RAYS, UiSprites::RING, UiSprites::CIRCLE,
                           UiSprites::JOYSTICK_RING, UiSprites::JOYSTICK_KNOB, UiSprites::TOGGLE_KNOB, UiSprites::CONFETTI,
                           UiSprites::GRADIENT, UiSprites::TOGGLE_TRACK, UiSprites::PILL, UiSprites::PILL_PRESSED};
    for (int i = 0; i < 32; ++i) {
        // Five columns 180 apart and rows 150 apart: the last entry, 31, lands in column 1 of row
        // 6, at (270, 980), inside the 1200 height.
        const glm::vec2 at(90.0f + 180.0f * static_cast<float>(i % 5), 80.0f + 150.0f * static_cast<float>(i / 5));
        // Entries 1 to 15 are icons set on a disc; entry 0, the coin, stands without one. The
        // order of the names decides this, as it does for the wide pictures below.
        const bool icon = i < 16 && i > 0;
        if (icon) UiBuilder::Picture(root, UiSprites::CIRCLE, at, {130, 130}, i % 2 ? PURPLE : ORANGE);
        // The last three, the track and the two pills, are drawn 170 by 90, which still fits a 180
        // column.
        const bool wide = i >= 29;
        UiBuilder::Picture(root, names[i], at, wide ? glm::vec2(170, 90) : glm::vec2(icon ? 90 : 130), Color::White());
    }
    Frames(2);
    ASSERT_TRUE(engine::Screenshot::Save(shot));
}

// Parameterised tests run only when instantiated; the single value means each runs once.
INSTANTIATE_TEST_SUITE_P(Contexts, UiDevelopmentCanvasTest, testing::Values(false), testing_support::ContextName);

}  // namespace
