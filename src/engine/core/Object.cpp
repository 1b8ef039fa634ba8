/*
 * Ties an object's registry slot to its lifetime, from construction to destruction.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectRegistry.h"

namespace engine {

Object::Object() : _handle(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Unregister(_handle); }

}  // namespace engine
