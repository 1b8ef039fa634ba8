/*
 * Supplies the shared text source, creating and loading one when no live instance is held or
 * found. A found instance is held as it is, without a load here.
 */
#include "game/localization/DLocalizationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace fidgo {
namespace {

engine::Ref<DLocalizationManager>& Held() {
    static engine::Ref<DLocalizationManager> held;
    return held;
}

}  // namespace

DLocalizationManager* DLocalizationManager::Instance() {
    if (DLocalizationManager* held = Held().Get()) return held;
    if (DLocalizationManager* found = engine::FindObjectOfType<DLocalizationManager>()) {
        Held().Reset(found);
        return found;
    }
    auto* created = engine::GameObject::Create(AUTO_OBJECT_NAME)->AddComponent<DLocalizationManager>();
    // Init reads both fields, so they must be set before it runs.
    created->resource = RESOURCE_NAME;
    created->runtimeLanguageDefinition = true;
    created->Init(false);
    Held().Reset(created);
    return created;
}

}  // namespace fidgo
