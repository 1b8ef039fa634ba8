/*
 * Gives each glyph a rectangle on a page and later draws its distance field for a backend to copy
 * there. Find measures the field, has Place pack it and queues it in _pending, which Rasterise
 * works through and empties. A failed placement sets _full, which turns new glyphs away until the
 * atlas is cleared.
 */
#include "engine/render/text/GlyphAtlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/text/FontFace.h"

namespace engine {

// Skyline packing of one page; rectangles are added one at a time as glyphs are first used.
struct GlyphAtlas::Packer {
    stbrp_context context;
    std::vector<stbrp_node> nodes;

    // With as many nodes as the page is wide, stb_rect_pack need not round widths up. The context
    // points into nodes, so the vector must not be resized.
    explicit Packer(int size) : nodes(static_cast<std::size_t>(size)) {
        stbrp_init_target(&context, size, size, nodes.data(), size);
    }
};

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

// For example, 0.0625 em is 3 pixels at 48 per em, and at 16 per pixel the value is (128 - 48) /
// 255, about 0.31. Beyond PADDING pixels the result is negative.
float GlyphAtlas::FieldValueOutside(float ems) {
    const float perPixel = static_cast<float>(FontFace::ON_EDGE) / PADDING;
    return (static_cast<float>(FontFace::ON_EDGE) - perPixel * ems * PIXELS_PER_EM) / 255.0f;
}

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages) : _pageSize(pageSize), _maxPages(std::max(maxPages, 1)) {}

GlyphAtlas::~GlyphAtlas() = default;

// The returned pointer stays good while other glyphs are added, since unordered_map does not move
// its elements, but not past Clear.
const GlyphAtlas::Glyph* GlyphAtlas::Find(const FontFace& face, int glyph) {
    const std::uint64_t key = (static_cast<std::uint64_t>(face.Id()) << 32) | static_cast<std::uint32_t>(glyph);
    if (const auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
    if (_full) return nullptr;

    const FontFace::FieldBox box = face.MeasureDistanceField(glyph, PIXELS_PER_EM, PADDING);
    Glyph placed;
    if (box.width > 0 && box.height > 0) {
        std::uint32_t page = 0;
        int x = 0, y = 0;
        // A pixel of gap keeps neighbours out of each other's filtering.
        if (!Place(box.width + 1, box.height + 1, page, x, y)) {
            _full = true;
            Log::Warningf("Text: the glyph atlas is full ({} pages); it is emptied for the next frame", _pageCount);
            return nullptr;
        }
        const float size = static_cast<float>(_pageSize);
        placed.page = page;
        placed.uvMin = glm::vec2(x, y) / size;
        placed.uvMax = glm::vec2(x + box.width, y + box.height) / size;
        // The field counts y down and the box counts it up: top -40 and height 50 span -10 to 40
        // pixels, which are then divided by 48.
        placed.boxMin = glm::vec2(box.left, -(box.top + box.height)) / PIXELS_PER_EM;
        placed.boxMax = glm::vec2(box.left + box.width, -box.top) / PIXELS_PER_EM;
        placed.inked = true;
        _placed.push_back({&face, glyph, page, x, y, box.width, box.height});
        _pending.push_back(_placed.back());
    }
    return &_glyphs.emplace(key, placed).first->second;
}

bool GlyphAtlas::Place(int width, int height, std::uint32_t& page, int& x, int& y) {
    // Checked first, because an oversized rectangle would otherwise open page after page up to the
    // limit.
    if (width > _pageSize || height > _pageSize) return false;
    for (std::size_t i = 0;; ++i) {
        if (i == _packers.size()) {
            if (static_cast<int>(_packers.size()) >= _maxPages) return false;
            // Held by pointer because the stb context points into itself and must not move when
            // _packers grows.
            _packers.push_back(std::make_unique<Packer>(_pageSize));
            _pageCount = std::max(_pageCount, _packers.size());
        }
        stbrp_rect rect{};
        rect.w = width;
        rect.h = height;
        stbrp_pack_rects(&_packers[i]->context, &rect, 1);
        if (rect.was_packed) {
            page = static_cast<std::uint32_t>(i);
            x = rect.x;
            y = rect.y;
            return true;
        }
    }
}

void GlyphAtlas::Rasterise(const FieldSink& sink) {
    ++_serial;
    for (const Pending& p : _pending) {
        FontFace::DistanceField field = p.face->RenderDistanceField(p.glyph, PIXELS_PER_EM, PADDING);
        const int width = std::min(field.width, p.width);
        const int height = std::min(field.height, p.height);
        if (width <= 0 || height <= 0) continue;
        if (width != field.width) {
            // Rows as wide as the place.
            for (int row = 1; row < height; ++row) {
                // Source and destination can overlap, hence memmove. Going from the top down, each
                // row lands on bytes already read.
                std::memmove(field.pixels.data() + static_cast<std::size_t>(row) * width,
                             field.pixels.data() + static_cast<std::size_t>(row) * field.width, static_cast<std::size_t>(width));
            }
        }
        sink({p.page, p.x, p.y, width, height, field.pixels.data()});
    }
    _pending.clear();
}

// _placed includes whatever is still pending, so replacing the queue loses nothing.
void GlyphAtlas::RedrawAll() { _pending = _placed; }

void GlyphAtlas::StartFrame() {
    if (_full) Clear();
}

// Pointers from Find dangle after this; the raised generation tells holders of layouts to make
// them again.
void GlyphAtlas::Clear() {
    _glyphs.clear();
    _placed.clear();
    _pending.clear();
    _packers.clear();
    _full = false;
    ++_generation;
}

}  // namespace engine
