/*
 * Makes a private copy of a data directory and edits it for one level: the number of bot entries
 * is set and the location's parts are scaled across the ground. The source stays untouched. Any
 * early return leaves _ready unset, and it takes the result of the last write.
 */
#include "support/SweepData.h"

#include <fstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

namespace fidgo_bench {
namespace {

bool Read(const std::filesystem::path& path, nlohmann::json& out) {
    std::ifstream in(path);
    if (!in) return false;
    // Parsing without exceptions yields a discarded value on bad input, which the next line turns
    // into false.
    out = nlohmann::json::parse(in, nullptr, false);
    return !out.is_discarded();
}

bool Write(const std::filesystem::path& path, const nlohmann::json& value) {
    std::ofstream out(path, std::ios::trunc);
    out << value.dump(2);
    return static_cast<bool>(out);
}

}  // namespace

SweepData::SweepData(const std::filesystem::path& source, int level, int bots, float partScale) {
    std::error_code error;
    std::filesystem::copy(source, _directory.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    if (error) return;
    const auto levels = _directory.Path() / "config" / "LevelsInforationConfig.json";
    nlohmann::json config;
    if (!Read(levels, config) || !config.contains("_levelData") || level < 0 ||
        level >= static_cast<int>(config["_levelData"].size())) {
        return;
    }
    nlohmann::json& entry = config["_levelData"][static_cast<std::size_t>(level)];
    nlohmann::json& configs = entry["_aiConfigs"];
    // At least one entry is needed as the pattern for growth: 2 entries and 5 bots repeat the last
    // one three times, while 1 bot drops the second.
    if (!configs.is_array() || configs.empty() || bots < 0) return;
    while (static_cast<int>(configs.size()) > bots) configs.erase(configs.size() - 1);
    while (static_cast<int>(configs.size()) < bots) configs.push_back(configs.back());
    if (!Write(levels, config)) return;

    const auto location = _directory.Path() / "locations" / (entry["_location"].get<std::string>() + ".json");
    nlohmann::json parts;
    if (!Read(location, parts) || !parts.contains("parts")) return;
    // Across the ground only: x and z of a centre, a box's two sides, a disc's radius.
    auto scale = [partScale](nlohmann::json& value) { value = value.get<double>() * partScale; };
    for (nlohmann::json& part : parts["parts"]) {
        // The height, at index 1, is left alone: with a scale of 2, a centre of (3, 1, 4) becomes
        // (6, 1, 8).
        if (part.contains("center") && part["center"].size() == 3) {
            scale(part["center"][0]);
            scale(part["center"][2]);
        }
        if (part.contains("size")) {
            for (nlohmann::json& side : part["size"]) scale(side);
        }
        if (part.contains("radius")) scale(part["radius"]);
    }
    _ready = Write(location, parts);
}

}  // namespace fidgo_bench
