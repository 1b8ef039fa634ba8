/*
 * Enters each shape pair in a dispatcher's table in both orders, since Bullet looks up the create
 * function by first and second type.
 */
#include "engine/physics/internal/ClosedFormPairs.h"

namespace engine {

ClosedFormPairs::ClosedFormPairs() {
    // Tells the algorithm that the sphere or capsule comes second; without it the box would be
    // cast to the wrong shape.
    _boxSphere.m_swapped = true;
    _boxCapsule.m_swapped = true;
    _cylinderCapsule.m_swapped = true;
}

void ClosedFormPairs::RegisterWith(btCollisionDispatcher& dispatcher) {
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &_sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &_boxSphere);
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &_capsuleBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &_boxCapsule);
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE, &_capsuleCylinder);
    dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &_cylinderCapsule);
}

}  // namespace engine
