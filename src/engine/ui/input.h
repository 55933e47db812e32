#pragma once

#include <span>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/key.h"

namespace Engine {

enum class MouseButton { Left, Right, Middle };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen. It is still listed in the frame in which it is lifted.
struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Position;
    Vector2 Delta;

    bool IsOver() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Canceled; }
};

/// A key that went down or repeated, or else a piece of typed text. The modifiers are those held as the key
/// went down: a quick hand lets go of Ctrl in the very frame in which its A arrives.
struct Keystroke {
    Key Code = Key::None;
    std::string Text;
    bool WithControl = false;
    bool WithShift = false;
};

/// Raw touches, mouse and keys, as of this frame. Positions are pixels from the screen's bottom left. The
/// left mouse button and finger 0 are one and the same.
namespace Input {

std::span<const Touch> Touches();
int TouchCount();

/// Throws for an index out of range.
Touch GetTouch(int index);

/// While off, a second finger is ignored.
bool IsMultiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);

/// True once the pointer has been anywhere.
bool IsMousePresent();
Vector2 MousePosition();
Vector2 MouseDelta();

/// In notches; positive y is away from the user.
Vector2 WheelDelta();

bool IsHeld(MouseButton button);
bool WasPressed(MouseButton button);
bool WasReleased(MouseButton button);
bool IsHeld(Key key);
bool WasPressed(Key key);
bool WasReleased(Key key);

/// Any key or mouse button.
bool IsAnyKeyHeld();
bool IsShiftHeld();
bool IsControlHeld();

/// What was typed in this frame, in order.
std::span<const Keystroke> Keystrokes();

/// Keeps the rest of the frame from seeing that the key was pressed.
void ConsumePress(Key key);

// For the window and for tests. What is fed shows from the next frame on; a press and its release never
// fall into the same frame.

void Press(Vector2 position, int fingerId = 0);
void Move(Vector2 position, int fingerId = 0);
void Release(Vector2 position, int fingerId = 0);
void Press(MouseButton button);
void Release(MouseButton button);
void Wheel(Vector2 notches);

/// Again for each repeat of a held key.
void KeyDown(Key key);
void KeyUp(Key key);

/// Typed or pasted UTF-8.
void Text(std::string_view text);

/// Cancels every touch and lets go of every key, as when the window loses the focus.
void ReleaseAll();

/// Takes in what was fed. The frame loop calls it.
void BeginFrame();

}  // namespace Input

}  // namespace Engine
