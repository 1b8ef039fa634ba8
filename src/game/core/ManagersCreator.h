#pragma once

#include <memory>
#include <string>

#include "engine/assets/ConfigReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/core/StateGameEnum.h"

namespace fidgo {

class DefaultProfile;

// The start-up component of a world. The first one created sets up the long-lived managers in a
// fixed order; any later one (a later world, or the same world loaded again) does nothing.
class ManagersCreator : public engine::Component {
public:
    static constexpr const char* ASSET_NAME = "ManagersCreator";

    bool isDebug = true;
    StateGameEnum curStateGame = StateGameEnum::Menu;
    engine::AudioClip musicAudioClip;
    float musicValue = 1.0f;
    std::string profileName = "MainProfile";
    bool clearProfile = false;
    std::shared_ptr<DefaultProfile> defaultProfile;

    // The fields as the game's data sets them (data/config/ManagersCreator.json).
    static bool Read(const engine::ConfigReader& reader, ManagersCreator& out);
    // Adds a start-up component configured from the data to `object`.
    static ManagersCreator* AddTo(engine::GameObject& object);

protected:
    void Awake() override;
};

}  // namespace fidgo
