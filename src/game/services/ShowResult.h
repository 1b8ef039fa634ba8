#pragma once

#include <cstdint>

namespace fidgo {

// The outcome of a rewarded video.
enum class ShowResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };

}  // namespace fidgo
