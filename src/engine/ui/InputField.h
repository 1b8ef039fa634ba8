#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIKey.h"

namespace engine {

// A single-line text field. A tap focuses it; while focused it takes typed text and the
// editing keys from the UI input system. Enter, a press elsewhere, or the field being disabled
// ends the edit (onEndEdit with the text); Escape first restores the text the edit began with.
// The text is always well-formed UTF-8 without control characters or line breaks, and holds at
// most `characterLimit` code points (0: no limit). It is shown in `textComponent`, a plain
// Text, so nothing typed is ever read as markup; `placeholder` is enabled while nothing shows.
//
// An input method (Japanese, Chinese, ...) first composes what it will commit: the composition
// shows in the label at the caret, marked (Text::Marked), with the caret after it, but is not
// part of the text until committed as typed text, which replaces it. While one is being composed
// the editing keys belong to the input method and are ignored here; the end of the edit drops
// it.
class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;

    // Every change of the text, typed or set.
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool IsFocused() const { return _focused; }
    // Focuses the field (ending the edit of another one) when it is interactable.
    void ActivateInputField();
    void DeactivateInputField();
    // The caret as a byte offset of the text, on a code point boundary.
    std::size_t CaretPosition() const { return _caret; }

    // Typed text at the caret; ignored unless focused.
    void InsertText(std::string_view typed);
    // The first line of the clipboard, inserted as typed.
    void Paste(std::string_view clipboard);
    void ProcessKey(UIKey key);

    // Cleaned as typed text is; ignored unless focused. An empty one ends the composition.
    void SetComposition(std::string_view composing);
    const std::string& Composition() const { return _composition; }
    // What the label shows and where its caret stands in it (a byte offset).
    std::string DisplayText() const;
    std::size_t DisplayCaret() const { return _caret + _composition.size(); }

    // The field being edited, or null.
    static InputField* Focused();

    void OnPointerClick(const PointerEventData& data) override;
    // Enter on the focused field starts its edit.
    void OnSubmit() override { ActivateInputField(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    std::string Clean(std::string_view text) const;
    void Replace(std::string text, std::size_t caret, bool notify);
    void RefreshDisplay();
    void DropComposition();
    void EndEdit(bool restore);

    std::string _text;
    std::string _textAtFocus;
    std::string _composition;
    std::size_t _caret = 0;
    bool _focused = false;
};

}  // namespace engine
