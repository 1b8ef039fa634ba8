/*
 * Adds and scales poses field by field. A blend starts from a default pose and adds each pose
 * times its weight: stretches 0.2 and 0.1 at half weight each give 0.15.
 */
#include "game/content/BodyPose.h"

namespace fidgo {

BodyPose& BodyPose::operator+=(const BodyPose& other) {
    hipsOffset += other.hipsOffset;
    hipsEuler += other.hipsEuler;
    stretch += other.stretch;
    headEuler += other.headEuler;
    leftFootOffset += other.leftFootOffset;
    rightFootOffset += other.rightFootOffset;
    return *this;
}

BodyPose operator*(const BodyPose& pose, float weight) {
    // A field added to BodyPose must be handled in both operators, or blends lose it.
    BodyPose scaled;
    scaled.hipsOffset = pose.hipsOffset * weight;
    scaled.hipsEuler = pose.hipsEuler * weight;
    scaled.stretch = pose.stretch * weight;
    scaled.headEuler = pose.headEuler * weight;
    scaled.leftFootOffset = pose.leftFootOffset * weight;
    scaled.rightFootOffset = pose.rightFootOffset * weight;
    return scaled;
}

}  // namespace fidgo
