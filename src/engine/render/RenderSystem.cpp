/*
 * Gathers what the enabled cameras see into one RenderFrame per Draw and hands it to the backend.
 * BuildFrame fixes the size, glyph atlas and light, then BuildViews, the UI gather and
 * BuildUiViews run in that order, because the last one needs the camera slots the UI gather
 * produced. Each view passes through BuildView, which culls, batches and sorts. When Draw skips
 * the views, LastFrame and Stats fill them in later through GatherSkippedViews, so the frame and
 * its statistics change even behind const calls.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/ui/UiAtlas.h"

namespace engine {
namespace {

// The light of a world without one: from above, a little from the front and the left.
const glm::vec3 DEFAULT_LIGHT_DIRECTION = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));
constexpr Color DEFAULT_AMBIENT{0.42f, 0.45f, 0.52f, 1.0f};
// Shadows fade out over this height of the object above the ground.
constexpr float SHADOW_FADE_HEIGHT = 3.0f;

// Squared distances sort in the same order as distances, which saves a square root per comparison.
float DistanceSquared(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

// The multiplier spreads nearby mesh ids over the 64 bits before the sub-mesh and shader are mixed
// in. A collision costs only time, as the map still compares whole keys.
std::size_t RenderSystem::BatchKeyHash::operator()(const BatchKey& key) const {
    return std::hash<std::uint64_t>()(key.mesh * 0x9E3779B97F4A7C15ull ^ (std::uint64_t(key.subMesh) << 8) ^
                                      static_cast<std::uint64_t>(key.shader));
}

// Labels and UI share one glyph atlas, the same one BuildFrame puts into the frame, so the page
// numbers of both refer to the same pages.
RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : EngineSystem(SlotType::Drawing),
      _backend(std::move(backend)),
      _labels(FontLibrary::System(), GlyphAtlas::Shared()),
      _ui(FontLibrary::System(), GlyphAtlas::Shared(), UiAtlas::Shared()) {
    s_latest = this;
}

RenderSystem::~RenderSystem() {
    // A system made later has already taken the pointer and must keep it.
    if (s_latest == this) s_latest = nullptr;
}

RenderSystem* RenderSystem::s_latest = nullptr;

bool RenderSystem::IsWorldShown() {
    // True when no render system exists. Otherwise this is the same condition Draw uses for its
    // views, and the two must stay in step.
    return s_latest == nullptr || s_latest->_gather == GatherType::Always || s_latest->_backend->DrawsPicture();
}

void RenderSystem::Draw() {
    const auto started = std::chrono::steady_clock::now();
    const bool withViews = _gather == GatherType::Always || _backend->DrawsPicture();
    BuildFrame(withViews);
    // From here the frame lacks its views. The empty statistics recorded below hold its place
    // until GatherSkippedViews replaces them.
    _viewsSkipped = !withViews;
    const RenderStats stats = withViews ? _backend->Render(_frame) : RenderStats{};
    // A frame's time runs from its start to the end of its drawing (its finished picture, when
    // the backend waits for it); what comes after, such as pacing to the display, is not its own.
    const auto now = std::chrono::steady_clock::now();
    _lastDrawSeconds = std::chrono::duration<double>(now - started).count();
    const auto frameStart = Engine::Exists() ? Engine::Current().FrameStart() : started;
    // A frame start of zero or one later than this Draw cannot be used, and the time then runs
    // from the Draw alone. With a frame starting at 10 ms and a Draw from 14 to 17 ms, the frame
    // is recorded as 7 ms and the Draw as 3 ms.
    const bool inFrame = frameStart.time_since_epoch().count() != 0 && frameStart <= started;
    _stats.Record(stats, std::chrono::duration<double>(now - (inFrame ? frameStart : started)).count());
}

const RenderFrame& RenderSystem::LastFrame() const {
    GatherSkippedViews();
    return _frame;
}

const FrameStats& RenderSystem::Stats() const {
    GatherSkippedViews();
    return _stats;
}

FrameStats& RenderSystem::Stats() {
    GatherSkippedViews();
    return _stats;
}

// Works once per skipped frame, since the flag is cleared at the start. Size and light stay as
// BuildFrame left them, while cameras, renderers and UI are read as they are now. The build
// methods also change non-mutable members, hence the casts, which require that the system object
// itself is not declared const.
void RenderSystem::GatherSkippedViews() const {
    if (!_viewsSkipped) return;
    _viewsSkipped = false;
    const_cast<RenderSystem&>(*this).BuildViews();
    const_cast<RenderSystem&>(*this)._ui.Gather(_frame.ui);
    const_cast<RenderSystem&>(*this).BuildUiViews();
    _stats.ReplaceLast(_frame.Count());
}

void RenderSystem::BuildFrame(bool withViews) {
    // At least one pixel each way, so that a drawable of 0 x 0 still gives Screen and the UI scale
    // a usable size.
    _frame.size = glm::max(_backend->DrawableSize(), glm::ivec2(1));
    Screen::SetSize(_frame.size.x, _frame.size.y);
    GlyphAtlas::Shared().StartFrame();
    _frame.glyphs = &GlyphAtlas::Shared();

    if (const Light* light = Light::Main()) {
        _frame.light = {glm::normalize(light->Direction()), light->color, light->intensity, light->ambientColor};
    } else {
        _frame.light = {DEFAULT_LIGHT_DIRECTION, Color::White(), 1.0f, DEFAULT_AMBIENT};
    }

    if (withViews) {
        BuildViews();
        _ui.Gather(_frame.ui);
        BuildUiViews();
    } else {
        // Emptied so that nothing of an older frame lingers until the views are gathered on
        // demand.
        _frame.views.clear();
        _frame.ui.Clear();
        _frame.uiViews.clear();
    }
}

void RenderSystem::BuildViews() {
    std::vector<Camera*> cameras;
    for (Camera* camera : Camera::AllCameras()) {
        if (camera->output == Camera::OutputType::Screen) cameras.push_back(camera);
    }
    // Stable, so cameras of equal depth keep the order in which AllCameras lists them.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Existing views are reused, and BuildView clears their vectors without giving up the memory.
    _frame.views.resize(cameras.size());
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        BuildView(*cameras[i], _frame.views[i], cameras[i]->PixelRect(), cameras[i]->ProjectionMatrix());
    }
}

// A slot is measured in UI pixels and drawn in window pixels. With a UI of 360 x 640 in a window
// of 720 x 1280 the scale is 2, so a slot of 100 x 50 becomes a picture of 200 x 100 with aspect
// 2.
void RenderSystem::BuildUiViews() {
    const std::vector<const Camera*>& cameras = _ui.Cameras();
    const UiFrame& ui = _frame.ui;
    // The UI's pixels onto the window's.
    const glm::vec2 scale = glm::vec2(_frame.size) / glm::max(ui.screenSize, glm::vec2(1.0f));
    _frame.uiViews.resize(cameras.size());
    // Camera i belongs to slot i; the second bound keeps the slot list from being read past its
    // end.
    for (std::size_t i = 0; i < cameras.size() && i < ui.cameras.size(); ++i) {
        const glm::vec2 size = (ui.cameras[i].max - ui.cameras[i].min) * scale;
        // The minimum of one pixel also keeps the aspect from dividing by zero.
        const glm::ivec2 pixels = glm::max(glm::ivec2(glm::round(size)), glm::ivec2(1));
        const float aspect = static_cast<float>(pixels.x) / static_cast<float>(pixels.y);
        BuildView(*cameras[i], _frame.uiViews[i], {0, 0, pixels.x, pixels.y}, cameras[i]->ProjectionMatrix(aspect));
    }
}

void RenderSystem::BuildView(const Camera& camera, RenderFrame::View& view, const glm::ivec4& viewport,
                             const glm::mat4& projection) {
    view.view = camera.ViewMatrix();
    view.projection = projection;
    view.cameraPosition = camera.GetTransform()->GetPosition();
    view.viewport = viewport;
    view.clear = camera.clear;
    view.background = camera.backgroundColor;
    view.skyTop = camera.skyTopColor;
    view.skyHorizon = camera.skyHorizonColor;
    view.skyBottom = camera.skyBottomColor;
    view.opaque.clear();
    view.transparent.clear();
    view.shadows.clear();
    view.sprites.clear();
    view.texts.clear();

    const Frustum frustum(view.projection * view.view);
    // The stored indices point into this view's batch lists, so entries from the previous view
    // would lead to the wrong batches.
    _batchIndex.clear();
    for (Renderer* renderer : Renderer::Visible()) {
        if (camera.ShowsLayer(renderer->GetGameObject()->GetLayer())) AddRenderer(*renderer, view, frustum);
    }

    const glm::vec3 eye = view.cameraPosition;
    // The front instance is the farthest only once the batch's instances are sorted, so that loop
    // has to come before the sort of the batches. Batches are never empty here, as AddRenderer
    // adds an instance right after creating one.
    auto farthest = [&eye](const RenderFrame::Batch& batch) {
        return DistanceSquared(glm::vec3(batch.instances.front().model[3]), eye);
    };
    for (RenderFrame::Batch& batch : view.transparent) {
        std::sort(batch.instances.begin(), batch.instances.end(), [&eye](const auto& a, const auto& b) {
            return DistanceSquared(glm::vec3(a.model[3]), eye) > DistanceSquared(glm::vec3(b.model[3]), eye);
        });
    }
    // A batch ranks by its farthest instance: one with instances 2 and 9 units away is drawn
    // before one at 5.
    std::stable_sort(view.transparent.begin(), view.transparent.end(),
                     [&](const auto& a, const auto& b) { return farthest(a) > farthest(b); });
    AddSprites(camera, view);
    _labels.Gather(camera, frustum, view);
}

void RenderSystem::AddRenderer(Renderer& renderer, RenderFrame::View& view, const Frustum& frustum) {
    const std::shared_ptr<Mesh>& mesh = renderer.GetDrawMesh();
    const auto& materials = renderer.DrawnMaterials();
    if (!mesh || mesh->TriangleCount() == 0 || mesh->SubMeshes().empty() || materials.empty()) return;

    const glm::mat4& model = renderer.GetTransform()->LocalToWorld();
    // Comes before the frustum test, because a shadow on the ground can be in view while its
    // object is not.
    if (renderer.CastShadows()) AddShadow(renderer.WorldBounds(), view);

    // Culls by a sphere around the mesh's box, using the largest axis scale so that uneven scaling
    // stays covered. Local extents of (1, 2, 2) have length 3, and with scales 1, 1 and 2 the
    // radius is 6.
    const Bounds& local = mesh->GetBounds();
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const glm::vec3 centre(model * glm::vec4(local.center, 1.0f));
    if (frustum.Excludes(centre, glm::length(local.extents) * scale)) return;

    const std::size_t subMeshes = mesh->SubMeshes().size();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const Material* material = materials[i].get();
        if (material == nullptr) continue;
        // Materials beyond the last sub-mesh draw that one again: four materials on two sub-meshes
        // use 0, 1, 1, 1. The early return above rules out zero sub-meshes, so the subtraction
        // cannot wrap.
        const auto subMesh = static_cast<std::uint32_t>(std::min(i, subMeshes - 1));
        const ShaderType shader = material->GetShader();
        auto& batches = shader == ShaderType::Transparent ? view.transparent : view.opaque;
        // Offers the index a new batch would get, so one lookup either finds the batch or reserves
        // its place. The shader in the key also decides the list, so an index is never used on the
        // other list.
        const auto [it, added] = _batchIndex.try_emplace(BatchKey{mesh->Id(), subMesh, shader}, batches.size());
        if (added) batches.push_back({mesh, subMesh, shader, {}});
        // Colours travel with the instance, so materials that differ only in these colours share a
        // batch.
        batches[it->second].instances.push_back({model, material->GetMainColor(), material->GetEmissionColor()});
    }
}

void RenderSystem::AddShadow(const Bounds& bounds, RenderFrame::View& view) const {
    const glm::vec3 centre = bounds.center;
    float ground = bounds.Min().y;
    if (_groundProbe) {
        const std::optional<float> found = _groundProbe(centre);
        // No ground under the object means no shadow at all, unlike a missing probe, which puts it
        // at the bottom of the bounds.
        if (!found) return;
        ground = *found;
    }
    // An object sunk into the ground counts as standing on it.
    const float height = std::max(bounds.Min().y - ground, 0.0f);
    // Standing gives 1, 1.5 units up gives 0.5, and from 3 units up the shadow is dropped.
    const float strength = Clamp01(1.0f - height / SHADOW_FADE_HEIGHT);
    if (strength <= 0.0f) return;
    // Shrinks as the object rises: a half width of 1 gives a radius of 1.1 on the ground and 0.95
    // at strength 0.5.
    const float radius = std::max(bounds.extents.x, bounds.extents.z) * (0.8f + 0.3f * strength);
    view.shadows.push_back({{centre.x, ground, centre.z}, radius, strength});
}

void RenderSystem::AddSprites(const Camera& camera, RenderFrame::View& view) const {
    for (const ParticleSystem* system : ParticleSystem::Active()) {
        if (!camera.ShowsLayer(system->GetGameObject()->GetLayer())) continue;
        for (const ParticleSystem::Particle& p : system->Particles()) {
            const Color color = system->CurrentColor(p);
            if (color.a <= 0.002f) continue;
            view.sprites.push_back({system->WorldPosition(p), system->CurrentSize(p), color});
        }
    }
    // Sorted across all systems together, so that overlapping particles of different systems also
    // blend from back to front.
    const glm::vec3 eye = view.cameraPosition;
    std::sort(view.sprites.begin(), view.sprites.end(), [&eye](const auto& a, const auto& b) {
        return DistanceSquared(a.position, eye) > DistanceSquared(b.position, eye);
    });
}

}  // namespace engine
