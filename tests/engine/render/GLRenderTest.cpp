#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLApi.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WorldLabels.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/Text.h"
#include "support/GLWindowFixture.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Screenshot;

constexpr int SIZE = 160;

// A small hidden window drawn by the GL backend, for each kind of context the driver offers.
class GLRenderTest : public testing_support::GLWindowFixture {
protected:
    void SetUp() override {
        GLWindowFixture::SetUp();
        OpenWindow(SIZE, SIZE);
        if (IsSkipped() || HasFatalFailure()) return;

        _camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        _camera->fieldOfView = 60.0f;
        _camera->skyTopColor = {0.2f, 0.4f, 0.9f, 1};
        _camera->skyHorizonColor = {0.7f, 0.8f, 0.95f, 1};
        auto* sun = engine::GameObject::Create("sun")->AddComponent<engine::Light>();
        sun->GetTransform()->SetEulerAngles({30, 20, 0});
    }

    engine::MeshRenderer* Box(const Color& color, const glm::vec3& position, float size = 1.0f) {
        static auto mesh = std::make_shared<engine::Mesh>(engine::MeshBuilder::RoundedBox({1, 1, 1}, 0.1f, 2));
        static auto material = std::make_shared<Material>("Box");
        auto* renderer = engine::GameObject::Create("box")->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(mesh);
        renderer->SetSharedMaterial(material);
        renderer->GetMaterials()[0]->SetColor(Material::COLOR, color);
        renderer->GetTransform()->SetPosition(position);
        renderer->GetTransform()->SetLocalScale(glm::vec3(size));
        return renderer;
    }

    // A label at `position` turned toward the camera, as the game turns the characters' names.
    engine::Text* Label(const std::string& text, const glm::vec3& position, const Color& color, float fontSize = 28) {
        auto* label = engine::GameObject::Create("label")->AddComponent<engine::Text>();
        label->SetText(text);
        label->fontSize = fontSize;
        label->color = color;
        label->GetTransform()->SetPosition(position);
        label->GetTransform()->LookAt(_camera->GetTransform()->GetPosition());
        return label;
    }

    // Pixels within `tolerance` of a colour in every channel, as (x, y) from the top left.
    static std::vector<glm::ivec2> PixelsNear(const Screenshot::Image& image, const glm::vec3& rgb, float tolerance) {
        std::vector<glm::ivec2> found;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const auto p = image.Pixel(x, y);
                if (std::abs(p[0] - rgb.r) <= tolerance && std::abs(p[1] - rgb.g) <= tolerance &&
                    std::abs(p[2] - rgb.b) <= tolerance) {
                    found.push_back({x, y});
                }
            }
        }
        return found;
    }

    static bool HasFonts() { return engine::FontLibrary::System().Primary(false) != nullptr; }

    // Mean colour of a square of pixels around (x, y), from the top left.
    static glm::vec3 Mean(const Screenshot::Image& image, int x, int y, int half) {
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int py = y - half; py <= y + half; ++py) {
            for (int px = x - half; px <= x + half; ++px) {
                const auto p = image.Pixel(px, py);
                sum += glm::vec3(p[0], p[1], p[2]);
                ++n;
            }
        }
        return sum / static_cast<float>(n);
    }

    engine::Camera* _camera = nullptr;
};

TEST_P(GLRenderTest, ABoxInFrontOfTheCameraFillsTheCentreWithItsColour) {
    Box({1, 0, 0, 1}, {0, 0, 3});
    Frames(1);
    const Screenshot::Image image = Screenshot::Capture();
    ASSERT_EQ(image.width, SIZE);
    ASSERT_EQ(image.height, SIZE);

    const glm::vec3 centre = Mean(image, SIZE / 2, SIZE / 2, 10);
    EXPECT_GT(centre.r, 120.0f);
    EXPECT_GT(centre.r, centre.g + 80.0f);
    EXPECT_GT(centre.r, centre.b + 80.0f);
    // The corners show the sky, not the box and not an empty black buffer.
    const glm::vec3 corner = Mean(image, 4, 4, 3);
    EXPECT_GT(corner.b, corner.r);
    EXPECT_GT(corner.b, 100.0f);
    // What the backend drew is what the frame description counts.
    EXPECT_EQ(_system->Stats().Last(), _system->LastFrame().Count());
    EXPECT_EQ(_system->Stats().Last().drawCalls, 2);
}

// As on a software rasteriser: the world drawn at half size and lit per vertex, then scaled up
// into the whole window; frames in flight stay capped, and none when each waits for its picture.
TEST_P(GLRenderTest, AWorldDrawnAtHalfSizeFillsTheWindowAndFramesInFlightStayCapped) {
    auto& gl = static_cast<engine::GLRenderBackend&>(_system->Backend());
    gl.ConfigureForSoftware();
    ASSERT_LT(gl.RenderScale(), 1.0f);
    Box({1, 0, 0, 1}, {0, 0, 3});
    Frames(6);
    EXPECT_LE(gl.FramesInFlight(), engine::GLRenderBackend::SOFTWARE_FRAMES_IN_FLIGHT);
    const Screenshot::Image image = Screenshot::Capture();
    ASSERT_EQ(image.width, SIZE);
    const glm::vec3 centre = Mean(image, SIZE / 2, SIZE / 2, 10);
    EXPECT_GT(centre.r, 120.0f);
    EXPECT_GT(centre.r, centre.g + 80.0f);
    // The sky reaches every corner of the window, not only the quarter the world was drawn in.
    for (const glm::ivec2 corner : {glm::ivec2(3, 3), glm::ivec2(SIZE - 4, 3), glm::ivec2(3, SIZE - 4),
                                    glm::ivec2(SIZE - 4, SIZE - 4)}) {
        const glm::vec3 sky = Mean(image, corner.x, corner.y, 2);
        EXPECT_GT(sky.b, 150.0f) << corner.x << ", " << corner.y;
    }
    gl.SetWaitForPicture(true);
    Frames(1);
    EXPECT_EQ(gl.FramesInFlight(), 0u);
}

TEST_P(GLRenderTest, InstancesOfOneBatchKeepTheirOwnColoursAndPlaces) {
    // A wall of 100 small boxes: green on the left half of the picture, blue on the right.
    for (int i = 0; i < 100; ++i) {
        const float x = static_cast<float>(i % 10) * 0.25f - 1.125f;
        const float y = static_cast<float>(i / 10) * 0.25f - 1.125f;
        Box(x < 0 ? Color{0, 1, 0, 1} : Color{0, 0, 1, 1}, {x, y, 3}, 0.24f);
    }
    Frames(1);
    ASSERT_EQ(_system->LastFrame().views[0].opaque.size(), 1u);
    EXPECT_EQ(_system->Stats().Last().drawCalls, 2);
    const Screenshot::Image image = Screenshot::Capture();
    const glm::vec3 left = Mean(image, SIZE / 2 - 25, SIZE / 2, 4);
    const glm::vec3 right = Mean(image, SIZE / 2 + 25, SIZE / 2, 4);
    EXPECT_GT(left.g, left.r + 60.0f);
    EXPECT_GT(left.g, left.b + 60.0f);
    EXPECT_GT(right.b, right.r + 60.0f);
    EXPECT_GT(right.b, right.g + 60.0f);
}

TEST_P(GLRenderTest, EveryPassDrawsWithoutErrorsAndTheScreenshotIsAPng) {
    engine::MeshRenderer* figure = Box({1, 1, 0, 1}, {0, 0, 4});
    figure->SetCastShadows(true);
    auto ghost = std::make_shared<Material>("Ghost", engine::ShaderType::Transparent);
    ghost->SetColor(Material::COLOR, {1, 1, 1, 0.5f});
    auto* glass = engine::GameObject::Create("glass")->AddComponent<engine::MeshRenderer>();
    glass->SetMesh(std::make_shared<engine::Mesh>(engine::MeshBuilder::Sphere(0.4f)));
    glass->SetSharedMaterial(ghost);
    glass->GetTransform()->SetPosition({0.5f, 0, 2.5f});
    auto* sparks = engine::GameObject::Create("sparks")->AddComponent<engine::ParticleSystem>();
    sparks->GetTransform()->SetPosition({0, 0.5f, 3});
    auto* inset = engine::GameObject::Create("inset")->AddComponent<engine::Camera>();
    inset->clear = engine::Camera::ClearType::SolidColor;
    inset->rect = {0, 0, 0.25f, 0.25f};
    inset->depth = 1;
    Frames(3);

    EXPECT_EQ(engine::GLApi::Get().GetError(), static_cast<GLenum>(GL_NO_ERROR));
    const auto& view = _system->LastFrame().views[0];
    EXPECT_EQ(view.shadows.size(), 1u);
    EXPECT_EQ(view.transparent.size(), 1u);
    EXPECT_GT(view.sprites.size(), 0u);
    EXPECT_EQ(_system->Stats().Last(), _system->LastFrame().Count());

    const std::string path =
        (std::filesystem::temp_directory_path() / ("fidgo_render_test_" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(Screenshot::Save(path));
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, SIZE);
    EXPECT_EQ(height, SIZE);
    // Rows run from the top: the inset camera's plain background sits in the bottom-left corner.
    const unsigned char* bottomLeft = pixels + (static_cast<std::size_t>(height - 2) * width + 2) * 4;
    const Color background = inset->backgroundColor;
    EXPECT_NEAR(bottomLeft[0], background.r * 255, 2);
    EXPECT_NEAR(bottomLeft[1], background.g * 255, 2);
    EXPECT_NEAR(bottomLeft[2], background.b * 255, 2);
    stbi_image_free(pixels);
    std::remove(path.c_str());
}

TEST_P(GLRenderTest, ALabelFacingTheCameraReadsLeftToRightWithADarkOutline) {
    if (!HasFonts()) GTEST_SKIP() << "no fonts installed";
    // An "L": its stem must come out on the left of the picture and its foot at the bottom.
    Label("L", {0, 0, 2}, {1, 1, 0, 1}, 60);
    Frames(1);
    EXPECT_EQ(_system->Stats().Last(), _system->LastFrame().Count());
    const Screenshot::Image image = Screenshot::Capture();
    const std::vector<glm::ivec2> yellow = PixelsNear(image, {255, 255, 0}, 40);
    ASSERT_GT(yellow.size(), 150u);

    glm::ivec2 min(SIZE), max(0);
    for (const glm::ivec2& p : yellow) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // The stem fills the left quarter of the glyph from top to bottom; the right quarter holds
    // only the foot, at the bottom.
    int leftRows = 0, rightTop = 0, rightBottom = 0;
    const int quarter = (max.x - min.x) / 4;
    for (const glm::ivec2& p : yellow) {
        if (p.x <= min.x + quarter) ++leftRows;
        if (p.x >= max.x - quarter) (p.y < (min.y + max.y) / 2 ? rightTop : rightBottom)++;
    }
    EXPECT_GT(leftRows, rightBottom);
    EXPECT_EQ(rightTop, 0);
    EXPECT_GT(rightBottom, 0);

    // Just outside the glyph the outline darkens the sky.
    const glm::vec3 sky = Mean(image, 4, SIZE / 2, 2);
    const glm::vec3 rim = Mean(image, min.x - 2, (min.y + max.y) / 2, 0);
    EXPECT_LT(rim.r + rim.g + rim.b, sky.r + sky.g + sky.b - 60.0f);
}

TEST_P(GLRenderTest, ALabelIsHiddenBehindWhatStandsInFrontOfIt) {
    if (!HasFonts()) GTEST_SKIP() << "no fonts installed";
    Box({0, 0, 1, 1}, {0, 0, 3}, 1.0f);
    Label("M", {0, 0, 4}, {1, 0, 0, 1}, 60);
    Label("M", {0.6f, 0.25f, 2}, {0, 1, 0, 1}, 30);
    Frames(1);
    const Screenshot::Image image = Screenshot::Capture();
    EXPECT_TRUE(PixelsNear(image, {255, 0, 0}, 60).empty());
    EXPECT_GT(PixelsNear(image, {0, 255, 0}, 60).size(), 20u);
    EXPECT_EQ(engine::GLApi::Get().GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Contexts, GLRenderTest, testing::Values(false, true), testing_support::ContextName);

}  // namespace
