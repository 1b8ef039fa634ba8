/*
 * Builds the match HUD as a tree of UI nodes and hands its parts to ScreenGame through that
 * screen's fields. Game makes the root first, then adds the touch pad, the joystick, the score
 * list, the timer and the cheers, in that order. ScoreRow and Cheer each build one repeated piece
 * under a given parent and return it, leaving Game to store it. Names, scores and time get no text
 * here: their labels are only styled and placed.
 */
#include "game/content/MatchScreenTemplates.h"

#include "engine/ui/Joystick.h"
#include "game/content/ScreenTemplates.h"
#include "game/content/SoundNames.h"
#include "game/content/UiSprites.h"
#include "game/ui/screens/ScreenGame.h"
#include "game/ui/widgets/TouchPad.h"

namespace fidgo {
namespace {

using Anchor = UiFactory::Anchor;

constexpr int SCORE_ROWS = 4;
constexpr glm::vec2 ROW_SIZE{330.0f, 60.0f};
// A 60-high row on a step of 70 leaves a gap of 10; the player's gold frame reaches 6 into it and
// so stays off the next plate.
constexpr float ROW_STEP = 70.0f;
constexpr float JOYSTICK_SIZE = 250.0f;
constexpr float JOYSTICK_RANGE = 90.0f;

// The index counts from 0 while node names count from 1: index 2 makes "Row_3" at y = -70 * 2 =
// -140. The returned struct points at nodes that live under the list.
ScreenGame::InfoTextScore ScoreRow(engine::Transform* list, int index) {
    ScreenGame::InfoTextScore row;
    engine::RectTransform* node =
        UiFactory::Node(list, "Row_" + std::to_string(index + 1), Anchor::TopLeft, {0.0f, -ROW_STEP * static_cast<float>(index)}, ROW_SIZE);
    row._transform = node;
    // The player's own row: a gold frame behind its plate.
    engine::RectTransform* mark = UiFactory::Fill(node, "PlayerMark");
    // The extra 12 is shared between opposite sides, 6 each, and the corner radius grows by the
    // same 6 (30 to 36) so that the frame follows the plate's curve.
    mark->sizeDelta = {12.0f, 12.0f};
    row._playerMark = UiFactory::Panel(mark, UiPalette::GOLD, ROW_SIZE.y * 0.5f + 6.0f, 3.0f, UiPalette::GOLD_DARK, 4.0f);
    row._plate = UiFactory::Panel(UiFactory::Fill(node, "Plate"), UiPalette::HUD_PLATE, ROW_SIZE.y * 0.5f, 3.0f, UiPalette::INK);

    engine::RectTransform* badge = UiFactory::Node(node, "Place", Anchor::Left, {6.0f, 0.0f}, {48.0f, 48.0f});
    UiFactory::Panel(badge, UiPalette::INK, 24.0f);
    UiFactory::LabelStyle place = UiFactory::ButtonText(30.0f, UiPalette::INK);
    place.outlineWidth = 0.0f;
    row._placeText = UiFactory::Label(badge, "Number", Anchor::Center, {0.0f, 1.0f}, {44.0f, 44.0f}, place);

    // Names are drawn as typed (plain text, never markup) and cut with an ellipsis.
    UiFactory::LabelStyle name;
    name.fontSize = 30.0f;
    name.bold = true;
    name.alignment = engine::TextAlignment::Left;
    name.ellipsis = true;
    name.minFontSize = 24.0f;
    name.outlineWidth = 0.09f;
    name.outlineColor = UiPalette::INK;
    // The badge ends at 6 + 48 = 54, so the name starts 10 further right.
    row._nameText = UiFactory::Label(node, "Name", Anchor::Left, {64.0f, 0.0f}, {170.0f, 50.0f}, name);
    UiFactory::LabelStyle score = UiFactory::ButtonText(34.0f, UiPalette::INK);
    // Right alignment keeps the units in one column when the scores differ in length.
    score.alignment = engine::TextAlignment::Right;
    score.outlineWidth = 0.09f;
    score.shadowOffset = {0.0f, 0.0f};
    row._scoreText = UiFactory::Label(node, "Score", Anchor::Right, {-16.0f, 1.0f}, {90.0f, 50.0f}, score);
    return row;
}

engine::RectTransform* Cheer(engine::Transform* parent, int index) {
    static constexpr const char* PICTURES[] = {UiSprites::CHEER_1, UiSprites::CHEER_2, UiSprites::CHEER_3};
    engine::RectTransform* node =
        UiFactory::Node(parent, "Cheer_" + std::to_string(index + 1), Anchor::Center, {0.0f, 40.0f}, {400.0f, 320.0f});
    UiFactory::Picture(node, "Rays", UiSprites::RAYS, Anchor::Center, {0.0f, 30.0f}, {340.0f, 340.0f}, UiPalette::Rgb(0xFFE27A, 0.75f));
    // The picture repeats after three: index 3 takes 3 % 3 = 0, the first one again, while its
    // words still come from its own key, "chant_4". The index must not be negative.
    UiFactory::Picture(node, "Picture", PICTURES[index % 3], Anchor::Center, {0.0f, 40.0f}, {180.0f, 180.0f});
    UiFactory::LocalLabel(node, "Words", "chant_" + std::to_string(index + 1), Anchor::Center, {0.0f, -96.0f},
                          {400.0f, 90.0f}, UiFactory::Title(60.0f, UiPalette::PURPLE_DARK));
    return node;
}

}  // namespace

engine::GameObject* MatchScreenTemplates::Game(engine::Transform* parent) {
    engine::RectTransform* node = nullptr;
    // Root sets the node through its last argument, so this call has to come before anything is
    // attached to the node.
    auto* screen = ScreenTemplates::Root<ScreenGame>(parent, "ScreenGame", node);
    screen->_showChantAudioClip = engine::AudioClip(SoundNames::CHEER);
    screen->_finalTickAudioClip = engine::AudioClip(SoundNames::COUNTDOWN_TICK);
    screen->_timerColor = UiPalette::INK;
    screen->_finalTimerColor = UiPalette::ALARM;

    // The pad takes every touch that lands on nothing else of the HUD.
    engine::RectTransform* padNode = UiFactory::Fill(node, "TouchPad");
    // A clear panel shows nothing but still receives touches. It is made before the other
    // controls, which therefore lie above it.
    UiFactory::Panel(padNode, engine::Color::Clear(), 0.0f)->raycastTarget = true;
    screen->_touchPad = padNode->GetGameObject()->AddComponent<TouchPad>();

    engine::RectTransform* stick = UiFactory::Node(node, "Joystick", Anchor::Bottom, {0.0f, 130.0f}, glm::vec2(JOYSTICK_SIZE));
    stick->pivot = {0.5f, 0.5f};
    // With the pivot moved to the centre, the position must rise by half the size to leave the
    // ring where it was: 130 + 125 = 255, its lower edge still at 130.
    stick->anchoredPosition = {0.0f, 130.0f + JOYSTICK_SIZE * 0.5f};
    UiFactory::Picture(stick, "Ring", UiSprites::JOYSTICK_RING, Anchor::Center, {0.0f, 0.0f}, glm::vec2(JOYSTICK_SIZE),
                       UiPalette::Rgb(0xFFFFFF, 0.85f));
    engine::Image* knob = UiFactory::Picture(stick, "Knob", UiSprites::JOYSTICK_KNOB, Anchor::Center, {0.0f, 0.0f},
                                             glm::vec2(JOYSTICK_SIZE * 0.46f));
    auto* joystick = stick->GetGameObject()->AddComponent<engine::Joystick>();
    joystick->handle = static_cast<engine::RectTransform*>(knob->GetTransform());
    joystick->movementRange = JOYSTICK_RANGE;
    screen->_moveJoystick = joystick;

    const int rows = static_cast<int>(ScreensConfig::Get().Number("ScreenGame", "_scoreRows", SCORE_ROWS));
    engine::RectTransform* list = UiFactory::Node(node, "Scores", Anchor::TopLeft, {18.0f, -130.0f}, {ROW_SIZE.x, ROW_STEP * 6.0f});
    // Rows hang from the top of the list, so their number does not move them. The list has height
    // for six; a configured count of zero or less adds none.
    for (int i = 0; i < rows; ++i) screen->_infoTextScores.push_back(ScoreRow(list, i));

    // Between the scores' column and the money in the top bar; it grows about its centre.
    engine::RectTransform* timer = UiFactory::Node(node, "Timer", Anchor::Top, {0.0f, 0.0f}, {200.0f, 84.0f});
    timer->pivot = {0.5f, 0.5f};
    // The centre sits half the height below the intended top edge: -36 - 42 = -78 for a panel 84
    // high.
    timer->anchoredPosition = {-20.0f, -36.0f - 42.0f};
    UiFactory::Panel(timer, UiPalette::PANEL, 42.0f, 4.0f, UiPalette::INK, 6.0f);
    UiFactory::Picture(timer, "Clock", UiSprites::ICON_CLOCK, Anchor::Left, {10.0f, 0.0f}, {54.0f, 54.0f}, UiPalette::INK);
    UiFactory::LabelStyle digits = UiFactory::ButtonText(52.0f, UiPalette::INK);
    digits.color = UiPalette::INK;
    digits.outlineWidth = 0.0f;
    digits.shadowOffset = {0.0f, 0.0f};
    screen->_timerViewer._timerText = UiFactory::Label(timer, "Time", Anchor::Right, {-14.0f, 2.0f}, {124.0f, 72.0f}, digits);
    screen->_timerPanel = timer;

    // All four cheers share one place in the middle of the screen, and each is kept at the index
    // that its text key follows, less one.
    for (int i = 0; i < 4; ++i) screen->_chantTransforms.emplace_back(Cheer(node, i));
    return node->GetGameObject();
}

}  // namespace fidgo
