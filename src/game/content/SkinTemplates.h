#pragma once

namespace fidgo {

// The nine skins, registered as templates "Skin_1" to "Skin_9". Each is a rounded body in the
// character's colour with a face and its own accessories, a skeleton of named joints that the
// poses move, and a set of broken pieces that scatter when the character falls apart.
class SkinTemplates {
public:
    static constexpr int COUNT = 9;
    static constexpr float BODY_RADIUS = 0.42f;
    static constexpr float BODY_HEIGHT = 1.3f;
    // The joints the poses move: the hips carry the body and the feet, the head the face and
    // the accessories.
    static constexpr const char* HIPS = "Hips";
    static constexpr const char* HEAD = "Head";
    static constexpr const char* FOOT_LEFT = "FootLeft";
    static constexpr const char* FOOT_RIGHT = "FootRight";

    static void RegisterAll();
};

}  // namespace fidgo
