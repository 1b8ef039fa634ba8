#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace fidgo {

class FidgoObject;

// Puts the owner's pattern on every bubble that changes owner, in matches whose bubbles show
// their owners' patterns (SpawnController::ShowsOwnerPatterns): more bots than colours, or the
// player's choice. Elsewhere the marks stay hidden.
class OwnerMarks : public engine::Component {
public:
    // Marks the bubble with its owner's pattern, or hides the mark where patterns do not show.
    static void Mark(FidgoObject& bubble);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<>::Id _listener = 0;
};

}  // namespace fidgo
