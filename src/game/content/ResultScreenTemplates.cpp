/*
 * Builds the node trees of the four screens that can follow a match: win, fail, and the offers of
 * extra time and an extra life. Each function makes a root with its screen component, hangs the
 * widgets below it and stores the ones the screen drives in that component's fields, then returns
 * the root's object. The two offers share one template function and differ in texts, colours, icon
 * and ring height. Slides and the added time are read through ScreensConfig, with values from the
 * code handed in beside them.
 */
#include "game/content/ResultScreenTemplates.h"

#include "engine/ui/CanvasGroup.h"
#include "game/content/ScreenTemplates.h"
#include "game/content/SoundNames.h"
#include "game/content/UiSprites.h"
#include "game/ui/screens/ScreenExtraLife.h"
#include "game/ui/screens/ScreenExtraTime.h"
#include "game/ui/screens/ScreenFail.h"
#include "game/ui/screens/ScreenWin.h"
#include "game/ui/widgets/AppearObject.h"

namespace fidgo {
namespace {

using Anchor = UiFactory::Anchor;
using Slide = ScreensConfig::Slide;

// Gives a node its slide. The settings are looked up by screen name and field name, so these
// strings must stay in step with the configuration, and `fallback` holds the values given in code.
AppearObject* Banner(engine::RectTransform* node, const std::string& screen, const std::string& field, const Slide& fallback) {
    auto* appear = node->GetGameObject()->AddComponent<AppearObject>();
    ScreensConfig::Get().Apply(screen, field, *appear, fallback);
    // Must follow Apply, which fills in the hidden position. The node starts there, so the
    // position passed when it was created does not matter.
    node->anchoredPosition = appear->_hideLocalPosition;
    return appear;
}

// A button inside an alpha group of its own, which the screen fades in.
engine::CanvasGroup* GroupOf(const UiFactory::ButtonParts& parts) {
    // Added to the button's root node, so that its icon and label fade along with its face.
    return parts.node->GetGameObject()->AddComponent<engine::CanvasGroup>();
}

// Starts from the button text style and takes off outline and shadow, which leaves plain ink. Used
// for short captions as well as for digits.
UiFactory::LabelStyle InkDigits(float size) {
    UiFactory::LabelStyle style = UiFactory::ButtonText(size, UiPalette::INK);
    style.color = UiPalette::INK;
    style.outlineWidth = 0.0f;
    style.shadowOffset = {0.0f, 0.0f};
    return style;
}

// The parts the two continue offers share: the veil, the window with its ribbon, the picture,
// the countdown ring, the watch button and the decline words under the window.
template <class T>
T* Offer(engine::Transform* parent, const std::string& name, engine::RectTransform*& node, engine::RectTransform*& panel,
         const char* titleKey, engine::Color ribbon, engine::Color ribbonEdge, const char* icon, engine::Color iconColor,
         const char* watchKey, const char* declineKey, float countdownY) {
    // T is any screen that has the fields set below under the same names; renaming one of them in
    // a single offer screen breaks the build here. `node` and `panel` are handed back to the
    // caller, which can add parts of its own.
    T* screen = ScreenTemplates::Root<T>(parent, name, node);
    screen->_buttonClickAudioClip = engine::AudioClip(SoundNames::BUTTON_CLICK);
    screen->_endTimerClickAudioClip = engine::AudioClip(SoundNames::COUNTDOWN_TICK);
    screen->_rebornClickAudioClip = engine::AudioClip(SoundNames::REBIRTH);
    UiFactory::Dim(node);
    panel = UiFactory::Window(node, "Panel", {600.0f, 820.0f});
    screen->panelScreenTransform = panel;
    UiFactory::Localize(*UiFactory::Ribbon(panel, "Header", Anchor::Top, {0.0f, 52.0f}, {500.0f, 110.0f}, ribbon, ribbonEdge, 54.0f),
                        titleKey);
    engine::RectTransform* picture = UiFactory::Node(panel, "Picture", Anchor::Center, {0.0f, 210.0f}, {190.0f, 190.0f});
    // The glow is 260 wide and the icon 170, both centred, so the glow reaches 45 past the icon on
    // each side.
    UiFactory::Picture(picture, "Glow", UiSprites::GLOW, Anchor::Center, {0.0f, 0.0f}, {260.0f, 260.0f}, UiPalette::Rgb(0xFFE27A, 0.8f));
    UiFactory::Picture(picture, "Icon", icon, Anchor::Center, {0.0f, 0.0f}, {170.0f, 170.0f}, iconColor);

    // The height is the caller's choice because extra time needs room for one more label. Its ring
    // at -90 spans -165 to -15, below the label's 10 to 110; at the -20 of the extra life the two
    // would overlap.
    engine::RectTransform* ring = UiFactory::Node(panel, "Countdown", Anchor::Center, {0.0f, countdownY}, {150.0f, 150.0f});
    UiFactory::Picture(ring, "Ring", UiSprites::RING, Anchor::Center, {0.0f, 0.0f}, {150.0f, 150.0f}, UiPalette::BLUE);
    // Created without a text: the screen writes the seconds through this field.
    screen->_timerText = UiFactory::Label(ring, "Seconds", Anchor::Center, {0.0f, 2.0f}, {110.0f, 100.0f}, InkDigits(80.0f));

    screen->_yesButton = UiFactory::PillButton(panel, "Watch", Anchor::Bottom, {0.0f, 70.0f}, {480.0f, 130.0f}, UiPalette::ORANGE,
                                               UiPalette::ORANGE_DARK, UiSprites::ICON_VIDEO, watchKey, 50.0f)
                             .button;
    // In the offers the focus starts on watching, not on declining.
    screen->_yesButton->defaultFocus = true;
    UiFactory::LabelStyle decline = UiFactory::Title(42.0f);
    decline.minFontSize = 26.0f;
    // A child of the screen's node and not of the panel, so moving the panel does not carry these
    // words along.
    screen->_noButton =
        UiFactory::TextButton(node, "NoThanks", Anchor::Center, {0.0f, -490.0f}, {460.0f, 90.0f}, declineKey, decline).button;
    return screen;
}

}  // namespace

// Title and reward slide in as two banners, while the two buttons sit in alpha groups and are
// faded by the screen.
engine::GameObject* ResultScreenTemplates::Win(engine::Transform* parent) {
    const std::string name = "ScreenWin";
    engine::RectTransform* node = nullptr;
    auto* screen = ScreenTemplates::Root<ScreenWin>(parent, name, node);
    screen->_buttonClickAudioClip = engine::AudioClip(SoundNames::BUTTON_CLICK);
    screen->_showAudioClip = engine::AudioClip(SoundNames::WIN);

    engine::RectTransform* title = UiFactory::Node(node, "Title", Anchor::Top, {0.0f, 0.0f}, {660.0f, 300.0f});
    // Rays, trophy and ribbon are children of this node, so the one slide moves them together.
    screen->_titleAppearObject = Banner(title, name, "_titleAppearObject", {0.5f, {0.0f, -150.0f}, {0.0f, 420.0f}});
    UiFactory::Picture(title, "Rays", UiSprites::RAYS, Anchor::Top, {0.0f, 40.0f}, {420.0f, 300.0f}, UiPalette::Rgb(0xFFE27A, 0.8f));
    UiFactory::Picture(title, "Trophy", UiSprites::ICON_TROPHY, Anchor::Top, {0.0f, 0.0f}, {170.0f, 170.0f});
    screen->_titleText =
        UiFactory::Ribbon(title, "Ribbon", Anchor::Bottom, {0.0f, 0.0f}, {640.0f, 130.0f}, UiPalette::PURPLE, UiPalette::PURPLE_DARK, 56.0f);

    engine::RectTransform* reward = UiFactory::Node(node, "Reward", Anchor::Center, {0.0f, 0.0f}, {460.0f, 190.0f});
    // These two positions differ only in x, so by default the reward slides sideways at a constant
    // height, whereas the title slides vertically.
    screen->_placeAppearObject = Banner(reward, name, "_placeAppearObject", {0.5f, {0.0f, 40.0f}, {-1000.0f, 40.0f}});
    UiFactory::Panel(reward, UiPalette::PANEL, 44.0f, UiFactory::OUTLINE + 1.0f, UiPalette::GOLD_DARK, 12.0f);
    UiFactory::LabelStyle caption = UiFactory::Body(34.0f);
    caption.wrap = false;
    caption.color = UiPalette::INK_SOFT;
    UiFactory::LocalLabel(reward, "Caption", "win_reward", Anchor::Top, {0.0f, -14.0f}, {400.0f, 50.0f}, caption);
    UiFactory::Picture(reward, "Coin", UiSprites::ICON_COIN, Anchor::Center, {-110.0f, -26.0f}, {100.0f, 100.0f});
    UiFactory::LabelStyle amount = InkDigits(84.0f);
    // Left alignment keeps the number beside the coin however many digits it has: the coin ends at
    // x = -60 and the label's box begins at -50.
    amount.alignment = engine::TextAlignment::Left;
    screen->_addMoneyText = UiFactory::Label(reward, "Amount", Anchor::Center, {60.0f, -24.0f}, {220.0f, 100.0f}, amount);

    UiFactory::ButtonParts triple =
        UiFactory::PillButton(node, "Triple", Anchor::Bottom, {0.0f, 300.0f}, {520.0f, 140.0f}, UiPalette::ORANGE,
                              UiPalette::ORANGE_DARK, UiSprites::ICON_VIDEO, "win_x3", 48.0f);
    // The tripled amount stands at the button's right end, after a coin.
    static_cast<engine::RectTransform*>(triple.label->GetTransform())->sizeDelta.x -= 150.0f;
    // Coin and amount hang from the button's content, not from the screen, so they stay with the
    // button when it moves or fades.
    UiFactory::Picture(triple.content, "Coin", UiSprites::ICON_COIN, Anchor::Right, {-104.0f, 0.0f}, {60.0f, 60.0f});
    UiFactory::LabelStyle tripled = UiFactory::ButtonText(46.0f, UiPalette::ORANGE_DARK);
    tripled.alignment = engine::TextAlignment::Left;
    // The field says double, but it belongs to the button labelled win_x3, as do the button and
    // group fields set next.
    screen->_doubleAddMoneyText =
        UiFactory::Label(triple.content, "Amount", Anchor::Right, {-14.0f, 2.0f}, {90.0f, 80.0f}, tripled);
    screen->_doubleRewardMoneyButton = triple.button;
    // Each button has its own group, so the screen can bring in this one and the collect button at
    // different times.
    screen->_doublRewardCanvasGroup = GroupOf(triple);

    UiFactory::ButtonParts collect = UiFactory::PillButton(node, "Collect", Anchor::Bottom, {0.0f, 130.0f}, {380.0f, 120.0f},
                                                           UiPalette::GREEN, UiPalette::GREEN_DARK, "", "win_collect", 52.0f);
    screen->_nextLevelButton = collect.button;
    // The focus starts on collecting, not on the button with the video icon.
    screen->_nextLevelButton->defaultFocus = true;
    screen->_buttonCanvasGroup = GroupOf(collect);
    return node->GetGameObject();
}

// Three banners and one button. The place stands in two labels, number and suffix, which the
// screen fills separately.
engine::GameObject* ResultScreenTemplates::Fail(engine::Transform* parent) {
    const std::string name = "ScreenFail";
    engine::RectTransform* node = nullptr;
    auto* screen = ScreenTemplates::Root<ScreenFail>(parent, name, node);
    screen->buttonClickAudioClip = engine::AudioClip(SoundNames::BUTTON_CLICK);
    screen->_showAudioClip = engine::AudioClip(SoundNames::FAIL);
    // The veil takes pointer hits itself, so a press beside the button does not reach what lies
    // behind the screen.
    UiFactory::Panel(UiFactory::Fill(node, "Veil"), UiPalette::Rgb(0x140F33, 0.35f), 0.0f)->raycastTarget = true;

    engine::RectTransform* title = UiFactory::Node(node, "Title", Anchor::Top, {0.0f, 0.0f}, {640.0f, 130.0f});
    screen->_titleAppearObject = Banner(title, name, "_titleAppearObject", {0.5f, {0.0f, -200.0f}, {0.0f, 300.0f}});
    screen->_titleText = UiFactory::Ribbon(title, "Ribbon", Anchor::Center, {0.0f, 0.0f}, {640.0f, 130.0f}, UiPalette::RED,
                                           UiPalette::RED_DARK, 56.0f);

    engine::RectTransform* info = UiFactory::Node(node, "Info", Anchor::Center, {0.0f, 0.0f}, {420.0f, 84.0f});
    // By default the info slides in x between 0 and 1000 and the place below it between 0 and
    // -1000, so the two come from opposite sides.
    screen->_infoAppearObject = Banner(info, name, "_infoAppearObject", {0.5f, {0.0f, 250.0f}, {1000.0f, 250.0f}});
    // The corner value 42 is half the height of 84, which gives the panel round ends; a change of
    // height needs a matching change here.
    UiFactory::Panel(info, UiPalette::PANEL_TINT, 42.0f, 4.0f, UiPalette::INK);
    UiFactory::LocalLabel(info, "Caption", "fail_place", Anchor::Center, {0.0f, 2.0f}, {380.0f, 70.0f}, InkDigits(42.0f));

    engine::RectTransform* place = UiFactory::Node(node, "Place", Anchor::Center, {0.0f, 0.0f}, {280.0f, 280.0f});
    screen->_placeAppearObject = Banner(place, name, "_placeAppearObject", {0.5f, {0.0f, 20.0f}, {-1000.0f, 20.0f}});
    // Half of the 280 side, so the square panel is rounded into a disc.
    UiFactory::Panel(place, UiPalette::PANEL, 140.0f, UiFactory::OUTLINE + 2.0f, UiPalette::INK, 14.0f);
    screen->_placeText = UiFactory::Label(place, "Number", Anchor::Center, {-18.0f, -4.0f}, {170.0f, 190.0f}, InkDigits(170.0f));
    UiFactory::LabelStyle suffix = InkDigits(60.0f);
    // The suffix is smaller and raised to y = 44; left alignment keeps its start next to the
    // number whatever its length.
    suffix.alignment = engine::TextAlignment::Left;
    screen->_stText = UiFactory::Label(place, "Suffix", Anchor::Center, {96.0f, 44.0f}, {90.0f, 70.0f}, suffix);

    UiFactory::ButtonParts restart = UiFactory::PillButton(node, "Restart", Anchor::Bottom, {0.0f, 200.0f}, {440.0f, 140.0f},
                                                           UiPalette::GREEN, UiPalette::GREEN_DARK, UiSprites::ICON_PLAY,
                                                           "fail_restart", 56.0f);
    screen->_restartButton = restart.button;
    screen->_restartButton->defaultFocus = true;
    screen->_buttonCanvasGroup = GroupOf(restart);
    return node->GetGameObject();
}

// The shared offer plus one label for the seconds on offer, placed between the picture and the
// lowered ring.
engine::GameObject* ResultScreenTemplates::ExtraTime(engine::Transform* parent) {
    const std::string name = "ScreenExtraTime";
    engine::RectTransform* node = nullptr;
    engine::RectTransform* panel = nullptr;
    auto* screen = Offer<ScreenExtraTime>(parent, name, node, panel, "extra_time_title", UiPalette::ORANGE, UiPalette::ORANGE_DARK,
                                          UiSprites::ICON_CLOCK, UiPalette::BLUE, "extra_time_watch", "extra_time_no_thanks", -90.0f);
    // The value the screen already holds goes in as the fallback, so the default stays defined in
    // the screen class alone.
    screen->_addTime = ScreensConfig::Get().Number(name, "_addTime", screen->_addTime);
    // Only the text key is set here; the label made below gets its words from the screen, which
    // knows the number of seconds.
    screen->_addTimeKey = "extra_time_add";
    UiFactory::LabelStyle seconds = UiFactory::Title(76.0f, UiPalette::ORANGE_DARK);
    screen->_addTimeText = UiFactory::Label(panel, "AddTime", Anchor::Center, {0.0f, 60.0f}, {440.0f, 100.0f}, seconds);
    return node->GetGameObject();
}

engine::GameObject* ResultScreenTemplates::ExtraLife(engine::Transform* parent) {
    engine::RectTransform* node = nullptr;
    engine::RectTransform* panel = nullptr;
    // The returned screen is not kept, since this offer adds nothing to the shared parts; `panel`
    // is there only because Offer hands it back.
    Offer<ScreenExtraLife>(parent, "ScreenExtraLife", node, panel, "extra_life_title", UiPalette::RED, UiPalette::RED_DARK,
                           UiSprites::ICON_HEART, UiPalette::RED, "extra_life_continue", "extra_life_no_thanks", -20.0f);
    return node->GetGameObject();
}

}  // namespace fidgo
