/*
 * Runs one count-down at a time and turns its end into an action. Initialize needs the template
 * loaded; it copies what it needs from the context and settles _invitationState, which then
 * decides in TickUpdate which timer moves. AcceptInvitation carries a waiting invite over to the
 * battle's count-down on the same label. A bolster goes from the button through the cost
 * controller to a confirm dialog, and its steps are told through DSocialPvPLobbyAction, which this
 * view also listens to.
 */
#include "social/pvp/friendly/social_pvp_lobby_view.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "battle/model/squad_select_actions.h"
#include "engine/core/strings.h"
#include "engine/text/literal_text.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/controls/cost_button.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/widgets/player_avatar.h"
#include "player/services/cost_controller.h"
#include "social/hub/social_game_state.h"
#include "social/pvp/friendly/social_pvp_mode_game_state.h"
#include "social/pvp/services/social_pvp_battle_invite_message_controller.h"

namespace Taviolo {

REGISTER_VIEW(SocialPvpLobbyView);

void SocialPvpLobbyView::ViewAssetLoaded() {
    auto& fields = Fields();
    fields.BolsterButton->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(DSocialPvPLobbyAction{DSocialPvPLobbyAction::State::BolsterStarted});
         }});
    // The cost controller stands between the tap and the dialog: ConfirmBolster is its way on, and
    // the second callback reports a failed cost check.
    _costController->Register(fields.BolsterButton, {this, &SocialPvpLobbyView::ConfirmBolster},
                              {this, [this] {
                                   _dispatchSystem->Dispatch(DSocialPvPLobbyAction{
                                       DSocialPvPLobbyAction::State::BolsterCostCheckFail});
                               }});
}

void SocialPvpLobbyView::Initialize(const Ref<SquadSelectGameState::SocialPvpContext>& context) {
    auto& fields = Fields();
    _challengeId = context->ChallengeId;
    _isAcceptanceLogged = false;
    _invitationState =
        context->IsChallengeAccepted ? InvitationState::InvitationAccepted : InvitationState::InvitationSent;
    _battleTimer = context->BattleStartCountDownExpiryTimeStamp;
    // The invite controller is optional; without it the challenge counts as valid.
    const bool isValid = !_socialPvpBattleInviteMessageController ||
                         _socialPvpBattleInviteMessageController->IsValidChallenge(_challengeId);
    if (!isValid) {
        // An invalid challenge gets no timer at all, and TickUpdate then does nothing for it.
        _invitationState = InvitationState::InvitationInvalid;
    } else if (_invitationState == InvitationState::InvitationSent) {
        _inviteExpiryTimer = New<TimerLabel>(fields.TimerLabel, WidgetDependencies());
        _inviteExpiryTimer->SetExpireTimeUtc(Chronos::FromServerTimestampS(context->InviteExpiryTimeStamp));
    } else {
        ShowAcceptedLook();
    }

    // Without a bolster cost both values are 0, and the button is still given that cost of 0
    // below.
    const uint64_t costItemId = context->BolsterCost ? context->BolsterCost->item_id() : 0;
    const uint64_t costCount = context->BolsterCost ? context->BolsterCost->count() : 0;
    if (const Gamedata::InventoryItem* item = _gameDC->GetInventoryItem(costItemId, costItemId != 0)) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _assetRegistry,
                                                fields.BolsterButton->CostImage());
    }
    fields.BolsterButton->SetCost(costCount, costItemId);
    fields.BolsterButton->GetSceneObject()->SetActive(context->IsChallengeAccepted);
    // Has to follow ShowAcceptedLook, which makes the button interactable; the other way round a
    // bolster already paid would be offered again.
    if (context->IsBolsterApplied) {
        ShowBolsterApplied();
    }
    // The effect stays on only for an accepted challenge whose bolster is still to be bought.
    if (!context->IsChallengeAccepted || context->IsBolsterApplied) {
        fields.BolsterVfx->SetActive(false);
    }

    fields.Avatar->Initialize(WidgetDependencies());
    if (context->OpponentProfile) {
        fields.Avatar->SetData(*context->OpponentProfile);
        fields.Username->SetText(LiteralText(context->OpponentProfile->username()));
    }
    // Registered last, so that an action handled here finds _challengeId and the state already
    // set.
    _dispatchSystem->Register(this);
}

// Reads _battleTimer, so that must be set first. The invite's timer is kept, though it shares the
// label: TickUpdate no longer moves it once the state is InvitationAccepted, and the acceptance
// log still reads its remaining time.
void SocialPvpLobbyView::ShowAcceptedLook() {
    auto& fields = Fields();
    fields.BolsterButton->SetInteractable(true);
    fields.BolsterVfx->SetActive(true);
    _battleCountDownTimer = New<TimerLabel>(fields.TimerLabel, WidgetDependencies());
    _battleCountDownTimer->SetExpireTimeUtc(Chronos::FromServerTimestampS(_battleTimer));
}

void SocialPvpLobbyView::AcceptInvitation(int64_t battleStartExpiry) {
    // The network may tell an acceptance twice, or after the challenge has ended: only a waiting invite
    // turns to the count-down, so that a bolster already paid is not offered again.
    if (_invitationState != InvitationState::InvitationSent) {
        return;
    }
    // Stored before ShowAcceptedLook, which sets the new count-down from it; otherwise the timer
    // would start from the old value, 0 if the context gave none.
    _battleTimer = battleStartExpiry;
    Fields().BolsterButton->GetSceneObject()->SetActive(true);
    ShowAcceptedLook();
    _invitationState = InvitationState::InvitationAccepted;
}

// Only asks and reports: the view shows the bolster as applied and dispatches
// BolsterCostCheckPass, but does not charge anything itself.
void SocialPvpLobbyView::ConfirmBolster() {
    _dialogManager->Confirm(
        _lm->Localize("CM_TUTORIAL_SOCIAL_PVP_STEP02_BODY"), _lm->Localize("SOCIAL_PVP_BOLSTER"),
        {this,
         [this] {
             // The answer can come after the template has gone; it is then dropped, and no
             // BolsterCostCheckPass is sent.
             if (!HasFields()) {
                 return;
             }
             auto& fields = Fields();
             ShowBolsterApplied();
             fields.BolsterVfx->SetActive(false);
             if (fields.BolsterAudio) {
                 DispatchAudioPlay(fields.BolsterAudio);
             }
             if (fields.BolsterLoopAudio) {
                 DispatchAudioPlay(fields.BolsterLoopAudio);
             }
             _dispatchSystem->Dispatch(
                 DSocialPvPLobbyAction{DSocialPvPLobbyAction::State::BolsterCostCheckPass});
         }},
        {this, [this] {
             _dispatchSystem->Dispatch(DSocialPvPLobbyAction{DSocialPvPLobbyAction::State::BolsterCancelled});
         }});
}

void SocialPvpLobbyView::ShowBolsterApplied() {
    const Ref<CostButton>& button = Fields().BolsterButton;
    button->SetInteractable(false);
    // Removes the bolster's own listeners too, so that a tap neither reports a bolster nor asks for one.
    _costController->Unregister(button);
    // Added after Unregister, which would otherwise remove this listener with the others.
    button->Clicked.Add({this, [this] {
                             _dispatchSystem->Dispatch(
                                 DAlertTextAction{_lm->Localize("SOCIAL_PVP_BOLSTER_APPLIED")});
                         }});
}

// Compares the timer before and after its own tick. On the tick that crosses the end the pair is
// false then true, which gives true; on the next it is true then true, which gives false. A timer
// not yet made, or dropped at shutdown, gives false.
bool SocialPvpLobbyView::CheckTimerExpiry(const Ref<TimerLabel>& timer) {
    if (!timer) {
        return false;
    }
    const bool hadExpired = timer->HasExpiredRecently();
    timer->TickUpdate();
    return !hadExpired && timer->HasExpiredRecently();
}

void SocialPvpLobbyView::TickUpdate() {
    if (!HasFields()) {
        return;
    }
    // Only the timer of the current state is ticked, so the two never write to the shared label in
    // turn. InvalidateInvitation therefore stops both the expiry alert and the automatic start of
    // the battle.
    switch (_invitationState) {
        case InvitationState::InvitationSent:
            if (CheckTimerExpiry(_inviteExpiryTimer)) {
                InviteExpired();
            }
            break;
        case InvitationState::InvitationAccepted:
            // CheckTimerExpiry stands first because it also ticks the timer: behind the flags, the
            // label would stand still while a bolster is in progress.
            if (CheckTimerExpiry(_battleCountDownTimer) && !_isBolsterInProgress &&
                !_isAlreadyTriggeredBattle) {
                // Label and button go before the dispatch, so the bolster can't be tapped once
                // Battle has been asked for.
                Fields().TimerLabel->GetSceneObject()->SetActive(false);
                Fields().BolsterButton->GetSceneObject()->SetActive(false);
                _dispatchSystem->Dispatch(DSquadSelectViewAction{DSquadSelectViewAction::Type::Battle});
            }
            break;
        case InvitationState::InvitationInvalid:
            break;
    }
}

// The state stays InvitationSent, so it is the single true from CheckTimerExpiry that keeps the
// log and the alert from repeating. The way back is taken in the alert's callback, and its context
// opens the social area on the friendly challenges.
void SocialPvpLobbyView::InviteExpired() {
    Fields().TimerLabel->GetSceneObject()->SetActive(false);
    _dispatchSystem->Dispatch(DSocialPvpBattleKelvoSdkLogs{.Name = _challengeId,
                                                           .St2 = "BATTLE_INVITE_EXPIRED",
                                                           .Src = DSocialPvpBattleKelvoSdkLogs::Source::NA});
    _dialogManager->Alert(_lm->Localize("RPC_ERROR_SOCIAL_PVP_INVITE_EXPIRED"),
                          {this, [this] {
                               _navigationTracker->NavigateBackTo<SocialGameState>(
                                   New<SocialPvpModeGameState::SocialPvpContext>());
                           }});
}

void SocialPvpLobbyView::HandleDispatchAction(DSocialPvpInviteStatusUpdatedDynamicMessageAction action) {
    // The acceptance told again by the network is logged once.
    if (action.Status != Serverproto::CHALLENGE_ACCEPTED || action.ChallengeId != _challengeId ||
        _isAcceptanceLogged) {
        return;
    }
    _isAcceptanceLogged = true;
    // The lobby's controller has switched to the count-down already; this tells how long the friend took.
    const int64_t secondsLeft =
        _inviteExpiryTimer ? static_cast<int64_t>(_inviteExpiryTimer->TimeRemaining().TotalSeconds()) : 0;
    // Val is 0 when no invite timer was made, as when the lobby opened on a challenge already
    // accepted.
    _dispatchSystem->Dispatch(DSocialPvpBattleKelvoSdkLogs{.Name = action.ChallengeId,
                                                           .St2 = "BATTLE_INVITE_ACCEPTED",
                                                           .Src = DSocialPvpBattleKelvoSdkLogs::Source::NA,
                                                           .Val = secondsLeft});
}

void SocialPvpLobbyView::HandleDispatchAction(DSocialPvPLobbyAction action) {
    _isBolsterInProgress = action.BolsterState != DSocialPvPLobbyAction::State::BolsterCompleted;
}

// Keeps the end of the count-down from asking for a battle that has already started; nothing in
// this class clears the flag again.
void SocialPvpLobbyView::HandleDispatchAction(DSocialPvpBattleStarted) {
    _isAlreadyTriggeredBattle = true;
}

void SocialPvpLobbyView::ViewShuttingDown() {
    // Done before the check for fields, so the view also leaves the dispatch system when its
    // template is already gone.
    _dispatchSystem->Unregister(this);
    _inviteExpiryTimer = nullptr;
    _battleCountDownTimer = nullptr;
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    fields.Avatar->Shutdown();
    // The cost controller serves the whole app: only this button leaves it.
    _costController->Unregister(fields.BolsterButton);
    fields.BolsterButton->Clicked.Clear();
    // The loop begun in ConfirmBolster would otherwise sound on after the lobby has closed.
    if (fields.BolsterLoopAudio) {
        DispatchAudioStop(fields.BolsterLoopAudio);
    }
}

}  // namespace Taviolo
