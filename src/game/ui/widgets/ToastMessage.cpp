/*
 * Forwards a message to the CustomToast found by type, searching again when the shared reference
 * is empty, and drops the message if none is found.
 */
#include "game/ui/widgets/ToastMessage.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/ui/widgets/CustomToast.h"

namespace fidgo {
namespace {
engine::Ref<CustomToast> m_customToastInstance;
}  // namespace

void ToastMessage::ShowCustom(const std::string& message) {
    if (!m_customToastInstance) m_customToastInstance.Reset(engine::FindObjectOfType<CustomToast>());
    if (CustomToast* toast = m_customToastInstance.Get()) toast->Show(message);
}

}  // namespace fidgo
