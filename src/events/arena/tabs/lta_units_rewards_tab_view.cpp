/*
 * Runs the tab bar of the arena popup and the view that holds the arena footer. When the bar's
 * asset loads, its tabs are paired with the values they stand for; SetData then drops the tabs
 * that the arena does not offer. A tap arrives as DUiTabGroupAction, is translated through those
 * pairs, goes through LtaUnitsRewardsTabRules, and is stored before the resulting action is
 * dispatched. The footer view mostly forwards to its LtaFooterView, which has to be initialized
 * through InitializeFooter before ticks reach it.
 */
#include "events/arena/tabs/lta_units_rewards_tab_view.h"

#include "engine/core/lists.h"
#include "events/model/event_domain_controller.h"
#include "framework/tabs/tab.h"
#include "framework/tabs/tab_group.h"
#include "home/model/hud_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(LtaUnitsRewardsTabView);
REGISTER_VIEW(LtaUnitsRewardsTabFooterView);

namespace {

/// The tab of a map that stands for `value`, or null.
template <class T>
Ref<Tab> FindTab(const std::vector<std::pair<Ref<Tab>, T>>& map, T value) {
    for (const auto& [tab, mapped] : map) {
        if (mapped == value && tab) {
            return tab;
        }
    }
    return nullptr;
}

// The reverse of FindTab. Tabs are compared by reference, so a tab from another group gives
// nullopt; so does a null tab, since MapTabs stores no null.
template <class T>
std::optional<T> FindValue(const std::vector<std::pair<Ref<Tab>, T>>& map, const Ref<Tab>& tab) {
    for (const auto& [mapped, value] : map) {
        if (mapped == tab) {
            return value;
        }
    }
    return std::nullopt;
}

/// Pairs a group's tabs, in order, with the values they stand for; a group with fewer tabs pairs fewer.
template <class T>
std::vector<std::pair<Ref<Tab>, T>> MapTabs(const TabGroup& group, std::initializer_list<T> values) {
    std::vector<std::pair<Ref<Tab>, T>> map;
    int index = 0;
    for (const T value : values) {
        // The index advances whether or not a tab is found, so a gap does not shift the later
        // pairs: with no tab at index 1, Club is left out and Contest still pairs with index 2.
        if (const Ref<Tab> tab = group.GetTab(index++)) {
            map.emplace_back(tab, value);
        }
    }
    return map;
}

}  // namespace

// --- Tab bar

void LtaUnitsRewardsTabView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    using enum LtaTabCategory;
    // Pairing is by position, so these lists must follow the order of the tabs in their groups:
    // index 0 is Global and index 3 is Units. The maps hold the tabs themselves, not indices, so
    // they stay right after SetData removes some.
    _catTabToCategory = MapTabs(*fields.CategoryTabGroup, {Global, Club, Contest, Units});
    const auto rankings = {RankingsCategory::Rewards, RankingsCategory::LeaderBoard};
    _globalTabToRankingCategory = MapTabs(*fields.GlobalTabGroup, rankings);
    _clubTabToRankingCategory = MapTabs(*fields.ClubTabGroup, rankings);
    _contestTabToRankingCategory = MapTabs(*fields.ContestTabGroup, rankings);
    _unitsTabToUnitCategory = MapTabs(*fields.UnitsTabGroup, {UnitsCategory::Units, UnitsCategory::Spells});
    for (const Ref<TabGroup>& group : fields.AllTabGroups) {
        group->Initialize(WidgetDependencies());
    }
    fields.ScrimButton->Clicked.Add({this, &LtaUnitsRewardsTabView::ScrimClicked});
    fields.PreviewBackButton->GetSceneObject()->SetActive(false);
    // Registered last, so that no tab action is handled before the maps it is looked up in are
    // filled.
    _dispatchSystem->Register(this);
}

void LtaUnitsRewardsTabView::ViewShuttingDown() {
    // Comes first, so that nothing the groups do while shutting down reaches the handler. The base
    // class comes last, after the final use of the fields.
    _dispatchSystem->Unregister(this);
    SerializedFields& fields = Fields();
    for (const Ref<TabGroup>& group : fields.AllTabGroups) {
        group->Shutdown();
    }
    fields.ScrimButton->Clicked.RemoveAllOf(this);
    // Both buttons are cleared whatever the mode. In the preview the scrim has already lost its
    // handler, and outside it the back button was never given one.
    fields.PreviewBackButton->Clicked.RemoveAllOf(this);
    APopupView::ViewShuttingDown();
}

// Needs the maps from ViewAssetLoaded. A null arena is stored too, which makes
// IsLeaderboardAvailable false, but it leaves the tabs as they are.
void LtaUnitsRewardsTabView::SetData(const Message<Serverproto::LimitedTimeArena>& arena) {
    _ltaData = arena;
    if (!arena) {
        return;
    }
    const auto [definition, status] = _leaderBoardChallengeDc->GetLeaderboardChallenge(
        arena->leaderboard_challenge_definition(), arena->start_time());
    const LtaUnitsRewardsTabRules::Availability availability =
        LtaUnitsRewardsTabRules::GetAvailability(definition.Get());
    SerializedFields& fields = Fields();
    // Reads _ltaData, so it has to come after the assignment at the top.
    const bool leaderboard = IsLeaderboardAvailable();
    for (const Category category : {Category::Units, Category::Global, Category::Club, Category::Contest}) {
        const Ref<Tab> tab = CategoryTab(category);
        if (!availability.Has(category)) {
            fields.CategoryTabGroup->RemoveTab(tab);
            continue;
        }
        if (leaderboard || category == Category::Units) {
            continue;
        }
        const Ref<TabGroup> group = SubTabGroup(category);
        // The rankings tabs are paired as Rewards at 0 and LeaderBoard at 1, so removing index 1
        // leaves the board with its rewards only. Units never gets here and keeps both of its
        // sub-tabs.
        group->RemoveTab(group->GetTab(1));
    }
}

void LtaUnitsRewardsTabView::SetTabCategoryData(Category category, std::optional<UnitsCategory> unitsCategory,
                                                std::optional<RankingsCategory> rankingsCategory) {
    // Stored before any tab is selected: if selecting the category tab comes back as a
    // DUiTabGroupAction, the handler finds that category already current and returns without
    // announcing it.
    _currentCategory = category;
    _currentUnitsCategory = unitsCategory;
    _currentRankingsCategory = rankingsCategory;
    SerializedFields& fields = Fields();
    // A category that the bar has dropped gives null here. The selected tab then stays as it was,
    // while the current category and the visible sub-tab group still follow the arguments.
    if (const Ref<Tab> tab = CategoryTab(category)) {
        fields.CategoryTabGroup->SetSelectedTab(fields.CategoryTabGroup->GetTabIndex(tab));
    }
    // Shows a group only when its owner is the current category, but passes the value on to hidden
    // groups as well. For Club with LeaderBoard and no units category, only the club group is
    // visible, all three rankings groups are given LeaderBoard, and the units group keeps its
    // selection.
    const auto show = [&]<class T>(const Ref<TabGroup>& group, Category owner, const TabMap<T>& map,
                                   std::optional<T> value) {
        group->GetSceneObject()->SetActive(owner == _currentCategory);
        if (value) {
            if (const Ref<Tab> tab = FindTab(map, *value)) {
                group->SetSelectedTab(group->GetTabIndex(tab));
            }
        }
    };
    show(fields.UnitsTabGroup, Category::Units, _unitsTabToUnitCategory, _currentUnitsCategory);
    show(fields.GlobalTabGroup, Category::Global, _globalTabToRankingCategory, _currentRankingsCategory);
    show(fields.ClubTabGroup, Category::Club, _clubTabToRankingCategory, _currentRankingsCategory);
    show(fields.ContestTabGroup, Category::Contest, _contestTabToRankingCategory, _currentRankingsCategory);
}

/// From the preview, tapping beside the bar does nothing: only its back button leaves, and it leaves the
/// preview screen too.
void LtaUnitsRewardsTabView::SetToPreviewMode(const Message<Serverproto::LimitedTimeArena>& arena) {
    // Only stores the arena; dropping the tabs it does not offer is left to SetData.
    _ltaData = arena;
    _previewMode = true;
    SerializedFields& fields = Fields();
    fields.ScrimButton->Clicked.RemoveAllOf(this);
    fields.PreviewBackButton->GetSceneObject()->SetActive(true);
    // Removed before it is added, so that a second call does not leave two handlers and make one
    // tap send its actions twice.
    fields.PreviewBackButton->Clicked.RemoveAllOf(this);
    fields.PreviewBackButton->Clicked.Add({this, &LtaUnitsRewardsTabView::PreviewBackClicked});
}

Ref<Tab> LtaUnitsRewardsTabView::CategoryTab(Category category) const {
    const Ref<Tab> tab = FindTab(_catTabToCategory, category);
    // The map still holds tabs that SetData removed, so the group is asked as well: a negative
    // index means that the tab is no longer in the bar.
    return tab && Fields().CategoryTabGroup->GetTabIndex(tab) >= 0 ? tab : nullptr;
}

void LtaUnitsRewardsTabView::ScrimClicked() {
    // Copied before the popup closes, so that the action names the category the player was on,
    // whatever closing does to the view's state.
    const Category current = _currentCategory;
    ClosePopupView();
    _dispatchSystem->Dispatch(
        DLtaUnitsRewardsTabViewAction{DLtaUnitsRewardsTabViewAction::Type::TabViewClose, current});
}

// Goes through the same handlers as the taps, so the back key sends the same actions in the same
// order.
void LtaUnitsRewardsTabView::Leave() {
    if (_previewMode) {
        PreviewBackClicked();
    } else {
        ScrimClicked();
    }
}

void LtaUnitsRewardsTabView::PreviewBackClicked() {
    const Category current = _currentCategory;
    ClosePopupView();
    _dispatchSystem->Dispatch(
        DLtaUnitsRewardsTabViewAction{DLtaUnitsRewardsTabViewAction::Type::TabViewClose, current});
    // Sent after TabViewClose, so listeners hear that the popup has closed before the HUD is told
    // to go back.
    _dispatchSystem->Dispatch(DHudViewAction{DHudViewAction::Type::Back});
}

// SetData uses the result without a null check, so a new category needs a case here before it can
// have rankings sub-tabs.
Ref<TabGroup> LtaUnitsRewardsTabView::SubTabGroup(Category category) const {
    SerializedFields& fields = Fields();
    switch (category) {
        case Category::Global:
            return fields.GlobalTabGroup;
        case Category::Club:
            return fields.ClubTabGroup;
        case Category::Contest:
            return fields.ContestTabGroup;
        case Category::Units:
            return fields.UnitsTabGroup;
    }
    return nullptr;
}

// Null for the units and category groups as well as for groups of other views. Otherwise it points
// to a member map, so it is valid only as long as this view.
const LtaUnitsRewardsTabView::TabMap<LtaRankingsCategory>* LtaUnitsRewardsTabView::RankingsMap(
    const Ref<TabGroup>& group) const {
    SerializedFields& fields = Fields();
    if (group == fields.GlobalTabGroup) {
        return &_globalTabToRankingCategory;
    }
    if (group == fields.ClubTabGroup) {
        return &_clubTabToRankingCategory;
    }
    if (group == fields.ContestTabGroup) {
        return &_contestTabToRankingCategory;
    }
    return nullptr;
}

// False until SetData or SetToPreviewMode has stored an arena; the null check must stay in front
// of the dereference.
bool LtaUnitsRewardsTabView::IsLeaderboardAvailable() const {
    return _ltaData && EventDomainController::GetIsLtaLeaderboardAvailable(*_ltaData);
}

LtaUnitsRewardsTabRules::Selection LtaUnitsRewardsTabView::Selection() const {
    return {_currentCategory, _currentUnitsCategory, _currentRankingsCategory};
}

// Unlike SetTabCategoryData it touches no tab group. That suits a change of sub-tab, where the
// category, and so the visible group, stays the same.
void LtaUnitsRewardsTabView::Keep(const LtaUnitsRewardsTabRules::Selection& selection) {
    _currentCategory = selection.Category;
    _currentUnitsCategory = selection.UnitsCategory;
    _currentRankingsCategory = selection.RankingsCategory;
}

void LtaUnitsRewardsTabView::Announce(const std::optional<DLtaUnitsRewardsTabViewAction>& action) {
    if (action) {
        _dispatchSystem->Dispatch(*action);
    }
}

void LtaUnitsRewardsTabView::HandleDispatchAction(DUiTabGroupAction action) {
    if (!HasFields() || !action.TabGroup) {
        return;
    }
    SerializedFields& fields = Fields();
    // A working copy. The rules change it and return the action to announce, if there is one; the
    // view's own state changes only through SetTabCategoryData or Keep.
    LtaUnitsRewardsTabRules::Selection selection = Selection();
    if (action.TabGroup == fields.CategoryTabGroup) {
        const std::optional<Category> tapped = FindValue(_catTabToCategory, action.Tab);
        if (!tapped || *tapped == _currentCategory) {
            return;
        }
        const auto announced =
            LtaUnitsRewardsTabRules::SelectCategory(selection, *tapped, IsLeaderboardAvailable());
        // Applied before the announcement, so that a listener asking the view for its current
        // category gets the new one. The sub-tab branches below keep the same order.
        SetTabCategoryData(selection.Category, selection.UnitsCategory, selection.RankingsCategory);
        Announce(announced);
        return;
    }
    if (action.TabGroup == fields.UnitsTabGroup) {
        const std::optional<UnitsCategory> tapped = FindValue(_unitsTabToUnitCategory, action.Tab);
        if (!tapped) {
            return;
        }
        const auto announced = LtaUnitsRewardsTabRules::SelectUnitsCategory(selection, *tapped);
        Keep(selection);
        Announce(announced);
        return;
    }
    const TabMap<RankingsCategory>* map = RankingsMap(action.TabGroup);
    const std::optional<RankingsCategory> tapped =
        map != nullptr ? FindValue(*map, action.Tab) : std::optional<RankingsCategory>{};
    if (!tapped) {
        // Another view's tab group: nothing of this bar.
        if (map != nullptr || Lists::Contains(fields.AllTabGroups, action.TabGroup)) {
            // Reached when the group belongs to this bar but the tab has no pair, such as a third
            // tab in a rankings group, whose map covers two values.
            LogWarning("Failed to get the new rankings category from all tab mappings");
        }
        return;
    }
    const auto announced = LtaUnitsRewardsTabRules::SelectRankingsCategory(selection, *tapped);
    Keep(selection);
    Announce(announced);
}

// --- Footer holder

/// The footer takes the key as the topmost view, for the popup that it stands over.
void LtaUnitsRewardsTabFooterView::ProcessBackButton() {
    // The reference is weak, so the footer does not keep the popup beneath it alive. Once that
    // popup is gone, or if none was set, the footer handles the key as an ordinary popup.
    if (const Ref<AView> view = _backTo.Lock()) {
        _dispatchSystem->Dispatch(UI::DViewAction{UI::DViewAction::Type::Back, view});
        return;
    }
    APopupView::ProcessBackButton();
}

void LtaUnitsRewardsTabFooterView::InitializeFooter() {
    FooterView()->Initialize(this, WidgetDependencies());
    _footerInitialized = true;
}

void LtaUnitsRewardsTabFooterView::ViewShuttingDown() {
    // The flag limits shutdown to a footer that was initialized. Clearing it also stops TickUpdate
    // from reaching the footer afterwards.
    if (_footerInitialized) {
        FooterView()->Shutdown();
        _footerInitialized = false;
    }
    APopupView::ViewShuttingDown();
}

void LtaUnitsRewardsTabFooterView::UpdateFooterState(const std::optional<LtaFooterView::Context>& context) {
    FooterView()->UpdateState(context);
}

void LtaUnitsRewardsTabFooterView::SetSquadUiEnabled(bool enabled) {
    FooterView()->SetSquadUiEnabled(enabled);
}

void LtaUnitsRewardsTabFooterView::SetFooterPreviewMode(const Message<Serverproto::LimitedTimeArena>& arena) {
    FooterView()->SetPreviewMode(arena);
}

void LtaUnitsRewardsTabFooterView::SetFooterCelebrationMode(
    const Message<Serverproto::LimitedTimeArena>& arena,
    const Message<Serverproto::LimitedTimeArenaStatus>& status) {
    FooterView()->SetCelebrationMode(arena, status, false);
}

void LtaUnitsRewardsTabFooterView::TickUpdate() {
    // FooterView() reads the fields, so they are checked as well as the flag; a tick that comes
    // too early or too late does nothing.
    if (HasFields() && _footerInitialized) {
        FooterView()->TickUpdate();
    }
}

Ref<RectTransform> LtaUnitsRewardsTabFooterView::GetDynamicPointAtObject(std::string_view pointAtId) {
    // While the fields are missing, even this id is left to the base class.
    if (pointAtId == "lta_footer_info_button" && HasFields()) {
        return FooterView()->InfoButton()->GetSceneObject()->GetComponent<RectTransform>();
    }
    return APopupView::GetDynamicPointAtObject(pointAtId);
}

}  // namespace Taviolo
