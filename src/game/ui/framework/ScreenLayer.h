#pragma once

#include <cstdint>

namespace fidgo {

// The draw band of a screen: a higher layer is drawn over a lower one.
enum class ScreenLayer : std::int32_t {
    None = 0,
    Bottom = 1,
    Main = 2,
    Top = 3,
    Popup = 4,
    Message = 5,
};

}  // namespace fidgo
