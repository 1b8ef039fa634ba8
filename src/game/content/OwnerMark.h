#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace fidgo {

// The owner's pattern on top of a bubble's dome: a small flat symbol that goes down and up with
// the dome, in white or ink, whichever stands out on the owner's colour. Hidden until shown.
class OwnerMark : public engine::Component {
public:
    // The symbols: OwnerLookDeal::PATTERN_COUNT of them for the bots, then the player's star.
    static constexpr int SYMBOL_COUNT = 9;
    // Height of the symbols above the bubble's base, at the top of the raised dome.
    static constexpr float TOP = 0.4f;

    // The symbol of pattern `pattern` (wrapped into range).
    static const std::shared_ptr<engine::Mesh>& Symbol(int pattern);
    // White on a dark colour, ink on a light one.
    static engine::Color InkFor(const engine::Color& ownerColor);

    // A hidden mark on the dome.
    static OwnerMark* Create(engine::Transform& dome);

    void Show(int pattern, const engine::Color& ownerColor);
    void Hide();
    bool IsShown() const;
    int Pattern() const { return _pattern; }

private:
    engine::MeshRenderer* _renderer = nullptr;
    int _pattern = -1;
    // What the renderer holds (kept while hidden): a show of the same needs no change.
    bool _drawn = false;
    int _drawnPattern = 0;
    engine::Color _drawnInk;
};

}  // namespace fidgo
