/*
 * Animates coloured characters that hop over a grid of bubbles and claim each one they land on,
 * under a sky with drifting clouds. Create adds the component and calls Build, which makes every
 * node once and keeps references; Update then only moves, recolours and switches them. Each frame
 * it advances a capped clock, places clouds and rising bubbles from that clock, ages the grid
 * bubbles, steps and draws the characters, and refreshes the tally. Landing ties these together:
 * Land marks the bubble's owner and sinks it, and DrawBubble, NextBubble and Tally read that.
 */
#include "engine/sdk/VideoBreakScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/VideoBreakParts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Parts = VideoBreakParts;

// More colours than this are ignored, as Build clamps the number of characters.
constexpr int MAX_CHARACTERS = 3;
constexpr float BUBBLE_SIZE = 60.0f;
constexpr glm::vec2 BUBBLE_SPACING{96.0f, 66.0f};
constexpr glm::vec2 PLATFORM_CENTER{0.0f, -72.0f};
constexpr glm::vec2 PLATFORM_SIZE{540.0f, 230.0f};
constexpr float BODY_SIZE = 64.0f;
constexpr float HOP_HEIGHT = 70.0f;
constexpr float REST_SECONDS = 0.15f;
// Counts down from landing and includes the rise: the bubble stays fully pressed for 1.35 s, then
// comes up over the last RISE_SECONDS.
constexpr float SUNK_SECONDS = 1.6f;
constexpr float RISE_SECONDS = 0.25f;
constexpr float SUNK_SCALE = 0.78f;
constexpr float SQUASH_SECONDS = 0.2f;
constexpr float SPLASH_SECONDS = 0.35f;
constexpr float SPLASH_ALPHA = 0.55f;
// Longer frames (a hitch, a window dragged) move the scene by this much at most.
constexpr float MAX_STEP = 0.1f;

struct Cloud {
    glm::vec2 position;
    glm::vec2 size;
    float speed;
};
// Build makes one node per entry in this order and Update pairs them by index, so the two must
// stay in step. The same holds for FLOATERS.
constexpr Cloud CLOUDS[] = {{{-180.0f, 120.0f}, {120.0f, 44.0f}, 18.0f},
                            {{60.0f, 92.0f}, {90.0f, 34.0f}, 12.0f},
                            {{230.0f, 140.0f}, {150.0f, 50.0f}, 24.0f}};
constexpr Color CLOUD{1.0f, 1.0f, 1.0f, 0.85f};
// Clouds and rising bubbles keep this far from the sky's edges and fade over FADE before them.
constexpr float EDGE = 14.0f;
constexpr float FADE = 50.0f;
constexpr glm::vec2 SUN_POSITION{200.0f, 100.0f};
// Distant hills behind the platform: x, y and diameter, in the ground's units from its middle.
constexpr glm::vec3 HILLS[] = {{-150.0f, -40.0f, 270.0f}, {160.0f, -40.0f, 230.0f}, {10.0f, -40.0f, 190.0f}};

struct Floater {
    float x;
    float size;
    float speed;
    float start;  // where in its climb it begins, 0..1
};
constexpr Floater FLOATERS[] = {{-230.0f, 26.0f, 46.0f, 0.1f},  {-150.0f, 36.0f, 30.0f, 0.7f}, {-60.0f, 22.0f, 58.0f, 0.35f},
                                {30.0f, 40.0f, 26.0f, 0.55f},  {110.0f, 30.0f, 40.0f, 0.85f}, {220.0f, 24.0f, 52.0f, 0.25f}};
// Where they start: over the platform's far edge, in the scene's units from its bottom.
constexpr float RISE_FROM = 300.0f;
constexpr Color SHINE{1.0f, 1.0f, 1.0f, 0.9f};

// A xorshift step that updates the caller's state in place. A state of zero would stay zero for
// good, so seeds must not be zero.
std::uint32_t NextRandom(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

VideoBreakScene* VideoBreakScene::Create(RectTransform& parent, const VideoBreakLook& look) {
    RectTransform* node = Parts::Centered(parent, "Scene", {0.0f, 0.0f}, SIZE);
    auto* scene = node->GetGameObject()->AddComponent<VideoBreakScene>();
    scene->Build(look);
    return scene;
}

void VideoBreakScene::Build(const VideoBreakLook& look) {
    auto* root = static_cast<RectTransform*>(GetTransform());
    Parts::Panel(*root, look.sky, 36.0f, 5.0f, look.ink);
    // The sky hangs from the top and the ground stands on the bottom, each at the design size;
    // a taller scene shows more sky between them.
    RectTransform* skyLayer = Parts::Node(*root, "Sky", {0.5f, 1.0f}, {0.0f, 0.0f}, SIZE);
    const Color glow{look.skyLight.r, look.skyLight.g, look.skyLight.b, 0.4f};
    Parts::Panel(*Parts::Centered(*skyLayer, "Glow", {0.0f, 110.0f}, {520.0f, 150.0f}), glow, 75.0f);
    Parts::Disc(*skyLayer, "SunGlow", SUN_POSITION, 116.0f, Color{1.0f, 1.0f, 1.0f, 0.35f});
    Parts::Disc(*skyLayer, "Sun", SUN_POSITION, 76.0f, look.sunColor);
    for (const Cloud& cloud : CLOUDS) {
        RectTransform* node = Parts::Centered(*skyLayer, "Cloud", cloud.position, cloud.size);
        Parts::Panel(*node, CLOUD, cloud.size.y * 0.5f);
        _clouds.emplace_back(node);
    }
    for (const Floater& floater : FLOATERS) {
        // Starts fully transparent at a placeholder position; Update sets its place and alpha from
        // the clock.
        Image* rising = Parts::Disc(*root, "Rising", {0.0f, 0.0f}, floater.size, Color{1.0f, 1.0f, 1.0f, 0.0f}, 3.0f,
                                    Color::White());
        auto* node = static_cast<RectTransform*>(rising->GetTransform());
        // Moves the anchor to the scene's bottom but leaves the pivot in the middle, so y is the
        // height of the bubble's centre above the bottom, however tall the scene is stretched.
        node->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        _floaters.emplace_back(rising);
    }
    // In front of the sky and the rising bubbles.
    RectTransform* ground = Parts::Node(*root, "Ground", {0.5f, 0.0f}, {0.0f, 0.0f}, SIZE);

    // The tally stands over everything, hills included.
    RectTransform* top = Parts::Node(*root, "Top", {0.5f, 1.0f}, {0.0f, 0.0f}, SIZE);
    // At least one character appears even when the look lists none; it then takes the accent
    // colour.
    const std::size_t count = std::clamp<std::size_t>(look.characters.size(), 1, MAX_CHARACTERS);
    const float tallyWidth = 120.0f;
    for (std::size_t i = 0; i < count; ++i) {
        Hopper hopper;
        hopper.color = i < look.characters.size() ? look.characters[i] : look.accent;
        // Centres the row of tallies: three stand at -120, 0 and 120, two at -60 and 60.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * tallyWidth;
        RectTransform* item = Parts::Centered(*top, "Tally", {x, 176.0f}, {tallyWidth - 12.0f, 52.0f});
        Parts::Panel(*item, Color{1.0f, 1.0f, 1.0f, 0.9f}, 26.0f, 3.0f, look.ink);
        Parts::Disc(*item, "Dot", {-28.0f, 0.0f}, 32.0f, hopper.color, 3.0f, hopper.color.Darker(0.3f));
        RectTransform* label = Parts::Centered(*item, "Count", {20.0f, 1.0f}, {52.0f, 44.0f});
        auto* score = label->GetGameObject()->AddComponent<Text>();
        score->fontSize = 34.0f;
        score->face = TextFaceType::Display;
        score->color = look.ink;
        score->wrap = false;
        score->raycastTarget = false;
        score->SetText("0");
        hopper.score = score;
        _hoppers.push_back(hopper);
    }

    const Color hill{look.skyLight.r * 0.85f + 0.1f, look.skyLight.g * 0.9f + 0.08f, look.skyLight.b, 1.0f};
    for (const glm::vec3& at : HILLS) Parts::Disc(*ground, "Hill", {at.x, at.y}, at.z, hill);
    RectTransform* lip = Parts::Centered(*ground, "PlatformLip", PLATFORM_CENTER + glm::vec2(0.0f, -16.0f), PLATFORM_SIZE);
    Parts::Panel(*lip, look.platformEdge, 60.0f);
    RectTransform* platform = Parts::Centered(*ground, "Platform", PLATFORM_CENTER, PLATFORM_SIZE);
    Parts::Panel(*platform, look.platform, 60.0f, 4.0f, look.platformEdge);

    _bubbleColor = look.bubble;
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            Bubble bubble;
            // Cells are counted from the middle of the grid, with row 0 at the top. Bubbles are
            // stored row by row, and NextBubble relies on that order to turn an index into a
            // column and row.
            const glm::vec2 cell{static_cast<float>(column) - (COLUMNS - 1) * 0.5f, (ROWS - 1) * 0.5f - static_cast<float>(row)};
            bubble.position = PLATFORM_CENTER + cell * BUBBLE_SPACING;
            bubble.face = Parts::Disc(*ground, "Bubble", bubble.position, BUBBLE_SIZE, look.bubble, 3.0f, look.platformEdge);
            // A child of the face, so it shrinks along with it when the bubble sinks.
            bubble.shine = Parts::Disc(*bubble.face->GetTransform(), "Shine", {-12.0f, 12.0f}, 16.0f, SHINE);
            _bubbles.push_back(bubble);
        }
    }

    // Splashes, shadows and bodies are made in separate loops so that every splash lies under
    // every shadow, and every shadow under every body. One loop would put a later character's
    // shadow over an earlier one's body.
    for (std::size_t i = 0; i < _hoppers.size(); ++i) {
        Hopper& hopper = _hoppers[i];
        Image* splash = Parts::Disc(*ground, "Splash", {0.0f, 0.0f}, BUBBLE_SIZE, hopper.color);
        hopper.splash = static_cast<RectTransform*>(splash->GetTransform());
        hopper.splashImage = splash;
        splash->GetGameObject()->SetActive(false);
    }
    for (std::size_t i = 0; i < _hoppers.size(); ++i) {
        Hopper& hopper = _hoppers[i];
        RectTransform* shadow = Parts::Centered(*ground, "Shadow", {0.0f, 0.0f}, {46.0f, 18.0f});
        Parts::Panel(*shadow, Color{look.ink.r, look.ink.g, look.ink.b, 0.15f}, 9.0f);
        hopper.shadow = shadow;
    }
    for (std::size_t i = 0; i < _hoppers.size(); ++i) {
        Hopper& hopper = _hoppers[i];
        RectTransform* body = Parts::Centered(*ground, "Character", {0.0f, 0.0f}, {BODY_SIZE, BODY_SIZE});
        body->pivot = {0.5f, 0.0f};  // squashes down onto its feet
        Parts::Panel(*body, hopper.color, BODY_SIZE * 0.5f, 4.0f, hopper.color.Darker(0.35f));
        for (int eye = 0; eye < 2; ++eye) {
            Image* white = Parts::Disc(*body, "Eye", {eye == 0 ? -12.0f : 12.0f, 8.0f}, 20.0f, Color::White());
            hopper.pupils[eye] = static_cast<RectTransform*>(
                Parts::Disc(*white->GetTransform(), "Pupil", {0.0f, 0.0f}, 10.0f, look.ink)->GetTransform());
        }
        hopper.body = body;
        // With both ends on the same bubble the character simply stands there until its first rest
        // ends.
        hopper.from = hopper.to = static_cast<int>((i * 7 + 2) % _bubbles.size());
        // Rests of 0.2, 0.35 and 0.5 s and hops of 0.42, 0.48 and 0.54 s keep the characters from
        // moving in step.
        hopper.rest = 0.2f + 0.15f * static_cast<float>(i);
        hopper.hopSeconds = 0.42f + 0.06f * static_cast<float>(i);
        // Gives each index its own non-zero seed, as NextRandom needs; index 1, for example, gives
        // 11.
        hopper.seed = 0x9E3779B9u ^ static_cast<std::uint32_t>(i * 2654435761u + 1u);
        Draw(hopper);
    }
    top->SetAsLastSibling();
}

// Counts the bubbles each character holds, in the order of _hoppers. A negative owner means nobody
// has landed there yet.
std::vector<int> VideoBreakScene::Tally() const {
    std::vector<int> tally(_hoppers.size(), 0);
    for (const Bubble& bubble : _bubbles) {
        if (bubble.owner >= 0) ++tally[static_cast<std::size_t>(bubble.owner)];
    }
    return tally;
}

// The position of the character's feet in the ground's units, lift included, because the body's
// pivot is at its bottom. An unknown index or a body that is gone gives zero.
glm::vec2 VideoBreakScene::CharacterPosition(std::size_t character) const {
    const RectTransform* body = character < _hoppers.size() ? _hoppers[character].body.Get() : nullptr;
    return body != nullptr ? body->anchoredPosition : glm::vec2(0.0f);
}

void VideoBreakScene::Update() {
    const float dt = std::min(Time::UnscaledDeltaTime(), MAX_STEP);
    _time += dt;
    const glm::vec2 size = static_cast<const RectTransform*>(GetTransform())->sizeDelta;
    // Clouds drift across the sky and fade out at its sides, then come in again at the other.
    for (std::size_t i = 0; i < _clouds.size(); ++i) {
        RectTransform* cloud = _clouds[i].Get();
        if (cloud == nullptr) continue;
        const float range = size.x * 0.5f - CLOUDS[i].size.x * 0.5f - EDGE;
        // Wraps x between -range and range. In a scene 640 wide the first cloud has a range of 320
        // - 60 - 14 = 246: it starts at -180, reaches 246 after about 23.7 s and goes on from
        // -246. Its alpha is zero at both ends, so the jump does not show.
        float x = std::fmod(CLOUDS[i].position.x + CLOUDS[i].speed * _time + range, 2.0f * range) - range;
        cloud->anchoredPosition.x = x;
        if (Image* image = cloud->GetGameObject()->GetComponent<Image>()) {
            image->color.a = CLOUD.a * std::clamp((range - std::abs(x)) / FADE, 0.0f, 1.0f);
        }
    }
    // Small bubbles rise from behind the platform to the top of the sky, wobbling.
    const float height = size.y;
    for (std::size_t i = 0; i < _floaters.size(); ++i) {
        Image* image = _floaters[i].Get();
        if (image == nullptr) continue;
        const Floater& floater = FLOATERS[i];
        // At least 1, so that fmod has a usable divisor in a scene too low for any climb.
        const float span = std::max(height - RISE_FROM - EDGE, 1.0f);
        // In a scene 614 high the span is 300, so a start of 0.1 begins 30 units up and, at 46
        // units a second, is back at the bottom after about 5.9 s.
        const float climbed = std::fmod(floater.start * span + floater.speed * _time, span);
        auto* node = static_cast<RectTransform*>(image->GetTransform());
        node->anchoredPosition = {floater.x + 10.0f * std::sin(_time * 2.0f + floater.start * 6.0f), RISE_FROM + climbed};
        const float fade = std::clamp(std::min(climbed, span - climbed) / FADE, 0.0f, 1.0f);
        image->color.a = 0.35f * fade;
    }
    for (Bubble& bubble : _bubbles) {
        // Bubbles age before the characters step, so a bubble landed on in this frame is drawn
        // sunk from the next one.
        bubble.sunk = std::max(0.0f, bubble.sunk - dt);
        DrawBubble(bubble);
    }
    for (std::size_t i = 0; i < _hoppers.size(); ++i) {
        Step(_hoppers[i], i, dt);
        Draw(_hoppers[i]);
    }
    const std::vector<int> tally = Tally();
    for (std::size_t i = 0; i < _hoppers.size(); ++i) {
        Text* score = _hoppers[i].score.Get();
        const std::string words = std::to_string(tally[i]);
        if (score != nullptr && score->GetText() != words) score->SetText(words);
    }
}

// Alternates between resting and hopping. While rest is above zero the character stands; when it
// runs out, the next target is chosen and progress starts at zero, and the hop itself begins on
// the following frame. Time left over at either change is dropped.
void VideoBreakScene::Step(Hopper& hopper, std::size_t index, float dt) {
    hopper.squash = std::max(0.0f, hopper.squash - dt / SQUASH_SECONDS);
    hopper.splashAge += dt;
    if (hopper.rest > 0.0f) {
        hopper.rest -= dt;
        if (hopper.rest > 0.0f) return;
        // NextBubble looks around hopper.to, which here is still the bubble it stands on, so from
        // has to be saved before to is replaced.
        hopper.from = hopper.to;
        hopper.to = NextBubble(hopper);
        hopper.progress = 0.0f;
        return;
    }
    hopper.progress += dt / hopper.hopSeconds;
    if (hopper.progress < 1.0f) return;
    hopper.progress = 1.0f;
    Land(hopper, index);
}

// Takes the bubble over even if another character held it. Setting rest above zero sends Step back
// to resting and makes Draw place the character at the end of its hop.
void VideoBreakScene::Land(Hopper& hopper, std::size_t index) {
    Bubble& bubble = _bubbles[static_cast<std::size_t>(hopper.to)];
    bubble.owner = static_cast<int>(index);
    bubble.sunk = SUNK_SECONDS;
    hopper.rest = REST_SECONDS;
    hopper.squash = 1.0f;
    hopper.splashAge = 0.0f;
    if (RectTransform* splash = hopper.splash.Get()) {
        splash->anchoredPosition = bubble.position;
        // Draw switches the splash off when it has faded, so each landing has to switch it on
        // again.
        splash->GetGameObject()->SetActive(true);
    }
}

// A neighbour of the bubble it stands on, one it does not hold when there is one.
int VideoBreakScene::NextBubble(Hopper& hopper) {
    const int column = hopper.to % COLUMNS;
    const int row = hopper.to / COLUMNS;
    std::vector<int> wanted, any;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const int c = column + dc;
            const int r = row + dr;
            if ((dr == 0 && dc == 0) || c < 0 || c >= COLUMNS || r < 0 || r >= ROWS) continue;
            const int index = r * COLUMNS + c;
            any.push_back(index);
            // Works out the character's index from its address, so the argument must be an element
            // of _hoppers and not a copy.
            const std::size_t self = static_cast<std::size_t>(&hopper - _hoppers.data());
            if (_bubbles[static_cast<std::size_t>(index)].owner != static_cast<int>(self)) wanted.push_back(index);
        }
    }
    // Falls back to any neighbour when it already holds them all. The list has an entry as long as
    // the grid has more than one bubble, which the remainder below depends on.
    const std::vector<int>& from = wanted.empty() ? any : wanted;
    return from[NextRandom(hopper.seed) % from.size()];
}

void VideoBreakScene::Draw(Hopper& hopper) {
    const glm::vec2 a = _bubbles[static_cast<std::size_t>(hopper.from)].position;
    const glm::vec2 b = _bubbles[static_cast<std::size_t>(hopper.to)].position;
    const float t = hopper.rest > 0.0f ? 1.0f : hopper.progress;
    const glm::vec2 ground = a + (b - a) * t;
    // A parabola that is zero at both ends and peaks halfway: t = 0.25 lifts by 52.5 units, t =
    // 0.5 by the full 70.
    const float lift = hopper.rest > 0.0f ? 0.0f : HOP_HEIGHT * 4.0f * t * (1.0f - t);
    // Feet on the bubble's top, a little sunk into it.
    const glm::vec2 feet = ground + glm::vec2(0.0f, BUBBLE_SIZE * 0.25f);
    if (RectTransform* body = hopper.body.Get()) {
        body->anchoredPosition = feet + glm::vec2(0.0f, lift);
        // Right after landing the body is 1.18 times as wide and 0.82 times as high, easing back
        // over SQUASH_SECONDS.
        const float squash = 0.18f * hopper.squash;
        body->SetLocalScale({1.0f + squash, 1.0f - squash, 1.0f});
    }
    if (RectTransform* shadow = hopper.shadow.Get()) {
        shadow->anchoredPosition = feet - glm::vec2(0.0f, 4.0f);
        // The shadow shrinks as the body rises, to half its size at the top of the hop.
        const float shrink = 1.0f - 0.5f * lift / HOP_HEIGHT;
        shadow->SetLocalScale({shrink, shrink, 1.0f});
    }
    // Pupils turn towards the target, and stay centred when it is straight above or below. At rest
    // both ends of the last hop are still set, so the gaze holds.
    const float look = b.x > a.x ? 4.0f : (b.x < a.x ? -4.0f : 0.0f);
    for (const auto& pupil : hopper.pupils) {
        if (RectTransform* node = pupil.Get()) node->anchoredPosition = {look, b.y < a.y ? -2.0f : 1.0f};
    }
    if (RectTransform* splash = hopper.splash.Get()) {
        const float age = std::min(1.0f, hopper.splashAge / SPLASH_SECONDS);
        if (age >= 1.0f) {
            splash->GetGameObject()->SetActive(false);
        } else {
            // Grows from 0.6 to 1.6 times its size while fading out: halfway through it is at 1.1
            // with an alpha of 0.275.
            const float scale = 0.6f + 1.0f * age;
            splash->SetLocalScale({scale, scale * 0.7f, 1.0f});
            if (Image* image = hopper.splashImage.Get()) image->color.a = SPLASH_ALPHA * (1.0f - age);
        }
    }
}

void VideoBreakScene::DrawBubble(Bubble& bubble) {
    Image* face = bubble.face.Get();
    if (face == nullptr) return;
    // Stays at 1 until the last 0.25 s, then falls to 0. With 0.125 s left it is 0.5, which gives
    // a scale of 1 - 0.22 * 0.5 = 0.89.
    const float under = std::clamp(bubble.sunk / RISE_SECONDS, 0.0f, 1.0f);
    const float scale = 1.0f - (1.0f - SUNK_SCALE) * under;
    face->GetTransform()->SetLocalScale({scale, scale, 1.0f});
    // The owner's colour stays after the bubble has risen; just the darkening ends with the
    // sinking.
    const Color owned = bubble.owner >= 0 ? _hoppers[static_cast<std::size_t>(bubble.owner)].color : _bubbleColor;
    face->color = bubble.sunk > 0.0f ? owned.Darker(0.18f) : owned;
}

}  // namespace engine
