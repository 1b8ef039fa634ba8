#pragma once

#include <cstdint>

#include "engine/core/Color.h"

namespace fidgo {

// A colour from its 0xRRGGBB code.
constexpr engine::Color Rgb(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// The colours of every screen, in one place: a bright sky, white panels with a deep ink outline,
// and one strong colour per kind of action.
struct UiPalette {
    static constexpr engine::Color Rgb(std::uint32_t rgb, float alpha = 1.0f) { return fidgo::Rgb(rgb, alpha); }

    // Backdrops.
    static constexpr engine::Color SKY = fidgo::Rgb(0x4DB2FF);
    static constexpr engine::Color SKY_LIGHT = fidgo::Rgb(0xB9EEFF);
    static constexpr engine::Color DIM = fidgo::Rgb(0x140F33, 0.62f);
    static constexpr engine::Color SHADOW = fidgo::Rgb(0x140F33, 0.30f);
    // Panels and text.
    static constexpr engine::Color INK = fidgo::Rgb(0x2B2160);
    static constexpr engine::Color INK_SOFT = fidgo::Rgb(0x6D68A0);
    static constexpr engine::Color PANEL = fidgo::Rgb(0xFFFFFF);
    static constexpr engine::Color PANEL_TINT = fidgo::Rgb(0xEEF2FF);
    static constexpr engine::Color TEXT_LIGHT = fidgo::Rgb(0xFFFFFF);
    static constexpr engine::Color HUD_PLATE = fidgo::Rgb(0xFFFFFF, 0.92f);
    // Actions: go on (green), a video offer (orange), settings and neutral (blue), leave (red),
    // banners (purple), money (gold).
    static constexpr engine::Color GREEN = fidgo::Rgb(0x3FD46B);
    static constexpr engine::Color GREEN_DARK = fidgo::Rgb(0x1F9446);
    static constexpr engine::Color ORANGE = fidgo::Rgb(0xFFA629);
    static constexpr engine::Color ORANGE_DARK = fidgo::Rgb(0xD0680A);
    static constexpr engine::Color BLUE = fidgo::Rgb(0x3C9DFF);
    static constexpr engine::Color BLUE_DARK = fidgo::Rgb(0x1C63C9);
    static constexpr engine::Color RED = fidgo::Rgb(0xFF5667);
    static constexpr engine::Color RED_DARK = fidgo::Rgb(0xC0283B);
    static constexpr engine::Color PURPLE = fidgo::Rgb(0x8A5CFF);
    static constexpr engine::Color PURPLE_DARK = fidgo::Rgb(0x5431C4);
    static constexpr engine::Color GOLD = fidgo::Rgb(0xFFD23F);
    static constexpr engine::Color GOLD_DARK = fidgo::Rgb(0xD39400);
    static constexpr engine::Color SWITCH_OFF = fidgo::Rgb(0xB7BFD6);
    // The last seconds of a level.
    static constexpr engine::Color ALARM = fidgo::Rgb(0xFF3348);
    // The progress bubbles, lit one after another.
    static constexpr engine::Color BUBBLES[4] = {fidgo::Rgb(0xFF6FB5), fidgo::Rgb(0xFFD23F), fidgo::Rgb(0x52E07A), fidgo::Rgb(0x4FC3FF)};
};

}  // namespace fidgo
