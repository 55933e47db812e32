/*
 * Shows one store offer in a popup of up to three pages: item grants with their odds, units with
 * stats and abilities, and progression rewards. SetData keeps the details, builds the page list
 * from the parts that are filled and opens the first page; SetItem then adds the offer's price
 * state, timer and picture. A page fills its lists on its first visit, remembers that in a flag
 * and afterwards only swaps containers. One set of buy buttons serves every page and is moved to
 * the page on view. Taps go out as dispatched actions, and TickUpdate drives the scroll lists and
 * the expiry timer.
 */
#include "store/details/store_item_details_view.h"

#include <algorithm>
#include <cmath>

#include "app/kit/pressed/press_event_handler.h"
#include "app/kit/tween_util.h"
#include "engine/text/literal_text.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/canvas_group.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/fonts/sprite_sheet_name_lookup.h"
#include "framework/localization/localization_manager.h"
#include "framework/prefs/account_prefs.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/collections_util.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "home/model/alert_text_actions.h"
#include "home/widgets/player_avatar.h"
#include "player/model/player_prefs_keys.h"
#include "player/widgets/player_level_up_feature_unlocked_list_item.h"
#include "sdk/iap/iap_records.h"
#include "sdk/kelvo_sdk_controller.h"
#include "store/details/store_item_details_actions.h"
#include "store/details/store_item_odds_list_items.h"
#include "store/model/hyperdrive_progression.h"
#include "store/widgets/store_item_buy_buttons.h"
#include "units/model/unit_stats_actions.h"
#include "units/widgets/unit_ability_upgrade_list_item.h"
#include "units/widgets/unit_list_item.h"
#include "units/widgets/unit_rarity_widget.h"

namespace Taviolo {

REGISTER_VIEW(StoreItemDetailsView);

namespace {

using NumberType = UnitStatListItem::DData::NumberType;

// Ties three places together: the rows of BuildStatData, the values array in ShowStatsForUnit and
// the row count given to the stats list. A new stat needs all three changed, at the same position.
constexpr int STAT_COUNT = 11;
constexpr float HALF = 0.5f;

template <class Item>
void SetShown(const Ref<Item>& item, bool show) {
    item->GetSceneObject()->SetActive(show);
}

// For a Ref<SceneObject> both overloads match, and the language prefers the non-template one, so
// GetSceneObject() is asked of widgets only.
void SetShown(const Ref<SceneObject>& object, bool show) {
    object->SetActive(show);
}

}  // namespace

// Loading.

void StoreItemDetailsView::ViewAssetLoaded() {
    // Runs once the fields exist and must come before SetData and SetItem, which use the buy
    // buttons, the stats list and the timer label set up here. Each listener added here on a
    // button or toggle is cleared again in ViewShuttingDown.
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    SetShown(fields.PurchaseAgainPrompt, false);
    SetShown(fields.TimerRoot, false);
    fields.BuyButtons->Initialize(WidgetDependencies(), {this, &StoreItemDetailsView::BuyClicked});
    // Sets the stored choice without raising ValueChanged, so that opening the popup does not
    // write the preference back. A player who never chose gets false.
    fields.ClubGiftAnonToggle->SetIsOnWithoutNotify(
        _accountPrefs->GetPlayerBool(PlayerPrefsKeys::SEND_CLUB_GIFTS_ANONYMOUSLY, false));
    fields.ClubGiftAnonToggle->ValueChanged.Add({this, [this](bool isOn) {
                                                     _accountPrefs->SetPlayerBool(
                                                         PlayerPrefsKeys::SEND_CLUB_GIFTS_ANONYMOUSLY, isOn);
                                                     _accountPrefs->Save();
                                                 }});
    _uiTimerLabel = New<TimerLabel>(fields.TimerLabel, _lm);
    BuildStatData();
    // The row callbacks run later, when the list makes its rows, so they capture this copy by
    // value and not a reference to a local that is gone by then.
    const auto dependencies = WidgetDependencies();
    // The number of rows is not settled here: ShowStatsForUnit sets it through SetDataCount once
    // there is a unit to show. The abilities list follows the same pattern in ShowUnitsRewards.
    fields.StatsScrollRect->Initialize({this, &StoreItemDetailsView::BindStatListItem},
                                       {this,
                                        [dependencies](const Ref<WrappedScrollRectListItem>& row) {
                                            Cast<UnitStatListItem>(row)->Initialize(dependencies);
                                        }},
                                       -1);
    fields.RolePressHandler->OnPress.Add({this, &StoreItemDetailsView::RolePressed});
    // LeftNav and RightNav work as two tabs, stats and abilities of the current unit. The chosen
    // tab is the one that is not interactable, so exactly one of them can be pressed after either
    // click.
    fields.LeftNav->Clicked.Add({this, [this] {
                                     Fields().RightNav->SetInteractable(true);
                                     Fields().LeftNav->SetInteractable(false);
                                     ShowStatsForUnit(_currentSelectedUnit);
                                 }});
    fields.RightNav->Clicked.Add({this, [this] {
                                      Fields().LeftNav->SetInteractable(true);
                                      Fields().RightNav->SetInteractable(false);
                                      ShowAbilitiesForUnit(_currentSelectedUnit);
                                  }});
    // A page's arrow at the end of the pages takes the tap to say that it is the end.
    fields.LeftNavMoreRewards->Clicked.Add(
        {this, [this] {
             if (Fields().LeftNavMoreRewards->IsInteractable()) {
                 PreviousPage();
             } else {
                 _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("STORE_ITEM_DETAIL_FIRST_PAGE")});
             }
         }});
    fields.RightNavMoreRewards->Clicked.Add(
        {this, [this] {
             if (Fields().RightNavMoreRewards->IsInteractable()) {
                 NextPage();
             } else {
                 _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("STORE_ITEM_DETAIL_LAST_PAGE")});
             }
         }});
}

// Holds what does not change from unit to unit: name, description, icon and number format. The
// values are written in by position, so the order here must be that of the values array in
// ShowStatsForUnit; swapping two rows in one place only would show, say, the defense value under
// offense.
void StoreItemDetailsView::BuildStatData() {
    auto& fields = Fields();
    _statData = {
        {_lm->Localize("UNIT_STAT_OFFENSE"), _lm->Localize("UNIT_STAT_OFFENSE_DESC"), fields.OffenseTexture,
         NumberType::Integer},
        {_lm->Localize("UNIT_STAT_DEFENSE"), _lm->Localize("UNIT_STAT_DEFENSE_DESC"), fields.DefenseTexture,
         NumberType::Integer},
        {_lm->Localize("UNIT_STAT_HEALTH"), _lm->Localize("UNIT_STAT_HEALTH_DESC"), fields.HealthTexture,
         NumberType::Integer},
        {_lm->Localize("UNIT_STAT_RECOVERY"), _lm->Localize("UNIT_STAT_RECOVERY_DESC"),
         fields.RecoveryTexture, NumberType::Integer},
        {_lm->Localize("UNIT_STAT_CRIT_CHANCE"), _lm->Localize("UNIT_STAT_CRIT_CHANCE_DESC"),
         fields.CritChanceTexture, NumberType::Percentage},
        {_lm->Localize("UNIT_STAT_CRIT_POWER"), _lm->Localize("UNIT_STAT_CRIT_POWER_DESC"),
         fields.CritPowerTexture, NumberType::Percentage},
        {_lm->Localize("UNIT_STAT_SPEED"), _lm->Localize("UNIT_STAT_SPEED_DESC"), fields.SpeedTexture,
         NumberType::Integer},
        {_lm->Localize("UNIT_STAT_POTENCY"), _lm->Localize("UNIT_STAT_POTENCY_DESC"), fields.PotencyTexture,
         NumberType::Percentage},
        {_lm->Localize("UNIT_STAT_TENACITY"), _lm->Localize("UNIT_STAT_TENACITY_DESC"),
         fields.TenacityTexture, NumberType::Percentage},
        {_lm->Localize("UNIT_STAT_ACCURACY"), _lm->Localize("UNIT_STAT_ACCURACY_DESC"),
         fields.AccuracyTexture, NumberType::Percentage},
        {_lm->Localize("UNIT_STAT_EVASION"), _lm->Localize("UNIT_STAT_EVASION_DESC"), fields.EvasionTexture,
         NumberType::Percentage},
    };
}

void StoreItemDetailsView::ViewShown() {
    APopupView::ViewShown();
    const auto& root = Fields().TweenRoot;
    if (!root) {
        return;
    }
    // A second show may come while the first animation still runs; without the kill two sequences
    // would drive the same root at once.
    if (_popInSequence) {
        _popInSequence->Kill();
    }
    _popInSequence = TweenUtil::CreatePopInSequence(root);
}

// Stops the tweens first, since they act on objects of the view, then empties the lists and
// listeners, and calls the base class last, while the fields can still be reached.
void StoreItemDetailsView::ViewShuttingDown() {
    if (_popInSequence) {
        _popInSequence->Kill();
        _popInSequence = nullptr;
    }
    if (_pingTween) {
        _pingTween->Kill();
        _pingTween = nullptr;
    }
    // A view can be shut down before its asset has loaded; there are no fields to release then,
    // but the base class still has to run.
    if (HasFields()) {
        auto& fields = Fields();
        for (const auto& list :
             {fields.GrantsScrollRect, fields.GrantOptionsScrollRect, fields.UnitsUpgradeScrollRect,
              fields.StatsScrollRect, fields.AbilitiesScrollRect, fields.HyperDriveRewardsScrollRect}) {
            list->Shutdown();
        }
        fields.BuyButtons->Shutdown();
        fields.ClubGiftAnonToggle->ValueChanged.Clear();
        fields.RolePressHandler->OnPress.Clear();
        fields.LeftNav->Clicked.Clear();
        fields.RightNav->Clicked.Clear();
        fields.LeftNavMoreRewards->Clicked.Clear();
        fields.RightNavMoreRewards->Clicked.Clear();
    }
    APopupView::ViewShuttingDown();
}

// Pages.

bool StoreItemDetailsView::IsHyperDriveRewardsAvailable(const StoreItemDetail& details) {
    // Only a line that the page can show makes a page: one that the server sent incomplete would leave it
    // empty, behind an arrow that leads to nothing.
    const auto& info = details.HyperDriveRewards;
    // The first test guards the dereference in the second: details without progression info give
    // false and HasHyperdriveProgressionLine is not called.
    return info && HasHyperdriveProgressionLine(*info);
}

// Copies the details, because the page functions read them again on later visits. The order of the
// three checks is the order of the pages: an offer with units and progression but no grants gets
// two pages, units first, and the label reads "1/2". All containers are hidden first, since the
// page function shows just its own.
void StoreItemDetailsView::SetData(const StoreItemDetail& details) {
    _details = details;
    auto& fields = Fields();
    fields.TitleLabel->SetText(details.TitleText);
    fields.DescriptionLabel->SetText(details.ShortDescriptionText);
    SetShown(fields.GrantsContainer, false);
    SetShown(fields.UnitUpgradesContainer, false);
    SetShown(fields.HyperDriveProgressionContainer, false);
    _moreRewards.clear();
    if (!details.Grants.empty()) {
        _moreRewards.push_back(&StoreItemDetailsView::ShowInventoryRewards);
    }
    if (!details.Units.empty()) {
        _moreRewards.push_back(&StoreItemDetailsView::ShowUnitsRewards);
    }
    if (IsHyperDriveRewardsAvailable(details)) {
        _moreRewards.push_back(&StoreItemDetailsView::ShowHyperdriveRewards);
    }
    // Details with nothing for any page, as an answer that came empty, say so where the pages stand rather
    // than leave half the popup blank.
    SetShown(fields.NoContentsLabel, _moreRewards.empty());
    // With a single page there is nowhere to go, so the arrows and the "1/2" label are hidden.
    // That is also why the right arrow can be made interactable below without looking at the
    // count.
    const bool paged = _moreRewards.size() >= 2;
    SetShown(fields.LeftNavMoreRewards, paged);
    SetShown(fields.RightNavMoreRewards, paged);
    fields.LeftNavMoreRewards->SetInteractable(false);
    fields.RightNavMoreRewards->SetInteractable(true);
    // Must be reset before SetNavProgression and ShowPage, which both read it.
    _currentRewardsIndex = 0;
    SetNavProgression();
    SetShown(fields.RewardsNavigattionProgress, paged);
    ShowPage();
}

void StoreItemDetailsView::ShowPage() {
    // Calls the page through its stored member pointer. When the list is empty, index 0 fails the
    // upper bound and nothing is called, which leaves only the no-contents label.
    if (_currentRewardsIndex >= 0 && _currentRewardsIndex < std::ssize(_moreRewards)) {
        (this->*_moreRewards[_currentRewardsIndex])();
    }
}

void StoreItemDetailsView::SetNavProgression() {
    if (_moreRewards.size() >= 2) {
        // The index counts from 0 and the label from 1: index 1 of 3 pages reads "2/3".
        Fields().RewardsNavigattionProgress->SetText(
            Format("{0}/{1}", _currentRewardsIndex + 1, std::ssize(_moreRewards)));
    }
}

// Every page function calls this first, because the buttons and the prompt exist once and
// otherwise would stay under the container of the page before, hidden along with it.
void StoreItemDetailsView::MoveBuyButtons(const Ref<RectTransform>& buyPlace,
                                          const Ref<RectTransform>& promptPlace) {
    auto& fields = Fields();
    for (const auto& [moved, place] : {std::pair{fields.BuyButtons->GetTransform(), buyPlace},
                                       std::pair{fields.PurchaseAgainPrompt->GetTransform(), promptPlace}}) {
        // Keep::Local carries over the offsets from the old parent, so position, scale and
        // anchored position are reset afterwards to put the object exactly on its new place.
        moved->SetParent(place, Keep::Local);
        moved->SetLocalPosition({});
        moved->SetLocalScale({1, 1, 1});
        if (const auto rect = Cast<RectTransform>(moved)) {
            rect->SetAnchoredPosition({});
        }
    }
}

void StoreItemDetailsView::NextPage() {
    // Clamps at the last page: with 3 pages, index 2 gives min(3, 2) = 2. PreviousPage does the
    // same at 0. The index so remains usable for ShowPage even if a step is asked for at an end.
    _currentRewardsIndex = std::min(_currentRewardsIndex + 1, PageCount() - 1);
    PageChanged();
}

void StoreItemDetailsView::PreviousPage() {
    _currentRewardsIndex = std::max(_currentRewardsIndex - 1, 0);
    PageChanged();
}

void StoreItemDetailsView::PageChanged() {
    // There is no item to log until SetItem has run. Event names count from 1, so moving to index
    // 1 logs PACK_INFO_2; the first view of page 1 is logged by SetItem, as no page change leads
    // to it.
    if (_itemData) {
        LogPageEvent("PACK_INFO_" + std::to_string(_currentRewardsIndex + 1));
    }
    SetNavProgression();
    auto& fields = Fields();
    // std::ssize is signed, so the subtraction cannot wrap around on an empty list. With 3 pages
    // the right arrow is live at indexes 0 and 1 and the left one at 1 and 2.
    fields.RightNavMoreRewards->SetInteractable(_currentRewardsIndex < std::ssize(_moreRewards) - 1);
    fields.LeftNavMoreRewards->SetInteractable(_currentRewardsIndex > 0);
    ShowPage();
}

// The grant page.

void StoreItemDetailsView::ShowInventoryRewards() {
    auto& fields = Fields();
    MoveBuyButtons(fields.StoreBuyPosInventory, fields.BuyAgainTextPosInventory);
    SetShown(fields.UnitUpgradesContainer, false);
    // Each page function hides the friend's info, and SetData ends in one of them, so ShowAvatar
    // has to be called after SetData to have any effect.
    SetShown(fields.FriendInfoRoot, false);
    SetShown(fields.HyperDriveProgressionContainer, false);
    // The flag guards more than the cost of filling the list: the layout shift below is relative
    // to the current position, and running it on each visit would move the window further every
    // time.
    if (_isInventoryRewardInited) {
        SetShown(fields.GrantsContainer, true);
        return;
    }
    _grants = _details->Grants;
    // The comparer returns 1 when a has the lower chance, which puts the likeliest grant first: 5,
    // 80, 15 becomes 80, 15, 5. Row numbers, the first selection and the pinged index all refer to
    // this order, so _grants must not be reordered later.
    CollectionsUtil::InsertionSort(_grants, [](const auto& a, const auto& b) {
        return a->percent_chance() < b->percent_chance()
                   ? 1
                   : (a->percent_chance() > b->percent_chance() ? -1 : 0);
    });
    SetItemGrantOddsData(nullptr, false);
    const auto dependencies = WidgetDependencies();
    fields.GrantsScrollRect->Initialize({this, &StoreItemDetailsView::BindGrantListItem},
                                        {this,
                                         [dependencies](const Ref<WrappedScrollRectListItem>& row) {
                                             Cast<StoreItemOddsPopupListItem>(row)->Initialize(dependencies);
                                         }},
                                        static_cast<int>(_grants.size()));
    // Without a description its label would leave a gap, so the window gives up that height. For a
    // label 40 high, PopupRoot moves by +20, ResizingWindowRoot by -20, and the latter's height
    // shrinks by 40.
    if (fields.DescriptionLabel->IsEmpty() && fields.PopupRoot && fields.ResizingWindowRoot) {
        const float height = fields.DescriptionLabel->GetRectTransform()->GetRect().height;
        fields.PopupRoot->SetAnchoredPosition(fields.PopupRoot->AnchoredPosition() +
                                              Vector2{0, height * HALF});
        fields.ResizingWindowRoot->SetAnchoredPosition(fields.ResizingWindowRoot->AnchoredPosition() -
                                                       Vector2{0, height * HALF});
        fields.ResizingWindowRoot->SetSizeDelta(fields.ResizingWindowRoot->SizeDelta() - Vector2{0, height});
    }
    // Preselects the likeliest grant by sending the action of a click on it, so the first
    // selection takes the same way through the dispatcher as a tap. It needs the sorted list, and
    // an empty one has no front().
    if (!_grants.empty()) {
        _dispatchSystem->Dispatch(
            DStoreItemOddsPopupGrantAction{DStoreItemOddsPopupGrantAction::Type::Clicked, _grants.front()});
    }
    _isInventoryRewardInited = true;
    SetShown(fields.GrantsContainer, true);
}

void StoreItemDetailsView::BindGrantListItem(const Ref<WrappedScrollRectListItem>& listItem, int index) {
    const auto row = Cast<StoreItemOddsPopupListItem>(listItem);
    // The list may ask for an index that the data no longer has, so the bind functions check the
    // range before they read.
    if (!row || index < 0 || index >= std::ssize(_grants)) {
        return;
    }
    // The index counts from 0 and the row's label from 1.
    row->SetData(_grants[index], _lm->Localize("STORE_ODDS_POPUP_LIST_ITEM", index + 1));
    PlacePingMarker(row, index);
    row->SetSelected(index == _selectedGrantIndex);
}

// The list reuses its rows, so the marker follows the pinged grant: the row that serves it takes the marker,
// and another row that held it lets it go hidden. Reading whether the marker is active, as a guard, would
// leave it hidden for good once its row had served another grant.
void StoreItemDetailsView::PlacePingMarker(const Ref<StoreItemOddsPopupListItem>& row, int index) {
    // While the list is still scrolling to the pinged grant, _isPingPlaced is false and the rows
    // leave the marker alone; StartPing puts it in place first.
    if (_pingItemId == 0 || !_isPingPlaced) {
        return;
    }
    const auto& ping = Fields().PingItemImage;
    if (index == _pingedGrantIndex) {
        // Rebinding the row that already holds the marker must not reset its position, so it is
        // moved only when its parent differs. The lists rebind often, for instance on each change
        // of selection.
        if (ping->Parent().Get() != row->PingNode().Get()) {
            ping->SetParent(row->PingNode());
            ping->SetAnchoredPosition({});
        }
        ping->GetSceneObject()->SetActive(true);
    } else if (ping->GetTransform()->IsChildOf(*row->GetTransform())) {
        ping->GetSceneObject()->SetActive(false);
    }
}

// Switches between the picture of the offer and the options of one grant; exactly one of the two
// is shown. Passing no grant, or false, clears the options and the selection.
void StoreItemDetailsView::SetItemGrantOddsData(const Message<Serverproto::StoreItemGrant>& grant,
                                                bool isActive) {
    auto& fields = Fields();
    SetShown(fields.GrantOptionsRoot, isActive);
    SetShown(fields.Icon, !isActive);
    _options.clear();
    if (isActive && grant) {
        _options = OptionsByChance(*grant);
        const auto dependencies = WidgetDependencies();
        // Each grant has its own number of options, so the list is closed and set up anew for
        // every selection.
        fields.GrantOptionsScrollRect->Shutdown();
        fields.GrantOptionsScrollRect->Initialize(
            {this, &StoreItemDetailsView::BindGrantOptionListItem},
            {this,
             [dependencies](const Ref<WrappedScrollRectListItem>& row) {
                 Cast<StoreItemGrantOddsPopupListItem>(row)->Initialize(dependencies);
             }},
            static_cast<int>(_options.size()));
    }
    _selectedGrantIndex = -1;
    if (isActive && grant) {
        const auto found = std::ranges::find(_grants, grant);
        // A grant that is not in the list gives -1, which equals no row index, so no row is marked
        // as selected.
        _selectedGrantIndex = found != _grants.end() ? static_cast<int>(found - _grants.begin()) : -1;
    }
    // Has to follow the new _selectedGrantIndex: rebinding is what makes BindGrantListItem move
    // the highlight from the old row to the new one.
    fields.GrantsScrollRect->BindAllListItemData();
}

void StoreItemDetailsView::BindGrantOptionListItem(const Ref<WrappedScrollRectListItem>& listItem,
                                                   int index) {
    const auto row = Cast<StoreItemGrantOddsPopupListItem>(listItem);
    if (!row || index < 0 || index >= std::ssize(_options)) {
        return;
    }
    row->SetData(_options[index]);
    const auto& ping = Fields().PingItemImage;
    // Touches the marker only if it sits inside this very row. The row may have been reused for
    // another option, and the marker is then hidden unless that option holds the pinged item.
    if (_pingItemId != 0 && ping->GetTransform()->IsChildOf(*row->GetTransform())) {
        ping->GetSceneObject()->SetActive(_options[index]->item().item_id() == _pingItemId);
    }
}

// The unit page.

void StoreItemDetailsView::ShowUnitsRewards() {
    auto& fields = Fields();
    // The unit page has two layouts for the buttons: one for when it stands alone and one for when
    // the page arrows and the counter are shown as well.
    if (_moreRewards.size() >= 2) {
        MoveBuyButtons(fields.StoreBuyPos1, fields.BuyAgainTextPos1);
    } else {
        MoveBuyButtons(fields.StoreBuyPos, fields.BuyAgainTextPos);
    }
    SetShown(fields.GrantsContainer, false);
    SetShown(fields.FriendInfoRoot, false);
    SetShown(fields.HyperDriveProgressionContainer, false);
    // A return to the page keeps the unit chosen before but goes back to its stats, even if the
    // abilities were open when the page was left.
    if (_isUnitRewardInited) {
        SetShown(fields.UnitUpgradesContainer, true);
        fields.LeftNav->SetInteractable(false);
        fields.RightNav->SetInteractable(true);
        ShowStatsForUnit(_currentSelectedUnit);
        return;
    }
    fields.UnitUpgradeTitleLabel->SetText(_details->TitleText);
    fields.UnitUpgradeDescLabel->SetText(_details->ShortDescriptionText);
    const auto dependencies = WidgetDependencies();
    const Ref<WrappedScrollRect> unitList = fields.UnitsUpgradeScrollRect;
    fields.UnitsUpgradeScrollRect->Initialize(
        {this, &StoreItemDetailsView::BindUnitListItem},
        {this,
         [dependencies, unitList](const Ref<WrappedScrollRectListItem>& row) {
             Cast<UnitListItem>(row)->Initialize(dependencies, unitList);
         }},
        static_cast<int>(_details->Units.size()));
    fields.AbilitiesScrollRect->Initialize(
        {this, &StoreItemDetailsView::BindUnitAbilityUpgradeLisItem},
        {this,
         [dependencies](const Ref<WrappedScrollRectListItem>& row) {
             Cast<UnitAbilityUpgradeListItem>(row)->Initialize(dependencies);
         }},
        -1);
    // The stats show first: their button stands chosen, as on every later visit of the page.
    fields.LeftNav->SetInteractable(false);
    fields.RightNav->SetInteractable(true);
    // front() is valid because SetData adds this page only when there is at least one unit. The
    // call also sets _currentSelectedUnit, which the tabs, the role button and the ability rows
    // dereference, so it comes before the container is shown.
    ShowStatsForUnit(_details->Units.front());
    SetShown(fields.UnitInfoHeader, true);
    SetShown(fields.UnitUpgradesContainer, true);
    _isUnitRewardInited = true;
}

void StoreItemDetailsView::BindUnitListItem(const Ref<WrappedScrollRectListItem>& listItem, int index) {
    const auto row = Cast<UnitListItem>(listItem);
    if (!row || !_details || index < 0 || index >= std::ssize(_details->Units)) {
        return;
    }
    row->SetUnit(_details->Units[index]);
    row->ShowHighlight(index == 0);
}

// Selects by position in the offer and ignores an index out of range. It resets the tabs as well,
// because the overload it calls always switches to the stats.
void StoreItemDetailsView::ShowStatsForUnit(int index) {
    if (!_details || index < 0 || index >= std::ssize(_details->Units)) {
        return;
    }
    auto& fields = Fields();
    fields.LeftNav->SetInteractable(false);
    fields.RightNav->SetInteractable(true);
    const auto& unit = _details->Units[index];
    ShowStatsForUnit(unit);
    fields.UnitsUpgradeScrollRect->ForEachItem<UnitListItem>([&unit](const Ref<UnitListItem>& row) {
        if (row) {
            // Rows are matched by definition id and not by index, since ForEachItem hands over the
            // row alone and the list reuses its rows for different units.
            row->ShowHighlight(row->UnitDefinitionId() == unit->definition_id());
        }
    });
}

void StoreItemDetailsView::ShowStatsForUnit(const Message<Serverproto::Unit>& unit) {
    auto& fields = Fields();
    const Serverproto::Unit& shown = *unit;
    const double values[STAT_COUNT] = {static_cast<double>(shown.offense()),
                                       static_cast<double>(shown.defense()),
                                       static_cast<double>(shown.health()),
                                       static_cast<double>(shown.recovery()),
                                       shown.crit_chance(),
                                       shown.crit_power(),
                                       static_cast<double>(shown.speed()),
                                       shown.potency(),
                                       shown.tenacity(),
                                       shown.accuracy(),
                                       shown.evasion()};
    // Bounded by both counts, so a shorter table cannot be overrun; the static texts from
    // BuildStatData stay and only the value changes.
    for (int stat = 0; stat < STAT_COUNT && stat < std::ssize(_statData); ++stat) {
        _statData[stat].StatValue = values[stat];
    }
    const Gamedata::Unit* definition = _gamedataDC->GetUnitDefinition(shown.definition_id());
    // A unit without a definition yields a null role, and the role lookup is then not attempted.
    if (const Gamedata::UnitCategory* role = definition ? _gamedataDC->GetUnitRole(definition) : nullptr) {
        if (fields.UnitRoleSpriteLookup) {
            fields.RoleIcon->SetSprite(fields.UnitRoleSpriteLookup->GetSprite(Gamedata::Str(role->Icon())));
        }
        fields.RoleLabel->SetText(_lm->Localize(Gamedata::Str(role->NameKey())));
    }
    fields.UnitNameLabel->SetText(_lm->Localize(GamedataExtensions::GetNameKey(definition, &shown)));
    fields.UnitPowerLabel->SetText(TextUtil::FormatNumber(shown.power_rating()));
    fields.UnitRarityWidget->SetUnit(shown);
    SetShown(fields.AbilitiesScrollRect, false);
    SetShown(fields.StatsScrollRect, true);
    SetShown(fields.UnitInfoHeader, true);
    // Goes after the values have been written and the list is shown, as it makes the rows read
    // _statData through BindStatListItem.
    fields.StatsScrollRect->SetDataCount(STAT_COUNT, true);
    // The tabs pass in _currentSelectedUnit itself, in which case this assigns it to itself.
    // ShowAbilitiesForUnit does not set it, yet its rows look up the definition through it, so the
    // unit has to pass through here first.
    _currentSelectedUnit = unit;
}

void StoreItemDetailsView::BindStatListItem(const Ref<WrappedScrollRectListItem>& listItem, int index) {
    const auto row = Cast<UnitStatListItem>(listItem);
    if (!row || index < 0 || index >= std::ssize(_statData)) {
        return;
    }
    row->SetStatData(_statData[index]);
    // Asks the row after it has its data, so that a stat not valid for this unit hides its row,
    // and a reused row becomes visible again for a valid one.
    row->SetVisible(row->IsStatValid());
}

void StoreItemDetailsView::ShowAbilitiesForUnit(const Message<Serverproto::Unit>& unit) {
    auto& fields = Fields();
    SetShown(fields.StatsScrollRect, false);
    // Copies the levels, one per ability in the order of the definition's ability list; the binder
    // pairs the two by index.
    _abilitiesToUnlock.assign(unit->ability_level().begin(), unit->ability_level().end());
    fields.AbilitiesScrollRect->SetDataCount(static_cast<int>(_abilitiesToUnlock.size()), true);
    SetShown(fields.UnitInfoHeader, false);
    SetShown(fields.AbilitiesScrollRect, true);
}

void StoreItemDetailsView::ShowStatsForCurrentUnit() {
    ShowStatsForUnit(_currentSelectedUnit);
}

void StoreItemDetailsView::ShowAbilitiesForCurrentUnit() {
    ShowAbilitiesForUnit(_currentSelectedUnit);
}

void StoreItemDetailsView::BindUnitAbilityUpgradeLisItem(const Ref<WrappedScrollRectListItem>& listItem,
                                                         int index) {
    const auto row = Cast<UnitAbilityUpgradeListItem>(listItem);
    if (!row) {
        return;
    }
    const Gamedata::Unit* definition = _gamedataDC->GetUnitDefinition(_currentSelectedUnit->definition_id());
    const int abilityCount =
        definition ? static_cast<int>(Gamedata::List(definition->Abilities()).size()) : 0;
    // The levels come from the server and the abilities from the game data, so their counts may
    // differ. With 6 levels and 4 known abilities, rows 4 and 5 are hidden instead of reading past
    // the list.
    if (index < 0 || index >= abilityCount || index >= std::ssize(_abilitiesToUnlock)) {
        row->SetVisible(false);
        return;
    }
    row->SetVisible(true);
    row->SetAbility(Gamedata::List(definition->Abilities())[index], _abilitiesToUnlock[index], definition);
}

void StoreItemDetailsView::RolePressed() {
    _dispatchSystem->Dispatch(DUnitRoleDetailAction{_currentSelectedUnit->definition_id()});
}

// The progression page.

void StoreItemDetailsView::ShowHyperdriveRewards() {
    auto& fields = Fields();
    MoveBuyButtons(fields.StoreBuyPosHyperDriveRewards, fields.BuyAgainTextPosHyperDriveRewards);
    SetShown(fields.GrantsContainer, false);
    SetShown(fields.UnitUpgradesContainer, false);
    SetShown(fields.FriendInfoRoot, false);
    if (_isHyperDriveRewardInited) {
        SetShown(fields.HyperDriveProgressionContainer, true);
        return;
    }
    // The optional is set whenever this page exists, since SetData adds it only after
    // IsHyperDriveRewardsAvailable has tested it.
    _hyperDriveProgressionsText =
        HyperdriveProgressionLines(*_details->HyperDriveRewards, *_lm,
                                   {.Campaign = "STORE_ITEM_DETAIL_HYPERDRIVE_CAMPAIGN_PROGRESS",
                                    .Tower = "STORE_ITEM_DETAIL_HYPERDRIVE_TOWER_PROGRESS",
                                    .Challenge = "STORE_ITEM_DETAIL_HYPERDRIVE_SUMMONER_PROGRESS",
                                    .Multiplier = "STORE_ITEM_DETAIL_HYPERDRIVE_REWARD_MULTIPLIER"});
    fields.HyperDriveTitleLabel->SetText(_details->TitleText);
    fields.HyperDriveDescLabel->SetText(_details->ShortDescriptionText);
    // Without lines the container stays hidden and the flag unset, so a later visit builds the
    // text again.
    if (_hyperDriveProgressionsText.empty()) {
        return;
    }
    const auto dependencies = WidgetDependencies();
    fields.HyperDriveRewardsScrollRect->Initialize({this, &StoreItemDetailsView::BindProgressionListItem},
                                                   nullptr,
                                                   static_cast<int>(_hyperDriveProgressionsText.size()));
    _isHyperDriveRewardInited = true;
    SetShown(fields.HyperDriveProgressionContainer, true);
}

void StoreItemDetailsView::BindProgressionListItem(const Ref<WrappedScrollRectListItem>& listItem,
                                                   int index) {
    const auto row = Cast<PlayerLevelUpFeatureUnlockedListItem>(listItem);
    if (row && index >= 0 && index < std::ssize(_hyperDriveProgressionsText)) {
        row->SetData(PlayerLevelUpFeatureUnlockedListItem::LevelUpRewardType::Unlock,
                     _hyperDriveProgressionsText[index]);
    }
}

// The offer.

void StoreItemDetailsView::SetItem(const Ref<StoreItemData>& storeItem) {
    auto& fields = Fields();
    const Serverproto::StoreItem& item = *storeItem->Item;
    fields.BuyButtons->ConfigureForItem(*storeItem, false, false);
    if (item.has_purchase_limits()) {
        fields.BuyButtons->SetPurchaseLimitElapsedTime(
            Chronos::FromServerTimestampS(item.purchase_limits().limit_elapsed_timestamp()));
    }
    // An offer without an expiry gets the earliest possible time. It counts as expired at once,
    // which keeps the timer hidden below.
    _uiTimerLabel->SetExpireTimeUtc(storeItem->Expiry.value_or(DateTime::Min()));
    _uiTimerLabel->TickUpdate();
    SetShown(fields.TimerRoot, !_uiTimerLabel->HasExpired());
    SetShown(fields.ClubGiftAnonRoot, item.has_gifts());
    LoadTexture(item.box_back_asset());
    _itemData = storeItem;
    ShowsToActOn("offer", std::to_string(item.id()));
    if (_moreRewards.size() >= 2) {
        // Needs _itemData, set just above, and has to precede the event, which carries the data
        // along. Later page events reuse the same data.
        BuildAnalyticsData();
        LogPageEvent("PACK_INFO_1");
    }
}

void StoreItemDetailsView::BuildAnalyticsData() {
    const Serverproto::StoreItem& item = *_itemData->Item;
    // An offer with no known platform product gives null here and logs an empty price. All three
    // keys are present in any case, with 0 where there is no in-game cost.
    const auto* product = _kelvoSdkController->GetIapProduct(_itemData->PlatformIapProductId);
    _analyticsData = {};
    _analyticsData["IAP"] = product ? product->PriceString : std::string();
    _analyticsData["COST_ITEM"] = item.has_cost() ? item.cost().item_id() : uint64_t{0};
    _analyticsData["COST"] = item.has_cost() ? item.cost().count() : uint64_t{0};
}

void StoreItemDetailsView::LogPageEvent(const std::string& page) {
    const Serverproto::StoreItem& item = *_itemData->Item;
    _dispatchSystem->Dispatch(
        DKelvoSdkLogEventAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                .Name = item.name_key(),
                                .St1 = "INFO",
                                .St2 = page,
                                .St3 = "STORE",
                                .Val = static_cast<int64_t>(item.id()),
                                .Data = _analyticsData});
}

void StoreItemDetailsView::LoadTexture(const std::string& texture) {
    AssetUtil::LoadTextureAssetIntoRawImage(texture, _assetRegistry.Get(), Fields().Icon);
}

void StoreItemDetailsView::SetCost(uint64_t count, const Gamedata::InventoryItem* costItem) {
    Fields().BuyButtons->SetCost(count, costItem);
}

void StoreItemDetailsView::ShowPurchaseAgainPrompt(bool show) {
    SetShown(Fields().PurchaseAgainPrompt, show);
}

void StoreItemDetailsView::ShowAvatar(const DPlayerListItemUtilityAction& data) {
    auto& fields = Fields();
    SetShown(fields.FriendInfoRoot, true);
    fields.Avatar->Initialize(WidgetDependencies());
    fields.Avatar->SetData(data.AvatarId, data.FrameId);
    fields.LevelLabel->SetText(_lm->Localize("HOME_PLAYER_LEVEL", data.Level));
    fields.NameLabel->SetText(LiteralText(data.Username));
    fields.LastLogin->SetText(_lm->Localize("LAST_LOGIN_DAYS", data.DaysSinceLogin));
    const auto grants = Cast<RectTransform>(fields.GrantsScrollRect->GetTransform());
    // Takes only height and vertical place from FriendGiftRoot, which makes room for the friend's
    // info; the width and the horizontal place of the grant list are kept.
    const Vector2 size = grants->SizeDelta();
    const Vector2 place = grants->AnchoredPosition();
    grants->SetSizeDelta({size.x, fields.FriendGiftRoot->SizeDelta().y});
    grants->SetAnchoredPosition({place.x, fields.FriendGiftRoot->AnchoredPosition().y});
}

// Searches _grants, which ShowInventoryRewards fills, so the grant page must have been shown
// before. The first match wins, and since the list is sorted that is the likeliest grant holding
// the item: if the second and third grants both have it, index 1 is pinged. No match leaves
// everything as it was.
void StoreItemDetailsView::PingItemDrop(uint64_t pingItemId) {
    if (pingItemId == 0) {
        return;
    }
    const auto found = std::ranges::find_if(_grants, [pingItemId](const auto& grant) {
        return std::ranges::any_of(grant->options(), [pingItemId](const auto& option) {
            return option.item().item_id() == pingItemId;
        });
    });
    if (found == _grants.end()) {
        return;
    }
    _pingItemId = pingItemId;
    _pingedGrantIndex = static_cast<int>(found - _grants.begin());
    // The row of a grant far down may not exist until the list has scrolled there, so the marker
    // is placed only in the callback at the end.
    Fields().GrantsScrollRect->ScrollToIndex(_pingedGrantIndex, ITEMFIND_SCROLLTO_DURATION,
                                             {this, &StoreItemDetailsView::StartPing});
}

void StoreItemDetailsView::StartPing() {
    // The scroll ends some time after the request; by then the view may have lost its fields, or
    // the row may serve no such index.
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    const auto row = Cast<StoreItemOddsPopupListItem>(fields.GrantsScrollRect->GetItem(_pingedGrantIndex));
    if (!row) {
        return;
    }
    _pingTween =
        TweenUtil::CreatePingItemTween(fields.PingItemImage, row->PingNode(), fields.PingScale,
                                       fields.PingDuration, fields.PingDelay, fields.PingLoops, false);
    // From here on PlacePingMarker takes over and keeps the marker with its grant as rows are
    // reused.
    _isPingPlaced = true;
}

void StoreItemDetailsView::BuyClicked() {
    // Without an item the tap counts as not locked and goes out as Buy. For a locked one the same
    // button asks for the message about the lock instead.
    const bool locked = _itemData && _itemData->Item->is_item_locked();
    _dispatchSystem->Dispatch(
        DStoreItemDetailsViewAction{.ActionType = locked ? DStoreItemDetailsViewAction::Type::ItemLockedMsg
                                                         : DStoreItemDetailsViewAction::Type::Buy,
                                    .CostItemId = Fields().BuyButtons->GetIngameCurrencyCostItemId(),
                                    .OddsItemId = 0});
}

Ref<RectTransform> StoreItemDetailsView::GetDynamicPointAtObject(std::string_view pointAtId) {
    // Answers for this one id only; null tells the caller that the view has no such point. The
    // active button is looked up on each call, since it depends on how the offer is sold.
    if (pointAtId == "*buy_button") {
        return Fields().BuyButtons->GetActiveButtonForContextualMessagePointAt();
    }
    return nullptr;
}

// Ticks.

void StoreItemDetailsView::TickUpdate() {
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    fields.BuyButtons->TickUpdate();
    // HasExpired would not do here: an offer without an expiry holds the earliest time, counts as
    // expired and would lose its buttons. Only an offer whose time ran out recently hides them.
    SetShown(fields.BuyButtons, !_uiTimerLabel->HasExpiredRecently());
    fields.GrantsScrollRect->TickUpdate();
    fields.UnitsUpgradeScrollRect->TickUpdate();
    fields.StatsScrollRect->TickUpdate();
    fields.AbilitiesScrollRect->TickUpdate();
    // The options list is first initialized when a grant is selected, and it keeps its old rows
    // after the options are cleared, so it ticks only while its root is active.
    if (fields.GrantOptionsRoot->IsActiveSelf()) {
        fields.GrantOptionsScrollRect->TickUpdate();
    }
    _uiTimerLabel->TickUpdate();
}

}  // namespace Taviolo
