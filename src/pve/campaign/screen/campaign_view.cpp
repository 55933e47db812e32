/*
 * Fills the campaign screen from a normal campaign and its optional hard twin, and turns taps on
 * its buttons into dispatched actions. ViewAssetLoaded wires the widgets and ViewShuttingDown
 * takes the wiring down again. In between, SetCampaigns stores the two campaigns and the stage
 * list, and the map refresh, the store button, the support button and the info popup all read that
 * stored state. The view also turns tutorial pointer ids into objects on screen, through lookups
 * handed in by SetTutorialPointAtLookup.
 */
#include "pve/campaign/screen/campaign_view.h"

#include "app/services/feature_lock_controller.h"
#include "engine/core/strings.h"
#include "framework/badges/badging_controller.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/bonus_loot_details_popup_controller.h"
#include "pve/campaign/model/campaign_model.h"
#include "pve/campaign/model/campaign_utility.h"
#include "pve/campaign/popups/campaign_info_popup_controller.h"
#include "pve/campaign/screen/campaign_map_selector_component.h"
#include "social/club/widgets/club_support_request_button.h"
#include "store/model/store_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(CampaignView);

namespace {
constexpr const char* REWARD_POINTER = "*reward";
constexpr const char* FURTHEST_NORMAL = "*furthest_instant_win_normal";
constexpr const char* FURTHEST_HARD = "*furthest_instant_win_hard";
// Campaign id, map, node, battle and the name of a target on the tile, split by colons, as in
// 12:0:3:1:name.
constexpr size_t BATTLE_POINTER_PARTS = 5;
}  // namespace

void CampaignView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // The selector builds its button pool here, so this has to happen before SetCampaigns fills
    // it.
    fields.MapSelector->Initialize(WidgetDependencies());
    fields.InfoButton->Clicked.Add({this, &CampaignView::InfoClicked});
    fields.EventDetailsButton->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(DCampaignViewAction{DCampaignViewAction::Type::ShowEventDetails});
         }});
    fields.InventoryButton->Clicked.Add(
        {this,
         [this] { _dispatchSystem->Dispatch(DCampaignViewAction{DCampaignViewAction::Type::Inventory}); }});
    fields.StoreButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DCampaignViewAction{DCampaignViewAction::Type::Store}); }});
    fields.ClubSupportRequestButton->Initialize(WidgetDependencies(), Ref<Object>(this));
    fields.BonusInfoButton->Clicked.Add({this, &CampaignView::BonusLootInfoClicked});
    // StoreBadge is registered separately in SetStoreButton, because the tabs it reports on are
    // known only once the campaigns are set.
    _badgingController->RegisterBadges(fields.Badges);
    _dispatchSystem->Register(this);
}

void CampaignView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    // Without the asset there are no widgets to take down, but the dispatch registration and the
    // base class are still dealt with.
    if (HasFields()) {
        SerializedFields& fields = Fields();
        _badgingController->UnregisterBadges(fields.Badges);
        _badgingController->UnregisterBadge(fields.StoreBadge);
        fields.MapSelector->Shutdown();
        for (const Ref<Button>& button :
             {fields.InfoButton, fields.EventDetailsButton, fields.InventoryButton, fields.BonusInfoButton,
              fields.StoreButton}) {
            button->Clicked.Clear();
        }
        fields.ClubSupportRequestButton->Shutdown();
    }
    AStandardView::ViewShuttingDown();
}

void CampaignView::TickUpdate() {
    if (HasFields()) {
        Fields().ClubSupportRequestButton->TickUpdate();
    }
}

// The normal campaign is required, while the hard one may be null. Both are kept as plain pointers
// and read by later calls, so the game data behind them has to outlive their use here.
void CampaignView::SetCampaigns(const Gamedata::Campaign* normalCampaign,
                                const Gamedata::Campaign* hardCampaign) {
    _normalCampaign = normalCampaign;
    _hardCampaign = hardCampaign;
    const Gamedata::Campaign& normal = Require(normalCampaign);
    _dispatchSystem->Dispatch(DSetLogMetadataAction{"campaign_id", std::to_string(normal.Id()), false});
    SerializedFields& fields = Fields();
    fields.CampaignLabel->SetText(_lm->Localize(Str(normal.NameKey())));
    // A campaign that tells nothing of itself offers no information that would open empty.
    const Gamedata::CampaignInfo& info = OrEmpty(normal.Info());
    EngineUtil::SetActive(fields.InfoButton, !List(info.InfoString()).empty() || !List(info.Icons()).empty());
    // Stages come from the normal campaign alone, as each entry can name both a normal and a hard
    // battle. Clearing first keeps a second call from appending to the stages of the campaign
    // before.
    _stageIds.clear();
    for (const Gamedata::CampaignStageIds* stage : List(normal.StageIds())) {
        _stageIds.push_back(stage);
    }
    fields.MapSelector->SetCampaign(_normalCampaign, _hardCampaign, _stageIds);
    // This and the store button read the stored campaigns, so they must follow the assignments at
    // the top.
    SetClubSupportRequestType();
    SetStoreButton();
}

// Looks through the energies the two campaigns require, normal before hard, and takes the first
// that has a club support type. If the normal campaign's energy has none and the hard one's does,
// the hard one sets the request.
void CampaignView::SetClubSupportRequestType() {
    std::vector<const Gamedata::InventoryItem*> energies;
    for (const Gamedata::Campaign* campaign : {_normalCampaign, _hardCampaign}) {
        if (campaign != nullptr) {
            if (const Ref<CampaignModel> model = _campaignUtility->GetCampaignModel(*campaign)) {
                energies.insert(energies.end(), model->RequiredEnergies.begin(),
                                model->RequiredEnergies.end());
            }
        }
    }
    for (const Gamedata::InventoryItem* energy : energies) {
        const Gamedata::EnergyConstants* constants =
            _gamedataDc->GetEnergyConstantsFromEnergyId(energy->Id());
        if (constants != nullptr &&
            constants->ClubSupportEnergyType() != Gamedata::ClubSupportRequestType::Invalid) {
            // The cast carries the number over unchanged, so the game data and server enums must
            // number their values alike.
            Fields().ClubSupportRequestButton->SetRequestType(
                static_cast<Serverproto::ClubSupportRequestType>(constants->ClubSupportEnergyType()));
            _hasClubSupportRequestType = true;
            return;
        }
    }
    // The flag is remembered so that PlayerLevelUpSetting does not bring the hidden button back.
    _hasClubSupportRequestType = false;
    EngineUtil::SetActive(Fields().ClubSupportRequestButton, false);
}

// Shows the store button if at least one tab of either campaign is available, and gives its badge
// the tabs to watch.
void CampaignView::SetStoreButton() {
    const auto hasTab = [this](const Gamedata::Campaign* campaign) {
        if (campaign == nullptr) {
            return false;
        }
        for (const uint64_t tab : List(campaign->StoreTabs())) {
            if (_storeDc->IsStoreTabAvailable(tab)) {
                return true;
            }
        }
        return false;
    };
    const bool shown = hasTab(_normalCampaign) || hasTab(_hardCampaign);
    EngineUtil::SetActive(Fields().StoreButton, shown);
    if (!shown) {
        return;
    }
    std::vector<Message<Serverproto::StoreTab>> tabs;
    for (const Gamedata::Campaign* campaign : {_normalCampaign, _hardCampaign}) {
        if (campaign != nullptr) {
            for (const uint64_t id : List(campaign->StoreTabs())) {
                // A tab the store does not return is left out. Availability is not asked again
                // here, so the badge gets the tabs found for both campaigns and not just the one
                // that made the button appear.
                if (auto tab = _storeDc->GetStoreTab(id)) {
                    tabs.push_back(std::move(tab));
                }
            }
        }
    }
    // The context is set before registering, so the badge already knows its tabs when the
    // controller takes it on.
    Fields().StoreBadge->SetContextObject(Any(std::move(tabs)));
    _badgingController->RegisterBadge(Fields().StoreBadge);
}

void CampaignView::SelectMap(const DCampaignAddress& campaignAddress) {
    Fields().MapSelector->SetSelected(campaignAddress);
}

// Refreshes locks and stars from the campaigns and stages last stored by SetCampaigns, without
// changing the number of buttons.
void CampaignView::UpdateMapComponents() {
    Fields().MapSelector->UpdateMapComponents(_normalCampaign, _hardCampaign, _stageIds);
}

void CampaignView::SetBattleSelected(bool selected) {
    Fields().MapSelector->Show(!selected);
}

// The lookups may be empty, in which case the ids that need them resolve to null.
void CampaignView::SetTutorialPointAtLookup(CampaignBattleTileTutorialPointAtLookup pointAtLookup,
                                            RewardTilePointAt rewardTilePointAt, Ref<Camera> worldCamera) {
    _pointAtLookup = std::move(pointAtLookup);
    _rewardTilePointAt = std::move(rewardTilePointAt);
    _pointAtWorldCamera = std::move(worldCamera);
}

void CampaignView::ShowActiveBonusIndicator(bool hasActiveBonus) {
    EngineUtil::SetActive(Fields().EventDetailsContainer, hasActiveBonus);
}

void CampaignView::SetBonusLootInfoButton(std::vector<Message<Serverproto::BonusLootData>> bonusLootData) {
    // The entry that expires last decides: with expiries of 100 and 300 and a clock at 200, the
    // button still shows. An empty list leaves this at 0.
    uint64_t latest = 0;
    for (const auto& data : bonusLootData) {
        latest = std::max<uint64_t>(latest, data->expire_timestamp());
    }
    // Moved only after the loop has read it, since the parameter must not be relied on afterwards.
    _bonusLootData = std::move(bonusLootData);
    // The comparison includes the moment of expiry itself.
    const bool running = Chronos::FromServerTimestampS(latest) >= Chronos::SyncedRealTimeUtc();
    EngineUtil::SetActive(
        Fields().BonusInfoButton,
        _featureLockController->IsUnlocked(Gamedata::LockableFeature::BonusLootUI, false) && running);
}

// True hides the button and the label while the level-up is on screen; false brings the label
// back, and the button only if a request type was found.
void CampaignView::PlayerLevelUpSetting(bool enable) {
    // A button with nothing to ask for would offer a request that leads nowhere once the popup has closed.
    EngineUtil::SetActive(Fields().ClubSupportRequestButton, !enable && _hasClubSupportRequestType);
    EngineUtil::SetActive(Fields().CampaignLabel, !enable);
}

void CampaignView::InfoClicked() {
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<CampaignInfoPopupController>(),
                            New<CampaignInfoPopupController::Context>(_normalCampaign, false)});
}

void CampaignView::BonusLootInfoClicked() {
    // Empty until SetBonusLootInfoButton has run once, and then there is nothing to open.
    if (!_bonusLootData) {
        return;
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<BonusLootDetailsPopupController>(),
                            New<BonusLootDetailsPopupController::Context>(*_bonusLootData)});
}

// Selects by position in the row and not by address. The action may arrive while the widgets are
// absent, and is then dropped.
void CampaignView::HandleDispatchAction(DCampaignWorldMapScroll action) {
    if (HasFields()) {
        Fields().MapSelector->SetSelected(action.MapButtonIndex);
    }
}

// Resolves three forms of id: a reward tile by map index, the furthest instant-win battle of one
// side, and a battle spelled out in full. Whatever fits none of them, or fails to parse, gives
// null.
Ref<RectTransform> CampaignView::GetDynamicPointAtObject(std::string_view pointAtId) {
    if (pointAtId.empty()) {
        return nullptr;
    }
    const std::vector<std::string> parts = Strings::Split(pointAtId, ':');
    // Checked before the test of _pointAtLookup, because a reward pointer needs only its own
    // lookup. For example, *reward:2 asks for the tile at map index 2.
    if (parts.size() == 2 && parts[0] == REWARD_POINTER) {
        const std::optional<int32_t> mapIndex = Strings::Parse<int32_t>(parts[1]);
        return mapIndex && _rewardTilePointAt ? _rewardTilePointAt(*mapIndex) : nullptr;
    }
    if (!_pointAtLookup) {
        return nullptr;
    }
    if (parts.size() == 2 && (parts[0] == FURTHEST_NORMAL || parts[0] == FURTHEST_HARD)) {
        const Gamedata::Campaign* campaign = parts[0] == FURTHEST_NORMAL ? _normalCampaign : _hardCampaign;
        if (campaign == nullptr) {
            return nullptr;
        }
        // The battle depends on the player's progress, so the same id can lead to different tiles
        // over time. If no battle qualifies, there is nothing to point at.
        const auto battle = _campaignUtility->GetFurthestAvailableInstantWinBattle(campaign->Id());
        return battle ? _pointAtLookup(DCampaignAddress::FromProto(*battle), parts[1]) : nullptr;
    }
    if (parts.size() == BATTLE_POINTER_PARTS) {
        const auto campaignId = Strings::Parse<uint64_t>(parts[0]);
        const auto map = Strings::Parse<int32_t>(parts[1]);
        const auto node = Strings::Parse<int32_t>(parts[2]);
        const auto battle = Strings::Parse<int32_t>(parts[3]);
        // All four numbers must parse: 12:0:x:1:name falls through to null instead of pointing at
        // a wrong battle.
        if (campaignId && map && node && battle) {
            return _pointAtLookup(DCampaignAddress{*campaignId, *map, *node, *battle}, parts[4]);
        }
    }
    return nullptr;
}

// The id is ignored: one camera serves all pointers, and it is the one last given to
// SetTutorialPointAtLookup.
Ref<Camera> CampaignView::GetDynamicPointAtObjectWorldCamera(std::string_view) {
    return _pointAtWorldCamera;
}

}  // namespace Taviolo
