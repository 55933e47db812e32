/*
 * Declares the item details view and the action by which it reports taps. The controller calls
 * SetItem once the view has loaded, then sets the picture's button and refreshes the request
 * button, and ticks the view from its own tick. In the other direction the view knows nothing of
 * the controller: it dispatches the action, and the controller picks the screen or request by its
 * type.
 */
#pragma once

#include <cstdint>

#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/input/ui_input_squish.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "player/widgets/inventory_item_icon_widget.h"
#include "units/widgets/unit_gear_used_by_widget.h"

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class ClubDomainController;
class DeepLinkHandler;
class EmoteWidget;
class FeatureLockController;
class GamedataDomainController;
class InventoryItemUtil;
class ItemOwnedWidget;
class PlayerDomainController;

/// A tap on one of the item details' ways onwards.
struct DInventoryItemDetailsViewAction {
    // Go is sent both by the item's picture and by the deep link button. Each value needs a case
    // in the controller's switch, or its tap does nothing.
    enum class Type { Find, Request, Go, Vip, JoinClub };

    // The item shown, or 0 when the tap does not concern one, as with JoinClub.
    uint64_t ItemId = 0;
    Type ActionType{};
};

/// One item: its icon, name and description, how many the player and the club hold, and the buttons to where
/// it is found or used.
class InventoryItemDetailsView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, ItemNameLabel);
        SERIALIZED(Ref<SceneObject>, PersonalCountContainer);
        SERIALIZED(Ref<Label>, OwnedCountLabel);
        SERIALIZED(Ref<SceneObject>, ClubCountContainer);
        SERIALIZED(Ref<Label>, ClubOwnedCountLabel);
        SERIALIZED(Ref<Label>, PersonalClubLimitLabel);
        SERIALIZED(Ref<SceneObject>, ClubItemResetTimerContainer);
        SERIALIZED(Ref<Label>, ClubItemResetTimerLabel);
        SERIALIZED(Ref<Label>, ItemDescriptionLabel);
        SERIALIZED(Ref<Taviolo::InventoryItemIconWidget>, ItemImage);
        SERIALIZED(Ref<LabelButton>, FindButton);
        SERIALIZED(Ref<SceneObject>, ItemFindLock);
        SERIALIZED(Ref<LabelButton>, RequestButton);
        // Shown in place of the request button's caption while the player has to wait for the next
        // request.
        SERIALIZED(Ref<Label>, RequestTimerLabel);
        SERIALIZED(Ref<Button>, ItemButton);
        SERIALIZED(Ref<UiInputSquish>, ItemButtonSquish);
        SERIALIZED(Ref<SceneObject>, CanBeUsedIndicator);
        SERIALIZED(Ref<Taviolo::EmoteWidget>, EmoteWidget);
        SERIALIZED(Ref<Button>, DeepLinkButton);
        SERIALIZED(Ref<SceneObject>, VipExclusiveContainer);
        SERIALIZED(Ref<Button>, VipExclusiveButton);
        SERIALIZED(Ref<Button>, JoinClubButton);
        SERIALIZED(Ref<SceneObject>, ClubItemLock);
        /// The units that still need a gear.
        SERIALIZED_OPTIONAL(Ref<SceneObject>, UnitGearUsedByContainer);
        // May be absent from the asset, so each use tests it first, and the list is hidden without
        // it.
        SERIALIZED_OPTIONAL(Ref<Taviolo::UnitGearUsedByWidget>, UnitGearUsedByWidget);
    };

    void SetItem(const Gamedata::InventoryItem& item, bool allowNavigateAway, uint64_t ignoreUnitUsedById,
                 bool isVipExclusive);
    // Whether the picture leads anywhere is for the caller to decide, as it needs the game data's
    // owner of the material.
    void SetItemButtonInteractable(bool interactable);
    // Call it after SetItem, and again whenever the player's club requests may have changed.
    void RefreshRequestButtonAndTimer();
    void TickUpdate();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void Send(DInventoryItemDetailsViewAction::Type type);

    Inject<PlayerDomainController> _playerDc{this};
    Inject<ClubDomainController> _clubDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<DeepLinkHandler> _deepLinkHandler{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<InventoryItemUtil> _inventoryItemUtil{this};
    // Not owned, and null until SetItem.
    const Gamedata::InventoryItem* _item = nullptr;
    Ref<ItemOwnedWidget> _itemOwnedWidget;
    // Null until the asset has loaded, which TickUpdate uses as its sign that the view is ready.
    Ref<TimerLabel> _requestTimer;
    Ref<TimerLabel> _clubItemResetTimer;
    // Kept from SetItem because the request button is refreshed later, when the flag is no longer
    // passed in.
    bool _allowNavigateAway = false;
};

}  // namespace Taviolo
