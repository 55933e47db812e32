/*
 * Joins the two views of an arena's tabbed popup, the tab bar and the footer, under one popup
 * controller. A caller describes what to open in a Context: the tab and sub-tab, the arena's data,
 * the whitelists and the mode flags. After that, news reaches the controller as four kinds of
 * dispatched action, not as direct calls from its views. The tab bar view, for one, sends
 * DLtaUnitsRewardsTabViewAction when a choice of tab is announced and when it closes.
 */
#pragma once

#include <optional>
#include <vector>

#include "events/arena/model/lta_actions.h"
#include "events/arena/model/lta_units_rewards_tab_rules.h"
#include "events/arena/widgets/lta_footer_view.h"
#include "framework/popups/popup_controller.h"
#include "gamedata/tables.h"

namespace Taviolo {

// Forward declarations are enough here, because the header only names these types in references,
// injections and signatures. Code that uses their members has to include the full definitions.
class DailyPvpRewardHelper;
struct DLtaPhaseElapsedAction;
class EventDomainController;
class LtaUnitsRewardsTabFooterView;
class LtaUnitsRewardsTabView;
class PlayerDomainController;

/// The tabbed popup about an arena: its units and spells, and the rewards and leaderboards of its global,
/// club and contest boards. It holds the tab bar and the arena footer; what shows under the tabs is a popup
/// of its own, which it opens and which follows the tab bar by itself.
class LtaUnitsRewardsTabController final : public APopupController,
                                           public Handles<DLtaUnitsRewardsTabViewAction, DLtaJoinedAction,
                                                          UI::DViewShownAction, DLtaPhaseElapsedAction> {
public:
    using Category = LtaTabCategory;
    using UnitsCategory = LtaUnitsCategory;
    using RankingsCategory = LtaRankingsCategory;
    using UnitDefs = std::vector<const Gamedata::Unit*>;
    using SpellDefs = std::vector<const Gamedata::Spell*>;

    // The message, the footer context and both lists are taken by value and moved into place, so a
    // caller that moves them in avoids a second copy.
    struct Context : GameStateTransitionContext {
        Context(Category category, std::optional<UnitsCategory> unitsCategory,
                std::optional<RankingsCategory> rankingsCategory,
                Message<Serverproto::LimitedTimeArena> limitedTimeArenaData,
                std::optional<LtaFooterView::Context> footerContext,
                const Gamedata::BattleRestriction* battleRestriction, UnitDefs ltaWhiteListedUnits,
                SpellDefs ltaWhiteListedSpells, bool previewMode, bool celebrateMode)
            : Category(category),
              UnitsCategory(unitsCategory),
              RankingsCategory(rankingsCategory),
              LimitedTimeArenaData(std::move(limitedTimeArenaData)),
              FooterContext(std::move(footerContext)),
              BattleRestriction(battleRestriction),
              LtaWhiteListedUnits(std::move(ltaWhiteListedUnits)),
              LtaWhiteListedSpells(std::move(ltaWhiteListedSpells)),
              PreviewMode(previewMode),
              CelebrateMode(celebrateMode) {}

        // Decides which optional below matters to the player: the tab bar shows the units sub-tabs
        // under Units and the rankings sub-tabs under Global, Club and Contest.
        LtaTabCategory Category;
        std::optional<LtaUnitsCategory> UnitsCategory;
        std::optional<LtaRankingsCategory> RankingsCategory;
        Message<Serverproto::LimitedTimeArena> LimitedTimeArenaData;
        /// None where no squad stands behind the popup.
        std::optional<LtaFooterView::Context> FooterContext;
        // Borrowed, like the pointers in the two lists below: destroying the context does not free
        // the definitions.
        const Gamedata::BattleRestriction* BattleRestriction = nullptr;
        /// One entry for each of the arena's whitelisted units, null where the game data lacks it.
        UnitDefs LtaWhiteListedUnits;
        SpellDefs LtaWhiteListedSpells;
        bool PreviewMode = false;
        bool CelebrateMode = false;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;
    // Hands out the shared reference, not a copy, so the receiver sees later changes to the
    // context. It is null until a context has been stored.
    Ref<ITransitionContext> GetCurrentContext() override { return _currentContext; }

    Ref<GameStateTransitionContext> CreateLtaUnitCollectionContext() const;
    Ref<GameStateTransitionContext> CreateLtaSpellCollectionContext() const;

private:
    void HandleBackButton(const Ref<UI::AView>& view) override;
    void HandleDispatchAction(DLtaUnitsRewardsTabViewAction action) override;
    void HandleDispatchAction(DLtaJoinedAction action) override;
    void HandleDispatchAction(UI::DViewShownAction action) override;
    void HandleDispatchAction(DLtaPhaseElapsedAction action) override;

    void ViewsLoaded(const Action& completed);
    void InitializePopUp(const Action& completed);
    void OpenLeaderboard(const Action& completed);
    void OpenCollection(bool spells, const Action& completed);
    Ref<GameStateTransitionContext> CreateCollectionContext(UnitsCategory category) const;
    bool IsLeaderboardAvailable() const;
    // The tab bar view has a pair with these signatures: there Selection copies the three current
    // values out, the rules change the copy, and Keep writes it back.
    LtaUnitsRewardsTabRules::Selection Selection() const;
    void Keep(const LtaUnitsRewardsTabRules::Selection& selection);

    Inject<EventDomainController> _eventDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Ref<DailyPvpRewardHelper> _dailyPvpRewardHelper;
    Ref<LtaUnitsRewardsTabView> _view;
    // A popup view of its own, which is why it handles the back key itself and must be told
    // through PassBackTo which view the key is meant for.
    Ref<LtaUnitsRewardsTabFooterView> _tabFooterView;
    Ref<Context> _currentContext;
};

}  // namespace Taviolo
