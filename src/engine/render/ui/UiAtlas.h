#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class UiPainter;

// The pictures the UI draws, by name, on one RGBA page (premultiplied alpha). A picture is
// registered with its size, its nine-slice borders and the code that paints it; it gets its
// place at once, and its pixels only when a drawing backend calls Rasterise, so headless runs
// lay out pictures without painting any. The page is as high as its pictures need, in steps of
// ROW_STEP rows, up to the height it was made with: pictures are placed from the top, and a
// page of a full height mostly empty would cost its memory twice, here and in the texture.
class UiAtlas {
public:
    static constexpr int PAGE_WIDTH = 2048;
    static constexpr int PAGE_HEIGHT = 1024;
    // Clear pixels around every picture, so that filtering and the smaller mipmap levels do not
    // bleed neighbours into it.
    static constexpr int GAP = 4;
    static constexpr int ROW_STEP = 64;

    // Pixels of the picture's edges that nine-slicing keeps at their size while the middle
    // stretches; all zero for a picture that is simply stretched.
    struct Borders {
        int left = 0, right = 0, top = 0, bottom = 0;
        bool IsZero() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    };

    struct Picture {
        glm::ivec2 size{0};
        Borders borders;
        // Picture pixels per canvas unit: a border of b pixels is b / pixelsPerUnit canvas
        // units wide when drawn.
        float pixelsPerUnit = 1.0f;
        // Of the page as high as it is now, from its top-left corner.
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        glm::ivec2 position{0};
    };

    using PaintFunction = std::function<void(UiPainter&)>;

    // The atlas the game's pictures live on.
    static UiAtlas& Shared();

    explicit UiAtlas(int width = PAGE_WIDTH, int height = PAGE_HEIGHT);
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    // Registers a picture painted by `paint` into a painter of its size. A name registered
    // again with the same size keeps its place and is painted afresh; false, logged, for a
    // picture that does not fit on the page or borders larger than the picture.
    bool Add(const std::string& name, glm::ivec2 size, const Borders& borders, PaintFunction paint,
             float pixelsPerUnit = 1.0f);
    // Null for an unknown name.
    const Picture* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    // Paints the pictures registered since the last call; every picture once the pixels have
    // been let go.
    void Rasterise();
    // Marks every picture for painting again (for a backend that finds the pixels let go).
    void PaintAll();
    // Lets the pixels go once a backend holds them in a texture: they are painted again when
    // needed, rather than kept twice for the whole run.
    void ReleasePixels();
    std::size_t PendingCount() const { return _pending.size(); }

    int Width() const { return _width; }
    // The rows in use: 0 until a picture is registered.
    int Height() const { return _height; }
    // Premultiplied RGBA, rows from the top; empty until something is rasterised.
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // Raised whenever the pixels change; backends upload a page whose revision they lack.
    std::uint64_t Revision() const { return _revision; }

private:
    struct Packer;
    struct Entry {
        Picture picture;
        PaintFunction paint;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };

    // Grows the page to hold `rows` rows; the pictures' texture coordinates follow.
    void Grow(int rows);
    void PlaceUv(Picture& picture) const;

    int _width;
    int _maxHeight;
    int _height = 0;
    std::unique_ptr<Packer> _packer;
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> _entries;
    std::vector<std::string> _pending;
    std::vector<std::uint8_t> _pixels;
    bool _released = false;
    std::uint64_t _revision = 0;
};

}  // namespace engine
