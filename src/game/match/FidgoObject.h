#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "game/match/WorldObject.h"

namespace engine {
class RandomStream;
class Material;
class Renderer;
}  // namespace engine

namespace fidgo {

// A bubble of the platform. Popped by a character, it sinks for its reset time, takes the
// character's colour and becomes its property until another character pops it once it has risen.
class FidgoObject : public WorldObject {
public:
    // After each change of owner (the score recount).
    engine::Event<> OnPopAction;
    // A pop as the effects see it: the popper's colour and index, and who owned the bubble before
    // (-1 nobody; the popper itself when the owner did not change).
    struct Pop {
        engine::Color color;
        int owner = -1;
        int previousOwner = -1;
        bool OwnerChanged() const { return owner != previousOwner; }
    };
    // Every pop of any bubble: for the effects (bursts, marks) that show it. Raised after the
    // bubble's own handling.
    static engine::Event<FidgoObject&, const Pop&>& Popped();

    void Init(std::function<void()> recalculateScore, float timeReset, const engine::Color& startColor);
    // The same, with the recount belonging to `owner` (the level controller): dropped with it.
    void Init(const engine::Object* owner, std::function<void()> recalculateScore, float timeReset,
              const engine::Color& startColor);
    void SetSetColor(const engine::Color& color);
    // Raises (scale 1) or lowers (scale 0.2 in y) the dome over 0.2 s.
    void ChangeState(bool isOn);

    fidgo::TypeObject GetTypeObject() override { return fidgo::TypeObject::Fidgo; }
    std::optional<InfoDamage> GetDamage(const InfoAttack& attackInfo) override;

    int OwnerObject() const { return _ownerObject; }
    bool CanPop() const { return _canPop; }
    const std::shared_ptr<engine::Material>& NewCharacterMaterial() const { return _newCharacterMaterial; }
    const engine::Color& StartColor() const { return _startColor; }
    // The dome that sinks and rises.
    engine::Transform* BubbleOnTransform() const { return _bubbleOnTransform; }

    // Template wiring. `stealSound` plays when the player takes a bubble from another character
    // and, lower and softer, when another character takes one of the player's.
    void Setup(engine::Renderer* meshRenderer, std::shared_ptr<engine::Material> fidgoMaterial,
               engine::Transform* bubbleOnTransform, std::vector<engine::AudioClip> popSounds,
               engine::AudioClip stealSound = {});


    // Counters of the whole run, for match reports.
    static long PopCount();
    static long OwnerChangeCount();
    static void ResetCounters();

private:
    // The common part of both Inits: the reset time, the start colour, raised and poppable.
    void Prepare(float timeReset, const engine::Color& startColor);
    void Restore();
    void PlayOwnerSounds(int previousOwner, int newOwner);
    static engine::RandomStream& SoundChoices();

    engine::Renderer* _meshRenderer = nullptr;
    std::shared_ptr<engine::Material> _fidgoMaterial;
    engine::Color _startColor;
    int _ownerObject = -1;
    engine::Transform* _bubbleOnTransform = nullptr;
    std::vector<engine::AudioClip> _buttonsClickAudioClip;
    engine::AudioClip _stealAudioClip;
    std::shared_ptr<engine::Material> _newCharacterMaterial;
    float _resetTime = 2;
    bool _canPop = false;
};

}  // namespace fidgo
