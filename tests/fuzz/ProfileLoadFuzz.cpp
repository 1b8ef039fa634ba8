// The profile store's start over any bytes in the save file: the store must come up with a
// usable profile, and the player's bytes must survive, read or kept aside, never replaced by a
// file the store could not read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "FuzzWorld.h"
#include "engine/audio/NullSoundPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/device/Storage.h"
#include "game/profile/DataManager.h"
#include "game/profile/SaveFile.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    static const bool installed = [] {
        engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
        return true;
    }();
    (void)installed;
    const std::filesystem::path directory = engine::Storage::Directory();
    std::error_code ec;
    std::filesystem::remove_all(directory, ec);
    std::filesystem::create_directories(directory, ec);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path save = directory / "MainProfile.json";
    std::ofstream(save, std::ios::binary) << bytes;

    fidgo::DataManager* store = fidgo::DataManager::Instance();
    store->Init("MainProfile", false, std::make_shared<fidgo::DefaultProfile>(), "EN");
    store->Load();

    // The live profile is one the game can write and read back.
    const auto live = fidgo::SaveFile::Decode(fidgo::SaveFile::Encode(store->GetCurrentData()), {});
    if (!live || !(*live == store->GetCurrentData())) std::abort();
    // The player's bytes were read, or they are kept aside whole.
    const bool readable = fidgo::SaveFile::Decode(bytes, {}).has_value();
    if (!readable && ReadAll(directory / "MainProfile.json.corrupt") != bytes) std::abort();
    if (!std::filesystem::exists(save, ec)) std::abort();

    engine::GameObject::Destroy(store->GetGameObject());
    world.Engine().RunFrames(1);
    return 0;
}
