#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads back what has been drawn into the current window's back buffer: call after the frame
// is drawn and before the window swaps.
class Screenshot {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // rows from the top

        bool IsEmpty() const { return rgba.empty(); }
        // x from the left, y from the top.
        std::array<std::uint8_t, 4> Pixel(int x, int y) const;
    };

    // Empty, with the reason logged, without a current GL context.
    static Image Capture();
    // Captures and writes a PNG; false, logged, when either fails.
    static bool Save(const std::string& path);
    static bool WritePng(const Image& image, const std::string& path);
};

}  // namespace engine
