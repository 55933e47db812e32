#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "events/arena/model/lta_units_rewards_tab_rules.h"
#include "events/arena/widgets/lta_footer_view.h"
#include "framework/popups/popup_view.h"
#include "framework/tabs/tab_actions.h"

namespace Tessark::UI {
class Tab;
class TabGroup;
}  // namespace Tessark::UI

namespace Taviolo {

class EventDomainController;
class LeaderboardChallengeDomainController;

/// The tab bar of an arena's tabbed popup: Global, Club, Contest and Units, each with its two sub-tabs. It
/// keeps only the boards the arena's challenge rewards, announces every change of tab, and closes when the
/// player taps beside it (or, in the preview, by its back button).
class LtaUnitsRewardsTabView final : public APopupView, public Handles<DUiTabGroupAction> {
public:
    using Category = LtaTabCategory;
    using UnitsCategory = LtaUnitsCategory;
    using RankingsCategory = LtaRankingsCategory;

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, ScrimButton);
        SERIALIZED(Ref<TabGroup>, CategoryTabGroup);
        SERIALIZED(Ref<TabGroup>, UnitsTabGroup);
        SERIALIZED(Ref<TabGroup>, GlobalTabGroup);
        SERIALIZED(Ref<TabGroup>, ContestTabGroup);
        SERIALIZED(Ref<TabGroup>, ClubTabGroup);
        SERIALIZED(std::vector<Ref<TabGroup>>, AllTabGroups);
        SERIALIZED(Ref<Button>, PreviewBackButton);
    };

    void SetData(const Message<Serverproto::LimitedTimeArena>& arena);
    void SetTabCategoryData(Category category, std::optional<UnitsCategory> unitsCategory,
                            std::optional<RankingsCategory> rankingsCategory);
    void SetToPreviewMode(const Message<Serverproto::LimitedTimeArena>& arena);
    /// What the back key does: what its way out does, the back button in the preview and a tap beside the bar
    /// elsewhere.
    void Leave();

    Category CurrentCategory() const { return _currentCategory; }
    std::optional<UnitsCategory> CurrentUnitsCategory() const { return _currentUnitsCategory; }
    std::optional<RankingsCategory> CurrentRankingsCategory() const { return _currentRankingsCategory; }

    /// The tab of a category, or null once the bar has dropped it.
    Ref<Tab> CategoryTab(Category category) const;

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    template <class T>
    using TabMap = std::vector<std::pair<Ref<Tab>, T>>;

    void HandleDispatchAction(DUiTabGroupAction action) override;

    void ScrimClicked();
    void PreviewBackClicked();
    void Announce(const std::optional<DLtaUnitsRewardsTabViewAction>& action);
    Ref<TabGroup> SubTabGroup(Category category) const;
    const TabMap<RankingsCategory>* RankingsMap(const Ref<TabGroup>& group) const;
    LtaUnitsRewardsTabRules::Selection Selection() const;
    void Keep(const LtaUnitsRewardsTabRules::Selection& selection);
    bool IsLeaderboardAvailable() const;

    Inject<EventDomainController> _eventDc{this};
    Inject<LeaderboardChallengeDomainController> _leaderBoardChallengeDc{this};
    Category _currentCategory = Category::Units;
    std::optional<UnitsCategory> _currentUnitsCategory;
    std::optional<RankingsCategory> _currentRankingsCategory;
    Message<Serverproto::LimitedTimeArena> _ltaData;
    TabMap<Category> _catTabToCategory;
    TabMap<RankingsCategory> _globalTabToRankingCategory;
    TabMap<RankingsCategory> _clubTabToRankingCategory;
    TabMap<RankingsCategory> _contestTabToRankingCategory;
    TabMap<UnitsCategory> _unitsTabToUnitCategory;
    bool _previewMode = false;
};

/// Holds the arena footer over the content of the tabbed popup.
class LtaUnitsRewardsTabFooterView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) { SERIALIZED(Ref<Taviolo::LtaFooterView>, FooterView); };

    const Ref<Taviolo::LtaFooterView>& FooterView() const { return Fields().FooterView; }
    void InitializeFooter();
    void UpdateFooterState(const std::optional<LtaFooterView::Context>& context);
    void SetSquadUiEnabled(bool enabled);
    void SetFooterPreviewMode(const Message<Serverproto::LimitedTimeArena>& arena);
    void SetFooterCelebrationMode(const Message<Serverproto::LimitedTimeArena>& arena,
                                  const Message<Serverproto::LimitedTimeArenaStatus>& status);
    void TickUpdate();
    /// The view whose way out the back key takes while the footer stands over it.
    void PassBackTo(const Ref<AView>& view) { _backTo = view; }

protected:
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;
    void ProcessBackButton() override;

private:
    bool _footerInitialized = false;
    Weak<AView> _backTo;
};

}  // namespace Taviolo
