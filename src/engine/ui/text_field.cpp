/*
 * Holds an editable string and shows it through a text graphic, with a caret and a selection as
 * child objects that exist only while the field is focused. OnUpdateSelected passes each keystroke
 * to HandleKey and its text to Type. Every change of the text ends in ShowText, which hands the
 * string to the graphic and places the caret through MoveCaret and ShowCaret. The caret and the
 * selection start are byte offsets into the text, while the character limit and the validator
 * count UTF-16 units, so the two must not be mixed.
 */
#include "engine/ui/text_field.h"

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/core/unicode.h"
#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "engine/text/font.h"

namespace Engine {
namespace {

constexpr float CARET_WIDTH = 3.0f;
constexpr float BLINK_PERIOD_S = 1.0f;
constexpr float SELECTION_ALPHA = 0.3f;

// Text pasted from elsewhere ends its lines in "\r\n" or "\r" as often as in "\n"; in a field of one line,
// each line break becomes a space, so that the words it parted stay apart.
std::string WithLineBreaks(std::string_view typed, bool multiLine) {
    std::string kept;
    kept.reserve(typed.size());
    for (size_t i = 0; i < typed.size(); ++i) {
        const char character = typed[i];
        // Of a pair only the "\n" goes on, so "a\r\nb" gets one line break and not two.
        if (character == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') {
            continue;
        }
        const bool isLineBreak = character == '\r' || character == '\n';
        kept += !isLineBreak ? character : multiLine ? '\n' : ' ';
    }
    return kept;
}

// The shortest move that brings a rectangle into another.
Vector2 MoveInto(const Rect& inner, const Rect& outer) {
    // Worked for each axis by itself. With an outer span of 0 to 100, an inner one of 110 to 113
    // gives -13, one of -5 to -2 gives 5, and one that is inside gives 0. Where the inner is the
    // larger, the lower edges are lined up.
    return Max(outer.Min() - inner.Min(), Min(outer.Max() - inner.Max(), Vector2::Zero()));
}

}  // namespace

REGISTER_TYPE(TextField);

void TextField::SetText(std::string_view text) {
    if (_text != text) {
        SetTextWithoutNotify(text);
        RaiseWithText(ValueChanged);
    }
}

void TextField::SetTextWithoutNotify(std::string_view text) {
    // The text it already holds leaves the caret and the selection alone; any other puts the caret
    // at its end, and ShowText then drops the selection.
    if (_text != text) {
        _text = text;
        _caretOffset = _text.size();
        ShowText();
    }
}

void TextField::SetMultiLine(bool multiLine) {
    _multiLine = multiLine;
    ShowText();
}

void TextField::SetTextComponent(const Ref<TextGraphic>& textComponent) {
    _textComponent = textComponent;
    ShowText();
}

void TextField::SetPlaceholder(const Ref<Graphic>& placeholder) {
    _placeholder = placeholder;
    ShowText();
}

Ref<Font> TextField::GetFont() const {
    return _textComponent ? _textComponent->GetFont() : Font::Default();
}

void TextField::Focus() {
    if (_isFocused || !_textComponent || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    Select();
    _isFocused = true;
    // As children of the text component, the caret and the selection can be placed straight from
    // the rectangles of its layout, which are in the same space.
    _caret = SceneObject::Create("Caret", _textComponent->GetTransform())->AddComponent<Graphic>();
    _caret->SetColor(_textComponent->GetColor());
    _caret->SetRaycastTarget(false);
    _selection = SceneObject::Create("Selection", _textComponent->GetTransform())->AddComponent<Graphic>();
    _selection->SetColor(_textComponent->GetColor().WithAlpha(SELECTION_ALPHA));
    _selection->SetRaycastTarget(false);
    MoveCaretToEnd();
}

void TextField::SelectAll() {
    if (!_isFocused) {
        return;
    }
    // This also moves the selection start to the caret, so the start is set to 0 after it, and the
    // caret shown once more with the selection in place.
    MoveCaretToEnd();
    _selectionOffset = 0;
    ShowCaret();
}

bool TextField::EraseSelection() {
    if (!HasSelection()) {
        return false;
    }
    // The caret may stand on either side of the selection start, so the two are put in order
    // first.
    Erase(std::min(_selectionOffset, _caretOffset), std::max(_selectionOffset, _caretOffset));
    return true;
}

void TextField::Unfocus() {
    // The flag is cleared before anything else, so a listener of EditEnded that calls Unfocus
    // again, or a deselection that follows, does not raise the event twice.
    if (!std::exchange(_isFocused, false)) {
        return;
    }
    if (const Ref<Graphic> caret = std::exchange(_caret, nullptr)) {
        caret->GetSceneObject()->Destroy();
    }
    if (const Ref<Graphic> selection = std::exchange(_selection, nullptr)) {
        selection->GetSceneObject()->Destroy();
    }
    // The caret is already null here, so ShowCaret returns at once and the scroll stays at the
    // zero that ShowText sets.
    ShowText();
    RaiseWithText(EditEnded);
}

void TextField::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!Accepts(event) || !_textComponent) {
        return;
    }
    // What was tapped is found before the focus scrolls the text.
    const std::optional<Vector2> point = _textComponent->GetRectTransform()->ScreenToLocal(event.Position);
    // The layout has the present scroll in it, so the offset fits what is on the screen. Without a
    // point, the caret goes to the end.
    const size_t offset = point ? _textComponent->CurrentLayout().OffsetAt(*point) : _text.size();
    Focus();
    // Comes after Focus, which puts the caret at the end of the text.
    MoveCaret(offset);
}

void TextField::OnDeselect() {
    Selectable::OnDeselect();
    Unfocus();
}

bool TextField::OnUpdateSelected() {
    // A field that stops being interactable while it is typed in gives up the focus here, and
    // EditEnded is raised.
    if (!IsInteractable()) {
        Unfocus();
    }
    if (!_isFocused) {
        return false;
    }
    for (const Keystroke& keystroke : Input::Keystrokes()) {
        // Enter or Escape may take the focus away midway; the keystrokes after it are then left
        // out.
        if (_isFocused) {
            HandleKey(keystroke);
            Type(keystroke.Text);
        }
    }
    // Needed even without a keystroke, since the blink depends on the time at which this runs.
    ShowCaret();
    return true;
}

bool TextField::OnSubmit() {
    Focus();
    return true;
}

void TextField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void TextField::OnDisable() {
    Unfocus();
    Selectable::OnDisable();
}

void TextField::HandleKey(const Keystroke& keystroke) {
    const Key key = keystroke.Code;
    const bool isCommand = keystroke.WithControl;
    const bool extends = keystroke.WithShift;
    switch (key) {
        // Without Ctrl there is nothing to do here: the letter itself comes in through Type.
        case Key::A:
            if (isCommand) {
                SelectAll();
            }
            return;
        case Key::C:
        case Key::X:
            if (isCommand && HasSelection()) {
                Device::Clipboard().SetText(Selected());
                if (key == Key::X) {
                    EraseSelection();
                }
            }
            return;
        case Key::Backspace:
            if (!EraseSelection()) {
                Erase(Unicode::CharacterStartBefore(_text, _caretOffset), _caretOffset);
            }
            return;
        case Key::Delete:
            if (!EraseSelection()) {
                Erase(_caretOffset, Unicode::CharacterEndAfter(_text, _caretOffset));
            }
            return;
        // Without Shift, an arrow first lets go of the selection at its side.
        case Key::LeftArrow:
            // With bytes 1 to 4 selected, Left puts the caret at 1 and Right at 4, whichever end
            // it was on. With Shift the caret steps one character on and the selection start
            // stays.
            return MoveCaret(HasSelection() && !extends ? std::min(_selectionOffset, _caretOffset)
                                                        : Unicode::CharacterStartBefore(_text, _caretOffset),
                             extends);
        case Key::RightArrow:
            return MoveCaret(HasSelection() && !extends ? std::max(_selectionOffset, _caretOffset)
                                                        : Unicode::CharacterEndAfter(_text, _caretOffset),
                             extends);
        case Key::UpArrow:
            return MoveCaretByLines(1.0f, extends);
        case Key::DownArrow:
            return MoveCaretByLines(-1.0f, extends);
        case Key::Home:
            return MoveCaret(0, extends);
        case Key::End:
            return MoveCaret(_text.size(), extends);
        case Key::Enter:
            return _multiLine && extends ? Type("\n") : Submit();
        case Key::Escape:
            // As on a phone, where the back key first puts the keyboard away.
            Input::ConsumePress(Key::Escape);
            return Unfocus();
        default:
            return;
    }
}

std::string TextField::Selected() const {
    const size_t from = std::min(_selectionOffset, _caretOffset);
    return _text.substr(from, std::max(_selectionOffset, _caretOffset) - from);
}

void TextField::Submit() {
    Unfocus();
    // The text is read only now, so a change made by a listener of EditEnded shows in what
    // Submitted gets.
    RaiseWithText(Submitted);
}

void TextField::Type(std::string_view typed) {
    if (typed.empty()) {
        return;
    }
    const std::u32string characters = Strings::ToCodePoints(WithLineBreaks(typed, _multiLine));
    bool hasChanged = false;
    // The selection goes only if at least one typed character passes the filters; a paste that is
    // refused whole leaves it as it was.
    if (HasSelection() && Lists::Any(characters, [this, caret = CaretUnits()](char32_t each) {
            return Filter(each, caret) != 0;
        })) {
        EraseSelection();
    }
    // Taken after the selection is erased, since that moves the caret. It marks where the new
    // characters start, for the cut at the limit and for the check of whether anything went in.
    const size_t typedFrom = _caretOffset;
    // Counted as it goes: counted afresh for each character, a long paste takes a time that grows with the
    // square of its length.
    int caretUnits = CaretUnits();
    int textUnits = Strings::Utf16Length(_text);
    std::u32string refused;
    for (const char32_t character : characters) {
        const char32_t accepted = Filter(character, caretUnits);
        if (accepted == 0) {
            refused += character;
            continue;
        }
        const std::string piece = Strings::FromCodePoint(accepted);
        const int pieceUnits = Strings::Utf16Length(piece);
        // With a limit of 5 and a text of 4 units, an emoji of 2 units would make 6, so the typing
        // ends here. The characters after it are dropped too, even if a shorter one would still
        // fit.
        if (_characterLimit > 0 && textUnits + pieceUnits > _characterLimit) {
            KeepWholeCharacters(typedFrom, piece);
            break;
        }
        _text.insert(_caretOffset, piece);
        _caretOffset += piece.size();
        caretUnits += pieceUnits;
        textUnits += pieceUnits;
    }
    // The cut at the limit may take back all that was typed; the caret is then where it started,
    // and no change is raised.
    hasChanged = _caretOffset != typedFrom;
    if (hasChanged) {
        ShowText();
        RaiseWithText(ValueChanged);
    }
    if (!refused.empty()) {
        Refused(refused);
    }
}

// The limit cuts between characters as a reader sees them: of one that does not fit whole, such as a letter
// with its accent or an emoji with its modifier or joined parts, what was typed goes too.
void TextField::KeepWholeCharacters(size_t typedFrom, std::string_view cutOff) {
    // The piece that did not fit is put into a copy, since only together with it can the start of
    // the character it belongs to be found. If "e" went in and its combining accent does not fit,
    // that start is 0, and the "e" is erased too.
    std::string whole = _text;
    whole.insert(_caretOffset, cutOff);
    // Never before the typed part: an accent typed alone after an "e" that was already there
    // leaves that "e" in place.
    const size_t kept = std::max(typedFrom, Unicode::CharacterStartAt(whole, _caretOffset));
    _text.erase(kept, _caretOffset - kept);
    _caretOffset = kept;
}

int TextField::CaretUnits() const {
    // An "é" stored as one code point takes 2 bytes but 1 unit, so after it the caret offset is 2
    // and this gives 1.
    return Strings::Utf16Length(std::string_view(_text).substr(0, _caretOffset));
}

// The validator comes last, so it sees only characters that passed the other two tests, and it may
// give another character in place of the typed one.
char32_t TextField::Filter(char32_t character, int caretUnits) const {
    const bool isLineBreak = _multiLine && character == '\n';
    if ((Unicode::IsControl(character) && !isLineBreak) || !SuitsContentType(character)) {
        return 0;
    }
    if (!ValidateInput) {
        return character;
    }
    return ValidateInput(_text, caretUnits, character);
}

// Judged at the caret as it moves through a typing. "1-2.5.3" typed into an empty DecimalNumber
// field leaves "12.53", with "-" and the second "." refused; an IntegerNumber field leaves "1253".
bool TextField::SuitsContentType(char32_t character) const {
    if (_contentType == ContentType::Standard) {
        return true;
    }
    // Nothing may go in ahead of a leading minus, or it would no longer be the first character.
    if (_caretOffset == 0 && _text.starts_with('-')) {
        return false;
    }
    if (character == '.') {
        return _contentType == ContentType::DecimalNumber && !Strings::Contains(_text, ".");
    }
    return (character >= '0' && character <= '9') || (character == '-' && _caretOffset == 0);
}

void TextField::Erase(size_t from, size_t to) {
    // An empty range is no change, so no event is raised for it.
    if (from == to) {
        return;
    }
    _text.erase(from, to - from);
    _caretOffset = from;
    ShowText();
    RaiseWithText(ValueChanged);
}

void TextField::MoveCaret(size_t offset, bool extendsSelection) {
    // Kept within the text, which may have become shorter than the offset.
    _caretOffset = std::min(offset, _text.size());
    if (!extendsSelection) {
        _selectionOffset = _caretOffset;
    }
    // Starts the blink afresh, so the caret is lit right after each move.
    _caretMovedAtS = Time::UnscaledNowS();
    ShowCaret();
}

void TextField::MoveCaretByLines(float lines, bool extendsSelection) {
    const TextLayout& layout = _textComponent->CurrentLayout();
    const Rect caret = layout.CaretRect(_caretOffset);
    // Aims one caret height above or below the centre of the caret and takes the offset found
    // there; y grows upwards, so 1 is a line up. The column comes from the present place each time
    // and is not remembered across a shorter line.
    MoveCaret(layout.OffsetAt(caret.Center() + Vector2{0.0f, caret.height * lines}), extendsSelection);
}

void TextField::ShowText() {
    if (_placeholder) {
        _placeholder->SetEnabled(_text.empty());
    }
    if (_textComponent) {
        // These settings are put on the component each time, over whatever it had, so a typed
        // "<b>" shows as it is.
        _textComponent->SetRichText(false);
        _textComponent->SetWrap(_multiLine);
        _textComponent->SetOverflow(TextOverflow::Overflow);
        _textComponent->SetText(_text);
        // Even a scroll of zero makes the graphic cut the text to its rectangle, which the
        // overflow set above would otherwise leave.
        _textComponent->SetScroll({});
    }
    // The same offset again, but it is brought within the new text, the selection is dropped, and
    // a focused field scrolls to the caret.
    MoveCaret(_caretOffset);
}

// Scrolls the text until the caret is in view.
void TextField::ShowCaret() {
    if (!_caret) {
        return;
    }
    Rect caret = _textComponent->CurrentLayout().CaretRect(_caretOffset);
    caret.width = CARET_WIDTH;
    Vector2 move = MoveInto(caret, _textComponent->GetRectTransform()->GetRect());
    // A single line is scrolled sideways only, even where the caret is taller than the rectangle.
    if (!_multiLine) {
        move.y = 0.0f;
    }
    _textComponent->SetScroll(_textComponent->Scroll() + move);

    const Ref<RectTransform> rect = _caret->GetRectTransform();
    rect->SetSize(caret.Size());
    // The caret was measured before the scroll changed, so the move is added to it.
    rect->SetLocalPosition(Vector3(caret.Center() + move));
    // Lit for the first half of each period: 0.3 s after a move it shows, at 0.7 s it does not, at
    // 1.2 s it does again. While something is selected it stays hidden.
    const float phase = Math::Repeat(Time::UnscaledNowS() - _caretMovedAtS, BLINK_PERIOD_S);
    _caret->SetTintAlpha(phase < BLINK_PERIOD_S * 0.5f && !HasSelection() ? 1.0f : 0.0f);
    if (_selection) {
        const TextLayout& layout = _textComponent->CurrentLayout();
        const Rect selected = HasSelection()
                                  ? layout.CaretRect(_selectionOffset).Union(layout.CaretRect(_caretOffset))
                                  : Rect{};
        const Ref<RectTransform> area = _selection->GetRectTransform();
        area->SetSize(selected.Size());
        area->SetLocalPosition(Vector3(selected.Center() + move));
        _selection->SetEnabled(HasSelection());
    }
}

// With a copy, since a listener may well clear the field.
void TextField::RaiseWithText(const Event<const std::string&>& event) const {
    event(std::string(_text));
}

}  // namespace Engine
