#pragma once

#include <optional>

#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "pve/model/campaign_address.h"

namespace Taviolo {

struct DCampaignProgressUpdatedAction {
    Message<Serverproto::CampaignProgress> CampaignProgress{};

    Message<Serverproto::CampaignIdentifier> CampaignIdentifier() const {
        return Share(CampaignProgress->campaign_identifier());
    }
};

struct DCampaignFirstTimeCompletedAction {
    Message<Serverproto::CampaignIdentifier> CampaignIdentifier{};
};

/// A button of the campaign screen's overlay.
struct DCampaignViewAction {
    enum class Type { ShowEventDetails, ShowInfo, HideInfo, Inventory, Store };

    Type ActionType{};
};

/// A map button: the map scrolls to that map.
struct DCampaignMapButtonAction {
    DCampaignAddress MapAddress{};
};

/// A battle tile, or with the invalid address empty world, was tapped.
struct DCampaignWorldBattleNodeAction {
    DCampaignAddress CampaignAddress{};
};

/// The map that the scroll position is nearest to; one past the last map for the last hard path.
struct DCampaignWorldMapScroll {
    int32_t MapButtonIndex = 0;
};

/// Zooms the world out of the way of the restriction panel, or back.
struct DCampaignWorldZoomAction {
    bool Start = false;
};

/// A button of the battle node details panel.
struct DCampaignNodeDetailsViewAction {
    enum class Type { SelectHeroesClicked, SimClicked, RefreshAttemptsClicked, VipClicked };

    Type ActionType{};
    /// False for a press on a button shown as unavailable that the panel could not explain.
    bool Allowed = true;
    /// With `Allowed` false, the node that the panel last showed attempts of.
    std::optional<DCampaignAddress> Address{};
};

/// A unit that a battle restriction allows was tapped.
struct DCampaignNodeDetailsBattleRestrictionAction {
    enum class Type { Unit, Spell };

    Type RestrictionType{};
    uint64_t DefinitionId = 0;
};

/// The campaign info popup has gone.
struct DCampaignInfoPopupClosed {};

struct DCampaignLimitedAttemptRefreshPopupViewAction {
    enum class Type { RefreshClicked, ShowVip };

    Type ActionType{};
};

/// New attempts were bought.
struct DCampaignLimitedAttemptsPurchasedAction {};

/// A campaign group's tab was chosen.
struct DCampaignSelectorViewAction {
    const Gamedata::CampaignGroup* Group = nullptr;
};

class CampaignModel;

/// An open campaign was chosen.
struct DCampaignSelectorGotoCampaignAction {
    Ref<CampaignModel> Campaign{};
};

/// A campaign that is locked or only previewed was chosen.
struct DShowEntryRequirementsAction {
    Ref<CampaignModel> Model{};
};

/// An instant battle popup has met an item's daily club limit.
struct DClubInventoryItemDailyLimitMaxedAction {};

}  // namespace Taviolo
