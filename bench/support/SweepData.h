#pragma once

#include <filesystem>

#include "app/TemporaryDirectory.h"

namespace fidgo_bench {

// A throw-away copy of the game's data in which one level is changed for a sweep: its bots cut
// to a number (the first ones of its list, or the last one repeated to reach it) and its
// location's parts scaled (the bubble grid keeps its spacing, so their number follows the area).
class SweepData {
public:
    SweepData(const std::filesystem::path& source, int level, int bots, float partScale);
    SweepData(const SweepData&) = delete;
    SweepData& operator=(const SweepData&) = delete;

    // False when the copy or the edit failed (the data is not laid out as expected).
    bool IsReady() const { return _ready; }
    const std::filesystem::path& Directory() const { return _directory.Path(); }

private:
    fidgo_app::TemporaryDirectory _directory{"fidgo-sweep"};
    bool _ready = false;
};

}  // namespace fidgo_bench
