/*
 * Watches for the player's win and, while it lasts, tests the other characters of the roster
 * against the line from the camera to the player. Those in the way are hidden and remembered in
 * _hidden, which decides who is shown again. As soon as the win ends, or the camera, roster or
 * player cannot be found, the remembered ones are shown and the list is emptied.
 */
#include "game/content/WinClearView.h"

#include <algorithm>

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

// Half the body's height above its position, following its current scale: at a vertical scale of 2
// the point lies one whole BODY_HEIGHT up.
glm::vec3 Middle(const Character& character) {
    return character.GetTransform()->GetPosition() +
           glm::vec3(0.0f, CharacterTemplates::BODY_HEIGHT * 0.5f * character.CurrentScale().y, 0.0f);
}

}  // namespace

// Projects the body onto the sight line and compares its distance from the nearest point there.
// With the eye at 0, the target 10 ahead and a radius of 0.6, a body 5 ahead and 1 aside is in the
// way, as 1 < 0.6 + 0.45; one 9.5 ahead is not, as 9.5 >= 10 - 0.6.
bool WinClearView::InTheWay(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& body, float radius) {
    const glm::vec3 sight = target - eye;
    const float length = glm::length(sight);
    // Eye and target almost coincide: there is no direction to divide out.
    if (length < 1e-4f) return false;
    const glm::vec3 along = sight / length;
    const float t = glm::dot(body - eye, along);
    // Beside or behind the winner is out of the way.
    if (t <= 0.0f || t >= length - radius) return false;
    return glm::length(body - (eye + along * t)) < radius + CLEARANCE;
}

void WinClearView::Show(Character& bot, bool show) {
    if (engine::Transform* content = bot.SkinContent()) content->GetGameObject()->SetActive(show);
    bot.ShowLabel(show);
}

void WinClearView::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main();
    // A null here passes down through the next pointers and ends as "not winning", which also
    // restores the hidden bots.
    const CharactersController* roster = FidgoGame::IsAwake() ? FidgoGame::Instance()->CharactersController() : nullptr;
    // The roster's first character is the player.
    IDamageReceiver* first = roster != nullptr ? roster->LiveCharacter(0) : nullptr;
    engine::Transform* playerBody = first != nullptr ? first->Transform() : nullptr;
    const Character* player = playerBody != nullptr ? playerBody->GetGameObject()->GetComponent<Character>() : nullptr;
    const bool winning = camera != nullptr && player != nullptr && player->IndexCharacter() == 0 &&
                         player->CurrentCharacterState() == Character::State::Win;
    if (!winning) {
        for (const engine::Ref<Character>& bot : _hidden) {
            if (Character* shown = bot.Get()) Show(*shown, true);
        }
        _hidden.clear();
        return;
    }
    const glm::vec3 eye = camera->GetTransform()->GetPosition();
    const glm::vec3 winner = Middle(*player);
    for (IDamageReceiver* receiver : roster->Characters()) {
        // Through the object: a cast across the receiver's bases costs more.
        engine::Transform* body = receiver != nullptr ? receiver->Transform() : nullptr;
        Character* bot = body != nullptr ? body->GetGameObject()->GetComponent<Character>() : nullptr;
        if (bot == nullptr || bot == player || bot->SkinContent() == nullptr) continue;
        // A fallen bot never counts as in the way, so one hidden before its fall is shown again.
        const bool hide = !bot->Fell() && InTheWay(eye, winner, Middle(*bot), bot->BodyRadius());
        // Searched anew for each bot, since adding to or erasing from the vector invalidates its
        // iterators.
        const auto hidden = std::find_if(_hidden.begin(), _hidden.end(), [bot](const engine::Ref<Character>& r) { return r.Get() == bot; });
        // Acts only on a change.
        if (hide == (hidden != _hidden.end())) continue;
        Show(*bot, !hide);
        if (hide) {
            _hidden.emplace_back(bot);
        } else {
            _hidden.erase(hidden);
        }
    }
}

}  // namespace fidgo
