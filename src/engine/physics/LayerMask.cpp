/*
 * Keeps one process-wide table of layer names, indexed by layer number, which the setter writes
 * and the lookups and the mask builder read.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Built on the first call, so it is ready even for code that runs during static initialisation.
std::array<std::string, LayerMask::LAYER_COUNT>& Names() {
    static std::array<std::string, LayerMask::LAYER_COUNT> names = [] {
        std::array<std::string, LayerMask::LAYER_COUNT> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

}  // namespace

// When two layers share a name, the lower one wins. Empty is turned away first, since unnamed
// slots hold empty strings and would match it.
int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        if (names[layer] == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return IsValid(layer) ? Names()[layer] : std::string(); }

void LayerMask::SetLayerName(int layer, std::string name) {
    if (!IsValid(layer)) {
        Log::Errorf("Layer {} is out of range 0..{}: name '{}' ignored", layer, LAYER_COUNT - 1, name);
        return;
    }
    Names()[layer] = std::move(name);
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warningf("Layer '{}' is not named", name);
            continue;
        }
        // Names of layers 0 and 3 give 1 | 8 = 9.
        mask |= Of(layer);
    }
    return mask;
}

}  // namespace engine
