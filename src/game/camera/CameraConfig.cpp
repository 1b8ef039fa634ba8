#include "game/camera/CameraConfig.h"

#include "game/core/ConfigAsset.h"

namespace fidgo {

std::shared_ptr<CameraConfig> CameraConfig::Load() { return ConfigAsset<CameraConfig>::Load(ASSET_NAME); }

bool CameraConfig::Read(const engine::ConfigReader& reader, CameraConfig& out) {
    out._offset = reader.Vec3("_offset", out._offset);
    out._rotation = reader.Vec3("_rotation", out._rotation);
    out._helperMaxOffset = reader.Vec3("_helperMaxOffset", out._helperMaxOffset);
    out._timeChangeSize = reader.Float("_timeChangeSize", out._timeChangeSize);
    out._smoothSpeed = reader.Float("_smoothSpeed", out._smoothSpeed);
    out._winOffset = reader.Vec3("_winOffset", out._winOffset);
    out._winRotation = reader.Vec3("_winRotation", out._winRotation);
    out._winAnimDuration = reader.Float("_winAnimDuration", out._winAnimDuration);
    const std::string ease = reader.String("_animType", "Linear");
    if (!engine::ParseEase(ease.c_str(), out._animType)) reader.Fail("_animType", "unknown easing '" + ease + "'");
    return reader.Ok();
}

}  // namespace fidgo
