#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace fidgo {

// The sign that a bubble was taken from the player: a red "-10" that rises from the bubble and
// fades within LIFETIME seconds, turned to the camera. The signs come from a fixed pool, taken in
// turn; steals outside the player's bubbles show nothing.
class StolenSigns : public engine::Component {
public:
    static constexpr int POOL_SIZE = 6;
    static constexpr float LIFETIME = 0.9f;
    static constexpr float RISE = 0.9f;
    static constexpr float START_HEIGHT = 0.7f;

    std::size_t PoolSize() const { return _signs.size(); }
    // The signs showing now.
    int Showing() const;
    void Show(const glm::vec3& bubble);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Sign {
        engine::Ref<engine::Text> text;
        glm::vec3 start{0.0f};
        float age = LIFETIME;
    };
    std::vector<Sign> _signs;
    std::size_t _next = 0;
    engine::Event<>::Id _listener = 0;
};

}  // namespace fidgo
