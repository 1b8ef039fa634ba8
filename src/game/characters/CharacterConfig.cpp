#include "game/characters/CharacterConfig.h"

namespace fidgo {

bool CharacterConfig::Read(const engine::ConfigReader& reader, CharacterConfig& out) {
    out._baseColor = reader.ColorValue("_baseColor");
    out._moveSpeed = reader.Float("_moveSpeed");
    out._rotateSpeed = reader.Float("_rotateSpeed");
    out._heightJump = reader.Float("_heightJump");
    out._forceJump = reader.Float("_forceJump");
    out._frontForce = reader.Float("_frontForce", 0);
    out._sideForce = reader.Float("_sideForce", 0);
    out._faceToFaceForce = reader.Float("_faceToFaceForce", 0);
    out._baseSize = reader.Vec3("_baseSize", out._baseSize);
    out._maxSize = reader.Vec3("_maxSize", out._maxSize);
    out._popToUp = static_cast<int>(reader.Int("_popToUp", out._popToUp));
    out._koefUp = reader.Float("_koefUp", out._koefUp);
    if (out._moveSpeed < 0) reader.Fail("_moveSpeed", "must not be negative");
    for (int axis = 0; axis < 3; ++axis) {
        if (out._baseSize[axis] <= 0) reader.Fail("_baseSize", "every axis must be above 0");
        if (out._maxSize[axis] < out._baseSize[axis]) reader.Fail("_maxSize", "must not be smaller than _baseSize");
    }
    return reader.Ok();
}

}  // namespace fidgo
