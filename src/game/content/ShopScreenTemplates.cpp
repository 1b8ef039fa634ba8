/*
 * Builds the skin shop's node tree and hands its parts to the ScreenShopSkin component. ShopSkin
 * makes the root first, then adds the backdrop, the showcase, the header, the grid and the buttons
 * in drawing order, storing in the screen's fields the parts it works with later. Tile makes one
 * grid cell with its own ShopItem, which the screen keeps in a list. Nothing here fills in skins,
 * prices or icons.
 */
#include "game/content/ShopScreenTemplates.h"

#include "engine/render/CameraView.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/content/ScreenTemplates.h"
#include "game/content/SoundNames.h"
#include "game/content/UiSprites.h"
#include "game/skins/ScreenShopSkin.h"
#include "game/skins/ShopItem.h"

namespace fidgo {
namespace {

using Anchor = UiFactory::Anchor;

constexpr float GRID_SIZE = 460.0f;
constexpr float GRID_SPACING = 18.0f;
constexpr float TILE_RADIUS = 26.0f;
constexpr float HIGHLIGHT = 9.0f;

ShopItem* Tile(engine::Transform* grid, int index) {
    // Names count from 1 while the index counts from 0: index 0 makes "Tile_1".
    engine::RectTransform* node = UiFactory::Node(grid, "Tile_" + std::to_string(index + 1), Anchor::TopLeft, {0.0f, 0.0f},
                                                  {140.0f, 140.0f});
    auto* tile = node->GetGameObject()->AddComponent<ShopItem>();
    // The highlight: a gold ring around the plate, drawn under it.
    engine::RectTransform* ring = UiFactory::Fill(node, "Selected");
    // On a node that fills its parent, sizeDelta is added to the parent's size: 18 more in width
    // and height leaves 9 showing on each side. The corner radius grows by the same 9, to 35, so
    // the ring keeps an even width around the corners.
    ring->sizeDelta = glm::vec2(2.0f * HIGHLIGHT);
    tile->_selectedBackImage = UiFactory::Panel(ring, UiPalette::GOLD, TILE_RADIUS + HIGHLIGHT, 3.0f, UiPalette::GOLD_DARK, 8.0f);
    // A tile starts unselected, with its ring hidden.
    ring->GetGameObject()->SetActive(false);
    engine::Image* plate =
        UiFactory::Panel(UiFactory::Fill(node, "Plate"), UiPalette::PANEL, TILE_RADIUS, 4.0f, UiPalette::INK, 6.0f);
    // The plate takes the pointer for the whole tile. The icon above it has raycasts off, so it
    // cannot block a press meant for the button.
    plate->raycastTarget = true;
    engine::RectTransform* icon = UiFactory::Fill(node, "Icon");
    // A negative delta insets the icon by 11 on each side, keeping it off the plate's border.
    icon->sizeDelta = {-22.0f, -22.0f};
    auto* picture = icon->GetGameObject()->AddComponent<engine::Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    tile->_iconImage = picture;
    auto* button = node->GetGameObject()->AddComponent<engine::Button>();
    button->targetGraphic = plate;
    tile->_selectButton = button;
    return tile;
}

}  // namespace

engine::GameObject* ShopScreenTemplates::ShopSkin(engine::Transform* parent) {
    const std::string name = "ScreenShopSkin";
    engine::RectTransform* node = nullptr;
    auto* screen = ScreenTemplates::Root<ScreenShopSkin>(parent, name, node);
    screen->canvasGroup = ScreenTemplates::Group(node);
    screen->buttonClickAudioClip = engine::AudioClip(SoundNames::BUTTON_CLICK);
    screen->_fireworksAudioClip = engine::AudioClip(SoundNames::FIREWORKS);
    screen->_buyAudioClip = engine::AudioClip(SoundNames::BUY);
    screen->_rouleteAudioClip = engine::AudioClip(SoundNames::ROULETTE_LOOP);
    // The screen's own value is the fallback, so data without this number leaves the speed
    // unchanged.
    screen->_speedRotate = ScreensConfig::Get().Number(name, "_speedRotate", screen->_speedRotate);
    UiFactory::Backdrop(node);

    // The showcase: turning rays, a glow under the model, and the showcase camera's picture.
    engine::RectTransform* stage = UiFactory::Node(node, "Stage", Anchor::Top, {0.0f, -226.0f}, {640.0f, 380.0f});
    // The square is far larger than the 640 by 380 stage because it turns: its edges stay at least
    // 550 from the centre at any angle, while the stage's corners are about 372 away, so none is
    // ever uncovered.
    screen->_backRotateTransform = UiFactory::Picture(stage, "Rays", UiSprites::RAYS, Anchor::Center, {0.0f, 0.0f},
                                                      {1100.0f, 1100.0f}, UiPalette::Rgb(0xFFFFFF, 0.45f))
                                       ->GetTransform();
    UiFactory::Picture(stage, "Glow", UiSprites::GLOW, Anchor::Center, {0.0f, -40.0f}, {420.0f, 420.0f},
                       UiPalette::Rgb(0xFFF3B0, 0.85f));
    // Added after the rays and the glow so that the model's picture is drawn over both.
    engine::RectTransform* view = UiFactory::Fill(stage, "Model");
    screen->_modelView = view->GetGameObject()->AddComponent<engine::CameraView>();

    UiFactory::Localize(*UiFactory::Ribbon(node, "Header", Anchor::Top, {0.0f, -130.0f}, {400.0f, 96.0f}, UiPalette::PURPLE,
                                           UiPalette::PURPLE_DARK, 50.0f),
                        "shop_title");

    // The tiles, three by three.
    engine::RectTransform* gridNode = UiFactory::Node(node, "Grid", Anchor::Top, {0.0f, -612.0f}, {GRID_SIZE, GRID_SIZE});
    auto* grid = gridNode->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->columns = ScreenShopSkin::GRID_LINES;
    grid->spacing = glm::vec2(GRID_SPACING);
    // Half a gap at each edge lets three columns share the grid evenly: 460 / 3 is 153.33 a
    // column, of which 18 goes to gaps and 135.33 is left for the tile.
    grid->padding = {GRID_SPACING * 0.5f, GRID_SPACING * 0.5f, GRID_SPACING * 0.5f, GRID_SPACING * 0.5f};
    screen->_gridLayoutGroup = grid;
    screen->_defautlSize = {GRID_SIZE / 3.0f, GRID_SIZE / 3.0f};
    // List order follows grid order, so a tile's place in `_shopItems` is its index in the grid.
    for (int i = 0; i < TILES; ++i) screen->_shopItems.emplace_back(Tile(gridNode, i));

    // Buy for money, the price beside a coin; or unlock for a video.
    const UiFactory::ButtonParts buy = UiFactory::PillButton(node, "Buy", Anchor::Bottom, {-178.0f, 64.0f}, {336.0f, 130.0f},
                                                             UiPalette::GREEN, UiPalette::GREEN_DARK, UiSprites::ICON_COIN, "", 56.0f);
    UiFactory::LabelStyle digits = UiFactory::ButtonText(58.0f, UiPalette::INK);
    screen->_costText = UiFactory::PillLabel(buy, true, digits);
    screen->_buyButton = buy.button;
    screen->_buyFaceImage = buy.face;
    // The lip is looked up by its node name and used at once, so the name here must stay the same
    // as the one the pill button gives that child.
    screen->_buyLipImage = buy.node->Find("Lip")->GetGameObject()->GetComponent<engine::Image>();
    // Each pair holds the face colour first and the lip colour second. The first pair repeats the
    // colours the button is built with.
    screen->_canBuySprite = {UiPalette::GREEN, UiPalette::GREEN_DARK};
    screen->_nonBuySprite = {UiPalette::SWITCH_OFF, UiPalette::INK_SOFT};
    buy.button->defaultFocus = true;
    // Same width as the buy button, with offsets 356 apart: that leaves a gap of 20 and a row 692
    // wide, within the built-in canvas width of 720.
    const UiFactory::ButtonParts video = UiFactory::PillButton(node, "Video", Anchor::Bottom, {178.0f, 64.0f}, {336.0f, 130.0f},
                                                               UiPalette::ORANGE, UiPalette::ORANGE_DARK, UiSprites::ICON_VIDEO, "", 40.0f);
    UiFactory::LabelStyle words = UiFactory::ButtonText(36.0f, UiPalette::ORANGE_DARK);
    // The localized text varies in length, so it may wrap and has a minimum font size of 24, down
    // from 36.
    words.wrap = true;
    words.minFontSize = 24.0f;
    UiFactory::Localize(*UiFactory::PillLabel(video, true, words), "shop_watch_video");
    screen->_buyAdsButton = video.button;
    screen->_closeButton = UiFactory::RoundButton(node, "Close", Anchor::TopLeft, {28.0f, -28.0f}, 96.0f, UiPalette::RED,
                                                  UiPalette::RED_DARK, UiSprites::ICON_CLOSE)
                               .button;
    return node->GetGameObject();
}

}  // namespace fidgo
