/*
 * Turns the JSON of the screens' data into lookup tables and copies their values onto screen and
 * banner components. Read takes the canvas numbers and then one Screen per name through
 * ReadScreen, reporting bad values to the reader and carrying on. Get hands out the loaded config
 * or a default one. Both Apply overloads and Number look the screen up through Find, so an unknown
 * screen leaves its component alone or yields the caller's fallback.
 */
#include "game/content/ScreensConfig.h"

#include <algorithm>

#include "game/core/ConfigAsset.h"
#include "game/profile/PlayerData.h"
#include "game/ui/widgets/AppearObject.h"

namespace fidgo {
namespace {

// The match is exact, case included. On an unknown name `out` stays untouched, so the caller keeps
// the default already in it.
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

// A screen's tuning numbers (times, scales, counts, offsets) and where its parts slide, in canvas
// units: well beyond any screen, short of sizes that break the layout's arithmetic.
constexpr engine::ConfigReader::Range SCREEN_NUMBER{-100000, 100000};
constexpr engine::ConfigReader::Range CANVAS_POSITION{-10000, 10000};

ScreensConfig::Screen ReadScreen(const engine::ConfigReader& reader) {
    ScreensConfig::Screen screen;
    if (!ParseLayer(reader.String("guiLayer", "Main"), screen.guiLayer)) {
        reader.Fail("guiLayer", "expected None, Bottom, Main, Top, Popup or Message");
    }
    // Within 0..99 a screen stays in its layer.
    screen.offsetZ = static_cast<int>(reader.Int("offsetZ", 0, {0, 99}));
    if (!ParseEffect(reader.String("appearEffect", "None"), screen.appearEffect)) {
        reader.Fail("appearEffect", "expected Scale, Alpha or None");
    }
    if (!ParseEffect(reader.String("fadeEffect", "None"), screen.fadeEffect)) {
        reader.Fail("fadeEffect", "expected Scale, Alpha or None");
    }
    screen.ignoreLastScreen = reader.Bool("ignoreLastScreen", false);
    // Keys other than the fixed fields are sorted by their JSON type: `"_nicknameLimit": 12`
    // becomes numbers["_nicknameLimit"] = 12, and an object becomes a slide. The names themselves
    // are not checked, so a misspelt number is stored under a key that no lookup asks for.
    for (const auto& [key, value] : reader.Json().items()) {
        // A new fixed field has to be listed here too. Otherwise a text or boolean one is reported
        // as an error, and a number also lands in `numbers`.
        if (key == "guiLayer" || key == "offsetZ" || key == "appearEffect" || key == "fadeEffect" || key == "ignoreLastScreen") {
            continue;
        }
        if (value.is_number()) {
            screen.numbers[key] = reader.Float(key.c_str(), SCREEN_NUMBER);
        } else if (value.is_object()) {
            const engine::ConfigReader slide = reader.Object(key.c_str());
            ScreensConfig::Slide read;
            read.moveDuration = slide.Float("_moveDuration", read.moveDuration, {0, 60});
            read.showLocalPosition = slide.Vec2("_showLocalPosition", CANVAS_POSITION);
            read.hideLocalPosition = slide.Vec2("_hideLocalPosition", CANVAS_POSITION);
            screen.slides[key] = read;
        } else {
            reader.Fail(key, "expected a number or a slide object");
        }
    }
    return screen;
}

}  // namespace

const ScreensConfig& ScreensConfig::Get() {
    // Default-constructed, so it holds no screens: Find returns null for every name and callers
    // keep their own values.
    static const ScreensConfig builtIn;
    const auto loaded = ConfigAsset<ScreensConfig>::Load(ASSET_NAME);
    return loaded ? *loaded : builtIn;
}

bool ScreensConfig::Read(const engine::ConfigReader& reader, ScreensConfig& out) {
    const engine::ConfigReader canvas = reader.Object("canvas");
    out._referenceResolution = canvas.Vec2("referenceResolution", {16, 8192});
    out._matchWidthOrHeight = canvas.Float("matchWidthOrHeight", out._matchWidthOrHeight, {0, 1});
    out._wideMatchWidthOrHeight = canvas.Float("wideMatchWidthOrHeight", out._wideMatchWidthOrHeight, {0, 1});
    const engine::ConfigReader screens = reader.Object("screens");
    for (const auto& [name, value] : screens.Json().items()) {
        if (!value.is_object()) {
            // A bad entry is reported and skipped, so the screens after it are still read.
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

// Without an entry the target keeps what it has. With one, all five fields are overwritten
// together, and a field the entry omits arrives as ReadScreen's default: Main, 0, None, None or
// false.
void ScreensConfig::Apply(const std::string& screen, GUIScreen& target) const {
    const Screen* entry = Find(screen);
    if (entry == nullptr) return;
    target.guiLayer = entry->guiLayer;
    target.offsetZ = entry->offsetZ;
    target.appearEffect = entry->appearEffect;
    target.fadeEffect = entry->fadeEffect;
    target.ignoreLastScreen = entry->ignoreLastScreen;
}

// The slide is taken whole from one source and never mixed: an entry without `_moveDuration` gives
// 0.5 even when `fallback` holds another time.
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

// The cast drops the fraction before the clamp, so 12.9 counts as 12, while 0 or a negative number
// becomes 1. The default passes through the same clamp.
int ScreensConfig::NicknameLimit() const {
    const float limit = Number("ScreenMenu", "_nicknameLimit", static_cast<float>(PlayerData::NICK_NAME_LIMIT));
    return std::clamp(static_cast<int>(limit), 1, PlayerData::MAX_NICK_NAME_LIMIT);
}

float ScreensConfig::Number(const std::string& screen, const std::string& field, float fallback) const {
    const Screen* entry = Find(screen);
    if (entry == nullptr) return fallback;
    const auto found = entry->numbers.find(field);
    return found == entry->numbers.end() ? fallback : found->second;
}

}  // namespace fidgo
