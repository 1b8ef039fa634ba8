#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that take touches (engine widgets and game components alike).
// A touch goes to the nearest handler on the touched graphic's node or above it. The handler
// that took the press gets every drag and the release of that pointer, wherever they land, and
// a click when the release lands on it again. Only active and enabled handlers are called.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // False lets touches pass on to the next handler above (a label that has nothing to click).
    virtual bool HandlesPointer() const { return true; }

    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
};

}  // namespace engine
