#include "game/content/ScreensConfig.h"

#include "game/core/ConfigAsset.h"
#include "game/ui/widgets/AppearObject.h"

namespace fidgo {
namespace {

bool ParseLayer(const std::string& name, ScreenLayer& out) {
    static const std::map<std::string, ScreenLayer> layers{{"None", ScreenLayer::None}, {"Bottom", ScreenLayer::Bottom},
                                                           {"Main", ScreenLayer::Main},  {"Top", ScreenLayer::Top},
                                                           {"Popup", ScreenLayer::Popup}, {"Message", ScreenLayer::Message}};
    const auto found = layers.find(name);
    if (found == layers.end()) return false;
    out = found->second;
    return true;
}

bool ParseEffect(const std::string& name, GUIScreen::EffectType& out) {
    if (name == "Scale") {
        out = GUIScreen::EffectType::Scale;
    } else if (name == "Alpha") {
        out = GUIScreen::EffectType::Alpha;
    } else if (name == "None") {
        out = GUIScreen::EffectType::None;
    } else {
        return false;
    }
    return true;
}

ScreensConfig::Screen ReadScreen(const engine::ConfigReader& reader) {
    ScreensConfig::Screen screen;
    if (!ParseLayer(reader.String("guiLayer", "Main"), screen.guiLayer)) {
        reader.Fail("guiLayer", "expected None, Bottom, Main, Top, Popup or Message");
    }
    screen.offsetZ = static_cast<int>(reader.Int("offsetZ", 0));
    if (screen.offsetZ < 0 || screen.offsetZ > 99) reader.Fail("offsetZ", "must lie in 0..99 to stay in its layer");
    if (!ParseEffect(reader.String("appearEffect", "None"), screen.appearEffect)) {
        reader.Fail("appearEffect", "expected Scale, Alpha or None");
    }
    if (!ParseEffect(reader.String("fadeEffect", "None"), screen.fadeEffect)) {
        reader.Fail("fadeEffect", "expected Scale, Alpha or None");
    }
    screen.ignoreLastScreen = reader.Bool("ignoreLastScreen", false);
    for (const auto& [key, value] : reader.Json().items()) {
        if (key == "guiLayer" || key == "offsetZ" || key == "appearEffect" || key == "fadeEffect" || key == "ignoreLastScreen") {
            continue;
        }
        if (value.is_number()) {
            screen.numbers[key] = reader.Float(key.c_str());
        } else if (value.is_object()) {
            const engine::ConfigReader slide = reader.Object(key.c_str());
            ScreensConfig::Slide read;
            read.moveDuration = slide.Float("_moveDuration", read.moveDuration);
            if (read.moveDuration < 0) slide.Fail("_moveDuration", "must not be negative");
            read.showLocalPosition = slide.Vec2("_showLocalPosition");
            read.hideLocalPosition = slide.Vec2("_hideLocalPosition");
            screen.slides[key] = read;
        } else {
            reader.Fail(key, "expected a number or a slide object");
        }
    }
    return screen;
}

}  // namespace

const ScreensConfig& ScreensConfig::Get() {
    static const ScreensConfig builtIn;
    const auto loaded = ConfigAsset<ScreensConfig>::Load(ASSET_NAME);
    return loaded ? *loaded : builtIn;
}

bool ScreensConfig::Read(const engine::ConfigReader& reader, ScreensConfig& out) {
    const engine::ConfigReader canvas = reader.Object("canvas");
    out._referenceResolution = canvas.Vec2("referenceResolution");
    if (out._referenceResolution.x <= 0 || out._referenceResolution.y <= 0) {
        canvas.Fail("referenceResolution", "must be positive");
    }
    out._matchWidthOrHeight = canvas.Float("matchWidthOrHeight", out._matchWidthOrHeight);
    out._wideMatchWidthOrHeight = canvas.Float("wideMatchWidthOrHeight", out._wideMatchWidthOrHeight);
    for (const char* key : {"matchWidthOrHeight", "wideMatchWidthOrHeight"}) {
        const float match = canvas.Float(key, 0.0f);
        if (match < 0 || match > 1) canvas.Fail(key, "must lie in 0..1");
    }
    const engine::ConfigReader screens = reader.Object("screens");
    for (const auto& [name, value] : screens.Json().items()) {
        if (!value.is_object()) {
            screens.Fail(name, "expected an object");
            continue;
        }
        out._screens[name] = ReadScreen(screens.Object(name.c_str()));
    }
    return reader.Ok();
}

const ScreensConfig::Screen* ScreensConfig::Find(const std::string& screen) const {
    const auto found = _screens.find(screen);
    return found == _screens.end() ? nullptr : &found->second;
}

void ScreensConfig::Apply(const std::string& screen, GUIScreen& target) const {
    const Screen* entry = Find(screen);
    if (entry == nullptr) return;
    target.guiLayer = entry->guiLayer;
    target.offsetZ = entry->offsetZ;
    target.appearEffect = entry->appearEffect;
    target.fadeEffect = entry->fadeEffect;
    target.ignoreLastScreen = entry->ignoreLastScreen;
}

void ScreensConfig::Apply(const std::string& screen, const std::string& widget, AppearObject& target,
                          const Slide& fallback) const {
    Slide slide = fallback;
    if (const Screen* entry = Find(screen)) {
        const auto found = entry->slides.find(widget);
        if (found != entry->slides.end()) slide = found->second;
    }
    target._moveDuration = slide.moveDuration;
    target._showLocalPosition = slide.showLocalPosition;
    target._hideLocalPosition = slide.hideLocalPosition;
}

float ScreensConfig::Number(const std::string& screen, const std::string& field, float fallback) const {
    const Screen* entry = Find(screen);
    if (entry == nullptr) return fallback;
    const auto found = entry->numbers.find(field);
    return found == entry->numbers.end() ? fallback : found->second;
}

}  // namespace fidgo
