#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "app/DemoPilot.h"
#include "app/MatchRunner.h"
#include "engine/core/Random.h"

namespace app_test {
namespace {

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The match alone: how it was drawn (draw calls, triangles) changes with the renderer's batching,
// not with the game.
std::string MatchOnly(const std::string& report) {
    auto json = nlohmann::ordered_json::parse(report);
    json.erase("draw_calls");
    json.erase("triangles");
    return json.dump();
}

class MatchReplayTest : public HostFixture {
protected:
    std::string PlayOneMatch(std::uint64_t seed, int level) {
        engine::Random::Seed(seed);
        fidgo_app::DemoPilot pilot;
        Host().Engine().AddSystem(&pilot);
        std::vector<std::string> lines;
        fidgo_app::MatchRunner runner(Host(), {seed, level, 1}, [&lines](const std::string& line) { lines.push_back(line); });
        for (int frame = 0; frame < 20000; ++frame) {
            Host().Frame();
            if (!runner.AfterFrame()) break;
        }
        Host().Engine().RemoveSystem(&pilot);
        return lines.empty() ? std::string() : fidgo_app::MatchRunner::WithoutWallTime(lines.front());
    }
};

TEST_F(MatchReplayTest, TheSameSeedPlaysTheSameMatch) {
    const std::string report = PlayOneMatch(77, 1);
    ASSERT_FALSE(report.empty());
    const auto json = nlohmann::json::parse(report);
    EXPECT_EQ(json["level"], 1);
    EXPECT_GT(json["pops"].get<int>(), 0);
    EXPECT_GE(json["characters"].size(), 2u);  // the player and the level's bots
    EXPECT_GT(json["draw_calls"].get<int>(), 0);
    EXPECT_GT(json["triangles"].get<long>(), 0);
    EXPECT_FALSE(json.contains("frame_ms")) << "wall-clock times are left out of the replay";
    // Golden: a change to this hash means the match plays differently for the same seed. When
    // that is intended (new data, new rules), update it together with the change.
    EXPECT_EQ(Fnv1a(MatchOnly(report)), 1630253334294807792ull) << MatchOnly(report);
}

}  // namespace
}  // namespace app_test
