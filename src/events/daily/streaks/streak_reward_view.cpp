#include "events/daily/streaks/streak_reward_view.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "events/daily/model/daily_login_actions.h"
#include "events/daily/streaks/streak_reward_controller.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/time/procrastinator.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_util.h"

namespace Taviolo {

REGISTER_VIEW(StreakRewardView);
REGISTER_VIEW(StreakRewardPopupView);

// --- The calendar

void StreakRewardView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    _detailsRegistry = WidgetDependencies()->CreateNewSingleAssetRegistry();
    _inventoryItemUtil->CacheInitialColor(fields.DetailsRewardName);
    fields.DailyLoginListItemType->GetSceneObject()->SetActive(false);
    fields.DailyLoginListItemSevenDayType->GetSceneObject()->SetActive(false);
    fields.ClaimButton->Clicked.Add({this, &StreakRewardView::ClaimClicked});
    _dispatchSystem->Register<DDailyLoginListItemAction>(this);
}

void StreakRewardView::ViewShuttingDown() {
    _dispatchSystem->Unregister<DDailyLoginListItemAction>(this);
    for (const Ref<DailyLoginListItem>& item : _listItems) {
        if (item) {
            item->Shutdown();
        }
    }
    _listItems.clear();
    _selectedItem = nullptr;
    if (_detailsRegistry) {
        _detailsRegistry->Unload();
    }
    Fields().ClaimButton->Clicked.RemoveAllOf(this);
    APopupView::ViewShuttingDown();
}

void StreakRewardView::Initialize(const Message<Serverproto::StreakReward>& streakReward) {
    SerializedFields& fields = Fields();
    EngineUtil::SetActive(fields.SelectedBorder, false);
    EngineUtil::SetActive(fields.SelectedBorderWeekly, false);
    EngineUtil::SetActive(fields.ClaimButton, false);
    fields.ClaimButton->SetInteractable(false);
    for (const Ref<Label>& label :
         {fields.DetailsRewardName, fields.DetailsRewardCount, fields.DetailsRewardDescription}) {
        label->SetText("");
        EngineUtil::SetActive(label, false);
    }
    EngineUtil::SetActive(fields.DetailsRewardImage, false);

    _streakReward = streakReward;
    _definition = _streakReward ? _gamedataDc->GetStreakReward(_streakReward->definition_id()) : nullptr;
    if (_definition != nullptr) {
        const std::string_view title = Str(_definition->Title());
        if (!title.empty()) {
            fields.MonthLabel->SetText(_lm->Localize(title));
        }
        const auto rewards = List(_definition->Rewards());
        _firstSetCount = std::clamp(_definition->FirstSetCount(), 0, rewards.size());
        fields.FirstHeaderLabel->SetText(_lm->Localize("STREAK_CALENDAR_TITLE_SEVENDAY", _firstSetCount));
        fields.SecondHeaderLabel->SetText(_lm->Localize("STREAK_CALENDAR_TITLE_MONTHLY", rewards.size()));
        fields.MonthlyCalendarRoot->SetActive(rewards.size() > _firstSetCount &&
                                              _streakReward->current_streak() >=
                                                  static_cast<uint64_t>(_firstSetCount));
        for (int index = 0; index < rewards.size(); ++index) {
            const Ref<DailyLoginListItem>& archetype = index < _firstSetCount
                                                           ? fields.DailyLoginListItemSevenDayType
                                                           : fields.DailyLoginListItemType;
            const Ref<DailyLoginListItem> item = Clone(archetype, archetype->GetTransform()->Parent());
            item->GetSceneObject()->SetActive(true);
            InitializeDailyLoginListItem(item, index);
            _listItems.push_back(item);
        }
    } else if (_streakReward) {
        LogError("No game data for the streak {0}", _streakReward->definition_id());
    }
    UpdateData();
    _procrastinator->Delay({this, &StreakRewardView::SetInitialSelection}, INITIAL_SELECTION_DELAY_S);
}

void StreakRewardView::InitializeDailyLoginListItem(const Ref<DailyLoginListItem>& listItem, int index) {
    const Gamedata::ItemCount* reward = List(_definition->Rewards())[index];
    const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(reward->ItemId());
    listItem->Initialize(WidgetDependencies(), index, item ? Str(item->Icon()) : std::string_view(),
                         static_cast<int64_t>(reward->Count()));
}

void StreakRewardView::UpdateData() {
    if (!_streakReward) {
        return;
    }
    const auto& statuses = _streakReward->rewards_claim_status();
    bool firstSetClaimed = _firstSetCount > 0;
    for (const Ref<DailyLoginListItem>& item : _listItems) {
        const int index = item->Index();
        const int status = index < statuses.size() ? statuses.Get(index) : -1;
        switch (status) {
            case Serverproto::STREAK_REWARD_CLAIMED:
                item->SetState(DailyLoginDayState::Claimed);
                break;
            case Serverproto::STREAK_REWARD_UNLOCKED:
                item->SetState(DailyLoginDayState::CanClaim);
                break;
            case Serverproto::STREAK_REWARD_LOCKED:
                item->SetState(DailyLoginDayState::FutureDay);
                break;
            default:
                break;
        }
        if (index == _firstSetCount - 1) {
            item->EnableVfx();
        }
        if (index < _firstSetCount && status != Serverproto::STREAK_REWARD_CLAIMED) {
            firstSetClaimed = false;
        }
    }
    Fields().MaskSevenDay->SetActive(firstSetClaimed);
}

void StreakRewardView::UpdateItem(uint64_t index) {
    if (_streakReward && index < static_cast<uint64_t>(_streakReward->rewards_claim_status_size())) {
        _streakReward->set_rewards_claim_status(static_cast<int>(index), Serverproto::STREAK_REWARD_CLAIMED);
    }
}

void StreakRewardView::SetInitialSelection() {
    // Signed, so that a streak of 0 selects the first day.
    SelectIndex(GetCurrentStreak() - 1);
}

void StreakRewardView::SelectIndex(int index) {
    if (_listItems.empty()) {
        return;
    }
    SelectListItem(_listItems[std::clamp(index, 0, static_cast<int>(_listItems.size()) - 1)]);
}

void StreakRewardView::HandleDispatchAction(DDailyLoginListItemAction action) {
    SelectIndex(action.Index);
}

void StreakRewardView::SelectListItem(const Ref<DailyLoginListItem>& listItem) {
    SerializedFields& fields = Fields();
    _selectedItem = listItem;
    const bool weekly = IsInFirstSet(*listItem);
    const Ref<RectTransform>& shown = weekly ? fields.SelectedBorderWeekly : fields.SelectedBorder;
    EngineUtil::SetActive(weekly ? fields.SelectedBorder : fields.SelectedBorderWeekly, false);
    // The frame rides on the slot, so it stays on it whatever the layout does.
    EngineUtil::SetParentAndResetTransform(shown, listItem->GetTransform());
    shown->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    shown->SetOffsets(Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f));
    shown->SetAsLastSibling();
    EngineUtil::SetActive(shown, true);

    const Gamedata::ItemCount* reward = List(_definition->Rewards())[listItem->Index()];
    const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(reward->ItemId());
    fields.DetailsRewardCount->SetText(_lm->Localize("DAILY_LOGIN_REWARD_COUNT", reward->Count()));
    _inventoryItemUtil->SetInventoryItemName(item, fields.DetailsRewardName);
    const std::string_view description = item ? Str(item->DescriptionKey()) : std::string_view();
    fields.DetailsRewardDescription->SetText(description.empty() ? std::string()
                                                                 : _lm->Localize(description));
    AssetUtil::LoadTextureAssetIntoRawImage(item ? Str(item->Icon()) : std::string_view(), _detailsRegistry,
                                            fields.DetailsRewardImage);
    for (const Ref<Label>& label :
         {fields.DetailsRewardName, fields.DetailsRewardCount, fields.DetailsRewardDescription}) {
        EngineUtil::SetActive(label, true);
    }
    EngineUtil::SetActive(fields.DetailsRewardImage, true);

    const auto& statuses = _streakReward->rewards_claim_status();
    const bool unlocked = listItem->Index() < statuses.size() &&
                          statuses.Get(listItem->Index()) == Serverproto::STREAK_REWARD_UNLOCKED;
    EngineUtil::SetActive(fields.ClaimButton, unlocked);
    fields.ClaimButton->SetInteractable(unlocked);
}

void StreakRewardView::ClaimClicked() {
    if (!Fields().ClaimButton->IsInteractable() || !_selectedItem || !_streakReward) {
        return;
    }
    _dispatchSystem->Dispatch(DStreakRewardViewAction{DStreakRewardViewAction::Type::Claim,
                                                      _streakReward->streak_type(),
                                                      static_cast<uint64_t>(_selectedItem->Index())});
}

void StreakRewardView::CelebrateRewards(const Serverproto::InventoryDelta& delta) {
    const Ref<RectTransform> source = Fields().ClaimButton->GetRectTransform();
    for (const Serverproto::InventoryItem& item : delta.items()) {
        _dispatchSystem->Dispatch(DHudFlyupAction{item.id(), static_cast<int64_t>(item.count()), source});
    }
}

void StreakRewardView::CloseAndMoveOn() {
    ClosePopupView();
    _dispatchSystem->Dispatch(
        DClaimDailyLoginOrRewardAction{_playerDc->Record().daily_login_status().definition_id(), nullptr});
}

int StreakRewardView::GetCurrentStreak() const {
    return _streakReward ? static_cast<int>(_streakReward->current_streak()) : 0;
}

// --- The reward popup

void StreakRewardPopupView::SetItem(const Message<Serverproto::InventoryDelta>& rewards, uint64_t streak,
                                    bool isFirstMilestone) {
    SerializedFields& fields = Fields();
    _items.clear();
    if (rewards) {
        _items.assign(rewards->items().begin(), rewards->items().end());
    }
    _registry = WidgetDependencies()->CreateNewSingleAssetRegistry();
    if (_items.empty()) {
        LogWarning("A streak reward without items");
    } else {
        const Serverproto::InventoryItem& first = _items.front();
        const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(first.id());
        AssetUtil::LoadTextureAssetIntoRawImage(item ? Str(item->Icon()) : std::string_view(), _registry,
                                                fields._image);
        fields._countLabel->SetText(Format("X{0}", first.count()));
    }
    fields._dayLabel->SetText(_lm->Localize("STREAK_REWARD_DAY", streak + 1));
    fields._streakHeader->SetText(_lm->Localize("STREAK_CALENDAR_REWARD_TITLE", streak + 1));
    fields._streakDescription->SetText(_lm->Localize("STREAK_CALENDAR_REWARD_DESC"));
}

void StreakRewardPopupView::ViewShuttingDown() {
    if (_registry) {
        _registry->Unload();
    }
    APopupView::ViewShuttingDown();
}

}  // namespace Taviolo
