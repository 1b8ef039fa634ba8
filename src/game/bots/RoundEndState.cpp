/*
 * Gives the base state its EndGame type and adds no behaviour.
 */
#include "game/bots/RoundEndState.h"

namespace fidgo {

RoundEndState::RoundEndState() : EnemyState(EnemyStateType::EndGame) {}

}  // namespace fidgo
