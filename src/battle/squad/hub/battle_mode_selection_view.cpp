/*
 * Draws the hub's two tiles and reports what the player taps on them. The view initializes both
 * tiles when its asset has loaded, hands each its profile and mode, and sets their banners: the
 * bonus label on the campaign tile, the arena's state on the other. A tile doesn't open a mode
 * itself but dispatches its node type for a handler elsewhere; only the details of a showcased
 * item are requested from here. Shutdown undoes the registrations that Initialize made.
 */
#include "battle/squad/hub/battle_mode_selection_view.h"

#include "app/services/feature_lock_controller.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/inventory_item_details_controller.h"

namespace Taviolo {

REGISTER_VIEW(BattleModeSelectionView);
REGISTER_TYPE(BattleModeNodeItem);

// --- A tile

void BattleModeNodeItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _lm = dependencies->LocManager();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _dispatch = dependencies->DispatchSystem();
    _frameImageSingleAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    for (const Ref<InventoryItemListItem>& cell : _showcaseItems) {
        // The tile passes itself as the owner, which HandleDispatchAction later compares to tell
        // its own cells' taps from others.
        cell->Initialize(dependencies, this);
    }
    _dispatch->Register(this);
    _enterButton->Clicked.Add({this, &BattleModeNodeItem::EnterBattleMode});
    _ltaBanner->Initialize(dependencies);
}

void BattleModeNodeItem::SetData(const Gamedata::BattleModeProfile* modeProfile,
                                 BattleModeNodeType nodeType) {
    // Stored before the null check, so that a tap names the right mode even for a tile without a
    // profile.
    _nodeType = nodeType;
    if (modeProfile == nullptr) {
        _frameImage->GetSceneObject()->SetActive(false);
        return;
    }
    _frameImage->GetSceneObject()->SetActive(true);
    // The tile's own registry holds the frame's texture until Shutdown unloads it.
    AssetUtil::LoadTextureAssetIntoRawImage(Str(modeProfile->FrameImage()), _frameImageSingleAssetRegistry,
                                            _frameImage);
    _nameLabel->SetText(_lm->Localize(Str(modeProfile->NameKey())));
    const auto showcase = List(modeProfile->ShowcaseItems());
    // The loop runs over the cells, not the items, so the spare ones get hidden: with five cells
    // and three items, cells 3 and 4 are switched off.
    for (int index = 0; index < std::ssize(_showcaseItems); ++index) {
        const Ref<InventoryItemListItem>& cell = _showcaseItems[static_cast<size_t>(index)];
        if (index >= showcase.size()) {
            cell->GetSceneObject()->SetActive(false);
            continue;
        }
        if (const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(showcase[index])) {
            cell->SetItem(item, int64_t{0});
            cell->HideLabel();
        }
    }
    // The node is made as wide as its items: three items at a cell width of 80 give 240, and an
    // empty showcase gives 0.
    _showcaseItemsNode->SetWidth(_showcaseItemSize->Width() * static_cast<float>(showcase.size()));
}

void BattleModeNodeItem::TickUpdate() {
    _ltaBanner->TickUpdate();
}

void BattleModeNodeItem::EnterBattleMode() {
    _dispatch->Dispatch(
        DBattleModeSelectionViewAction{DBattleModeSelectionViewAction::Type::EnterBattleMode, _nodeType});
}

void BattleModeNodeItem::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Both tiles are registered for this action, so without the check one tap on an item would
    // request its details from each of them.
    if (action.OwnerIdentifier != this) {
        return;
    }
    using Context = InventoryItemDetailsController::Context;
    _dispatch->Dispatch(DPopupRequestAction{
        TypeOf<InventoryItemDetailsController>(),
        New<Context>(action.ItemId, true, 0, Context::UnitGearUsedByAction::UnitDetails, false)});
}

void BattleModeNodeItem::Shutdown() {
    // The registry and the dispatch system are null until Initialize has run, hence the two checks
    // in this method.
    if (_frameImageSingleAssetRegistry) {
        _frameImageSingleAssetRegistry->Unload();
    }
    for (const Ref<InventoryItemListItem>& cell : _showcaseItems) {
        cell->Shutdown();
    }
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
    // Drops the handler that Initialize added, so that the button no longer calls into this tile.
    _enterButton->Clicked.Clear();
    _ltaBanner->Shutdown();
}

// --- The hub's screen

void BattleModeSelectionView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    // The tiles have to be initialized before SetData, which uses the localization, game data and
    // registry they pick up here.
    Fields().CampaignItem->Initialize(WidgetDependencies());
    Fields().PvpModeItem->Initialize(WidgetDependencies());
}

void BattleModeSelectionView::ViewShuttingDown() {
    // The tiles shut down in the reverse of their set-up order, and before the base class takes
    // down the view.
    Fields().PvpModeItem->Shutdown();
    Fields().CampaignItem->Shutdown();
    AStandardView::ViewShuttingDown();
}

void BattleModeSelectionView::SetData(const Gamedata::BattleModes* battleModes) {
    using Type = BattleModeNodeItem::BattleModeNodeType;
    // Null modes become null profiles, yet each tile still learns its type.
    Fields().CampaignItem->SetData(battleModes != nullptr ? battleModes->CampaignMode() : nullptr,
                                   Type::Campaigns);
    Fields().PvpModeItem->SetData(battleModes != nullptr ? battleModes->PvpMode() : nullptr, Type::PvpModes);
}

void BattleModeSelectionView::SetBonusLabel(const Message<Serverproto::HomeBattleSelectResponse>& response) {
    // The label needs the feature unlocked, a reply, and at least one bonus mode in it. The reply
    // is tested before it is read, so a null one just turns the label off.
    const bool showsBonus =
        _featureLockController->IsUnlocked(Gamedata::LockableFeature::BonusLootUI, false) && response &&
        !response->bonus_loot_game_mode_ids().empty();
    if (showsBonus) {
        Fields().CampaignItem->EnableLabelBanner("BATTLE_MODE_BONUS_LOOT");
    } else {
        Fields().CampaignItem->DisableLabelBanner();
    }
}

void BattleModeSelectionView::SetActiveLtaData(const Serverproto::LimitedTimeArena& lta) {
    // The label banner may be left from SetInactiveLta, so it is switched off before the timer
    // appears. Here the timer is given the arena's end.
    Fields().PvpModeItem->DisableLabelBanner();
    Fields().PvpModeItem->EnableTimerBanner("BATTLE_MODE_PVP_EVENT_TIME_REMAINING", lta.end_time());
    Fields().PvpModeItem->SetTimerBannerColor(Fields().PvpModeActiveBannerColor);
}

void BattleModeSelectionView::SetPreviewLtaData(const Serverproto::LimitedTimeArena& lta) {
    Fields().PvpModeItem->DisableLabelBanner();
    // Takes the start time where the active arena takes its end: for an arena from 100 to 200 the
    // preview is given 100.
    Fields().PvpModeItem->EnableTimerBanner("BATTLE_MODE_SELECTION_NEXT_PVP_EVENT", lta.start_time());
    // Active and preview arenas share one timer banner, so each call has to set the colour again.
    Fields().PvpModeItem->SetTimerBannerColor(Fields().PvpModePreviewBannerColor);
}

void BattleModeSelectionView::SetInactiveLta() {
    // The reverse of the two methods above: the timer goes and the label takes its place, as there
    // is no time to show.
    Fields().PvpModeItem->DisableTimerBanner();
    Fields().PvpModeItem->EnableLabelBanner("BATTLE_MODE_PVP_EVENT_COMING_SOON");
    Fields().PvpModeItem->SetLabelBannerColor(Fields().PvpModeInactiveBannerColor);
}

void BattleModeSelectionView::TickUpdate() {
    // Passes the tick on to the tiles that are set, and through them to their timer banners.
    if (Fields().CampaignItem) {
        Fields().CampaignItem->TickUpdate();
    }
    if (Fields().PvpModeItem) {
        Fields().PvpModeItem->TickUpdate();
    }
}

}  // namespace Taviolo
