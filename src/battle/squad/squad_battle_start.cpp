// The start of every battle from the squad screen: those that the client runs itself, the searches for an
// opponent or a partner, and the squad's part of a friendly challenge.

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/localization_extensions.h"
#include "app/services/telemetry_translator.h"
#include "app/services/telemetry_utility.h"
#include "battle/model/battle_actions.h"
#include "battle/model/battle_restriction_evaluator.h"
#include "battle/services/battle_invite_message_controller.h"
#include "battle/services/battle_restriction_utility.h"
#include "battle/services/battle_state_transition_controller.h"
#include "battle/services/remote_battle_state_transition_controller.h"
#include "battle/squad/invite/battle_invite_friend_popup_controller.h"
#include "battle/squad/squad_select_controller.h"
#include "battle/squad/squad_select_view.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "engine/text/literal_text.h"
#include "events/battle/event_battle_game_state.h"
#include "events/raid/battle/raid_battle_game_state.h"
#include "events/raid/details/raid_details_game_state.h"
#include "events/raid/model/raid_domain_controller.h"
#include "framework/dialogs/dialog_context.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/account_prefs.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/rpc/service_actions.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "home/model/alert_text_actions.h"
#include "home/profile/player_profile_game_state.h"
#include "home/screen/home_game_state.h"
#include "net/proto_util.h"
#include "net/rpc_extensions.h"
#include "net/services/battle_service.h"
#include "net/services/club_service.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "pve/campaign/model/campaign_utility.h"
#include "pve/campaign/popups/campaign_limited_attempt_refresh_popup_controller.h"
#include "pve/model/campaign_address.h"
#include "pve/tower/battle/tower_battle_game_state.h"
#include "pve/tower/battle/tower_event_battle_game_state.h"
#include "pve/tower/screen/tower_game_state.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/club/dungeon/club_dungeon_battle_game_state.h"
#include "social/club/dungeon/club_dungeon_game_state.h"
#include "social/hub/social_game_state.h"
#include "social/pvp/arena/matchmaking_popup_controller.h"
#include "social/pvp/arena/pvp_battle_game_state.h"
#include "social/pvp/coop/coop_battle_game_state.h"
#include "social/pvp/friendly/social_pvp_battle_game_state.h"
#include "social/pvp/friendly/social_pvp_mode_game_state.h"
#include "social/pvp/koth/koth_battle_game_state.h"
#include "social/pvp/koth/koth_challenge_battle_game_state.h"
#include "social/pvp/koth/koth_lobby_game_state.h"

namespace Taviolo {

using State = SquadSelectGameState;

namespace {

// Reply codes that need handling of their own. The raid codes are told apart when StartRaidBattle
// is refused; the two invitation codes serve to look up the text shown before leaving a friendly
// challenge.
constexpr int64_t RAID_NO_LONGER_AVAILABLE = 2047;
constexpr int64_t RAID_REQUIREMENT_FAILED = 2049;
constexpr int64_t RAID_ENCOUNTER_ALREADY_DEAD = 2053;
constexpr int64_t SOCIAL_PVP_INVITE_EXPIRED = 2059;
constexpr int64_t SOCIAL_PVP_INVITE_REJECTED = 2064;

}  // namespace

// Runs in two steps: the open invitations are declined first, and the answer to that starts the
// battle through StartBattleImpl. The restrictions are checked before the first step, so a squad
// that fails them declines nothing.
void SquadSelectController::StartBattle() {
    // Declining the open invitations takes a round trip, with no scrim yet: a second press meanwhile would
    // start a second battle and pay for it again.
    if (_isDecliningInvitesForStart || !_startGuard->IsSure() || !PassesAllBattleRestrictions()) {
        return;
    }
    // Stays set until the callback below clears it, which covers the time before a scrim or the
    // search popup is up. InviteToBattle checks and sets the same flag, so a start and an
    // invitation cannot overlap in that time.
    _isDecliningInvitesForStart = true;
    HoldInvitationsForStart();
    // The player may leave before the declines are answered: the battle asked for is then no longer wanted.
    const Action start{this, [this] {
                           if (IsShutdown()) {
                               return;
                           }
                           // Cleared ahead of StartBattleImpl. From there on, the scrim or the
                           // matchmaking popup marks a start that is under way, and a start that
                           // returned early leaves the player free to press again.
                           _isDecliningInvitesForStart = false;
                           _dispatchSystem->Dispatch(DBattleStartedLogAction{*_squadUnits});
                           StartBattleImpl();
                           // A start that found it could not go out has said why by now.
                           if (!_startScrim.IsHeld() && !_isSearching) {
                               // Reached, for example, when a campaign battle has no attempts
                               // left: neither scrim nor search exists then, so no later answer
                               // would release the hold. With a start under way, StartEnded or the
                               // end of the search releases it.
                               _invitationsHeldForStart.Release();
                           }
                       }};
    // With a message controller, the start is handed over as the continuation of the declines.
    // Without one there is nothing to decline, and the start runs within this call.
    if (_inviteMessageController) {
        _inviteMessageController->DeclineAllInvites(start);
    } else {
        start();
    }
}

void SquadSelectController::ShowFriendInvitePopup() {
    _dispatchSystem->Dispatch(DPopupRequestAction{
        .PopupControllerType = TypeOf<BattleInviteFriendPopupController>(),
        .Context = New<BattleInviteFriendPopupController::Context>(_entryCostItem, _entryCostCount)});
}

void SquadSelectController::HandleDispatchAction(DBattleSendInviteAction action) {
    InviteToBattle(action.FriendPublicId);
}

// The restrictions of a start are not checked here: the friend's answer starts the battle.
void SquadSelectController::InviteToBattle(const std::string& friendId) {
    // As with Battle: while the declines are on their way nothing covers the screen, and a second start
    // would set out a second search.
    if (_isDecliningInvitesForStart || !_startGuard->IsSure()) {
        return;
    }
    // The flag is shared with StartBattle, so pressing Battle while an invitation waits for its
    // declines returns early, and the other way round.
    _isDecliningInvitesForStart = true;
    HoldInvitationsForStart();
    const Action invite{this, [this, friendId] {
                            if (IsShutdown()) {
                                return;
                            }
                            _isDecliningInvitesForStart = false;
                            // The co-op event is the one context that sends an invitation from
                            // here. In another context nothing is started, the searching flag
                            // stays as it was, and the hold is released below when no search is
                            // running.
                            if (IsCoopBattleContext(_context.Get())) {
                                InviteToCoopPveBattle(*Cast<State::EventContext>(_context), friendId);
                            }
                            // An invitation is covered by the matchmaking popup and takes no start
                            // scrim, so the searching flag alone tells whether it went out.
                            if (!_isSearching) {
                                _invitationsHeldForStart.Release();
                            }
                        }};
    if (_inviteMessageController) {
        _inviteMessageController->DeclineAllInvites(invite);
    } else {
        invite();
    }
}

// Checks in turn the challenge's acceptance, the units still available, the squad's size and the
// battle's restrictions. The first failure ends the checks, so the player is told one reason at a
// time.
bool SquadSelectController::PassesAllBattleRestrictions() {
    if (const auto challenge = Cast<State::SocialPvpChallengeSendContext>(_context);
        challenge && !_isSocialPvpChallengeAccepted) {
        // The opponent's profile may be absent; the alert is then built with an empty name.
        const std::string username = challenge->OpponentProfile ? challenge->OpponentProfile->username() : "";
        _dispatchSystem->Dispatch(DAlertTextAction{
            _lm->Localize("SOCIAL_PVP_ALERT_CHALLENGE_WAITING_TO_BE_ACCEPTED", LiteralText(username)),
            DAlertTextViewConfig::Negative});
        return false;
    }
    // Counts the units already used together with those now slotted. With a maximum of 20 and 17
    // used, three slotted units leave 0 and pass, while four leave -1 and are refused. Contexts
    // that do not restrict the unit count skip this.
    if (_context->MaxUnitCount - _context->CurrentUnitCount - SlottedUnitCount() < 0 &&
        _context->RestrictUnitCount()) {
        Alert(_noUnitAvailableLocKey, true);
        return false;
    }
    if (!MeetsSquadSizeRequirement(true)) {
        return false;
    }
    if (BattleRestrictionEvaluator::SquadPassesAllRestrictions(*_squadUnits, *_squadSpells,
                                                               _battleRestriction)) {
        return true;
    }
    _dialogManager->Alert(_battleRestrictionUtility->GetSquadFailsRestrictionText(_battleRestriction));
    return false;
}

// A null context gives false, as dynamic_cast on a null pointer yields null. StartBattleImpl and
// InviteToBattle both rely on this to pick out the co-op ruleset of an event.
bool SquadSelectController::IsCoopBattleContext(const State::AContext* context) {
    const auto* event = dynamic_cast<const State::EventContext*>(context);
    return event != nullptr && event->Ruleset == State::EventContext::COOP_RULESET;
}

// Chooses the start by the type of the context. Co-op must be tested before the plain event,
// because it uses the same EventContext and differs just in its ruleset; tested later, it would
// start as an ordinary event battle. A context that matches none of the types starts nothing.
void SquadSelectController::StartBattleImpl() {
    if (IsCoopBattleContext(_context.Get())) {
        StartCoopPveBattle(*Cast<State::EventContext>(_context));
    } else if (const auto campaign = Cast<State::CampaignContext>(_context)) {
        StartStandardPveBattle(*campaign);
    } else if (Is<State::PvpContext>(_context)) {
        StartPvpBattle();
    } else if (const auto event = Cast<State::EventContext>(_context)) {
        StartEventBattle(*event);
    } else if (const auto tower = Cast<State::TowerContext>(_context)) {
        StartTowerBattle(*tower);
    } else if (const auto towerEvent = Cast<State::TowerEventContext>(_context)) {
        StartTowerEventBattle(*towerEvent);
    } else if (const auto dungeon = Cast<State::ClubDungeonContext>(_context)) {
        StartClubDungeonBattle(*dungeon);
    } else if (const auto koth = Cast<State::KothContext>(_context)) {
        StartKothBattle(*koth);
    } else if (const auto clubWar = Cast<State::ClubWarContext>(_context)) {
        StartClubWarBattle(*clubWar);
    } else if (const auto challenge = Cast<State::KothChallengeContext>(_context)) {
        StartKothChallengeBattle(*challenge);
    } else if (const auto raid = Cast<State::RaidContext>(_context)) {
        StartRaidBattle(*raid);
    } else if (const auto social = Cast<State::SocialPvpContext>(_context)) {
        StartSocialPvpBattle(*social);
    }
}

// Tells the server under which game mode and slot the squad is to be kept. Without a context the
// message is returned with its fields unset, so callers still get a message they can copy.
Message<Serverproto::BattleSquadSaveInfo> SquadSelectController::GetSquadSaveInfo() const {
    const auto info = NewMessage<Serverproto::BattleSquadSaveInfo>();
    if (_context) {
        info->set_game_mode(static_cast<int32_t>(_context->GameMode));
        info->set_slot(_context->SquadSelectSlot());
    }
    return info;
}

// Writes the filled slots in order and leaves out the empty ones, so slot positions are not
// preserved: a squad of A, empty, B is sent as A, B. It serves the squad update of a friendly
// challenge, which carries no save information.
void SquadSelectController::PopulateBattleRequestSquad(
    google::protobuf::RepeatedField<uint64_t>& unitList,
    google::protobuf::RepeatedField<uint64_t>& spellList) const {
    for (const OwnedUnit& unit : *_squadUnits) {
        if (unit) {
            unitList.Add(unit->definition_id());
        }
    }
    for (const OwnedSpell& spell : *_squadSpells) {
        if (spell) {
            spellList.Add(spell->definition_id());
        }
    }
}

// Builds the part that the battle requests share: save information, units, spells and leader. The
// request type must have those fields under these names. Each start then adds what identifies its
// own battle, such as an event, a tower or an opponent.
template <class Request>
Message<Request> SquadSelectController::SquadStartRequest() const {
    const auto request = NewMessage<Request>();
    *request->mutable_squad_save() = *GetSquadSaveInfo();
    // Empty slots are left out, so the lists sent may be shorter than the squad.
    for (const OwnedUnit& unit : *_squadUnits) {
        if (unit) {
            request->add_units(unit->definition_id());
        }
    }
    for (const OwnedSpell& spell : *_squadSpells) {
        if (spell) {
            request->add_spells(spell->definition_id());
        }
    }
    request->set_leader_unit(SquadLeaderUnitId());
    return request;
}

// Takes units, spells and leader from the request that was sent, not from the slots as they are
// now. The mode is passed in too, so what is recorded belongs to the start that was answered.
template <class Request>
void SquadSelectController::SquadSaved(const State::AContext& mode, const Request& request) {
    SquadSaved(mode.GameMode, mode.SquadSelectSlot(), Lists::ToVector(request.units()),
               Lists::ToVector(request.spells()), request.leader_unit());
}

// Reads the squad from the request, so the report describes the squad that went into battle. The
// returned info gives the battle state its telemetry, and its reference id lets further events be
// tied to the same start.
template <class Request>
Ref<TelemetryInfo> SquadSelectController::SendBattlePrepareTelemetry(
    const Request& request, const std::string& battleId, const std::string& battleMode,
    const Message<Serverproto::InventoryDelta>& inventoryDelta, std::optional<int64_t> prepareVal,
    OrderedMap<std::string, Any> baseData) {
    return _telemetryUtility->SendBattlePrepareTelemetry(
        battleId, battleMode, Lists::ToVector(request.units()), request.leader_unit(),
        Lists::ToVector(request.spells()), inventoryDelta, prepareVal, "BATTLE_PREPARE", std::move(baseData));
}

// Moves the hold out of the field and into the answer handler. Handlers keep it in a local
// variable, so it lasts until they return, after they have asked for the next state or shown their
// dialog. The result therefore has to be stored: a discarded one would end at once.
ScrimHold SquadSelectController::StartAnswered() {
    return std::move(_startScrim);
}

// Called before the declines are sent, so the hold is already in place while they are on their
// way. Without a message controller nothing is held, and releasing later must cope with that.
void SquadSelectController::HoldInvitationsForStart() {
    if (_inviteMessageController) {
        _inviteMessageController->HoldForBattleStart(_invitationsHeldForStart);
    }
}

// The common end of a start that leads to no battle. Besides the scrims it gives back the
// invitations held since StartBattle, which would otherwise stay held on a screen the player is
// still using.
void SquadSelectController::StartEnded() {
    HideAllScrims();
    _invitationsHeldForStart.Release();
}

// The shared part of a refusal: it takes over the scrim, logs, ends the start and gives the code
// to the guard, whose IsSure is asked before the next start. It shows no text, so a caller that
// wants the player to know must do that itself.
void SquadSelectController::StartRefused(const char* logFormat, int64_t code) {
    const ScrimHold answered = StartAnswered();
    LogError(logFormat, code);
    StartEnded();
    _startGuard->Failed(code);
}

// A refusal that no screen of its own explains shows the server's word: without it the player taps Battle
// and the screen just stands. A lost answer shows nothing here, as the guard reads the record again.
Callback<void(int64_t code)> SquadSelectController::RefusedAsLogged(const char* logFormat) {
    // The format is captured as a bare pointer and read when the refusal arrives, long after the
    // caller has returned. It must therefore be a string that lives on, as the literals passed
    // here do.
    return {this, [this, logFormat](int64_t code) {
                StartRefused(logFormat, code);
                if (!InternalServiceError::IsUnanswered(code)) {
                    _dialogManager->Alert(ReplyCodeText(code));
                }
            }};
}

// Returns null when the bytes cannot be parsed, and by then the start has been logged and ended.
// Callers need just return on null; ending the start again in the caller would repeat that work.
Message<Serverproto::BattleLib_Bootstrap> SquadSelectController::BattleOfTheStart(const std::string& bytes,
                                                                                  const char* parseFailure) {
    Message<Serverproto::BattleLib_Bootstrap> bootstrap = ProtoUtil::TryParseBattleData(bytes);
    if (!bootstrap) {
        LogError(parseFailure);
        StartEnded();
    }
    return bootstrap;
}

// Looks for a text that belongs to the code. A code without a key gets the general text with the
// number in it, so the player has something to read for unknown codes too.
std::string SquadSelectController::ReplyCodeText(int64_t code) const {
    const std::string key = RpcExtensions::GetLocalizationKey(static_cast<int32_t>(code));
    return key.empty() ? _lm->Localize("RPC_ERROR_CODE_FORMAT", code) : _lm->Localize(key);
}

// --- Campaign

// The record read again after a start whose answer was lost may say that the start took the battle's last
// attempt of the day: the server would refuse another, so more are offered, as the battle's details do.
bool SquadSelectController::HasCampaignAttemptsLeft(const State::CampaignContext& context) {
    // Without an identifier there is no address to look up, so no limit is applied.
    if (!context.CampaignIdentifier) {
        return true;
    }
    const DCampaignAddress address = DCampaignAddress::FromProto(*context.CampaignIdentifier);
    const auto attempts = _campaignUtility->GetCampaignLimitedAttemptInfo(address);
    // A maximum of 0 means that the battle has no limit, whatever the remaining count says. With a
    // maximum of 3, one attempt left passes and none left opens the popup that offers more.
    if (attempts.TotalMaxAttempts() == 0 || attempts.AttemptsRemaining != 0) {
        return true;
    }
    using Popup = CampaignLimitedAttemptRefreshPopupController;
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<Popup>(), New<Popup::Context>(address)});
    // The caller returns on this before it takes a scrim, and StartBattle then sees that nothing
    // went out and releases the held invitations.
    return false;
}

// Shows the pattern that the client-run starts share: check what may have changed since the screen
// opened, build the request, take the scrim, send. A success records the squad, builds the
// transition context with its telemetry and enters the battle state; a refusal ends the start and
// keeps the player here.
void SquadSelectController::StartStandardPveBattle(const State::CampaignContext& context) {
    if (!HasCampaignAttemptsLeft(context)) {
        return;
    }
    const auto request = SquadStartRequest<Serverproto::PveBattleStartRequest>();
    *request->mutable_campaign_identifier() = *context.CampaignIdentifier;
    // The callback keeps its own reference to the context, since _context is a field that may hold
    // something else by the time the answer comes.
    const Ref<State::AContext> modeContext = _context;
    const auto started = [this, request,
                          modeContext](const Message<Serverproto::PveBattleStartResponse>& reply) {
        // Taken first, so the scrim leaves the field at once yet still covers the screen while the
        // rest of this handler runs.
        const ScrimHold answered = StartAnswered();
        SquadSaved(*modeContext, *request);
        const auto battle = New<PveBattleGameState::TransitionContext>();
        battle->StartBattleResponse = reply;
        battle->CampaignIdentifier = request->mutable_campaign_identifier();
        battle->SquadInfo = request->mutable_squad_save();
        battle->TelemetryInfo = SendBattlePrepareTelemetry(
            *request, _telemetryTranslator->TelemetryBattleId(battle->CampaignIdentifier), "BATTLE",
            Share(reply->inventory_delta()));
        // Started last before the transition, so the time spent preparing telemetry is not
        // measured as loading.
        battle->LoadingTimer.Start();
        _stateTransitionController->EnterState<PveBattleGameState>(battle);
    };
    // Taken before the request goes out, so an answer finds it in the field. StartBattle also
    // reads it afterwards to learn that a start is under way and that the invitations must stay
    // held.
    _startScrim.Take(_dispatchSystem.Get());
    // The handlers use members of this controller, which is why IsShutdown is passed as the
    // condition for silence.
    _battleService->PveBattleStart(request,
                                   {.success = {this, started},
                                    .failure = RefusedAsLogged("Pve battle start request failed, code: {0}"),
                                    .silence = {this, &SquadSelectController::IsShutdown}});
}

// --- Event

// The record read again after a start whose answer was lost may say that the start took the day's last
// battle of the event: the server would refuse another.
bool SquadSelectController::HasEventBattlesLeft(const State::EventContext& context) {
    // An event without an id, or one the player has no status for, counts as having battles left;
    // the server then has the last word.
    const Message<Serverproto::EventStatus> status =
        context.EventId ? _playerDC->GetEventStatus(context.EventId->event_content_id()) : nullptr;
    if (status && status->battles_remaining() == 0) {
        // Says why before returning false, so callers stop without a message of their own. The
        // ordinary event start, the co-op search and the co-op invitation all use this check.
        Alert("EVENT_STATUS_NO_MORE_ATTEMPTS", true);
        return false;
    }
    return true;
}

void SquadSelectController::StartEventBattle(const State::EventContext& context) {
    if (!HasEventBattlesLeft(context)) {
        return;
    }
    const auto request = SquadStartRequest<Serverproto::EventBattleStartRequest>();
    *request->mutable_event_id() = *context.EventId;
    // The parameter is a plain reference and does not keep the context alive. The callback runs
    // after this method has returned, so it captures a counted reference to the same context.
    const Ref<State::EventContext> event = Cast<State::EventContext>(_context);
    const auto started = [this, request, event](const Message<Serverproto::EventBattleStartResponse>& reply) {
        const ScrimHold answered = StartAnswered();
        SquadSaved(*event, *request);
        const auto battle = New<EventBattleGameState::TransitionContext>();
        battle->StartBattleResponse = reply;
        battle->EventId = request->mutable_event_id();
        battle->EventType = event->EventType;
        battle->IsLastTier = event->IsLastTier;
        // The inventory changes of the reply go into the report; they are passed as a shared
        // message because they belong to the reply.
        battle->TelemetryInfo =
            SendBattlePrepareTelemetry(*request, _telemetryTranslator->TelemetryBattleId(*battle->EventId),
                                       "CHALLENGE", Share(reply->inventory_delta()));
        battle->LoadingTimer.Start();
        _stateTransitionController->EnterState<EventBattleGameState>(battle);
    };
    _startScrim.Take(_dispatchSystem.Get());
    _battleService->EventBattleStart(
        request, {.success = {this, started},
                  .failure = RefusedAsLogged("Event battle start request failed, code: {0}"),
                  .silence = {this, &SquadSelectController::IsShutdown}});
}

// --- Towers

void SquadSelectController::StartTowerBattle(const State::TowerContext& context) {
    const auto request = SquadStartRequest<Serverproto::TowerBattleStartRequest>();
    *request->mutable_id() = *context.TowerId;
    // Kept for both answers: a success reads the tower and the node from it, and a refusal needs
    // the tower id to go back to the right tower.
    const Ref<State::TowerContext> tower = Cast<State::TowerContext>(_context);
    const auto started = [this, request, tower](const Message<Serverproto::TowerBattleStartResponse>& reply) {
        const ScrimHold answered = StartAnswered();
        _kelvoSdk->SetUserAttribute("TOWER_LAST_TS", Clock::UtcNow());
        SquadSaved(*tower, *request);
        const auto battle = New<TowerBattleGameState::TransitionContext>();
        battle->StartBattleResponse = reply;
        battle->TowerId = tower->TowerId;
        // The tower id together with the node index names the battle in telemetry, so two floors
        // of one tower are reported apart. No inventory delta is passed here, while the tower
        // event passes the one from its reply.
        battle->TelemetryInfo = SendBattlePrepareTelemetry(
            *request,
            _telemetryTranslator->TelemetryBattleId(*tower->TowerId, static_cast<uint64_t>(tower->NodeIndex)),
            "TOWER", nullptr);
        battle->LoadingTimer.Start();
        _stateTransitionController->EnterState<TowerBattleGameState>(battle);
    };
    // Three outcomes: a code with a text of its own shows it and leads back to the tower once
    // acknowledged; a lost answer shows nothing; another code shows the general reply text and the
    // player stays on this screen.
    const auto refused = [this, tower](int64_t code) {
        const std::string text = LocalizationExtensions::LocalizeError(*_lm, code);
        if (!text.empty()) {
            _dialogManager->Alert(text, {this, [this, tower] {
                                             _stateHistoryTracker->NavigateBackTo<TowerGameState>(
                                                 New<TowerGameState::TowerContext>(tower->TowerId));
                                         }});
        } else if (!InternalServiceError::IsUnanswered(code)) {
            // A code without a text of its own still says that the floor could not start; the floor stays.
            _dialogManager->Alert(ReplyCodeText(code));
        }
        // Ends the start for all three outcomes, including the silent one, where the guard still
        // has to learn that the answer was lost.
        StartRefused("Tower battle start request failed, code: {0}", code);
    };
    _startScrim.Take(_dispatchSystem.Get());
    _battleService->TowerBattleStart(request, {.success = {this, started},
                                               .failure = {this, refused},
                                               .silence = {this, &SquadSelectController::IsShutdown}});
}

void SquadSelectController::StartTowerEventBattle(const State::TowerEventContext& context) {
    const auto request = SquadStartRequest<Serverproto::TowerEventBattleStartRequest>();
    *request->mutable_id() = *context.TowerId;
    // Held for the callback as in the ordinary tower, which needs the tower id and node index
    // after this method has returned.
    const Ref<State::TowerEventContext> tower = Cast<State::TowerEventContext>(_context);
    const auto started = [this, request,
                          tower](const Message<Serverproto::TowerEventBattleStartResponse>& reply) {
        const ScrimHold answered = StartAnswered();
        SquadSaved(*tower, *request);
        const auto battle = New<TowerEventBattleGameState::TransitionContext>();
        battle->StartBattleResponse = reply;
        battle->TowerId = tower->TowerId;
        battle->TelemetryInfo = SendBattlePrepareTelemetry(
            *request,
            _telemetryTranslator->TelemetryBattleId(*tower->TowerId, static_cast<uint64_t>(tower->NodeIndex)),
            "TOWER", Share(reply->inventory_delta()));
        battle->LoadingTimer.Start();
        _stateTransitionController->EnterState<TowerEventBattleGameState>(battle);
    };
    _startScrim.Take(_dispatchSystem.Get());
    // A refusal here goes through the general handler, so the player stays with the squad instead
    // of being led back to the tower.
    _battleService->TowerEventBattleStart(
        request, {.success = {this, started},
                  .failure = RefusedAsLogged("Tower event battle start request failed, code: {0}"),
                  .silence = {this, &SquadSelectController::IsShutdown}});
}

// --- Club dungeon

void SquadSelectController::ReadDungeonAgain(const Callback<void(bool isRead)>& finished) {
    // Both fields are updated before finished runs, because the callback passed by
    // StartClubDungeonBattle calls LeavesNoDungeonBattle, which reads them.
    const auto read = [this, finished](const Message<Serverproto::ClubDungeonStatusResponse>& reply) {
        _dungeonAttemptsLeft = reply->status().limited_attempts_remaining();
        _isDungeonDoorPending = reply->status().has_pending_door_selection();
        finished(true);
    };
    _clubService->ClubDungeonStatus(NewMessage<Serverproto::ClubDungeonStatusRequest>(),
                                    {.success = {this, read},
                                     .failure = {this,
                                                 [this, finished](int64_t code) {
                                                     LogError("Reading the dungeon again failed: {0}", code);
                                                     // The fields keep their earlier values after a
                                                     // failed read, and false tells the caller not to
                                                     // draw conclusions from them.
                                                     finished(false);
                                                 }},
                                     .silence = {this, &SquadSelectController::IsShutdown}});
}

// Returns true when no battle can be started, and by then it has either moved the player to the
// dungeon or shown the alert. It is asked before a start and again after a refusal, so both cases
// behave alike. A pending door is tested first: with a door to choose and no attempts left, the
// player is taken to the door.
bool SquadSelectController::LeavesNoDungeonBattle() {
    // The dungeon shows the floor's doors before any battle.
    if (_isDungeonDoorPending) {
        EnterState<ClubDungeonGameState>();
        return true;
    }
    if (_dungeonAttemptsLeft == 0u) {
        Alert("CLUB_DUNGEON_NO_ATTEMPTS", true);
        return true;
    }
    return false;
}

void SquadSelectController::StartClubDungeonBattle(const State::ClubDungeonContext& context) {
    // A start whose answer was lost may have taken the day's last attempt.
    if (LeavesNoDungeonBattle()) {
        return;
    }
    const auto request = SquadStartRequest<Serverproto::ClubDungeonBattleStartRequest>();
    // The dungeon's id and its map and node index are read from this when the answer comes.
    const Ref<State::ClubDungeonContext> dungeon = Cast<State::ClubDungeonContext>(_context);
    const auto started = [this, request,
                          dungeon](const Message<Serverproto::ClubDungeonBattleStartResponse>& reply) {
        const ScrimHold answered = StartAnswered();
        _kelvoSdk->SetUserAttribute("CAVERN_CRAWL_TS", Clock::UtcNow());
        SquadSaved(*dungeon, *request);
        const auto battle = New<ClubDungeonBattleGameState::TransitionContext>();
        battle->StartBattleResponse = reply;
        // Extra fields that tie the report to the club and to its dungeon; the club id is read
        // from the player's record when the answer arrives.
        OrderedMap<std::string, Any> baseData;
        baseData["CLUB_ID"] = _playerDC->Record().club_id();
        baseData["CLUB_DUNG_ID"] = dungeon->DungeonId;
        battle->TelemetryInfo = SendBattlePrepareTelemetry(
            *request, _telemetryTranslator->TelemetryBattleId(dungeon->MapIndex, dungeon->NodeIndex),
            "CLUB_CRAWL", nullptr, std::nullopt, baseData);
        battle->LoadingTimer.Start();
        _stateTransitionController->EnterState<ClubDungeonBattleGameState>(battle);
    };
    _startScrim.Take(_dispatchSystem.Get());
    const auto refused = [this](int64_t code) {
        // Ends the start before the cases below are told apart, so the scrim is gone before the
        // dungeon is read again, which needs another round trip.
        StartRefused("Club dungeon battle start request failed, code: {0}", code);
        // A lost answer says nothing about the dungeon, so neither a message nor another read
        // follows from it.
        if (InternalServiceError::IsUnanswered(code)) {
            return;
        }
        // The player has left the club, or been removed from it, since the dungeon showed.
        if (code == Serverproto::NoClub) {
            // The dungeon is no longer open to this player, so acknowledging the message leads
            // home instead of back to it.
            _dialogManager->Alert(ReplyCodeText(code), {this, [this] { EnterState<HomeGameState>(); }});
            return;
        }
        // The player's other device may have spent the day's last attempts, or won the floor and left its
        // door to choose: the dungeon read again says which, and the server's word says the rest.
        ReadDungeonAgain({this, [this, code](bool isRead) {
                              // The order matters: after a failed read the old fields are not
                              // consulted. After a good one, LeavesNoDungeonBattle shows its own
                              // reason if it has one, and the server's text appears just when it
                              // has none, so the player gets one explanation, not two.
                              if (!isRead || !LeavesNoDungeonBattle()) {
                                  _dialogManager->Alert(ReplyCodeText(code));
                              }
                          }});
    };
    _battleService->ClubDungeonBattleStart(request, {.success = {this, started},
                                                     .failure = {this, refused},
                                                     .silence = {this, &SquadSelectController::IsShutdown}});
}

// --- Raid

void SquadSelectController::StartRaidBattle(const State::RaidContext& context) {
    const auto request = SquadStartRequest<Serverproto::RaidBattleStartRequest>();
    // The raid and tier, the attempt and the battle index together say which fight is meant. The
    // index comes from the context and is handed on to the battle state below as well.
    request->mutable_raid()->set_raid_id(context.RaidDefinition->id());
    request->mutable_raid()->set_tier_index(context.TierIndex());
    request->set_attempt_id(context.AttemptId());
    request->set_battle_index(context.NonSeqRaidBattleIndex);
    const Ref<State::RaidContext> raid = Cast<State::RaidContext>(_context);
    const auto started = [this, request, raid](const Message<Serverproto::RaidBattleStartResponse>& reply) {
        const ScrimHold answered = StartAnswered();
        _kelvoSdk->SetUserAttribute("RAID_LAST_TS", Clock::UtcNow());
        SquadSaved(*raid, *request);
        const auto battle = New<RaidBattleGameState::TransitionContext>();
        battle->StartBattleResponse = reply;
        battle->RaidDefinition = raid->RaidDefinition;
        battle->RaidStatus = raid->RaidStatus;
        battle->AttemptId = raid->AttemptId();
        // The lists are turned into vectors of the transition context's own form; they come from
        // the reply, not from the raid status held before the start.
        battle->PersistentUnitsPerEncounter = Lists::ToVector(reply->persistent_units_per_encounter());
        battle->BattleIndex = raid->NonSeqRaidBattleIndex;
        battle->BossUnits = Lists::ToVector(reply->boss_units());
        battle->TelemetryInfo = SendBattlePrepareTelemetry(
            *request, _telemetryTranslator->TelemetryActiveRaidId(raid->RaidStatus), "RAID", nullptr);
        battle->LoadingTimer.Start();
        _stateTransitionController->EnterState<RaidBattleGameState>(battle);
    };
    // Handles the refusal itself instead of through StartRefused, because some codes also change
    // the screen or the state. Whichever way it is left, StartEnded runs once and the guard has
    // been told the code.
    const auto refused = [this, raid](int64_t code) {
        const ScrimHold answered = StartAnswered();
        _startGuard->Failed(code);
        if (code == RAID_NO_LONGER_AVAILABLE) {
            // The raid is over, so the rewards remembered for it are dropped. The handler goes on
            // from here and still shows the code's text.
            _raidDC->InvalidateRewardsCache();
        }
        // With the encounter dead there is nothing left to fight from this screen. The player is
        // taken to the summary of the raid, and the return keeps the dialogs below from appearing
        // over it.
        if (code == RAID_ENCOUNTER_ALREADY_DEAD) {
            _stateHistoryTracker->NavigateBackTo<RaidDetailsGameState>(
                New<RaidDetailsGameState::RaidDetailsTransitionContext>(raid->RaidDefinition,
                                                                        RaidDetailsGameState::Tabs::Summary));
            StartEnded();
            return;
        }
        const std::string text = LocalizationExtensions::LocalizeError(*_lm, code);
        if (!text.empty()) {
            _dialogManager->Alert(text);
            // Another try with the same squad would fail again, so the battle button is disabled
            // after the text. Other codes leave it as it is.
            if (code == RAID_REQUIREMENT_FAILED) {
                _view->SetCanBattle(false);
            }
        } else if (!InternalServiceError::IsUnanswered(code)) {
            // Reached by codes without a text of their own; a lost answer is left out and ends
            // quietly.
            _dialogManager->Alert(ReplyCodeText(code));
        }
        StartEnded();
    };
    _startScrim.Take(_dispatchSystem.Get());
    _battleService->RaidBattleStart(request, {.success = {this, started},
                                              .failure = {this, refused},
                                              .silence = {this, &SquadSelectController::IsShutdown}});
}

// --- The arena's search for an opponent

void SquadSelectController::StartPvpBattle() {
    const auto request = SquadStartRequest<Serverproto::PvpFindMatchRequest>();
    // A search is covered by a popup that can cancel it, not by the start scrim. It sets the
    // searching flag, which StartBattle reads in the scrim's place to keep the invitations held.
    ShowMatchmakingPopup("PVP_FINDING_MATCH");
    // Captured by value while running, so the callback carries its own watch, and the time goes on
    // counting until PvpMatchFound stops it.
    Stopwatch matching;
    matching.Start();
    const auto answered = [this, request, matching](const Message<Serverproto::PvpFindMatchResponse>& reply) {
        // A call that succeeded still says in its result whether a match was found. Just SUCCESS
        // leads to a battle; a cancel gets a passing alert, and everything else is treated as a
        // failed search.
        switch (reply->result()) {
            case Serverproto::MATCHMAKER_RESULT_CANCELED:
                MatchmakingCanceled(_lm->Localize("PVP_CANCELED_FIND_MATCH"));
                return;
            case Serverproto::MATCHMAKER_RESULT_SUCCESS:
                PvpMatchFound(request, reply, matching);
                return;
            default:
                LogInfo("Server responded with match fail");
                MatchmakingFailed(_lm->Localize("PVP_FAILED_TO_FIND_MATCH"));
                return;
        }
    };
    const auto failed = [this](int64_t code) {
        LogInfo("Failure response in pvp find match, code: {0}", code);
        _startGuard->Failed(code);
        // A refusal with a reason of its own, as a season that has ended, says it: trying again would not
        // help.
        const std::string reason =
            code == Serverproto::Error ? std::string() : RpcExtensions::GetLocalizationKey(code);
        // The general error code is mapped to an empty reason, and a code without a key is empty
        // as well. Both then get the standard text for a search that found nobody.
        MatchmakingFailed(_lm->Localize(reason.empty() ? "PVP_FAILED_TO_FIND_MATCH" : reason));
    };
    _battleService->PvpFindMatch(request, {.success = {this, answered},
                                           .failure = {this, failed},
                                           .silence = {this, &SquadSelectController::IsShutdown}});
}

// Records the squad, parses the battle, sends two telemetry events and enters the battle. The
// watch is received by value, so stopping it affects this copy alone.
void SquadSelectController::PvpMatchFound(const Message<Serverproto::PvpFindMatchRequest>& request,
                                          const Message<Serverproto::PvpFindMatchResponse>& reply,
                                          Stopwatch matching) {
    matching.Stop();
    _kelvoSdk->SetUserAttribute("PVP_LAST_TS", Clock::UtcNow());
    // Done before the battle data is parsed: the server has accepted this squad, and that stays
    // true even if the data turns out to be unreadable.
    SquadSaved(*_context, *request);
    const Message<Serverproto::BattleLib_Bootstrap> bootstrap =
        ProtoUtil::TryParseBattleData(reply->bootstrap_bytes());
    if (!bootstrap) {
        LogError("Failed to parse pvp battledata");
        // A search ends through MatchmakingFailed and not StartEnded, as there is a popup and a
        // searching flag to clear, not a start scrim.
        MatchmakingFailed(_lm->Localize("PVP_FAILED_TO_FIND_MATCH"));
        return;
    }
    const auto battle = New<PvpBattleGameState::TransitionContext>();
    battle->FindMatchResponse = reply;
    battle->BattleData = bootstrap;
    battle->IsReconnect = false;
    const Message<Serverproto::Player>& player = _playerDC->Player();
    // The score before the battle is reported as the value of the prepare event.
    const uint64_t seasonScore = player->pvp_score().current_season_score();
    battle->TelemetryInfo =
        SendBattlePrepareTelemetry(*request, std::to_string(player->pvp_score().current_season_id()), "ARENA",
                                   nullptr, static_cast<int64_t>(seasonScore));
    // The second event reports how long the search took, in whole seconds. It reuses the reference
    // id, name and third level of the prepare event so that the two can be joined, and must
    // therefore follow it.
    AnalyticsData data;
    data["MATCH_ID"] = reply->match_id();
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{
        .ReferenceId = battle->TelemetryInfo->RefId,
        .Name = battle->TelemetryInfo->Name,
        .St1 = "PROG",
        .St2 = "BATTLE_FIND",
        .St3 = battle->TelemetryInfo->St3,
        .Val = static_cast<int64_t>(matching.Elapsed().TotalSeconds()),
        .Data = std::move(data),
    });
    battle->LoadingTimer.Start();
    // Remote battles go through their own transition controller, which gets the connection details
    // from the reply and the parsed battle beside the state's context.
    _remoteBattleStateTransitionController->EnterState<PvpBattleGameState>(
        RemoteBattleStateTransitionController::Context(*reply, bootstrap), battle);
}

// --- The co-op event's search for a partner, and its invitation of a friend or the club

void SquadSelectController::StartCoopPveBattle(const State::EventContext& context) {
    // Checked before the popup opens; afterwards, an early return would leave the searching flag
    // set with no answer to clear it.
    if (!HasEventBattlesLeft(context)) {
        return;
    }
    const auto request = SquadStartRequest<Serverproto::CoopFindMatchRequest>();
    *request->mutable_event_id() = *context.EventId;
    ShowMatchmakingPopup("COOP_FINDING_MATCH");
    // The ids are taken from the captured request, so the squad recorded is the one the search was
    // made with.
    const auto answered = [this, request](const Message<Serverproto::CoopFindMatchResponse>& reply) {
        CoopMatchAnswered(reply, Lists::ToVector(request->units()), Lists::ToVector(request->spells()),
                          request->leader_unit(), "Failed to parse coop battledata",
                          "COOP_FAILED_TO_FIND_MATCH");
    };
    _battleService->CoopFindMatch(request, {.success = {this, answered},
                                            .failure = {this, &SquadSelectController::CoopSearchRefused},
                                            .silence = {this, &SquadSelectController::IsShutdown}});
}

void SquadSelectController::InviteToCoopPveBattle(const State::EventContext& context,
                                                  const std::string& friendId) {
    // The same check as for the search. On a return here the searching flag is still unset, so
    // InviteToBattle releases the held invitations.
    if (!HasEventBattlesLeft(context)) {
        return;
    }
    const auto request = SquadStartRequest<Serverproto::CoopInviteToMatchRequest>();
    request->set_friend_id(friendId);
    *request->mutable_event_id() = *context.EventId;
    // An empty friend id stands for an invitation to the club as a whole, and the popup names whom
    // the player is waiting for accordingly.
    ShowMatchmakingPopup(friendId.empty() ? "COOP_WAITING_FOR_CLUB" : "COOP_WAITING_FOR_FRIEND");
    // The invitation is answered with the same message as the search, so one handler serves both.
    // What differs is the log text and the message for a decline, which here says that the
    // invitation was turned down.
    const auto answered = [this, request](const Message<Serverproto::CoopFindMatchResponse>& reply) {
        CoopMatchAnswered(reply, Lists::ToVector(request->units()), Lists::ToVector(request->spells()),
                          request->leader_unit(), "Failed to parse coop invite battledata",
                          "COOP_INVITE_DECLINED_MATCH");
    };
    _battleService->CoopInviteToMatch(request, {.success = {this, answered},
                                                .failure = {this, &SquadSelectController::CoopSearchRefused},
                                                .silence = {this, &SquadSelectController::IsShutdown}});
}

// Takes plain id lists instead of a request, because the search and the invitation send different
// request types. Each path through it ends the search: a cancel, a decline, a failure or
// unreadable data closes it with a message, and a success enters the battle.
void SquadSelectController::CoopMatchAnswered(const Message<Serverproto::CoopFindMatchResponse>& reply,
                                              const std::vector<uint64_t>& unitIds,
                                              const std::vector<uint64_t>& spellIds, uint64_t leaderUnitId,
                                              const char* parseFailure, const char* declinedKey) {
    switch (reply->result()) {
        case Serverproto::MATCHMAKER_RESULT_CANCELED:
            MatchmakingCanceled(_lm->Localize("COOP_CANCELED_FIND_MATCH"));
            return;
        case Serverproto::MATCHMAKER_RESULT_DECLINED:
            MatchmakingFailed(_lm->Localize(declinedKey));
            return;
        case Serverproto::MATCHMAKER_RESULT_SUCCESS:
            break;
        default:
            MatchmakingFailed(_lm->Localize("COOP_FAILED_TO_FIND_MATCH"));
            return;
    }
    // Placed after the switch, so a cancelled, declined or failed search does not record a squad.
    SquadSaved(_context->GameMode, _context->SquadSelectSlot(), unitIds, spellIds, leaderUnitId);
    const Message<Serverproto::BattleLib_Bootstrap> bootstrap =
        ProtoUtil::TryParseBattleData(reply->bootstrap_bytes());
    if (!bootstrap) {
        // The log text comes from the caller and tells which of the two calls brought the
        // unreadable data, while the player sees the same message for both.
        LogError(parseFailure);
        MatchmakingFailed(_lm->Localize("COOP_FAILED_TO_FIND_MATCH"));
        return;
    }
    const auto battle = New<CoopBattleGameState::TransitionContext>();
    battle->FindMatchResponse = reply;
    battle->BattleData = bootstrap;
    battle->LoadingTimer.Start();
    _remoteBattleStateTransitionController->EnterState<CoopBattleGameState>(
        RemoteBattleStateTransitionController::Context(*reply, bootstrap), battle);
}

// Shared by the search and the invitation. The guard gets the exact code, while the player gets
// the general failure text whatever the code was.
void SquadSelectController::CoopSearchRefused(int64_t code) {
    _startGuard->Failed(code);
    MatchmakingFailed(_lm->Localize("COOP_FAILED_TO_FIND_MATCH"));
}

// --- The end of a search

void SquadSelectController::ShowMatchmakingPopup(const std::string& key) {
    // Set in the same call that asks for the popup, so StartBattle and InviteToBattle find it set
    // as soon as the search method has returned.
    _isSearching = true;
    _dispatchSystem->Dispatch(
        DPopupRequestAction{.PopupControllerType = TypeOf<MatchmakingPopupController>(),
                            .Context = New<MatchmakingPopupController::Context>(_lm->Localize(key))});
}

// Ends a search that the player did not stop. The flag and the hold are cleared before anything is
// dispatched, so whoever reacts to the action finds the search already over. The text comes as a
// dialog, and the action passed in runs with its acknowledgement.
void SquadSelectController::MatchmakingFailed(const std::string& text, Action acknowledged) {
    _isSearching = false;
    _invitationsHeldForStart.Release();
    _dispatchSystem->Dispatch(
        DSquadSelectMatchmakingAction{DSquadSelectMatchmakingAction::Type::MatchmakingFailed});
    _dialogManager->Alert(text, std::move(acknowledged));
}

// Ends a search the same way as a failure, but with a passing alert: the player asked for the
// cancel and has nothing to acknowledge.
void SquadSelectController::MatchmakingCanceled(const std::string& text) {
    _isSearching = false;
    _invitationsHeldForStart.Release();
    _dispatchSystem->Dispatch(
        DSquadSelectMatchmakingAction{DSquadSelectMatchmakingAction::Type::MatchmakingCanceled});
    _dispatchSystem->Dispatch(DAlertTextAction{text});
}

// The day's arena standing is gone: the player starts the new day from home, and has no other way out.
void SquadSelectController::HandleDispatchAction(DDailyPvpRewardAction action) {
    // The action has other types that do not concern this screen.
    if (action.ActionType != DDailyPvpRewardAction::Type::Refresh) {
        return;
    }
    const auto dialog = New<DialogContext>();
    dialog->Text = _lm->Localize("ARENA_DAY_EXPIRED_TEXT");
    dialog->ButtonOneText = _lm->Localize("DIALOG_OK");
    dialog->ButtonOneClicked = {this, [this] { EnterState<HomeGameState>(); }};
    dialog->CancelType = DialogContext::CancelTypeEnum::None;
    _dialogManager->Show(dialog);
}

// The cancel itself shows nothing: the waiting search comes back cancelled, and that closes the popup.
void SquadSelectController::HandleDispatchAction(DMatchmakingPopupViewAction action) {
    // A second press while the first cancel is on its way sends nothing more.
    if (action.ActionType != DMatchmakingPopupViewAction::Type::CancelMatchmaking || _pendingCancel) {
        return;
    }
    _pendingCancel = true;
    // The flag is cleared in done and not in success, so a cancel that failed can be tried again.
    _battleService->CancelMatchmaking(
        NewMessage<Serverproto::CancelMatchmakingRequest>(),
        {.failure = {this,
                     [this](int64_t code) { LogError("Failed to complete matchmaking cancel: {0}", code); }},
         .done = {this, [this] { _pendingCancel = false; }}});
}

// --- The hill's attack on a place

void SquadSelectController::StartKothBattle(const State::KothContext& context) {
    const auto request = SquadStartRequest<Serverproto::KothBattleStartRequest>();
    const Ref<State::KothContext> koth = Cast<State::KothContext>(_context);
    // The context may come without an opponent. The request then carries none, and further down
    // the opponent's rank is taken as 0 and no opponent telemetry is sent.
    if (context.Opponent) {
        const Serverproto::KothLobbyOpponent& opponent = *context.Opponent;
        request->set_opponent_id(opponent.profile().id());
        request->set_opponent_rank(opponent.rank());
        // The ids of the squad that the context holds are sent along with the opponent's id and
        // rank, so the request describes the place as the player saw it.
        for (const Serverproto::Unit& unit : opponent.units()) {
            request->add_opponent_squad_units(unit.definition_id());
        }
        for (const Serverproto::Spell& spell : opponent.spells()) {
            request->add_opponent_squad_spells(spell.definition_id());
        }
    }
    // Shared by the two answers that lead back to the lobby: an opponent that is no longer valid
    // and a refused call. Both copies outlive this method inside their callbacks.
    const auto backToLobby = [this] { _stateHistoryTracker->NavigateBackTo<KothLobbyGameState>(); };
    const auto started = [this, request, koth,
                          backToLobby](const Message<Serverproto::KothBattleStartResponse>& reply) {
        const ScrimHold answered = StartAnswered();
        // A call can succeed and still bring no match. This is tested before the squad is
        // recorded, so a start against an invalid opponent records nothing, and the player returns
        // to the lobby to pick another.
        if (reply->result() != Serverproto::MATCHMAKER_RESULT_SUCCESS) {
            StartEnded();
            _dialogManager->Alert(_lm->Localize("KOTH_INVALID_OPPONENT"), {this, backToLobby});
            return;
        }
        _kelvoSdk->SetUserAttribute("KOTH_LAST_TS", Clock::UtcNow());
        SquadSaved(*koth, *request);
        const Message<Serverproto::BattleLib_Bootstrap> bootstrap =
            BattleOfTheStart(reply->bootstrap_bytes(), "Failed to parse koth battledata");
        // BattleOfTheStart has already logged the failure and ended the start.
        if (!bootstrap) {
            return;
        }
        const auto battle = New<KothBattleGameState::TransitionContext>();
        battle->StartBattleResponse = reply;
        battle->BattleData = bootstrap;
        battle->IsReconnect = false;
        battle->TelemetryInfo = SendBattlePrepareTelemetry(
            *request, _accountPrefs->GetPlayerString("LAST_KOTH_RANK"), "KOTH", nullptr);
        // Kept in a variable because the transition needs it too, where 0 means that no opponent
        // was given.
        const uint64_t opponentRank = koth->Opponent ? koth->Opponent->rank() : 0;
        if (koth->Opponent) {
            // Uses the reference id of the prepare event just sent, so the opponent's squad can be
            // matched with the player's. It has to come after that event, which supplies the id.
            SendOpponentTelemetry(battle->TelemetryInfo->RefId, std::to_string(opponentRank), "KOTH",
                                  koth->Opponent->profile().id(), koth->Opponent->leader_unit_id(),
                                  koth->Opponent->units(), koth->Opponent->spells());
        }
        battle->LoadingTimer.Start();
        _remoteBattleStateTransitionController->EnterState<KothBattleGameState>(
            RemoteBattleStateTransitionController::Context(*reply, bootstrap, koth->PlayerRank, opponentRank),
            battle);
    };
    // Any refusal leads back to the lobby, a lost answer included, so the text is shown without
    // testing for an unanswered code: the dialog's button is what takes the player there.
    const auto failed = [this, backToLobby](int64_t code) {
        const ScrimHold answered = StartAnswered();
        LogInfo("Failure response in koth battle start, code: {0}", code);
        StartEnded();
        _startGuard->Failed(code);
        // The lobby asks again for its opponents, which the refusal may have outdated.
        _dispatchSystem->Dispatch(DExpireRpcCacheAction{"koth_lobby"});
        _dialogManager->Alert(ReplyCodeText(code), {this, backToLobby});
    };
    _startScrim.Take(_dispatchSystem.Get());
    _battleService->KothBattleStart(request, {.success = {this, started},
                                              .failure = {this, failed},
                                              .silence = {this, &SquadSelectController::IsShutdown}});
}

// Sends one event for the opponent's team, then one for each unit and each spell, all under the
// same reference id. The team event carries the summed power, so the whole squad is gone through
// before the first event is sent.
void SquadSelectController::SendOpponentTelemetry(
    int64_t referenceId, const std::string& name, const std::string& st3, const std::string& targetPlayer,
    uint64_t leaderUnitId, const google::protobuf::RepeatedPtrField<Serverproto::Unit>& units,
    const google::protobuf::RepeatedPtrField<Serverproto::Spell>& spells) {
    uint64_t power = 0;
    std::vector<AnalyticsData> unitEvents;
    for (const Serverproto::Unit& unit : units) {
        AnalyticsData data = Serverproto::ToTelemetryData(unit);
        // Marks the leader with 1 and the others with 0; if no unit has the leader's id, no event
        // carries the mark.
        data["LEADER_CHAR"] = static_cast<int32_t>(unit.definition_id() == leaderUnitId ? 1 : 0);
        data["COLOR"] = _gamedataDc->GetUnitAffinityCategoryId(unit.definition_id());
        // Units and spells add to one sum: units of 300 and 200 with a spell of 50 give 550. The
        // addition saturates, so ratings too large for the type stop at its maximum instead of
        // wrapping round to a small number.
        power = Saturating::Add<uint64_t>(power, unit.power_rating());
        unitEvents.push_back(std::move(data));
    }
    std::vector<AnalyticsData> spellEvents;
    for (const Serverproto::Spell& spell : spells) {
        spellEvents.push_back(Serverproto::ToTelemetryData(spell));
        power = Saturating::Add<uint64_t>(power, spell.power_rating());
    }
    // Takes the data by value, so each collected event can be moved in and on into the action
    // without another copy.
    const auto send = [&](const char* st2, AnalyticsData data) {
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                          .Name = name,
                                                          .St1 = "PROG",
                                                          .St2 = st2,
                                                          .St3 = st3,
                                                          .Data = std::move(data)});
    };
    AnalyticsData team;
    team["TEAM_PWR"] = std::to_string(power);
    team["TARGET_PLAYER"] = targetPlayer;
    send("OPPONENT_TEAM", std::move(team));
    for (AnalyticsData& data : unitEvents) {
        send("OPPONENT_CHAR", std::move(data));
    }
    for (AnalyticsData& data : spellEvents) {
        send("OPPONENT_SPELL", std::move(data));
    }
}

// --- The hill's challenge of a defence

void SquadSelectController::StartKothChallengeBattle(const State::KothChallengeContext& context) {
    const auto request = SquadStartRequest<Serverproto::KothChallengeBattleStartRequest>();
    request->set_enemy_player_id(context.OpponentId);
    // Kept for both answers: a success records the squad under this mode, and a refusal needs the
    // opponent's id to find the way back.
    const Ref<State::KothChallengeContext> challenge = Cast<State::KothChallengeContext>(_context);
    const auto started = [this, request,
                          challenge](const Message<Serverproto::KothChallengeBattleStartResponse>& reply) {
        const ScrimHold answered = StartAnswered();
        _kelvoSdk->SetUserAttribute("KOTH_CHALLENGE_LAST_TS", Clock::UtcNow());
        SquadSaved(*challenge, *request);
        const Message<Serverproto::BattleLib_Bootstrap> bootstrap =
            BattleOfTheStart(reply->bootstrap_bytes(), "Failed to parse koth battledata");
        // The start has already been ended by BattleOfTheStart, so there is nothing to undo here.
        if (!bootstrap) {
            return;
        }
        const auto battle = New<KothChallengeBattleGameState::TransitionContext>();
        battle->StartBattleResponse = reply;
        battle->TelemetryInfo = SendBattlePrepareTelemetry(
            *request, _accountPrefs->GetPlayerString("LAST_KOTH_RANK"), "KOTH_CHALLENGE", nullptr);
        battle->LoadingTimer.Start();
        _remoteBattleStateTransitionController->EnterState<KothChallengeBattleGameState>(
            RemoteBattleStateTransitionController::Context(*reply, bootstrap), battle);
    };
    // Leads back to the opponent's profile once the text is acknowledged. As in the attack on a
    // place, a lost answer is shown too, because the way back hangs on that dialog.
    const auto refused = [this, challenge](int64_t code) {
        const ScrimHold answered = StartAnswered();
        LogInfo("Failure response in koth challenge battle start, code: {0}", code);
        StartEnded();
        _startGuard->Failed(code);
        _dialogManager->Alert(
            ReplyCodeText(code),
            {this, [this, challenge] {
                 _stateHistoryTracker->NavigateBackTo<PlayerProfileGameState>(
                     New<PlayerProfileGameState::RemotePlayerTransitionContext>(challenge->OpponentId));
             }});
    };
    _startScrim.Take(_dispatchSystem.Get());
    _battleService->KothChallengeBattleStart(request,
                                             {.success = {this, started},
                                              .failure = {this, refused},
                                              .silence = {this, &SquadSelectController::IsShutdown}});
}

// --- Squad telemetry

void SquadSelectController::SendSquadTelemetry(int64_t referenceId, const std::string& name,
                                               const std::string& st3, const std::vector<uint64_t>& unitIds,
                                               uint64_t leaderUnitId, const std::vector<uint64_t>& spellIds,
                                               OrderedMap<std::string, Any> baseData) {
    // Collects all events first and sends them afterwards, units before spells and each in the
    // order of its id list.
    std::vector<AnalyticsData> unitEvents;
    for (const uint64_t unitId : unitIds) {
        const OwnedUnit unit = GetUnit(unitId);
        // An id that the player no longer has a record for is left out; the other units are still
        // reported.
        if (!unit) {
            continue;
        }
        AnalyticsData data = Serverproto::ToTelemetryData(*unit);
        data["LEADER_CHAR"] = static_cast<int32_t>(unitId == leaderUnitId ? 1 : 0);
        data["COLOR"] = _gamedataDc->GetUnitAffinityCategoryId(unitId);
        // Added last, so a key in the base data replaces the value of the same name from the unit.
        // The leader mark and the colour could be overwritten this way too, which matters when new
        // base keys are chosen.
        for (const auto& [key, value] : baseData) {
            data[key] = value;
        }
        unitEvents.push_back(std::move(data));
    }
    std::vector<AnalyticsData> spellEvents;
    for (const uint64_t spellId : spellIds) {
        // Treated like the units: a spell that cannot be found is skipped without stopping the
        // rest.
        const OwnedSpell spell = _playerDC->GetSpell(spellId);
        if (!spell) {
            continue;
        }
        AnalyticsData data = Serverproto::ToTelemetryData(*spell);
        for (const auto& [key, value] : baseData) {
            data[key] = value;
        }
        spellEvents.push_back(std::move(data));
    }
    for (AnalyticsData& data : unitEvents) {
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{referenceId, name, "PROG", "CHOOSE_CHAR", st3,
                                                          std::nullopt, std::move(data)});
    }
    for (AnalyticsData& data : spellEvents) {
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{referenceId, name, "PROG", "CHOOSE_SPELL", st3,
                                                          std::nullopt, std::move(data)});
    }
}

// --- The friendly challenge's side of the squad

void SquadSelectController::SendSquadToSocialPvpPlayer(const std::string& challengeId, Action finished) {
    const auto request = NewMessage<Serverproto::SocialPvpSquadUpdateRequest>();
    // The opponent's preview is built from such an update, so the whole squad is sent each time
    // and not just the slot that changed.
    PopulateBattleRequestSquad(*request->mutable_units(), *request->mutable_spells());
    request->set_challenge_id(challengeId);
    request->set_leader_unit(SquadLeaderUnitId());
    // Read when the request is built, so the bolster flag has to be set before this is called, as
    // the lobby handler below does.
    request->set_isbolsterapplied(_isSocialPvpBolsterApplied);
    _playerService->SocialPvpSquadUpdate(
        request, {.success = {this, [this] { LogInfo("Squad sent"); }},
                  .failure = {this, [this](int64_t code) { LogError("Eror while sending squad {0}", code); }},
                  .done = {this,
                           [finished] {
                               // The action may be empty, as the handler of an accepted challenge
                               // passes none. It runs in done and not in success, so the
                               // bolstering jobs do not wait forever for a squad that could not be
                               // sent.
                               if (finished) {
                                   finished();
                               }
                           }},
                  .silence = {this, &SquadSelectController::IsShutdown}});
}

void SquadSelectController::StartSocialPvpBattle(const State::SocialPvpContext& context) {
    // One match request at a time. The flag is set just before the call and cleared on a refusal
    // or an unusable reply; after a success it stays set, since the battle state takes over from
    // this screen.
    if (_socialPvpFindMatchRPCInProgress) {
        return;
    }
    _dispatchSystem->Dispatch(DSocialPvpBattleStarted{});
    const auto request = SquadStartRequest<Serverproto::SocialPvpMatchRequest>();
    request->set_isbolsterapplied(_isSocialPvpBolsterApplied);
    request->set_challenge_id(context.ChallengeId);
    // The challenge's id and mode are read from this when the answer comes, after the parameter's
    // reference may have ended.
    const Ref<State::SocialPvpContext> social = Cast<State::SocialPvpContext>(_context);
    const auto matched = [this, request, social](const Message<Serverproto::SocialPvpMatchResponse>& reply) {
        const ScrimHold answered = StartAnswered();
        _kelvoSdk->SetUserAttribute("SOCIAL_PVP_LAST_TS", Clock::UtcNow());
        SquadSaved(*social, *request);
        // Empty bytes parse as an empty bootstrap, so a reply that reports a failure without any would
        // otherwise enter a battle that has none.
        const bool failedWithoutBattle =
            reply->result() != Serverproto::MATCHMAKER_RESULT_SUCCESS && reply->bootstrap_bytes().empty();
        // A null here joins the case of bytes that cannot be parsed, so both end in the branch
        // below. A failure that does bring bytes is still parsed and may enter the battle.
        const Message<Serverproto::BattleLib_Bootstrap> bootstrap =
            failedWithoutBattle ? nullptr : ProtoUtil::TryParseBattleData(reply->bootstrap_bytes());
        if (!bootstrap) {
            LogError("Failed to parse socail pvp battledata");
            StartEnded();
            // As after a refusal: left set, the flag would keep Battle from ever working on this screen.
            _socialPvpFindMatchRPCInProgress = false;
            return;
        }
        const auto battle = New<SocialPvpBattleGameState::TransitionContext>();
        battle->FindMatchResponse = reply;
        battle->BattleData = bootstrap;
        OrderedMap<std::string, Any> baseData;
        // Read when the answer arrives, not when the request was built.
        baseData.insert_or_assign("Bolstered", Any(_isSocialPvpBolsterApplied));
        baseData.insert_or_assign("BATTLE_ID", Any(reply->battle_id()));
        // The seconds left until the battle had to start are reported as the event's value, which
        // shows how close to the limit the player pressed Battle.
        battle->TelemetryInfo = SendBattlePrepareTelemetry(
            *request, social->ChallengeId, "FRIENDLY_BRAWL", nullptr,
            TimeReaminingTill(_socialPvpBattleCountDownTimer), std::move(baseData));
        battle->LoadingTimer.Start();
        _remoteBattleStateTransitionController->EnterState<SocialPvpBattleGameState>(
            RemoteBattleStateTransitionController::Context(*reply, bootstrap), battle);
    };
    // Once the start is ended and the flag cleared, the count-down decides. After it has run out
    // the challenge cannot be started any more and the player leaves for the friendly battles;
    // before that the player stays and may try again.
    const auto refused = [this](int64_t code) {
        const ScrimHold answered = StartAnswered();
        LogInfo("Failure response in social pvp  code: {0}", code);
        StartEnded();
        _startGuard->Failed(code);
        _socialPvpFindMatchRPCInProgress = false;
        if (Chronos::SyncedRealTimeUtc() > Chronos::FromServerTimestampS(_socialPvpBattleCountDownTimer)) {
            LeaveForTheFriendlyBattles(Serverproto::Error);
        } else if (!InternalServiceError::IsUnanswered(code)) {
            _dialogManager->Alert(ReplyCodeText(code));
        }
    };
    // Set before the call is made, so an answer that clears it cannot be overtaken by this line.
    _socialPvpFindMatchRPCInProgress = true;
    _startScrim.Take(_dispatchSystem.Get());
    _battleService->SocialPvpMatch(request, {.success = {this, matched},
                                             .failure = {this, refused},
                                             .silence = {this, &SquadSelectController::IsShutdown}});
}

void SquadSelectController::HandleDispatchAction(DSocialPvpInviteStatusUpdatedDynamicMessageAction action) {
    const auto social = Cast<State::SocialPvpContext>(_context);
    // Messages about other challenges can arrive while this screen is open, and acting on them
    // would change the state of the wrong one.
    if (!social || social->ChallengeId != action.ChallengeId) {
        return;
    }
    switch (action.Status) {
        case Serverproto::CHALLENGE_ACCEPTED:
        case Serverproto::CHALLENGE_RESUME: {
            // The same answer told again by the network changes nothing: a new one brings a new count-down.
            if (_isSocialPvpChallengeAccepted &&
                _socialPvpBattleCountDownTimer == action.BattleStartExpiryUtc) {
                // Leaves without an alert and without sending the squad again.
                break;
            }
            const std::string username =
                action.ChallngerPlayerProfile ? action.ChallngerPlayerProfile->username() : std::string();
            _dispatchSystem->Dispatch(
                DAlertTextAction{_lm->Localize(action.Status == Serverproto::CHALLENGE_ACCEPTED
                                                   ? "SOCIAL_PVP_ALERT_CHALLENGE_ACCEPTED"
                                                   : "SOCIAL_PVP_ALERT_CHALLENGE_RESUMED",
                                               LiteralText(username)),
                                 DAlertTextViewConfig::Negative});
            // The times are written to the context, and the expiry of the battle's start is kept
            // in the controller as well, where the repeat check above, the refusal of a match and
            // the telemetry read it.
            social->InviteExpiryTimeStamp = action.InviteExpiryUtc;
            social->BattleStartCountDownExpiryTimeStamp = action.BattleStartExpiryUtc;
            // From here on PassesAllBattleRestrictions lets a sent challenge through, so the
            // button is refreshed after this and not before.
            _isSocialPvpChallengeAccepted = true;
            _socialPvpBattleCountDownTimer = action.BattleStartExpiryUtc;
            RefreshBattleButton();
            // The opponent has seen no squad from this side until now, as changes are passed on
            // just for an accepted challenge. Nothing waits for the sending to finish, so no
            // action is given.
            SendSquadToSocialPvpPlayer(social->ChallengeId, nullptr);
            break;
        }
        // Both mean that the battle will not take place, and both end with the same dialog and the
        // way back.
        case Serverproto::CHALLENGE_REJECTED:
        case Serverproto::CHALLENGE_CANCELED:
            ShowRejectErrorDialog();
            break;
        default:
            break;
    }
}

void SquadSelectController::HandleDispatchAction(DSocialPvpSquadUpdateDynamicMessage action) {
    const auto social = Cast<State::SocialPvpContext>(_context);
    // Besides messages about another challenge this drops those that come while there is no view
    // to show them.
    if (!social || social->ChallengeId != action.ChallengeId || !_view) {
        return;
    }
    // The records come straight from the message, so their partial fields are bound before the
    // view reads them.
    for (const auto& unit : action.Units) {
        Serverproto::BindPartialFields(*unit);
    }
    for (const auto& spell : action.Spells) {
        Serverproto::BindPartialFields(*spell);
    }
    _view->ShowOpponentPreview(action.Username, action.Units, action.Spells, action.LeaderUnit, std::nullopt,
                               nullptr);
    _view->EnableBolsteredLabel(action.IsBolsterApplied);
    _view->SlideInOpponentContainer();
    // An opponent who has cleared the squad sends an empty list; the preview is then turned off
    // although the container has slid in.
    _view->EnableOpponentSquadPreview(!action.Units.empty());
}

// Follows the bolstering from its start to its end. It is marked as running while the cost is
// checked; a passed check raises the squad and sends it, and a failed or cancelled one goes
// straight to the common end in completed.
void SquadSelectController::HandleDispatchAction(DSocialPvPLobbyAction action) {
    using enum DSocialPvPLobbyAction::State;
    // The common end: the running mark is removed before the button is refreshed, and the
    // completion is announced last, so listeners find the button's state up to date.
    const auto completed = [this] {
        _isBolstering = false;
        RefreshBattleButton();
        _dispatchSystem->Dispatch(DSocialPvPLobbyAction{BolsterCompleted});
    };
    switch (action.BolsterState) {
        case BolsterStarted:
            _isBolstering = true;
            RefreshBattleButton();
            break;
        case BolsterCostCheckPass: {
            // Set before the jobs are added, because the squad update among them reads it and must
            // tell the opponent that the bolster applies.
            _isSocialPvpBolsterApplied = true;
            const auto social = Cast<State::SocialPvpContext>(_context);
            if (!social) {
                break;
            }
            // Getting the raised units and spells is added ahead of sending the squad. Each job
            // reports through the action it is handed, and the common end runs after them, so the
            // mark stays on until the round trips are over.
            const auto jobs = New<AsyncJobExecutor>();
            jobs->Add({this, [this](Action finished) { GetMaxedUnitsAndSpells(finished); }});
            jobs->Add({this, [this, social](Action finished) {
                           SendSquadToSocialPvpPlayer(social->ChallengeId, finished);
                       }});
            jobs->Execute({this, completed});
            break;
        }
        case BolsterCostCheckFail:
        case BolsterCancelled:
            // No job was started, so the end follows at once. The applied flag is not touched: a
            // bolster bought earlier remains in force.
            completed();
            break;
        // This value is dispatched by completed itself. Answering it by calling completed again
        // would go round without end.
        case BolsterCompleted:
            break;
    }
}

int64_t SquadSelectController::TimeReaminingTill(int64_t serverTimestampS) {
    const TimeSpan remaining = Chronos::FromServerTimestampS(serverTimestampS) - Chronos::SyncedRealTimeUtc();
    return static_cast<int64_t>(remaining.TotalSeconds());
}

// The code does no more than choose the text. Leaving hangs on the acknowledgement, so the player
// can read why the challenge ended before the screen changes to the friendly battles.
void SquadSelectController::LeaveForTheFriendlyBattles(int64_t code) {
    _dialogManager->Alert(_lm->Localize(RpcExtensions::GetLocalizationKey(code)),
                          {this, [this] {
                               _stateHistoryTracker->NavigateBackTo<SocialGameState>(
                                   New<SocialPvpModeGameState::SocialPvpContext>());
                           }});
}

// The invitation ran out before it was answered; the player reads that and is led out.
void SquadSelectController::ShowDialog() {
    LeaveForTheFriendlyBattles(SOCIAL_PVP_INVITE_EXPIRED);
}

// Used for a cancelled challenge as well as a rejected one, so both show the text of a rejection.
void SquadSelectController::ShowRejectErrorDialog() {
    LeaveForTheFriendlyBattles(SOCIAL_PVP_INVITE_REJECTED);
}

}  // namespace Taviolo
