/*
 * Declares the hub's screen and the tile widget it is built from. The screen takes the game data
 * for its modes through SetData and the state of the limited-time arena through one of three
 * setters. Each tile keeps the shared services it was initialised with, fills its picture, name
 * and item slots, and passes banner requests on to a nested banner widget. TickUpdate exists on
 * both types.
 */
#pragma once

#include <vector>

#include "battle/model/squad_select_actions.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "events/arena/widgets/lta_banner_widget.h"
#include "framework/controls/label.h"
#include "framework/views/view.h"
#include "gamedata/tables.h"
#include "player/model/item_actions.h"
#include "player/widgets/inventory_item_list_item.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class FeatureLockController;
class GamedataDomainController;

/// One tile of the hub: a picture, a name, the items it can bring and a banner.
class BattleModeNodeItem final : public Component, public Handles<DInventoryItemListItemAction> {
public:
    using BattleModeNodeType = Taviolo::BattleModeNodeType;

    // Takes the container that the tile's other services belong with; the tile is a component on
    // the asset, so its dependencies arrive here and not through a constructor.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const Gamedata::BattleModeProfile* modeProfile, BattleModeNodeType nodeType);
    void TickUpdate();
    void Shutdown();
    void EnterBattleMode();

    // The banner calls below only forward to the nested widget and keep no state in the tile. They
    // use _ltaBanner unchecked, so the tile's asset must have it assigned.
    void EnableLabelBanner(std::string_view key) { _ltaBanner->EnableLabelBanner(key); }
    void DisableLabelBanner() { _ltaBanner->DisableLabelBanner(); }
    void SetLabelBannerColor(Color color) { _ltaBanner->SetLabelBannerColor(color); }
    void EnableTimerBanner(std::string_view key, uint64_t expireTime) {
        _ltaBanner->EnableTimerBanner(key, expireTime);
    }
    void DisableTimerBanner() { _ltaBanner->DisableTimerBanner(); }
    void SetTimerBannerColor(Color color) { _ltaBanner->SetTimerBannerColor(color); }

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    SERIALIZED(Ref<RectTransform>, _showcaseItemSize);
    SERIALIZED(Ref<RectTransform>, _showcaseItemsNode);
    SERIALIZED(std::vector<Ref<InventoryItemListItem>>, _showcaseItems);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Button>, _enterButton);
    SERIALIZED(Ref<RawImage>, _frameImage);
    SERIALIZED(Ref<LtaBannerWidget>, _ltaBanner);

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<DispatchSystem> _dispatch;
    // Value-initialised, so it reads as the enum's zero value and not as garbage until a type is
    // stored.
    BattleModeNodeType _nodeType{};
    Ref<SingleAssetRegistry> _frameImageSingleAssetRegistry;
};

/// The hub's screen: the campaign tile and the player-versus-player tile.
class BattleModeSelectionView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<BattleModeNodeItem>, PvpModeItem);
        SERIALIZED(Ref<BattleModeNodeItem>, CampaignItem);
        SERIALIZED(Color, PvpModePreviewBannerColor);
        SERIALIZED(Color, PvpModeActiveBannerColor);
        SERIALIZED(Color, PvpModeInactiveBannerColor);
    };

    void SetData(const Gamedata::BattleModes* battleModes);
    void SetBonusLabel(const Message<Serverproto::HomeBattleSelectResponse>& response);
    // The arena has three states with one setter each; the inactive one takes no arena because
    // there is none to describe.
    void SetPreviewLtaData(const Serverproto::LimitedTimeArena& lta);
    void SetActiveLtaData(const Serverproto::LimitedTimeArena& lta);
    void SetInactiveLta();
    void TickUpdate();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<FeatureLockController> _featureLockController{this};
};

}  // namespace Taviolo
