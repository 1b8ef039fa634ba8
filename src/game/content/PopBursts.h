#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace fidgo {

// The little bursts of the popped bubbles: every pop announced by FidgoObject::Popped throws a
// puff of particles in the popper's colour at the bubble, a bigger one when the bubble changes
// owner. The emitters come from a fixed pool, taken in turn: a busy arena reuses the oldest burst
// instead of adding emitters. Each emitter draws from its own random stream; the game's random
// source is never touched. Pops outside the main camera's view show nothing.
class PopBursts : public engine::Component {
public:
    static constexpr int POOL_SIZE = 12;
    static constexpr int SMALL_BURST = 10;
    static constexpr int BIG_BURST = 26;
    // A change of owner also throws a few white sparks, which show even over the popper's own
    // colour.
    static constexpr int SPARKS = 8;

    // Shows a burst at `position` (the bubble's base).
    void Burst(const glm::vec3& position, const engine::Color& color, bool big);

    std::size_t PoolSize() const { return _emitters.size(); }
    engine::ParticleSystem* Emitter(std::size_t index) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool InView(const glm::vec3& position);

    std::vector<engine::Ref<engine::ParticleSystem>> _emitters;
    std::size_t _next = 0;
    engine::Event<>::Id _listener = 0;
};

}  // namespace fidgo
