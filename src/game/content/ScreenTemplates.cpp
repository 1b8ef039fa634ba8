/*
 * One table pairs the name of each arena screen with the function that builds it. RegisterAll
 * hands those pairs to the engine's template registry, and ArenaScreens returns references
 * carrying the same names in the same order, so a screen added to the table reaches both.
 */
#include "game/content/ScreenTemplates.h"

#include "game/content/MatchScreenTemplates.h"
#include "game/content/MenuScreenTemplates.h"
#include "game/content/ResultScreenTemplates.h"
#include "game/content/ShopScreenTemplates.h"

namespace fidgo {
namespace {

struct Entry {
    const char* name;
    engine::GameObject* (*build)(engine::Transform* parent);
};

// Copy order; the manager sorts them by layer when they are first shown.
constexpr Entry ARENA_SCREENS[] = {
    {"ScreenGame", &MatchScreenTemplates::Game},
    {"ScreenMenu", &MenuScreenTemplates::Menu},
    {"ScreenTop", &MenuScreenTemplates::Top},
    {"ScreenSetting", &MenuScreenTemplates::Setting},
    {"ScreenShopSkin", &ShopScreenTemplates::ShopSkin},
    {"ScreenWin", &ResultScreenTemplates::Win},
    {"ScreenFail", &ResultScreenTemplates::Fail},
    {"ScreenExtraTime", &ResultScreenTemplates::ExtraTime},
    {"ScreenExtraLife", &ResultScreenTemplates::ExtraLife},
    {"ScreenMessageExit", &MenuScreenTemplates::MessageExit},
    {"ScreenFakeLoading", &MenuScreenTemplates::FakeLoading},
};

}  // namespace

void ScreenTemplates::RegisterAll() {
    for (const Entry& entry : ARENA_SCREENS) engine::Templates::Register(entry.name, entry.build);
}

std::vector<engine::TemplateRef<GUIScreen>> ScreenTemplates::ArenaScreens() {
    std::vector<engine::TemplateRef<GUIScreen>> refs;
    // The reference is given only the name, not the builder, so it has to match a name that
    // RegisterAll registers.
    for (const Entry& entry : ARENA_SCREENS) refs.emplace_back(entry.name);
    return refs;
}

}  // namespace fidgo
