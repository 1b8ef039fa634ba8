/*
 * Reads a platform description from configuration and answers geometric questions about it. Read
 * checks the fields and counts the bubbles through BubbleGrid, which lays out one part's grid in
 * that part's own frame. Covers and CoversAround go the other way: they turn a world point into
 * each part's frame and ask its shape whether it contains the point.
 */
#include "game/content/LocationData.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"

#include <fmt/format.h>

namespace fidgo {

std::vector<glm::vec2> LocationData::BubbleGrid(const Part& part) {
    std::vector<glm::vec2> points;
    if (!part.bubbles) return points;
    // A hexagonal grid: rows `spacing` x sqrt(3)/2 apart, every other row shifted by half.
    const glm::vec2 half = part.shape.HalfExtents();
    // Spacing must be above zero, which Read ensures. With spacing 1 the step is about 0.866, so a
    // half depth of 3 gives 3 rows on either side of the middle one.
    const float rowStep = part.spacing * std::sqrt(3.0f) / 2.0f;
    const int rows = static_cast<int>(std::floor(half.y / rowStep));
    // The extra column is for the shifted rows. With spacing 1 and a half width of 2.9, a shifted
    // row can start at -2.5, which is column -3 plus 0.5; columns that fall outside are dropped by
    // Contains.
    const int columns = static_cast<int>(std::floor(half.x / part.spacing)) + 1;
    for (int row = -rows; row <= rows; ++row) {
        // Tests for non-zero rather than 1, because -1 % 2 is -1 in C++ and the negative odd rows
        // must shift too.
        const float shift = (row % 2 != 0) ? part.spacing / 2 : 0.0f;
        for (int column = -columns; column <= columns; ++column) {
            const glm::vec2 p(static_cast<float>(column) * part.spacing + shift, static_cast<float>(row) * rowStep);
            if (part.shape.Contains(p, part.margin)) points.push_back(p);
        }
    }
    return points;
}

namespace {

// The turn from the world into each part's frame, worked out once for a run of point checks.
std::vector<glm::quat> ToPartFrames(const std::vector<LocationData::Part>& parts) {
    std::vector<glm::quat> turns;
    turns.reserve(parts.size());
    // A part's rotation leads from its frame to the world, so the inverse leads back.
    for (const LocationData::Part& part : parts) turns.push_back(glm::inverse(engine::AngleAxis(part.rotation, engine::kUp)));
    return turns;
}

// `toPart` must hold one turn per part, in the same order. Heights are left out, so a part counts
// wherever its top lies.
bool CoveredBy(const std::vector<LocationData::Part>& parts, const std::vector<glm::quat>& toPart, const glm::vec2& point) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const LocationData::Part& part = parts[i];
        const glm::vec3 offset = glm::vec3(point.x, 0.0f, point.y) - glm::vec3(part.center.x, 0.0f, part.center.z);
        const glm::vec3 local = toPart[i] * offset;
        if (part.shape.Contains({local.x, local.z}, 0.0f)) return true;
    }
    return false;
}

}  // namespace

bool LocationData::Covers(const glm::vec2& point) const { return CoveredBy(parts, ToPartFrames(parts), point); }

bool LocationData::CoversAround(const glm::vec2& point, float radius) const {
    // Dense enough that no corner of a part reaches between two samples by more than a few
    // centimetres.
    constexpr int DIRECTIONS = 128;
    // Built on the first call and reused, since the unit directions depend on neither the point
    // nor the radius.
    static const std::vector<glm::vec2> directions = [] {
        std::vector<glm::vec2> unit;
        for (int i = 0; i < DIRECTIONS; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / DIRECTIONS;
            unit.emplace_back(std::sin(angle), std::cos(angle));
        }
        return unit;
    }();
    const std::vector<glm::quat> toPart = ToPartFrames(parts);
    if (!CoveredBy(parts, toPart, point)) return false;
    // With the centre this is up to 385 checks. The widest circle goes first, as it is the
    // likeliest to leave the platform and end the search early. At radius 2 its samples lie about
    // 0.1 apart.
    for (const float part : {1.0f, 0.66f, 0.33f}) {
        for (const glm::vec2& direction : directions) {
            if (!CoveredBy(parts, toPart, point + direction * (radius * part))) return false;
        }
    }
    return true;
}

// Parts and spawn points are appended, so `out` should come in fresh. After a false it may be
// partly filled and must not be built from.
bool LocationData::Read(const engine::ConfigReader& reader, LocationData& out) {
    const std::vector<engine::ConfigReader> parts = reader.Objects("parts");
    // Checked before the loop, so an oversized list costs no further reading.
    if (parts.size() > MAX_PARTS) {
        reader.Fail("parts", fmt::format("a location holds at most {} parts, not {}", MAX_PARTS, parts.size()));
        return false;
    }
    std::size_t bubbles = 0;
    for (const auto& entry : parts) {
        Part part;
        const std::string shape = entry.String("shape");
        if (!shape.empty() && !PartShape::ParseKind(shape, part.shape.kind)) {
            entry.Fail("shape", "expected \"box\", \"disc\" or \"ring\", found " + engine::ConfigReader::Quoted(shape));
        }
        part.center = entry.Vec3("center", {-MAX_REACH, MAX_REACH});
        part.rotation = entry.Float("rotation", 0, {-360, 360});
        part.shape.thickness = entry.Float("thickness", part.shape.thickness, {0.05, 10});
        switch (part.shape.kind) {
            case PartShape::Kind::Box: part.shape.size = entry.Vec2("size", {MIN_SIZE, MAX_SIZE}); break;
            case PartShape::Kind::Disc: part.shape.radius = entry.Float("radius", {MIN_SIZE / 2, MAX_SIZE / 2}); break;
            case PartShape::Kind::Ring:
                part.shape.radius = entry.Float("outer", {MIN_SIZE / 2, MAX_SIZE / 2});
                part.shape.innerRadius = entry.Float("inner", {MIN_SIZE / 2, MAX_SIZE / 2});
                // Each radius can be in its own range and the pair still leave no ring, as with
                // inner and outer both 5.
                if (part.shape.innerRadius >= part.shape.radius) entry.Fail("inner", "must lie below the outer radius");
                break;
        }
        part.area = static_cast<int>(entry.Int("area", 0, {0, 31}));
        part.bubbles = entry.Bool("bubbles", true);
        part.spacing = entry.Float("spacing", part.spacing, {0.5, 10});
        part.margin = entry.Float("margin", part.margin, {0, 5});
        // Counted only while nothing has failed: BubbleGrid divides by the spacing and loops over
        // the size, so both must be known to be in range.
        if (reader.Ok()) bubbles += BubbleGrid(part).size();
        out.parts.push_back(part);
    }
    if (out.parts.empty()) reader.Fail("parts", "a location needs at least one part");
    // Parts within their own limits can still exceed this: one 60 by 60 box at spacing 0.5 holds
    // over 16,000 bubbles.
    if (bubbles > MAX_BUBBLES) {
        reader.Fail("parts", fmt::format("the parts hold {} bubbles, more than the {} a platform may", bubbles, MAX_BUBBLES));
    }
    // The height is read but not kept, as spawn points are stored as (x, z).
    for (const auto& point : reader.Vec3s("spawnPoints", {-MAX_REACH, MAX_REACH}, false)) {
        out.spawnPoints.emplace_back(point.x, point.z);
    }
    out.spawnCount = static_cast<int>(reader.Int("spawnCount", out.spawnCount, {2, 30}));
    return reader.Ok();
}

}  // namespace fidgo
