#pragma once

#include <optional>
#include <vector>

#include "engine/ui/pointer_module.h"
#include "engine/ui/rect_transform.h"
#include "framework/tessark.h"

namespace Tessark {

namespace UI {
class AView;
class ViewController;
}  // namespace UI

/// The app's pointer module. It announces presses, handles one touch that begins or ends in a frame, and can
/// isolate input to the one object that a tutorial points at.
///
/// A popup hides at once when a tap closes it, so a player who taps its close twice, as on a slow device,
/// would press with the second tap whatever lay beneath. So a press that begins soon after a popup closed,
/// near the tap that closed it, reaches nothing; a tap elsewhere, or a moment later, goes through. A control
/// of a screen that hides itself or its panel at once when tapped, as a card that is played or an emote that
/// is sent does, is kept in the same way, while its screen stays; one that leads to another screen is not.
/// In the same way a popup must not take a tap that was meant for what lay there before it showed: the second
/// half of the double tap that opened it, or a tap on the screen beneath when it opens by itself, as home's
/// daily rewards do. A press that lands on a popup sooner after it showed than a player could have seen it,
/// wherever it lands, reaches nothing.
class CustomStandaloneInputModule final : public PointerModule {
public:
    /// How long after a popup closed a press near the tap before is still taken for the same double tap, and
    /// how long after a popup showed a press on it was meant for what lay there before.
    static constexpr double DOUBLE_TAP_S = 0.3;
    /// How long after a tap on a popup its closing still counts as that tap's doing, as when it waits for
    /// a quick answer.
    static constexpr double CLOSED_BY_TAP_S = 1.0;
    /// How near the closing tap such a press lands, in drag thresholds, which follow the screen's density:
    /// about a fingertip.
    static constexpr float DOUBLE_TAP_SLOP_IN_DRAG_THRESHOLDS = 5.0f;

    /// Raised for a press on an object that itself handles clicks.
    Event<Ref<SceneObject>> ButtonPressed;
    Event<> IsolatedInputObjectClicked;

    /// While set, only this very object can be pressed, and no drag starts.
    Ref<SceneObject> IsolatedAllowedInputObject;
    /// Lets every press through all the same.
    bool BypassIsolatedAllowedInputObject = false;
    /// What a pointer shows beneath an isolated catcher over the whole screen: a click on the catcher that
    /// lands on it reaches it as well, after the isolated click has been announced, as a player who taps what
    /// is pointed at expects it to act.
    Ref<RectTransform> IsolatedPointedAtObject;

    void Process() override;

    /// Whether a press that began now at `position`, on `hit`, would reach it: not while a popup that a tap
    /// has just closed or that has just shown still keeps it.
    bool WouldTakePress(Vector2 position, const Ref<SceneObject>& hit) const {
        return !FollowsClosingTap(position) && !LandsOnANewPopup(hit);
    }

    /// The views whose popups, dialogs and messages a tap can close; none until the input system sets them.
    void SetViewController(const Ref<UI::ViewController>& viewController) {
        _viewController = viewController;
    }

private:
    /// The last tap that landed on a popup, or on a control of a screen, until it has shown not to have
    /// closed it or its time is up.
    struct ClosingTap {
        /// The popup's root, or the control.
        Weak<SceneObject> Popup;
        /// For a control: the screen that holds it, which must still show when the control has gone.
        Weak<SceneObject> Screen;
        bool IsControl = false;
        Vector2 Position;
        double ReleasedAtS = 0;
        /// When the popup was first seen gone, if it has gone.
        std::optional<double> ClosedAtS;
    };

    /// The popups that showed in the same frame, until their time is up.
    struct Showing {
        std::vector<Weak<SceneObject>> Popups;
        double ShownAtS = 0;
    };

    bool ProcessTouchEvents() override;
    void ProcessMouseEvent() override;
    bool ShouldStartDrag(const PointerEvent& event) const override;

    /// Raises the two events, and tells whether the press step may run.
    bool AnnouncePress(const PointerState& pointer);
    void HandlePointerClickPress(const PointerEvent& event);
    void HandleClick(const PointerState& pointer);
    static bool WillClickProcessThisFrame(const PointerState& pointer);
    bool ShouldProcessPress(const PointerState& pointer) const;

    /// The view nearest to `object` that holds it, of any depth; null when none does.
    Ref<UI::AView> ViewHolding(const Ref<SceneObject>& object) const;
    /// The root of the popup, dialog or message over the screen that holds `object`; null when none does.
    Ref<SceneObject> PopupHolding(const Ref<SceneObject>& object) const;
    /// The popup whose button the pointer's tap clicks now or, outside popups, the control that it clicks on
    /// a screen; none when it clicks nothing.
    std::optional<ClosingTap> ClosableUnder(const PointerState& pointer) const;
    /// Remembers a tap that has ended on what it may close.
    void NoteTap(const PointerState& pointer, std::optional<ClosingTap> closable);
    /// Notes that the popup of the last tap has gone, or forgets the tap once its time is up.
    void FollowClosingTap();
    /// Whether a press beginning there is the second tap of the one that closed a popup just now.
    bool FollowsClosingTap(Vector2 position) const;
    /// Notes the popups that have shown since the last frame, and forgets those shown long enough.
    void FollowShowings();
    /// Whether a press on `hit` lands on a popup that showed just now.
    bool LandsOnANewPopup(const Ref<SceneObject>& hit) const;
    bool IsNearTap(Vector2 position, Vector2 tap) const;
    /// Keeps a press that is the second of a double tap on a popup's close from what lay beneath, or one that
    /// lands on a popup that showed just now from it, to its end.
    bool IsSwallowed(const PointerState& pointer);

    Weak<UI::ViewController> _viewController;
    std::optional<ClosingTap> _closingTap;
    std::vector<Showing> _showings;
    /// The popups, dialogs and messages that showed in the last frame, and those that show in this one.
    std::vector<Weak<SceneObject>> _shownOver;
    std::vector<Weak<SceneObject>> _shownNow;
    /// The pointer whose press is kept from everything until it ends.
    Weak<PointerEvent> _swallowed;
};

}  // namespace Tessark
