#include "pve/campaign/battle/pve_battle_end_handler.h"

#include "app/services/telemetry_translator.h"
#include "battle/model/battle_extensions.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/services/battle.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/services/battle_handler.h"
#include "engine/core/strings.h"
#include "framework/prefs/account_prefs.h"
#include "framework/rpc/service_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/battle_service.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

class HomeGameState;

namespace {
constexpr const char* ITEM_FIND_RPC = "item_find";
constexpr const char* HARD_MARKER = "HARD";
}  // namespace

void PveBattleEndHandler::HandleBattleEnd(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    const auto request = NewMessage<Serverproto::PveBattleEndRequest>();
    request->set_win(battleEnded->winning_team() == _battle->PlayerTeamId());
    request->set_star_level(BattleExtensions::StarsWon(*battleEnded, _battle->PlayerTeamId()));
    Serverproto::BattleService::GetBattleActivityResults(request->mutable_activity_results(),
                                                         _battle->PlayerId(), *battleEnded);
    SendBattleEnd(request, battleEnded->reason(), false);
}

void PveBattleEndHandler::HandleBattleQuit() {
    const auto request = NewMessage<Serverproto::PveBattleEndRequest>();
    request->set_win(false);
    request->set_star_level(0);
    SendBattleEnd(request, BattleUpdate::BattleEnded::Default, true);
}

void PveBattleEndHandler::SendBattleEnd(const Message<Serverproto::PveBattleEndRequest>& request,
                                        BattleUpdate::BattleEnded::Reason reason, bool quit) {
    const auto previousProgress = _playerDc->GetCampaignProgress(*_context->CampaignIdentifier);
    const uint64_t previousStars = previousProgress ? previousProgress->star_level() : 0;
    if (!previousProgress || previousProgress->star_level() == 0) {
        _dispatch->Dispatch(DExpireRpcCacheAction{ITEM_FIND_RPC});
    }
    const bool delayExit = !quit;
    const auto succeeded = [this, request, reason, quit, delayExit,
                            previousStars](const Message<Serverproto::PveBattleEndResponse>& response) {
        BattleEndSucceeded(request, response, reason, quit, delayExit, previousStars);
    };
    const auto failed = [this, delayExit](int64_t code) {
        LogError("End battle call failed, code: {0}", code);
        if (!_battle->IsShutdown()) {
            _battleHandler->ExitBattle(TypeOf<HomeGameState>(), delayExit, nullptr);
        }
    };
    // Never silenced: the progress and the last battle are written even after the battle has gone.
    _battleService->PveBattleEnd(
        request,
        {.success = {this, succeeded}, .failure = {this, failed}, .silence = {this, [] { return false; }}});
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
    if (_battle->IsShutdown()) {
        return;
    }

    const DCampaignAddress current = DCampaignAddress::FromProto(*identifier);
    std::optional<DCampaignAddress> next;
    DCampaignAddress continueAddress = current;
    auto viewMode = CampaignGameState::Context::ViewMode::Map;
    if (!quit && request->win()) {
        const uint64_t activityId = _gamedataDc->GetCampaignNodeRewardPlayerActivityId(current);
        if (!_playerDc->GetActivity(activityId)) {
            const DCampaignAddress candidate = _gamedataDc->GetNextNode(current);
            if (const auto progress = _playerDc->GetCampaignProgress(candidate)) {
                next = candidate;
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
    if (!info) {
        return;
    }
    const int64_t value = request.win() ? static_cast<int64_t>(request.star_level())
                                        : static_cast<int64_t>(_battleHandler->CurrentEncounterIndex());
    AnalyticsData data = info->BaseData;
    data.insert_or_assign("BATTLE_OUTCOME",
                          Any(_telemetryTranslator->TelemetryBattleOutcome(request.win(), quit)));
    data.insert_or_assign("WIN_STATUS_PRE", Any(previousStars));
    data.insert_or_assign("PLAY_SPEED", Any(AutoBattle::TimeScaleOf(_autoBattleController->Speed())));
    data.insert_or_assign("AUTO_PLAY",
                          Any(static_cast<int32_t>(_autoBattleController->AutoBattleEverEnabled() ? 1 : 0)));
    _dispatch->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = info->RefId,
                                                .Name = info->Name,
                                                .St1 = "PROG",
                                                .St2 = "BATTLE_COMPLETED",
                                                .St3 = info->St3,
                                                .Val = value,
                                                .Data = std::move(data)});
    _dispatch->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = info->RefId,
                                                         .Name = info->Name,
                                                         .St3 = info->St3,
                                                         .Delta = Share(response->inventory_delta()),
                                                         .Data = info->BaseData});
    SetMarketingAttributes(request.win());
}

void PveBattleEndHandler::SetMarketingAttributes(bool win) {
    const Gamedata::Campaign* campaign =
        _gamedataDc->GetCampaign(_context->CampaignIdentifier->campaign_id());
    if (campaign == nullptr || Str(campaign->DeruzuvName()).empty()) {
        return;
    }
    const std::string name(Str(campaign->DeruzuvName()));
    if (const auto node = _playerDc->GetHighestUnlockedNode(campaign->Id())) {
        _kelvoSdk->SetUserAttribute(name + "_PROG", _telemetryTranslator->DeruzuvCampaignId(*node));
    }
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
