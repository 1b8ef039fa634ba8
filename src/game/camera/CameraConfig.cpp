/*
 * Loads the camera settings through ConfigAsset and reads them field by field, each number with a
 * permitted range. Problems are gathered in the reader, whose state decides the result at the end.
 */
#include "game/camera/CameraConfig.h"

#include "game/core/ConfigAsset.h"

namespace fidgo {

std::shared_ptr<CameraConfig> CameraConfig::Load() { return ConfigAsset<CameraConfig>::Load(ASSET_NAME); }

bool CameraConfig::Read(const engine::ConfigReader& reader, CameraConfig& out) {
    // Offsets from the player, in world units; angles in degrees; times in seconds.
    constexpr engine::ConfigReader::Range OFFSET{-100, 100};
    constexpr engine::ConfigReader::Range ANGLE{-360, 360};
    out._offset = reader.Vec3("_offset", out._offset, OFFSET);
    out._rotation = reader.Vec3("_rotation", out._rotation, ANGLE);
    out._helperMaxOffset = reader.Vec3("_helperMaxOffset", out._helperMaxOffset, OFFSET);
    out._timeChangeSize = reader.Float("_timeChangeSize", out._timeChangeSize, {0, 60});
    out._smoothSpeed = reader.Float("_smoothSpeed", out._smoothSpeed, {0, 100});
    out._winOffset = reader.Vec3("_winOffset", out._winOffset, OFFSET);
    out._winRotation = reader.Vec3("_winRotation", out._winRotation, ANGLE);
    out._winAnimDuration = reader.Float("_winAnimDuration", out._winAnimDuration, {0, 60});
    // The easing is stored as text and has to be translated; an unknown name is recorded as a
    // failure of this field, with the name quoted in the message.
    const std::string ease = reader.String("_animType", "Linear");
    if (!engine::ParseEase(ease.c_str(), out._animType)) reader.Fail("_animType", "unknown easing " + engine::ConfigReader::Quoted(ease));
    // By now the fields of `out` have been written, so a false result does not mean that `out` is
    // unchanged.
    return reader.Ok();
}

}  // namespace fidgo
