#include "home/services/contextual_message_controller.h"

#include "app/kit/dialogs/dialog_view.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/kit/scrims/scrim_view.h"
#include "app/kit/tutorial/point_at_sight.h"
#include "app/model/deep_link_actions.h"
#include "app/services/deep_link_handler.h"
#include "battle/flow/battle_game_state.h"
#include "engine/core/lists.h"
#include "framework/dialogs/dialog_context.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/input/input_system.h"
#include "framework/jobs/job_executor.h"
#include "framework/states/game_state_machine.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/services/contextual_message_conditions.h"
#include "home/widgets/seeker_view.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {
namespace {

using Gamedata::ContextualMessage;
using Gamedata::ContextualMessageType;

bool HasSeeker(const ContextualMessage* message) {
    return OrEmpty(OrEmpty(message).SeekerData()).Enabled();
}

bool WaitsForHiddenView(const ContextualMessage& message) {
    return !List(message.ViewHiddenTriggers()).empty();
}

void Hide(const Ref<AView>& view) {
    if (view) {
        view->Show(false);
    }
}

}  // namespace

void ContextualMessageController::Initialize(Action finished) {
    _gameStateMachine->StateEntering.Add({Weak{this}, [this](Ref<AGameState> state, Ref<ITransitionContext>) {
                                              HandleGameStateEntering(state);
                                          }});
    _gameStateMachine->StateExiting.Add({Weak{this}, &ContextualMessageController::HandleGameStateExiting});
    LoadAssets(finished);
}

void ContextualMessageController::LoadAssets(Action finished) {
    const auto executor = New<AsyncJobExecutor>();
    const auto load = [&]<class T>(Ref<T>& member) {
        executor->Add({this, [this, &member](Action done) {
                           const auto keep = [&member, done](Ref<T> view) {
                               member = view;
                               done();
                           };
                           _viewController->Load<T>({this, keep},
                                                    {this, &ContextualMessageController::IsShutdown}, false);
                       }});
    };
    load(_pointAtView);
    load(_messageBubbleView);
    load(_dialogView);
    load(_seekerView);
    load(_transientScrimView);
    executor->Execute({this, [this, finished] {
                           _dispatch->Register(this);
                           finished();
                       }});
}

/// A pointer that goes with its view must not leave the input isolated.
void ContextualMessageController::ReleaseAssets() {
    _dispatch->Unregister(this);
    ReleaseInput();
    const auto release = [this](auto&... views) {
        (_viewController->Release(std::exchange(views, nullptr)), ...);
    };
    release(_pointAtView, _messageBubbleView, _dialogView, _seekerView, _transientScrimView);
}

void ContextualMessageController::Shutdown() {
    _isShutdown = true;
    _gameStateMachine->StateEntering.RemoveAllOf(this);
    _gameStateMachine->StateExiting.RemoveAllOf(this);
    InputModule().BypassIsolatedAllowedInputObject = false;
    ForceClearCurrentActiveMessageGroup();
    if (_guard) {
        _guard->Shutdown();
    }
    ReleaseAssets();
}

void ContextualMessageController::TickUpdate() {
    if (std::exchange(_showsAfterTheTap, false)) {
        TryToShowCurrentMessage();
    }
    WithdrawIfOutOfSight();
    TryWhatWasHeldBack();
    if (IsPointAtShowing()) {
        _pointAtView->TickUpdate();
    }
    if (_seekerView && _seekerView->IsShowing()) {
        _seekerView->TickUpdate();
    }
}

bool ContextualMessageController::IsCurrentMessageShowing() const {
    return AreMessageViewsShowing() || _isDue;
}

bool ContextualMessageController::AreMessageViewsShowing() const {
    return IsPointAtShowing() || (_messageBubbleView && _messageBubbleView->IsShowing()) ||
           (_dialogView && _dialogView->IsShowing());
}

// What sets a message off

void ContextualMessageController::HandleGameStateEntering(const Ref<AGameState>& state) {
    SuppressNewMessageGroups = false;
    if (_seekerView && Is<ABattleGameState>(state)) {
        _seekerView->UnloadSeeker();
    }
}

void ContextualMessageController::HandleGameStateExiting() {
    SuppressNewMessageGroups = false;
    if (_seekerView) {
        _seekerView->HandleGameStateExited();
    }
}

void ContextualMessageController::HandleDispatchAction(DViewShownAction action) {
    if (action.View->OverridesContextualMessageInput()) {
        InputModule().BypassIsolatedAllowedInputObject = true;
    }
    // What shows while the dismissal is on its way, as the popup, the screen or the dialog that the last
    // step's target opens, is the player's to use: the scrim must not stand over it until the answer lands.
    if (action.View->CanTriggerContextualMessages() ||
        (Is<ADialogView>(action.View) && action.View != Ref<AView>(_dialogView))) {
        Hide(_transientScrimView);
    }
    if (action.View->CanTriggerContextualMessages()) {
        _activeMessageGroupId == 0 ? CheckForNewActiveMessageGroup(action.View) : TryToShowCurrentMessage();
    }
}

void ContextualMessageController::HandleDispatchAction(DViewHiddenAction action) {
    if (action.View->OverridesContextualMessageInput()) {
        InputModule().BypassIsolatedAllowedInputObject = false;
    }
    CheckViewHiddenTrigger(action.View->GetType());
    TryWhatWasHeldBack();
}

void ContextualMessageController::ProcessPlayerUpdate() {
    if (!_playerDC->Player()) {
        return;
    }
    if (_activeMessageGroupId != 0 &&
        !Lists::Contains(_playerDC->Record().unlocked_contextual_message_group_ids(),
                         _activeMessageGroupId)) {
        LogProgress("TUTORIAL_COMPLETED", "");
        ForceClearCurrentActiveMessageGroup();
    }
    CheckForNewActiveMessageGroup();
}

UnansweredCallGuard& ContextualMessageController::Guard() {
    if (!_guard) {
        _guard = Scope().Instantiate<UnansweredCallGuard>();
        _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                             finished(true);
                             CheckForNewActiveMessageGroup();
                         }});
    }
    return *_guard;
}

void ContextualMessageController::CheckForNewActiveMessageGroup(const Ref<AView>& shownView) {
    if (_activeMessageGroupId != 0 || SuppressNewMessageGroups || (_guard && !_guard->IsSure())) {
        return;
    }
    // A level-up still to show comes first, as over home after a battle left quickly: what it holds back
    // shows once it has closed, and not only at the next arrival.
    if (_playerDC->PendingPlayerLevelUp()) {
        _heldBack = true;
        return;
    }
    const Gamedata::ContextualMessageGroup* chosen = nullptr;
    Ref<AView> triggerView;
    for (const uint64_t id : _playerDC->Record().unlocked_contextual_message_group_ids()) {
        const Gamedata::ContextualMessageGroup& group = OrEmpty(_gamedataDC->GetContextualMessageGroup(id));
        if (List(group.Messages()).empty() || !_conditions->Hold(group)) {
            continue;
        }
        const Ref<AView> view = FindTriggerView(*List(group.Messages()).front(), shownView);
        if (view && (chosen == nullptr || group.Priority() < chosen->Priority())) {
            chosen = &group;
            triggerView = view;
        }
    }
    if (chosen == nullptr) {
        return;
    }
    _activeMessageGroupId = chosen->Id();
    _currentMessageIndex = 0;
    _isHiddenTriggerMet = false;
    _activeTelemetryRefId = DKelvoSdkLogEventAction::GenerateReferenceId();
    LogProgress("TUTORIAL_START", "0");
    if (!WaitsForHiddenView(*CurrentMessage())) {
        ShowCurrentMessage(*triggerView);
    }
}

/// The game data names the game's own views without a namespace.
void ContextualMessageController::CheckViewHiddenTrigger(Type viewType) {
    const auto names = [viewType](std::string_view name) {
        return name == viewType.Name() || name == viewType.FullName();
    };
    if (Lists::Any(List(OrEmpty(CurrentMessage()).ViewHiddenTriggers()), names)) {
        TryToShowCurrentMessage(true);
    }
}

void ContextualMessageController::TryToShowCurrentMessage(bool ignoreHiddenTriggers) {
    const ContextualMessage* message = CurrentMessage();
    ignoreHiddenTriggers = ignoreHiddenTriggers || _isHiddenTriggerMet;
    if (message == nullptr || AreMessageViewsShowing() ||
        (WaitsForHiddenView(*message) && !ignoreHiddenTriggers)) {
        return;
    }
    _heldBack = false;
    _isDue = false;
    if (const Ref<AView> triggerView = FindTriggerView(*message)) {
        ShowCurrentMessage(*triggerView);
    }
    // The hidden view that let it show went while it was held back, and does not go again.
    _isHiddenTriggerMet = ignoreHiddenTriggers && WaitsForHiddenView(*message) && _heldBack;
}

Ref<AView> ContextualMessageController::FindTriggerView(const ContextualMessage& message,
                                                        const Ref<AView>& shownView) const {
    const auto canTrigger = [this, &shownView](Ref<AView> view) {
        return (shownView ? view == shownView : view->CanTriggerContextualMessages() && view->IsShowing()) &&
               IsFree(*view);
    };
    for (const std::string_view name : List(message.ViewTriggers())) {
        if (const Ref<AView> view = _viewController->FindView(name, {Unowned, canTrigger})) {
            return view;
        }
    }
    return nullptr;
}

bool ContextualMessageController::IsFree(const AView& view) const {
    // A screen that goes, as home while the campaigns load, shows what it will not show for long: a tip
    // there would stand over the next screen.
    const bool isFree = view.IsShowing() && !_gameStateMachine->IsExiting() && !IsUnderAPopup(view);
    _heldBack = _heldBack || !isFree;
    return isFree;
}

bool ContextualMessageController::IsUnderAPopup(const AView& view) const {
    if (view.Depth() >= ViewDepth::Popup) {
        return false;
    }
    // A popup counts from its start: a tip that came while its view loads would stand over it, and the
    // player's next tap, meant for the popup, would take the tip.
    return _activePopups > 0 || Lists::Any(_viewController->Views(), [](const Ref<AView>& each) {
               return each->Depth() == ViewDepth::Popup && each->CanTriggerContextualMessages() &&
                      each->IsShowing();
           });
}

void ContextualMessageController::WithdrawIfOutOfSight() {
    if (!AreMessageViewsShowing() || _isTargetTapped) {
        return;
    }
    const bool isPointer = IsPointAtShowing();
    if (_shownOn && IsFree(*_shownOn) && (!isPointer || PointAtSight::IsInSight(_target, _targetCamera))) {
        return;
    }
    // Unseen, it is not spent: the same step shows again where the player sees it.
    ReleaseInput();
    HideMessageViews();
    Hide(_seekerView);
    _shownOn = nullptr;
    _sight.Forget();
    _heldBack = true;
}

void ContextualMessageController::HandleDispatchAction(DPopupsActiveAction action) {
    _activePopups = action.ActiveCount;
    if (_activePopups == 0) {
        TryWhatWasHeldBack();
    }
}

void ContextualMessageController::TryWhatWasHeldBack() {
    if (!_heldBack || _isTargetTapped) {
        return;
    }
    _heldBack = false;
    _activeMessageGroupId == 0 ? CheckForNewActiveMessageGroup() : TryToShowCurrentMessage();
}

// Showing one

void ContextualMessageController::ShowCurrentMessage(AView& triggerView) {
    const ContextualMessage& message = *CurrentMessage();
    _shownOn = Ref<AView>(&triggerView);
    switch (message.Type()) {
        case ContextualMessageType::PointAt:
            if (!ShowPointAt(message, triggerView)) {
                _shownOn = nullptr;
                return;
            }
            break;
        case ContextualMessageType::SimpleMessage:
            _messageBubbleView->Configure(Str(message.BodyText()), "DIALOG_OK");
            _messageBubbleView->Show(true);
            break;
        case ContextualMessageType::DialogOneButton:
        case ContextualMessageType::DialogTwoButton:
            ShowDialog(message);
            break;
    }
    if (HasSeeker(&message)) {
        ShowSeeker(*message.SeekerData());
    }
}

bool ContextualMessageController::ShowPointAt(const ContextualMessage& message, AView& triggerView) {
    const std::string id(Str(message.PointAtId()));
    const Ref<RectTransform> target = triggerView.GetPointAtObject(id);
    if (!target) {
        LogError("Could not find point-at with id: {0} for view {1}", id, triggerView.TypeName());
        return true;
    }
    const Ref<Camera> camera = triggerView.GetPointAtObjectWorldCamera(id);
    // A target out of sight, or still on its way in, would have the pointer aim where it is not.
    if (!PointAtSight::IsInSight(target, camera) ||
        !PointAtSight::IsUncovered(target, camera, triggerView, *_viewController)) {
        _sight.Forget();
        _heldBack = true;
        return false;
    }
    // On its way in, the tip is as good as shown: what would hold back for a tip holds back for it too, as
    // the popups of an arrival, which would stand over it.
    if (!_sight.IsAtRest(target, camera)) {
        _isDue = true;
        _heldBack = true;
        return false;
    }
    _isDue = false;
    _target = target;
    _targetCamera = camera;
    _pointAtView->SetFollowTarget(target, camera);
    if (const std::string key(Str(message.BodyText())); !key.empty()) {
        _pointAtView->SetMessageText(_lm->Localize(key));
    }
    _pointAtView->Show(true);
    ReleaseInput();
    const Ref<RectTransform> tapObject = _pointAtView->ChooseTapObject(target, message.PointAtTapAnywhere());
    InputModule().IsolatedAllowedInputObject = tapObject->GetSceneObject();
    // A tap anywhere ends the tip; one on what it points at does what that does, too.
    if (tapObject != target) {
        InputModule().IsolatedPointedAtObject = target;
    }
    InputModule().IsolatedInputObjectClicked.Add(
        {Weak{this}, &ContextualMessageController::HandleIsolatedInputObjectClicked});
    return true;
}

void ContextualMessageController::ShowDialog(const ContextualMessage& message) {
    const auto dialog = New<DialogContext>();
    if (message.Type() == ContextualMessageType::DialogTwoButton) {
        dialog->CancelType = DialogContext::CancelTypeEnum::ButtonOnly;
    }
    dialog->TitleText = _lm->Localize(Str(message.TitleText()));
    dialog->Text = _lm->Localize(Str(message.BodyText()));
    _dialogView->Configure(*dialog);
    _dialogView->Show(true);
}

void ContextualMessageController::ShowSeeker(const Gamedata::SeekerPointAt& data) {
    const Ref<AView> view = _viewController->FindView(
        Str(data.PointAtView()), {Unowned, [](Ref<AView> each) { return each->IsShowing(); }});
    const Ref<RectTransform> target = view ? view->GetPointAtObject(Str(data.PointAtId())) : nullptr;
    _seekerView->Configure(data, target);
    _seekerView->Show(true);
    // The guide at the bubble's corner moves with it: the bubble keeps both clear of the screen's words.
    if (view && view.Get() == _messageBubbleView.Get()) {
        _messageBubbleView->KeepClearWith(_seekerView->Fields().SeekerImageRoot, SeekerView::FIGURE_INSET);
    }
}

// Going on

void ContextualMessageController::HandleIsolatedInputObjectClicked() {
    // The tapped target's own click comes later in this release: what shows next waits for the next frame,
    // so that the click finds no tip showing and what it opens is not refused.
    _isTargetTapped = true;
    ProgressToNextContextualMessageInActiveGroup({this, &ContextualMessageController::ReleaseInput});
    _isTargetTapped = false;
}

void ContextualMessageController::ShowNextMessage() {
    if (_isTargetTapped) {
        _showsAfterTheTap = true;
        return;
    }
    TryToShowCurrentMessage();
}

void ContextualMessageController::HandleDispatchAction(DDialogViewAction action) {
    if (action.View != _dialogView) {
        return;
    }
    if (action.ActionType == DDialogViewAction::Type::ButtonOneClick) {
        Continue();
    } else if (action.ActionType == DDialogViewAction::Type::Cancel &&
               OrEmpty(CurrentMessage()).Type() == ContextualMessageType::DialogTwoButton) {
        // The dialog goes at the tap, as a last step's views do: left up under the scrim until the server
        // answers, it would take the player's taps and do nothing.
        const bool isDismissed = !OrEmpty(ActiveGroup()).ResetsUntilAutoCompleted();
        DismissActiveMessageGroup();
        if (isDismissed) {
            Hide(_dialogView);
        }
    }
}

void ContextualMessageController::Continue() {
    const ContextualMessage* message = CurrentMessage();
    if (message == nullptr) {
        return;
    }
    if (_deepLinkHandler->LeadsSomewhere(message->DeepLinkLocation(), Str(message->DeepLinkSublocation()))) {
        _dispatch->Dispatch(DDeepLinkAction{message->DeepLinkLocation(),
                                            std::string(Str(message->DeepLinkSublocation())), true});
    }
    ProgressToNextContextualMessageInActiveGroup();
}

void ContextualMessageController::ProgressToNextContextualMessageInActiveGroup(Action progressed) {
    if (CurrentMessage() == nullptr) {
        return;
    }
    const bool hadSeeker = HasSeeker(CurrentMessage());
    LogProgress("TUTORIAL_STEP_COMPLETED", std::to_string(++_currentMessageIndex));
    _isHiddenTriggerMet = false;
    if (CurrentMessage() == nullptr) {
        // The tip is over at the tap: the tapped target's own click, later in the same release, must find no
        // tip showing, or what it opens is held back. The scrim holds the input while the server confirms.
        if (!OrEmpty(ActiveGroup()).ResetsUntilAutoCompleted()) {
            progressed();
            HideMessageViews();
        }
        DismissActiveMessageGroup(progressed);
        return;
    }
    progressed();
    HideMessageViews();
    if (hadSeeker && !HasSeeker(CurrentMessage())) {
        _seekerView->DisappearAndHideView();
    }
    ShowNextMessage();
}

void ContextualMessageController::DismissActiveMessageGroup(Action dismissed) {
    const uint64_t groupId = _activeMessageGroupId;
    if (groupId == 0) {
        return;
    }
    if (OrEmpty(ActiveGroup()).ResetsUntilAutoCompleted()) {
        ResetCurrentMessageIndex();
        ShowNextMessage();
        return;
    }
    const auto failed = [this, groupId](int64_t code) {
        ForceClearCurrentActiveMessageGroup();
        // No answer came, and the server may have dismissed it: the group is not chosen again from the record
        // before that is read again.
        if (Guard().Failed(code)) {
            LogWarning("No answer to the dismissal of contextual message {0}", groupId);
            return;
        }
        LogException(GetExceptionLog(Format("Failed to dismiss contextual message {0}", groupId)));
    };
    const auto request = NewMessage<Serverproto::DismissContextualMessageRequest>();
    request->set_message_group_id(groupId);
    _transientScrimView->Show(true);
    _playerService->DismissContextualMessage(
        request, {.success = {this, [=, this] { GroupDismissed(groupId, dismissed); }},
                  .failure = {this, failed},
                  .done = {this, [this] { Hide(_transientScrimView); }},
                  .silence = {this, &ContextualMessageController::IsShutdown}});
}

void ContextualMessageController::GroupDismissed(uint64_t groupId, const Action& dismissed) {
    if (_playerDC->Player()) {
        Lists::Remove(*_playerDC->Player()->mutable_unlocked_contextual_message_group_ids(), groupId);
    }
    // A push in the reply may have ended the group already, and begun another.
    if (_activeMessageGroupId != groupId) {
        return;
    }
    LogProgress("TUTORIAL_COMPLETED", "");
    dismissed();
    HideMessageViews();
    if (_seekerView) {
        _seekerView->DisappearAndHideView();
    }
    _activeMessageGroupId = 0;
    _currentMessageIndex = 0;
    _isHiddenTriggerMet = false;
    CheckForNewActiveMessageGroup();
}

void ContextualMessageController::ForceClearCurrentActiveMessageGroup() {
    _activeMessageGroupId = 0;
    ResetCurrentMessageIndex();
}

void ContextualMessageController::ResetCurrentMessageIndex() {
    ReleaseInput();
    HideMessageViews();
    Hide(_seekerView);
    _currentMessageIndex = 0;
    _isHiddenTriggerMet = false;
}

void ContextualMessageController::HideMessageViews() {
    _shownOn = nullptr;
    _isDue = false;
    Hide(_pointAtView);
    Hide(_messageBubbleView);
    Hide(_dialogView);
}

void ContextualMessageController::ReleaseInput() {
    InputModule().IsolatedInputObjectClicked.RemoveAllOf(this);
    InputModule().IsolatedAllowedInputObject = nullptr;
    InputModule().IsolatedPointedAtObject = nullptr;
}

void ContextualMessageController::LogProgress(const char* step, std::string name) {
    _dispatch->Dispatch(DKelvoSdkLogEventAction{_activeTelemetryRefId, std::move(name), "PROG", step,
                                                std::to_string(_activeMessageGroupId)});
}

const Gamedata::ContextualMessageGroup* ContextualMessageController::ActiveGroup() const {
    return _activeMessageGroupId != 0 ? _gamedataDC->GetContextualMessageGroup(_activeMessageGroupId)
                                      : nullptr;
}

const ContextualMessage* ContextualMessageController::CurrentMessage() const {
    const auto messages = List(OrEmpty(ActiveGroup()).Messages());
    return _currentMessageIndex < messages.size() ? messages[_currentMessageIndex] : nullptr;
}

CustomStandaloneInputModule& ContextualMessageController::InputModule() const {
    return *_inputSystem->InputModule();
}

}  // namespace Taviolo
