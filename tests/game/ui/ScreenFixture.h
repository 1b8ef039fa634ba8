#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/audio/NullSoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ScreenMessageExit.h"
#include "support/EngineFixture.h"

// Named (not anonymous) so that the screens' full type names read "game_ui_test.ScreenA".
namespace game_ui_test {

struct Calls {
    int show = 0, hide = 0, endEffect = 0, back = 0;
};

// Counts the hooks the manager calls; BackButton optionally falls through to the default.
class RecordingScreen : public fidgo::GUIScreen {
public:
    Calls calls;
    bool defaultBack = false;
    void BackButton() override {
        ++calls.back;
        if (defaultBack) GUIScreen::BackButton();
    }

protected:
    void OnShow() override { ++calls.show; }
    void OnHide() override { ++calls.hide; }
    void EndEffect() override { ++calls.endEffect; }
};

class ScreenA : public RecordingScreen {};
class ScreenB : public RecordingScreen {};
class ScreenC : public RecordingScreen {};
class ScreenADerived : public ScreenA {};
class ScreenMissing : public RecordingScreen {};

// A headless engine with a canvas and a screen manager on it, whose screens come from the
// templates and current screens a test declares before Start().
class ScreenFixture : public testing_support::EngineFixture {
protected:
    using Configure = std::function<void(fidgo::GUIScreen&, engine::RectTransform&)>;

    void SetUp() override {
        EngineFixture::SetUp();
        auto player = std::make_unique<engine::NullSoundPlayer>();
        sounds = player.get();
        engine::SoundPlayer::Install(std::move(player));
        canvas = engine::RectTransform::CreateNode("Canvas");
        canvas->GetGameObject()->AddComponent<engine::Canvas>();
        Frames(1);  // leave the zero-length first frame behind
    }
    void TearDown() override {
        engine::Device::SetBackKeyDown(false);
        EngineFixture::TearDown();
        engine::Templates::Clear();
        engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
    }

    // Declares a template "name" of screen T; `configure` finishes the screen inside the
    // template's construction.
    template <class T>
    void AddTemplate(const std::string& name, fidgo::ScreenLayer layer, int offsetZ, Configure configure = {}) {
        engine::Templates::Register(name, [=](engine::Transform* parent) {
            engine::RectTransform* node = engine::RectTransform::CreateNode(name, parent);
            node->Stretch();
            T* screen = node->GetGameObject()->AddComponent<T>();
            screen->guiLayer = layer;
            screen->offsetZ = offsetZ;
            if (configure) configure(*screen, *node);
            return node->GetGameObject();
        });
        templates.emplace_back(name);
    }

    // The exit confirmation, its Scale effects on an inner panel, without buttons: what its way
    // of standing the game still needs.
    void AddExitTemplate() {
        AddTemplate<fidgo::ScreenMessageExit>("Exit", fidgo::ScreenLayer::Message, 0,
                                              [](fidgo::GUIScreen& screen, engine::RectTransform& node) {
                                                  auto& exit = static_cast<fidgo::ScreenMessageExit&>(screen);
                                                  exit.appearEffect = exit.fadeEffect = fidgo::GUIScreen::EffectType::Scale;
                                                  exit.panelScreenTransform = engine::RectTransform::CreateNode("Panel", &node);
                                              });
    }

    // A screen already in the world, shown by the manager on its first frame.
    template <class T>
    T* AddCurrent(const std::string& name, fidgo::ScreenLayer layer, int offsetZ) {
        engine::RectTransform* node = engine::RectTransform::CreateNode(name, canvas);
        T* screen = node->GetGameObject()->AddComponent<T>();
        screen->guiLayer = layer;
        screen->offsetZ = offsetZ;
        current.emplace_back(screen);
        return screen;
    }

    // Creates the manager; its first frame runs with the next frame.
    void Start(engine::Transform* screensRoot = nullptr) {
        engine::RectTransform* node = engine::RectTransform::CreateNode("GUIController", canvas);
        node->Stretch();
        Engine().BeginConstruction();
        controller = node->GetGameObject()->AddComponent<fidgo::GUIController>();
        controller->screensRoot = screensRoot;
        controller->currentScreens = current;
        controller->screenTemplates = templates;
        Engine().EndConstruction();
        Frames(1);
    }

    fidgo::GUIScreen* Screen(std::size_t index) const { return controller->screens.at(index).Get(); }
    template <class T>
    T* As(std::size_t index) const {
        return dynamic_cast<T*>(Screen(index));
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const auto& screen : controller->screens) names.push_back(screen->GetGameObject()->GetName());
        return names;
    }
    void PressBack() {
        engine::Device::SetBackKeyDown(true);
        Frames(1);
        engine::Device::SetBackKeyDown(false);
    }

    engine::NullSoundPlayer* sounds = nullptr;
    engine::RectTransform* canvas = nullptr;
    fidgo::GUIController* controller = nullptr;
    std::vector<engine::TemplateRef<fidgo::GUIScreen>> templates;
    std::vector<engine::Ref<fidgo::GUIScreen>> current;
};

// Frames that cover a whole effect (0.2 s) at the fixed 1/60 s frame.
constexpr int EFFECT_FRAMES = 15;

}  // namespace game_ui_test
