/*
 * Builds the row of tabs from the login status and the reward records, and opens the selected
 * tab's page by dispatching a popup request. SetData fills the tab vector and gives the scroll
 * list its count; the list binds its reused buttons to that vector by index. Every selection ends
 * in GoToTabIndex, which marks the buttons, hides the notice of an unavailable page and requests
 * the new page. A pressed button does not select itself: it dispatches its id, and the popup's
 * controller brings that back to GoToTab.
 */
#include "events/daily/tabs/daily_login_and_reward_tab_view.h"

#include <algorithm>

#include "app/services/feature_lock_controller.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "events/daily/login/daily_login_controller.h"
#include "events/daily/model/daily_login_actions.h"
#include "events/daily/streaks/streak_reward_controller.h"
#include "events/daily/tracks/daily_reward_controller.h"
#include "events/model/daily_reward_actions.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/input/ui_input_react_controller.h"
#include "framework/input/ui_input_squish.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "store/model/store_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(DailyLoginAndRewardTabView);
REGISTER_TYPE(DailyLoginAndRewardTabListItem);

namespace {

constexpr std::string_view DAILY_LOGIN_TAB_LABEL = "DAILY_LOGIN_TAB_LABEL";

// True for both layouts of a reward track. Tabs of these two types are the ones built with
// `DailyReward` data, so callers may read it once this holds.
bool IsTrack(DailyLoginAndRewardData::Type type) {
    return type == DailyLoginAndRewardData::Type::DailyReward ||
           type == DailyLoginAndRewardData::Type::DailyRewardGrid;
}

}  // namespace

// --- The tab list

void DailyLoginAndRewardTabView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().TabScrollRect->Initialize<DailyLoginAndRewardTabListItem>(
        {this, &DailyLoginAndRewardTabView::BindTabListItem},
        {this, &DailyLoginAndRewardTabView::InitializeTabListItem});
    Fields().PageRetryButton->Clicked.Add({this, &DailyLoginAndRewardTabView::RetryPage});
}

void DailyLoginAndRewardTabView::ViewShuttingDown() {
    // Handlers and list are released before the base class shuts down, while the fields are still
    // in use.
    Fields().PageRetryButton->Clicked.RemoveAllOf(this);
    Fields().TabScrollRect->Shutdown();
    APopupView::ViewShuttingDown();
}

void DailyLoginAndRewardTabView::InitializeTabListItem(const Ref<DailyLoginAndRewardTabListItem>& listItem) {
    listItem->Initialize(WidgetDependencies());
}

void DailyLoginAndRewardTabView::BindTabListItem(const Ref<DailyLoginAndRewardTabListItem>& listItem,
                                                 int index) {
    // SetData refills the vector before it updates the list's count, so an index from the list may
    // not have a tab.
    if (index < 0 || index >= static_cast<int>(_tabs.size())) {
        return;
    }
    listItem->SetData(_tabs[index]);
    // A recycled item stands for another tab now, and shows that tab's selection.
    listItem->SetSelected(index == _selectedTabIndex, true);
}

// Rebuilds all tabs in a fixed order: login, tracks by sort order, previews, streaks. Tracks of
// order 3 and 1, a preview of order 0, a login and one streak give login, 1, 3, preview, streak.
// The selected index is left as it was.
void DailyLoginAndRewardTabView::SetData(const Message<Serverproto::DailyLoginStatus>& dailyLogin,
                                         const std::vector<Message<Serverproto::DailyReward>>& dailyRewards) {
    using Type = DailyLoginAndRewardData::Type;
    _tabs.clear();
    _dailyLogin = dailyLogin;
    _dailyRewards = dailyRewards;
    if (_featureLockController->IsUnlocked(Gamedata::LockableFeature::DailyReward, false)) {
        std::vector<Ref<DailyLoginAndRewardData>> previews;
        // Read once, so that all previews are measured against the same moment.
        const DateTime now = Chronos::SyncedRealTimeUtc();
        for (const Message<Serverproto::DailyReward>& record : _dailyRewards) {
            if (!record || record->completed()) {
                continue;
            }
            const Gamedata::DailyReward* definition = _gamedataDc->GetDailyReward(record->reward_id());
            if (definition == nullptr) {
                // The kind of tab, its order and its looks all come from game data.
                LogError("No game data for the daily reward {0}", record->reward_id());
                continue;
            }
            // The type chosen here also decides the page's layout in RequestPage: pathed for an
            // occasional reward, grid for any other.
            const Type type = definition->Type() == Gamedata::DailyRewardType::Occasional
                                  ? Type::DailyReward
                                  : Type::DailyRewardGrid;
            const auto tab = New<DailyLoginAndRewardData>(type, nullptr,
                                                          New<DailyRewardData>(record, definition), nullptr);
            if (!record->is_preview()) {
                _tabs.push_back(tab);
                continue;
            }
            // A preview lasts until its store item becomes available, and a time of 0 sets no end.
            // With the clock at 1000, previews with times 900 and 1000 are dropped, while 1100 and
            // 0 are kept.
            const uint64_t availableTime = record->store_item_available_time();
            if (availableTime != 0 && Chronos::FromServerTimestampS(availableTime) <= now) {
                continue;
            }
            previews.push_back(tab);
        }
        // Stable, so tracks of equal order keep the order of their records from one rebuild to the
        // next. The comparison reads the definition unchecked, which holds because tracks without
        // one were skipped above. Previews are added afterwards and keep record order.
        std::stable_sort(_tabs.begin(), _tabs.end(), [](const auto& left, const auto& right) {
            return left->DailyReward->DailyRewardInfo->SortOrder() <
                   right->DailyReward->DailyRewardInfo->SortOrder();
        });
        _tabs.insert(_tabs.end(), previews.begin(), previews.end());
    }
    if (_dailyLogin && _featureLockController->IsUnlocked(Gamedata::LockableFeature::DailyLogin, false) &&
        _dailyLogin->definition_id() != 0) {
        // Put in front only after the sort, because a login tab has no `DailyReward` for the
        // comparison to read.
        _tabs.insert(_tabs.begin(),
                     New<DailyLoginAndRewardData>(Type::DailyLogin, _dailyLogin, nullptr, nullptr));
    }
    if (_dailyLogin) {
        for (const Serverproto::StreakReward& streak : _dailyLogin->streak_rewards()) {
            // The definition is passed on as it was found; the tab's button checks it for null
            // before it reads the icon and label.
            const auto data =
                New<StreakRewardData>(Share(streak), _gamedataDc->GetStreakReward(streak.definition_id()));
            _tabs.push_back(New<DailyLoginAndRewardData>(Type::StreakReward, nullptr, nullptr, data));
        }
    }
    // Comes last, since binding the items reads the finished vector.
    Fields().TabScrollRect->SetDataCount(static_cast<int>(_tabs.size()), true);
}

int DailyLoginAndRewardTabView::GetTabIndex(uint64_t defintionId) const {
    for (size_t index = 0; index < _tabs.size(); ++index) {
        const DailyLoginAndRewardData& tab = *_tabs[index];
        // A tab carries just one of the three kinds of data, and the null checks pick the id to
        // compare. The kinds share one lookup, so the first tab with the id wins.
        const bool matches =
            (tab.StreakRewardData && tab.StreakRewardData->StreakReward->definition_id() == defintionId) ||
            (tab.DailyLogin && tab.DailyLogin->definition_id() == defintionId) ||
            (tab.DailyReward && tab.DailyReward->DailyReward->reward_id() == defintionId);
        if (matches) {
            return static_cast<int>(index);
        }
    }
    // The same value as a real match on the first tab, so a caller cannot tell a missing id from
    // that one.
    return 0;
}

void DailyLoginAndRewardTabView::GoToTab(uint64_t defintionId, bool cycleTabs) {
    // Sent before the selection changes, so that the announcement goes out ahead of the request
    // for the new page.
    _dispatchSystem->Dispatch(
        DCloseDailyLoginOrRewardAction{defintionId, DCloseDailyLoginOrRewardAction::Type::SwitchTabs});
    GoToTabIndex(GetTabIndex(defintionId), cycleTabs);
}

void DailyLoginAndRewardTabView::GoToTabIndex(int tabIndex, bool cycleTabs) {
    if (!HasFields() || !Fields().TabScrollRect) {
        return;
    }
    const Ref<WrappedScrollRect> list = Fields().TabScrollRect;
    // A negative index starts at 0. With four tabs and only index 3 claimable, cycling from 1
    // passes 1 and 2 and stops at 3. Without cycling the first valid index is taken. The bound is
    // tested first, so an empty list closes the popup in either mode.
    for (int index = std::max(tabIndex, 0);; ++index) {
        if (index >= list->DataCount()) {
            ClosePopupView();
            return;
        }
        _selectedTabIndex = index;
        if (!cycleTabs || HasClaimableReward(index)) {
            break;
        }
    }
    // Hidden before the page is requested; hiding it afterwards could wipe out a failure reported
    // during the request.
    Fields().PageUnavailableRoot->SetActive(false);
    list->GoToIndex(_selectedTabIndex);
    list->KeepInView(_selectedTabIndex);
    list->ForEachItem<DailyLoginAndRewardTabListItem>(
        [this](const Ref<DailyLoginAndRewardTabListItem>& item) {
            // Items can carry an index that has no tab, and those are left alone. The newly
            // selected item changes at once, the others without the immediate flag.
            const int index = item->ListItemDataIndex();
            if (index >= 0 && index < static_cast<int>(_tabs.size())) {
                item->SetSelected(index == _selectedTabIndex, index == _selectedTabIndex);
            }
        });
    RequestPage(*_tabs.at(_selectedTabIndex));
}

void DailyLoginAndRewardTabView::ShowPageUnavailable(uint64_t defintionId) {
    // A failure may arrive after the player has moved on. If page 7 fails while tab 9 is selected,
    // the ids differ and nothing is shown.
    if (!HasFields() || _selectedTabIndex < 0 || _selectedTabIndex >= static_cast<int>(_tabs.size()) ||
        _tabs[_selectedTabIndex]->TabId() != defintionId) {
        return;
    }
    Fields().PageUnavailableRoot->SetActive(true);
}

void DailyLoginAndRewardTabView::RetryPage() {
    // Selecting the same tab again hides the notice and repeats the request. Cycling is off, so
    // the retry stays on this tab even when it has nothing to claim.
    GoToTabIndex(_selectedTabIndex, false);
}

void DailyLoginAndRewardTabView::RequestPage(const DailyLoginAndRewardData& tab) {
    using Type = DailyLoginAndRewardData::Type;
    // There is no default: a new tab type needs its own case, or selecting its tab requests no
    // page.
    switch (tab.DataType) {
        case Type::DailyLogin:
            _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<DailyLoginController>(),
                                                          New<DailyLoginController::Context>(false)});
            return;
        case Type::DailyReward:
        case Type::DailyRewardGrid: {
            const auto layout = tab.DataType == Type::DailyReward
                                    ? DailyRewardController::Context::Type::Pathed
                                    : DailyRewardController::Context::Type::Grid;
            _dispatchSystem->Dispatch(DPopupRequestAction{
                TypeOf<DailyRewardController>(),
                New<DailyRewardController::Context>(tab.DailyReward->DailyReward, false, layout)});
            return;
        }
        case Type::StreakReward:
            _dispatchSystem->Dispatch(DPopupRequestAction{
                TypeOf<StreakRewardController>(),
                New<StreakRewardController::Context>(tab.StreakRewardData->StreakReward, false)});
            return;
    }
}

bool DailyLoginAndRewardTabView::HasClaimableReward(int tabIndex) const {
    if (tabIndex < 0 || tabIndex >= static_cast<int>(_tabs.size())) {
        return false;
    }
    const DailyLoginAndRewardData& tab = *_tabs[tabIndex];
    if (IsTrack(tab.DataType)) {
        const Serverproto::DailyReward& record = *tab.DailyReward->DailyReward;
        // Previews are decided by the store domain and return before the reset time is looked at.
        if (record.is_preview()) {
            return _storeDc->IsNewDailyRewardPreviewAvailable(record.reward_id());
        }
        // A track can be claimed again once its reset time has passed; at exactly that time it
        // cannot yet.
        return Chronos::FromServerTimestampS(record.reset_time()) < Chronos::SyncedRealTimeUtc();
    }
    if (tab.DataType == DailyLoginAndRewardData::Type::StreakReward) {
        // Any unlocked reward waits to be claimed, today's or an older one.
        return tab.StreakRewardData->HasUnlockedReward();
    }
    // The login tab never counts as claimable here, so cycling passes over it and only a direct
    // selection opens it.
    return false;
}

// --- A tab

void DailyLoginAndRewardTabListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    // Each item has its own registry for its icon, which Shutdown unloads.
    _registry = dependencies->CreateNewSingleAssetRegistry();
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _badgingController = dependencies->Resolve<ABadgingController>();
    _inputReactController = dependencies->Resolve<UiInputReactController>();
    _button->Clicked.Add({this, &DailyLoginAndRewardTabListItem::TabClicked});
    _badgingController->RegisterBadge(_badge);
    // Gives the button its unselected look from the start; `_isSelected` is still false, so no
    // squish is handed over.
    SetSelected(false, true);
}

void DailyLoginAndRewardTabListItem::SetData(const Ref<DailyLoginAndRewardData>& data) {
    using Type = DailyLoginAndRewardData::Type;
    _id = data->TabId();
    const bool isDailyLogin = data->DataType == Type::DailyLogin;
    // Both icons are set on every call, because a reused item may have shown the other kind of tab
    // before.
    _dailyLoginIcon->GetSceneObject()->SetActive(isDailyLogin);
    _icon->GetSceneObject()->SetActive(!isDailyLogin);
    std::string_view icon;
    std::string_view label;
    if (data->DataType == Type::StreakReward) {
        if (const Gamedata::StreakReward* details = data->StreakRewardData->StreakRewardDetails) {
            icon = Str(details->Icon());
            label = Str(details->IconLabel());
        }
    } else if (IsTrack(data->DataType)) {
        if (const Gamedata::DailyReward* info = data->DailyReward->DailyRewardInfo) {
            icon = Str(info->Icon());
            label = Str(info->IconLabel());
        }
    }
    if (isDailyLogin) {
        _label->SetText(_lm->Localize(DAILY_LOGIN_TAB_LABEL));
    } else {
        AssetUtil::LoadTextureAssetIntoRawImage(icon, _registry, _icon, 1.0f, nullptr, true);
        // A missing label is written as blank text, so a reused item does not keep the label of
        // its previous tab.
        _label->SetText(label.empty() ? std::string() : _lm->Localize(label));
    }
    // The badge follows the id of the tab that the item now stands for.
    _badge->SetContextContentId(_id);
}

void DailyLoginAndRewardTabListItem::SetSelected(bool selected, bool immediate) {
    // Tests the old state, so it has to run before `_isSelected` is overwritten. Only a change
    // from selected to unselected hands the squish to the input controller; repeated calls with
    // false do not.
    if (_isSelected && !selected && _inputReactController && _inputSquish) {
        _inputReactController->AddActiveSquish(_inputSquish);
    }
    _isSelected = selected;
    if (_inputSquish) {
        _inputSquish->SetSelected(selected, immediate);
    }
    _image->SetColor(selected ? _selectedColor : _unselectedColor);
    // The open tab cannot be pressed, so a second press does not request its page again. Its badge
    // is hidden as well.
    _button->SetInteractable(!selected);
    _badge->GetSceneObject()->SetActive(!selected);
    if (_glow) {
        _glow->SetActive(selected);
    }
}

void DailyLoginAndRewardTabListItem::TabClicked() {
    if (_dispatch) {
        _dispatch->Dispatch(DDailyLoginAndRewardTabAction{_id});
    }
}

void DailyLoginAndRewardTabListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    if (_registry) {
        // Unloading and unregistering both need the references that are cleared below. Once those
        // are null, the checks in TabClicked and SetSelected turn late calls away from them.
        _registry->Unload();
    }
    _button->Clicked.RemoveAllOf(this);
    if (_badgingController) {
        _badgingController->UnregisterBadge(_badge);
    }
    _registry = nullptr;
    _dispatch = nullptr;
    _lm = nullptr;
    _badgingController = nullptr;
    _inputReactController = nullptr;
}

}  // namespace Taviolo
