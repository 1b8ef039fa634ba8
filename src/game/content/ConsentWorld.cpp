/*
 * Builds the privacy-policy world and fills it with settings from a config. Build creates the
 * canvas, the text source, a portrait and a landscape window, and the manager that connects them.
 * Only then does it load the config and let Read copy the values into the manager and the view.
 * Both must exist beforehand, since Read also uses their current values as defaults.
 */
#include "game/content/ConsentWorld.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "game/content/UiFactory.h"
#include "game/content/UiSprites.h"
#include "game/content/Worlds.h"
#include "game/localization/DTextSource.h"
#include "game/ui/screens/PolicyManager.h"
#include "game/ui/screens/PolicyView.h"
#include "game/ui/screens/PolicyWindow.h"

namespace fidgo {
namespace {

using Anchor = UiFactory::Anchor;

// Both orientations share this layout and differ only in size and in the text's box. The window is
// returned inactive, with its image, texts and button stored in the PolicyWindow for later
// styling.
PolicyWindow* BuildWindow(engine::Transform* parent, const std::string& name, glm::vec2 size, glm::vec2 textSize,
                          float textY) {
    engine::RectTransform* node = UiFactory::Window(parent, name, size);
    auto* window = node->GetGameObject()->AddComponent<PolicyWindow>();
    window->windowImage = node->GetGameObject()->GetComponent<engine::Image>();
    UiFactory::Picture(node, "Shield", UiSprites::ICON_CHECK, Anchor::Top, {0.0f, -34.0f}, {96.0f, 96.0f}, UiPalette::GREEN);
    UiFactory::LabelStyle header = UiFactory::ButtonText(50.0f, UiPalette::INK);
    // The button style is borrowed for its font settings; its outline and shadow are switched off
    // for the heading.
    header.outlineWidth = 0.0f;
    header.shadowOffset = {0.0f, 0.0f};
    window->headerText = UiFactory::Label(node, "Header", Anchor::Top, {0.0f, -140.0f}, {size.x - 80.0f, 70.0f}, header);

    // The text box is centred in the window: 560 in a width of 640 leaves 40 on each side, and
    // 1000 in 1100 leaves 50.
    engine::RectTransform* mainNode = UiFactory::Node(node, "Main", Anchor::Center, {0.0f, textY}, textSize);
    auto* main = mainNode->GetGameObject()->AddComponent<engine::RichText>();
    main->fontSize = 34.0f;
    main->wrap = true;
    // The text may shrink from 34 down to 22 to fit its box, so long translations have some room.
    main->bestFit = true;
    main->minFontSize = 22.0f;
    main->lineSpacing = 1.15f;
    window->mainText = main;

    // The pill is made with an empty caption, because the label is added separately below and kept
    // as okText.
    UiFactory::ButtonParts ok = UiFactory::PillButton(node, "Ok", Anchor::Bottom, {0.0f, 56.0f}, {340.0f, 120.0f}, UiPalette::GREEN,
                                                      UiPalette::GREEN_DARK, UiSprites::ICON_CHECK, "", 52.0f);
    window->okText = UiFactory::PillLabel(ok, true, UiFactory::ButtonText(52.0f, UiPalette::GREEN_DARK));
    window->okButton = ok.button;
    window->okButton->defaultFocus = true;
    node->GetGameObject()->SetActive(false);
    return window;
}

// Matches the exact spelling, so "dark" is refused. On false, out keeps its earlier value.
bool ParseStyleType(const std::string& name, PolicyTypeStyleEnum& out) {
    if (name == "Dark") {
        out = PolicyTypeStyleEnum::Dark;
    } else if (name == "Light") {
        out = PolicyTypeStyleEnum::Light;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Goes on after a bad value, so one pass can collect several problems for the caller to report
// together. The result is false if the reader holds any failure.
bool ConsentWorld::Read(const engine::ConfigReader& reader, PolicyManager& manager, PolicyView& view) {
    manager.urlLink = reader.String("urlLink");
    // The browser opens only the game's own links: this address's host.
    if (!engine::Device::AllowAddressHost(manager.urlLink)) reader.Fail("urlLink", "must be a plain https address");
    // Passing the current value as the fallback means a missing entry leaves the manager's default
    // in place; the duration and the colours below work the same way.
    manager.skipPolicy = reader.Bool("skipPolicy", manager.skipPolicy);
    // A missing orientation counts as Portrait, while any other unknown word is recorded as a
    // failure.
    const std::string orientation = reader.String("viewOrientation", "Portrait");
    if (orientation == "Portrait") {
        manager.viewOrientation = PolicyViewOrientation::Portrait;
    } else if (orientation == "Landscape") {
        manager.viewOrientation = PolicyViewOrientation::Landscape;
    } else {
        reader.Fail("viewOrientation", "expected \"Portrait\" or \"Landscape\"");
    }
    if (!ParseStyleType(reader.String("typeStyle", "Light"), manager.typeStyle)) {
        reader.Fail("typeStyle", "expected \"Dark\" or \"Light\"");
    }
    view.transitionsDuration = reader.Float("transitionsDuration", view.transitionsDuration, {0, 10});
    // Each entry has its own reader. Unlike the manager's typeStyle, which falls back to "Light",
    // a style's type has no default here.
    for (const engine::ConfigReader& entry : reader.Objects("styles", false)) {
        PolicyViewStyle style;
        if (!ParseStyleType(entry.String("typeStyle"), style.typeStyle)) entry.Fail("typeStyle", "expected \"Dark\" or \"Light\"");
        style.windowImageSprite = entry.String("windowImageSprite", "");
        style.windowImageColor = entry.ColorValue("windowImageColor", style.windowImageColor);
        style.headerTextColor = entry.ColorValue("headerTextColor", style.headerTextColor);
        style.mainTextColor = entry.ColorValue("mainTextColor", style.mainTextColor);
        style.hypertextColor = entry.ColorValue("hypertextColor", style.hypertextColor);
        style.okButtonSprite = entry.String("okButtonSprite", UiSprites::PILL);
        style.okButtonColor = entry.ColorValue("okButtonColor", style.okButtonColor);
        style.okTextColor = entry.ColorValue("okTextColor", style.okTextColor);
        // Styles are appended, so reading twice into the same manager would list them twice.
        manager.styles.push_back(style);
    }
    return reader.Ok();
}

// Objects are made from the back to the front: backdrop, then the view with its windows.
void ConsentWorld::Build() {
    engine::RectTransform* canvas = UiFactory::Canvas("Canvas", 0);
    UiFactory::Backdrop(canvas);

    engine::GameObject* texts = engine::GameObject::Create("PolicyTexts");
    auto* source = texts->AddComponent<DTextSource>();
    source->resource = TEXTS;
    source->runtimeLanguageDefinition = true;

    engine::RectTransform* viewNode = UiFactory::Fill(canvas, "PolicyView");
    auto* fade = viewNode->GetGameObject()->AddComponent<engine::CanvasGroup>();
    // Starts fully transparent; the view receives this group as its transitionCanvas.
    fade->alpha = 0.0f;
    auto* view = viewNode->GetGameObject()->AddComponent<PolicyView>();
    view->transitionCanvas = fade;
    view->windowPortrait = BuildWindow(viewNode, "WindowPortrait", {640.0f, 900.0f}, {560.0f, 420.0f}, 10.0f);
    view->windowLandscape = BuildWindow(viewNode, "WindowLandscape", {1100.0f, 640.0f}, {1000.0f, 220.0f}, 0.0f);

    auto* manager = engine::GameObject::Create("PolicyManager")->AddComponent<PolicyManager>();
    manager->textSource = source;
    manager->view = view;
    manager->nextWorld = Worlds::NextInBuild(Worlds::CONSENT);
    // Without the config the world still stands, with the defaults of the manager and the view.
    // Read's result is not needed here, as Report deals with the problems found.
    if (auto json = engine::Assets::LoadConfig(ASSET_NAME)) {
        engine::ConfigReader reader(*json, engine::Assets::ConfigPath(ASSET_NAME).string());
        Read(reader, *manager, *view);
        reader.Report();
    }
}

}  // namespace fidgo
