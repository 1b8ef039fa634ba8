#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/assets/ConfigReader.h"
#include "game/ui/framework/GUIScreen.h"

namespace fidgo {

class AppearObject;

// The screens' tuning, "ScreensConfig" in the game's data: how the canvases scale, and per
// screen its layer, order, effects and back-key flag, the slides of its banners and its own
// numbers. Anything the data leaves out keeps the screen's built-in value.
class ScreensConfig {
public:
    static constexpr const char* ASSET_NAME = "ScreensConfig";

    struct Slide {
        float moveDuration = 0.5f;
        glm::vec2 showLocalPosition{0.0f};
        glm::vec2 hideLocalPosition{0.0f};
    };
    struct Screen {
        ScreenLayer guiLayer = ScreenLayer::Main;
        int offsetZ = 0;
        GUIScreen::EffectType appearEffect = GUIScreen::EffectType::None;
        GUIScreen::EffectType fadeEffect = GUIScreen::EffectType::None;
        bool ignoreLastScreen = false;
        std::map<std::string, Slide> slides;
        std::map<std::string, float> numbers;
    };

    // The loaded asset, or the built-in values when it is missing or unusable (logged).
    static const ScreensConfig& Get();
    static bool Read(const engine::ConfigReader& reader, ScreensConfig& out);

    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    float WideMatchWidthOrHeight() const { return _wideMatchWidthOrHeight; }

    // Sets the screen's layer, order, effects and back-key flag from its entry.
    void Apply(const std::string& screen, GUIScreen& target) const;
    // Sets a banner's slide from the screen's entry; `fallback` when the entry has none.
    void Apply(const std::string& screen, const std::string& widget, AppearObject& target, const Slide& fallback) const;
    float Number(const std::string& screen, const std::string& field, float fallback) const;
    // The characters the menu's nickname field takes (ScreenMenu's "_nicknameLimit", within
    // 1..PlayerData::MAX_NICK_NAME_LIMIT; PlayerData::NICK_NAME_LIMIT by default), and so the
    // most of any name that the labels and the scoreboard show.
    int NicknameLimit() const;

private:
    const Screen* Find(const std::string& screen) const;

    glm::vec2 _referenceResolution{720.0f, 1280.0f};
    float _matchWidthOrHeight = 0.0f;
    float _wideMatchWidthOrHeight = 1.0f;
    std::map<std::string, Screen> _screens;
};

}  // namespace fidgo
