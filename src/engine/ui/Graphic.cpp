#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::Rect() const { return dynamic_cast<RectTransform*>(GetTransform()); }

}  // namespace engine
