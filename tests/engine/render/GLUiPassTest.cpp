// A small canvas drawn by the GL backend over a plain world and read back: a panel with an
// outline and a drop shadow, a half-transparent panel, a nine-sliced button face, an icon and a
// label in each script, checked by the colours at known places. Set FIDGO_UI_TEST_SHOT=FILE.png
// to keep the picture.
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/GLApi.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/ui/UiAtlas.h"
#include "engine/render/ui/UiFrame.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/render/ui/UiShape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GLWindowFixture.h"
#include "support/UiBuilder.h"

namespace {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Screenshot;
using engine::UiShape;
using testing_support::UiBuilder;

constexpr int SIZE = 240;
const glm::vec3 BACKGROUND(0.2f, 0.3f, 0.4f);

class GLUiPassTest : public testing_support::GLWindowFixture {
protected:
    void SetUp() override {
        GLWindowFixture::SetUp();
        OpenWindow(SIZE, SIZE);
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Canvas::SetScreenSize({SIZE, SIZE});
        auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        camera->clear = engine::Camera::ClearType::SolidColor;
        camera->backgroundColor = {BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, 1};
        _canvas = UiBuilder::Canvas();
        _canvas->GetGameObject()->GetComponent<engine::Canvas>()->referenceResolution = {SIZE, SIZE};

        // A white stadium that stretches, and a white cross on clear.
        engine::UiAtlas& atlas = engine::UiAtlas::Shared();
        atlas.Add("test_pill", {60, 40}, {20, 20, 19, 19},
                  [](engine::UiPainter& p) { p.Fill(UiShape::Box({0, 0}, {60, 40}, 20), Color::White()); });
        atlas.Add("test_cross", {32, 32}, {}, [](engine::UiPainter& p) {
            p.Fill(UiShape::Capsule({6, 6}, {26, 26}, 3).Union(UiShape::Capsule({26, 6}, {6, 26}, 3)), Color::White());
        });
    }

    RectTransform* Node(glm::vec2 center, glm::vec2 size) { return UiBuilder::Node(_canvas, center, size); }
    Image* AddImage(glm::vec2 center, glm::vec2 size, const Color& color, const char* sprite = "") {
        return UiBuilder::Picture(_canvas, sprite, center, size, color);
    }
    Screenshot::Image Draw() {
        Frames(2);
        EXPECT_EQ(engine::GLApi::Get().GetError(), static_cast<GLenum>(GL_NO_ERROR));
        Screenshot::Image image = Screenshot::Capture();
        if (const char* path = std::getenv("FIDGO_UI_TEST_SHOT")) Screenshot::WritePng(image, path);
        return image;
    }
    static glm::vec3 At(const Screenshot::Image& image, int x, int y) {
        const auto p = image.Pixel(x, y);
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    static bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 0.03f) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    RectTransform* _canvas = nullptr;
};

#define EXPECT_COLOR(image, x, y, rgb) \
    EXPECT_TRUE(Near(At(image, x, y), rgb)) << "at " << (x) << "," << (y) << ": " << At(image, x, y).r << " " << At(image, x, y).g << " " << At(image, x, y).b

TEST_P(GLUiPassTest, PanelsPicturesAndTextLandWhereTheyBelong) {
    Image* panel = AddImage({60, 60}, {80, 60}, Color::White());
    panel->cornerRadius = 12;
    panel->outlineWidth = 4;
    panel->outlineColor = {1, 0, 0, 1};
    panel->shadowSoftness = 6;
    panel->shadowOffset = {0, -8};
    panel->shadowColor = {0, 0, 0, 0.8f};
    AddImage({60, 130}, {40, 20}, Color(1, 1, 1, 0.5f));
    AddImage({180, 40}, {100, 40}, Color(0, 1, 0, 1), "test_pill");
    AddImage({180, 110}, {40, 40}, Color(0, 0, 1, 1), "test_cross");
    const char* texts[] = {"Play now", "Играть", "プレイ", "开始游戏"};
    const bool fonts = engine::FontLibrary::System().Primary(false) != nullptr;
    for (int i = 0; i < 4; ++i) {
        auto* label = Node({120, 160.0f + 22.0f * i}, {200, 20})->GetGameObject()->AddComponent<engine::Text>();
        label->SetText(texts[i]);
        label->fontSize = 16;
        label->color = {1, 1, 0, 1};
    }
    const Screenshot::Image image = Draw();
    ASSERT_EQ(image.width, SIZE);

    // The panel: white inside its red rim, its rounded corner clear, its shadow below it.
    EXPECT_COLOR(image, 60, 60, glm::vec3(1));
    EXPECT_COLOR(image, 22, 60, glm::vec3(1, 0, 0));
    EXPECT_COLOR(image, 60, 88, glm::vec3(1, 0, 0));
    EXPECT_COLOR(image, 21, 31, BACKGROUND);
    EXPECT_COLOR(image, 10, 60, BACKGROUND);
    const glm::vec3 shadow = At(image, 60, 96);
    EXPECT_LT(shadow.b, BACKGROUND.b - 0.15f) << "darker under the panel";
    // Half-transparent white over the world, blended once.
    EXPECT_COLOR(image, 60, 130, glm::vec3(0.5f) + BACKGROUND * 0.5f);
    // The button face stretched with round ends.
    EXPECT_COLOR(image, 180, 40, glm::vec3(0, 1, 0));
    EXPECT_COLOR(image, 136, 40, glm::vec3(0, 1, 0));
    EXPECT_COLOR(image, 131, 21, BACKGROUND);
    EXPECT_COLOR(image, 229, 59, BACKGROUND);
    // The icon tinted blue, clear between its arms.
    EXPECT_COLOR(image, 180, 110, glm::vec3(0, 0, 1));
    EXPECT_COLOR(image, 165, 110, BACKGROUND);

    if (fonts) {
        // Every script leaves yellow ink inside its label, and only there.
        for (int i = 0; i < 4; ++i) {
            int ink = 0;
            const int top = 150 + 22 * i;
            for (int y = top; y < top + 20; ++y) {
                for (int x = 20; x < 220; ++x) ink += Near(At(image, x, y), glm::vec3(1, 1, 0), 0.1f) ? 1 : 0;
            }
            EXPECT_GT(ink, 40) << texts[i];
        }
        for (int x = 0; x < SIZE; ++x) EXPECT_COLOR(image, x, 236, BACKGROUND);
    }
    const engine::RenderStats stats = _system->Stats().Last();
    EXPECT_EQ(stats, _system->LastFrame().Count()) << "what is drawn is what the frame counts";
    EXPECT_EQ(stats.uiDrawCalls, 1);
}

TEST_P(GLUiPassTest, TextOutlinesAndShadowsSurroundTheGlyphs) {
    if (engine::FontLibrary::System().Primary(false) == nullptr) GTEST_SKIP() << "no fonts installed";
    auto* label = Node({120, 120}, {220, 120})->GetGameObject()->AddComponent<engine::Text>();
    label->SetText("HI");
    label->fontSize = 100;
    label->bold = true;
    label->color = {1, 1, 1, 1};
    label->outlineWidth = 0.1f;
    label->outlineColor = {1, 0, 0, 1};
    label->shadowOffset = {8, -8};
    label->shadowColor = {0, 0, 0, 1};
    const Screenshot::Image image = Draw();
    int white = 0, red = 0, black = 0;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const glm::vec3 c = At(image, x, y);
            white += Near(c, glm::vec3(1), 0.05f) ? 1 : 0;
            red += Near(c, glm::vec3(1, 0, 0), 0.05f) ? 1 : 0;
            black += Near(c, glm::vec3(0), 0.05f) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 1000) << "the letters";
    EXPECT_GT(red, 300) << "their outline";
    EXPECT_GT(black, 150) << "their shadow, below and to the right";
    // The shadow falls to the lower right of the letters: none of it on the upper left.
    int blackUpperLeft = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) blackUpperLeft += Near(At(image, x, y), glm::vec3(0), 0.05f) ? 1 : 0;
    }
    EXPECT_EQ(blackUpperLeft, 0);
}

TEST_P(GLUiPassTest, TheFieldBeingEditedShowsItsCaret) {
    if (engine::FontLibrary::System().Primary(false) == nullptr) GTEST_SKIP() << "no fonts installed";
    Image* box = AddImage({120, 120}, {200, 50}, Color::White());
    auto* shown = UiBuilder::Label(box->Rect(), "", {100, 25}, {180, 40}, 30, Color(1, 0, 1, 1));
    shown->alignment = engine::TextAlignment::Left;
    auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
    field->textComponent.Reset(shown);
    field->ActivateInputField();
    const Screenshot::Image image = Draw();
    // A magenta bar at the left edge of the label's box, in the middle of the field.
    int caret = 0;
    for (int x = 25; x < 40; ++x) caret += Near(At(image, x, 120), glm::vec3(1, 0, 1), 0.1f) ? 1 : 0;
    EXPECT_GE(caret, 2);
    EXPECT_COLOR(image, 60, 120, glm::vec3(1));
}

// Software rasterisers get a program per way of shading: every way, the general program's radial
// fill among them, must give the very picture the one general program gives, in more calls.
TEST_P(GLUiPassTest, AProgramPerShadingDrawsTheSamePictureAsTheGeneralProgram) {
    Image* panel = AddImage({60, 50}, {80, 50}, Color(1, 1, 1, 0.9f));
    panel->cornerRadius = 10;
    panel->outlineWidth = 3;
    panel->outlineColor = {1, 0, 0, 1};
    panel->shadowSoftness = 6;
    panel->shadowColor = {0, 0, 0, 0.6f};
    Image* pill = AddImage({180, 50}, {100, 40}, Color(0, 1, 0, 1), "test_pill");
    pill->shadowSoftness = 4;
    pill->shadowColor = {0, 0, 0, 0.7f};
    Image* dial = AddImage({60, 140}, {60, 60}, Color(1, 0.5f, 0, 1), "test_cross");
    dial->type = engine::ImageType::Filled;
    dial->fillMethod = engine::FillMethodType::Radial360;
    dial->SetFillAmount(0.6f);
    AddImage({180, 140}, {50, 50}, Color(0, 0, 1, 1), "test_cross");
    if (engine::FontLibrary::System().Primary(false) != nullptr) {
        auto* label = Node({120, 205}, {220, 40})->GetGameObject()->AddComponent<engine::Text>();
        label->SetText("Go 42");
        label->fontSize = 30;
        label->color = {1, 1, 0, 1};
        label->outlineWidth = 0.15f;
        label->outlineColor = {0.5f, 0, 0.5f, 1};
        label->shadowOffset = {3, -3};
    }
    auto& backend = dynamic_cast<engine::GLRenderBackend&>(_system->Backend());
    const Screenshot::Image general = Draw();
    const int generalCalls = _system->Stats().Last().uiDrawCalls;
    backend.SetUiProgramPerShading(true);
    const Screenshot::Image perShading = Draw();

    ASSERT_EQ(perShading.rgba.size(), general.rgba.size());
    int differing = 0;
    for (std::size_t i = 0; i < general.rgba.size(); ++i) {
        differing += std::abs(int(general.rgba[i]) - int(perShading.rgba[i])) > 1 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    const engine::UiFrame& ui = _system->LastFrame().ui;
    std::size_t runs = 0;
    std::vector<engine::UiFrame::ShadeRun> batchRuns;
    for (const engine::UiFrame::Batch& batch : ui.batches) {
        ui.ShadeRuns(batch, batchRuns);
        runs += batchRuns.size();
    }
    EXPECT_GE(runs, 5u) << "rect, soft rect, picture, silhouette and the radial fill at least";
    EXPECT_EQ(_system->Stats().Last().uiDrawCalls, static_cast<int>(runs));
    EXPECT_EQ(generalCalls, static_cast<int>(ui.batches.size()));
}

// A red box far below the world, seen only by a camera that draws into the UI: its picture lands
// in the view's rect over the blue panel drawn before it (clear where the box is not) and under
// the green square drawn after it, fades with the group over it, and is drawn nowhere else.
TEST_P(GLUiPassTest, ACameraViewShowsItsPictureBetweenTheNodesBeforeAndAfterIt) {
    auto* box = engine::GameObject::Create("box")->AddComponent<engine::MeshRenderer>();
    box->SetMesh(std::make_shared<engine::Mesh>(engine::MeshBuilder::RoundedBox({1, 1, 1}, 0.05f, 1)));
    box->SetSharedMaterial(std::make_shared<engine::Material>("Box", engine::ShaderType::Unlit));
    box->GetMaterials()[0]->SetColor(engine::Material::COLOR, Color(1, 0, 0, 1));
    box->GetTransform()->SetPosition({0, -100, 0});
    auto* showcase = engine::GameObject::Create("showcase")->AddComponent<engine::Camera>();
    showcase->GetTransform()->SetPosition({0, -100, -3});
    showcase->clear = engine::Camera::ClearType::DepthOnly;
    showcase->output = engine::Camera::OutputType::UiView;

    AddImage({120, 120}, {200, 200}, Color(0, 0, 1, 1));
    engine::RectTransform* viewNode = Node({120, 120}, {160, 120});
    viewNode->GetGameObject()->AddComponent<engine::CameraView>()->camera = showcase;
    AddImage({120, 120}, {12, 12}, Color(0, 1, 0, 1));

    Screenshot::Image image = Draw();
    EXPECT_COLOR(image, 120, 120, glm::vec3(0, 1, 0));
    // The box stands in the middle of the view: a unit at 3 units fills 0.29 of the height each way.
    EXPECT_COLOR(image, 104, 120, glm::vec3(1, 0, 0));
    EXPECT_COLOR(image, 120, 138, glm::vec3(1, 0, 0));
    EXPECT_COLOR(image, 60, 80, glm::vec3(0, 0, 1));
    EXPECT_COLOR(image, 10, 10, BACKGROUND);
    const engine::RenderFrame& frame = _system->LastFrame();
    EXPECT_EQ(frame.views.size(), 1u) << "the world's camera alone draws onto the screen";
    ASSERT_EQ(frame.uiViews.size(), 1u);
    EXPECT_EQ(frame.uiViews[0].viewport, glm::ivec4(0, 0, 160, 120));
    EXPECT_EQ(_system->Stats().Last(), frame.Count());

    viewNode->GetGameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    image = Draw();
    EXPECT_COLOR(image, 104, 120, glm::vec3(0.5f, 0, 0.5f));
    EXPECT_COLOR(image, 60, 80, glm::vec3(0, 0, 1));

    viewNode->GetGameObject()->SetActive(false);
    image = Draw();
    EXPECT_COLOR(image, 104, 120, glm::vec3(0, 0, 1));
    EXPECT_TRUE(_system->LastFrame().uiViews.empty());
}

INSTANTIATE_TEST_SUITE_P(Contexts, GLUiPassTest, testing::Values(false, true), testing_support::ContextName);

}  // namespace
