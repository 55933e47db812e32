/*
 * Fills the aura popup and its list of recommended units. Once the asset is loaded, the scroll
 * rect gets two callbacks, one that sets up a row and one that binds a unit to it; Initialize then
 * supplies the raid entry and the owner, and setting the data count gives the list its length. A
 * tapped row dispatches a click that carries the owner, so the popup's controller can tell it from
 * clicks of other lists.
 */
#include "events/raid/aura/raid_details_aura_popup_view.h"

#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "units/model/card_list_actions.h"

namespace Taviolo {

REGISTER_VIEW(RaidDetailsAuraPopupView);
REGISTER_TYPE(RaidRecommendedUnitListItem);

// --- A recommended unit

void RaidRecommendedUnitListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                             Ref<Object> ownerObject) {
    // Each row has its own registry, so unloading it in Shutdown touches no other row's portrait.
    _singleAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _dispatchSystem = dependencies->DispatchSystem();
    _ownerIdentifier = std::move(ownerObject);
    if (_clickHandler) {
        _clickHandler->Clicked.Add({this, &RaidRecommendedUnitListItem::ListItemClicked});
    }
}

void RaidRecommendedUnitListItem::SetData(std::string_view portraitToLoad, uint64_t unitDefinitionId) {
    AssetUtil::LoadTextureAssetIntoRawImage(portraitToLoad, _singleAssetRegistry, _portraitImage, 1.0f);
    _unitDefinitionId = unitDefinitionId;
}

// Sends the unit last given to SetData, so a row that is bound again reports its new unit.
void RaidRecommendedUnitListItem::ListItemClicked() {
    if (_dispatchSystem) {
        _dispatchSystem->Dispatch(DUnitListItemAction{DUnitListItemAction::ActionType::Clicked,
                                                      _unitDefinitionId, _ownerIdentifier,
                                                      ListItemDataIndex()});
    }
}

// Undoes Initialize: the click subscription must go with the row, and dropping the owner ends this
// row's hold on the controller.
void RaidRecommendedUnitListItem::Shutdown() {
    if (_singleAssetRegistry) {
        _singleAssetRegistry->Unload();
    }
    _singleAssetRegistry = nullptr;
    if (_clickHandler) {
        _clickHandler->Clicked.RemoveAllOf(this);
    }
    _ownerIdentifier = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

// --- The popup

void RaidDetailsAuraPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    fields.EffectWidget->Initialize(WidgetDependencies());
    if (fields.RecommendedUnitScrollRect) {
        // The set-up callback reads _ownerIdentifier when it runs, not when it is registered here,
        // so Initialize can still supply the owner afterwards.
        fields.RecommendedUnitScrollRect->Initialize<RaidRecommendedUnitListItem>(
            {this, &RaidDetailsAuraPopupView::BindUnit},
            {this, [this](const Ref<RaidRecommendedUnitListItem>& row) {
                 row->Initialize(WidgetDependencies(), _ownerIdentifier);
             }});
    }
}

void RaidDetailsAuraPopupView::ViewShuttingDown() {
    // The view can be shut down before its fields exist; the owner is released either way.
    if (HasFields()) {
        if (Fields().RecommendedUnitScrollRect) {
            Fields().RecommendedUnitScrollRect->Shutdown();
        }
        Fields().EffectWidget->Shutdown();
    }
    _ownerIdentifier = nullptr;
    APopupView::ViewShuttingDown();
}

void RaidDetailsAuraPopupView::Initialize(const Gamedata::RaidInfo* raidInfo, Ref<Object> ownerIdentifier) {
    _raidInfo = raidInfo;
    // Must precede SetDataCount, because rows set up from then on copy the owner.
    _ownerIdentifier = std::move(ownerIdentifier);
    if (_raidInfo == nullptr) {
        return;
    }
    SerializedFields& fields = Fields();
    if (fields.RecommendedUnitScrollRect) {
        // With three recommended units, BindUnit is asked for indices 0 to 2 of the same list.
        fields.RecommendedUnitScrollRect->SetDataCount(
            static_cast<int>(List(_raidInfo->RecommendedUnitList()).size()), true);
    }
    if (fields.AuraNameLabel) {
        fields.AuraNameLabel->SetText(_lm->Localize(Str(_raidInfo->Title())));
    }
    if (fields.AuraDescLabel) {
        fields.AuraDescLabel->SetText(_lm->Localize(Str(_raidInfo->Description())));
    }
    fields.EffectWidget->SetData(Str(_raidInfo->IconPath()));
}

void RaidDetailsAuraPopupView::BindUnit(const Ref<RaidRecommendedUnitListItem>& row, int index) {
    if (_raidInfo == nullptr) {
        return;
    }
    const uint64_t unitId = List(_raidInfo->RecommendedUnitList())[index];
    if (const Gamedata::Unit* definition = _gamedataDC->GetUnitDefinition(unitId)) {
        row->SetData(Str(definition->Icon()), definition->Id());
    }
}

}  // namespace Taviolo
