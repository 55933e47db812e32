#pragma once

#include <optional>
#include <vector>

#include "events/arena/model/lta_units_rewards_tab_rules.h"
#include "events/arena/widgets/lta_footer_view.h"
#include "framework/popups/popup_controller.h"
#include "player/model/item_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_utils.h"
#include "social/pvp/widgets/koth_rank_reward_list_item.h"

namespace Taviolo {

class EventDomainController;
class LeaderboardChallengeDomainController;
class LtaLeaderboardView;

/// Nothing raises it yet; the popup's rows speak through their own actions.
struct DLtaLeaderboardViewAction {
    enum class Type {};

    Type ActionType{};
};

/// The content of an arena's tabbed popup for its global, club and contest boards: the board's reward
/// bands, or its leaderboard fetched from the server. It follows the tab bar until the bar leaves the boards.
class LtaLeaderboardController final
    : public APopupController,
      public Handles<DLtaLeaderboardViewAction, DLtaUnitsRewardsTabViewAction, DInventoryItemListItemAction,
                     DKothRankRewardSelectedAction, DLeaderboardChallengeShowTargetAction> {
public:
    using Category = LtaTabCategory;
    using RankingsCategory = LtaRankingsCategory;

    struct Context : GameStateTransitionContext {
        Context(Category category, RankingsCategory rankingsCategory,
                Message<Serverproto::LimitedTimeArena> limitedTimeArena,
                std::optional<LtaFooterView::Context> ltaFooterContext, bool previewMode)
            : Category(category),
              RankingsCategory(rankingsCategory),
              LimitedTimeArena(std::move(limitedTimeArena)),
              LtaFooterContext(std::move(ltaFooterContext)),
              PreviewMode(previewMode) {}

        LtaTabCategory Category;
        LtaRankingsCategory RankingsCategory;
        Message<Serverproto::LimitedTimeArena> LimitedTimeArena;
        /// Carried with the popup; it does not read them.
        std::optional<LtaFooterView::Context> LtaFooterContext;
        bool PreviewMode = false;
    };

    bool ShouldBeRestoredFromHistory() const override { return false; }
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _currentContext; }

    void SwitchCategory(Category category, RankingsCategory rankingsCategory);
    /// The board that a category shows. The argument is not read: the tab follows the context.
    LeaderboardChallengeTab GetTabForCategory(Category category) const;
    static LeaderboardChallengeTab TabFor(Category category);

private:
    void HandleDispatchAction(DLtaLeaderboardViewAction action) override;
    void HandleDispatchAction(DLtaUnitsRewardsTabViewAction action) override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void HandleDispatchAction(DKothRankRewardSelectedAction action) override;
    void HandleDispatchAction(DLeaderboardChallengeShowTargetAction action) override;

    void LoadLeaderBoard(std::vector<LeaderboardChallengeEntry>& entries, Action finished);
    void ShowLeaderBoard();

    Inject<LeaderboardChallengeDomainController> _leaderboardDc{this};
    Inject<EventDomainController> _eventDc{this};
    Ref<Context> _currentContext;
    Ref<LtaLeaderboardView> _leaderBoardView;
    std::vector<LeaderboardChallengeEntry> _leaderBoard;
    /// Whether the server gave `_leaderBoard`.
    bool _isLeaderBoardKnown = false;
};

}  // namespace Taviolo
