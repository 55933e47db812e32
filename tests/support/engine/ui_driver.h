#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/component.h"
#include "engine/ui/input.h"

namespace Engine {

/// Plays a user: feeds `Input` as the window would and steps frames, so that every gesture goes through
/// the ray cast and the pointer module. A gesture on a target that a user could not reach (inactive, faded
/// out, off screen, masked, covered, or with input off) throws, and says why.
class UiDriver {
public:
    /// `stepFrame` runs one frame of the app.
    explicit UiDriver(std::function<void()> stepFrame) : _stepFrame(std::move(stepFrame)) {}

    static testing::AssertionResult CanReach(const Ref<Component>& target);
    /// `CanReach` without saying why not, and so much cheaper where most targets are covered.
    static bool IsReachable(const Ref<Component>& target);

    /// A point of the screen at which a press reaches the target; its centre, if that does.
    static Vector2 PointOn(const Ref<Component>& target);

    void Tap(const Ref<Component>& target) { TapAt(PointOn(target)); }
    void TapAt(Vector2 screenPoint);

    /// Holds for that much unscaled time, then lets go.
    void LongPress(const Ref<Component>& target, float seconds);

    /// Moves by `offset` pixels over that time. Unless it is a flick, the finger rests before it lifts.
    void Drag(const Ref<Component>& target, Vector2 offset, float seconds = 0.5f);
    void Flick(const Ref<Component>& target, Vector2 offset, float seconds = 0.1f);

    /// The parts of a gesture, for a test that looks at the screen while the finger is down.
    void Press(const Ref<Component>& target) { PressAt(PointOn(target)); }
    void PressAt(Vector2 screenPoint);
    void MoveBy(Vector2 offset, float seconds);
    void Hold(float seconds);
    void Release();

    /// Turns the wheel over the target; negative notches scroll down.
    void Wheel(const Ref<Component>& target, float notches);

    /// Taps a text field, deletes its text and types another.
    void Type(const Ref<Component>& field, std::string_view text);
    void PressKey(Key key);
    /// Presses `key` while `held` is down, as Ctrl with C or Shift with an arrow, and as a quick hand does:
    /// `held` goes up in the very frame in which `key` goes down.
    void PressKey(Key held, Key key);
    void PressBack() { PressKey(Key::Escape); }

    /// The gestures played so far: each press, turn of the wheel and key pressed.
    size_t Gestures() const { return _gestures; }

private:
    /// Says what is in the way, when `obstacle` is given.
    static std::optional<Vector2> FindPointOn(const Ref<Component>& target, std::string* obstacle);

    std::function<void()> _stepFrame;
    Vector2 _position;
    size_t _gestures = 0;
};

}  // namespace Engine
