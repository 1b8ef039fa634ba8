// The arena as the GL backend draws it: a seeded level played for two seconds, read back from
// the window and checked by colour. The lit colour of a surface lies between its material colour
// in the ambient light alone and in full sunlight (plus its emission); a pixel belongs to the
// surface kind whose range of lit colours is nearest, when one is near enough. Set
// FIDGO_TEST_SHOT=FILE.png to keep the picture.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "engine/device/Preferences.h"
#include "game/ui/screens/PolicyManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/InputAxes.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/content/CharacterTemplates.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"
#include "game/match/FidgoObject.h"
#include "game/match/IDamageReceiver.h"
#include "game/match/Location.h"
#include "game/match/SpawnController.h"
#include "support/LogCapture.h"
#include "support/ScopedStorageDirectory.h"

namespace {

using engine::Color;
using engine::Screenshot;

// How far (0..255 per channel) a pixel may lie from a surface's lit colours and still count.
constexpr float TOLERANCE = 22.0f;

// The colours a surface shows, from shadow to full sun, each channel saturating on its own: a
// path through RGB (0..255).
class Shade {
public:
    Shade(const glm::vec3& color, const glm::vec3& emission, const glm::vec3& ambient, const glm::vec3& sun) {
        for (int i = 0; i <= STEPS; ++i) {
            const float t = static_cast<float>(i) / STEPS;
            _points.push_back(glm::min(color * (ambient + t * sun) + emission, glm::vec3(1)) * 255.0f);
        }
    }
    // Between two colours, unlit (the sky's gradient).
    Shade(const glm::vec3& from, const glm::vec3& to) : _points{from * 255.0f, to * 255.0f} {}

    float DistanceTo(const glm::vec3& p) const {
        float best = 1e9f;
        for (std::size_t i = 1; i < _points.size(); ++i) {
            const glm::vec3 a = _points[i - 1], d = _points[i] - a;
            const float length2 = glm::dot(d, d);
            const float t = length2 > 0 ? std::clamp(glm::dot(p - a, d) / length2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, glm::length(p - (a + t * d)));
        }
        return best;
    }

private:
    static constexpr int STEPS = 8;
    std::vector<glm::vec3> _points;
};

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

std::uint32_t Packed(const Color& c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

Shade LitShade(const Color& color, const Color& emission, const engine::RenderFrame::Lighting& light) {
    return Shade(Rgb(color), Rgb(emission), Rgb(light.ambient), Rgb(light.color) * light.intensity);
}

float Nearest(const std::vector<Shade>& shades, const glm::vec3& p) {
    float best = 1e9f;
    for (const Shade& s : shades) best = std::min(best, s.DistanceTo(p));
    return best;
}

glm::vec3 PixelAt(const Screenshot::Image& image, int x, int y) {
    const auto p = image.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

class RenderedArenaTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(std::getenv("FIDGO_TEST_LOG") != nullptr);
        if (const char* data = std::getenv("FIDGO_DATA_DIR")) engine::Assets::SetDataDirectory(data);
        // No display needed; a driver chosen by the caller is kept.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Random::Seed(4242);
        _storage = std::make_unique<testing_support::ScopedStorageDirectory>();
        _logs = std::make_unique<testing_support::LogCapture>();
        engine::Preferences::SetInt(fidgo::PolicyManager::PREFS_KEY, 1);
        fidgo_app::GameHost::Options options;
        options.headless = false;
        _host = std::make_unique<fidgo_app::GameHost>(options);
        if (!_host->HasWindow() || dynamic_cast<engine::GLRenderBackend*>(&_host->Render()->Backend()) == nullptr) {
            GTEST_SKIP() << "no window with a GL context here";
        }
        ASSERT_TRUE(_host->Launch());
    }
    void TearDown() override {
        _host.reset();
        engine::InputAxes::Clear();
        _logs.reset();
        _storage.reset();
    }

    // Runs frames until `done` holds; false when `maxFrames` pass first.
    template <class F>
    bool RunUntil(F&& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            _host->Frame();
            _host->Present();
        }
        return done();
    }

    std::unique_ptr<testing_support::ScopedStorageDirectory> _storage;
    std::unique_ptr<testing_support::LogCapture> _logs;
    std::unique_ptr<fidgo_app::GameHost> _host;
};

TEST_F(RenderedArenaTest, APlayedLevelShowsItsPlatformBubblesAndCharacters) {
    ASSERT_TRUE(RunUntil(
        [] { return fidgo::FidgoGame::IsAwake() && fidgo::FidgoGame::Instance()->SpawnController()->IsSpawned(); },
        600));
    // Play is pressed once the menu is up, a moment after the characters are dressed: bots show
    // their skins only once the skin's short reveal delay has passed.
    const double spawned = engine::Time::RealtimeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return engine::Time::RealtimeAsDouble() - spawned >= 1.0; }, 2000));
    fidgo::FidgoGame* game = fidgo::FidgoGame::Instance();
    game->Play();
    const double started = engine::Time::TimeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return engine::Time::TimeAsDouble() - started >= 2.0; }, 2000));
    ASSERT_EQ(fidgo::GameManager::Instance()->CurrentStateGame(), fidgo::StateGameEnum::Game);

    _host->Frame();
    const Screenshot::Image image = Screenshot::Capture();
    ASSERT_FALSE(image.IsEmpty());
    if (const char* path = std::getenv("FIDGO_TEST_SHOT")) Screenshot::WritePng(image, path);
    const engine::RenderFrame::Lighting& light = _host->Render()->LastFrame().light;
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);

    // The kinds of surface, by the colours this seed gave them.
    std::vector<Shade> sky = {Shade(Rgb(camera->skyHorizonColor), Rgb(camera->skyTopColor)),
                              Shade(Rgb(camera->skyHorizonColor), Rgb(camera->skyBottomColor))};
    std::vector<Shade> platform, bubbles;
    struct Bubble {
        glm::vec3 position;
        Shade shade;
        std::uint32_t colour;
    };
    std::vector<Bubble> placedBubbles;
    std::set<std::uint64_t> bubbleColours;
    fidgo::Location* location = game->SpawnController()->CurrentLocation();
    ASSERT_NE(location, nullptr);
    for (fidgo::LocationPart& part : location->LocationParts()) {
        ASSERT_TRUE(part._mainMaterial);
        for (engine::Renderer* renderer : part._meshRenderer) {
            for (const auto& copy : renderer->GetMaterials()) {
                if (copy->GetName().rfind(part._mainMaterial->GetName(), 0) != 0) continue;
                platform.push_back(LitShade(copy->GetMainColor(), copy->GetEmissionColor(), light));
            }
        }
        for (fidgo::FidgoObject* bubble : part.FidgosList()) {
            auto* renderer = bubble->GetGameObject()->GetComponentInChildren<engine::Renderer>();
            ASSERT_NE(renderer, nullptr);
            const auto copy = renderer->GetMaterial();
            ASSERT_NE(copy, nullptr);
            const Shade shade = LitShade(copy->GetMainColor(), copy->GetEmissionColor(), light);
            // One shade per colour keeps the per-pixel search short.
            const std::uint64_t key = std::uint64_t{Packed(copy->GetMainColor())} << 32 | Packed(copy->GetEmissionColor());
            if (bubbleColours.insert(key).second) bubbles.push_back(shade);
            placedBubbles.push_back({bubble->GetTransform()->GetPosition(), shade, Packed(copy->GetMainColor())});
        }
    }
    ASSERT_FALSE(platform.empty());
    ASSERT_FALSE(bubbles.empty());

    // Not blank: far from one colour.
    glm::vec3 mean(0.0f);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) mean += PixelAt(image, x, y);
    const float pixels = static_cast<float>(image.width) * static_cast<float>(image.height);
    mean /= pixels;
    int farFromMean = 0, skyCount = 0;
    // The lower half looks down on the platform around the player.
    int platformCount = 0, bubbleCount = 0, lowerCount = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::vec3 p = PixelAt(image, x, y);
            if (glm::length(p - mean) > 40.0f) ++farFromMean;
            const float toSky = Nearest(sky, p), toPlatform = Nearest(platform, p), toBubble = Nearest(bubbles, p);
            const float best = std::min({toSky, toPlatform, toBubble});
            if (best <= TOLERANCE && best == toSky) ++skyCount;
            if (y < image.height / 2) continue;
            ++lowerCount;
            if (best <= TOLERANCE && best == toPlatform) ++platformCount;
            if (best <= TOLERANCE && best == toBubble && best < toSky) ++bubbleCount;
        }
    }
    EXPECT_GT(farFromMean / pixels, 0.15f);
    EXPECT_GT(skyCount / pixels, 0.05f) << "sky";
    const float lower = static_cast<float>(lowerCount);
    EXPECT_GT(bubbleCount / lower, 0.15f) << "bubbles";
    EXPECT_GT(platformCount / lower, 0.02f) << "platform";
    EXPECT_LT((bubbleCount + platformCount) / lower, 0.98f);

    // Each bubble in the picture shows its own colour where it stands, those still in their
    // start colour and those popped alike (a figure or a label in front may hide a few).
    std::map<std::uint32_t, std::pair<int, int>> byColour;  // colour -> in the picture, shown
    for (const Bubble& bubble : placedBubbles) {
        const glm::vec3 screen = camera->WorldToScreenPoint(bubble.position + glm::vec3(0, 0.02f, 0));
        const int x = static_cast<int>(screen.x), y = image.height - 1 - static_cast<int>(screen.y);
        if (screen.z <= 0 || x < 2 || y < 2 || x >= image.width - 2 || y >= image.height - 2) continue;
        auto& [inPicture, shown] = byColour[bubble.colour];
        ++inPicture;
        if (bubble.shade.DistanceTo(PixelAt(image, x, y)) <= TOLERANCE) ++shown;
    }
    int bubblesInPicture = 0;
    for (const auto& [colour, counts] : byColour) {
        bubblesInPicture += counts.first;
        if (counts.first >= 4) {
            EXPECT_GE(counts.second, counts.first * 7 / 10)
                << "bubbles of colour " << std::hex << colour << std::dec << ": " << counts.second << " of "
                << counts.first << " show it";
        }
    }
    EXPECT_GT(bubblesInPicture, 20);

    // Every character in the picture shows its colour around the middle of its body (the skin
    // takes the character's colour). One standing behind another may be hidden: most must show,
    // and the player, whom the camera follows, always.
    const std::vector<fidgo::IDamageReceiver*> roster = game->CharactersController()->Characters();
    ASSERT_FALSE(roster.empty());
    int inPicture = 0, shown = 0;
    for (std::size_t i = 0; i < roster.size(); ++i) {
        engine::Transform* body = roster[i]->Transform();
        auto* character = body->GetGameObject()->GetComponent<fidgo::Character>();
        ASSERT_NE(character, nullptr);
        const float height = fidgo::CharacterTemplates::BODY_HEIGHT * body->GetLossyScale().y;
        const glm::vec3 middle = body->GetPosition() + glm::vec3(0, 0.5f * height, 0);
        const glm::vec3 screen = camera->WorldToScreenPoint(middle);
        const glm::vec3 side = camera->WorldToScreenPoint(middle + body->Right() * (0.25f * height));
        const int radius = std::max(3, static_cast<int>(std::round(glm::length(glm::vec2(side - screen)))));
        const int cx = static_cast<int>(screen.x), cy = image.height - 1 - static_cast<int>(screen.y);
        if (screen.z <= 0 || cx - radius < 0 || cy - radius < 0 || cx + radius >= image.width ||
            cy + radius >= image.height) {
            ASSERT_NE(i, 0u) << "the player is out of the picture";
            continue;
        }
        ++inPicture;
        const Shade own = LitShade(character->BaseColor(), Color::Clear(), light);
        int near = 0, total = 0;
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                ++total;
                if (own.DistanceTo(PixelAt(image, x, y)) <= TOLERANCE) ++near;
            }
        }
        const bool visible = near >= total / 4;
        if (visible) ++shown;
        if (i == 0) {
            EXPECT_TRUE(visible) << "the player: " << near << " of " << total << " pixels in its colour";
        }
    }
    EXPECT_GE(shown * 2, inPicture) << shown << " of " << inPicture << " characters in the picture show";
    _host->Present();
}

}  // namespace
