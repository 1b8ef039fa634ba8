/*
 * Packs named pictures onto one page and paints them on demand. Add reserves a place and texture
 * coordinates and queues the name; Rasterise paints the queue, copies the results into the page
 * and raises the revision. Texture coordinates depend on the page height, so Grow works them out
 * again for the pictures already registered, while pixel positions stay. After ReleasePixels, the
 * next Rasterise with anything queued paints everything; with an empty queue it returns at once,
 * so PaintAll has to come first.
 */
#include "engine/render/ui/UiAtlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/ui/UiPainter.h"

namespace engine {

// The context keeps pointers into `nodes`, so both must live equally long. One node per pixel of
// width lets the packer place widths exactly.
struct UiAtlas::Packer {
    stbrp_context context;
    std::vector<stbrp_node> nodes;

    Packer(int width, int height) : nodes(static_cast<std::size_t>(width)) {
        stbrp_init_target(&context, width, height, nodes.data(), width);
    }
};

UiAtlas& UiAtlas::Shared() {
    static UiAtlas atlas;
    return atlas;
}

UiAtlas::UiAtlas(int width, int height)
    : _width(std::max(width, 1)), _maxHeight(std::max(height, 1)), _packer(std::make_unique<Packer>(_width, _maxHeight)) {}

// Defined here because unique_ptr needs the complete Packer to delete it.
UiAtlas::~UiAtlas() = default;

bool UiAtlas::Add(const std::string& name, glm::ivec2 size, const Borders& borders, PaintFunction paint,
                  float pixelsPerUnit) {
    if (size.x <= 0 || size.y <= 0 || borders.left < 0 || borders.right < 0 || borders.top < 0 || borders.bottom < 0 ||
        borders.left + borders.right > size.x || borders.top + borders.bottom > size.y || !paint) {
        Log::Errorf("UI atlas: the picture '{}' has a bad size or borders", name);
        return false;
    }
    Picture picture;
    picture.size = size;
    picture.borders = borders;
    picture.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;

    if (auto known = _entries.find(name); known != _entries.end()) {
        // The place was packed for the old size, and nothing is ever given back to the packer.
        if (known->second.picture.size != size) {
            Log::Errorf("UI atlas: the picture '{}' is registered again with another size", name);
            return false;
        }
        picture.position = known->second.picture.position;
    } else {
        stbrp_rect rect{};
        // A 100x50 picture takes 108x58, and its position below skips the gap at the top left.
        rect.w = size.x + 2 * GAP;
        rect.h = size.y + 2 * GAP;
        stbrp_pack_rects(&_packer->context, &rect, 1);
        if (!rect.was_packed) {
            Log::Errorf("UI atlas: no room for the picture '{}' ({}x{})", name, size.x, size.y);
            return false;
        }
        picture.position = {rect.x + GAP, rect.y + GAP};
        // Comes before PlaceUv, which divides by the height. Grow does not reach this picture, as
        // it is not yet in _entries.
        Grow(rect.y + rect.h);
    }
    PlaceUv(picture);
    _entries[name] = {picture, std::move(paint)};
    if (std::find(_pending.begin(), _pending.end(), name) == _pending.end()) _pending.push_back(name);
    return true;
}

void UiAtlas::Grow(int rows) {
    if (rows <= _height) return;
    // 70 rows give (70 + 63) / 64 * 64 = 128, if the page may be that high.
    _height = std::min(_maxHeight, (rows + ROW_STEP - 1) / ROW_STEP * ROW_STEP);
    for (auto& [name, entry] : _entries) PlaceUv(entry.picture);
}

void UiAtlas::PlaceUv(Picture& picture) const {
    const glm::vec2 page(_width, _height);
    picture.uvMin = glm::vec2(picture.position) / page;
    picture.uvMax = glm::vec2(picture.position + picture.size) / page;
}

const UiAtlas::Picture* UiAtlas::Find(std::string_view name) const {
    const auto it = _entries.find(name);
    return it == _entries.end() ? nullptr : &it->second.picture;
}

std::vector<std::string> UiAtlas::Names() const {
    std::vector<std::string> names;
    names.reserve(_entries.size());
    for (const auto& [name, entry] : _entries) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void UiAtlas::PaintAll() {
    _pending.clear();
    for (const auto& [name, entry] : _entries) _pending.push_back(name);
}

void UiAtlas::ReleasePixels() {
    if (_pixels.empty()) return;
    // clear() would keep the memory allocated; the swap frees it.
    std::vector<std::uint8_t>().swap(_pixels);
    _released = true;
}

void UiAtlas::Rasterise() {
    if (_pending.empty()) return;
    if (_released) {
        PaintAll();
        _released = false;
    }
    // Rows from the top: a page that grew keeps what it had painted where it was.
    _pixels.resize(static_cast<std::size_t>(_width) * _height * 4, 0);
    for (const std::string& name : _pending) {
        const Entry& entry = _entries.at(name);
        const Picture& picture = entry.picture;
        UiPainter painter(picture.size.x, picture.size.y);
        entry.paint(painter);
        const std::vector<std::uint8_t> bytes = painter.ToBytes();
        const std::size_t row = static_cast<std::size_t>(picture.size.x) * 4;
        // The page is wider than the picture, so each row is copied to its own offset.
        for (int y = 0; y < picture.size.y; ++y) {
            std::memcpy(_pixels.data() + (static_cast<std::size_t>(picture.position.y + y) * _width + picture.position.x) * 4,
                        bytes.data() + static_cast<std::size_t>(y) * row, row);
        }
    }
    _pending.clear();
    ++_revision;
}

}  // namespace engine
