/*
 * Drives the transforms of a worn skin in two ways: posing its joints, and bursting it into flying
 * pieces. Bind must succeed first, since it records the rest placement that poses, the burst and
 * the reassembly start from. After that Apply writes a pose over the rest values, while FallApart
 * swaps the body for the pieces, Scatter moves them step by step and Reassemble swaps back. The
 * fallen state and its clock link the last three, which do nothing in the wrong state.
 */
#include "game/content/SkinRig.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "game/content/SkinTemplates.h"
#include "game/skins/Skin.h"

namespace fidgo {
namespace {

constexpr glm::vec3 GRAVITY{0.0f, -9.81f, 0.0f};
// Where the pieces burst from, in the broken part's frame: the middle of the body.
constexpr glm::vec3 BURST_CENTRE{0.0f, 0.55f, 0.0f};
// The lower limit keeps the square root in Apply above zero, so a strong squash such as a stretch
// of -1 gives height 0.4 and a finite width.
constexpr float MINIMUM_HEIGHT_FACTOR = 0.4f;

// A spread in [0, 1) that differs from piece to piece: the same pieces fly the same way every
// time, and no random source is touched.
float Spread(std::size_t index, float seed) {
    // Steps by the golden ratio's fraction and keeps what follows the decimal point, which spreads
    // neighbouring pieces well apart. With seed 0.31, index 1 gives 0.928 and index 2 gives 1.546,
    // so 0.546.
    const float x = static_cast<float>(index) * 0.618034f + seed;
    return x - std::floor(x);
}

}  // namespace

// A missing transform gives an empty joint, which Restore and Apply later skip, so a skin may lack
// a head or feet and still be posed.
SkinRig::Joint SkinRig::Joint::Of(engine::Transform* transform) {
    Joint joint;
    if (transform == nullptr) return joint;
    joint.transform = transform;
    joint.position = transform->GetLocalPosition();
    joint.rotation = transform->GetLocalRotation();
    joint.scale = transform->GetLocalScale();
    return joint;
}

void SkinRig::Joint::Restore() const {
    engine::Transform* t = transform.Get();
    if (t == nullptr) return;
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
    t->SetLocalScale(scale);
}

// Starts from a blank rig, so a failed bind leaves nothing bound and a new skin never inherits the
// old pieces or a fallen state. The transforms of the earlier skin are not touched.
bool SkinRig::Bind(Skin& skin, engine::Transform& owner) {
    *this = SkinRig();
    engine::Transform* skeleton = skin.SkeletonTransform();
    engine::Transform* hips = skeleton != nullptr ? skeleton->Find(SkinTemplates::HIPS) : nullptr;
    if (hips == nullptr) return false;
    _skin = &skin;
    _body = skeleton;
    _hips = Joint::Of(hips);
    _head = Joint::Of(hips->Find(SkinTemplates::HEAD));
    _leftFoot = Joint::Of(hips->Find(SkinTemplates::FOOT_LEFT));
    _rightFoot = Joint::Of(hips->Find(SkinTemplates::FOOT_RIGHT));
    for (engine::Transform* piece : skin.MeshTransforms()) {
        if (piece != nullptr) _pieces.push_back({Joint::Of(piece)});
    }
    if (engine::Transform* broken = skin.BrokenTransform()) {
        _broken = broken;
        // Climbs from the broken part until the parent is the owner, to find the outermost object
        // that may be hiding it. If the climb reaches the root without meeting the owner, the
        // broken part itself serves as holder.
        engine::Transform* holder = broken;
        while (holder->GetParent() != nullptr && holder->GetParent() != &owner) holder = holder->GetParent();
        _brokenHolder = holder->GetParent() == &owner ? holder : broken;
    }
    return true;
}

bool SkinRig::IsBoundTo(const Skin* skin) const { return skin != nullptr && _skin.Get() == skin; }

// Each value is computed from the recorded rest placement and not from the current one, so
// repeated calls do not add up and a zero pose returns the joints to rest.
void SkinRig::Apply(const BodyPose& pose) {
    if (engine::Transform* hips = _hips.transform.Get()) {
        const float height = std::max(1.0f + pose.stretch, MINIMUM_HEIGHT_FACTOR);
        // Keeps the volume, as height times width squared stays 1: a height of 0.64 gives a width
        // of 1.25.
        const float width = 1.0f / std::sqrt(height);
        hips->SetLocalPosition(_hips.position + pose.hipsOffset);
        hips->SetLocalRotation(_hips.rotation * engine::EulerToQuat(pose.hipsEuler));
        hips->SetLocalScale(_hips.scale * glm::vec3(width, height, width));
    }
    if (engine::Transform* head = _head.transform.Get()) {
        head->SetLocalRotation(_head.rotation * engine::EulerToQuat(pose.headEuler));
    }
    if (engine::Transform* foot = _leftFoot.transform.Get()) foot->SetLocalPosition(_leftFoot.position + pose.leftFootOffset);
    if (engine::Transform* foot = _rightFoot.transform.Get()) foot->SetLocalPosition(_rightFoot.position + pose.rightFootOffset);
}

void SkinRig::ShowPieces(bool shown) const {
    engine::Transform* holder = _brokenHolder.Get();
    if (holder == nullptr) return;
    if (!shown) {
        holder->GetGameObject()->SetActive(false);
        return;
    }
    // An active object stays hidden under an inactive parent, so showing has to switch on the
    // whole chain from the broken part up to the holder. Hiding needs the holder alone.
    for (engine::Transform* t = _broken.Get(); t != nullptr; t = t->GetParent()) {
        t->GetGameObject()->SetActive(true);
        if (t == holder) break;
    }
}

void SkinRig::FallApart() {
    if (_fallenApart || !IsBound()) return;
    _fallenApart = true;
    _scatterSeconds = 0.0f;
    if (engine::Transform* body = _body.Get()) body->GetGameObject()->SetActive(false);
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        Piece& piece = _pieces[i];
        piece.rest.Restore();
        glm::vec3 outward = piece.rest.position - BURST_CENTRE;
        // Dropping the height makes the push purely sideways, and the upward speed is added
        // separately. A piece straight above or below the centre has no sideways direction left
        // and is sent forward.
        outward.y = 0.0f;
        outward = engine::SafeNormalize(outward);
        if (outward == glm::vec3(0.0f)) outward = engine::kForward;
        // The outward speed lies from 1.6 to 2.8 and the upward speed from 2.6 to 4.2, with
        // different seeds so that the two do not rise together.
        piece.velocity = outward * (1.6f + 1.2f * Spread(i, 0.31f)) + engine::kUp * (2.6f + 1.6f * Spread(i, 0.77f));
        piece.euler = engine::QuatToEuler(piece.rest.rotation);
        const float turn = 240.0f + 300.0f * Spread(i, 0.13f);
        piece.spin = glm::vec3(i % 2 == 0 ? turn : -turn, 0.6f * turn, i % 3 == 0 ? -0.4f * turn : 0.4f * turn);
    }
    ShowPieces(true);
}

void SkinRig::Scatter(float deltaTime) {
    if (!_fallenApart || deltaTime <= 0.0f) return;
    const float end = FLIGHT_SECONDS + SHRINK_SECONDS;
    if (_scatterSeconds >= end) return;
    // The clock stops exactly at the end, 2.2 seconds, so the pieces are hidden once and later
    // calls return early. The rig still counts as fallen apart until Reassemble.
    _scatterSeconds = std::min(_scatterSeconds + deltaTime, end);
    if (_scatterSeconds >= end) {
        ShowPieces(false);
        return;
    }
    // The pieces fly in the broken part's frame, which the character's growth scales: gravity is
    // taken into that frame so that they fall the same in every size.
    glm::vec3 gravity = GRAVITY;
    if (const engine::Transform* broken = _broken.Get()) {
        // With a uniform world scale of 2 the local pull is 4.905, which the doubled frame turns
        // back into 9.81 in the world.
        gravity = glm::inverse(glm::mat3(broken->LocalToWorld())) * GRAVITY;
    }
    // Full size up to 1.4 seconds, then a straight line down to nothing: at 1.8 seconds the size
    // is 0.5.
    const float size = 1.0f - engine::Clamp01((_scatterSeconds - FLIGHT_SECONDS) / SHRINK_SECONDS);
    for (Piece& piece : _pieces) {
        engine::Transform* t = piece.rest.transform.Get();
        if (t == nullptr) continue;
        piece.velocity += gravity * deltaTime;
        piece.euler += piece.spin * deltaTime;
        t->SetLocalPosition(t->GetLocalPosition() + piece.velocity * deltaTime);
        t->SetLocalEulerAngles(piece.euler);
        t->SetLocalScale(piece.rest.scale * size);
    }
}

void SkinRig::Reassemble() {
    if (!_fallenApart) return;
    _fallenApart = false;
    // The flight has moved, turned and shrunk the pieces, so their rest placement is written back
    // for the next time they are shown.
    for (const Piece& piece : _pieces) piece.rest.Restore();
    ShowPieces(false);
    if (engine::Transform* body = _body.Get()) body->GetGameObject()->SetActive(true);
}

}  // namespace fidgo
