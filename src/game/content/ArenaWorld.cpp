/*
 * Assembles the arena's object tree in code: managers and services, then screens, toast and menu,
 * then the match, scenery and the small view objects. The match is the largest part: its
 * configurations and controllers are gathered into one MatchSetup, which is handed to FidgoGame
 * once it is complete. The helpers for camera and skins return their controllers so that they can
 * go into that setup.
 */
#include "game/content/ArenaWorld.h"

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraConfig.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraFollow.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/CharactersController.h"
#include "game/characters/InputsController.h"
#include "game/characters/PlayerConfig.h"
#include "game/content/CharacterPoses.h"
#include "game/content/Firework.h"
#include "game/content/OwnerMarks.h"
#include "game/content/NameLabels.h"
#include "game/content/PlayerPointer.h"
#include "game/content/PopBursts.h"
#include "game/content/StolenSigns.h"
#include "game/content/WinClearView.h"
#include "game/content/Scenery.h"
#include "game/content/ServiceObjects.h"
#include "game/content/SoundNames.h"
#include "game/content/Turntable.h"
#include "game/core/MainMenuGame.h"
#include "game/core/ManagersCreator.h"
#include "game/core/UpdaterController.h"
#include "game/match/ColorLevelInforationConfig.h"
#include "game/match/FidgoGame.h"
#include "game/match/LevelController.h"
#include "game/match/LevelsInforationConfig.h"
#include "game/match/SpawnController.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsConfig.h"
#include "game/skins/SkinsController.h"
#include "game/content/ScreenTemplates.h"
#include "game/content/ScreensConfig.h"
#include "game/content/UiFactory.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/widgets/CustomToast.h"

namespace fidgo {
namespace {

using engine::GameObject;

constexpr float CAMERA_FIELD_OF_VIEW = 60.0f;
const glm::vec3 SHOWCASE_POSITION{0, -200, 0};

// Above the screens' canvas, which has order 0, and below the ad canvas at 9000.
constexpr int TOAST_SORTING_ORDER = 20;

// One canvas serves the GUIController both as its reference rectangle and as the root for its
// screens, and the templates are handed over with it.
void BuildScreens() {
    engine::RectTransform* canvas = UiFactory::Canvas("Canvas", 0);
    auto* screens = canvas->GetGameObject()->AddComponent<GUIController>();
    screens->CanvasRectTransform = canvas;
    screens->screensRoot = canvas;
    screens->screenTemplates = ScreenTemplates::ArenaScreens();
}

// The toast stands over every screen on a canvas of its own and never takes a touch.
void BuildToast() {
    using Anchor = UiFactory::Anchor;
    // The node is anchored to the canvas's bottom edge, and the label of 590 by 100 fits inside
    // the panel of 640 by 116.
    engine::RectTransform* canvas = UiFactory::Canvas("ToastCanvas", TOAST_SORTING_ORDER);
    engine::RectTransform* node = UiFactory::Node(canvas, "Toast", Anchor::Bottom, {0.0f, 452.0f}, {640.0f, 116.0f});
    UiFactory::Panel(node, UiPalette::Rgb(0x2B2160, 0.92f), 40.0f, 4.0f, UiPalette::Rgb(0xFFFFFF, 0.9f), 10.0f);
    auto* group = node->GetGameObject()->AddComponent<engine::CanvasGroup>();
    // The toast starts invisible. Alpha alone would not keep it from catching touches, hence the
    // two switches below.
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    group->interactable = false;
    UiFactory::LabelStyle words = UiFactory::Body(36.0f);
    words.color = UiPalette::TEXT_LIGHT;
    words.minFontSize = 22.0f;
    auto* toast = node->GetGameObject()->AddComponent<CustomToast>();
    toast->canvasGroup = group;
    toast->text = UiFactory::Label(node, "Message", Anchor::Center, {0.0f, 0.0f}, {590.0f, 100.0f}, words);
    const ScreensConfig& config = ScreensConfig::Get();
    // The component's own default is the fallback, so a time absent from the data leaves it as it
    // was.
    toast->showTime = config.Number("CustomToast", "showTime", toast->showTime);
    toast->animaTime = config.Number("CustomToast", "animaTime", toast->animaTime);
}

// The configuration is optional here: without it the menu keeps its built-in values and nothing is
// logged by this function. With it, each value is read with its allowed range, 0 to 60 for the
// time and 0 to 1 for the slider.
void BuildMenu() {
    auto* menu = GameObject::Create("MainMenu")->AddComponent<MainMenuGame>();
    if (auto json = engine::Assets::LoadConfig("MainMenuGame")) {
        engine::ConfigReader reader(*json, engine::Assets::ConfigPath("MainMenuGame").string());
        menu->_fakeTimeValue = reader.Float("_fakeTimeValue", menu->_fakeTimeValue, {0, 60});
        menu->_startSliderValue = reader.Float("_startSliderValue", menu->_startSliderValue, {0, 1});
        reader.Report();
    }
}

// Makes the main camera with its follower and controller. It is found by its tag, so the tag has
// to stay on this object and not on the showcase camera.
CameraController* BuildCamera(engine::Transform* parent) {
    GameObject* object = GameObject::Create("Main Camera", parent);
    object->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->fieldOfView = CAMERA_FIELD_OF_VIEW;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 200.0f;
    auto config = CameraConfig::Load();
    // Without a configuration the camera still gets a usable start pose: 6.6 up, 6.56 back and
    // tilted 20 degrees. The follower below receives the same pointer, null included.
    object->GetTransform()->SetPosition(config ? config->Offset() : glm::vec3(0, 6.6f, -6.56f));
    object->GetTransform()->SetEulerAngles(config ? config->Rotation() : glm::vec3(20, 0, 0));
    auto* follow = object->AddComponent<CameraFollow>();
    follow->cameraConfig = config;
    follow->_fireworksAudioClip = engine::AudioClip(SoundNames::FIREWORKS);
    // Parented to the camera, so the show moves with the view.
    follow->_winObjects = Firework::CreateShow(object->GetTransform());
    Scenery::PaintSky(*camera);
    auto* controller = object->AddComponent<CameraController>();
    controller->Setup(follow, camera);
    return controller;
}

// Makes the skins controller and its showcase. The catalogue may be null; the showcase is then
// built without models.
SkinsController* BuildSkins(engine::Transform* parent, const SkinsConfig* catalogue) {
    GameObject* object = GameObject::Create("Skins", parent);
    auto* skins = object->AddComponent<SkinsController>();
    // The shop's showcase: one model per skin on a turntable far below the arena, and its own
    // camera, whose picture the shop shows in its UI, with the fireworks of a won skin behind
    // the model.
    GameObject* showcase = GameObject::Create("Showcase", object->GetTransform());
    // Set in world space, while the camera below is placed relative to the showcase. With no turn
    // or scale above it, that camera stands at (0, -199.1, -2.8).
    showcase->GetTransform()->SetPosition(SHOWCASE_POSITION);
    GameObject* cameraObject = GameObject::Create("Showcase Camera", showcase->GetTransform());
    cameraObject->GetTransform()->SetLocalPosition({0, 0.9f, -2.8f});
    cameraObject->GetTransform()->SetLocalEulerAngles({8, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clear = engine::Camera::ClearType::DepthOnly;
    camera->output = engine::Camera::OutputType::UiView;
    // The camera starts switched off, as do the models below.
    cameraObject->SetActive(false);
    skins->_cameraTransform = cameraObject->GetTransform();
    skins->_showcaseFireworks = Firework::CreateShow(cameraObject->GetTransform());
    GameObject* turntable = GameObject::Create("Turntable", showcase->GetTransform());
    turntable->AddComponent<Turntable>();
    if (catalogue != nullptr) {
        for (const SkinInfo& info : catalogue->SkinsInfo()) {
            GameObject* model = engine::Templates::Instantiate(info.Skin().Name(), turntable->GetTransform());
            // A skin whose template can't be made is left out, so the list can be shorter than the
            // catalogue. Entries must be found by their skin type, not by their index in the
            // catalogue.
            if (model == nullptr) continue;
            // Half a turn, because the showcase camera stands on the negative z side of the
            // turntable.
            model->GetTransform()->SetLocalEulerAngles({0, 180, 0});
            // A separate CharacterPoses for each model, so no pose state is shared between them.
            model->AddComponent<engine::Animator>()->SetController(std::make_shared<CharacterPoses>());
            model->SetActive(false);
            skins->_objectsModelView.push_back({info.TypeSkin(), model->GetComponent<Skin>()});
        }
    }
    return skins;
}

// Loads the configurations, builds the controllers and joins them through the setup. A new
// controller needs its field filled before Configure is called.
void BuildMatch() {
    MatchSetup setup;
    setup.playerConfig = PlayerConfig::Load();
    setup.charactersConfig = CharactersConfig::Load();
    setup.levelsInforationConfig = LevelsInforationConfig::Load();
    setup.colorLevelInforationConfig = ColorLevelInforationConfig::Load();
    setup.skinsConfig = SkinsConfig::Load();

    GameObject* root = GameObject::Create("Game");
    // The game component is added before its controllers exist and gets them all at once in
    // Configure.
    auto* game = root->AddComponent<FidgoGame>();
    engine::Transform* at = root->GetTransform();
    setup.inputsController = GameObject::Create("Inputs", at)->AddComponent<InputsController>();
    setup.charactersController = GameObject::Create("Characters", at)->AddComponent<CharactersController>();
    // A null parent keeps the camera out of the "Game" tree, unlike the controllers around it.
    setup.cameraController = BuildCamera(nullptr);
    auto* spawn = GameObject::Create("Spawn", at)->AddComponent<SpawnController>();
    spawn->_spawnWorldPositionTransform = GameObject::Create("World", spawn->GetTransform())->GetTransform();
    // This plain node shares its name with the CharactersController's object but sits under
    // "Spawn", so a search by name alone is ambiguous.
    spawn->_spawnCharacterPositionTransform = GameObject::Create("Characters", spawn->GetTransform())->GetTransform();
    setup.spawnController = spawn;
    setup.updaterController = GameObject::Create("Updater", at)->AddComponent<UpdaterController>();
    setup.levelController = GameObject::Create("Level", at)->AddComponent<LevelController>();
    // The raw pointer is good for this call because the setup still holds the configuration.
    setup.skinsController = BuildSkins(at, setup.skinsConfig.get());
    setup.mainMusicAudioClips = {engine::AudioClip(SoundNames::MUSIC_ARENA), engine::AudioClip(SoundNames::MUSIC_ARENA_2)};
    game->Configure(setup);

    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({52, -35, 0});
    sun->AddComponent<engine::Light>();
}

}  // namespace

void ArenaWorld::Build() {
    ManagersCreator::AddTo(*GameObject::Create("Managers"));
    ServiceObjects::Build();
    BuildScreens();
    BuildToast();
    BuildMenu();
    BuildMatch();
    Scenery::Build();
    GameObject::Create("PopBursts")->AddComponent<PopBursts>();
    GameObject::Create("NameLabels")->AddComponent<NameLabels>();
    PlayerPointer::Create();
    GameObject::Create("StolenSigns")->AddComponent<StolenSigns>();
    GameObject::Create("WinClearView")->AddComponent<WinClearView>();
    GameObject::Create("OwnerMarks")->AddComponent<OwnerMarks>();
}

}  // namespace fidgo
