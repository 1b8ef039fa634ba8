#pragma once

#include <limits>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/PlayerConfig.h"
#include "game/match/IDamageReceiver.h"
#include "game/match/IProgressListener.h"

namespace fidgo {

class CameraController;

// The roster of one level: every character on the platform in registration order (so a
// character's position is its index), which one is the player, and the template catalogue.
class CharactersController : public engine::Component {
public:
    void Init(CameraController* cameraController, std::shared_ptr<const CharactersConfig> charactersConfig,
              std::shared_ptr<const PlayerConfig> playerConfig);
    void AddCharacter(IDamageReceiver* character);
    // Unregisters the character; with needDestroy also destroys its object (registered or not).
    void RemoveBehaviour(IDamageReceiver* character, bool needDestroy);
    // Removes and destroys every character but the player.
    void ClearCharacters();
    // Starts every bot, in roster order.
    void StartGame();
    bool TryGetNearNpc(const glm::vec3& targetPosition, IDamageReceiver*& npcPresenter, float& minDistance) const;
    bool TryGetNearNpcPosition(const glm::vec3& targetPosition, glm::vec3& nearPosition) const;

    IDamageReceiver* Player() const;
    const CharactersConfig* CharacterConfig() const { return _charactersConfig.get(); }
    const fidgo::PlayerConfig* PlayerConfig() const { return _playerConfig.get(); }
    // The registered characters that still exist, in order.
    std::vector<IDamageReceiver*> Characters() const;
    // Characters()[index] without making the list; null past its end.
    IDamageReceiver* LiveCharacter(std::size_t index) const;

    void AddProgressListener(IProgressListener* listener) { _progressListeners.Add(listener); }
    void RemoveProgressListener(IProgressListener* listener) { _progressListeners.Remove(listener); }

protected:
    void Update() override;

private:
    std::shared_ptr<const CharactersConfig> _charactersConfig;
    std::shared_ptr<const fidgo::PlayerConfig> _playerConfig;
    engine::Ref<IDamageReceiver> _player;
    std::vector<engine::Ref<IDamageReceiver>> _characters;
    engine::ListenerList<IProgressListener> _progressListeners;
    double _lastUpdateTime = -std::numeric_limits<double>::infinity();
    // The distance feed's live characters and where they stand (kept to save allocations).
    struct Placed {
        IDamageReceiver* character;
        glm::vec3 position;
        bool listens;
    };
    std::vector<Placed> _live;
};

}  // namespace fidgo
