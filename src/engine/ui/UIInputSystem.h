#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIKey.h"

namespace engine {

class Canvas;
class Component;
class PointerHandler;

// Routes pointers, typed text and editing keys to the UI. The window (or a test) feeds events
// in screen pixels, y down, for the mouse and for each finger; they are queued and delivered in
// the frame's input phase, in the order they were fed (or at once through Dispatch).
//
// A press goes to the handler of the topmost graphic under it (see UIRaycaster) and ends the
// edit of a focused text field elsewhere. That handler gets the drags and the release of the
// pointer wherever they land, and a click when the release lands on the same handler. Typed
// text and keys go to the focused text field.
class UIInputSystem : public EngineSystem {
public:
    static constexpr int MOUSE_POINTER_ID = -1;

    UIInputSystem() : EngineSystem(SlotType::UIInput) {}

    void PointerDown(int pointerId, const glm::vec2& screenPosition);
    void PointerMove(int pointerId, const glm::vec2& screenPosition);
    void PointerUp(int pointerId, const glm::vec2& screenPosition);
    void TextInput(const std::string& utf8);
    void KeyDown(UIKey key);

    // A text field is being edited: the window starts its text input then, and Escape belongs
    // to the field rather than to the back key.
    bool IsEditingText() const;
    bool IsPointerDown(int pointerId) const { return _presses.count(pointerId) > 0; }

    void Dispatch();

    void PollInput() override { Dispatch(); }
    void BeforeWorldUnload() override { _presses.clear(); }

private:
    enum class EventType { Down, Move, Up, Text, Key };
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
    static PointerHandler* Follow(Press& press, int pointerId, const glm::vec2& position, PointerEventData& data);

    std::vector<QueuedEvent> _queue;
    std::map<int, Press> _presses;
};

}  // namespace engine
