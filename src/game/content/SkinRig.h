#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/content/BodyPose.h"

namespace engine {
class Transform;
}

namespace fidgo {

class Skin;

// The movable parts of the skin a character wears: its joints with the rest placement recorded
// when it is bound, and its broken pieces. Poses are applied relative to that rest placement.
// Falling apart hides the body, shows the broken pieces and sends them flying on ballistic paths
// (drawn only: the pieces have no colliders, and nothing of the match reads them); reassembling
// puts every piece back and shows the body again.
class SkinRig {
public:
    // The pieces fly this long, then shrink away over the next SHRINK_SECONDS and are hidden.
    static constexpr float FLIGHT_SECONDS = 1.4f;
    static constexpr float SHRINK_SECONDS = 0.8f;

    // Binds to `skin`, worn under `owner` (the object whose animator poses it). False, with
    // nothing bound, when the skin has no skeleton with hips.
    bool Bind(Skin& skin, engine::Transform& owner);
    bool IsBoundTo(const Skin* skin) const;
    bool IsBound() const { return _skin.Get() != nullptr; }

    void Apply(const BodyPose& pose);

    void FallApart();
    // Moves the flying pieces on by `deltaTime` seconds.
    void Scatter(float deltaTime);
    void Reassemble();
    bool IsFallenApart() const { return _fallenApart; }

private:
    struct Joint {
        engine::Ref<engine::Transform> transform;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};

        static Joint Of(engine::Transform* transform);
        void Restore() const;
    };
    struct Piece {
        Joint rest;
        glm::vec3 velocity{0.0f};
        glm::vec3 euler{0.0f};
        glm::vec3 spin{0.0f};  // degrees per second
    };

    void ShowPieces(bool shown) const;

    engine::Ref<Skin> _skin;
    engine::Ref<engine::Transform> _body;
    engine::Ref<engine::Transform> _broken;
    // The outermost hidden holder of the broken part below the owner: shown with the pieces.
    engine::Ref<engine::Transform> _brokenHolder;
    Joint _hips;
    Joint _head;
    Joint _leftFoot;
    Joint _rightFoot;
    std::vector<Piece> _pieces;
    float _scatterSeconds = 0.0f;
    bool _fallenApart = false;
};

}  // namespace fidgo
