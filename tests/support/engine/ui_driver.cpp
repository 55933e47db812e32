/*
 * Turns taps, drags, key presses and wheel turns into calls on `Input`, with frames stepped in
 * between so that the UI can react to them. A gesture on a component first asks `FindPointOn` for
 * a point of its rectangle where a ray cast reaches it, and throws when there is none. `PressAt`,
 * `MoveBy`, `Hold` and `Release` are the parts that the touch gestures are made of. They share
 * `_position`, so a press has to come before the moves and the release that belong to it.
 */
#include "support/engine/ui_driver.h"

#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/text_field.h"

namespace Engine {
namespace {

// Where a target is tried, as fractions of its width and height.
constexpr float PROBES[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};

// Long enough for a scroll view to forget the finger's speed.
constexpr float REST_S = 0.8f;

[[noreturn]] void Refuse(const Component& target, const std::string& reason) {
    throw std::runtime_error(target.GetSceneObject()->Path() + " cannot be reached: " + reason);
}

bool HandlesPointer(const Ref<SceneObject>& object) {
    return UiEvents::Handles<IPointerClickHandler>(object) ||
           UiEvents::Handles<IPointerDownHandler>(object) || UiEvents::Handles<IDragHandler>(object);
}

// A press reaches a control when it lands on it or on a plain part of it. It reaches a mere picture or text
// also when it lands on what that is a part of.
bool Reaches(const Ref<SceneObject>& hit, const Ref<SceneObject>& target) {
    if (hit->GetTransform()->IsChildOf(*target->GetTransform())) {
        // A target that takes clicks must itself be the handler found for the hit. A press on a
        // part of it that another handler would take does not count.
        return !UiEvents::Handles<IPointerClickHandler>(target) ||
               UiEvents::FindHandler<IPointerClickHandler>(hit) == target;
    }
    // A label on a button has no handler of its own, so a hit on the button around it will do. A
    // target that takes clicks, presses or drags gets no such leeway, since the press would go to
    // something else.
    return !HandlesPointer(target) && target->GetTransform()->IsChildOf(*hit->GetTransform());
}

/// Why a user could not press the target at all, or empty.
std::string WhyHidden(const Component& target) {
    // The order decides which reason is told when several apply. What covers the target is not
    // looked at here but by the ray casts of `FindPointOn`.
    const Ref<EventSystem> system = EventSystem::Current();
    if (!system || !system->IsActiveAndEnabled()) {
        return "input is switched off";
    }
    if (!target.GetSceneObject()->IsActiveInHierarchy()) {
        return "it is inactive";
    }
    if (!target.GetComponent<RectTransform>()) {
        return "it has no rectangle";
    }
    if (CanvasGroup::EffectOn(*target.GetTransform()).alpha <= 0.0f) {
        return "it is faded out";
    }
    return {};
}

}  // namespace

testing::AssertionResult UiDriver::CanReach(const Ref<Component>& target) {
    std::string obstacle;
    if (!FindPointOn(target, &obstacle)) {
        return testing::AssertionFailure()
               << target->GetSceneObject()->Path() << " cannot be reached: " << obstacle;
    }
    return testing::AssertionSuccess();
}

bool UiDriver::IsReachable(const Ref<Component>& target) {
    return FindPointOn(target, nullptr).has_value();
}

Vector2 UiDriver::PointOn(const Ref<Component>& target) {
    std::string obstacle;
    const std::optional<Vector2> point = FindPointOn(target, &obstacle);
    if (!point) {
        Refuse(*target, obstacle);
    }
    return *point;
}

// Tries a grid of 25 points, row by row from the middle one, and takes the first at which a press
// reaches the target. A control that is partly covered or partly off screen is thus still found
// where it is free.
std::optional<Vector2> UiDriver::FindPointOn(const Ref<Component>& target, std::string* obstacle) {
    if (std::string hidden = WhyHidden(*target); !hidden.empty()) {
        if (obstacle != nullptr) {
            *obstacle = std::move(hidden);
        }
        return std::nullopt;
    }
    // The rectangle and the ray casts below need the layout as it is now, not as the last frame
    // left it.
    Canvas::ForceUpdate();
    const Ref<RectTransform> rect = target->GetComponent<RectTransform>();
    const Rect screen = Rect::FromMinMax({}, Screen::Size());
    std::string firstHit;
    for (const float y : PROBES) {
        for (const float x : PROBES) {
            // The fraction is taken in the target's own space and only then brought to the screen.
            // For a rectangle that starts at (-50, -20) and measures 100 by 40, the probe x 0.3, y
            // 0.7 is the local point (-20, 8).
            const Vector2 point = rect->LocalToScreen(rect->GetRect().Min() + rect->Size() * Vector2{x, y});
            if (!screen.Contains(point)) {
                continue;
            }
            const Ref<SceneObject> hit = GraphicRaycaster::Raycast(point);
            if (hit && Reaches(hit, target->GetSceneObject())) {
                return point;
            }
            // Only the first miss is told. `IsReachable` passes null, so no path or text is put
            // together for it.
            if (obstacle != nullptr && firstHit.empty()) {
                firstHit = "a press there lands on " + (hit ? hit->Path() : "nothing");
            }
        }
    }
    if (obstacle != nullptr) {
        *obstacle = firstHit.empty() ? "it is off screen" : firstHit;
    }
    return std::nullopt;
}

void UiDriver::TapAt(Vector2 screenPoint) {
    PressAt(screenPoint);
    Release();
}

void UiDriver::LongPress(const Ref<Component>& target, float seconds) {
    Press(target);
    Hold(seconds);
    Release();
}

void UiDriver::Drag(const Ref<Component>& target, Vector2 offset, float seconds) {
    Press(target);
    MoveBy(offset, seconds);
    Hold(REST_S);
    Release();
}

void UiDriver::Flick(const Ref<Component>& target, Vector2 offset, float seconds) {
    Press(target);
    MoveBy(offset, seconds);
    Release();
}

void UiDriver::PressAt(Vector2 screenPoint) {
    ++_gestures;
    _position = screenPoint;
    Input::Press(_position);
    _stepFrame();
}

void UiDriver::MoveBy(Vector2 offset, float seconds) {
    const Vector2 start = _position;
    float elapsedS = 0.0f;
    // Runs at least once and ends exactly on `start + offset`, whatever the length of a frame.
    // Over 0.1 s with frames of 0.04 s the finger is at 40%, at 80% and then at the whole offset.
    // A time of zero goes there in one frame and never divides by it.
    do {
        elapsedS += Time::UnscaledDeltaS();
        _position = elapsedS < seconds ? start + offset * (elapsedS / seconds) : start + offset;
        Input::Move(_position);
        _stepFrame();
    } while (elapsedS < seconds);
}

void UiDriver::Hold(float seconds) {
    // Ends only because stepping a frame moves the real time on. With zero seconds no frame is
    // run.
    for (const double end = Time::RealtimeS() + seconds; Time::RealtimeS() < end;) {
        _stepFrame();
    }
}

void UiDriver::Release() {
    Input::Release(_position);
    _stepFrame();
}

void UiDriver::Wheel(const Ref<Component>& target, float notches) {
    ++_gestures;
    _position = PointOn(target);
    Input::Move(_position);
    Input::Wheel({0.0f, notches});
    _stepFrame();
}

void UiDriver::Type(const Ref<Component>& field, std::string_view text) {
    Tap(field);
    const Ref<TextField> textField = field->GetComponent<TextField>();
    if (!textField || !textField->IsFocused()) {
        Refuse(*field, "it is no text field that takes the focus");
    }
    PressKey(Key::End);
    // The length at the start caps the presses, so a field that keeps its text cannot hold the
    // loop for ever. The text is read anew each time, and an empty one ends it early.
    for (size_t left = textField->Text().size(); left > 0 && !textField->Text().empty(); --left) {
        PressKey(Key::Backspace);
    }
    Input::Text(text);
    _stepFrame();
}

void UiDriver::PressKey(Key key) {
    ++_gestures;
    Input::KeyDown(key);
    _stepFrame();
    Input::KeyUp(key);
    _stepFrame();
}

void UiDriver::PressKey(Key held, Key key) {
    ++_gestures;
    Input::KeyDown(held);
    _stepFrame();
    // `held` has had a frame of its own by now. These three calls fall into one frame, so their
    // order is all that tells the UI that `held` was still down when `key` went down.
    Input::KeyDown(key);
    Input::KeyUp(held);
    Input::KeyUp(key);
    _stepFrame();
    _stepFrame();
}

}  // namespace Engine
