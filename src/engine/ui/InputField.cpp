/*
 * Edits one line of UTF-8 text: input is filtered, cut to the character limit and handed to
 * Replace, which sets the caret, stores the text, refreshes the label and reports the change.
 * Typing, pasting and keys act only while the field holds the focus, which one reference shared by
 * all fields records. An input method's composition is kept apart from the text and merged with it
 * for display. EndEdit closes an edit with an event, while OnDisable drops the focus without one.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

Ref<InputField>& FocusedField() {
    static Ref<InputField> focused;
    return focused;
}

// Control characters (C0, DEL, C1) and the Unicode line and paragraph separators have no place
// in a single line.
bool IsAllowed(char32_t cp) { return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp <= 0x9F) && cp != 0x2028 && cp != 0x2029; }

std::string Filter(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp;
        // A byte that can't be decoded is skipped alone, so valid text right after it survives.
        if (!Utf8::Decode(text, pos, cp)) {
            ++pos;
            continue;
        }
        if (IsAllowed(cp)) Utf8::Append(out, cp);
    }
    return out;
}

std::string Truncate(std::string text, std::size_t codePoints) {
    // The limit counts code points but resize takes bytes, so the offset lookup keeps the cut out
    // of the middle of a character.
    text.resize(Utf8::OffsetOf(text, codePoints));
    return text;
}

}  // namespace

void InputField::SetText(std::string_view text) {
    std::string clean = Clean(text);
    // The length is read before the call, since clean is moved from in the same argument list.
    const std::size_t end = clean.size();
    Replace(std::move(clean), end, true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    std::string clean = Clean(text);
    const std::size_t end = clean.size();
    Replace(std::move(clean), end, false);
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    // The other field's onEndEdit runs here, before this one takes the focus.
    if (InputField* other = Focused()) other->DeactivateInputField();
    _focused = true;
    FocusedField().Reset(this);
    // Kept for Escape, which restores it through EndEdit.
    _textAtFocus = _text;
    _caret = _text.size();
}

void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::InsertText(std::string_view typed) {
    if (!_focused) return;
    // Committed text takes the composition's place, even when filtering or the limit leaves
    // nothing to insert.
    DropComposition();
    std::string insert = Filter(typed);
    if (characterLimit > 0) {
        const std::size_t length = Utf8::Length(_text);
        const auto limit = static_cast<std::size_t>(characterLimit);
        // With a limit of 10 and 8 code points present, 2 more fit. The test for a full field
        // keeps the unsigned subtraction from wrapping when the text is already longer than a
        // lowered limit.
        insert = Truncate(std::move(insert), length >= limit ? 0 : limit - length);
    }
    if (insert.empty()) return;
    std::string text = _text;
    text.insert(_caret, insert);
    Replace(std::move(text), _caret + insert.size(), true);
}

void InputField::Paste(std::string_view clipboard) {
    // Both ends of a Windows line break, and the Unicode separators, end the first line.
    std::size_t end = clipboard.find_first_of("\r\n");
    // A separator that is not found gives npos, the largest value, so min keeps the earliest break
    // and a clipboard without one is taken whole.
    for (std::string_view separator : {"\u2028", "\u2029"}) end = std::min(end, clipboard.find(separator));
    InsertText(clipboard.substr(0, end));
}

void InputField::SetComposition(std::string_view composing) {
    if (!_focused) return;
    // The character limit is not applied here, only when the text is committed.
    std::string clean = Filter(composing);
    if (clean == _composition) return;
    _composition = std::move(clean);
    RefreshDisplay();
}

std::string InputField::DisplayText() const {
    if (_composition.empty()) return _text;
    return std::string(_text).insert(_caret, _composition);
}

void InputField::ProcessKey(UIKey key) {
    if (!_focused || !_composition.empty()) return;
    switch (key) {
        case UIKey::Backspace:
            if (_caret > 0) {
                // Steps back a whole code point: after a two-byte character, both bytes go.
                const std::size_t from = Utf8::Previous(_text, _caret);
                Replace(std::string(_text).erase(from, _caret - from), from, true);
            }
            break;
        case UIKey::Delete:
            if (_caret < _text.size()) {
                const std::size_t to = Utf8::Next(_text, _caret);
                Replace(std::string(_text).erase(_caret, to - _caret), _caret, true);
            }
            break;
        case UIKey::Left: _caret = Utf8::Previous(_text, _caret); break;
        case UIKey::Right: _caret = Utf8::Next(_text, _caret); break;
        case UIKey::Home: _caret = 0; break;
        case UIKey::End: _caret = _text.size(); break;
        case UIKey::Enter: EndEdit(false); break;
        case UIKey::Escape: EndEdit(true); break;
        case UIKey::Space:
        case UIKey::Up:
        case UIKey::Down:
        case UIKey::Tab:
        case UIKey::BackTab: break;
    }
}

InputField* InputField::Focused() { return FocusedField().Get(); }

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::Awake() { RefreshDisplay(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A field hidden in mid-edit keeps its text and just loses the focus: its owner may be
    // going away with it, so no end-of-edit is reported.
    if (!_focused) return;
    _focused = false;
    if (Focused() == this) FocusedField().Reset();
    DropComposition();
}

std::string InputField::Clean(std::string_view text) const {
    std::string clean = Filter(text);
    // Cut after filtering, so dropped characters don't use up the limit: a, tab, b with a limit of
    // 2 gives "ab".
    if (characterLimit > 0) clean = Truncate(std::move(clean), static_cast<std::size_t>(characterLimit));
    return clean;
}

void InputField::Replace(std::string text, std::size_t caret, bool notify) {
    // Set before the equality test, so setting the same text again still moves the caret to the
    // requested place.
    _caret = std::min(caret, text.size());
    if (text == _text) return;
    _text = std::move(text);
    RefreshDisplay();
    // Comes last, so listeners find the text, caret and label already updated.
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::RefreshDisplay() {
    if (Text* label = textComponent.Get()) {
        label->SetText(DisplayText());
        label->SetMarked(_caret, _composition.size());
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(_text.empty() && _composition.empty());
}

void InputField::DropComposition() {
    if (_composition.empty()) return;
    _composition.clear();
    RefreshDisplay();
}

void InputField::EndEdit(bool restore) {
    if (!_focused) return;
    if (restore) {
        std::string original = _textAtFocus;
        const std::size_t end = original.size();
        // Reports through onValueChanged if the text differs, ahead of onEndEdit.
        Replace(std::move(original), end, true);
    }
    // The focus is released before onEndEdit, so a listener that deactivates this field again
    // returns at once, and one that focuses another field doesn't end this edit twice.
    _focused = false;
    if (Focused() == this) FocusedField().Reset();
    DropComposition();
    onEndEdit.Invoke(_text);
}

}  // namespace engine
