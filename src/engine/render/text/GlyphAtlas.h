#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class FontFace;

// Glyphs as signed distance fields on square one-channel pages, shared by every text drawn. A
// glyph gets its place the first time it is asked for; its pixels are drawn only when a drawing
// backend calls Rasterise, so headless runs lay text out without drawing a single glyph. The
// atlas keeps places, not pixels: Rasterise hands each field to the backend, which copies it into
// its own page (a texture), so no page is held twice. A field
// reaches PADDING pixels beyond the outline (room for outlines and soft edges) and is sharp from
// well below PIXELS_PER_EM to a few times above it.
//
// When every page is full the glyph is not placed (not drawn this frame) and the atlas is
// emptied at the start of the next frame, to be filled again with what is shown then.
class GlyphAtlas {
public:
    static constexpr int PAGE_SIZE = 1024;
    static constexpr int MAX_PAGES = 8;
    static constexpr float PIXELS_PER_EM = 48.0f;
    static constexpr int PADDING = 8;

    struct Glyph {
        std::uint32_t page = 0;
        // Texture coordinates of the field, from the page's top-left corner.
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        // The field's box in ems from the pen position on the baseline, y up.
        glm::vec2 boxMin{0.0f};
        glm::vec2 boxMax{0.0f};
        // False for glyphs without ink (spaces): nothing to draw.
        bool inked = false;
    };

    // A glyph's field as Rasterise draws it: `width` x `height` pixels, rows from the top, for its
    // place at (x, y) on `page`. The pixels last only during the call that hands them over.
    struct Field {
        std::uint32_t page = 0;
        int x = 0, y = 0, width = 0, height = 0;
        const std::uint8_t* pixels = nullptr;
    };
    using FieldSink = std::function<void(const Field&)>;

    // The atlas the game's text shares.
    static GlyphAtlas& Shared();
    // The value (0..1) a glyph's field has `ems` outside its outline (0: on it), for drawing
    // edges and outlines at a distance from the outline.
    static float FieldValueOutside(float ems);

    explicit GlyphAtlas(int pageSize = PAGE_SIZE, int maxPages = MAX_PAGES);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph's place; null when no page has room for it. The face must outlive the glyph's
    // place (until the atlas is emptied).
    const Glyph* Find(const FontFace& face, int glyph);
    // Draws the fields of the glyphs placed since the last call and hands each to `sink`.
    void Rasterise(const FieldSink& sink);
    // Queues every placed glyph to be drawn again, for a backend whose pages start blank.
    void RedrawAll();
    // Empties a full atlas; call at the start of a frame, before any text is laid out.
    void StartFrame();
    void Clear();

    int PageSize() const { return _pageSize; }
    // Pages that have held glyphs since the atlas was made; emptying keeps the count, so that a
    // backend's pages stay in use.
    std::size_t PageCount() const { return _pageCount; }
    std::size_t GlyphCount() const { return _glyphs.size(); }
    std::size_t PendingCount() const { return _pending.size(); }
    bool IsFull() const { return _full; }
    // Changes whenever the atlas is emptied: layouts made before then point at glyphs that are
    // gone, and pages drawn before then are to be blanked.
    std::uint64_t Generation() const { return _generation; }
    // Changes with every Rasterise: a backend that finds it moved on since its own last call has
    // missed fields another backend was handed, and redraws them all.
    std::uint64_t Serial() const { return _serial; }

private:
    struct Packer;
    struct Pending {
        const FontFace* face;
        int glyph;
        std::uint32_t page;
        int x, y, width, height;
    };

    bool Place(int width, int height, std::uint32_t& page, int& x, int& y);

    int _pageSize;
    int _maxPages;
    std::size_t _pageCount = 0;
    std::vector<std::unique_ptr<Packer>> _packers;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    // Every glyph with ink placed since the atlas was last emptied, and those not yet drawn.
    std::vector<Pending> _placed;
    std::vector<Pending> _pending;
    bool _full = false;
    std::uint64_t _generation = 0;
    std::uint64_t _serial = 0;
};

}  // namespace engine
