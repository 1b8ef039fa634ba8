// The game's data readers over any document: every configuration record type and a location
// read the same text. Nothing may crash or stall, every error is a short line naming the field,
// a location read without errors stays within the platform's limits, and the document writes
// back to text that parses as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzWorld.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/JsonText.h"
#include "engine/audio/SoundSettings.h"
#include "engine/device/Device.h"
#include "game/bots/AIConfig.h"
#include "game/camera/CameraConfig.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/PlayerConfig.h"
#include "game/content/ConsentWorld.h"
#include "game/content/Content.h"
#include "game/content/LocationData.h"
#include "game/content/ScreensConfig.h"
#include "game/core/ManagersCreator.h"
#include "game/core/RuntimeConsoleConfig.h"
#include "game/match/ColorLevelInforationConfig.h"
#include "game/match/LevelsInforationConfig.h"
#include "game/profile/DefaultProfile.h"
#include "game/skins/SkinsConfig.h"
#include "game/ui/screens/PolicyManager.h"
#include "game/ui/screens/PolicyView.h"

namespace {

void CheckErrors(const engine::ConfigReader& reader) {
    for (const std::string& error : reader.Errors()) {
        if (error.size() > 400) std::abort();
    }
}

template <class T>
void ReadAs(const nlohmann::ordered_json& json) {
    T record;
    engine::ConfigReader reader(json, "data/config/Fuzz.json");
    T::Read(reader, record);
    CheckErrors(reader);
}

void ReadConsent(const nlohmann::ordered_json& json) {
    fidgo::PolicyManager manager;
    fidgo::PolicyView view;
    engine::ConfigReader reader(json, "data/config/Fuzz.json");
    fidgo::ConsentWorld::Read(reader, manager, view);
    CheckErrors(reader);
    engine::Device::ClearAllowedHosts();  // the hosts allowed would pile up over the run
}

void ReadLocation(const nlohmann::ordered_json& json) {
    fidgo::LocationData location;
    engine::ConfigReader reader(json, "data/locations/Fuzz.json");
    const bool read = fidgo::LocationData::Read(reader, location);
    CheckErrors(reader);
    if (!read) return;
    std::size_t bubbles = 0;
    for (const auto& part : location.parts) bubbles += fidgo::LocationData::BubbleGrid(part).size();
    if (location.parts.size() > fidgo::LocationData::MAX_PARTS || bubbles > fidgo::LocationData::MAX_BUBBLES) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzWorld::Get();
    // Characters, skins and levels refer to the registered content by name.
    static const bool registered = fidgo::Content::Register();
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto json = engine::JsonText::Parse(text);
    if (!json) return 0;
    const auto again = engine::JsonText::Parse(json->dump());
    if (!again || *again != *json) std::abort();

    ReadAs<fidgo::AIConfig>(*json);
    ReadAs<fidgo::PlayerConfig>(*json);
    ReadAs<fidgo::CameraConfig>(*json);
    ReadAs<fidgo::CharactersConfig>(*json);
    ReadAs<fidgo::ColorLevelInforationConfig>(*json);
    ReadAs<fidgo::LevelsInforationConfig>(*json);
    ReadAs<fidgo::RuntimeConsoleConfig>(*json);
    ReadAs<fidgo::SkinsConfig>(*json);
    ReadAs<fidgo::DefaultProfile>(*json);
    ReadAs<fidgo::ManagersCreator>(*json);
    ReadAs<fidgo::ScreensConfig>(*json);
    ReadConsent(*json);
    engine::SoundSettings::Read(*json, "data/config/Fuzz.json");
    ReadLocation(*json);
    return 0;
}
