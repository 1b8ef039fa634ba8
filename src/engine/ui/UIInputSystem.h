#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIKey.h"

namespace engine {

class Canvas;
class Component;
class PointerHandler;

// Routes every device to the UI: pointers, keys (from the keyboard or a pad's buttons), typed
// and composed text. The window (or a test) feeds events, pointers in screen pixels, y down, for
// the mouse and for each finger; they are queued and delivered in the frame's input phase, in the
// order they were fed (or at once through Dispatch).
//
// A press goes to the handler of the topmost graphic under it (see UIRaycaster) and ends the
// edit of a focused text field elsewhere. That handler gets the drags and the release of the
// pointer wherever they land, and a click when the release lands on the same handler. A press
// also hides the keyboard focus (see FocusNavigator).
//
// Keys: while a text field is edited, typed text, compositions and keys go to it, except that
// Tab and BackTab end the edit and move the focus on. Otherwise Escape is the back key
// (Device::BackKeyDown for the frame), Enter and Space press the focused widget, and Tab,
// BackTab and the arrows move the focus. Enter or Space with no focus shown shows it.
class UIInputSystem : public EngineSystem {
public:
    static constexpr int MOUSE_POINTER_ID = -1;

    UIInputSystem() : EngineSystem(SlotType::UIInput) {}

    void PointerDown(int pointerId, const glm::vec2& screenPosition);
    void PointerMove(int pointerId, const glm::vec2& screenPosition);
    void PointerUp(int pointerId, const glm::vec2& screenPosition);
    void TextInput(const std::string& utf8);
    // What an input method composes, replacing the last composition; "" ends it.
    void Composition(const std::string& utf8);
    // The clipboard's text, for the edited field.
    void Paste(const std::string& clipboard);
    void KeyDown(UIKey key);

    // A text field is being edited: the window starts its text input then.
    bool IsEditingText() const;
    bool IsPointerDown(int pointerId) const { return _presses.count(pointerId) > 0; }
    FocusNavigator& Focus() { return _focus; }

    void Dispatch();

    // Clears the back key of the last frame, delivers the queue, then keeps the focus up to date.
    void PollInput() override;
    void BeforeWorldUnload() override { _presses.clear(); }

private:
    enum class EventType { Down, Move, Up, Text, Composition, Paste, Key };
    struct QueuedEvent {
        EventType type;
        int pointerId = 0;
        glm::vec2 position{0.0f};
        std::string text;
        UIKey key = UIKey::Enter;
    };
    struct Press {
        Ref<Component> component;
        PointerHandler* handler = nullptr;
        Ref<Canvas> canvas;
        glm::vec2 pressCanvasPosition{0.0f};
        glm::vec2 lastCanvasPosition{0.0f};
        // The handler, when it still lives and takes events.
        PointerHandler* Live() const;
    };

    void Down(int pointerId, const glm::vec2& position);
    void Move(int pointerId, const glm::vec2& position);
    void Up(int pointerId, const glm::vec2& position);
    void Key(UIKey key);
    void Submit();
    static PointerHandler* Follow(Press& press, int pointerId, const glm::vec2& position, PointerEventData& data);

    std::vector<QueuedEvent> _queue;
    std::map<int, Press> _presses;
    FocusNavigator _focus;
};

}  // namespace engine
