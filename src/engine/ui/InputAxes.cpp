/*
 * Keeps one program-wide list of values, keyed by axis name and source, which sets update in place
 * and reads scan for the strongest.
 */
#include "engine/ui/InputAxes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::string name;
    const void* source;
    float value;
};

// In the order the sources first fed each axis, so that ties resolve the same way every run.
std::vector<Entry>& Store() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

float InputAxes::GetAxis(const std::string& name) {
    float best = 0.0f;
    for (const Entry& entry : Store()) {
        // The strict comparison lets the earliest entry win a tie: 1 fed before -1 reads as 1.
        if (entry.name == name && std::abs(entry.value) > std::abs(best)) best = entry.value;
    }
    return best;
}

void InputAxes::SetAxis(const std::string& name, const void* source, float value) {
    // NaN would pass through clamp unchanged, so it is turned into 0 first.
    value = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    for (Entry& entry : Store()) {
        if (entry.name == name && entry.source == source) {
            entry.value = value;
            return;
        }
    }
    Store().push_back({name, source, value});
}

void InputAxes::RemoveSource(const void* source) {
    std::erase_if(Store(), [source](const Entry& entry) { return entry.source == source; });
}

void InputAxes::Clear() { Store().clear(); }

}  // namespace engine
