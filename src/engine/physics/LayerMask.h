#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The names of the 32 object layers (GameObject::GetLayer) and the bit masks built from them.
// Layer 0 is "Default"; the game names its own layers once at start-up.
class LayerMask {
public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr std::uint32_t ALL = 0xFFFFFFFFu;

    // -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or one out of range.
    static std::string LayerToName(int layer);
    // Out-of-range layers are logged and ignored. An empty name clears the layer's name.
    static void SetLayerName(int layer, std::string name);

    // The mask of the named layers; unknown names are logged and contribute nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t Of(int layer) {
        return layer >= 0 && layer < LAYER_COUNT ? 1u << layer : 0u;
    }
    static constexpr bool IsValid(int layer) { return layer >= 0 && layer < LAYER_COUNT; }
};

}  // namespace engine
