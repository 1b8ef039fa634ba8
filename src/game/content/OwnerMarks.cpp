/*
 * Listens to the pops of all bubbles and, when one changes owner, brings its mark up to date. Mark
 * goes from the bubble's owner index through the match's roster to the live character, whose
 * pattern and base colour it hands to the OwnerMark. When a link of that chain is absent or the
 * match shows no patterns, an existing mark is hidden instead.
 */
#include "game/content/OwnerMarks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/content/OwnerMark.h"
#include "game/match/FidgoGame.h"
#include "game/match/FidgoObject.h"
#include "game/match/SpawnController.h"

namespace fidgo {

void OwnerMarks::OnEnable() {
    _listener = FidgoObject::Popped().Add(this, [](FidgoObject& bubble, const FidgoObject::Pop& pop) {
        if (pop.OwnerChanged()) Mark(bubble);
    });
}

void OwnerMarks::OnDisable() { FidgoObject::Popped().Remove(_listener); }

namespace {

// Marks are made on the dome (OwnerMark::Create): only its children are looked at.
OwnerMark* MarkOn(const FidgoObject& bubble) {
    const engine::Transform* dome = bubble.BubbleOnTransform();
    if (dome == nullptr) return nullptr;
    for (engine::Transform* child : dome->Children()) {
        if (auto* mark = child->GetGameObject()->GetComponent<OwnerMark>()) return mark;
    }
    return nullptr;
}

}  // namespace

void OwnerMarks::Mark(FidgoObject& bubble) {
    OwnerMark* mark = MarkOn(bubble);
    // The awake check comes first, so Instance is not called without a game; spawn and roster then
    // stay null and the hiding branch below is taken.
    FidgoGame* game = FidgoGame::IsAwake() ? FidgoGame::Instance() : nullptr;
    const SpawnController* spawn = game != nullptr ? game->SpawnController() : nullptr;
    const CharactersController* roster = game != nullptr ? game->CharactersController() : nullptr;
    const int owner = bubble.OwnerObject();
    // A negative owner must be turned away before the cast, which would make a huge index of -1.
    IDamageReceiver* receiver = roster != nullptr && owner >= 0 ? roster->LiveCharacter(static_cast<std::size_t>(owner)) : nullptr;
    const Character* character =
        receiver != nullptr && receiver->Transform() != nullptr ? receiver->Transform()->GetGameObject()->GetComponent<Character>() : nullptr;
    if (spawn == nullptr || character == nullptr || !spawn->ShowsOwnerPatterns()) {
        if (mark != nullptr) mark->Hide();
        return;
    }
    // Made at the bubble's first mark: most matches show none.
    if (mark == nullptr && bubble.BubbleOnTransform() != nullptr) mark = OwnerMark::Create(*bubble.BubbleOnTransform());
    if (mark != nullptr) mark->Show(character->OwnerPattern(), character->BaseColor());
}

}  // namespace fidgo
