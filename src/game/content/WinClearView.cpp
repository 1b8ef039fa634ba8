#include "game/content/WinClearView.h"

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/content/CharacterTemplates.h"
#include "game/match/FidgoGame.h"

namespace fidgo {
namespace {

glm::vec3 Middle(const Character& character) {
    return character.GetTransform()->GetPosition() +
           glm::vec3(0.0f, CharacterTemplates::BODY_HEIGHT * 0.5f * character.CurrentScale().y, 0.0f);
}

}  // namespace

bool WinClearView::InTheWay(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& body, float radius) {
    const glm::vec3 sight = target - eye;
    const float length = glm::length(sight);
    if (length < 1e-4f) return false;
    const glm::vec3 along = sight / length;
    const float t = glm::dot(body - eye, along);
    // Beside or behind the winner is out of the way.
    if (t <= 0.0f || t >= length - radius) return false;
    return glm::length(body - (eye + along * t)) < radius + CLEARANCE;
}

void WinClearView::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main();
    const CharactersController* roster = FidgoGame::IsAwake() ? FidgoGame::Instance()->CharactersController() : nullptr;
    if (camera == nullptr || roster == nullptr) return;
    const Character* player = nullptr;
    std::vector<Character*> bots;
    for (IDamageReceiver* receiver : roster->Characters()) {
        // Through the object: a cast across the receiver's bases costs more.
        engine::Transform* body = receiver != nullptr ? receiver->Transform() : nullptr;
        auto* character = body != nullptr ? body->GetGameObject()->GetComponent<Character>() : nullptr;
        if (character == nullptr) continue;
        if (character->IndexCharacter() == 0) {
            player = character;
        } else {
            bots.push_back(character);
        }
    }
    const bool winning = player != nullptr && player->CurrentCharacterState() == Character::State::Win;
    const glm::vec3 eye = camera->GetTransform()->GetPosition();
    for (Character* bot : bots) {
        engine::Transform* content = bot->SkinContent();
        if (content == nullptr) continue;
        const bool hide = winning && !bot->Fell() && InTheWay(eye, Middle(*player), Middle(*bot), bot->BodyRadius());
        if (content->GetGameObject()->IsActiveSelf() == !hide) continue;
        content->GetGameObject()->SetActive(!hide);
        bot->ShowLabel(!hide);
    }
}

}  // namespace fidgo
