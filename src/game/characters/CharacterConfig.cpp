/*
 * Fills a character's settings from the game's data, giving each number an allowed range. Reading
 * carries on to the end, so `out` is written to even when the result is false.
 */
#include "game/characters/CharacterConfig.h"

namespace fidgo {

bool CharacterConfig::Read(const engine::ConfigReader& reader, CharacterConfig& out) {
    // Speeds in units (degrees) per second, forces as the physics takes them, sizes as scales.
    constexpr engine::ConfigReader::Range FORCE{0, 1000};
    constexpr engine::ConfigReader::Range SIZE{0.1, 10};
    out._baseColor = reader.ColorValue("_baseColor");
    out._moveSpeed = reader.Float("_moveSpeed", {0, 50});
    out._rotateSpeed = reader.Float("_rotateSpeed", {0, 3600});
    out._heightJump = reader.Float("_heightJump", {0, 20});
    out._forceJump = reader.Float("_forceJump", {0, 5000});
    // The push forces pass a fallback of 0, and the sizes and growth settings below pass the
    // values `out` already holds.
    out._frontForce = reader.Float("_frontForce", 0, FORCE);
    out._sideForce = reader.Float("_sideForce", 0, FORCE);
    out._faceToFaceForce = reader.Float("_faceToFaceForce", 0, FORCE);
    out._baseSize = reader.Vec3("_baseSize", out._baseSize, SIZE);
    out._maxSize = reader.Vec3("_maxSize", out._maxSize, SIZE);
    // Zero or less: no growth at all.
    out._popToUp = static_cast<int>(reader.Int("_popToUp", out._popToUp, {-10000, 10000}));
    out._koefUp = reader.Float("_koefUp", out._koefUp, {0, 10});
    // Checked per axis, with equality allowed: base (1, 1, 1) and maximum (1, 2, 1) make a
    // character that grows only in height.
    for (int axis = 0; axis < 3; ++axis) {
        if (out._maxSize[axis] < out._baseSize[axis]) reader.Fail("_maxSize", "must not be smaller than _baseSize");
    }
    return reader.Ok();
}

}  // namespace fidgo
