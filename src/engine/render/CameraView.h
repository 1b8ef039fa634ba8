#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {

// Shows a camera's picture in the rect of its UI node, in the UI's drawing order: over what the
// canvases draw before the node, under what they draw after it (its children included), faded
// with the groups over it. The picture is drawn at the rect's aspect and starts clear where the
// camera draws nothing (a DepthOnly camera shows the UI beneath). Give the camera the output
// UiView so that it draws nowhere else; while the node is inactive or the camera disabled,
// nothing is drawn.
class CameraView : public Component {
public:
    Ref<Camera> camera;
};

}  // namespace engine
