/*
 * Runs the app's pointers frame by frame. `Process` first updates the record of closed and newly
 * shown popups, then hands over to the base module. A touch or left press passes the swallow check
 * first, then the announcing events and the isolation check, and only then the base press step. A
 * release that gets through is noted, so that the next frames can tell whether it closed
 * something, and that record decides which later presses are swallowed.
 */
#include "framework/input/custom_standalone_input_module.h"

#include <algorithm>

#include "engine/device/application.h"
#include "engine/scene/time.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"

namespace Tessark {
namespace {

/// The object that a press on `hit` goes to.
Ref<SceneObject> PressTargetOf(const Ref<SceneObject>& hit) {
    // The click handler is only the fallback, so the press target can differ from the object that
    // a click would reach. `WillClickProcessThisFrame` compares the two.
    const Ref<SceneObject> downHandler = UiEvents::FindHandler<IPointerDownHandler>(hit);
    return downHandler ? downHandler : UiEvents::FindHandler<IPointerClickHandler>(hit);
}

/// Whether views of that depth stand over the screen as something that a tap closes: popups, tutorial
/// pages, dialogs and messages, and the overlays of invites. The screens, the bar and the console do not.
bool IsOverScreen(UI::ViewDepth depth) {
    using enum UI::ViewDepth;
    return depth == Popup || depth == Tutorial || depth == Message || depth == Scrim || depth == System;
}

}  // namespace

void CustomStandaloneInputModule::Process() {
    // Both run even in frames whose input is skipped, so their times stay current. They come
    // before the pointers, since a press in this frame is judged by what they record.
    FollowClosingTap();
    FollowShowings();
    // Only a desktop ignores input while the app lacks the focus.
    if (Application::HasFocus() || !Application::IsEditor()) {
        PointerModule::Process();
    }
}

bool CustomStandaloneInputModule::ProcessTouchEvents() {
    bool hadTransition = false;
    for (const Touch& touch : Input::Touches()) {
        const PointerState pointer = GetTouchState(touch);
        const bool isTransition = pointer.Pressed || pointer.Released;
        // `exchange` returns the old flag, so the first touch that begins or ends passes and sets
        // it, and a second one in the same frame is dropped with its data. Touches that merely
        // move leave the flag alone.
        if (isTransition && std::exchange(hadTransition, true)) {
            RemovePointerData(*pointer.Data);
            continue;
        }
        if (IsSwallowed(pointer)) {
            // The `continue` below skips the removal at the end of the loop, so a swallowed touch
            // has to be cleaned up here.
            if (pointer.Released) {
                RemovePointerData(*pointer.Data);
            }
            continue;
        }
        std::optional<ClosingTap> closable = pointer.Released ? ClosableUnder(pointer) : std::nullopt;
        if (AnnouncePress(pointer)) {
            ProcessTouchPress(pointer);
            // The press itself stands, but its release in a later frame makes no click, since
            // `WillClickProcessThisFrame` then asks for `EligibleForClick`.
            if (pointer.Pressed && touch.Phase == TouchPhase::Stationary) {
                pointer.Data->EligibleForClick = false;
            }
            NoteTap(pointer, std::move(closable));
        }
        if (pointer.Released) {
            RemovePointerData(*pointer.Data);
        } else {
            ProcessMove(*pointer.Data);
            ProcessDrag(*pointer.Data);
        }
    }
    return Input::TouchCount() > 0;
}

void CustomStandaloneInputModule::ProcessMouseEvent() {
    const PointerState left = GetMouseState(MouseButton::Left);
    // While the left press is swallowed, moves and drags stop with it, up to and including the
    // frame of its release.
    if (!IsSwallowed(left)) {
        std::optional<ClosingTap> closable = left.Released ? ClosableUnder(left) : std::nullopt;
        if (AnnouncePress(left)) {
            ProcessMousePress(left);
            NoteTap(left, std::move(closable));
        }
        ProcessMove(*left.Data);
        ProcessDrag(*left.Data);
    }

    for (const MouseButton button : {MouseButton::Right, MouseButton::Middle}) {
        const PointerState other = GetMouseState(button);
        ProcessMousePress(other);
        ProcessDrag(*other.Data);
    }
    ProcessScroll(*left.Data);
}

// The bypass flag is not asked here: it lets presses through, but no drag starts as long as an
// isolated object is set.
bool CustomStandaloneInputModule::ShouldStartDrag(const PointerEvent& event) const {
    return !IsolatedAllowedInputObject && PointerModule::ShouldStartDrag(event);
}

bool CustomStandaloneInputModule::AnnouncePress(const PointerState& pointer) {
    if (pointer.Pressed) {
        HandlePointerClickPress(*pointer.Data);
    }
    if (IsolatedAllowedInputObject && pointer.Released) {
        HandleClick(pointer);
    }
    // Asked after both events, so a listener that clears or changes the isolated object already
    // affects this same press.
    return ShouldProcessPress(pointer);
}

void CustomStandaloneInputModule::HandlePointerClickPress(const PointerEvent& event) {
    if (UiEvents::Handles<IPointerClickHandler>(event.Hit)) {
        ButtonPressed(event.Hit);
    }
}

void CustomStandaloneInputModule::HandleClick(const PointerState& pointer) {
    const Ref<SceneObject>& hit = pointer.Data->Hit;
    if (WillClickProcessThisFrame(pointer) && hit == PressTargetOf(hit) &&
        hit == IsolatedAllowedInputObject) {
        // Copied, and tested against the pointer, before the event is raised: a listener may
        // replace the pointed-at object or change what is active.
        const Ref<RectTransform> pointed = IsolatedPointedAtObject;
        const bool isOnPointed = pointed && pointed->GetSceneObject() != hit &&
                                 pointed->GetSceneObject()->IsActiveInHierarchy() &&
                                 pointed->ContainsScreenPoint(pointer.Data->Position);
        IsolatedInputObjectClicked();
        if (isOnPointed) {
            UiEvents::Send(UiEvents::FindHandler<IPointerClickHandler>(pointed->GetSceneObject()),
                           &IPointerClickHandler::OnPointerClick, *pointer.Data);
        }
    }
}

// Foretells the click before the press step runs. In a tap that begins and ends in one frame, that
// step has not recorded the press yet, so the target is worked out from the hit; otherwise
// `PointerPress` holds it. Pressing one button and releasing over another gives false, as the two
// handlers differ.
bool CustomStandaloneInputModule::WillClickProcessThisFrame(const PointerState& pointer) {
    const PointerEvent& event = *pointer.Data;
    const Ref<SceneObject> pressTarget = pointer.Pressed ? PressTargetOf(event.Hit) : event.PointerPress;
    return pointer.Released && (pointer.Pressed || event.EligibleForClick) && pressTarget &&
           pressTarget == UiEvents::FindHandler<IPointerClickHandler>(event.Hit);
}

bool CustomStandaloneInputModule::ShouldProcessPress(const PointerState& pointer) const {
    if (BypassIsolatedAllowedInputObject || !IsolatedAllowedInputObject) {
        return true;
    }
    // A release passes wherever it lands, so that an earlier press gets its end. A frame with
    // neither press nor release skips the press step, and a one-frame tap is judged as a press.
    return pointer.Pressed ? pointer.Data->Hit == IsolatedAllowedInputObject : pointer.Released;
}

Ref<UI::AView> CustomStandaloneInputModule::ViewHolding(const Ref<SceneObject>& object) const {
    const Ref<UI::ViewController> views = _viewController;
    // Without a controller no object belongs to a view, so no new tap is noted and no popup counts
    // as new.
    if (!views) {
        return nullptr;
    }
    // Climbing outside and scanning the views inside makes a nested view win over the one around
    // it.
    for (Ref<SceneObject> node = object; node; node = UiEvents::ParentOf(*node)) {
        for (const Ref<UI::AView>& view : views->Views()) {
            if (view->GetSceneObject() == node) {
                return view;
            }
        }
    }
    return nullptr;
}

Ref<SceneObject> CustomStandaloneInputModule::PopupHolding(const Ref<SceneObject>& object) const {
    const Ref<UI::AView> view = ViewHolding(object);
    return view && IsOverScreen(view->Depth()) ? view->GetSceneObject() : nullptr;
}

std::optional<CustomStandaloneInputModule::ClosingTap> CustomStandaloneInputModule::ClosableUnder(
    const PointerState& pointer) const {
    // Found before the press step, whose click may close the popup and end its objects. A tap that clicks
    // nothing, as on a loading scrim, closes nothing.
    if (!WillClickProcessThisFrame(pointer)) {
        return std::nullopt;
    }
    // Where the press began counts, not where it ended. `Hit` stands in for a one-frame tap, whose
    // `PressHit` the press step has yet to set.
    const Ref<SceneObject> hit = pointer.Pressed ? pointer.Data->Hit : pointer.Data->PressHit;
    if (const Ref<SceneObject> popup = PopupHolding(hit)) {
        return ClosingTap{.Popup = popup};
    }
    const Ref<SceneObject> control = UiEvents::FindHandler<IPointerClickHandler>(hit);
    const Ref<UI::AView> screen = ViewHolding(control);
    if (!control || !screen) {
        return std::nullopt;
    }
    return ClosingTap{.Popup = control, .Screen = screen->GetSceneObject(), .IsControl = true};
}

void CustomStandaloneInputModule::NoteTap(const PointerState& pointer, std::optional<ClosingTap> closable) {
    // A later tap replaces one still being followed, while a tap without a candidate leaves the
    // earlier record in place.
    if (pointer.Released && closable) {
        closable->Position = pointer.Data->Position;
        closable->ReleasedAtS = Time::RealtimeS();
        _closingTap = std::move(closable);
    }
}

void CustomStandaloneInputModule::FollowClosingTap() {
    if (!_closingTap) {
        return;
    }
    const double nowS = Time::RealtimeS();
    ClosingTap& tap = *_closingTap;
    if (tap.ClosedAtS) {
        // A popup first seen gone at 10.0 s keeps its record until 10.3 s.
        if (nowS - *tap.ClosedAtS > DOUBLE_TAP_S) {
            _closingTap.reset();
        }
        return;
    }
    // A destroyed object comes back null and is treated like an inactive one, so ending a popup
    // counts as closing it.
    const Ref<SceneObject> popup = tap.Popup;
    const Ref<SceneObject> screen = tap.Screen;
    // A tap noted in one frame is first judged in the next. For a popup, a release at 5.0 s still
    // gets the credit for a closing seen at 5.8 s; if it still shows at 6.2 s, the tap is
    // forgotten.
    if (popup && popup->IsActiveInHierarchy()) {
        // The tap did not close it, not soon. A control hides itself in its own click, or not at all: one
        // that goes later, as a field that ends its editing, went for something else.
        if (tap.IsControl || nowS - tap.ReleasedAtS > CLOSED_BY_TAP_S) {
            _closingTap.reset();
        }
    } else if (tap.IsControl && (!screen || !screen->IsActiveInHierarchy())) {
        // A control that went with its screen led elsewhere: what shows there now is not beneath it.
        _closingTap.reset();
    } else {
        // The wait starts when the popup is seen gone, not at the release, because only then can a
        // press reach what lay beneath.
        tap.ClosedAtS = nowS;
    }
}

bool CustomStandaloneInputModule::FollowsClosingTap(Vector2 position) const {
    if (!_closingTap || !_closingTap->ClosedAtS) {
        return false;
    }
    const ClosingTap& tap = *_closingTap;
    // A popup that has shown again takes the tap itself.
    if (const Ref<SceneObject> popup = tap.Popup; popup && popup->IsActiveInHierarchy()) {
        return false;
    }
    // The time is checked again, since `WouldTakePress` can ask between two runs of
    // `FollowClosingTap`.
    return Time::RealtimeS() - *tap.ClosedAtS <= DOUBLE_TAP_S && IsNearTap(position, tap.Position);
}

void CustomStandaloneInputModule::FollowShowings() {
    const double nowS = Time::RealtimeS();
    std::erase_if(_showings, [nowS](const Showing& each) { return nowS - each.ShownAtS > DOUBLE_TAP_S; });
    const Ref<UI::ViewController> views = _viewController;
    if (!views) {
        return;
    }
    // Kept from frame to frame, so that a frame allocates nothing.
    std::vector<Weak<SceneObject>>& shown = _shownNow;
    shown.clear();
    for (const Ref<UI::AView>& view : views->Views()) {
        if (view && IsOverScreen(view->Depth()) && view->IsShowing()) {
            shown.emplace_back(view->GetSceneObject());
        }
    }
    // Whether a tap opened it or it came by itself, what shows now has not been seen yet.
    for (const Weak<SceneObject>& each : shown) {
        const bool isNew = std::ranges::none_of(
            _shownOver, [&](const Weak<SceneObject>& before) { return before.Get() == each.Get(); });
        if (!isNew) {
            continue;
        }
        // Popups first seen in the same call share the exact `nowS`, so two that open together go
        // into one entry.
        if (_showings.empty() || _showings.back().ShownAtS != nowS) {
            _showings.push_back(Showing{.ShownAtS = nowS});
        }
        _showings.back().Popups.push_back(each);
    }
    // This frame's list becomes the one to compare with, and the old storage is reused. A popup
    // that is missing for one frame counts as new when it returns.
    std::swap(_shownOver, _shownNow);
}

bool CustomStandaloneInputModule::LandsOnANewPopup(const Ref<SceneObject>& hit) const {
    const Ref<SceneObject> popup = PopupHolding(hit);
    if (!popup) {
        return false;
    }
    // One that has shown since the last frame's look is newer still.
    if (std::ranges::none_of(_shownOver,
                             [&](const Weak<SceneObject>& each) { return each.Get() == popup.Get(); })) {
        return true;
    }
    const double nowS = Time::RealtimeS();
    // A popup first seen at 12.00 s refuses a press at 12.25 s and takes one at 12.35 s.
    return std::ranges::any_of(_showings, [&](const Showing& showing) {
        return nowS - showing.ShownAtS <= DOUBLE_TAP_S &&
               std::ranges::any_of(showing.Popups,
                                   [&](const Weak<SceneObject>& each) { return each.Get() == popup.Get(); });
    });
}

bool CustomStandaloneInputModule::IsNearTap(Vector2 position, Vector2 tap) const {
    // With a drag threshold of 10 the slop is 50: a press 30 across and 40 down from the tap is
    // just near enough (2500 against 2500), one 40 and 40 away is not (3200).
    const float slop =
        static_cast<float>(GetEventSystem().PixelDragThreshold()) * DOUBLE_TAP_SLOP_IN_DRAG_THRESHOLDS;
    return (position - tap).LengthSquared() <= slop * slop;
}

bool CustomStandaloneInputModule::IsSwallowed(const PointerState& pointer) {
    // The choice is made only when the press begins and then holds for that pointer, even if the
    // time runs out before its release.
    if (pointer.Pressed &&
        (FollowsClosingTap(pointer.Data->Position) || LandsOnANewPopup(pointer.Data->Hit))) {
        _swallowed = pointer.Data;
    }
    // The null test keeps an empty or expired `_swallowed` from matching.
    const bool isSwallowed = _swallowed.Get() != nullptr && _swallowed.Get() == pointer.Data.Get();
    // The answer is taken before the reset, so the release is swallowed along with its press.
    if (isSwallowed && pointer.Released) {
        _swallowed = nullptr;
    }
    return isSwallowed;
}

}  // namespace Tessark
