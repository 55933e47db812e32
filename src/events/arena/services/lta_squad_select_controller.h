#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/squad/squad_select_controller.h"
#include "events/arena/model/lta_actions.h"
#include "events/arena/model/lta_battle_costs.h"
#include "events/arena/model/lta_units_rewards_tab_rules.h"
#include "events/arena/squad/lta_spell_list_controller.h"
#include "events/arena/squad/lta_unit_list_controller.h"
#include "events/arena/widgets/lta_footer_view.h"
#include "framework/dialogs/scrim_hold.h"

namespace Serverproto {
class LtaService;
}  // namespace Serverproto

namespace Taviolo {

class DailyPvpRewardHelper;
class EventDomainController;
class LeaderboardChallengeDomainController;
class LtaPhaseController;
class LtaSquadSelectView;
class UnansweredCallGuard;
struct DLtaPhaseElapsedAction;

/// The squad screen of a limited-time arena. The squad is built from the arena's own units and spells, and
/// a unit that has fought its free battles rests until a cooldown ends or a paid refresh ends it early.
/// When the arena's active phase ends, the screen leaves for the arena's next screen.
class LtaSquadSelectController final
    : public SquadSelectController,
      public Handles<DLtaPvpLobbyViewAction, DLtaFooterViewAction, DLtaSquadSelectUnitSlotAction,
                     DLtaConfirmBattlePopUpViewAction, DLtaJoinedAction, DLtaJoinFailedAction,
                     DLtaPhaseElapsedAction, DLtaLeaderboardProgressWidgetAction> {
public:
    using LtaUnitsRefreshContext = Taviolo::LtaUnitsRefreshContext;
    using RefreshOrigin = LtaUnitsRefreshContext::RefreshOrigin;
    using LtaStaminaPurchaseWithGemsAttemptContext = Taviolo::LtaStaminaPurchaseWithGemsAttemptContext;
    using LtaJoinContext = Taviolo::LtaJoinContext;
    using RefreshedCallback = Callback<void(bool)>;

    void Initialize(const Ref<GameStateTransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;
    /// The slots hold their units only from here on, and show their rests and prices.
    void FinishFeatureInitialization() override;

    /// The arena has changed its phase, and the screen is being left for it.
    bool IsLeavingForPhaseChange() const { return _leavingStateFromPhaseChange; }
    bool LeavingStateFromPhaseChange() const { return _leavingStateFromPhaseChange; }

    /// Never-fought units first, then those that can still be refreshed, then by the end of their rest.
    static void SortByStamina(std::vector<OwnedUnit>& units, const EventDomainController& eventDc,
                              uint64_t arenaId);

protected:
    void HandleBackButton(const Ref<UI::AView>& view) override;
    void RestorePopupHistory(const Ref<GameStateTransitionContext>& context, Action completed) override;
    void AddInitializeAsyncJobs(AJobExecutor& executor) override;
    void OnInitializeAsyncJobsFinished(Action completed) override;
    void LoadAndRegisterView(Action finished) override;
    void HandleDispatchAction(DSquadSelectViewAction action) override;
    void HandleUnitSlotClicked(int unitIndex) override;
    void HandleSpellSlotClicked(int spellIndex) override;
    void HandleDispatchAction(DUnitListViewAction action) override;
    void HandleDispatchAction(DSavedSquadAction action) override;
    void LoadScene(Action finished) override;
    void InitializeAvailableUnits() override;
    void InitializeAvailableSpells() override;
    void StartBattleImpl() override;
    bool CanAssignToSquad(const OwnedUnit& unit, const OwnedUnit& unitBeingReplaced,
                          bool alertOnFail) override;
    bool CanAssignToSquad(const OwnedSpell& spell, const OwnedSpell& spellBeingReplaced,
                          bool alertOnFail) override;
    void GetEntryCostFromContext(uint64_t& entryCostItemId, uint64_t& entryCostCount) const override;
    void ShowHud(DHudConfig config, uint64_t entryCostItemId) override;
    void ShowMiniAbilityDetailsForInfoAction(const OwnedUnit& unit) override;
    std::string DefaultSceneName() const override { return "env_limited_time_arena/limited_pvp_bg"; }

private:
    using SquadSelectController::HandleDispatchAction;

    void HandleDispatchAction(DLtaPvpLobbyViewAction action) override;
    void HandleDispatchAction(DLtaFooterViewAction action) override;
    void HandleDispatchAction(DLtaSquadSelectUnitSlotAction action) override;
    void HandleDispatchAction(DLtaConfirmBattlePopUpViewAction action) override;
    void HandleDispatchAction(DLtaJoinedAction action) override;
    void HandleDispatchAction(DLtaJoinFailedAction action) override;
    void HandleDispatchAction(DLtaPhaseElapsedAction action) override;
    void HandleDispatchAction(DLtaLeaderboardProgressWidgetAction action) override;

    const Message<Serverproto::LimitedTimeArena>& Arena() const;
    void RefreshLtaState();
    LtaFooterView::Context CreateLtaFooterContext() const;
    LtaFooterView::LtaFooterBattleButtonContext CreateBattleButtonContext() const;
    Ref<LtaUnitListController::LtaUnitListContext> CreateLtaUnitListContext() const;
    Ref<LtaSpellListController::LtaSpellListContext> CreateLtaSpellListContext() const;
    void StartLtaPvpBattle();
    void LtaMatchFound(const Message<Serverproto::LimitedTimeArenaBattleStartRequest>& request,
                       const Message<Serverproto::LimitedTimeArenaBattleStartResponse>& reply,
                       Stopwatch matching);
    void LtaMatchFailed();
    void FetchAndReload();
    void EnterMilestones(uint64_t milestoneRewardsTableId);
    void OpenUnitsRewardsTab(LtaTabCategory category, std::optional<LtaUnitsCategory> unitsCategory,
                             std::optional<LtaRankingsCategory> rankingsCategory);
    void OpenStore(const std::vector<uint64_t>& storeTabs);

    // Stamina
    LtaBattleCosts::Readiness GetReadyAndCooldownAndNoRefreshUnitsIds() const;
    LtaBattleCosts::UnitPrices GetCostForEachUnit() const;
    uint64_t GetTotalStaminaCostForBattle() const;
    LtaBattleCosts::BattleTotals GetAllTotalCostsForBattle() const;
    void RefreshUnits(const std::vector<uint64_t>& unitIds, RefreshedCallback refreshedCallback);
    /// After a refresh whose answer never came: the heroes' stamina as the arena's statuses have it now.
    /// A call that the server refused is told, by its own message or else the fallback.
    void TellRefused(int64_t code, const std::string& fallbackLocKey);
    void ReadStaminaAgain(const Callback<void(bool)>& finished);
    /// Leaves out of a refresh the heroes whose rest has ended since it was offered, as one confirmed on a
    /// popup that stood open meanwhile. When none is left, nothing is paid: the squad is shown as it stands
    /// and a battle that the refresh was for starts at once. Answers whether a refresh is still to be paid.
    bool KeepOnlyRestingUnits(LtaUnitsRefreshContext& refreshContext);
    void RefreshWithStamina(const LtaUnitsRefreshContext& refreshContext);
    void HandleStaminaPurchaseAttemptWithGems(const LtaUnitsRefreshContext& refreshContext,
                                              const LtaStaminaPurchaseWithGemsAttemptContext& gemsContext);
    void RefreshWithGems(const LtaUnitsRefreshContext& refreshContext,
                         const LtaStaminaPurchaseWithGemsAttemptContext& gemsContext);
    void SendStaminaRefreshAnalyticsEvent(const std::vector<uint64_t>& unitIds,
                                          int64_t prevOwnedStaminaCount);
    void SendStaminaPurchaseWithGemsAnalyticsEvent(uint64_t gemPurchaseCount,
                                                   const std::vector<uint64_t>& unitIds);
    /// What one unit's refresh cost, in which currency and to which sink of the analytics; the balance left
    /// is told for stamina only.
    struct RefreshPayment {
        uint64_t CurrencyId = 0;
        std::string Sink;
        int64_t Price = 0;
        std::optional<int64_t> Balance;
    };
    /// The unit was refreshed, and it was paid for.
    void SendUnitRefreshAnalyticsEvents(int64_t referenceId, uint64_t unitId, const RefreshPayment& payment);

    Inject<EventDomainController> _eventDc{this};
    Inject<Serverproto::LtaService> _ltaService{this};
    Inject<LeaderboardChallengeDomainController> _leaderBoardChallengeDc{this};
    Ref<DailyPvpRewardHelper> _dailyPvpRewardHelper;
    Ref<LtaSquadSelectView> _ltaSquadSelectView;
    Ref<SquadSelectGameState::LtaPvpContext> _ltaPvpContext;
    Units _ltaOwnedWhiteListedUnits;
    std::vector<const Gamedata::Unit*> _ltaWhiteListedUnitsDefs;
    Spells _ltaOwnedWhiteListedSpells;
    std::vector<const Gamedata::Spell*> _ltaWhiteListedSpellDefs;
    std::set<uint64_t> _ineligibleUnitIds;
    Ref<LtaPhaseController> _ltaPhaseController;
    Ref<UnansweredCallGuard> _guard;
    bool _leavingStateFromPhaseChange = false;
    /// When the next rest of a squad unit ends: the slots and the battle's price are taken again then, or a
    /// rested unit would still be sold a refresh.
    std::optional<DateTime> _nextRestEnd;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
