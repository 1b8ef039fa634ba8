#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace fidgo {

class CameraController;
class CharactersConfig;
class CharactersController;
class ColorLevelInforationConfig;
class InputsController;
class LevelController;
class LevelsInforationConfig;
class PlayerConfig;
class SkinsConfig;
class SkinsController;
class SpawnController;
class UpdaterController;

// The arena world's wiring of a match: its configuration assets and its controllers. The arena's
// builder fills it in; the match controller keeps it and hands it to the controllers that work
// with each other, so none of them has to look its partners up.
struct MatchSetup {
    std::shared_ptr<const PlayerConfig> playerConfig;
    std::shared_ptr<const CharactersConfig> charactersConfig;
    std::shared_ptr<const LevelsInforationConfig> levelsInforationConfig;
    std::shared_ptr<const ColorLevelInforationConfig> colorLevelInforationConfig;
    std::shared_ptr<const SkinsConfig> skinsConfig;
    engine::Ref<InputsController> inputsController;
    engine::Ref<CharactersController> charactersController;
    engine::Ref<CameraController> cameraController;
    engine::Ref<SpawnController> spawnController;
    engine::Ref<UpdaterController> updaterController;
    engine::Ref<LevelController> levelController;
    engine::Ref<SkinsController> skinsController;
    // The match music, one track per level in turn.
    std::vector<engine::AudioClip> mainMusicAudioClips;
};

}  // namespace fidgo
