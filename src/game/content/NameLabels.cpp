/*
 * Keeps the characters' name labels facing the camera, inside the screen and apart from each
 * other. Each LateUpdate clears the seen marks, lets Arrange lay out the labels, then drops the
 * rests that were not met. Arrange first returns every visible label to its rest position, sorts
 * them by importance and then places them one at a time against the boxes already taken. The
 * entries and placed boxes are rebuilt on each pass, while the rests last between frames.
 */
#include "game/content/NameLabels.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldLabels.h"
#include "engine/ui/Text.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/match/FidgoGame.h"

namespace fidgo {
namespace {

// A bold label's width in ems, near enough to keep boxes apart: wide glyphs (CJK) take an em.
float WidthInEms(const std::string& text) {
    float ems = 0.0f;
    for (const unsigned char c : text) {
        // Continuation bytes of UTF-8 are skipped, so each character counts once, by its lead
        // byte.
        if ((c & 0xC0) == 0x80) continue;
        // Lead bytes from 0xE3 up begin at U+3000, which takes in kana, Chinese characters and
        // Hangul. "Ana" gives 3 * 0.7 = 2.1 ems, as do two Chinese characters.
        ems += c >= 0xE3 ? 1.05f : 0.7f;
    }
    return ems;
}

constexpr float SIDE_ROOM = 0.25f;

glm::vec3 Transformed(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

}  // namespace

// Returns how far the box must rise to overlap nothing, 0 if it is already clear, or -1 if that
// takes more than maxLift. The box is a copy, so the caller has to apply the lift itself.
float NameLabels::LiftClear(Box box, const std::vector<Box>& placed, float maxLift) {
    float lift = 0.0f;
    // Each step clears one box and moves up only, so it ends after at most placed.size() steps.
    for (std::size_t step = 0; step <= placed.size(); ++step) {
        const auto hit = std::find_if(placed.begin(), placed.end(), [&](const Box& other) { return box.Overlaps(other); });
        if (hit == placed.end()) return lift;
        // Puts the lower edge one pixel above the box that was hit: a box from 10 to 30 that meets
        // one from 20 to 40 rises by 40 - 10 + 1 = 31.
        const float up = hit->max.y - box.min.y + 1.0f;
        lift += up;
        box.min.y += up;
        box.max.y += up;
        if (lift > maxLift) return -1.0f;
    }
    return -1.0f;
}

// Gives an index and not a pointer, because a later insertion may move the vector's contents.
std::size_t NameLabels::RestOf(engine::Text& text) {
    engine::Transform* transform = text.GetTransform();
    auto it = std::find_if(_rests.begin(), _rests.end(), [&](const Rest& rest) { return rest.text == &text; });
    if (it == _rests.end()) it = _rests.insert(_rests.end(), Rest{&text});
    // The position is recorded only for a new parent. Reading it on every pass would take a label
    // already shifted by Arrange as its rest, and the shifts would add up.
    if (it->parent != transform->GetParent()) {
        it->parent = transform->GetParent();
        it->localPosition = transform->GetLocalPosition();
    }
    it->seen = true;
    return static_cast<std::size_t>(it - _rests.begin());
}

void NameLabels::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || !FidgoGame::IsAwake() || !engine::RenderSystem::IsWorldShown()) return;
    for (Rest& rest : _rests) rest.seen = false;
    Arrange(*camera);
    // Must follow Arrange, whose entries refer to rests by index.
    std::erase_if(_rests, [](const Rest& rest) { return !rest.seen; });
}

void NameLabels::Arrange(const engine::Camera& camera) {
    const CharactersController* roster = FidgoGame::Instance()->CharactersController();
    if (roster == nullptr) return;
    const glm::vec3 eye = camera.GetTransform()->GetPosition();
    const glm::vec3 up = camera.GetTransform()->Up();
    const glm::vec3 right = camera.GetTransform()->Right();
    const glm::ivec4 pixels = camera.PixelRect();
    // A label's +z faces the reader.
    const glm::quat facing = engine::LookRotation(-camera.GetTransform()->Forward(), up);

    _entries.clear();
    for (IDamageReceiver* receiver : roster->Characters()) {
        engine::Transform* body = receiver != nullptr ? receiver->Transform() : nullptr;
        auto* character = body != nullptr ? body->GetGameObject()->GetComponent<Character>() : nullptr;
        engine::Text* text = character != nullptr ? character->NameText() : nullptr;
        // Hidden labels are left out here, so they take no room from visible ones. The parent is
        // needed further down to convert positions.
        if (text == nullptr || !text->IsActiveAndEnabled() || text->GetTransform()->GetParent() == nullptr) continue;
        Entry entry{character, text, RestOf(*text)};
        const Rest& rest = _rests[entry.rest];
        // Back to its rest, so that what follows starts from where the body puts it.
        text->GetTransform()->SetLocalPosition(rest.localPosition);
        text->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        // Measured from the rest position, so the shift of the last frame has no effect on order,
        // size or fade.
        entry.distance = glm::length(text->GetTransform()->GetPosition() - eye);
        entry.isPlayer = character->IndexCharacter() == 0;
        text->color.a = 1.0f;
        _entries.push_back(entry);
    }
    // The player's label comes first and then the nearest, since earlier labels keep their place
    // and later ones give way. Equal distances keep the roster's order.
    std::stable_sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
        if (a.isPlayer != b.isPlayer) return a.isPlayer;
        return a.distance < b.distance;
    });

    _placed.clear();
    for (const Entry& entry : _entries) {
        engine::Transform* label = entry.text->GetTransform();
        // Beyond READABLE_DISTANCE the label grows in proportion, which offsets the shrinking by
        // perspective: at twice that distance it is drawn at scale 2.
        const float grow = std::max(1.0f, entry.distance / READABLE_DISTANCE);
        label->SetLocalScale(glm::vec3(grow));
        const float fade = std::clamp((entry.distance - FADE_START) / (FADE_END - FADE_START), 0.0f, 1.0f);
        float alpha = entry.isPlayer ? 1.0f : 1.0f - fade * (1.0f - FAR_ALPHA);

        // Every label stands square to the view, whichever way the camera turns.
        label->SetRotation(facing);
        const glm::vec3 centre = label->GetPosition();
        const glm::vec3 screen = camera.WorldToScreenPoint(centre);
        entry.text->color.a = alpha;
        // A label behind the camera has no usable screen point; it stays at its rest and reserves
        // no box.
        if (screen.z <= 0.0f) continue;
        // One em in world units and in pixels at the label.
        const glm::vec3 scale = label->GetLossyScale();
        const float emWorld = entry.text->fontSize * engine::WorldLabels::UNITS_PER_FONT_SIZE * std::max({scale.x, scale.y, scale.z});
        const float emPixels = glm::length(glm::vec2(camera.WorldToScreenPoint(centre + up * emWorld)) - glm::vec2(screen));
        // Also protects the division by emPixels below.
        if (emPixels <= 0.0f) continue;
        // A quarter em of room each side keeps neighbours from reading as one name.
        const glm::vec2 half((WidthInEms(entry.text->GetText()) * 0.5f + SIDE_ROOM) * emPixels, emPixels * 0.6f);
        Box box{glm::vec2(screen) - half, glm::vec2(screen) + half};
        const glm::vec2 low = glm::vec2(pixels.x, pixels.y) + EDGE_MARGIN;
        const glm::vec2 high = glm::vec2(pixels.x + pixels.z, pixels.y + pixels.w) - EDGE_MARGIN;
        // Wholly out of the picture: nothing to arrange.
        if (box.max.x < pixels.x || box.min.x > pixels.x + pixels.z || box.max.y < pixels.y || box.min.y > pixels.y + pixels.w) continue;

        // Inside the screen, then clear of the labels already placed.
        glm::vec2 shift(0.0f);
        // For a box wider or taller than the allowed area, the later test of each pair decides, so
        // the right or upper edge is the one kept inside.
        if (box.min.x < low.x) shift.x = low.x - box.min.x;
        if (box.max.x > high.x) shift.x = high.x - box.max.x;
        if (box.min.y < low.y) shift.y = low.y - box.min.y;
        if (box.max.y > high.y) shift.y = high.y - box.max.y;
        box.min += shift;
        box.max += shift;
        // Twice half.y is the box's height, so MAX_LIFT counts in label heights.
        const float lift = LiftClear(box, _placed, MAX_LIFT * 2.0f * half.y);
        if (lift < 0.0f) {
            // No free place within reach: the label stays where it is, fainter, and is not added
            // to the placed boxes, so later labels ignore it.
            alpha = std::min(alpha, COVERED_ALPHA);
        } else {
            shift.y += lift;
            box.min.y += lift;
            box.max.y += lift;
            _placed.push_back(box);
        }
        entry.text->color.a = alpha;
        if (shift == glm::vec2(0.0f)) continue;
        // Turns pixels into world units at the label's depth: an em of 0.5 units over 25 pixels
        // makes 0.02 a pixel, so 30 pixels move it 0.6.
        const glm::vec3 moved = centre + (right * shift.x + up * shift.y) * (emWorld / emPixels);
        const glm::mat4 toParent = glm::inverse(label->GetParent()->LocalToWorld());
        label->SetLocalPosition(Transformed(toParent, moved));
    }
}

}  // namespace fidgo
