/*
 * Takes the player's pending level-up, reports it to analytics and shows it in a popup view.
 * Initialize checks that both a level-up and an active season exist, logs according to the type of
 * the transition context, and then loads the view. FinishInitialization runs once the view has
 * loaded, fills it and only then clears the pending level-up. Buttons in the view come back as
 * actions, which open either the info popup or the store.
 */
#include "events/season_pass/level_up/passport_season_level_up_controller.h"

#include "events/season_pass/info/passport_season_info_controller.h"
#include "events/season_pass/level_up/passport_season_level_up_view.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_controller.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(PassportSeasonLevelUpController);

namespace {

/// What the level-up's analytics call the way the level came; empty for none.
const char* SourceItem(PassportSeasonLevelUpController::LevelUpSource source) {
    using enum PassportSeasonLevelUpController::LevelUpSource;
    // Each enumerator has its own case and there is no default, so a compiler that warns about
    // unhandled enumerators will point here when a source is added.
    switch (source) {
        case XpEarned:
            return "Free";
        case BoughtFromLevelsView:
            return "Paid_RewardsScreen";
        case BoughtFromActivitiesView:
            return "Paid_QuestsScreen";
        case BoughtFromMultiRewardView:
            return "Paid_TierItemScreen";
        case INVALID:
            break;
    }
    return "";
}

// Taken by value and moved into the map, so callers can pass a string or a literal alike.
AnalyticsData TierData(std::string item) {
    AnalyticsData data;
    data.insert_or_assign("ITEM", Any(std::move(item)));
    data.insert_or_assign("ITEM_CATEGORY", Any(std::string("PassholderTier")));
    return data;
}

}  // namespace

// Both early exits call completed before Close, so whoever waits for the transition is told even
// though no view gets loaded. Keep that pair on any new exit.
void PassportSeasonLevelUpController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const Message<Serverproto::PassportSeasonLevelUp> levelUp = _playerDC->PendingPassportSeasonLevelUp();
    if (!levelUp) {
        LogError("No pending passport level up data");
        completed();
        Close();
        return;
    }
    const PassportSeasonUtility::Season season = _passportSeasonUtility->GetCurrentActivePassportSeason();
    if (season == nullptr) {
        LogError("No valid passport season for level up");
        // The season ended while its level came: its rewards are in the inventory, and the next season must
        // not celebrate them as its own.
        _playerDC->ClearPendingPassportLevelUp();
        completed();
        Close();
        return;
    }
    const Message<Serverproto::InventoryDelta> delta = Share(levelUp->inventory_delta());
    // The two context types are unrelated siblings, so the type of the context chooses which log
    // is written. A context of neither type, or none, logs nothing, yet the popup is still shown
    // as an ordinary level-up.
    const auto backfill = Cast<BackfillRewardsContext>(context);
    if (const auto telemetry = Cast<TelemetryContext>(context)) {
        LogLevelUpTelemetry(*telemetry, season, delta);
    } else if (backfill) {
        LogBackfillTelemetry(*backfill, season, delta);
    }
    const bool isBackfill = static_cast<bool>(backfill);
    // Loading ends in a callback, so the level-up and completed are captured by value to outlive
    // this call. completed runs last, when the view already has its data.
    LoadView<PassportSeasonLevelUpView>(
        {this, [this, levelUp, season, isBackfill, completed](const Ref<PassportSeasonLevelUpView>& view) {
             _levelUpView = view;
             FinishInitialization(levelUp, season, isBackfill);
             completed();
         }});
}

// Gathers what the player misses and hands it to the view. A pass the player has yields an empty
// list without a lookup: with isGold true and isPlatinum false, missingGold is empty and only the
// Platinum rewards are fetched.
void PassportSeasonLevelUpController::FinishInitialization(
    const Message<Serverproto::PassportSeasonLevelUp>& levelUp, PassportSeasonUtility::Season season,
    bool isBackfill) {
    const bool isGold = _passportSeasonUtility->IsPlayerGoldForCurrentPassportSeason();
    const bool isPlatinum = _passportSeasonUtility->IsPlayerPlatinumForCurrentPassportSeason();
    const auto missingGold = isGold ? PassportSeasonLevelUpView::ItemCounts{}
                                    : _passportSeasonUtility->GetMissingOutPremiumRewards(
                                          season, PassportSeasonOwnershipLevel::Gold);
    const auto missingPlatinum = isPlatinum ? PassportSeasonLevelUpView::ItemCounts{}
                                            : _passportSeasonUtility->GetMissingOutPremiumRewards(
                                                  season, PassportSeasonOwnershipLevel::Platinum);
    _levelUpView->SetData(season, _passportSeasonUtility->GetPlayerPassportSeasonLevel(season), isBackfill,
                          isGold, isPlatinum, season->PlatinumLevelRequirement());
    _levelUpView->SetRewards(*levelUp, missingGold, missingPlatinum);
    // Cleared last, after the view has received the rewards. If the load never gets this far, the
    // level-up stays pending instead of being lost.
    _playerDC->ClearPendingPassportLevelUp();
}

void PassportSeasonLevelUpController::TickUpdate() {
    // Ticks can arrive while the view is still loading, or after Initialize has given up, and then
    // there is no view to pass them to.
    if (_levelUpView) {
        _levelUpView->TickUpdate();
    }
}

void PassportSeasonLevelUpController::LogLevelUpTelemetry(const TelemetryContext& context,
                                                          PassportSeasonUtility::Season season,
                                                          const Message<Serverproto::InventoryDelta>& delta) {
    const int level = _passportSeasonUtility->GetPlayerPassportSeasonLevel(season);
    const std::string name = std::to_string(season->Id());
    const std::string item = SourceItem(context.LevelSource);
    // An INVALID source gives an empty name and skips all three log actions, but not the user
    // attribute set after this block.
    if (!item.empty()) {
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = context.TelemetryRefId,
                                                          .Name = name,
                                                          .St1 = "PROG",
                                                          .St2 = "COMPLETED",
                                                          .St3 = "PASSHOLDER",
                                                          .Val = level,
                                                          .Data = TierData(item)});
        // Platinum is tested first, so a player for whom both checks hold is reported as Platinum
        // and not as Plus.
        const char* claim =
            _passportSeasonUtility->IsPlayerPlatinumForCurrentPassportSeason() ? "Claim_Single_Platinum"
            : _passportSeasonUtility->IsPlayerGoldForCurrentPassportSeason()   ? "Claim_Single_Plus"
                                                                               : "Claim_Single_Free";
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = context.TelemetryRefId,
                                                          .Name = name,
                                                          .St1 = "PROG",
                                                          .St2 = "REWARD_CLAIMED",
                                                          .St3 = "PASSHOLDER",
                                                          .Val = level,
                                                          .Data = TierData(claim)});
        // Carries the same reference id and season name as the two events above, so that the items
        // gained can be matched to the level that brought them.
        _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
            .ReferenceId = context.TelemetryRefId, .Name = name, .St3 = "PASSHOLDER", .Delta = delta});
    }
    // Stands outside the condition so that the stored tier follows the player's level whatever the
    // source was.
    _kelvoSdk->SetUserAttribute("PASSHOLDER_TIER", static_cast<int32_t>(level));
}

// Logs one claim for the whole batch of levels, under the reference of the purchase that brought
// them. Unlike a single level-up, there is no COMPLETED event, and the level sent is the one the
// player has now.
void PassportSeasonLevelUpController::LogBackfillTelemetry(
    const BackfillRewardsContext& context, PassportSeasonUtility::Season season,
    const Message<Serverproto::InventoryDelta>& delta) {
    const int level = _passportSeasonUtility->GetPlayerPassportSeasonLevel(season);
    const std::string name = std::to_string(season->Id());
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = context.TelemetryRefId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = "REWARD_CLAIMED",
                                                      .St3 = "PASSHOLDER",
                                                      .Val = level,
                                                      .Data = TierData("Claim_Multi")});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = context.TelemetryRefId, .Name = name, .St3 = "PASSHOLDER", .Delta = delta});
}

void PassportSeasonLevelUpController::HandleDispatchAction(DPassportSeasonLevelUpViewAction action) {
    if (action.ActionType == DPassportSeasonLevelUpViewAction::Type::Info) {
        _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<PassportSeasonInfoController>()});
        return;
    }
    // Everything but Info ends up here, so a new action type would open the store on its pass tab
    // unless it is handled above.
    EnterState<StoreGameState>(New<StoreGameState::DeepLinkToTabContext>(
        OrEmpty(_gamedataDC->Constants().StoreTabs()).PassportTab()));
}

}  // namespace Taviolo
