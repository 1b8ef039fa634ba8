#include "game/content/Content.h"

#include "engine/core/Log.h"
#include "game/content/CharacterTemplates.h"
#include "game/content/Layers.h"
#include "game/content/LocationTemplates.h"
#include "game/content/ScreenTemplates.h"
#include "game/content/SkinTemplates.h"
#include "game/content/UiPictures.h"

namespace fidgo {

bool Content::Register() {
    Layers::Setup();
    SkinTemplates::RegisterAll();
    CharacterTemplates::RegisterAll();
    ScreenTemplates::RegisterAll();
    // Pictures missing from the atlas are logged and not drawn; the game still plays.
    UiPictures::Register();
    if (LocationTemplates::RegisterAll() == 0) {
        engine::Log::Error("No platform could be read from the game's data");
        return false;
    }
    return true;
}

}  // namespace fidgo
