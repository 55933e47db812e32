/*
 * Shows the battle's tutorial messages one at a time, as a bubble or as a pointer at a control or
 * unit. Messages from the engine queue up, and TryShowNextMessage closes the current one and takes
 * the next that can be shown. While a message shows, it may narrow the input to one object,
 * confine the stage to one unit and hold the time scale; HideMessage undoes all three. TickUpdate
 * retries a message whose target is not yet in sight, and the battle's end empties the queue for
 * good.
 */
#include "battle/hud/battle_message_controller.h"

#include <cmath>

#include "app/kit/tutorial/point_at_sight.h"
#include "app/kit/tutorial/tutorial_views.h"
#include "battle/hud/battle_view_controller.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/stage/battle_fullscreen_input_handler.h"
#include "battle/stage/battle_units_controller.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/input/input_system.h"
#include "framework/jobs/job_executor.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/widgets/seeker_view.h"

namespace Taviolo {
namespace {

// The farthest that a tap may land from a unit and still count as one on it.
constexpr float MAX_TAP_DISTANCE = 100.0f;
/// A unit is about this much as wide as it stands tall, from its feet to its bar.
constexpr float UNIT_WIDTH_SHARE = 0.8f;
/// Its bar stands this much of its height above the point that it hangs from.
constexpr float BAR_SHARE = 0.15f;

}  // namespace

// The member pointer lets one template fill any of the three view fields. The view is stored
// before the job reports itself done, so whoever waits for the jobs finds the field set.
template <class View>
void BattleMessageController::AddViewJob(AJobExecutor& jobs, Ref<View> BattleMessageController::* field) {
    const auto load = [this, field](Action done) {
        const auto keep = [this, field, done](const Ref<View>& view) {
            this->*field = view;
            done();
        };
        _viewController->Load<View>({this, keep}, {this, &BattleMessageController::IsShutdown}, false,
                                    &Scope(), done);
    };
    jobs.Add({this, load});
}

void BattleMessageController::Initialize(Action finished) {
    const auto jobs = New<AsyncJobExecutor>();
    AddViewJob(*jobs, &BattleMessageController::_messageBubbleView);
    AddViewJob(*jobs, &BattleMessageController::_pointAtView);
    AddViewJob(*jobs, &BattleMessageController::_seekerView);
    const auto loaded = [this, finished] {
        // Registered only after the views have loaded: a message that came earlier would find its
        // view null, and Show would drop it.
        _dispatch->Register(this);
        finished();
    };
    jobs->Execute({this, loaded});
}

void BattleMessageController::TickUpdate() {
    if (_waitsForTarget && !_isMessageShowing) {
        TryShowNextMessage();
    }
    if (_pointAtView && _pointAtView->IsShowing()) {
        // The unit may move while the hint shows, so the pointer is placed anew in each tick.
        if (_followUnit) {
            _pointAtView->SetPosition(FollowedUnitScreenPoint(), false);
        }
        _pointAtView->TickUpdate();
    }
    if (_seekerView && _seekerView->IsShowing()) {
        _seekerView->TickUpdate();
    }
}

void BattleMessageController::Shutdown() {
    // Comes first, so that nothing set off by the steps below returns to this class through the
    // dispatcher.
    _dispatch->Unregister(this);
    HideMessage();
    _isShutdown = true;
    // The menu, from which a battle is quit, is never heard to close.
    _inputSystem->InputModule()->BypassIsolatedAllowedInputObject = false;
    _viewController->Release(std::exchange(_messageBubbleView, nullptr));
    _viewController->Release(std::exchange(_pointAtView, nullptr));
    _viewController->Release(std::exchange(_seekerView, nullptr));
    // HideMessage resumes the battle only if a message was showing. A second call does no harm, as
    // the id is invalid by then.
    ResumeBattle();
}

void BattleMessageController::HandleDispatchAction(DBattleMsgAction<BattleUpdate::BattleMessage> action) {
    if (_battleHasEnded) {
        return;
    }
    _pendingMessages.push_back(action.Msg);
    // While a message shows, the new one just waits its turn at the back of the queue.
    if (!_isMessageShowing) {
        TryShowNextMessage();
    }
}

void BattleMessageController::HandleDispatchAction(DViewShownAction action) {
    if (action.View->OverridesContextualMessageInput()) {
        // One such view is enough to turn the bypass on, but turning it off takes a look at all
        // the views, as UpdateInputBypass does.
        _inputSystem->InputModule()->BypassIsolatedAllowedInputObject = true;
    }
}

void BattleMessageController::HandleDispatchAction(DViewHiddenAction action) {
    if (action.View->OverridesContextualMessageInput()) {
        UpdateInputBypass();
    }
}

/// A popup goes by being released, not hidden; one of several that override the input may go while the others
/// stay.
void BattleMessageController::HandleDispatchAction(DViewReleasedAction) {
    UpdateInputBypass();
}

void BattleMessageController::UpdateInputBypass() {
    _inputSystem->InputModule()->BypassIsolatedAllowedInputObject =
        std::ranges::any_of(_viewController->Views(), [](const Ref<AView>& view) {
            return view && view->IsShowing() && view->OverridesContextualMessageInput();
        });
}

/// What a hint points at goes with the battle's controls, and what it waits for can no longer come: it would
/// hold every touch, and its pause the end's film.
void BattleMessageController::HandleDispatchAction(DBattleEndedAction) {
    _battleHasEnded = true;
    _pendingMessages.clear();
    _waitsForTarget = false;
    HideMessage();
}

void BattleMessageController::HandleDispatchAction(DTutorialMessageBubbleViewAction) {
    // What the bubble's action says is not looked at: any of them moves on to the next message.
    TryShowNextMessage();
}

void BattleMessageController::HandleDispatchAction(DBattleUnitsControllerAction action) {
    // A hint cannot follow a unit that is gone, so it gives way to the next message. Checking
    // _followUnit first keeps a despawn from matching when no unit is followed.
    if (action.Action == DBattleUnitsControllerAction::ActionType::Despawn && _followUnit &&
        action.BattleUnit == _followUnit) {
        TryShowNextMessage();
    }
}

void BattleMessageController::HandleDispatchAction(DBattleFullscreenInputAction action) {
    if (action.ActionType == DBattleFullscreenInputAction::Type::ShortRelease && _tapFollowUnit &&
        IsOnFollowedUnit(action.Position)) {
        TryShowNextMessage();
    }
}

// Also given to the stage as its test for taps. The check for null is needed because
// _tapFollowUnit outlives its message, and a search that finds nobody must not equal an empty
// _followUnit.
bool BattleMessageController::IsOnFollowedUnit(Vector2 position) const {
    return _followUnit &&
           _unitsController->GetNearestUnitToScreenPos(position, MAX_TAP_DISTANCE, false) == _followUnit;
}

void BattleMessageController::TryShowNextMessage() {
    HideMessage();
    // Reset before the loop, so that the flag speaks only of the message just tried.
    _waitsForTarget = false;
    // Once auto battle has been on, the messages still waiting are dropped, and so are later ones
    // as they arrive.
    if (_autoBattleController->AutoBattleEverEnabled()) {
        _pendingMessages.clear();
    }
    // Ends with a message on the screen, an empty queue or a target to wait for. If the first of
    // two messages has no definition and the second is a bubble, the first is dropped and the
    // second shows in the same call.
    while (!_isMessageShowing && !_pendingMessages.empty()) {
        // Copied out, because pop_front destroys the queue's own element and a waiting message has
        // to go back to the front, ahead of those that came after it.
        const Message<BattleUpdate::BattleMessage> message = _pendingMessages.front();
        _pendingMessages.pop_front();
        ShowMessage(*message);
        if (_waitsForTarget) {
            // Its target is not in sight yet, or still on its way: it is tried again in the next frame.
            _pendingMessages.push_front(message);
            return;
        }
    }
}

void BattleMessageController::ShowMessage(const BattleUpdate::BattleMessage& message) {
    const Gamedata::BattleMessage* definition = _gamedataDc->GetBattleMessage(message.content_id());
    _isMessageShowing = definition != nullptr && Show(*definition, message.point_at_unit_id());
    // A message that waits for its target leaves here without a pause, so the battle runs on and
    // can bring the target into sight.
    if (!_isMessageShowing) {
        return;
    }
    if (definition->Pause() != Gamedata::BattleMessagePause::None) {
        PauseBattle(definition->Pause() == Gamedata::BattleMessagePause::Smooth);
    }
    if (const Gamedata::SeekerPointAt* seeker = definition->SeekerData();
        seeker != nullptr && seeker->Enabled() && _seekerView) {
        ShowSeeker(*seeker);
    }
}

bool BattleMessageController::Show(const Gamedata::BattleMessage& definition, uint32_t unitId) {
    if (definition.Type() == Gamedata::BattleMessageType::SimpleMessage && _messageBubbleView) {
        _messageBubbleView->Configure(Str(definition.BodyText()), "TUTORIAL_MSG_BUBBLE_CONTINUE");
        _messageBubbleView->Show(true);
        return true;
    }
    if (definition.Type() != Gamedata::BattleMessageType::PointAt || !_pointAtView) {
        return false;
    }
    const std::string_view pointAtId = Str(definition.PointAtId());
    // INVALID_BYTE_ID means that the message names no unit, and the pointer goes to a fixed
    // control.
    if (unitId == INVALID_BYTE_ID) {
        return ShowPointAt(definition, pointAtId);
    }
    // With a unit but no control, the pointer follows the unit itself. With both, the unit's id is
    // appended: "*health_bar" and unit 7 become "*health_bar:7", the form that the health bars'
    // view answers.
    return pointAtId.empty() ? ShowPointAtUnit(definition, unitId)
                             : ShowPointAt(definition, Format("{0}:{1}", pointAtId, unitId));
}

bool BattleMessageController::ShowPointAt(const Gamedata::BattleMessage& definition,
                                          std::string_view pointAtId) {
    const std::string_view view = Str(definition.PointAtView());
    const Ref<RectTransform> target = _battleViewController->GetTutorialPointAtLookup(view, pointAtId);
    // A target that cannot be found drops the message for good, unlike one that is merely out of
    // sight, which is tried again.
    if (!target) {
        LogError("Could not find point-at with id: {0} for view {1}", Str(definition.PointAtId()), view);
        return false;
    }
    // The pointer waits for what it points at to show, uncovered: the hint pauses the battle as it shows,
    // so what moves with the battle, as a unit's bar, comes to rest then.
    const Ref<AView> owner =
        _viewController->FindView(view, {Unowned, [](Ref<AView> each) { return each->IsShowing(); }});
    // If no showing view of that name is found, being in sight is enough, as there is no owner to
    // test for covering.
    if (!PointAtSight::IsInSight(target, nullptr) ||
        (owner && !PointAtSight::IsUncovered(target, nullptr, *owner, *_viewController))) {
        _waitsForTarget = true;
        return false;
    }
    _pointAtView->SetFollowTarget(target);
    _pointAtView->KeepClearOf(UnitsOnScreen());
    ShowBodyText(definition);
    const Ref<RectTransform> tapObject =
        _pointAtView->ChooseTapObject(target, definition.PointAtTapAnywhere());
    ContinueOnTap(tapObject);
    // A tap anywhere goes on; one on what the arrow shows does what that does, too.
    if (tapObject != target) {
        _inputSystem->InputModule()->IsolatedPointedAtObject = target;
    }
    _pointAtView->Show(true);
    return true;
}

bool BattleMessageController::ShowPointAtUnit(const Gamedata::BattleMessage& definition, uint32_t unitId) {
    _followUnit = _unitsController->GetUnit(unitId, true);
    // No waiting here: a message about a unit that is not found is dropped, and the queue moves
    // on.
    if (!_followUnit) {
        return false;
    }
    _pointAtView->SetPosition(FollowedUnitScreenPoint(), true);
    _pointAtView->KeepClearOf(UnitsOnScreen());
    ShowBodyText(definition);
    const Ref<BattleFullscreenInputHandler> stage = _battleViewController->GetFullScreenInputHandler();
    // Without a stage to take the tap, the hint falls back to a tap anywhere, so that it can still
    // be closed.
    _tapFollowUnit = stage && !definition.PointAtTapAnywhere();
    if (_tapFollowUnit) {
        // The stage takes the tap, so that the unit is chosen as it always is; a tap anywhere else on it
        // would choose another unit, or cast, while the hint still waits.
        _inputSystem->InputModule()->IsolatedAllowedInputObject = stage->GetSceneObject();
        // Remembered so that HideMessage can lift the confinement from this same stage.
        _confinedStage = stage;
        stage->ConfineTo({this, &BattleMessageController::IsOnFollowedUnit});
    } else {
        _pointAtView->ShowTapAnywhere(true);
        ContinueOnTap(_pointAtView->GetFullScreenClickCatcher());
    }
    _pointAtView->Show(true);
    return true;
}

void BattleMessageController::ShowBodyText(const Gamedata::BattleMessage& definition) {
    if (const std::string_view key = Str(definition.BodyText()); !key.empty()) {
        _pointAtView->SetMessageText(_locManager->Localize(key));
    }
}

std::vector<Rect> BattleMessageController::UnitsOnScreen() const {
    std::vector<Rect> units;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) {
        return units;
    }
    for (const Ref<BattleUnit>& unit : _unitsController->GetUnits()) {
        if (!unit) {
            continue;
        }
        const Vector3 top = camera->WorldToScreenPoint(unit->GetHealthBarPosition());
        const Vector3 feet = camera->WorldToScreenPoint(unit->GetReticlePosition());
        // A point with no positive depth lies behind the camera, and its screen position would be
        // meaningless.
        if (top.z <= 0 || feet.z <= 0) {
            continue;
        }
        // With the feet at (500, 100) and the top at (500, 300), the height is 200 * 1.15 = 230
        // and the width 230 * 0.8 = 184, so the rectangle starts at (408, 100) and reaches a
        // little above the bar.
        const float height = std::abs(top.y - feet.y) * (1.0f + BAR_SHARE);
        const float width = height * UNIT_WIDTH_SHARE;
        units.push_back({(top.x + feet.x - width) / 2, std::min(top.y, feet.y), width, height});
    }
    return units;
}

void BattleMessageController::ShowSeeker(const Gamedata::SeekerPointAt& seeker) {
    const auto isShowing = [](const Ref<AView>& view) { return view->IsShowing(); };
    const Ref<AView> view = _viewController->FindView(Str(seeker.PointAtView()), {Unowned, isShowing});
    // If the view is not showing, the seeker is configured without a target.
    _seekerView->Configure(seeker, view ? view->GetPointAtObject(Str(seeker.PointAtId())) : nullptr);
    _seekerView->Show(true);
}

void BattleMessageController::ContinueOnTap(const Ref<RectTransform>& tapObject) {
    CustomStandaloneInputModule& input = *_inputSystem->InputModule();
    input.IsolatedAllowedInputObject = tapObject->GetSceneObject();
    // HideMessage removes this handler again. If it stayed, handlers would pile up from message to
    // message and a single tap would skip several.
    input.IsolatedInputObjectClicked.Add({this, &BattleMessageController::TryShowNextMessage});
}

void BattleMessageController::HideMessage() {
    // Does its work once per message; called with nothing showing, it leaves input, views and time
    // scale alone.
    if (!std::exchange(_isMessageShowing, false)) {
        return;
    }
    CustomStandaloneInputModule& input = *_inputSystem->InputModule();
    input.IsolatedAllowedInputObject = nullptr;
    input.IsolatedPointedAtObject = nullptr;
    input.IsolatedInputObjectClicked.RemoveAllOf(this);
    if (const Ref<BattleFullscreenInputHandler> stage = std::exchange(_confinedStage, nullptr)) {
        stage->ConfineTo({});
    }
    for (const Ref<AView>& view : {Ref<AView>(_messageBubbleView), Ref<AView>(_pointAtView)}) {
        if (view) {
            view->Show(false);
        }
    }
    if (_seekerView) {
        _seekerView->DisappearAndHideView();
    }
    // Each message's pause ends with it, and the next message begins its own if its definition
    // asks for one.
    ResumeBattle();
    _followUnit = nullptr;
}

// Needs _followUnit to be set, which both callers make sure of first.
Vector3 BattleMessageController::FollowedUnitScreenPoint() const {
    return Camera::Main()->WorldToScreenPoint(_followUnit->GetHitPositionNoRaycast());
}

void BattleMessageController::PauseBattle(bool smooth) {
    // Only one request is held at a time. Overwriting the id of a running one would leave nobody
    // able to end it.
    ResumeBattle();
    // A smooth pause starts from the current speed, so a battle at 2 slows from 2 to 0 with no
    // jump at the start.
    const float timeScale = smooth ? Chronos::TimeScale() : 0.0f;
    _pauseRequestId = Chronos::BeginTimeScale(timeScale, Chronos::TUTORIAL_TIME_SCALE_PRIORITY);
    if (smooth) {
        const auto slowDown = [this](float scale) { Chronos::ModifyTimeScale(_pauseRequestId, scale); };
        // Runs on unscaled time, since a tween that obeyed the scale it lowers would slow itself
        // down and never reach zero.
        _pauseTween =
            Tweens::Count(timeScale, 0.0f, TIMESCALE_RAMP_DOWN_DURATION_S, {this, slowDown})->Unscaled();
    }
}

void BattleMessageController::ResumeBattle() {
    // The tween goes first, as its next step would otherwise change a request that has already
    // ended.
    KillTween(_pauseTween);
    if (_pauseRequestId != Chronos::INVALID_TIME_SCALE_ID) {
        Chronos::EndTimeScale(std::exchange(_pauseRequestId, Chronos::INVALID_TIME_SCALE_ID));
    }
}

}  // namespace Taviolo
