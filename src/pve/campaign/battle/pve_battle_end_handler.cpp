/*
 * Turns the end of a campaign battle into one server request, and a successful response into
 * telemetry, two stored preferences and a move to the results screen. A finished battle and a quit
 * one both go through SendBattleEnd, which captures in its success callback what the response
 * handler needs. BattleEndSucceeded logs and writes the preferences first, then checks whether the
 * battle has gone, and after that works out the next battle and leaves. The transition context
 * supplies the address, squad and telemetry info at both ends of the request.
 */
#include "pve/campaign/battle/pve_battle_end_handler.h"

#include "app/services/telemetry_translator.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/services/battle.h"
#include "battle/services/battle_handler.h"
#include "engine/core/strings.h"
#include "framework/prefs/account_prefs.h"
#include "framework/rpc/service_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/battle_service.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "pve/campaign/model/campaign_extensions.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

namespace {
constexpr const char* ITEM_FIND_RPC = "item_find";
constexpr const char* HARD_MARKER = "HARD";
}  // namespace

void PveBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    SendBattleEnd(OutcomeOf(*battleEnded), battleEnded->reason(), false);
}

void PveBattleEndHandler::BattleQuit() {
    // A quit battle has no event to take a result from, so a default Outcome and reason go down
    // the same path; the quit flag is what tells the two apart later.
    SendBattleEnd(Outcome{}, BattleUpdate::BattleEnded::Default, true);
}

void PveBattleEndHandler::SendBattleEnd(const Outcome& outcome, BattleUpdate::BattleEnded::Reason reason,
                                        bool quit) {
    const auto request = NewMessage<Serverproto::PveBattleEndRequest>();
    Fill(*request, outcome);
    // Read before the request is sent and carried by value in the callback, so WIN_STATUS_PRE
    // reports the stars held before this battle whatever the progress says when the response
    // arrives.
    const auto previousProgress = _playerDc->GetCampaignProgress(*_context->CampaignIdentifier);
    const uint64_t previousStars = previousProgress ? previousProgress->star_level() : 0;
    // A missing record and one with 0 stars count alike. The outcome plays no part, so a loss or a
    // quit on such a battle drops the cached answers too.
    if (!previousProgress || previousProgress->star_level() == 0) {
        _dispatch->Dispatch(DExpireRpcCacheAction{ITEM_FIND_RPC});
    }
    const bool delayExit = !quit;
    const auto succeeded = [this, request, reason, quit, delayExit,
                            previousStars](const Message<Serverproto::PveBattleEndResponse>& response) {
        BattleEndSucceeded(request, response, reason, quit, delayExit, previousStars);
    };
    // Never silenced: the progress and the last battle are written even after the battle has gone.
    _battleService->PveBattleEnd(request,
                                 {.success = {this, succeeded}, .failure = ExitOnFailure("End battle")});
}

void PveBattleEndHandler::BattleEndSucceeded(const Message<Serverproto::PveBattleEndRequest>& request,
                                             const Message<Serverproto::PveBattleEndResponse>& response,
                                             BattleUpdate::BattleEnded::Reason reason, bool quit,
                                             bool delayExit, uint64_t previousStars) {
    LogBattleComplete(*request, response, quit, previousStars);
    const Message<Serverproto::CampaignIdentifier>& identifier = _context->CampaignIdentifier;
    _accountPrefs->SetPlayerString(PlayerPrefsKeys::LAST_PVE_BATTLE_ID,
                                   _telemetryTranslator->TelemetryBattleId(identifier));
    const Gamedata::Campaign* campaign = _gamedataDc->GetCampaign(identifier->campaign_id());
    _accountPrefs->SetPlayerString(GamedataDomainController::GetPlayerPrefsKey(campaign),
                                   PlayerPrefsKeys::ConvertCampaignIdentifierToPlayerPrefsValue(identifier));
    // The steps above are wanted even when the player has left; those below move to another
    // screen, which must not happen once the battle has gone.
    if (IsBattleGone()) {
        return;
    }

    const DCampaignAddress current = DCampaignAddress::FromProto(*identifier);
    std::optional<DCampaignAddress> next;
    // These defaults serve a loss, a quit and a win with no open battle after it: the results
    // continue to the map at the battle just fought.
    DCampaignAddress continueAddress = current;
    auto viewMode = CampaignGameState::Context::ViewMode::Map;
    if (!quit && request->win()) {
        const uint64_t activityId = _gamedataDc->GetCampaignNodeRewardPlayerActivityId(current);
        if (!_playerDc->GetActivity(activityId)) {
            const DCampaignAddress candidate = _gamedataDc->GetNextNode(current);
            const auto progress = _playerDc->GetCampaignProgress(candidate);
            // A battle that a node's reward, waiting to be claimed, keeps shut on the map is neither offered
            // nor opened: the player claims the reward first.
            if (progress &&
                CampaignExtensions::IsBattleUnlocked(candidate, progress, *_gamedataDc, *_playerDc)) {
                next = candidate;
                // An open next battle is offered either way, but the continuation moves to it only
                // while it has no stars. If it holds 2 stars, next is set and continueAddress
                // stays at current; with 0 stars, continuing opens its details.
                if (progress->star_level() == 0) {
                    continueAddress = candidate;
                    viewMode = CampaignGameState::Context::ViewMode::BattleDetails;
                }
            }
        }
    }
    const DGameStateEnvelope continueState{TypeOf<CampaignGameState>(),
                                           New<CampaignGameState::Context>(continueAddress, viewMode)};
    const auto resultsContext = New<BattleResultsGameState::CampaignTransitionContext>(
        _context->SquadInfo, current, next, request->win(), reason,
        static_cast<int32_t>(request->star_level()), Share(response->inventory_delta()), continueState, true);
    _battleHandler->ExitBattle(TypeOf<BattleResultsGameState>(), delayExit, resultsContext);
}

void PveBattleEndHandler::LogBattleComplete(const Serverproto::PveBattleEndRequest& request,
                                            const Message<Serverproto::PveBattleEndResponse>& response,
                                            bool quit, uint64_t previousStars) {
    const Ref<TelemetryInfo>& info = _context->TelemetryInfo;
    // Without telemetry info the marketing attributes are skipped as well as the two log calls.
    if (!info) {
        return;
    }
    LogBattleCompleted(*info, request.win(), quit,
                       StarsOrEncounterReached(request.win(), request.star_level()),
                       {{"WIN_STATUS_PRE", Any(previousStars)}});
    LogBattleDelta(*info, Share(response->inventory_delta()));
    SetMarketingAttributes(request.win());
}

void PveBattleEndHandler::SetMarketingAttributes(bool win) {
    const Gamedata::Campaign* campaign =
        _gamedataDc->GetCampaign(_context->CampaignIdentifier->campaign_id());
    // The attribute names are built from this name, so a campaign that isn't found or has none
    // sets no attributes.
    if (campaign == nullptr || Str(campaign->DeruzuvName()).empty()) {
        return;
    }
    const std::string name(Str(campaign->DeruzuvName()));
    if (const auto node = _playerDc->GetHighestUnlockedNode(campaign->Id())) {
        _kelvoSdk->SetUserAttribute(name + "_PROG", _telemetryTranslator->DeruzuvCampaignId(*node));
    }
    // The two streaks exclude each other: a win adds 1 to the win streak and puts the loss streak
    // back to 0, and a loss does the reverse. A name with the marker anywhere in it, in that exact
    // case, keeps no streaks but still gets the other attributes.
    if (name.find(HARD_MARKER) == std::string::npos) {
        const std::string winStreak = name + "_WIN_STREAK";
        const std::string lossStreak = name + "_LOSS_STREAK";
        _kelvoSdk->IncrementUserAttribute(win ? winStreak : lossStreak, int32_t{1});
        _kelvoSdk->SetUserAttribute(win ? lossStreak : winStreak, int32_t{0});
    }
    if (campaign->TrackParticipationTime()) {
        _kelvoSdk->SetUserAttribute("PARTICIPATED_" + name + "_CAMPAIGN", Clock::UtcNow());
    }
}

}  // namespace Taviolo
