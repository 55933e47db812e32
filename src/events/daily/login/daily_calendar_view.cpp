/*
 * Keeps the slots of a calendar of rewards and the one that is selected. Slots are added one by
 * one through InitializeDailyLoginListItem; a tap comes back as an action with an index, which
 * SelectIndex turns into a slot for the virtual SelectListItem. Loading registers for those taps,
 * and shutdown undoes that and lets go of the slots and the detail picture.
 */
#include "events/daily/login/daily_calendar_view.h"

#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "events/daily/model/daily_login_actions.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_util.h"

namespace Taviolo {

void ADailyCalendarView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    _detailsRegistry = WidgetDependencies()->CreateNewSingleAssetRegistry();
    // Taken before ShowRewardDetails first writes this label through the same util.
    _inventoryItemUtil->CacheInitialColor(Fields().DetailsRewardName);
    _dispatchSystem->Register<DDailyLoginListItemAction>(this);
}

void ADailyCalendarView::ViewShuttingDown() {
    // Comes first, so that no tap is handled while the slots are being taken down.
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
    APopupView::ViewShuttingDown();
}

// Call it in day order from 0: SelectIndex finds a slot by its place in _listItems, not by the
// index given here.
void ADailyCalendarView::InitializeDailyLoginListItem(const Ref<DailyLoginListItem>& archetype, int index,
                                                      uint64_t itemId, int64_t count) {
    const Ref<DailyLoginListItem> slot = Clone(archetype, archetype->GetTransform()->Parent());
    // The clone is switched on by itself, so the archetype may stay hidden.
    slot->GetSceneObject()->SetActive(true);
    const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(itemId);
    // An item that the gamedata lacks still gets a slot, without an icon, so the slots after it
    // keep their places.
    slot->Initialize(WidgetDependencies(), index, item ? Str(item->Icon()) : std::string_view(), count);
    _listItems.push_back(slot);
}

void ADailyCalendarView::SelectIndex(int index) {
    // With no slots the upper bound below would be -1, under the lower one, which std::clamp does
    // not allow. With 30 slots, -1 selects slot 0 and 40 selects slot 29.
    if (_listItems.empty()) {
        return;
    }
    SelectListItem(_listItems[std::clamp(index, 0, static_cast<int>(_listItems.size()) - 1)]);
}

void ADailyCalendarView::HandleDispatchAction(DDailyLoginListItemAction action) {
    SelectIndex(action.Index);
}

void ADailyCalendarView::SelectListItem(const Ref<DailyLoginListItem>& listItem) {
    _selectedItem = listItem;
    // The slot whose reward shows takes no tap: it would show it again.
    for (const Ref<DailyLoginListItem>& slot : _listItems) {
        slot->GetButton()->SetEnabled(slot != listItem);
    }
}

void ADailyCalendarView::FrameSlot(const Ref<RectTransform>& frame, const DailyLoginListItem& slot) {
    // The parent comes first, as anchors are fractions of it: 0 to 1 without offsets stretches the
    // frame over the whole slot. As the last sibling it is drawn above the slot's other content.
    EngineUtil::SetParentAndResetTransform(frame, slot.GetTransform());
    frame->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    frame->SetOffsets(Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f));
    frame->SetAsLastSibling();
    EngineUtil::SetActive(frame, true);
}

void ADailyCalendarView::ShowRewardDetails(uint64_t itemId, uint64_t count) {
    SerializedFields& fields = Fields();
    fields.DetailsRewardCount->SetText(_lm->Localize("DAILY_LOGIN_REWARD_COUNT", count));
    const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(itemId);
    _inventoryItemUtil->SetInventoryItemName(item, fields.DetailsRewardName);
    const std::string_view description = item ? Str(item->DescriptionKey()) : std::string_view();
    // A missing description empties the label, so the text of the reward shown before does not
    // stay.
    fields.DetailsRewardDescription->SetText(description.empty() ? std::string()
                                                                 : _lm->Localize(description));
    AssetUtil::LoadTextureAssetIntoRawImage(item ? Str(item->Icon()) : std::string_view(), _detailsRegistry,
                                            fields.DetailsRewardImage);
}

void ADailyCalendarView::CelebrateRewards(const Serverproto::InventoryDelta& delta) {
    const Ref<RectTransform> source = ClaimButtonTransform();
    for (const Serverproto::InventoryItem& item : delta.items()) {
        _dispatchSystem->Dispatch(DHudFlyupAction{item.id(), static_cast<int64_t>(item.count()), source});
    }
}

void ADailyCalendarView::CloseAndMoveOn() {
    ClosePopupView();
    // Goes out after the close, with the login's id as the record has it at that moment.
    _dispatchSystem->Dispatch(
        DClaimDailyLoginOrRewardAction{_playerDc->Record().daily_login_status().definition_id(), nullptr});
}

}  // namespace Taviolo
