/*
 * Turns collected triangles into a one-tile Detour mesh by way of Recast's voxel pipeline. Build
 * fixes the grid and the agent's size in cells, rasterises walkable and blocking triangles in two
 * passes, then goes from compact field through regions and contours to polygons. Each stage reads
 * the result of the one before, so their order is fixed. Game areas travel through Recast raised
 * by one and end as filter bits in the polygon flags. Failures are logged under the owner's name
 * and give a null mesh; the grids free themselves on every return.
 */
#include "engine/navigation/detour/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/detour/NavMeshData.h"
#include "engine/navigation/detour/NavMeshGeometry.h"

namespace engine {

namespace {

// Larger grids are coarsened: a level is tens of units across, and a runaway source (a stray
// vertex far away) must not take the memory of a city.
constexpr long long MAX_GRID_CELLS = 4LL * 1024 * 1024;
// Detour accepts no more than 6 vertices per polygon.
constexpr int VERTICES_PER_POLY = 6;
constexpr float GRID_MARGIN_CELLS = 2.0f;
constexpr float MAX_EDGE_LENGTH = 12.0f;  // world units
// Measured in cells, not world units, so a coarser grid also follows outlines more loosely.
constexpr float MAX_SIMPLIFICATION_ERROR = 1.3f;
// Isolated regions below 64 cells are dropped, and those below 400 are merged into neighbours
// where possible. With cells of 0.25 units, 64 cells cover 4 square units.
constexpr int MIN_REGION_CELLS = 8 * 8;
constexpr int MERGE_REGION_CELLS = 20 * 20;

// Recast's messages go to the game's log.
class BuildContext final : public rcContext {
public:
    explicit BuildContext(const std::string& owner) : rcContext(true), _owner(owner) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int /*length*/) override {
        // Only errors pass, and as warnings; Build logs the failed stage itself as an error.
        if (category == RC_LOG_ERROR) Log::Warningf("NavMeshSurface '{}': {}", _owner, message);
    }

private:
    // A reference, so the string must outlive the context; in Build it is the caller's argument.
    const std::string& _owner;
};

// The free function is part of the type, so the pointers below carry no extra state and release
// their grid on each early return.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast area of a triangle: the game area + 1 where it is walkable, else none.
unsigned char RecastArea(const float* verts, const int* tri, int area, float walkableCos) {
    if (area == NavMesh::NOT_WALKABLE_AREA) return RC_NULL_AREA;
    const float* a = &verts[tri[0] * 3];
    const float* b = &verts[tri[1] * 3];
    const float* c = &verts[tri[2] * 3];
    const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2], e0[0] * e1[1] - e0[1] * e1[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // The first test also keeps a triangle without area from dividing by zero. Winding counts: a
    // face wound downward has a negative n[1] and is rejected. For a limit of 45 degrees the
    // cosine is about 0.707, so a 30 degree slope (0.866) passes, while one exactly at the limit
    // does not.
    if (length <= 0.0f || n[1] / length <= walkableCos) return RC_NULL_AREA;
    // Recast's null area is 0, so game area 0 has to become 1 to count as walkable.
    return static_cast<unsigned char>(area + 1);
}

// Recast rounds the tops of solids up to whole cells, which lifts the mesh by up to a cell. The
// grid is shifted so that the top of the largest walkable face lies just under a cell boundary:
// the main floor of a level comes out at its true height (within a hundredth of a cell).
void AlignHeights(const NavMeshGeometry& geometry, rcConfig& config) {
    const std::vector<float>& verts = geometry.Vertices();
    const std::vector<int>& tris = geometry.Triangles();
    float largest = 0.0f;
    // Stays at the bottom when no face qualifies; the formula below then just lowers the grid by
    // about a cell.
    float top = config.bmin[1];
    for (int i = 0; i < geometry.TriangleCount(); ++i) {
        if (geometry.Areas()[i] == NavMesh::NOT_WALKABLE_AREA) continue;
        const float* a = &verts[tris[i * 3] * 3];
        const float* b = &verts[tris[i * 3 + 1] * 3];
        const float* c = &verts[tris[i * 3 + 2] * 3];
        // Twice the triangle's area seen from above, signed: walls give 0 and downward faces a
        // negative value, so neither can win.
        const float groundArea = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]);
        if (groundArea > largest) {
            largest = groundArea;
            top = (a[1] + b[1] + c[1]) / 3.0f;
        }
    }
    // With ch 0.1, a bottom of 0 and a top of 0.25, this gives 3 + 1 = 4 cells and a new bottom of
    // -0.149. The top then lies 3.99 cells up, is rounded to 4 and comes out at 0.251. The extra
    // cell keeps the new bottom below the old one.
    const float cells = std::ceil((top - config.bmin[1]) / config.ch) + 1.0f;
    config.bmin[1] = top - cells * config.ch + config.ch * 0.01f;
}

}  // namespace

std::shared_ptr<const NavMeshData> NavMeshBuilder::Build(const NavMeshGeometry& geometry,
                                                         const NavMeshSurface::AgentSettings& agent, float voxelSize,
                                                         const std::string& owner) {
    if (geometry.IsEmpty()) {
        Log::Warningf("NavMeshSurface '{}': no source geometry; no navigation mesh", owner);
        return nullptr;
    }
    BuildContext context(owner);
    auto fail = [&owner](const char* stage) -> std::shared_ptr<const NavMeshData> {
        Log::Errorf("NavMeshSurface '{}': the build failed while {}; no navigation mesh", owner, stage);
        return nullptr;
    };

    rcConfig config{};
    geometry.Bounds(config.bmin, config.bmax);
    config.cs = voxelSize > 0.0f ? voxelSize : agent.radius / 3.0f;
    // Written as a negation so that NaN is caught as well as zero and negative sizes.
    if (!(config.cs > 0.0f)) config.cs = 0.1f;
    // A margin of cells round the geometry, so that walls at its outer faces rasterise like
    // any other.
    for (int axis : {0, 2}) {
        config.bmin[axis] -= config.cs * GRID_MARGIN_CELLS;
        config.bmax[axis] += config.cs * GRID_MARGIN_CELLS;
    }
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    // Widened before multiplying, since the product of two int dimensions can overflow for a stray
    // vertex far away.
    const long long cells = static_cast<long long>(config.width) * config.height;
    if (cells > MAX_GRID_CELLS) {
        // The cell count falls with the square of the cell size, hence the root: four times too
        // many cells doubles `cs`.
        config.cs *= std::sqrt(static_cast<float>(cells) / static_cast<float>(MAX_GRID_CELLS));
        rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
        Log::Warningf("NavMeshSurface '{}': sources span {:.0f} x {:.0f} units; voxel size raised to {:.2f}", owner,
                      config.bmax[0] - config.bmin[0], config.bmax[2] - config.bmin[2], config.cs);
    }
    // Taken from `cs` only after any coarsening, because AlignHeights and the cell counts below
    // depend on it.
    config.ch = config.cs * 0.5f;
    // Moves the bottom of the grid only, so the width and height computed above stay valid.
    AlignHeights(geometry, config);
    config.walkableSlopeAngle = agent.maxSlope;
    // Height and radius round up and climb rounds down, so the agent is not let through where it
    // does not fit. With cs 0.2 and ch 0.1, a height of 1.85 gives 19 cells, a climb of 0.35 gives
    // 3 and a radius of 0.5 gives 3. Recast needs a height of at least 3 cells.
    config.walkableHeight = std::max(3, static_cast<int>(std::ceil(agent.height / config.ch)));
    config.walkableClimb = std::max(0, static_cast<int>(std::floor(agent.maxClimb / config.ch)));
    config.walkableRadius = std::max(0, static_cast<int>(std::ceil(agent.radius / config.cs)));
    config.maxEdgeLen = static_cast<int>(MAX_EDGE_LENGTH / config.cs);
    config.maxSimplificationError = MAX_SIMPLIFICATION_ERROR;
    config.minRegionArea = MIN_REGION_CELLS;
    config.mergeRegionArea = MERGE_REGION_CELLS;
    config.maxVertsPerPoly = VERTICES_PER_POLY;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    // Room above the highest face for the agent to stand there.
    config.bmax[1] += agent.height;

    // Triangle areas; "Not Walkable" geometry goes in after the low-obstacle filter so that it
    // is never turned into a walkable step.
    const std::vector<float>& verts = geometry.Vertices();
    const std::vector<int>& tris = geometry.Triangles();
    const float walkableCos = std::cos(glm::radians(agent.maxSlope));
    std::vector<int> walkableTris, blockingTris;
    std::vector<unsigned char> walkableAreas, blockingAreas;
    for (int i = 0; i < geometry.TriangleCount(); ++i) {
        const int area = geometry.Areas()[i];
        const int* tri = &tris[i * 3];
        // Faces that are too steep stay in the walkable list with a null area, so the low-obstacle
        // filter can still make a step of them. Each list holds three indices per entry of its
        // area list.
        auto& list = area == NavMesh::NOT_WALKABLE_AREA ? blockingTris : walkableTris;
        list.insert(list.end(), tri, tri + 3);
        (area == NavMesh::NOT_WALKABLE_AREA ? blockingAreas : walkableAreas)
            .push_back(RecastArea(verts.data(), tri, area, walkableCos));
    }

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                       config.cs, config.ch)) {
        return fail("allocating the grid");
    }
    const int vertexCount = geometry.VertexCount();
    if (!rcRasterizeTriangles(&context, verts.data(), vertexCount, walkableTris.data(), walkableAreas.data(),
                              static_cast<int>(walkableAreas.size()), *solid, config.walkableClimb)) {
        return fail("rasterising");
    }
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    if (!rcRasterizeTriangles(&context, verts.data(), vertexCount, blockingTris.data(), blockingAreas.data(),
                              static_cast<int>(blockingAreas.size()), *solid, config.walkableClimb)) {
        return fail("rasterising");
    }
    // No ledge filter: erosion already keeps the agent a radius from every drop, and the filter
    // takes one cell more on the sides where a box's wall rasterises inward.
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
        return fail("compacting the grid");
    }
    // The compact field has its own copy of the spans, so the larger grid can go before the
    // remaining stages allocate theirs.
    solid.reset();
    // Marked before the erosion, so the agent's radius is kept clear around these volumes too. The
    // footprint holds three floats per corner, and the added cell of height covers floors that
    // rasterising rounded up.
    for (const NavMeshGeometry::BlockedVolume& volume : geometry.BlockedVolumes()) {
        rcMarkConvexPolyArea(&context, volume.footprint.data(), static_cast<int>(volume.footprint.size() / 3),
                             volume.minY, volume.maxY + config.ch, RC_NULL_AREA, *compact);
    }
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) return fail("eroding by the agent radius");
    // The regions grow from the distance field, which must be computed on the eroded areas.
    if (!rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return fail("building regions");
    }

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
        return fail("tracing contours");
    }
    PolyMesh polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys)) return fail("making polygons");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        return fail("sampling heights");
    }
    if (polys->npolys == 0) {
        Log::Warningf("NavMeshSurface '{}': nothing walkable for an agent of radius {} and height {}", owner,
                      agent.radius, agent.height);
        return nullptr;
    }
    // Vertex indices have 16 bits and 0xffff marks an empty corner, so Detour would refuse this
    // mesh; checking here gives a message that says what to change.
    if (polys->nverts >= 0xffff) {
        Log::Errorf("NavMeshSurface '{}': {} vertices are more than a mesh holds; raise the voxel size", owner,
                    polys->nverts);
        return nullptr;
    }

    // Flag bits for the areas present, in area order.
    NavMeshData::AreaBits areaBits;
    areaBits.fill(-1);
    bool present[NavMesh::AREA_COUNT] = {};
    // Subtracting 1 undoes the shift made by RecastArea.
    for (int i = 0; i < polys->npolys; ++i) present[polys->areas[i] - 1] = true;
    int nextBit = 0;
    for (int area = 0; area < NavMesh::AREA_COUNT; ++area) {
        if (!present[area]) continue;
        if (nextBit == 16) {
            Log::Warningf("NavMeshSurface '{}': more than 16 walkable areas; area {} shares the filter bit of the "
                          "16th",
                          owner, area);
        }
        // If areas 0, 2 and 5 are present they get bits 0, 1 and 2, and polygons of area 5 carry
        // the flag 4. Detour's flags have 16 bits, so later areas share bit 15; `nextBit` keeps
        // counting, which limits the warning to the first of them.
        areaBits[area] = std::min(nextBit++, 15);
    }
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = static_cast<unsigned short>(1u << areaBits[polys->areas[i] - 1]);
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in `config`.
    params.walkableHeight = agent.height;
    params.walkableRadius = agent.radius;
    params.walkableClimb = agent.maxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    // The polygon vertices are stored in cells, so these must be the final sizes the grid was
    // built with.
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("packing the polygons");
    dtNavMesh* mesh = dtAllocNavMesh();
    // With this flag the mesh takes over `data` once init succeeds. Until then it belongs to this
    // function, which is why the failure branch frees both.
    if (mesh == nullptr || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return fail("creating the mesh");
    }
    const NavMeshData::AgentSize size{agent.radius, agent.height, agent.maxClimb};
    // The bounds of the grid, with its margin and headroom, so they reach beyond the source
    // geometry.
    const glm::vec3 boundsMin(polys->bmin[0], polys->bmin[1], polys->bmin[2]);
    const glm::vec3 boundsMax(polys->bmax[0], polys->bmax[1], polys->bmax[2]);
    return std::make_shared<const NavMeshData>(mesh, areaBits, size, boundsMin, boundsMax);
}

}  // namespace engine
