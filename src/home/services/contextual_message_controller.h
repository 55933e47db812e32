#pragma once

#include "app/kit/dialogs/dialog_actions.h"
#include "app/kit/tutorial/point_at_sight.h"
#include "app/kit/tutorial/tutorial_views.h"
#include "framework/assets/asset_dependent_lifecycle_object.h"
#include "framework/popups/i_contextual_message_controller.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/game_state.h"
#include "framework/views/view_controller.h"
#include "gamedata/tables.h"
#include "home/model/home_actions.h"
#include "player/model/player_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class CustomStandaloneInputModule;
class GameStateMachine;
class InputSystem;
}  // namespace Tessark

namespace Taviolo {

class DeepLinkHandler;
class UnansweredCallGuard;

class ContextualMessageConditions;
class GamedataDomainController;
class PlayerDomainController;
class SeekerView;
class TransientScrimView;

/// Tips. The server unlocks groups of messages; this waits until a group's view is on screen and its
/// condition holds, walks the player through the group, and has the server dismiss it.
class ContextualMessageController final
    : public Object,
      public IContextualMessageController,
      public IAssetDependentLifecycleObject,
      public Loggable<LogCategory::Tutorial>,
      public Handles<DViewShownAction, DViewHiddenAction, DViewReleasedAction,
                     DContextualMessageDynamicMessagesProcessed, DPlayerChangeProcessedAction,
                     DTutorialMessageBubbleViewAction, DDialogViewAction, DPopupsActiveAction> {
public:
    void Initialize(Action finished) override;
    void Shutdown() override;
    void LoadAssets(Action finished) override;
    void ReleaseAssets() override;
    void TickUpdate();

    /// Also while a pointer that has found its target waits for it to come to rest.
    bool IsCurrentMessageShowing() const override;
    bool IsPointAtShowing() const { return _pointAtView && _pointAtView->IsShowing(); }
    /// 0 for none.
    uint64_t ActiveMessageGroupId() const { return _activeMessageGroupId; }
    int CurrentMessageIndex() const { return _currentMessageIndex; }

    /// `progressed` runs once the next message is due or, after the last, once the group is dismissed.
    void ProgressToNextContextualMessageInActiveGroup(Action progressed = nullptr);
    void DismissActiveMessageGroup(Action dismissed = nullptr);
    /// Tells nobody.
    void ForceClearCurrentActiveMessageGroup();

    /// Keeps new groups from starting, until the next change of state.
    bool SuppressNewMessageGroups = false;

private:
    /// A dismissal whose answer never came may have been made: the record is read again before another
    /// group is chosen from it.
    UnansweredCallGuard& Guard();
    void HandleDispatchAction(DViewShownAction action) override;
    void HandleDispatchAction(DViewHiddenAction action) override;
    void HandleDispatchAction(DViewReleasedAction action) override {
        CheckViewHiddenTrigger(action.ViewType);
        TryWhatWasHeldBack();
    }
    void HandleDispatchAction(DContextualMessageDynamicMessagesProcessed) override { ProcessPlayerUpdate(); }
    void HandleDispatchAction(DPlayerChangeProcessedAction) override { ProcessPlayerUpdate(); }
    void HandleDispatchAction(DTutorialMessageBubbleViewAction) override { Continue(); }
    void HandleDispatchAction(DDialogViewAction action) override;
    void HandleDispatchAction(DPopupsActiveAction action) override;
    void HandleGameStateEntering(const Ref<AGameState>& state);
    void HandleGameStateExiting();
    void HandleIsolatedInputObjectClicked();

    bool AreMessageViewsShowing() const;
    void ProcessPlayerUpdate();
    void CheckForNewActiveMessageGroup(const Ref<AView>& shownView = nullptr);
    void CheckViewHiddenTrigger(Type viewType);
    void TryToShowCurrentMessage(bool ignoreHiddenTriggers = false);
    /// At once, or after the release of a tap on the target, in the next frame.
    void ShowNextMessage();
    /// A tip shows only where the player sees its view: the view shows, no popup is open or starting over
    /// it, and its screen is not being left. A view that shows but is not free so holds
    /// its tip back, and what was held back is tried again in each frame, and once a view or the last popup
    /// goes.
    bool IsFree(const AView& view) const;
    bool IsUnderAPopup(const AView& view) const;
    void TryWhatWasHeldBack();
    /// A tip whose view or target the player no longer sees goes, unspent, and waits to show again.
    void WithdrawIfOutOfSight();
    /// With `shownView`, only that one counts.
    Ref<AView> FindTriggerView(const Gamedata::ContextualMessage& message,
                               const Ref<AView>& shownView = nullptr) const;
    void ShowCurrentMessage(AView& triggerView);
    /// False when the pointer waits for its target to show and come to rest.
    bool ShowPointAt(const Gamedata::ContextualMessage& message, AView& triggerView);
    void ShowDialog(const Gamedata::ContextualMessage& message);
    void ShowSeeker(const Gamedata::SeekerPointAt& data);
    /// Follows the message's link, if it has one, and goes on.
    void Continue();
    void GroupDismissed(uint64_t groupId, const Action& dismissed);
    void HideMessageViews();
    void ReleaseInput();
    void ResetCurrentMessageIndex();
    void LogProgress(const char* step, std::string name);

    const Gamedata::ContextualMessageGroup* ActiveGroup() const;
    const Gamedata::ContextualMessage* CurrentMessage() const;
    CustomStandaloneInputModule& InputModule() const;
    bool IsShutdown() const { return _isShutdown; }

    Inject<InputSystem> _inputSystem{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<DeepLinkHandler> _deepLinkHandler{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<ViewController> _viewController{this};
    Inject<LocalizationManager> _lm{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<ContextualMessageConditions> _conditions{this};

    Ref<TutorialPointAtView> _pointAtView;
    Ref<TutorialMessageBubbleView> _messageBubbleView;
    Ref<TutorialDialogView> _dialogView;
    Ref<SeekerView> _seekerView;
    Ref<TransientScrimView> _transientScrimView;

    uint64_t _activeMessageGroupId = 0;
    Ref<UnansweredCallGuard> _guard;
    int64_t _activeTelemetryRefId = 0;
    int _currentMessageIndex = 0;
    bool _isShutdown = false;
    /// A scan or retry found its trigger view, or the pointer's target, where the player does not see it.
    mutable bool _heldBack = false;
    /// The current message's hidden trigger came while its view was held back: it need not come again.
    bool _isHiddenTriggerMet = false;
    /// What the current message shows on, and its pointer's target, while it shows.
    Ref<AView> _shownOn;
    Ref<RectTransform> _target;
    Ref<Camera> _targetCamera;
    /// Whether the pointer's target is in sight and at rest.
    PointAtSight _sight;
    /// The pointer has found its target and waits for it to come to rest.
    bool _isDue = false;
    /// The popups open or starting, as the popups report them.
    int _activePopups = 0;
    /// While a tap on the target is handled, and when what comes next waits for the next frame.
    bool _isTargetTapped = false;
    bool _showsAfterTheTap = false;
};

}  // namespace Taviolo
