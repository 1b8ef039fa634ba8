/*
 * Each late update projects the middle of the player's body into the view and, when it falls
 * outside, stands an arrow at the edge that points towards it. Place does the geometry without
 * touching the scene; LateUpdate gathers camera, game state and player, and hides the arrow when
 * one of them is absent, the player fell or is in view. The arrow is two flat meshes, a wider rim
 * and a band tinted with the player's colour.
 */
#include "game/content/PlayerPointer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/content/CharacterTemplates.h"
#include "game/content/FlatShapes.h"
#include "game/content/GameMaterials.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"

namespace fidgo {
namespace {

// An arrow pointing up (+y), `grow` wider all round, for the rim behind the band.
FlatShapes Arrow(float grow) {
    FlatShapes shapes;
    // The slanted sides need more than `grow` at the corners for an even rim: with 0.035 the tip
    // goes from 0.2 to 0.256 and the half width from 0.17 to 0.226.
    shapes.Triangle({0.0f, 0.2f + grow * 1.6f}, {-0.17f - grow * 1.6f, 0.0f - grow}, {0.17f + grow * 1.6f, 0.0f - grow});
    const glm::vec2 a{-0.065f - grow, -0.16f - grow}, b{0.065f + grow, -0.16f - grow};
    const glm::vec2 c{0.065f + grow, 0.0f}, d{-0.065f - grow, 0.0f};
    shapes.Triangle(a, b, c);
    shapes.Triangle(a, c, d);
    return shapes;
}

engine::MeshRenderer* AddArrowPart(engine::GameObject& arrow, const char* name, float grow, float depth) {
    engine::GameObject* part = engine::GameObject::Create(name, arrow.GetTransform());
    part->GetTransform()->SetLocalPosition({0.0f, 0.0f, depth});
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(Arrow(grow).BuildStanding(name));
    renderer->SetSharedMaterial(GameMaterials::Marker());
    return renderer;
}

}  // namespace

std::optional<PlayerPointer::Placement> PlayerPointer::Place(const glm::vec3& viewport, float aspect) {
    const bool inFront = viewport.z > 0.0f;
    if (inFront && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f) return std::nullopt;
    // Behind the camera the picture is mirrored through its middle.
    glm::vec2 off(viewport.x - 0.5f, viewport.y - 0.5f);
    // Turning the offset round undoes that mirroring, so the arrow points the way the view must
    // turn.
    if (!inFront) off = -off;
    if (glm::length(off) < 1e-4f) off = {0.0f, -1.0f};
    const float half = 0.5f - EDGE_INSET;
    // Scales the offset until the first axis meets the inset edge. For a viewport point (1.5, 1.0)
    // the offset is (1, 0.5), half is 0.43 and reach is min(0.43, 0.86), so the arrow stands at
    // (0.93, 0.715). An axis with almost no offset gets a huge reach and leaves the choice to the
    // other.
    const float reach = std::min(std::abs(off.x) > 1e-6f ? half / std::abs(off.x) : 1e6f,
                                 std::abs(off.y) > 1e-6f ? half / std::abs(off.y) : 1e6f);
    // Viewport units are longer across than up in a wide picture, so x is scaled by the aspect to
    // get the true angle on the screen.
    return Placement{glm::vec2(0.5f) + off * reach, glm::normalize(glm::vec2(off.x * aspect, off.y))};
}

PlayerPointer* PlayerPointer::Create() {
    engine::GameObject* object = engine::GameObject::Create("PlayerPointer");
    auto* pointer = object->AddComponent<PlayerPointer>();
    pointer->_arrow = engine::GameObject::Create("Arrow", object->GetTransform());
    AddArrowPart(*pointer->_arrow, "PointerRim", 0.035f, 0.01f);
    pointer->_band = AddArrowPart(*pointer->_arrow, "PointerBand", 0.0f, 0.0f);
    pointer->_arrow->SetActive(false);
    return pointer;
}

void PlayerPointer::LateUpdate() {
    if (_arrow == nullptr) return;
    const engine::Camera* camera = engine::Camera::Main();
    const bool playing = GameManager::IsAwake() && GameManager::Instance()->CurrentStateGame() == StateGameEnum::Game;
    const CharactersController* roster = FidgoGame::IsAwake() ? FidgoGame::Instance()->CharactersController() : nullptr;
    IDamageReceiver* receiver = roster != nullptr ? roster->Player() : nullptr;
    engine::Transform* body = receiver != nullptr ? receiver->Transform() : nullptr;
    const Character* player = body != nullptr ? body->GetGameObject()->GetComponent<Character>() : nullptr;
    std::optional<Placement> placement;
    if (camera != nullptr && playing && player != nullptr && !player->Fell()) {
        const glm::vec3 middle = body->GetPosition() + glm::vec3(0.0f, CharacterTemplates::BODY_HEIGHT * 0.5f, 0.0f);
        placement = Place(camera->WorldToViewportPoint(middle), camera->Aspect());
    }
    // Only the child arrow is switched, not the object that carries this component.
    _arrow->SetActive(placement.has_value());
    // A placement exists only if camera, body and player were all found, so they are used below
    // without further checks.
    if (!placement) return;
    const engine::Transform* view = camera->GetTransform();
    // The angle that turns the arrow's +y onto the direction: for (1, 0), pointing right, it is
    // atan2(-1, 0), a quarter turn clockwise.
    const float roll = std::atan2(-placement->direction.x, placement->direction.y);
    _arrow->GetTransform()->SetPositionAndRotation(
        camera->ViewportToWorldPoint({placement->position, DISTANCE}),
        view->GetRotation() * glm::angleAxis(roll, glm::vec3(0.0f, 0.0f, 1.0f)));
    if (_band != nullptr) _band->GetMaterial()->SetMainColor(player->BaseColor());
}

}  // namespace fidgo
