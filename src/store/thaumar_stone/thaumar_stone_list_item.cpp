/*
 * Fills one row of the stone list and turns a tap on it into a dispatched action. Initialize takes
 * the services from the container and must run before SetData, which uses the localization manager
 * and the icon registry unguarded. The row does not change its own selection: a tap only sends the
 * stone's id, and the highlight follows when SetData is called again.
 */
#include "store/thaumar_stone/thaumar_stone_list_item.h"

#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_extensions.h"
#include "store/thaumar_stone/thaumar_stone_actions.h"

namespace Taviolo {

REGISTER_TYPE(ThaumarStoneListItem);

void ThaumarStoneListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _iconAssetRegistry = New<SingleAssetRegistry>();
    _button->Clicked.Add({this, &ThaumarStoneListItem::ButtonClicked});
}

void ThaumarStoneListItem::Shutdown() {
    _button->Clicked.Clear();
    if (_iconAssetRegistry) {
        _iconAssetRegistry->Unload();
    }
    _dispatch = nullptr;
    _lm = nullptr;
}

void ThaumarStoneListItem::SetData(const Gamedata::InventoryItem* item, int64_t ownedCount, bool selected,
                                   bool canCraft) {
    // Rebinding the same item skips the icon load and the texts. The lines after this block run on
    // every call, since count, selection and craftability can change while the item does not.
    if (item != _shownItem) {
        _shownItem = item;
        // The icon fades in to the alpha of what the player holds by the time it arrives.
        AssetUtil::LoadTextureAssetIntoRawImage(
            Str(OrEmpty(item).Icon()), _iconAssetRegistry, _icon, 1.0f,
            {this, [this] { _icon->SetAlpha(_owned ? 1.0f : _unownedAlpha); }});
        const bool additive = item != nullptr && GamedataExtensions::GetThaumarStoneMathOperation(item) ==
                                                     GamedataExtensions::ThaumarStoneMathOperation::Addition;
        // The stat is a fraction: 0.125 becomes 12.5, and the format drops trailing zeros.
        const float percent =
            item != nullptr ? GamedataExtensions::GetThaumarStonePrimaryStat(item) * 100.0f : 0.0f;
        _statChangeLabel->SetText(_lm->Localize(
            additive ? "THAUMAR_STONE_STAT_CHANGE_ADDITIVE" : "THAUMAR_STONE_STAT_CHANGE_MULTIPLICATIVE",
            Format("{0:0.##}", percent)));
        if (_nameLabel) {
            _nameLabel->SetText(_lm->Localize(Str(OrEmpty(item).NameKey())));
        }
    }
    _owned = ownedCount >= 1;
    _icon->SetMaterial(_owned ? nullptr : _unownedMaterial);
    // A texture already in place may have no load pending to apply the new alpha, so it is set
    // here.
    if (_icon->GetTexture()) {
        _icon->SetAlpha(_owned ? 1.0f : _unownedAlpha);
    }
    _thaumarStoneId = OrEmpty(item).Id();
    TextUtil::SetAbbreviatedNumber(_ownedCountLabel, ownedCount);
    _selectedState->SetActive(selected);
    _canCraftIndicator->SetActive(canCraft);
}

void ThaumarStoneListItem::ButtonClicked() {
    // Shutdown clears the dispatcher, so a late click does nothing.
    if (_dispatch) {
        _dispatch->Dispatch(DThaumarStoneListItemAction{_thaumarStoneId});
    }
}

}  // namespace Taviolo
