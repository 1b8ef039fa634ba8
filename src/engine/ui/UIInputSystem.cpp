/*
 * Queues input as it is fed and delivers it later in one pass. PollInput clears the back key, has
 * Dispatch drain the queue, then refreshes the focus. Pointer events share _presses: Down picks a
 * handler and records it under the pointer's id, and Move and Up find it there and go through
 * Follow, which turns screen pixels into canvas positions. Text goes to the focused InputField,
 * and keys go there or to the focus navigator.
 */
#include "engine/ui/UIInputSystem.h"

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

void UIInputSystem::PointerDown(int pointerId, const glm::vec2& screenPosition) {
    _queue.push_back({EventType::Down, pointerId, screenPosition, {}, UIKey::Enter});
}

void UIInputSystem::PointerMove(int pointerId, const glm::vec2& screenPosition) {
    _queue.push_back({EventType::Move, pointerId, screenPosition, {}, UIKey::Enter});
}

void UIInputSystem::PointerUp(int pointerId, const glm::vec2& screenPosition) {
    _queue.push_back({EventType::Up, pointerId, screenPosition, {}, UIKey::Enter});
}

void UIInputSystem::TextInput(const std::string& utf8) { _queue.push_back({EventType::Text, 0, {}, utf8, UIKey::Enter}); }

void UIInputSystem::Composition(const std::string& utf8) {
    _queue.push_back({EventType::Composition, 0, {}, utf8, UIKey::Enter});
}

void UIInputSystem::Paste(const std::string& clipboard) {
    _queue.push_back({EventType::Paste, 0, {}, clipboard, UIKey::Enter});
}

void UIInputSystem::KeyDown(UIKey key) { _queue.push_back({EventType::Key, 0, {}, {}, key}); }

void UIInputSystem::PollInput() {
    // This has to precede Dispatch, since an Escape in the queue sets the flag again for the
    // current frame.
    Device::SetBackKeyDown(false);
    Dispatch();
    _focus.Refresh();
}

bool UIInputSystem::IsEditingText() const { return InputField::Focused() != nullptr; }

void UIInputSystem::Dispatch() {
    std::vector<QueuedEvent> events;
    // Handlers may feed new events while these are delivered. Those land in the emptied _queue and
    // wait for the next Dispatch, so the loop's vector never changes under it.
    events.swap(_queue);
    for (const QueuedEvent& event : events) {
        switch (event.type) {
            case EventType::Down: Down(event.pointerId, event.position); break;
            case EventType::Move: Move(event.pointerId, event.position); break;
            case EventType::Up: Up(event.pointerId, event.position); break;
            case EventType::Text:
                // The field is looked up afresh for each event, because an earlier one in the same
                // batch may have ended the edit; with no field the text is dropped.
                if (InputField* field = InputField::Focused()) field->InsertText(event.text);
                break;
            case EventType::Composition:
                if (InputField* field = InputField::Focused()) field->SetComposition(event.text);
                break;
            case EventType::Paste:
                if (InputField* field = InputField::Focused()) field->Paste(event.text);
                break;
            case EventType::Key: Key(event.key); break;
        }
    }
}

void UIInputSystem::Key(UIKey key) {
    if (InputField* field = InputField::Focused()) {
        if (!field->Composition().empty()) return;  // the input method's keys
        if (key == UIKey::Tab || key == UIKey::BackTab) {
            field->DeactivateInputField();
            _focus.Navigate(key == UIKey::Tab ? NavigationType::Next : NavigationType::Previous);
            return;
        }
        // Escape goes to the field as well, so the back key is not raised during an edit.
        field->ProcessKey(key);
        return;
    }
    // A key acts on the screens as they stand: what came or went since the last frame's
    // refresh (a button that showed at the end of that frame) counts.
    _focus.Refresh();
    switch (key) {
        case UIKey::Escape: Device::SetBackKeyDown(true); break;
        case UIKey::Enter:
        case UIKey::Space: Submit(); break;
        case UIKey::Tab: _focus.Navigate(NavigationType::Next); break;
        case UIKey::BackTab: _focus.Navigate(NavigationType::Previous); break;
        case UIKey::Up: _focus.Navigate(NavigationType::Up); break;
        case UIKey::Down: _focus.Navigate(NavigationType::Down); break;
        case UIKey::Left: _focus.Navigate(NavigationType::Left); break;
        case UIKey::Right: _focus.Navigate(NavigationType::Right); break;
        case UIKey::Backspace:
        case UIKey::Delete:
        case UIKey::Home:
        case UIKey::End: break;
    }
}

void UIInputSystem::Submit() {
    if (_focus.Submit()) return;
    _focus.Show();
}

// The raw handler pointer says nothing about its own lifetime, so it is handed out only after the
// component behind it proves to be alive, active and enabled.
PointerHandler* UIInputSystem::Press::Live() const {
    const Component* owner = component.Get();
    if (owner == nullptr || owner->IsDestroyPending() || !owner->IsActiveAndEnabled()) return nullptr;
    return handler;
}

void UIInputSystem::Down(int pointerId, const glm::vec2& position) {
    // A press without its release (a lost window event) is released where it last was.
    if (auto it = _presses.find(pointerId); it != _presses.end() && it->second.canvas) {
        // Up expects screen pixels, so the stored canvas position is converted back. The old press
        // gets its full release, which can include a click.
        Up(pointerId, it->second.canvas->CanvasToScreen(it->second.lastCanvasPosition));
    }
    // Covers a press whose canvas is gone, for which Up was not called.
    _presses.erase(pointerId);

    const UIRaycaster::Hit hit = UIRaycaster::Raycast(position);
    const UIRaycaster::Handler target = hit ? UIRaycaster::FindHandler(*hit.graphic) : UIRaycaster::Handler{};
    InputField* focused = InputField::Focused();
    // A press that hits nothing has a null component, so it ends the edit too.
    if (focused != nullptr && target.component != focused) focused->DeactivateInputField();
    _focus.Hide();
    if (auto* widget = dynamic_cast<Selectable*>(target.component)) _focus.Remember(widget);
    if (target.handler == nullptr) return;

    Press press{target.component, target.handler, hit.canvas, hit.canvasPosition, hit.canvasPosition};
    // Stored before the handler is called, so IsPointerDown is already true inside OnPointerDown.
    _presses[pointerId] = press;
    PointerEventData data{pointerId, position, hit.canvasPosition, hit.canvasPosition, {0.0f, 0.0f}, hit.canvas};
    target.handler->OnPointerDown(data);
}

// The event of a held pointer for its handler; null when the handler or its canvas is gone.
PointerHandler* UIInputSystem::Follow(Press& press, int pointerId, const glm::vec2& position, PointerEventData& data) {
    Canvas* canvas = press.canvas.Get();
    PointerHandler* handler = press.Live();
    if (canvas == nullptr || handler == nullptr) return nullptr;
    const glm::vec2 point = canvas->ScreenToCanvas(position);
    // The delta counts from the previous event, not from the press: from (100, 50) to (104, 47) it
    // is (4, -3). The last position may move on only after this is computed.
    data = PointerEventData{pointerId, position, point, press.pressCanvasPosition, point - press.lastCanvasPosition,
                            canvas};
    press.lastCanvasPosition = point;
    return handler;
}

void UIInputSystem::Move(int pointerId, const glm::vec2& position) {
    auto it = _presses.find(pointerId);
    // A pointer that is not pressed, such as a hovering mouse, moves without effect.
    if (it == _presses.end()) return;
    PointerEventData data;
    if (PointerHandler* handler = Follow(it->second, pointerId, position, data)) handler->OnDrag(data);
}

void UIInputSystem::Up(int pointerId, const glm::vec2& position) {
    auto it = _presses.find(pointerId);
    if (it == _presses.end()) return;
    // The press is copied and erased before any handler runs, because a handler may change
    // _presses and invalidate the iterator. IsPointerDown is therefore false by the time of
    // OnPointerUp.
    Press press = it->second;
    _presses.erase(it);
    PointerEventData data;
    PointerHandler* handler = Follow(press, pointerId, position, data);
    if (handler == nullptr) return;
    handler->OnPointerUp(data);

    // The raycast comes after OnPointerUp, so it sees whatever that call showed or hid.
    const UIRaycaster::Hit hit = UIRaycaster::Raycast(position);
    if (!hit) return;
    const UIRaycaster::Handler released = UIRaycaster::FindHandler(*hit.graphic);
    // Live is asked again because OnPointerUp may have disabled or destroyed the component.
    // Distance is not considered: a long drag that ends on the same component still clicks.
    if (released.component != press.component.Get() || (handler = press.Live()) == nullptr) return;
    handler->OnPointerClick(data);
}

}  // namespace engine
