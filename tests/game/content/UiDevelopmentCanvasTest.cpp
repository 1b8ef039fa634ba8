// A canvas of everything the UI draws, for looking at: panels, buttons, every picture, titles
// with outline and shadow, text in English, Russian, Japanese and Chinese. Drawn by the GL
// backend into a hidden portrait window; set FIDGO_UI_SHOT=FILE.png to keep the picture (the
// test is skipped without it).
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/content/UiPictures.h"
#include "game/content/UiSprites.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using fidgo::UiSprites;

constexpr Color BLUE{0.20f, 0.55f, 1.0f, 1};
constexpr Color GREEN{0.25f, 0.82f, 0.35f, 1};
constexpr Color ORANGE{1.0f, 0.62f, 0.12f, 1};
constexpr Color PINK{1.0f, 0.35f, 0.55f, 1};
constexpr Color PURPLE{0.55f, 0.35f, 0.95f, 1};

class UiDevelopmentCanvasTest : public testing_support::EngineFixture {
protected:
    RectTransform* Node(RectTransform* parent, glm::vec2 center, glm::vec2 size) {
        RectTransform* rect = RectTransform::CreateNode("node", parent);
        rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
        rect->anchoredPosition = {center.x, -center.y};
        rect->sizeDelta = size;
        return rect;
    }
    Image* Picture(RectTransform* parent, const char* sprite, glm::vec2 center, glm::vec2 size, Color color = Color::White()) {
        Image* image = Node(parent, center, size)->GetGameObject()->AddComponent<Image>();
        image->sprite = sprite;
        image->color = color;
        return image;
    }
    Image* Panel(RectTransform* parent, glm::vec2 center, glm::vec2 size, Color color, float radius) {
        Image* image = Node(parent, center, size)->GetGameObject()->AddComponent<Image>();
        image->color = color;
        image->cornerRadius = radius;
        return image;
    }
    template <class T = Text>
    T* Label(RectTransform* parent, const std::string& text, glm::vec2 center, glm::vec2 size, float fontSize,
             Color color = Color::White()) {
        T* label = Node(parent, center, size)->GetGameObject()->AddComponent<T>();
        label->SetText(text);
        label->fontSize = fontSize;
        label->color = color;
        return label;
    }
    Text* Title(Text* label) {
        label->face = engine::TextFaceType::Display;
        label->bold = true;
        label->outlineWidth = 0.08f;
        label->outlineColor = {0.10f, 0.15f, 0.45f, 1};
        label->shadowOffset = {0, -5};
        label->shadowColor = {0.05f, 0.05f, 0.25f, 0.45f};
        return label;
    }
    void Button(RectTransform* parent, const std::string& text, glm::vec2 center, glm::vec2 size, Color color,
                bool pressed = false) {
        Image* face = Picture(parent, pressed ? UiSprites::PILL_PRESSED : UiSprites::PILL, center, size, color);
        face->GetGameObject()->AddComponent<engine::Button>()->targetGraphic.Reset(face);
        Text* label = Label(face->Rect(), text, {size.x / 2, size.y / 2 - (pressed ? 2 : 6)}, size - glm::vec2(40, 20), 44);
        Title(label);
        label->outlineColor = {color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, 1};
        label->bestFit = true;
        label->minFontSize = 20;
        label->wrap = false;
        label->shadowOffset = {0, 0};
    }
};

TEST_F(UiDevelopmentCanvasTest, DrawsEverythingTheUiHas) {
    const char* shot = std::getenv("FIDGO_UI_SHOT");
    if (shot == nullptr) GTEST_SKIP() << "set FIDGO_UI_SHOT=FILE.png to draw the development canvas";
    engine::Window::Options options;
    options.hidden = true;
    options.vsync = false;
    options.width = 720;
    options.height = 1280;
    auto window = engine::Window::Create(options);
    if (!window) GTEST_SKIP() << "no GL context here";
    auto backend = engine::GLRenderBackend::Create(*window);
    ASSERT_NE(backend, nullptr);
    engine::RenderSystem render(std::move(backend));
    Engine().AddSystem(&render);
    engine::Canvas::SetScreenSize(glm::vec2(window->DrawableSize()));
    ASSERT_TRUE(fidgo::UiPictures::Register());

    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->skyTopColor = {0.35f, 0.62f, 0.98f, 1};
    camera->skyHorizonColor = {0.75f, 0.88f, 1.0f, 1};

    RectTransform* root = RectTransform::CreateNode("canvas");
    root->GetGameObject()->AddComponent<engine::Canvas>();

    Title(Label(root, "FIDGO ARENA", {360, 70}, {680, 110}, 84, Color(1.0f, 0.86f, 0.25f, 1)));
    // The top bar: money.
    Image* bar = Panel(root, {560, 150}, {260, 64}, Color(0.05f, 0.10f, 0.30f, 0.55f), 32);
    Picture(bar->Rect(), UiSprites::ICON_COIN, {34, 32}, {60, 60});
    Label(bar->Rect(), "12.3K", {150, 32}, {150, 56}, 38)->bold = true;

    Image* panel = Panel(root, {360, 560}, {640, 680}, Color(1, 1, 1, 1), 36);
    panel->outlineWidth = 6;
    panel->outlineColor = {0.30f, 0.50f, 0.95f, 1};
    panel->shadowSoftness = 18;
    panel->shadowOffset = {0, -12};
    panel->shadowColor = {0.05f, 0.10f, 0.35f, 0.45f};
    RectTransform* p = panel->Rect();
    Title(Label(p, "Settings", {320, 60}, {560, 80}, 58, Color(0.30f, 0.65f, 1.0f, 1)));
    const Color ink{0.15f, 0.20f, 0.35f, 1};
    Label(p, "The quick brown fox jumps over the lazy dog.", {320, 140}, {580, 50}, 28, ink);
    Label(p, "Съешь же ещё этих мягких французских булок.", {320, 190}, {580, 50}, 28, ink);
    Label(p, "いろはにほへと ちりぬるを わかよたれそ", {320, 240}, {580, 50}, 28, ink);
    Label(p, "敏捷的棕色狐狸跳过了懒狗。", {320, 290}, {580, 50}, 28, ink);
    Text* cut = Label(p, "A line far too long to fit in the box it has been given", {320, 340}, {420, 44}, 28, ink);
    cut->wrap = false;
    cut->ellipsis = true;
    auto* rich = Label<engine::RichText>(p, "", {320, 405}, {580, 70}, 26, ink);
    rich->SetText("By playing you accept the <link=https://example.org><#0099ff>privacy policy</color></link> of the game.");
    // Toggles and their icons.
    const char* icons[] = {UiSprites::ICON_SPEAKER, UiSprites::ICON_NOTE, UiSprites::ICON_VIBRATION};
    for (int i = 0; i < 3; ++i) {
        const float x = 110.0f + 210.0f * static_cast<float>(i);
        Picture(p, UiSprites::CIRCLE, {x - 40, 500}, {70, 70}, PURPLE);
        Picture(p, icons[i], {x - 40, 500}, {46, 46});
        Picture(p, UiSprites::TOGGLE_TRACK, {x + 50, 500}, {96, 52}, i == 1 ? Color(0.75f, 0.75f, 0.8f, 1) : GREEN);
        Picture(p, UiSprites::TOGGLE_KNOB, {x + (i == 1 ? 28.0f : 72.0f), 498}, {50, 50});
    }
    Button(p, "CLOSE", {320, 610}, {300, 100}, BLUE);

    // Buttons in four languages, one pressed.
    Button(root, "PLAY", {190, 950}, {300, 110}, GREEN);
    Button(root, "ИГРАТЬ", {530, 950}, {300, 110}, ORANGE, true);
    Button(root, "プレイ", {190, 1070}, {300, 110}, PINK);
    Button(root, "开始游戏", {530, 1070}, {300, 110}, PURPLE);

    // Every icon, then the shapes and the cheers.
    const char* all[] = {UiSprites::ICON_COIN,  UiSprites::ICON_GEAR,  UiSprites::ICON_NOTE,      UiSprites::ICON_SPEAKER,
                         UiSprites::ICON_VIBRATION, UiSprites::ICON_VIDEO, UiSprites::ICON_LOCK, UiSprites::ICON_TROPHY,
                         UiSprites::ICON_CLOSE, UiSprites::ICON_PLAY,  UiSprites::ICON_SHOP,      UiSprites::ICON_CLOCK,
                         UiSprites::ICON_HEART, UiSprites::ICON_CHECK, UiSprites::ICON_PENCIL,    UiSprites::ICON_EXIT};
    for (int i = 0; i < 16; ++i) {
        const glm::vec2 at(45.0f + 90.0f * static_cast<float>(i % 8), 200.0f + 0.0f * static_cast<float>(i / 8));
        Picture(root, all[i], {at.x, (i / 8 == 0 ? 1160.0f : 1240.0f)}, {64, 64}, i == 0 ? Color::White() : Color(0.1f, 0.2f, 0.5f, 1));
    }
    const char* shapes[] = {UiSprites::BUBBLE, UiSprites::GLOW, UiSprites::RAYS, UiSprites::JOYSTICK_RING, UiSprites::JOYSTICK_KNOB,
                            UiSprites::RING, UiSprites::CONFETTI, UiSprites::GRADIENT};
    for (int i = 0; i < 8; ++i) {
        Picture(root, shapes[i], {45.0f + 90.0f * static_cast<float>(i), 860}, {70, 70}, i % 2 == 0 ? PINK : Color::White());
    }
    Picture(root, UiSprites::CHEER_1, {130, 230}, {150, 150});
    Picture(root, UiSprites::CHEER_2, {360, 230}, {150, 150});
    Picture(root, UiSprites::CHEER_3, {590, 230}, {150, 150});

    Frames(2);
    ASSERT_TRUE(engine::Screenshot::Save(shot));
    engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
    engine::Canvas::SetScreenSize({engine::Canvas::REFERENCE_WIDTH, engine::Canvas::REFERENCE_HEIGHT});
}

}  // namespace
