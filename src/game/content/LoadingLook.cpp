/*
 * Builds the picture of a loading screen under a given parent: backdrop, title, a centred row of
 * bubbles in their sockets, and the caption. It only lays things out; the returned references,
 * ordered from left to right, let the caller drive the bubbles.
 */
#include "game/content/LoadingLook.h"

#include "game/content/UiFactory.h"
#include "game/content/UiSprites.h"

namespace fidgo {

std::vector<engine::Ref<engine::Image>> LoadingLook::Build(engine::Transform* parent) {
    using Anchor = UiFactory::Anchor;
    UiFactory::Backdrop(parent);
    engine::RectTransform* logo = UiFactory::Node(parent, "Logo", Anchor::Center, {0.0f, 220.0f}, {640.0f, 260.0f});
    UiFactory::LocalLabel(logo, "Title", "game_title", Anchor::Center, {0.0f, 0.0f}, {620.0f, 200.0f},
                          UiFactory::Title(110.0f, UiPalette::PURPLE_DARK));

    std::vector<engine::Ref<engine::Image>> bubbles;
    engine::RectTransform* row = UiFactory::Node(parent, "Bubbles", Anchor::Center, {0.0f, -150.0f}, {440.0f, 110.0f});
    constexpr float STEP = 110.0f;
    for (int i = 0; i < BUBBLES; ++i) {
        // Centres the row on its node: with four bubbles the offsets are -1.5, -0.5, 0.5 and 1.5
        // steps, so x is -165, -55, 55 and 165.
        const glm::vec2 at{(static_cast<float>(i) - (BUBBLES - 1) * 0.5f) * STEP, 0.0f};
        engine::RectTransform* socket = UiFactory::Node(row, "Socket_" + std::to_string(i + 1), Anchor::Center, at, {84.0f, 84.0f});
        UiFactory::Panel(socket, UiPalette::Rgb(0xFFFFFF, 0.35f), 42.0f, 4.0f, UiPalette::Rgb(0xFFFFFF, 0.8f));
        // As large as its socket and a child of it, so the two share a centre.
        engine::Image* bubble = UiFactory::Picture(socket, "Bubble", UiSprites::BUBBLE, Anchor::Center, {0.0f, 0.0f},
                                                   {84.0f, 84.0f}, UiPalette::BUBBLES[i % 4]);
        bubbles.emplace_back(bubble);
    }
    UiFactory::LocalLabel(parent, "Loading", "loading", Anchor::Center, {0.0f, -270.0f}, {560.0f, 80.0f},
                          UiFactory::Title(48.0f));
    return bubbles;
}

}  // namespace fidgo
