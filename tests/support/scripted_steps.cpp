/*
 * Plays scripted guidance through as a player who errs might, and fails the test where a step
 * misbehaves. Each step enters at `FollowScriptedStep`, which first checks where the step points
 * and what its guide covers, then takes it in one of four ways: by stray taps and a double tap, on
 * a slow network, by judging each control, or plainly through the base class. Most checks compare
 * a mark, a look or a call count from before a tap with one from after it, so the snapshot has to
 * come first. Findings gather in `_findings`, while `_restless` and `_watchedScreens` carry over
 * from step to step.
 */
#include "support/scripted_steps.h"

#include <map>
#include <set>

#include "app/kit/tutorial/tutorial_views.h"
#include "battle/stage/battle_unit.h"
#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/input/input_system.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/services/contextual_message_controller.h"
#include "support/guidance_looks.h"

namespace Taviolo {
namespace {

/// Long enough for a bubble's pop-in and for what a tap starts to show.
constexpr float SETTLE_S = 0.6f;
// The time between the taps of a double tap. `DoubleTap` waits two frames less than this between
// them.
constexpr float TAP_GAP_S = 0.1f;
/// A pointer at a unit follows it as it breathes.
constexpr float HAND_SLACK = 8.0f;
/// Nearer than this to where the step points, a tap counts as one on its target.
constexpr float TARGET_MARGIN = 60.0f;
// `StraysFor` divides by this less one to spread its picks, so it has to stay at two or more.
constexpr size_t STRAYS_PER_VIEW = 3;
// Caps the strays of one step over all views together. Each stray costs at least two settling
// waits, so this bounds how long a careless step takes.
constexpr size_t MAX_STRAYS = 9;
/// Long enough to see a panel of home that turns by itself turn.
constexpr float RESTLESS_WATCH_S = 6.0f;
/// The key of a look that lists the views.
constexpr std::string_view VIEWS_KEY = "screen: views";
/// The views that show the guidance itself, and what stands with them.
const std::set<std::string> GUIDANCE_VIEWS = {"TutorialPointAtView", "TutorialMessageBubbleView",
                                              "TutorialDialogView", "SeekerView", "TransientScrimView"};
/// The one request that taking a step may send: the end of a group of tips.
constexpr std::string_view DISMISSAL = "dismiss_contextual_message";

/// How late every answer comes on a slow network.
constexpr float LATE_S = 1.0f;
/// What a step's tap opened is tried this long before the first answer is due, at the latest.
constexpr float BEFORE_THE_ANSWER_S = 0.2f;
/// What has just shown takes no press near the tap that opened it for a moment, as a double tap's second
/// half.
constexpr float AFTER_SHOWING_S = static_cast<float>(CustomStandaloneInputModule::DOUBLE_TAP_S) + 0.05f;

/// Owns the listener that counts a button's clicks, so that it can be taken off again.
class ClickCount final : public Object {
public:
    // Written through a reference that the listener holds, so the listener has to come off the
    // button before this object goes.
    int Count = 0;
};

// Matches by the start of the key, so that what lies beneath a guidance view counts with it:
// "TutorialDialogView/Text" is guidance because "TutorialDialogView" is.
bool IsGuidance(const std::string& key) {
    return Lists::Any(GUIDANCE_VIEWS, [&](const std::string& view) { return key.starts_with(view); });
}

}  // namespace

// Listens for the actions that show a control has acted. The listener stays registered until the
// caller unregisters it, as `WhatATapDid` and `DoubleTap` both do once they have read it or are
// done tapping.
Ref<ScriptedSteps::Acts> ScriptedSteps::WatchActs() const {
    return Watch<DBattleSelectTargetAction, DBattleAbilityCardWidgetAction, DCastAttemptAction,
                 DAlertTextAction, DDeepLinkAction, DPopupRequestAction>();
}

// The watch on shown views is let go before the base class tears down, and a null `_shows` makes
// the next careless step start a new one.
void ScriptedSteps::TearDown() {
    _shows = nullptr;
    ScreenTour::TearDown();
}

// The three switches are read in `FollowScriptedStep`, where looking at each control goes before
// the slow network, and that before carelessness. With two of them set, only the first in that
// order takes effect.
void ScriptedSteps::FollowEveryStepCarelessly() {
    _isCareless = true;
}

void ScriptedSteps::FollowEveryStepOnASlowNetwork() {
    _isOnASlowNetwork = true;
}

void ScriptedSteps::FollowEveryStepLookingAtEachControl() {
    _looksAtEachControl = true;
}

bool ScriptedSteps::IsSomeStepShowing() const {
    return View("TutorialPointAtView") || View("TutorialMessageBubbleView") || View("TutorialDialogView");
}

// Guidance views are passed over, so that a step's own view never passes for the popup that a tap
// asked for.
bool ScriptedSteps::IsSomePopupShowing() const {
    return Lists::Any(Get<ViewController>()->Views(), [](const Ref<AView>& view) {
        return view && view->Depth() == ViewDepth::Popup && view->IsShowing() &&
               !GUIDANCE_VIEWS.contains(view->TypeName());
    });
}

// Tells one step from the next: a mark taken before a tap and one taken after it differ when the
// tap moved the guidance on. It combines the views, the words and the place in the tips, since two
// steps may share one of these.
ScriptedSteps::StepMark ScriptedSteps::MarkStep() const {
    StepMark mark;
    for (const std::string view :
         {"TutorialPointAtView", "TutorialMessageBubbleView", "TutorialDialogView"}) {
        if (View(view)) {
            mark.Views += view + ";";
        }
    }
    // Where several guidance views show at once, the dialog's words win over the bubble's, and
    // those over the pointer's. A pointer without a showing label leaves the text empty.
    if (View("TutorialDialogView")) {
        mark.Text = Text("TutorialDialogView.Text");
    } else if (View("TutorialMessageBubbleView")) {
        mark.Text = Text("TutorialMessageBubbleView.MessageLabel");
    } else if (View("TutorialPointAtView") && IsShowing("TutorialPointAtView.MessageLabel")) {
        mark.Text = Text("TutorialPointAtView.MessageLabel");
    }
    const auto tips = Get<ContextualMessageController>();
    mark.Group = tips->ActiveMessageGroupId();
    mark.Index = tips->CurrentMessageIndex();
    // A running total of the step views shown since the watch began, which lets `DoubleTap` see
    // that two steps went by at once. The seeker and the scrim are left out, as they accompany a
    // step and would count it twice. Without a watch, as outside the careless way, it keeps its
    // initial value.
    if (_shows) {
        mark.Shows = Lists::Count(_shows->All<DViewShownAction>(), [](const DViewShownAction& shown) {
            return shown.View && GUIDANCE_VIEWS.contains(shown.View->TypeName()) &&
                   shown.View->TypeName() != "SeekerView" && shown.View->TypeName() != "TransientScrimView";
        });
    }
    return mark;
}

// Gathers points where a careless player might tap instead of the target: at most one unit of each
// side in a battle, then a few widgets of each showing view. The list may be empty, which
// `FollowScriptedStep` allows for.
std::vector<ScriptedSteps::Stray> ScriptedSteps::StraysFor(const ScriptedStep& step) const {
    std::vector<Stray> strays;
    // A step with a target that must be tapped rules out the whole of the target's rectangle; one
    // without a target rules out a circle about its aim. For a pointer with a target path neither
    // applies and this is false, as any tap takes such a step.
    const auto nearTarget = [&](Vector2 point) {
        if (!step.TargetPath.empty() && step.What != ScriptedStep::Kind::Pointer) {
            return OnScreen(step.TargetPath).Contains(point);
        }
        return step.TargetPath.empty() && Distance(point, step.Aim) < TARGET_MARGIN;
    };
    const Vector2 screen = Screen::Size();
    const auto onScreen = [&](Vector2 point) {
        return point.x > 0 && point.y > 0 && point.x < screen.x && point.y < screen.y;
    };
    if (Get<GameStateMachine>()->IsInBattle()) {
        for (const bool enemies : {true, false}) {
            for (const Ref<BattleUnit>& unit : enemies ? Enemies() : Allies()) {
                const Vector3 chest = unit->GetHitPositionNoRaycast();
                const Vector3 point = Camera::Main()->WorldToScreenPoint(chest);
                const Vector2 at{point.x, point.y};
                if (onScreen(at) && !nearTarget(at)) {
                    // The break leaves only the loop over units, so the first fitting enemy is
                    // followed by the first fitting ally.
                    strays.push_back({Format("the {0} {1}", enemies ? "enemy" : "ally", unit->Id()), at});
                    break;
                }
            }
        }
    }
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing() || GUIDANCE_VIEWS.contains(view->TypeName())) {
            continue;
        }
        std::vector<Stray> ofView;
        for (const Ref<Selectable>& widget : view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            const Rect place = OnScreen(widget);
            // Besides widgets that take no input, have no visible size or are centred off the
            // screen, this drops one that the aim falls within even if its centre is far off, as a
            // wide panel beneath the target would be.
            if (!widget->IsInteractable() || place.width < 1 || place.height < 1 ||
                !onScreen(place.Center()) || nearTarget(place.Center()) || place.Contains(step.Aim)) {
                continue;
            }
            ofView.push_back({PathOf(widget), place.Center()});
        }
        // The first, the middle and the last, which are most often of different kinds.
        for (size_t taken = 0; taken < STRAYS_PER_VIEW && taken < ofView.size(); ++taken) {
            // Spreads the picks evenly by index: with seven widgets, `taken` of 0, 1 and 2 gives
            // 0, 3 and 6. A lone widget is index 0.
            const size_t at = ofView.size() == 1 ? 0 : taken * (ofView.size() - 1) / (STRAYS_PER_VIEW - 1);
            // Widgets that share a path count as one, so the same name is not tapped twice in a
            // step.
            if (!Lists::Any(strays, [&](const Stray& stray) { return stray.Name == ofView[at].Name; })) {
                strays.push_back(ofView[at]);
            }
        }
    }
    // Cuts from the end, so the units of a battle and the views that come first in the
    // controller's list are kept.
    if (strays.size() > MAX_STRAYS) {
        strays.resize(MAX_STRAYS);
    }
    return strays;
}

// The failure is not fatal: the journey goes on and later steps are still probed. The finding is
// stored as well as reported.
void ScriptedSteps::Note(const std::string& step, const std::string& tap, const std::string& what) {
    _findings.push_back(Format("\"{0}\": {1} {2}", step, tap, what));
    ADD_FAILURE() << _findings.back();
}

// Leaves the guidance out, so that a step coming or going does not read as a change of screen. The
// joined names serve both to compare screens and as the key of those already watched.
std::string ScriptedSteps::ShownViews() const {
    std::string views;
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (view && view->IsShowing() && !GUIDANCE_VIEWS.contains(view->TypeName())) {
            views += view->TypeName() + ";";
        }
    }
    return views;
}

std::string ScriptedSteps::WidgetOf(const std::string& key) {
    // The game's widgets are named for what they are, as "PassportSeasonWidget".
    constexpr std::string_view WIDGET = "Widget";
    // Takes the outermost match: "HomeView/PassportSeasonWidget/Timer/Text" gives
    // "HomeView/PassportSeasonWidget". A key that ends in the widget's own name has no slash after
    // it and comes back whole, which is the same result, so a widget and its parts share one key.
    for (size_t end = key.find('/'); end != std::string::npos; end = key.find('/', end + 1)) {
        if (std::string_view(key).substr(0, end).ends_with(WIDGET)) {
            return key.substr(0, end);
        }
    }
    return key;
}

// Learns what moves with nobody touching it, so that `WhatATapDid` does not blame a tap for it.
// Each set of showing views is watched once only, since the watch takes some six seconds.
void ScriptedSteps::WatchUntouched() {
    if (!_watchedScreens.insert(ShownViews()).second) {
        return;
    }
    Look before = LookAtScreen();
    for (float watchedS = 0; watchedS < RESTLESS_WATCH_S; watchedS += SETTLE_S) {
        Wait(SETTLE_S);
        Look after = LookAtScreen();
        for (const std::string& key : Differences(before, after)) {
            _restless.insert(WidgetOf(key));
        }
        // Each look is compared with the one just before it, not with the first, so something that
        // changes and then returns to how it began is still noticed.
        before = std::move(after);
    }
}

// Taps once and describes in words all that followed; an empty list means that the tap did
// nothing. `stepGone` is set either way and tells whether the guidance moved on.
std::vector<std::string> ScriptedSteps::WhatATapDid(Vector2 point, bool& stepGone) {
    const Look before = LookAtScreen();
    // A short watch with no tap comes first on each call, to catch what has begun to move since
    // `WatchUntouched`. The look at its end is the one that the tap is measured against.
    Wait(SETTLE_S);
    const Look still = LookAtScreen();
    for (const std::string& key : Differences(before, still)) {
        _restless.insert(WidgetOf(key));
    }
    const std::string views = ShownViews();
    const StepMark mark = MarkStep();
    const size_t calls = Server().CallCount();
    // Kept only where a pointer shows; without one the check for a moved hand is skipped.
    const std::optional<Vector3> hand =
        View("TutorialPointAtView")
            ? std::optional(Find("TutorialPointAtView.PointerPosition")->GetTransform()->Position())
            : std::nullopt;
    const auto acts = WatchActs();

    User().TapAt(point);
    Wait(SETTLE_S);

    std::vector<std::string> did;
    if (!acts->Actions.empty()) {
        did.push_back("dispatched " + acts->Names());
    }
    Get<DispatchSystem>()->Unregister(acts.Get());
    // The calls are a growing list, so those past the old count are the tap's: with 12 before and
    // 14 after, the entries at 12 and 13 are named.
    if (const std::vector<std::string> all = Server().Calls(); all.size() > calls) {
        const std::vector<std::string> sent(all.begin() + static_cast<ptrdiff_t>(calls), all.end());
        did.push_back("sent " + Strings::Join(sent, ", "));
    }
    const StepMark after = MarkStep();
    stepGone = !(after == mark);
    if (stepGone) {
        did.push_back(after.Views.empty() ? "took the step" : "moved on to \"" + after.Text + "\"");
    } else if (hand && Distance(Find("TutorialPointAtView.PointerPosition")->GetTransform()->Position(),
                                *hand) > HAND_SLACK) {
        did.push_back("moved the hand");
    }
    if (ShownViews() != views) {
        did.push_back("showed " + ShownViews() + " instead of " + views);
    }
    std::vector<std::string> changed;
    // A change of views is told apart above, by `ShownViews`, so the key that lists them is
    // skipped here. Restlessness is judged by widget: one ticking label excuses the whole widget
    // that holds it.
    for (const std::string& key : Differences(still, LookAtScreen())) {
        // The guidance comes and goes by itself, and what turns or counts by itself is no tap's doing.
        if (!IsGuidance(key) && key != VIEWS_KEY && !_restless.contains(WidgetOf(key))) {
            changed.push_back(key);
        }
    }
    if (!changed.empty()) {
        constexpr size_t SHOWN = 4;
        if (changed.size() > SHOWN) {
            changed.resize(SHOWN);
            changed.push_back("...");
        }
        did.push_back("changed " + Strings::Join(changed, ", "));
    }
    return did;
}

// Gives true while the step still stands. On false the caller must tap no more, as its other
// points were chosen for a step that is gone.
bool ScriptedSteps::TapStray(const std::string& step, const Stray& stray) {
    ++_strayTaps;
    bool stepGone = false;
    const std::vector<std::string> did = WhatATapDid(stray.Point, stepGone);
    if (!did.empty()) {
        Note(step, "a tap on " + stray.Name, Strings::Join(did, "; "));
    }
    return !stepGone;
}

// Judges the controls without tapping them, once the step has settled, and then lets the base
// class take the step so that the journey goes on.
void ScriptedSteps::LookAtEachControl(const std::string& step, const ScriptedStep& taken) {
    Wait(SETTLE_S);
    const GuidanceLooks looks(*Get<ViewController>(), *Get<InputSystem>()->InputModule(), UnitsOnScreen());
    for (const GuidanceLooks::Finding& finding : looks.Judge()) {
        Note(step, finding.Element, finding.Kind + " (" + finding.Other + ")");
    }
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (view && view->HasFields() && view->IsShowing() && !GUIDANCE_VIEWS.contains(view->TypeName())) {
            for (const Ref<Selectable>& control :
                 view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
                // Counts the controls that the judge says take no tap while the step shows; the
                // others add nothing.
                _controlsLookedAt += looks.TakesATap(control) ? 0 : 1;
            }
        }
    }
    ScreenTour::FollowScriptedStep(taken);
}

// Takes the step by two quick taps at one point and checks that they act as one: one step gone,
// and the target acting once. With `isAnywhere` the rule turns round, and whatever lies beneath
// must not act at all.
void ScriptedSteps::DoubleTap(const std::string& step, Vector2 point, bool isAnywhere) {
    const StepMark mark = MarkStep();
    const size_t calls = Server().CallCount();
    const auto acts = WatchActs();
    // The button that the step lets alone be tapped, unless it is the guidance's own.
    const Ref<SceneObject> isolated = Get<InputSystem>()->InputModule()->IsolatedAllowedInputObject;
    const bool isTargetOwn = isolated && !IsGuidance(isolated->Path());
    // Null when the step isolates nothing, isolates the guidance's own object, or isolates
    // something that is no button. Clicks are counted only where there is a button.
    const Ref<Button> target = isTargetOwn ? isolated->GetComponent<Button>() : nullptr;
    const auto clicks = New<ClickCount>();
    if (target) {
        target->Clicked.Add({clicks.Get(), [&count = clicks->Count] { ++count; }});
    }
    User().TapAt(point);
    Wait(TAP_GAP_S - 2 * FRAME_S);
    User().TapAt(point);
    Settle();
    if (target) {
        target->Clicked.RemoveAllOf(clicks.Get());
    }
    Get<DispatchSystem>()->Unregister(acts.Get());
    const StepMark after = MarkStep();
    const std::string tap = isAnywhere ? "a double tap elsewhere" : "a double tap on its target";
    // The checks further on presume that the step was taken, so nothing more is judged when it was
    // not.
    if (after == mark) {
        Note(step, tap, "did not take it");
        return;
    }
    // One new step view is what a taken step may bring. With 4 shown before and 6 after, 6 is more
    // than 5, and the finding says that it took 2 steps.
    if (after.Shows > mark.Shows + 1) {
        Note(step, tap, Format("took {0} steps", after.Shows - mark.Shows));
    }
    if (!isAnywhere) {
        // The tap on the target is the player's tap on it too: the target acts, once, and a popup that it
        // asks for opens.
        if (target && clicks->Count != 1) {
            Note(step, tap, Format("clicked {0} {1} times", PathOf(target), clicks->Count));
        }
        // A target that is no button, as the stage that chooses the unit pointed at, acts by what it
        // dispatches.
        if (isTargetOwn && !target && acts->Actions.empty()) {
            Note(step, tap, Format("left {0} doing nothing", isolated->Path()));
        }
        // Counts the dispatched actions by name, so that one action sent by both taps is caught
        // even where the target is no button.
        std::map<std::string, int> times;
        for (const std::string& name : Strings::Split(acts->Names(), ' ')) {
            ++times[name];
        }
        for (const auto& [name, count] : times) {
            if (count > 1) {
                Note(step, tap, Format("dispatched {0} {1} times", name, count));
            }
        }
        if (!acts->All<DPopupRequestAction>().empty() && !IsSomePopupShowing()) {
            Note(step, tap, "asked for a popup that did not open");
        }
        return;
    }
    // A tap anywhere is the step's own: the control beneath it does nothing.
    std::vector<std::string> did;
    if (!acts->Actions.empty()) {
        did.push_back("dispatched " + acts->Names());
    }
    // Walks the requests sent since the first tap. The dismissal is excused because ending a group
    // of tips is the guidance's own doing.
    for (size_t call = calls; call < Server().CallCount(); ++call) {
        if (Server().Calls()[call] != DISMISSAL) {
            did.push_back("sent " + Server().Calls()[call]);
        }
    }
    if (!did.empty()) {
        Note(step, tap, Strings::Join(did, "; "));
    }
}

void ScriptedSteps::CheckTheGuideKeepsClearOfTheWords(const std::string& step) {
    constexpr float APPEAR_S = 0.8f;
    if (!IsShowing("SeekerView.SeekerImageRoot")) {
        return;
    }
    // It grows into its place as the step shows.
    Wait(APPEAR_S);
    const Rect guide = OnScreen("SeekerView.SeekerImageRoot");
    for (const char* words : {"TutorialMessageBubbleView.MessageLabel", "TutorialPointAtView.MessageLabel"}) {
        if (IsShowing(words) && guide.Overlaps(OnScreen(words))) {
            Note(step, "the guide", "stands over the words of its step");
        }
    }
}

// Climbs from the widget through its parents until it meets the root of a view; the root itself
// counts as part of its view. Null when no view in the list holds the widget.
Ref<AView> ScriptedSteps::ViewOf(const Ref<Transform>& widget) const {
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (!view || !view->GetSceneObject()) {
            continue;
        }
        const Ref<Transform> root = view->GetSceneObject()->GetTransform();
        for (Ref<Transform> at = widget; at; at = at->Parent()) {
            if (at == root) {
                return view;
            }
        }
    }
    return nullptr;
}

// Gives the name of the first popup that hides the view, or an empty string when none does or the
// view is not in the list. Only views later in the controller's list are considered, and a view
// that is itself at popup depth or above is never reported as covered.
std::string ScriptedSteps::WhatCovers(const Ref<AView>& view) const {
    const std::vector<Ref<AView>>& views = Get<ViewController>()->Views();
    const auto at = std::ranges::find(views, view);
    if (at == views.end()) {
        return "";
    }
    for (auto above = std::next(at); above != views.end(); ++above) {
        const Ref<AView>& each = *above;
        if (!each || !each->IsShowing() || !each->CanTriggerContextualMessages() ||
            GUIDANCE_VIEWS.contains(each->TypeName())) {
            continue;
        }
        // A popup stands over all that is below it.
        if (view->Depth() < ViewDepth::Popup && each->Depth() == ViewDepth::Popup) {
            return each->TypeName();
        }
    }
    return "";
}

// Checks, before anything is tapped, that the step shows where it makes sense. Words are held
// against the views that their tip names; a pointer is held against its target's place,
// visibility, masks and whatever lies on top.
void ScriptedSteps::CheckTheStepIsByItsTarget(const std::string& step, const ScriptedStep& taken) {
    const Vector2 screen = Screen::Size();
    const auto onScreen = [&](Vector2 point) {
        return point.x >= 0 && point.y >= 0 && point.x <= screen.x && point.y <= screen.y;
    };
    if (taken.What != ScriptedStep::Kind::Pointer) {
        // A tip's words go with the views that it names; a battle's hints have a stage of their own.
        const auto tips = Get<ContextualMessageController>();
        if (tips->ActiveMessageGroupId() == 0) {
            return;
        }
        const auto* group =
            Get<GamedataDomainController>()->GetContextualMessageGroup(tips->ActiveMessageGroupId());
        const auto messages = List(OrEmpty(group).Messages());
        if (!tips->IsCurrentMessageShowing() || tips->CurrentMessageIndex() >= std::ssize(messages)) {
            return;
        }
        std::string seen;
        // One named view that shows uncovered is enough to pass. Only when each of them is missing
        // or covered does the finding list why, name by name.
        for (const std::string_view name : List(messages[tips->CurrentMessageIndex()]->ViewTriggers())) {
            const Ref<AView> view = Get<ViewController>()->FindView(
                name, {Unowned, [](Ref<AView> each) { return each->IsShowing(); }});
            if (view && WhatCovers(view).empty()) {
                return;
            }
            seen += view ? Format("{0} under {1}; ", name, WhatCovers(view)) : Format("no {0}; ", name);
        }
        Note(step, "its words", "show where none of their views is seen: " + seen);
        return;
    }
    const Ref<AView> pointer = View("TutorialPointAtView");
    const auto* pointAt = pointer ? Cast<TutorialPointAtView>(pointer).Get() : nullptr;
    const Ref<RectTransform> target = pointAt ? pointAt->FollowTarget() : nullptr;
    if (!target) {
        // A pointer put at a place, as at a unit on the stage, has only the place to be on the screen.
        if (!onScreen(taken.Aim)) {
            Note(step, "its pointer", Format("aims off the screen, at {0},{1}", taken.Aim.x, taken.Aim.y));
        }
        return;
    }
    // A target in the world is projected through its camera, while one in the interface is taken
    // at the centre of its rectangle. Both end as a screen point, so the checks that follow can
    // share it.
    const Ref<Camera> camera = pointAt->FollowTargetWorldCamera();
    const Vector3 at =
        camera ? camera->WorldToScreenPoint(target->Position()) : Vector3(OnScreen(target).Center());
    const Vector2 middle{at.x, at.y};
    const std::string name = PathOf(target);
    if (!target->GetSceneObject()->IsActiveInHierarchy()) {
        Note(step, "its pointer", "points at " + name + ", which does not show");
    }
    // Depth matters for a target in the world: at zero or less it is not in front of the camera,
    // even if its x and y fall within the screen.
    if (!onScreen(middle) || (camera && at.z <= 0)) {
        Note(step, "its pointer",
             Format("points at {0}, off the screen at {1},{2}", name, middle.x, middle.y));
    }
    // Some drift is allowed: an aim at 500,300 passes for a middle at 500,306, six away, but not
    // for one at 500,312.
    if (Distance(taken.Aim, middle) > HAND_SLACK) {
        Note(step, "its pointer",
             Format("aims at {0},{1}, away from {2} at {3},{4}", taken.Aim.x, taken.Aim.y, name, middle.x,
                    middle.y));
    }
    // The remaining checks concern lists, views and raycasts of the interface, which do not apply
    // to a target in the world.
    if (camera) {
        return;
    }
    // Goes through all the parents, since lists can be nested and an outer one may hide what an
    // inner one shows.
    for (Ref<Transform> each = target->Parent(); each; each = each->Parent()) {
        const Ref<RectMask> mask = each->GetComponent<RectMask>();
        const Ref<RectTransform> rect = Cast<RectTransform>(each);
        if (mask && mask->IsActiveAndEnabled() && rect && !rect->ContainsScreenPoint(middle)) {
            Note(step, "its pointer", "points at " + name + ", scrolled out of its list");
        }
    }
    const Ref<AView> owner = ViewOf(target);
    if (!owner || !owner->IsShowing()) {
        Note(step, "its pointer", "points at " + name + ", whose view does not show");
        return;
    }
    if (const std::string over = WhatCovers(owner); !over.empty()) {
        Note(step, "its pointer", "points at " + name + ", under " + over);
    }
    // A press in its middle reaches its own screen, unless the guidance's own catcher takes it.
    const Ref<SceneObject> hit = GraphicRaycaster::Raycast(middle);
    const Ref<AView> hitView = hit ? ViewOf(hit->GetTransform()) : nullptr;
    if (hitView && hitView != owner && !GUIDANCE_VIEWS.contains(hitView->TypeName())) {
        Note(step, "its pointer", "points at " + name + ", under " + hit->Path());
    }
}

// The views that a tap may have opened for the player to use. `TakeOnASlowNetwork` takes this list
// before its tap and again while it waits, and what is new in it was opened by the step.
std::vector<Ref<AView>> ScriptedSteps::UsableViews() const {
    std::vector<Ref<AView>> usable;
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (view && view->IsShowing() && view->CanTriggerContextualMessages() &&
            view->Depth() < ViewDepth::Scrim && !GUIDANCE_VIEWS.contains(view->TypeName())) {
            usable.push_back(view);
        }
    }
    return usable;
}

// Takes the step while replies are held back, tries what it opened before the first reply can
// land, and then looks for requests that went out twice.
void ScriptedSteps::TakeOnASlowNetwork(const std::string& step, const ScriptedStep& taken) {
    Wait(SETTLE_S);
    const std::vector<Ref<AView>> before = UsableViews();
    const size_t changes = Server().ChangingCalls().size();
    if (!taken.TargetPath.empty()) {
        WaitUntil([&] { return UiDriver::IsReachable(Find(taken.TargetPath)); }, taken.TargetPath);
    }
    const Vector2 aim = taken.TargetPath.empty() ? taken.Aim : UiDriver::PointOn(Find(taken.TargetPath));
    // Set before the tap, so that the requests it sends are already delayed.
    Server().DelayReplies(TimeSpan::FromSeconds(LATE_S));
    User().TapAt(aim);
    // No answer can land sooner than a second after the tap, which came before every request.
    const Ref<ViewController> views = Get<ViewController>();
    const auto isAtRest = [&] {
        return !views->IsLoadingAnyView() && !Get<GameStateMachine>()->IsTransitioning();
    };
    Ref<AView> opened;
    float restedS = 0;
    // Runs for at most 0.8 seconds, the delay of 1.0 less the margin of 0.2, and ends sooner once
    // the opened view has rested long enough.
    for (float waitedS = 0; waitedS < LATE_S - BEFORE_THE_ANSWER_S && restedS < AFTER_SHOWING_S;
         waitedS += FRAME_S) {
        Step();
        if (!opened) {
            for (const Ref<AView>& view : UsableViews()) {
                if (!Lists::Contains(before, view)) {
                    opened = view;
                }
            }
        }
        // The rest has to be unbroken: a view that starts loading or a state that starts changing
        // sets the count back to zero.
        restedS = opened && opened->IsShowing() && isAtRest() ? restedS + FRAME_S : 0;
    }
    // A step that opened nothing, or whose view came to rest too late, is not judged here, as the
    // tap could then meet the answers.
    if (opened && restedS >= AFTER_SHOWING_S) {
        ++_stepsThatOpened;
        ExpectItTakesATap(step, opened);
    }
    // Twice the delay leaves room for the late replies, and for what they set off, before the
    // delay is lifted and the calls are counted.
    Wait(2 * LATE_S);
    Server().DelayReplies(TimeSpan::Zero());
    Settle();
    std::map<std::string, int> times;
    const std::vector<std::string> changed = Server().ChangingCalls();
    for (size_t call = changes; call < changed.size(); ++call) {
        // Tested for exactly two, so a request sent three times still makes one finding.
        if (++times[changed[call]] == 2) {
            Note(step, "a tap on a slow network", Format("sent {0} twice", changed[call]));
        }
    }
}

// Tries one button of the opened view: a popup's own close where it is active, else the first
// active control that lies within the view.
void ScriptedSteps::ExpectItTakesATap(const std::string& step, const Ref<AView>& opened) {
    const std::string name = opened->TypeName();
    const std::string tap = Format("a tap, before the answers, on what it opened, {0},", name);
    Ref<Selectable> button;
    bool isClose = false;
    if (opened->Depth() >= ViewDepth::Popup) {
        try {
            button = Cast<Selectable>(Find(name + ".CloseHandlers[0]"));
            isClose = button && button->IsActiveAndEnabled();
        } catch (const std::exception&) {
            // A popup without a close of its own closes by the back key.
        }
    }
    // Clears whatever the lookup gave, as an inactive close handler would otherwise stand in the
    // way of the search.
    if (!isClose) {
        const Ref<Transform> root = opened->GetSceneObject()->GetTransform();
        button = nullptr;
        for (const Ref<Selectable>& each : Interactable()) {
            if (button || !each->IsActiveAndEnabled()) {
                continue;
            }
            for (Ref<Transform> at = each->GetTransform(); at; at = at->Parent()) {
                if (at == root) {
                    button = each;
                    break;
                }
            }
        }
    }
    if (!button) {
        Note(step, tap, "found nothing there to tap");
        return;
    }
    if (const testing::AssertionResult reach = UiDriver::CanReach(button); !reach) {
        Note(step, tap, reach.message());
        return;
    }
    // Only a close is really tapped. Another control is judged by its reach alone, since tapping
    // it could lead the journey elsewhere.
    if (!isClose) {
        return;
    }
    const auto clicks = New<ClickCount>();
    const Ref<Button> close = Cast<Button>(button);
    if (close) {
        close->Clicked.Add({clicks.Get(), [&count = clicks->Count] { ++count; }});
    }
    User().Tap(button);
    Wait(SETTLE_S);
    if (close) {
        close->Clicked.RemoveAllOf(clicks.Get());
    }
    // Two things have to hold: the close button was clicked exactly once, and the view no longer
    // shows. For a close that is no `Button` only the second can be checked.
    if ((close && clicks->Count != 1) || (opened && opened->IsShowing())) {
        Note(step, tap, Format("left {0} open", name));
    }
}

// The one entry for each step of the journey. The two checks at the top run in every mode and
// before any tap, because a tap may take away the step that they look at.
void ScriptedSteps::FollowScriptedStep(const ScriptedStep& step) {
    CheckTheStepIsByItsTarget(step.Text.empty() ? "a pointer without a text" : step.Text, step);
    CheckTheGuideKeepsClearOfTheWords(step.Text.empty() ? "a pointer without a text" : step.Text);
    if (_looksAtEachControl) {
        ++_stepsProbed;
        LookAtEachControl(step.Text.empty() ? "a pointer without a text" : step.Text, step);
        return;
    }
    if (_isOnASlowNetwork) {
        ++_stepsProbed;
        TakeOnASlowNetwork(step.Text.empty() ? "a pointer without a text" : step.Text, step);
        return;
    }
    if (!_isCareless) {
        ScreenTour::FollowScriptedStep(step);
        return;
    }
    ++_stepsProbed;
    if (!_shows) {
        // From the first step on: the app may not have started before.
        _shows = Watch<DViewShownAction>();
    }
    const std::string name = step.Text.empty() ? "a pointer without a text" : step.Text;
    Wait(SETTLE_S);
    WatchUntouched();
    // A pointer that has a target path is taken by a tap anywhere, so it gets a single double tap,
    // on the first stray where there is one.
    const bool isAnywhere = step.What == ScriptedStep::Kind::Pointer && !step.TargetPath.empty();
    std::vector<Stray> strays = StraysFor(step);
    if (isAnywhere) {
        // Any tap takes it; that in the middle of another control must do nothing more.
        DoubleTap(name, strays.empty() ? step.Aim : strays.front().Point, true);
        return;
    }
    // The strays come before the real tap, as the step has to be still standing for them to mean
    // anything.
    for (const Stray& stray : strays) {
        if (!TapStray(name, stray)) {
            // The stray tap took the step, which the journey has now met.
            return;
        }
    }
    // Worked out only after the strays, so the point on the target is where it stands now.
    const Vector2 aim = step.TargetPath.empty() ? step.Aim : UiDriver::PointOn(Find(step.TargetPath));
    DoubleTap(name, aim, false);
}

}  // namespace Taviolo
