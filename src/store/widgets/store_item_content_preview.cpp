/*
 * Shows one item of a store offer, either as an emote or as an icon with a quantity, and requests
 * the item's details popup when tapped. SetData switches between the two forms and remembers the
 * item id that Clicked sends. Initialize must come first, since SetData relies on the game data
 * and inventory services it resolves. TickUpdate passes the owner's ticks to the emote widget only
 * while the preview is active in the scene hierarchy.
 */
#include "store/widgets/store_item_content_preview.h"

#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/inventory_utility.h"
#include "player/widgets/inventory_item_icon_widget.h"
#include "social/emotes/widgets/emote_widget.h"
#include "store/model/store_data.h"

namespace Taviolo {

REGISTER_TYPE(StoreItemContentPreview);

void StoreItemContentPreview::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _inventoryUtility = dependencies->Resolve<InventoryUtility>();
    _emoteWidget->Initialize(dependencies);
    if (_iconWidget) {
        _iconWidget->Initialize(dependencies);
    } else {
        // The preview goes on without an icon: later uses of _iconWidget are guarded, so emotes
        // and quantities still show.
        Log::Error(LogCategory::Store, "We're missing an icon widget!");
    }
    if (_button) {
        _button->Clicked.Add({this, &StoreItemContentPreview::Clicked});
    }
    if (_chanceLabel) {
        _chanceLabel->SetText(dependencies->LocManager()->Localize("CHANCE_DROP"));
    }
}

void StoreItemContentPreview::SetData(const StoreItemData& data, uint64_t itemId) {
    _itemId = itemId;
    const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(itemId);
    const bool isEmote = item && item->SubData_type() == Gamedata::InventoryItemSubData::EmoteSubData;
    const bool isPin = item && (item->Type() == Gamedata::InventoryItemType::AchievementPin ||
                                item->Type() == Gamedata::InventoryItemType::LimitedPin ||
                                item->Type() == Gamedata::InventoryItemType::SeasonalPassportPin);
    if (_iconWidget) {
        _iconWidget->GetSceneObject()->SetActive(!isEmote);
    }
    _emoteWidget->GetSceneObject()->SetActive(isEmote);
    _quantityLabel->GetSceneObject()->SetActive(!isEmote && !isPin);
    if (_emoteBackground) {
        _emoteBackground->SetActive(isEmote);
    }
    if (_talismanBackground) {
        _talismanBackground->SetActive(isPin);
    }
    // isEmote implies a non-null item, which is why LoadEmote is called without a check.
    if (isEmote) {
        _emoteWidget->LoadEmote(item);
        _emoteWidget->Play(true);
    } else {
        // The preview may be bound again, so an emote from the previous item is dropped here.
        _emoteWidget->UnloadEmote();
        if (item && _iconWidget) {
            _iconWidget->SetIcon(*item, false);
        }
        // Equal bounds give one number: 5 to 5 shows 5, while 2 to 10 goes to SetRange. The label
        // is filled for pins too, although it is hidden for them.
        const auto [least, most] = data.GetItemCountRange(itemId);
        if (least == most) {
            TextUtil::SetAbbreviatedNumber(_quantityLabel, least);
        } else {
            TextUtil::SetRange(_quantityLabel, least, most);
        }
        // Starts from 1 at each binding, so an item type without a custom entry does not keep the
        // last item's scale. The first matching entry wins.
        float scale = 1.0f;
        for (const auto& custom : _customImageScales) {
            if (item && custom.ItemType == item->Type()) {
                scale = custom.Scale;
                break;
            }
        }
        if (_iconWidget) {
            _iconWidget->GetTransform()->SetLocalScale(Vector3(scale, scale, scale));
        }
    }
    if (_chanceContainer) {
        _chanceContainer->SetActive(!data.DoesItemHaveGuaranteedDrop(itemId));
    }
    if (_canBeUsedIndicator) {
        _canBeUsedIndicator->SetActive(_inventoryUtility->AnyUnitCanUseGear(itemId));
    }
}

void StoreItemContentPreview::TickUpdate() {
    if (GetSceneObject()->IsActiveInHierarchy()) {
        _emoteWidget->TickUpdate();
    }
}

void StoreItemContentPreview::Shutdown() {
    if (_button) {
        // Removes this object's handlers only, leaving any that others added to the button.
        _button->Clicked.RemoveAllOf(this);
    }
    _emoteWidget->Shutdown();
    if (_iconWidget) {
        _iconWidget->Shutdown();
    }
    if (_assetRegistry) {
        _assetRegistry->Unload();
    }
    _assetRegistry = nullptr;
    _gamedataDc = nullptr;
    _dispatch = nullptr;
    _inventoryUtility = nullptr;
}

void StoreItemContentPreview::Clicked() {
    // Null after Shutdown, so a late call does nothing.
    if (!_dispatch) {
        return;
    }
    _dispatch->Dispatch(DPopupRequestAction{TypeOf<InventoryItemDetailsController>(),
                                            New<InventoryItemDetailsController::Context>(_itemId, true)});
}

}  // namespace Taviolo
