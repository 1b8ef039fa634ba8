#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Color.h"

namespace fidgo {

enum class PolicyTypeStyleEnum : std::int32_t { Dark = 0, Light = 1 };
enum class PolicyViewOrientation : std::int32_t { Landscape = 0, Portrait = 1 };

// The look of the consent window. A picture is a sprite of the UI atlas (empty: a plain rounded
// panel) tinted by its colour.
struct PolicyViewStyle {
    PolicyTypeStyleEnum typeStyle = PolicyTypeStyleEnum::Light;
    std::string windowImageSprite;
    engine::Color windowImageColor = engine::Color::White();
    engine::Color headerTextColor = engine::Color::Black();
    engine::Color mainTextColor = engine::Color::Black();
    engine::Color hypertextColor{0.0f, 0.6f, 1.0f, 1.0f};
    std::string okButtonSprite;
    engine::Color okButtonColor = engine::Color::White();
    engine::Color okTextColor = engine::Color::Black();
};

}  // namespace fidgo
