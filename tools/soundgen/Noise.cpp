/*
 * Steps a 32-bit xorshift state and scales its top 24 bits below 1.
 */
#include "Noise.h"

namespace soundgen {

float Noise::Unit() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state >> 8) / 16777216.0f;
}

float Noise::Next() { return Unit() * 2.0f - 1.0f; }

}  // namespace soundgen
