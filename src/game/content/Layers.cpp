/*
 * Names the arena's physics layers and sets which pairs of them ignore each other.
 */
#include "game/content/Layers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace fidgo {

void Layers::Setup() {
    engine::LayerMask::SetLayerName(GROUND, "Ground");
    engine::LayerMask::SetLayerName(CHARACTER, "Character");
    engine::LayerMask::SetLayerName(FIDGO, "Fidgo");
    engine::LayerMask::SetLayerName(SKIN_PIECES, "SkinPieces");
    engine::LayerMask::SetLayerName(SENSOR, "Sensor");
    engine::LayerMask::SetLayerName(BUBBLE_SENSOR, "BubbleSensor");
    // The three rows agree wherever they share a pair, so their order does not matter. Pairs
    // outside them, such as character and ground, keep the setting they had.
    for (int layer = 0; layer < engine::LayerMask::LAYER_COUNT; ++layer) {
        engine::Physics::IgnoreLayerCollision(FIDGO, layer, layer != SENSOR && layer != BUBBLE_SENSOR);
        engine::Physics::IgnoreLayerCollision(SKIN_PIECES, layer, layer != GROUND);
        engine::Physics::IgnoreLayerCollision(BUBBLE_SENSOR, layer, layer != FIDGO);
    }
    engine::Physics::IgnoreLayerCollision(SENSOR, SENSOR, true);
}

}  // namespace fidgo
