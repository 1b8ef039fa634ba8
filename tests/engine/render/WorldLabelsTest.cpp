/*
 * Draws text labels placed in the 3D world through a render system on a null backend, then checks
 * what was recorded for the frame. A test makes labels with Label, advances the engine with
 * Frames, and reads the last frame back through View and Glyphs. The checks compare quads, vertex
 * positions and colours, draw calls and the count of layouts made. Label turns each text toward
 * the fixture's camera, so the camera must exist first. What a test reads is the state of the most
 * recent frame, so a change shows after another call of Frames.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldLabels.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::RenderFrame;
using engine::Text;

// The null backend behind the render system, a camera at the origin looking along +z, and
// labels turned toward it the way the game turns the characters' names.
class WorldLabelsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The tests count glyphs, which need a font. Skipping here leaves _system and _camera
        // null; the test body does not run but TearDown still does, and resetting an empty pointer
        // there is harmless.
        if (engine::FontLibrary::System().Primary(true) == nullptr) GTEST_SKIP() << "no fonts installed";
        _system = std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>(glm::ivec2(400, 400)));
        // The engine gets a plain pointer; ownership stays with _system, which is released in
        // TearDown.
        Engine().AddSystem(_system.get());
        _camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        _camera->clear = engine::Camera::ClearType::SolidColor;
    }
    void TearDown() override {
        _system.reset();
        // The screen size is static state shared by the whole test program, so it goes back to the
        // default for the tests that follow.
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
        EngineFixture::TearDown();
    }

    // T picks the component, Text or a subclass such as RichText. A parent lets a test give the
    // label an inherited scale.
    template <class T = Text>
    T* Label(const std::string& text, const glm::vec3& position, engine::Transform* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create("Name", parent);
        auto* label = object->AddComponent<T>();
        label->SetText(text);
        label->fontSize = 28;
        label->bold = true;
        object->GetTransform()->SetPosition(position);
        // The turn depends on where the label stands, so the position has to be set first. Before
        // that the label would be aiming from its starting place instead of from the given
        // position.
        object->GetTransform()->LookAt(_camera->GetTransform()->GetPosition());
        return label;
    }

    // Reads the first view of the last rendered frame, so at least one frame must have run.
    const RenderFrame::View& View() const { return _system->LastFrame().views.at(0); }
    // Sums the quads over the batches, so a hidden label gives 0 whether its batch is missing or
    // merely empty.
    std::size_t Glyphs() const {
        std::size_t n = 0;
        for (const auto& batch : View().texts) n += batch.QuadCount();
        return n;
    }
    glm::vec3 OnScreen(const glm::vec3& world) const { return _camera->WorldToScreenPoint(world); }

    std::unique_ptr<engine::RenderSystem> _system;
    engine::Camera* _camera = nullptr;
};

TEST_F(WorldLabelsTest, ALabelIsOneBatchOfTwoTrianglesAGlyph) {
    Label("Hi You", {0, 0, 5});
    Frames(1);
    ASSERT_EQ(View().texts.size(), 1u);
    const RenderFrame::TextBatch& batch = View().texts[0];
    // Six characters give five quads, as the space draws nothing. At two triangles a quad that
    // makes the 10 triangles expected in the stats below.
    EXPECT_EQ(batch.QuadCount(), 5u);
    EXPECT_GT(batch.outline, 0.0f);
    // The solid clear costs nothing; the batch is the one call.
    EXPECT_EQ(_system->Stats().Last(), (engine::RenderStats{1, 10}));
    // The running statistics must agree with a count taken from the recorded frame itself.
    EXPECT_EQ(_system->Stats().Last(), _system->LastFrame().Count());
}

TEST_F(WorldLabelsTest, OnlyActiveEnabledVisibleLabelsOfTheWorldAreDrawn) {
    // Each case starts from the same visible label and applies one change to it; "shown" changes
    // nothing and proves that the starting label is drawn.
    struct Case {
        const char* name;
        std::function<void(Text&)> change;
    };
    const Case cases[] = {
        {"shown", [](Text&) {}},
        {"inactive object", [](Text& t) { t.GetGameObject()->SetActive(false); }},
        {"disabled label", [](Text& t) { t.SetEnabled(false); }},
        {"empty text", [](Text& t) { t.SetText(""); }},
        {"transparent", [](Text& t) { t.color.a = 0; }},
        {"behind the camera", [](Text& t) { t.GetTransform()->SetPosition({0, 0, -5}); }},
        {"far to the side", [](Text& t) { t.GetTransform()->SetPosition({80, 0, 5}); }},
        {"layer the camera hides", [&](Text& t) {
             // Clearing bit 5 of the mask hides layer 5 and leaves the other layers visible.
             t.GetGameObject()->SetLayer(5);
             _camera->cullingMask = ~(1u << 5);
         }},
        {"under a canvas", [](Text& t) {
             // Text under a canvas belongs to the user interface, so it must not be drawn a second
             // time as a world label.
             engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
             canvas->AddComponent<engine::Canvas>();
             t.GetTransform()->SetParent(canvas->GetTransform());
         }},
        {"under a disabled canvas", [](Text& t) {
             // A disabled canvas still claims its texts: they must not turn up in the world
             // because their canvas is off.
             engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
             canvas->AddComponent<engine::Canvas>()->SetEnabled(false);
             t.GetTransform()->SetParent(canvas->GetTransform());
         }},
    };
    for (const Case& c : cases) {
        Text* label = Label("Name", {0, 0, 5});
        c.change(*label);
        Frames(1);
        // "Name" has four glyphs, one quad each; each of the other cases must leave none.
        EXPECT_EQ(Glyphs(), std::string(c.name) == "shown" ? 4u : 0u) << c.name;
        // The canvas cases move the label under a new canvas, so the root is destroyed rather than
        // the label; otherwise the canvas would stay behind for the next case.
        engine::GameObject::Destroy(label->GetTransform()->Root()->GetGameObject());
        // One case narrows the mask, and the camera is shared by all of them.
        _camera->cullingMask = ~0u;
        Frames(1);
    }
}

TEST_F(WorldLabelsTest, ADestroyedLabelLeavesTheEnabledTexts) {
    Text* label = Label("Gone", {0, 0, 5});
    // Enabled() is a static list, so the count of one also shows that earlier tests left nothing
    // in it.
    ASSERT_EQ(Text::Enabled().size(), 1u);
    engine::GameObject::Destroy(label->GetGameObject());
    Frames(1);
    EXPECT_TRUE(Text::Enabled().empty());
    EXPECT_EQ(Glyphs(), 0u);
}

TEST_F(WorldLabelsTest, ALabelIsLaidOutAgainOnlyWhenItsTextChanges) {
    Text* label = Label(std::string(5000, 'W'), {0, 0, 5});
    Frames(1);
    // The count after the first frame is the base; the later checks look at the difference from
    // it.
    const std::uint64_t first = _system->Labels().LayoutsMade();
    const std::size_t glyphs = Glyphs();
    EXPECT_GE(glyphs, 4999u);
    // Fading, turning away out of view and back, moving: the same layout.
    for (int frame = 0; frame < 60; ++frame) {
        // Alpha falls from 1 to 1/60 in the last round and does not reach 0, so the label is not
        // dropped for being transparent.
        label->color.a = 1.0f - frame / 60.0f;
        // Ten frames in front of the camera, ten behind it, three times over. A layout thrown away
        // while the label is out of view would have to be made again and raise the count.
        label->GetTransform()->SetPosition(frame % 20 < 10 ? glm::vec3(0, 0, 5) : glm::vec3(0, 0, -5));
        Frames(1);
    }
    label->color.a = 0.5f;
    label->GetTransform()->SetPosition({0, 0, 5});
    Frames(1);
    EXPECT_EQ(_system->Labels().LayoutsMade(), first);
    EXPECT_EQ(Glyphs(), glyphs);
    // Alpha 0.5 is 127.5 of 255 and rounds to 128. The fade reaches the vertices although the
    // layout is reused.
    EXPECT_EQ(View().texts[0].vertices[0].color[3], 128);

    label->SetText("Ann");
    Frames(5);
    // One new layout for the new text, reused over the other four frames.
    EXPECT_EQ(_system->Labels().LayoutsMade(), first + 1);
    EXPECT_EQ(Glyphs(), 3u);
    label->color = Color{1, 0, 0, 1};
    Frames(5);
    // Unlike a fade, a change of the colour itself costs one layout, again shared by the five
    // frames.
    EXPECT_EQ(_system->Labels().LayoutsMade(), first + 2);
}

TEST_F(WorldLabelsTest, ALabelFacingTheCameraReadsLeftToRightAndUpright) {
    Label("AZ", {0, 0, 5});
    Frames(1);
    ASSERT_EQ(Glyphs(), 2u);
    // Each glyph has four vertices, so "A" is 0 to 3 and "Z" is 4 to 7.
    const auto& v = View().texts[0].vertices;
    // Corners: top left, top right, bottom left, bottom right; "A" first.
    const glm::vec3 aLeft = OnScreen(v[0].position), aRight = OnScreen(v[1].position), aBottom = OnScreen(v[2].position);
    const glm::vec3 zLeft = OnScreen(v[4].position), zRight = OnScreen(v[5].position);
    EXPECT_LT(aLeft.x, aRight.x);
    // The sums of the left and right edges compare the middles of the two quads, which holds even
    // where their padding overlaps.
    EXPECT_LT(aLeft.x + aRight.x, zLeft.x + zRight.x);
    // Screen y grows upward, so the top edge has the larger value.
    EXPECT_GT(aLeft.y, aBottom.y);
    // Centred on its object.
    const glm::vec3 middle = OnScreen({0, 0, 5});
    EXPECT_NEAR((aLeft.x + zRight.x) / 2, middle.x, 3.0f);
}

TEST_F(WorldLabelsTest, TheWorldSizeFollowsTheFontSizeAndTheObjectsScale) {
    // The height of a capital's quad, in world units.
    auto height = [this](Text* label) {
        // Measures from the top left to the bottom left corner of the first quad, then switches
        // the label off. Without that the next measurement could read this label's vertices
        // instead of its own.
        Frames(1);
        const auto& v = View().texts.at(0).vertices;
        const float h = glm::length(v[0].position - v[2].position);
        label->GetGameObject()->SetActive(false);
        return h;
    };
    const float base = height(Label("H", {0, 0, 20}));
    Text* larger = Label("H", {0, 0, 20});
    // 56 is twice the font size 28 that Label sets, so the quad must be twice as high.
    larger->fontSize = 56;
    const float doubled = height(larger);
    engine::GameObject* grown = engine::GameObject::Create("grown");
    grown->GetTransform()->SetLocalScale(glm::vec3(2));
    const float scaled = height(Label("H", {0, 0, 20}, grown->GetTransform()));
    EXPECT_NEAR(doubled, 2 * base, 1e-4f);
    EXPECT_NEAR(scaled, 2 * base, 1e-4f);
    // A label with a limit shrinks close to the camera: an em spans at most that angle.
    Text* capped = Label("H", {0, 0, 1.5f});
    capped->maxEmAngle = 0.05f;
    const float close = height(capped);
    // At distance 1.5 an angle of 0.05 allows an em of 0.075 units. The uncapped em is 0.35, so
    // the quad shrinks to 0.075 / 0.35, about 0.21 of its base height.
    EXPECT_NEAR(close, base * 0.05f * 1.5f / 0.35f, 1e-3f);
    // Font size 28 is 0.35 units to the em: a capital with its field's padding is about that.
    EXPECT_NEAR(28 * engine::WorldLabels::UNITS_PER_FONT_SIZE, 0.35f, 1e-6f);
    EXPECT_GT(base, 0.3f);
    EXPECT_LT(base, 0.45f);
}

TEST_F(WorldLabelsTest, ManyLabelsShareOneCallFarthestFirstInTheirOwnColours) {
    for (int i = 0; i < 30; ++i) {
        // Depth runs from 4 to 33 and red from 0 to 1 with the same index, so the colour of a
        // vertex tells how far away its label is.
        Text* label = Label("Bot", {(i % 6) - 2.5f, 0, 4.0f + static_cast<float>(i)});
        label->color = {static_cast<float>(i) / 29.0f, 0, 0, 1};
    }
    // The rich label stands at depth 3, nearer than the others, and its tag recolours the second
    // glyph alone.
    auto* rich = Label<engine::RichText>("a<#00ff00>b</color>", {0, 1, 3});
    rich->color = {0, 0, 1, 0.5f};
    Frames(1);
    ASSERT_EQ(View().texts.size(), 1u);
    const auto& v = View().texts[0].vertices;
    // 30 labels of three glyphs and two rich glyphs make 92 quads, or 368 vertices.
    ASSERT_EQ(v.size(), (30 * 3 + 2) * 4u);
    // The farthest label (the reddest) comes first, the nearest (the rich one) last.
    EXPECT_EQ(v.front().color[0], 255);
    // The last eight vertices are the rich label's two glyphs: "a" starts eight from the end, "b"
    // four from the end.
    const auto* a = v[v.size() - 8].color;
    const auto* b = v[v.size() - 4].color;
    EXPECT_EQ(std::vector<int>(a, a + 4), (std::vector<int>{0, 0, 255, 128}));
    // The tag gives green but no alpha, so the label's own alpha of 0.5 still applies.
    EXPECT_EQ(std::vector<int>(b, b + 4), (std::vector<int>{0, 255, 0, 128}));
    EXPECT_EQ(_system->Stats().Last().drawCalls, 1);
}

}  // namespace
