#pragma once

#include "engine/ui/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"

namespace Engine {

/// A control for typing a text. A tap gives it the focus; Enter, Escape or a tap elsewhere takes it away.
/// What is typed is never read as rich text. Shift with an arrow, Home or End selects; Ctrl with A selects
/// all, with C copies and with X cuts what is selected.
class TextField : public Selectable, public IPointerClickHandler {
public:
    /// Gets the text so far, the place of the insertion in UTF-16 units and the typed character. Gives the
    /// character to insert, or 0 to refuse it.
    using Validator = Callback<char32_t(const std::string& text, int index, char32_t added)>;

    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    /// The limit and the filters apply to what is typed, not to what is set.
    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    /// In UTF-16 units; 0 is no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    void SetContentType(ContentType type) { _contentType = type; }

    /// A field of several lines wraps its text, and Shift with Enter breaks a line.
    void SetMultiLine(bool multiLine);

    const Ref<TextGraphic>& TextComponent() const { return _textComponent; }
    void SetTextComponent(const Ref<TextGraphic>& textComponent);

    /// Shown while the text is empty.
    const Ref<Graphic>& Placeholder() const { return _placeholder; }
    void SetPlaceholder(const Ref<Graphic>& placeholder);

    /// The font of the text component.
    Ref<Font> GetFont() const;

    bool IsFocused() const { return _isFocused; }
    void Focus();
    void Unfocus();
    void MoveCaretToEnd() { MoveCaret(_text.size()); }
    /// As Ctrl+A does: what is typed next replaces it, and Backspace or Delete erases it.
    void SelectAll();
    bool HasSelection() const { return _selectionOffset != _caretOffset; }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override {}
    void OnDeselect() override;
    bool OnUpdateSelected() override;
    bool OnSubmit() override;

    Validator ValidateInput;

    /// Raised by every change, typed or set.
    Event<const std::string&> ValueChanged;

    /// Raised once a typing, with the characters that the filters turned away, so that the player can be
    /// told why. What the character limit leaves out is not among them.
    Event<const std::u32string&> Refused;

    /// Raised by Enter, after `EditEnded`.
    Event<const std::string&> Submitted;

    /// Raised when the field loses the focus.
    Event<const std::string&> EditEnded;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleKey(const Keystroke& keystroke);
    void Submit();
    void Type(std::string_view typed);
    void KeepWholeCharacters(size_t typedFrom, std::string_view cutOff);
    /// The caret's place in UTF-16 units, as `ValidateInput` is told it.
    int CaretUnits() const;
    char32_t Filter(char32_t character, int caretUnits) const;
    bool SuitsContentType(char32_t character) const;
    void Erase(size_t from, size_t to);
    /// Erases what is selected; says whether there was anything.
    bool EraseSelection();
    void MoveCaret(size_t offset, bool extendsSelection = false);
    void MoveCaretByLines(float lines, bool extendsSelection);
    std::string Selected() const;
    void ShowText();
    void ShowCaret();
    void RaiseWithText(const Event<const std::string&>& event) const;

    SERIALIZED(std::string, _text);
    SERIALIZED(int, _characterLimit);
    SERIALIZED(ContentType, _contentType, ContentType::Standard);
    SERIALIZED(bool, _multiLine);
    SERIALIZED_OPTIONAL(Ref<TextGraphic>, _textComponent);
    SERIALIZED_OPTIONAL(Ref<Graphic>, _placeholder);
    bool _isFocused = false;
    // In bytes of the text.
    size_t _caretOffset = 0;
    // Where the selection starts; the caret ends it. At the caret, nothing is selected.
    size_t _selectionOffset = 0;
    float _caretMovedAtS = 0.0f;
    Ref<Graphic> _caret;
    Ref<Graphic> _selection;
};

}  // namespace Engine
