/*
 * Builds the menu, top bar, settings, exit and fake loading screens out of UiFactory pieces. Each
 * method follows the same path: Root creates the screen component and its node, the widgets are
 * attached under that node, the ones the screen works with are stored in its fields, and the
 * node's game object is returned. NicknameField and SettingRow build the composite controls.
 * Nearly all button behaviour is left to the screens; only the cross of the settings window is
 * bound here.
 */
#include "game/content/MenuScreenTemplates.h"

#include "engine/ui/InputField.h"
#include "game/content/LoadingLook.h"
#include "game/content/ScreenTemplates.h"
#include "game/content/SoundNames.h"
#include "game/content/UiSprites.h"
#include "game/ui/framework/ButtonBinding.h"
#include "game/ui/screens/ScreenFakeLoading.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenMessageExit.h"
#include "game/ui/screens/ScreenSetting.h"
#include "game/ui/screens/ScreenTop.h"

namespace fidgo {
namespace {

using Anchor = UiFactory::Anchor;

// Returns the input field with its plate, text and placeholder already connected. Both labels are
// made without words, so whoever holds the field has to supply the hint.
engine::InputField* NicknameField(engine::Transform* parent, int limit) {
    engine::RectTransform* node = UiFactory::Node(parent, "Nickname", Anchor::Bottom, {0.0f, 310.0f}, {540.0f, 100.0f});
    engine::Image* plate = UiFactory::Panel(node, UiPalette::PANEL, 50.0f, UiFactory::OUTLINE, UiPalette::INK, 8.0f);
    // The plate has to accept touches, since it is the surface of the whole field and also the
    // graphic the field is given as its target.
    plate->raycastTarget = true;
    UiFactory::Picture(node, "Pencil", UiSprites::ICON_PENCIL, Anchor::Right, {-28.0f, 0.0f}, {52.0f, 52.0f}, UiPalette::INK_SOFT);

    UiFactory::LabelStyle typed = UiFactory::Body(40.0f);
    typed.wrap = false;
    typed.ellipsis = true;
    typed.bold = true;
    typed.minFontSize = 28.0f;
    // The text box ends at 40 + 420 = 460, exactly where the pencil begins: 540 - 28 - 52 = 460.
    // Widening one means moving the other.
    engine::Text* text = UiFactory::Label(node, "Text", Anchor::Left, {40.0f, 0.0f}, {420.0f, 80.0f}, typed);
    // Copied after the typed style is complete, so the hint keeps its size and cutting rules and
    // differs only in weight and colour. It uses the same box, which puts it where the typed text
    // will appear.
    UiFactory::LabelStyle hint = typed;
    hint.bold = false;
    hint.color = UiPalette::INK_SOFT;
    engine::Text* placeholder = UiFactory::Label(node, "Placeholder", Anchor::Left, {40.0f, 0.0f}, {420.0f, 80.0f}, hint);

    auto* field = node->GetGameObject()->AddComponent<engine::InputField>();
    field->targetGraphic = plate;
    field->textComponent = text;
    field->placeholder = placeholder;
    field->characterLimit = limit;
    return field;
}

// Builds one line of the settings window, centred at height y, and gives back two things: the
// label as the result and the switch through the toggle reference, which is overwritten on each
// call.
engine::Text* SettingRow(engine::Transform* panel, const std::string& name, float y, const char* icon, const char* key,
                         engine::Toggle*& toggle) {
    engine::RectTransform* row = UiFactory::Node(panel, name, Anchor::Center, {0.0f, y}, {520.0f, 116.0f});
    UiFactory::Panel(row, UiPalette::PANEL_TINT, 32.0f);
    engine::RectTransform* badge = UiFactory::Node(row, "Badge", Anchor::Left, {18.0f, 0.0f}, {84.0f, 84.0f});
    UiFactory::Panel(badge, UiPalette::BLUE, 42.0f, 3.0f, UiPalette::BLUE_DARK);
    UiFactory::Picture(badge, "Icon", icon, Anchor::Center, {0.0f, 0.0f}, {54.0f, 54.0f});
    UiFactory::LabelStyle words = UiFactory::ButtonText(40.0f, UiPalette::INK);
    words.color = UiPalette::INK;
    words.outlineWidth = 0.0f;
    words.shadowOffset = {0.0f, 0.0f};
    words.alignment = engine::TextAlignment::Left;
    // The badge ends at 18 + 84 = 102, leaving 18 before the words. They may run to 120 + 220 =
    // 340, and the switch is placed from the opposite edge.
    engine::Text* label = UiFactory::LocalLabel(row, "Label", key, Anchor::Left, {120.0f, 0.0f}, {220.0f, 80.0f}, words);
    toggle = UiFactory::Switch(row, "Switch", Anchor::Right, {-20.0f, 0.0f});
    return label;
}

}  // namespace

engine::GameObject* MenuScreenTemplates::Menu(engine::Transform* parent) {
    engine::RectTransform* node = nullptr;
    auto* screen = ScreenTemplates::Root<ScreenMenu>(parent, "ScreenMenu", node);
    // The menu and the fake loading get a canvas group; the other screens built here do not.
    screen->canvasGroup = ScreenTemplates::Group(node);
    screen->_buttonClickAudioClip = engine::AudioClip(SoundNames::BUTTON_CLICK);
    // The screen receives text keys here, not words. The level label and the nickname hint are
    // created empty to match.
    screen->_keyNickname = "nickname_placeholder";
    screen->_keyLevel = "menu_level";

    engine::RectTransform* level = UiFactory::Node(node, "Level", Anchor::Top, {0.0f, -140.0f}, {320.0f, 80.0f});
    UiFactory::Panel(level, UiPalette::PURPLE, 40.0f, 4.0f, UiPalette::PURPLE_DARK, 6.0f);
    screen->_levelText = UiFactory::Label(level, "Text", Anchor::Center, {0.0f, 2.0f}, {280.0f, 70.0f},
                                          UiFactory::Title(44.0f, UiPalette::PURPLE_DARK));

    // The field sits 310 above the bottom; the play button below it reaches 130 + 150 = 280, so 30
    // stays free between them.
    screen->_inputNickname = NicknameField(node, ScreensConfig::Get().NicknameLimit());
    screen->_playButton = UiFactory::PillButton(node, "Play", Anchor::Bottom, {0.0f, 130.0f}, {460.0f, 150.0f}, UiPalette::GREEN,
                                                UiPalette::GREEN_DARK, UiSprites::ICON_PLAY, "menu_play", 72.0f)
                              .button;
    // Play is the button that holds the focus when the menu starts.
    screen->_playButton->defaultFocus = true;
    screen->_settingButton = UiFactory::RoundButton(node, "Settings", Anchor::TopLeft, {28.0f, -28.0f}, 96.0f, UiPalette::BLUE,
                                                    UiPalette::BLUE_DARK, UiSprites::ICON_GEAR)
                                 .button;
    // The gear button ends at 28 + 96 = 124 from the top, so starting at 144 leaves a gap of 20.
    // Another button in this column would go at 144 + 116 = 260.
    screen->_shopSkinButton = UiFactory::RoundButton(node, "Shop", Anchor::TopLeft, {28.0f, -144.0f}, 96.0f, UiPalette::PURPLE,
                                                     UiPalette::PURPLE_DARK, UiSprites::ICON_SHOP)
                                  .button;
    return node->GetGameObject();
}

engine::GameObject* MenuScreenTemplates::Top(engine::Transform* parent) {
    engine::RectTransform* node = nullptr;
    auto* screen = ScreenTemplates::Root<ScreenTop>(parent, "ScreenTop", node);
    screen->_moneyViewer._countAudioClip = engine::AudioClip(SoundNames::COIN);
    engine::RectTransform* money = UiFactory::Node(node, "Money", Anchor::TopRight, {-24.0f, -38.0f}, {200.0f, 80.0f});
    UiFactory::Panel(money, UiPalette::PANEL, 40.0f, 4.0f, UiPalette::GOLD_DARK, 6.0f);
    // The coin is larger than its plate on purpose of layout: 90 against 80 high stands out 5
    // above and below, and the offset of -18 carries it past the left end.
    UiFactory::Picture(money, "Coin", UiSprites::ICON_COIN, Anchor::Left, {-18.0f, 0.0f}, {90.0f, 90.0f});
    UiFactory::LabelStyle digits = UiFactory::ButtonText(44.0f, UiPalette::INK);
    digits.color = UiPalette::INK;
    digits.outlineWidth = 0.0f;
    digits.shadowOffset = {0.0f, 0.0f};
    // The amount is held at the right end, so a longer number extends towards the coin rather than
    // out of the plate.
    digits.alignment = engine::TextAlignment::Right;
    screen->_moneyViewer.moneyText = UiFactory::Label(money, "Amount", Anchor::Right, {-22.0f, 2.0f}, {112.0f, 66.0f}, digits);
    return node->GetGameObject();
}

engine::GameObject* MenuScreenTemplates::Setting(engine::Transform* parent) {
    engine::RectTransform* node = nullptr;
    auto* screen = ScreenTemplates::Root<ScreenSetting>(parent, "ScreenSetting", node);
    screen->buttonClickAudioClip = engine::AudioClip(SoundNames::BUTTON_CLICK);
    screen->_toggleAudioClip = engine::AudioClip(SoundNames::TOGGLE);
    // The dimming layer comes before the window so that it lies behind it and covers only what is
    // beneath this screen.
    UiFactory::Dim(node);
    engine::RectTransform* panel = UiFactory::Window(node, "Panel", {600.0f, 840.0f});
    screen->panelScreenTransform = panel;
    // The ribbon starts 50 above the window's top edge and is 104 high, so it straddles the edge
    // almost evenly. Localize takes a reference, hence the dereference of what Ribbon returns.
    UiFactory::Localize(*UiFactory::Ribbon(panel, "Header", Anchor::Top, {0.0f, 50.0f}, {460.0f, 104.0f}, UiPalette::PURPLE,
                                           UiPalette::PURPLE_DARK, 54.0f),
                        "settings_title");

    // One local serves all four rows. Each value must be stored in its field before the next
    // SettingRow call replaces it, or two settings would share a switch.
    engine::Toggle* toggle = nullptr;
    // Rows are 116 high on a step of 135, which leaves 19 between them. The last one ends at -155
    // - 58 = -213 and the close button begins at -420 + 60 + 110 = -250, so a fifth row needs a
    // taller window.
    SettingRow(panel, "Sound", 250.0f, UiSprites::ICON_SPEAKER, "settings_sound", toggle);
    screen->_soundToggle = toggle;
    SettingRow(panel, "Music", 115.0f, UiSprites::ICON_NOTE, "settings_music", toggle);
    screen->_musicToggle = toggle;
    SettingRow(panel, "Vibration", -20.0f, UiSprites::ICON_VIBRATION, "settings_vibration", toggle);
    screen->_vibrationToggle = toggle;
    SettingRow(panel, "Patterns", -155.0f, UiSprites::ICON_PATTERNS, "settings_patterns", toggle);
    screen->_patternsToggle = toggle;

    screen->_closeButton = UiFactory::PillButton(panel, "Close", Anchor::Bottom, {0.0f, 60.0f}, {340.0f, 110.0f}, UiPalette::GREEN,
                                                 UiPalette::GREEN_DARK, UiSprites::ICON_CHECK, "settings_close", 48.0f)
                               .button;
    screen->_closeButton->defaultFocus = true;
    const engine::Ref<engine::Button> cross = UiFactory::RoundButton(panel, "Cross", Anchor::TopRight, {24.0f, 24.0f}, 80.0f,
                                                                     UiPalette::RED, UiPalette::RED_DARK, UiSprites::ICON_CLOSE)
                                                  .button;
    // The cross has no field of its own in this screen, so its click is tied directly to Close
    // here. In the exit window the cross is stored in closeButton instead.
    ButtonBinding::OnClick(cross, screen, &ScreenSetting::Close);
    return node->GetGameObject();
}

engine::GameObject* MenuScreenTemplates::MessageExit(engine::Transform* parent) {
    engine::RectTransform* node = nullptr;
    auto* screen = ScreenTemplates::Root<ScreenMessageExit>(parent, "ScreenMessageExit", node);
    screen->buttonClickAudioClip = engine::AudioClip(SoundNames::BUTTON_CLICK);
    screen->openScreenAudioClip = engine::AudioClip(SoundNames::SCREEN_OPEN);
    UiFactory::Dim(node);
    // Like the settings, this screen puts the dimming layer down first and the window over it.
    engine::RectTransform* panel = UiFactory::Window(node, "Panel", {600.0f, 520.0f});
    screen->panelScreenTransform = panel;
    UiFactory::Localize(*UiFactory::Ribbon(panel, "Header", Anchor::Top, {0.0f, 50.0f}, {460.0f, 104.0f}, UiPalette::RED,
                                           UiPalette::RED_DARK, 52.0f),
                        "exit_title");
    UiFactory::LabelStyle question = UiFactory::Body(42.0f);
    question.minFontSize = 26.0f;
    UiFactory::LocalLabel(panel, "Question", "exit_question", Anchor::Center, {0.0f, 50.0f}, {520.0f, 190.0f}, question);
    // The two buttons mirror each other about the centre: each spans from 138 - 125 = 13 to 138 +
    // 125 = 263, which leaves 26 between them and 37 to the window's sides.
    screen->yesButton = UiFactory::PillButton(panel, "Yes", Anchor::Bottom, {-138.0f, 56.0f}, {250.0f, 110.0f}, UiPalette::RED,
                                              UiPalette::RED_DARK, UiSprites::ICON_EXIT, "exit_yes", 46.0f)
                            .button;
    screen->noButton = UiFactory::PillButton(panel, "No", Anchor::Bottom, {138.0f, 56.0f}, {250.0f, 110.0f}, UiPalette::GREEN,
                                             UiPalette::GREEN_DARK, "", "exit_no", 46.0f)
                           .button;
    // Two presses of Enter never quit: the focus starts on staying.
    screen->noButton->defaultFocus = true;
    // An offset of 24 both ways pushes the cross over the window's corner, as in the settings.
    screen->closeButton = UiFactory::RoundButton(panel, "Cross", Anchor::TopRight, {24.0f, 24.0f}, 80.0f, UiPalette::RED,
                                                 UiPalette::RED_DARK, UiSprites::ICON_CLOSE)
                              .button;
    return node->GetGameObject();
}

engine::GameObject* MenuScreenTemplates::FakeLoading(engine::Transform* parent) {
    engine::RectTransform* node = nullptr;
    auto* screen = ScreenTemplates::Root<ScreenFakeLoading>(parent, "ScreenFakeLoading", node);
    screen->canvasGroup = ScreenTemplates::Group(node);
    // LoadingLook builds the whole picture under the node; the screen keeps the bubble items that
    // it returns.
    screen->_bubbleItems = LoadingLook::Build(node);
    return node->GetGameObject();
}

}  // namespace fidgo
