/*
 * Shows a short-lived "-10" above a bubble that owner 0 loses to another owner. A fixed pool of
 * hidden text objects is made on waking, and a listener on the bubble pop event, held while the
 * component is enabled, hands out the next one in turn. Update then ages the visible signs,
 * lifting, fading and turning them to the camera until their time is up and they go back to being
 * hidden.
 */
#include "game/content/StolenSigns.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/match/FidgoObject.h"

namespace fidgo {
namespace {

constexpr engine::Color SIGN_COLOR{1.0f, 0.22f, 0.2f, 1.0f};
constexpr float SIGN_FONT_SIZE = 40.0f;
// The score list shows ten points per bubble.
constexpr const char* SIGN_TEXT = "-10";

}  // namespace

void StolenSigns::Awake() {
    for (int i = 0; i < POOL_SIZE; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Stolen_" + std::to_string(i + 1), GetTransform());
        auto* text = object->AddComponent<engine::Text>();
        text->fontSize = SIGN_FONT_SIZE;
        text->bold = true;
        text->color = SIGN_COLOR;
        text->SetText(SIGN_TEXT);
        object->SetActive(false);
        _signs.push_back({text});
    }
}

void StolenSigns::OnEnable() {
    _listener = FidgoObject::Popped().Add(this, [this](FidgoObject& bubble, const FidgoObject::Pop& pop) {
        // Owner 0 must have held the bubble before and someone else must hold it now, so owner 0
        // popping its own bubble again shows nothing.
        if (pop.previousOwner == 0 && pop.owner != 0) Show(bubble.GetTransform()->GetPosition());
    });
}

// Pairs with OnEnable. The listener captures this component, so it must not stay registered after
// the component is disabled.
void StolenSigns::OnDisable() { FidgoObject::Popped().Remove(_listener); }

int StolenSigns::Showing() const {
    return static_cast<int>(std::count_if(_signs.begin(), _signs.end(), [](const Sign& sign) {
        return sign.text && sign.text->GetGameObject()->IsActiveSelf();
    }));
}

void StolenSigns::Show(const glm::vec3& bubble) {
    if (_signs.empty()) return;
    // The pool is used as a ring. All signs live equally long, so the next slot is the one shown
    // longest ago, and when none is free the oldest sign jumps to the new bubble.
    Sign& sign = _signs[_next];
    _next = (_next + 1) % _signs.size();
    if (!sign.text) return;
    sign.start = bubble + glm::vec3(0.0f, START_HEIGHT, 0.0f);
    sign.age = 0.0f;
    sign.text->GetTransform()->SetPosition(sign.start);
    sign.text->GetGameObject()->SetActive(true);
}

void StolenSigns::Update() {
    const engine::Camera* camera = engine::Camera::Main();
    for (Sign& sign : _signs) {
        engine::Text* text = sign.text.Get();
        if (text == nullptr || !text->GetGameObject()->IsActiveSelf()) continue;
        sign.age += engine::Time::DeltaTime();
        if (sign.age >= LIFETIME) {
            text->GetGameObject()->SetActive(false);
            continue;
        }
        const float t = sign.age / LIFETIME;
        text->GetTransform()->SetPosition(sign.start + glm::vec3(0.0f, RISE * t, 0.0f));
        // The fade starts slowly and ends fast: halfway through its life a sign still has an alpha
        // of 0.75.
        text->color.a = 1.0f - t * t;
        if (camera != nullptr) {
            const engine::Transform* view = camera->GetTransform();
            // Uses the reverse of the camera's view direction and not the direction to the camera,
            // so all signs stay parallel to the screen wherever they are. Without a main camera
            // they keep their last rotation.
            text->GetTransform()->SetRotation(engine::LookRotation(-view->Forward(), view->Up()));
        }
    }
}

}  // namespace fidgo
