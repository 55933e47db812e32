/*
 * Runs the hill's lobby around one stored server reply, _lobbyData: requests fill or patch it,
 * SetViewData turns it into what the view shows, and the tap handlers read it to decide where to
 * lead. Initialize gathers the reply, the view, the dialogs and the club's support status before
 * FinishInitialization shows the screen. Later reads come from a tapped refresh or from the guard,
 * and both keep the payout already shown when the new reply has none. Skips and refills ask the
 * guard first and hold a scrim until their answer. The tick watches for the payout time and then
 * offers a reload.
 */
#include "social/pvp/koth/koth_lobby_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/localization_extensions.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/saturating.h"
#include "framework/dialogs/dialog_context.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/account_prefs.h"
#include "framework/rpc/service_actions.h"
#include "framework/states/game_state_actions.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_config.h"
#include "home/profile/player_profile_game_state.h"
#include "home/services/hud_controller.h"
#include "net/rpc_extensions.h"
#include "net/services/player_service.h"
#include "player/inventory/inventory_game_state.h"
#include "player/model/player_domain_controller.h"
#include "social/club/model/club_util.h"
#include "social/club/services/club_service_utility.h"
#include "social/pvp/koth/koth_battle_history_controller.h"
#include "social/pvp/koth/koth_lobby_game_state.h"
#include "social/pvp/koth/koth_lobby_view.h"
#include "social/pvp/leaderboard/koth_leaderboard_controller.h"
#include "social/pvp/model/koth_lobby_rules.h"
#include "social/pvp/rewards/koth_rank_rewards_controller.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(KothLobbyController);

namespace {

constexpr Serverproto::ClubSupportRequestType KOTH_ATTEMPT = Serverproto::CLUB_SUPPORT_REQUEST_KOTH_ATTEMPT;

}  // namespace

// The jobs leave their results in the members, and the closing callback works on those. A first
// lobby request that fails never calls its done, so the screen is not opened from that path;
// RequestLobbyData raises the fatal action instead.
void KothLobbyController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // Set before any skip or refill can lose its answer, so the guard has a way to read the lobby
    // anew.
    _guard->SetRead({Weak{this}, &KothLobbyController::ReadLobbyAgain});
    const auto& player = _playerDc->Player();
    _nextPayoutTime = Chronos::FromServerTimestampS(player ? player->koth_payout_timestamp() : 0);
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action done) { RequestLobbyData(done); }});
    jobs->Add({Weak{this}, [this](Action done) { RequestView(done); }});
    jobs->Add({Weak{this}, [this](Action done) { _dialogManager->Initialize(done); }});
    jobs->Add({Weak{this},
               [this](Action done) { _clubServiceUtility->GetPlayerClubSupportStatus(KOTH_ATTEMPT, done); }});
    jobs->Execute({this, [this, context] {
                       if (!_lobbyData) {
                           return;
                       }
                       // A reply without a payout costs one more request before the screen opens,
                       // so that the first SetViewData can already show the band's payout.
                       if (_lobbyData->daily_payout().empty()) {
                           RequestRankRewardPreview(
                               {this, [this, context] { FinishInitialization(context); }});
                       } else {
                           FinishInitialization(context);
                       }
                   }});
}

// Fills in the payout that the lobby reply left out. The player's rank selects a band in the game
// data, and that band's KothRankMin selects the entry among the previews: if rank 7 falls into a
// band that starts at 5, the lookup is made with 5. With no band or no matching entry the payout
// stays empty.
void KothLobbyController::RequestRankRewardPreview(Action finished) {
    const auto received = [this](const Message<Serverproto::KothRankRewardPreviewResponse>& reply) {
        const Gamedata::KothRank* band = _gamedataDc->GetKothReward(_lobbyData->player_rank());
        if (band == nullptr) {
            return;
        }
        if (const auto* payout =
                KothLobbyRules::LobbyBandPayout(reply->rank_reward_previews(), band->KothRankMin())) {
            *_lobbyData->mutable_daily_payout() = *payout;
        }
    };
    // The caller's finished is passed as done instead of being called in received, so a missing
    // band or a failed preview still lets the lobby open, just without a payout.
    _playerService->KothRankRewardPreview(
        NewMessage<Serverproto::KothRankRewardPreviewRequest>(),
        {.success = {this, received},
         .failure = {this, [this](int64_t) { LogError("Failed to get koth rank reward previews"); }},
         .done = finished,
         .silence = {this, &KothLobbyController::IsShutdown}});
}

void KothLobbyController::FinishInitialization(const Ref<GameStateTransitionContext>& context) {
    DHudConfig hud = DHudConfig::NoCurrencyAndEnergy();
    hud.PremiumCurrency = true;
    hud.PvpCurrency = true;
    ShowHud(hud);
    _isExpired = false;
    // The view is filled before it is shown, so the player does not see it without its data.
    SetViewData();
    if (_view) {
        _view->Show(true);
    }
    FeatureInitializeFinish(context);
    _dispatchSystem->Dispatch(DKelvoSdkShowVgp{"koth_lobby", true});
}

// The reply is stored first, prefs and telemetry are derived from it, and finished comes last, so
// a caller's finished already works on the new _lobbyData. On failure finished is not called at
// all, and whatever a caller left pending has to be undone in the failure branch.
void KothLobbyController::RequestLobbyData(Action finished) {
    const auto received = [this, finished](const Message<Serverproto::KothLobbyResponse>& reply) {
        _lobbyData = reply;
        // Written when the cooldown has already ended at the time of the read; a cooldown still
        // running leaves the earlier value in place.
        if (KothLobbyRules::IsCooldownOver(reply->cooldown_end_time(), Chronos::SyncedRealTimeUtc())) {
            _accountPrefs->SetPlayerInt(LAST_KOTH_COOLDOWN_EXPIRED_SEEN,
                                        KothLobbyRules::CooldownSeenValue(reply->cooldown_end_time()));
        }
        // GetRankString reads _lobbyData, so this has to come after the reply is stored.
        const std::string rank = GetRankString();
        _accountPrefs->SetPlayerString(LAST_KOTH_RANK, rank);
        // The new shard is stored in the same branch, so the event goes out once per change and
        // not again for later reads of the same shard.
        if (KothLobbyRules::ShardChanged(reply->shard_id(),
                                         _accountPrefs->GetPlayerString(LAST_KOTH_SHARD))) {
            _accountPrefs->SetPlayerString(LAST_KOTH_SHARD, KothLobbyRules::ShardText(reply->shard_id()));
            _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{
                .ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                .St1 = "PROG",
                .St2 = "SHARD_UPDATE",
                .St3 = "KOTH",
            });
        }
        // One id ties the update event to its slot events: a reply with 3 opponents sends one
        // OPPONENTS_UPDATE and three OPPONENT_SLOT, all four with this id.
        const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                          .Name = rank,
                                                          .St1 = "PROG",
                                                          .St2 = "OPPONENTS_UPDATE",
                                                          .St3 = "KOTH",
                                                          .Val = _telemetryOpponentUpdateVal});
        // The first successful read reports 0 and later ones through this method report 1, which
        // tells the opening of the lobby from a refresh.
        _telemetryOpponentUpdateVal = 1;
        for (const Serverproto::KothLobbyOpponent& opponent : reply->opponents()) {
            AnalyticsData data;
            data.insert_or_assign("TEAM_PWR", Any(KothLobbyRules::OpponentPower(opponent)));
            data.insert_or_assign("TARGET_PLAYER", Any(opponent.profile().id()));
            _dispatchSystem->Dispatch(
                DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                        .Name = std::to_string(opponent.rank()),
                                        .St1 = "PROG",
                                        .St2 = "OPPONENT_SLOT",
                                        .St3 = "KOTH",
                                        .Val = Saturating::Cast<int64_t>(opponent.profile().level()),
                                        .Data = std::move(data)});
        }
        finished();
    };
    // A lobby without its data cannot be played. One that has its data, and failed only to read its
    // opponents again, stays as it was and says why: the refresh can be tapped again.
    const auto failed = [this](int64_t code) {
        // RefreshViewData lifts its scrim in finished, which this path skips, so without this line
        // a failed refresh would leave the player's taps held.
        _refreshScrim.Release();
        if (_lobbyData) {
            LogError("Failed to refresh the koth lobby: {0}", code);
            _dispatchSystem->Dispatch(DAlertTextAction{
                LocalizationExtensions::LocalizeErrorOrCode(*_lm, code), DAlertTextViewConfig::Negative});
            return;
        }
        // The failure's own dialog leads on from here.
        _dispatchSystem->Dispatch(DFatalAction{.ReasonDetail = "koth_lobby", .ErrorCode = code});
    };
    _playerService->KothLobby(NewMessage<Serverproto::KothLobbyRequest>(),
                              {.success = {this, received},
                               .failure = {this, failed},
                               .silence = {this, &KothLobbyController::IsShutdown}});
}

// Does not go through RequestLobbyData, because the guard needs its answer either way: a failure
// reports false here instead of raising an alert or a fatal action. This read also writes no prefs
// and sends no opponent events. True is reported after the view has the new data.
void KothLobbyController::ReadLobbyAgain(const Callback<void(bool)>& finished) {
    // The club's refill, which may have been claimed, first; then the lobby.
    _clubServiceUtility->GetPlayerClubSupportStatus(
        KOTH_ATTEMPT,
        {this, [this, finished] {
             // Copied before the request, because the reply replaces _lobbyData as a whole and a
             // payout filled in from the rank preview would be lost with it.
             const auto shownPayout = _lobbyData
                                          ? _lobbyData->daily_payout()
                                          : google::protobuf::RepeatedPtrField<Serverproto::ItemCount>{};
             const auto read = [this, finished,
                                shownPayout](const Message<Serverproto::KothLobbyResponse>& reply) {
                 _lobbyData = reply;
                 if (_lobbyData->daily_payout().empty()) {
                     *_lobbyData->mutable_daily_payout() = shownPayout;
                 }
                 SetViewData();
                 finished(true);
             };
             // The cached reply has to go first, or the read could return the lobby as it was
             // before the skip or refill.
             _dispatchSystem->Dispatch(DExpireRpcCacheAction{"koth_lobby"});
             _playerService->KothLobby(NewMessage<Serverproto::KothLobbyRequest>(),
                                       {.success = {this, read},
                                        .failure = {this, [finished](int64_t) { finished(false); }},
                                        .silence = {this, &KothLobbyController::IsShutdown}});
         }});
}

// The view is stored before finished is called, since FinishInitialization reaches it through
// _view.
void KothLobbyController::RequestView(Action finished) {
    LoadAndRegisterView<KothLobbyView>({this,
                                        [this, finished](const Ref<KothLobbyView>& view) {
                                            _view = view;
                                            finished();
                                        }},
                                       false);
}

std::string KothLobbyController::GetRankString() const {
    return _lobbyData ? std::to_string(_lobbyData->player_rank()) : std::string{};
}

// Does nothing until both the view and the reply exist, so callers need no check of their own. The
// defence's power is summed here from the first defence squad: units rated 1200 and 900 with a
// spell rated 300 give 2400. Ids that the player data does not find add nothing, a missing squad
// gives 0, and the sum stops at the largest uint64_t instead of wrapping.
void KothLobbyController::SetViewData() {
    if (!_view || !_lobbyData) {
        return;
    }
    uint64_t defensePower = 0;
    if (const auto squad = _playerDc->GetSquadSelection(Gamedata::GameMode::GAME_MODE_KOTH_DEFENSE, 0)) {
        for (const uint64_t unitId : squad->unit_ids()) {
            if (const auto unit = _playerDc->GetUnit(unitId)) {
                defensePower = Saturating::Add<uint64_t>(defensePower, unit->power_rating());
            }
        }
        for (const uint64_t spellId : squad->spell_ids()) {
            if (const auto spell = _playerDc->GetSpell(spellId)) {
                defensePower = Saturating::Add<uint64_t>(defensePower, spell->power_rating());
            }
        }
    }
    _view->SetData(*_lobbyData, defensePower, _lobbyData->daily_payout());
}

// Success redraws the view and lifts the scrim in the callback below; failure keeps the old data
// on screen and lifts the scrim inside RequestLobbyData.
void KothLobbyController::RefreshViewData() {
    _dispatchSystem->Dispatch(DExpireRpcCacheAction{"koth_lobby"});
    _refreshScrim.Take(_dispatchSystem.Get());
    // A fresh reply that leaves the payout out keeps the band's payout already shown, instead of emptying it.
    const auto shownPayout = _lobbyData ? _lobbyData->daily_payout()
                                        : google::protobuf::RepeatedPtrField<Serverproto::ItemCount>{};
    RequestLobbyData({this, [this, shownPayout] {
                          // The new reply is already stored at this point, so this tests the fresh
                          // payout: a shown 50 stays if the reply brings none, and gives way to a
                          // 60 that it does bring.
                          if (_lobbyData && _lobbyData->daily_payout().empty()) {
                              *_lobbyData->mutable_daily_payout() = shownPayout;
                          }
                          SetViewData();
                          _refreshScrim.Release();
                      }});
}

void KothLobbyController::TickUpdate() {
    AFeatureController::TickUpdate();
    // The payout time is set in Initialize and not moved by a refresh, so once it has passed this
    // holds on every later tick; the flag in ExpireLobby keeps that to one dialog.
    if (_featureInitialized && _nextPayoutTime < Chronos::SyncedRealTimeUtc()) {
        ExpireLobby();
    }
    if (_view) {
        _view->TickUpdate();
    }
    _dialogManager->TickUpdate();
}

void KothLobbyController::Shutdown() {
    // The guard is made in Initialize, so a shutdown before that finds none.
    if (_guard) {
        _guard->Shutdown();
    }
    _dialogManager->Shutdown();
    // An answer silenced by the shutdown never lifts the scrim.
    _cooldownScrim.Release();
    _refreshScrim.Release();
    _attemptsScrim.Release();
    AFeatureController::Shutdown();
    // Cleared last; SetViewData, TickUpdate and the club button's handler test _view before they
    // use it.
    _view = nullptr;
}

// The flag goes up before the dialog is shown, since TickUpdate calls this again on the next tick.
// Confirming and cancelling both reload, so neither leaves the player in the lobby of a day that
// has ended.
void KothLobbyController::ExpireLobby() {
    if (_isExpired) {
        return;
    }
    _isExpired = true;
    const auto context = New<DialogContext>();
    context->Text = _lm->Localize("KOTH_LOBBY_DAY_EXPIRED_TEXT");
    context->ButtonOneText = _lm->Localize("DIALOG_OK");
    context->CancelType = DialogContext::CancelTypeEnum::ScrimOnly;
    context->ButtonOneClicked = {this, &KothLobbyController::ReloadGameState};
    context->Canceled = {this, &KothLobbyController::ReloadGameState};
    _dialogManager->Show(context);
}

// Entering the lobby's state again leads through a whole Initialize, which sets the payout time
// anew. A plain refresh would leave _nextPayoutTime in the past.
void KothLobbyController::ReloadGameState() {
    EnterState<KothLobbyGameState>();
}

void KothLobbyController::LogButton(const char* event) {
    _dispatchSystem->Dispatch(
        DKelvoSdkLogEventAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                .Name = GetRankString(),
                                .St1 = "PROG",
                                .St2 = event,
                                .St3 = "UI"});
}

void KothLobbyController::HandleDispatchAction(DKothLobbyViewAction action) {
    switch (action.ActionType) {
        using enum DKothLobbyViewAction::Type;
        case Rewards:
            LogButton("BTN_KOTH_REWARDS");
            // Before the lobby has its data the popup is opened with rank 0.
            _dispatchSystem->Dispatch(DPopupRequestAction{
                TypeOf<KothRankRewardsController>(),
                New<KothRankRewardsController::Context>(_lobbyData ? _lobbyData->player_rank() : 0)});
            return;
        case Inventory:
            return EnterState<InventoryGameState>();
        case Leaderboard:
            LogButton("BTN_KOTH_LEADERBOARD");
            _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<KothLeaderboardController>()});
            return;
        case RefreshOpponents:
            return RefreshViewData();
        case RefreshCooldown:
            // The explicit this is required: using enum brings an enumerator of the same name into
            // this scope, where it hides the method. The ad case below needs it for the same
            // reason.
            return this->RefreshCooldown();
        case RefreshCooldownForAd:
            return this->RefreshCooldownForAd();
        case SetDefense:
            return EnterState<SquadSelectGameState>(New<SquadSelectGameState::KothDefenseContext>());
        case ShowInfo:
            // Hidden here and brought back by HideInfo, so the view has to send both for the HUD
            // to return.
            _hudController->Show(false);
            return;
        case HideInfo:
            _hudController->Show(true);
            return;
        case BattleHistory:
            _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<KothBattleHistoryController>()});
            return;
        case Shipment: {
            const uint64_t shipment = OrEmpty(_gamedataDc->Constants().ShipmentIds()).Pvp();
            return EnterState<StoreGameState>(
                New<StoreGameState::ShipmentContext>(shipment, 0, std::string{}));
        }
    }
}

// The two actions name the opponent differently: Profile goes by player id and ignores an empty
// one, while Battle goes by rank, which TryEnterBattle looks up in the current data.
void KothLobbyController::HandleDispatchAction(DKothLobbyOpponentAction action) {
    switch (action.ActionType) {
        case DKothLobbyOpponentAction::Type::Profile:
            if (!action.PlayerId.empty()) {
                EnterState<PlayerProfileGameState>(
                    New<PlayerProfileGameState::RemotePlayerTransitionContext>(action.PlayerId));
            }
            return;
        case DKothLobbyOpponentAction::Type::Battle:
            return TryEnterBattle(action.PlayerRank);
    }
}

// Decides from the stored reply without asking the server. A running cooldown is told to the
// player, while a rank that is not in the list is only logged: if a refresh left ranks 4, 6 and 9,
// a tap that still carries 5 finds nobody and the lobby stays open.
void KothLobbyController::TryEnterBattle(uint64_t opponentRank) {
    if (!_lobbyData) {
        return;
    }
    if (KothLobbyRules::IsAttackOnCooldown(_lobbyData->cooldown_end_time(), Chronos::SyncedRealTimeUtc())) {
        _dispatchSystem->Dispatch(
            DAlertTextAction{.Text = _lm->Localize("KOTH_LOBBY_ATTACK_COOLDOWN_ACTIVE")});
        return;
    }
    const Serverproto::KothLobbyOpponent* opponent =
        KothLobbyRules::FindOpponentByRank(*_lobbyData, opponentRank);
    if (opponent == nullptr) {
        LogError("Selected opponent not found in lobby data");
        return;
    }
    EnterState<SquadSelectGameState>(
        New<SquadSelectGameState::KothContext>(_lobbyData->player_rank(), Share(*opponent)));
}

void KothLobbyController::RefreshCooldown() {
    // While the guard is not sure, the outcome of an earlier skip or refill is still open, and a
    // second purchase could pay for a cooldown that is already cleared.
    if (!_guard->IsSure()) {
        return;
    }
    const Gamedata::ItemCount* cost = _gamedataDc->Constants().KothAttackCooldownResetCost();
    if (cost == nullptr) {
        return;
    }
    // INVALID_REWARD_TYPE tells SendClearCooldownRequest that no ad is involved. The scrim is not
    // taken here but when the request is sent, after the dialog.
    _dialogManager->ConfirmBuy(
        _lm->Localize("KOTH_REFRESH_COOLDOWN_CONFIRM_PROMPT"),
        _lm->Localize("KOTH_REFRESH_COOLDOWN_CONFIRM_PROMPT_BUTTON"), cost->ItemId(), cost->Count(),
        {this, [this] { SendClearCooldownRequest(Serverproto::INVALID_REWARD_TYPE); }});
}

void KothLobbyController::RefreshCooldownForAd() {
    if (!_guard->IsSure()) {
        return;
    }
    // Taken before the video is asked for and kept while it plays; the handler of the shown action
    // either carries it into the request or releases it.
    _cooldownScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    _dispatchSystem->Dispatch(
        DKelvoSdkShowRewardInterstitialAction{.RewardType = Serverproto::ResetKothCooldown});
}

// The reward type sorts out videos shown for other rewards. After a success the hold stays until
// the request's done; after a failure no request follows, so it has to be lifted here.
void KothLobbyController::HandleDispatchAction(DKelvoSdkPlacementShownAction action) {
    if (action.RewardType != Serverproto::ResetKothCooldown) {
        return;
    }
    if (action.Success) {
        SendClearCooldownRequest(Serverproto::ResetKothCooldown);
    } else {
        _cooldownScrim.Release();
    }
}

// Common end of the paid and the ad path, told apart by adType. The answer's new cooldown end is
// patched into _lobbyData and redrawn, so the lobby is not read again after a success.
void KothLobbyController::SendClearCooldownRequest(Serverproto::KelvoSdkRewardType adType) {
    // The ad path arrives with this hold already taken; the purchase path takes it here for the
    // first time.
    _cooldownScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::KothClearCooldownRequest>();
    request->set_reward_type(adType);
    const auto cleared = [this](const Message<Serverproto::KothClearCooldownResponse>& reply) {
        if (reply->cooldown_lapsed()) {
            _dispatchSystem->Dispatch(
                DAlertTextAction{.Text = _lm->Localize("KOTH_LOBBY_ATTACK_COOLDOWN_LAPSED")});
        }
        if (_lobbyData) {
            _lobbyData->set_cooldown_end_time(reply->cooldown_end_time());
        }
        _dispatchSystem->Dispatch(
            DKelvoSdkLogInventoryDeltaAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                             .Name = "KOTH_BATTLE",
                                             .St3 = "REFRESH",
                                             .Delta = Share(reply->inventory_delta())});
        SetViewData();
    };
    const auto failed = [this](int64_t code) {
        // A server's code that has no text of its own shows its number rather than an empty alert.
        if (Serverproto::ResponseCode_IsValid(static_cast<int>(code))) {
            _dialogManager->Alert(LocalizationExtensions::LocalizeErrorOrCode(*_lm, code));
        }
        // The guard is told of every failure, including codes outside the server's own list, which
        // raise no alert above.
        _guard->Failed(code);
    };
    const auto done = [this, adType] {
        _cooldownScrim.Release();
        // Ends the claim of an ad's reward; a purchase has no such claim and sends nothing.
        if (adType != Serverproto::INVALID_REWARD_TYPE) {
            _dispatchSystem->Dispatch(DKelvoSdkRewardClaimEndedAction{});
        }
    };
    _playerService->KothClearCooldown(request, {.success = {this, cleared},
                                                .failure = {this, failed},
                                                .done = {this, done},
                                                .silence = {this, &KothLobbyController::IsShutdown}});
}

void KothLobbyController::HandleDispatchAction(DClubSupportRequestButtonAction action) {
    // The request type and the owner both have to match, so a button that belongs to another
    // screen is ignored. Testing _view for null first matters, since an action without an owner
    // would otherwise equal a missing view.
    if (action.RequestType != KOTH_ATTEMPT || !_view || action.OwnerIdentifier != Ref<Object>(_view) ||
        !_guard->IsSure()) {
        return;
    }
    const auto request = _clubUtil->GetClubSupportRequestForLocalPlayer(KOTH_ATTEMPT);
    // One button serves two stages: a fulfilled request is claimed, while any other state, or no
    // request yet, asks the club for help.
    if (request && request->state() == Serverproto::CLUB_SUPPORT_REQUEST_STATE_FULFILLED) {
        RefreshKothAttempts(request);
    } else {
        _clubServiceUtility->RequestClubSupport(KOTH_ATTEMPT, {this, &KothLobbyController::IsShutdown});
    }
}

void KothLobbyController::RefreshKothAttempts(const Message<Serverproto::ClubSupportRequest>& clubRequest) {
    _attemptsScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    const auto request = NewMessage<Serverproto::RefreshKothAttemptsRequest>();
    request->set_use_free_club_support(true);
    const auto refilled = [this,
                           clubRequest](const Message<Serverproto::RefreshKothAttemptsResponse>& reply) {
        // Marked on success alone, so after a refusal the request stays fulfilled and the next tap
        // tries the claim again.
        _clubServiceUtility->MarkClubSupportRequestClaimed(clubRequest);
        // Attempts and cooldown end are patched together, so TryEnterBattle judges the next attack
        // by the refilled state without another read.
        if (_lobbyData) {
            _lobbyData->set_attempts_remaining(reply->attempts_remaining());
            _lobbyData->set_cooldown_end_time(reply->cooldown_end_time());
        }
        SetViewData();
    };
    // A claim that the server refused is told, as a refused skip of the cooldown is; the help stays to be
    // claimed. One whose answer was lost reads the record again.
    const auto failed = [this](int64_t code) {
        LogError("Failed to refresh koth attempts");
        if (Serverproto::ResponseCode_IsValid(static_cast<int>(code))) {
            _dialogManager->Alert(LocalizationExtensions::LocalizeErrorOrCode(*_lm, code));
        }
        _guard->Failed(code);
    };
    _playerService->RefreshKothAttempts(request, {.success = {this, refilled},
                                                  .failure = {this, failed},
                                                  .done = {this, [this] { _attemptsScrim.Release(); }},
                                                  .silence = {this, &KothLobbyController::IsShutdown}});
}

}  // namespace Taviolo
