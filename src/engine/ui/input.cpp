/*
 * Holds what was fed in a queue and turns it into the state of one frame. The feeding functions
 * store closures through Feed; BeginFrame clears the last frame's changes and runs the closures in
 * order until one returns false. That one stays in front and holds back those behind it, so quick
 * events spread over several frames and keep their order. The queries read the same shared state,
 * which ConsumePress and SetMultiTouchEnabled change at once, without the queue.
 */
#include "engine/ui/input.h"

#include <bitset>
#include <deque>

#include "engine/core/app_static.h"
#include "engine/core/errors.h"
#include "engine/core/lists.h"

namespace Engine {
namespace {

// Codes index the bitsets directly, so none may lie past the last one counted here: bitset throws
// out_of_range for it.
constexpr size_t KEY_COUNT = static_cast<size_t>(Key::Delete) + 1;
constexpr size_t BUTTON_COUNT = static_cast<size_t>(MouseButton::Middle) + 1;
constexpr int MOUSE_FINGER = 0;

/// A set of keys or buttons, and how it changed in this frame.
template <class Code, size_t Count>
class Switches {
public:
    bool IsHeld(Code code) const { return _held.test(IndexOf(code)); }
    bool WasPressed(Code code) const { return _pressed.test(IndexOf(code)); }
    bool WasReleased(Code code) const { return _released.test(IndexOf(code)); }
    bool HasChanged(Code code) const { return WasPressed(code) || WasReleased(code); }
    bool IsAnyHeld() const { return _held.any(); }

    // A code already in the wanted state leaves no trace, so a repeat of a held key is not a new
    // press.
    void Set(Code code, bool isHeld) {
        if (IsHeld(code) != isHeld) {
            _held.flip(IndexOf(code));
            (isHeld ? _pressed : _released).set(IndexOf(code));
        }
    }

    void ReleaseAll() { _released |= std::exchange(_held, {}); }
    void ForgetPress(Code code) { _pressed.reset(IndexOf(code)); }
    void ForgetChanges() { _pressed = _released = {}; }

private:
    static size_t IndexOf(Code code) { return static_cast<size_t>(code); }

    std::bitset<Count> _held;
    std::bitset<Count> _pressed;
    std::bitset<Count> _released;
};

/// Applies one thing that was fed. False means that it has to wait for the next frame, with all after it.
using Change = std::function<bool()>;

struct InputState {
    std::deque<Change> waiting;
    std::vector<Touch> touches;
    bool isMultiTouchEnabled = true;
    std::optional<Vector2> mousePosition;
    Vector2 mouseDelta;
    Vector2 wheelDelta;
    Switches<MouseButton, BUTTON_COUNT> buttons;
    Switches<Key, KEY_COUNT> keys;
    std::vector<Keystroke> keystrokes;
};

AppStatic<InputState> s_input;

Touch* FindTouch(int fingerId) {
    return Lists::FindOrNull(s_input->touches,
                             [&](const Touch& touch) { return touch.FingerId == fingerId; });
}

bool ApplyMove(Vector2 position, int fingerId) {
    Touch* touch = FindTouch(fingerId);
    if (touch != nullptr && (touch->Phase == TouchPhase::Began || touch->IsOver())) {
        // A touch shows its beginning or its end for a whole frame. A new press of a finger just
        // lifted waits here too, until BeginFrame has erased the old touch.
        return false;
    }
    if (touch != nullptr && touch->Position != position) {
        touch->Phase = TouchPhase::Moved;
        // Moves within one frame add up: from 10 to 14 and on to 20 gives 4 and then 6, a delta of
        // 10.
        touch->Delta += position - std::exchange(touch->Position, position);
    }
    if (fingerId == MOUSE_FINGER) {
        // The first position ever seen counts as no movement.
        s_input->mouseDelta += position - s_input->mousePosition.value_or(position);
        s_input->mousePosition = position;
    }
    return true;
}

bool ApplyPress(Vector2 position, int fingerId) {
    if (!ApplyMove(position, fingerId)) {
        return false;
    }
    // A finger already down is not listed twice, and the left button goes down only with a touch
    // that was taken.
    if (FindTouch(fingerId) == nullptr && (s_input->isMultiTouchEnabled || s_input->touches.empty())) {
        s_input->touches.push_back({.FingerId = fingerId, .Position = position});
        if (fingerId == MOUSE_FINGER) {
            s_input->buttons.Set(MouseButton::Left, true);
        }
    }
    return true;
}

bool ApplyRelease(Vector2 position, int fingerId) {
    if (!ApplyMove(position, fingerId)) {
        return false;
    }
    Touch* touch = FindTouch(fingerId);
    // The last move gets a frame of its own, or a quick drag would be taken for a tap.
    if (touch != nullptr && touch->Phase == TouchPhase::Moved) {
        // A press at 0 and a release at 50, fed together, take three frames: Began, then Moved
        // with a delta of 50, then Ended. The second try adds no movement, since the touch already
        // has the new position.
        return false;
    }
    if (touch != nullptr) {
        touch->Phase = TouchPhase::Ended;
    }
    if (fingerId == MOUSE_FINGER) {
        s_input->buttons.Set(MouseButton::Left, false);
    }
    return true;
}

bool ApplyButton(MouseButton button, bool isHeld) {
    if (button == MouseButton::Left) {
        // The left button goes through finger 0, at the position known when the queue reaches it,
        // so that mouse and touch stay in step.
        return (isHeld ? ApplyPress : ApplyRelease)(Input::MousePosition(), MOUSE_FINGER);
    }
    if (s_input->buttons.HasChanged(button)) {
        return false;
    }
    s_input->buttons.Set(button, isHeld);
    return true;
}

bool ApplyKey(Key key, bool isHeld) {
    // A second change of the same key waits, so down, up and down again take three frames.
    if (s_input->keys.HasChanged(key)) {
        return false;
    }
    s_input->keys.Set(key, isHeld);
    if (isHeld) {
        // A repeat gets here too: Set ignored it, but it still adds a keystroke. The modifiers are
        // read after the events fed earlier and before the later ones.
        s_input->keystrokes.push_back(
            {.Code = key, .WithControl = Input::IsControlHeld(), .WithShift = Input::IsShiftHeld()});
    }
    return true;
}

bool ApplyReleaseAll() {
    for (Touch& touch : s_input->touches) {
        touch.Phase = touch.IsOver() ? touch.Phase : TouchPhase::Canceled;
    }
    s_input->buttons.ReleaseAll();
    s_input->keys.ReleaseAll();
    return true;
}

void Feed(Change change) {
    s_input->waiting.push_back(std::move(change));
}

}  // namespace

namespace Input {

// The span views the list itself and must not be kept past the next BeginFrame.
std::span<const Touch> Touches() {
    return s_input->touches;
}

int TouchCount() {
    return static_cast<int>(s_input->touches.size());
}

Touch GetTouch(int index) {
    return At(s_input->touches, index);
}

bool IsMultiTouchEnabled() {
    return s_input->isMultiTouchEnabled;
}

// It also governs presses still waiting in the queue; touches already down stay.
void SetMultiTouchEnabled(bool enabled) {
    s_input->isMultiTouchEnabled = enabled;
}

bool IsMousePresent() {
    return s_input->mousePosition.has_value();
}

Vector2 MousePosition() {
    return s_input->mousePosition.value_or(Vector2{});
}

Vector2 MouseDelta() {
    return s_input->mouseDelta;
}

Vector2 WheelDelta() {
    return s_input->wheelDelta;
}

bool IsHeld(MouseButton button) {
    return s_input->buttons.IsHeld(button);
}

bool WasPressed(MouseButton button) {
    return s_input->buttons.WasPressed(button);
}

bool WasReleased(MouseButton button) {
    return s_input->buttons.WasReleased(button);
}

bool IsHeld(Key key) {
    return s_input->keys.IsHeld(key);
}

bool WasPressed(Key key) {
    return s_input->keys.WasPressed(key);
}

bool WasReleased(Key key) {
    return s_input->keys.WasReleased(key);
}

bool IsAnyKeyHeld() {
    return s_input->keys.IsAnyHeld() || s_input->buttons.IsAnyHeld();
}

bool IsShiftHeld() {
    return IsHeld(Key::LeftShift) || IsHeld(Key::RightShift);
}

bool IsControlHeld() {
    return IsHeld(Key::LeftControl) || IsHeld(Key::RightControl);
}

std::span<const Keystroke> Keystrokes() {
    return s_input->keystrokes;
}

// The key stays held, and its keystroke stays in the list.
void ConsumePress(Key key) {
    s_input->keys.ForgetPress(key);
}

void Press(Vector2 position, int fingerId) {
    Feed([=] { return ApplyPress(position, fingerId); });
}

void Move(Vector2 position, int fingerId) {
    Feed([=] { return ApplyMove(position, fingerId); });
}

void Release(Vector2 position, int fingerId) {
    Feed([=] { return ApplyRelease(position, fingerId); });
}

void Press(MouseButton button) {
    Feed([=] { return ApplyButton(button, true); });
}

void Release(MouseButton button) {
    Feed([=] { return ApplyButton(button, false); });
}

void Wheel(Vector2 notches) {
    Feed([=] {
        s_input->wheelDelta += notches;
        return true;
    });
}

void KeyDown(Key key) {
    Feed([=] { return ApplyKey(key, true); });
}

void KeyUp(Key key) {
    Feed([=] { return ApplyKey(key, false); });
}

void Text(std::string_view text) {
    // The text is copied, as the closure runs when the caller's view may be gone.
    Feed([typed = std::string(text)] {
        s_input->keystrokes.push_back({.Text = typed});
        return true;
    });
}

void ReleaseAll() {
    Feed(&ApplyReleaseAll);
}

void BeginFrame() {
    InputState& state = *s_input;
    // Touches that are over must go before the phases are reset, or they would pass for resting
    // fingers.
    std::erase_if(state.touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : state.touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.Delta = {};
    }
    state.mouseDelta = {};
    state.wheelDelta = {};
    // The changes are cleared before the queue runs, for ApplyButton and ApplyKey refuse a code
    // whose change still stands.
    state.buttons.ForgetChanges();
    state.keys.ForgetChanges();
    state.keystrokes.clear();

    while (!state.waiting.empty() && state.waiting.front()()) {
        state.waiting.pop_front();
    }
}

}  // namespace Input

}  // namespace Engine
