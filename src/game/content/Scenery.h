#pragma once

namespace engine {
class Camera;
}

namespace fidgo {

// The world around the platform, drawn only: a bright sky, a sea of soft clouds far below, a ring
// of clouds on the horizon and small floating islands below and around, so that the void under
// the platform reads as depth. Everything is merged into two meshes (two draw calls) of a few
// thousand triangles, with no colliders, and placed the same every time.
class Scenery {
public:
    // Below the platform's top (y = 0): where the cloud sea lies.
    static constexpr float CLOUD_SEA_HEIGHT = -48.0f;

    // Gives `camera` the sky's colours.
    static void PaintSky(engine::Camera& camera);
    // Builds the clouds and islands into the current world.
    static void Build();
};

}  // namespace fidgo
