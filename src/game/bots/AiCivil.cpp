#include "game/bots/AiCivil.h"

namespace fidgo {

void AiCivil::UpdateDistance(float /*distance*/, IDamageReceiver* /*otherReceiver*/) {}

}  // namespace fidgo
