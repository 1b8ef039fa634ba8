#pragma once

#include "game/localization/DTextSource.h"

namespace fidgo {

// The game's own text source: the table "Localization" in the device's language.
class DLocalizationManager : public DTextSource {
public:
    static constexpr const char* RESOURCE_NAME = "Localization";
    static constexpr const char* AUTO_OBJECT_NAME = "Auto_DLocalizationManager";

    // The held instance while it lives; else the first active one in the loaded worlds; else a
    // new one on an object "Auto_DLocalizationManager" of the current world, loaded at once.
    // A world load destroys the created object, so the next access creates and loads another.
    static DLocalizationManager* Instance();
};

}  // namespace fidgo
