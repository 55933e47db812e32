/*
 * Builds the campaign groups from gamedata, loads the view, and turns the actions of tabs and rows
 * into a shown group, a popup or a change of game state. Initialize makes the star tracker, then
 * the groups that use it, then the view, whose callback picks the opening group. From there
 * ShowGroup is the single path for changing groups: it records the group, tells the tabs their
 * index, fills the list and sets the HUD. Entering a campaign resumes from a battle address kept
 * in the account preferences, checked against gamedata and progress before it is used.
 */
#include "pve/campaign/selector/campaign_selector_controller.h"

#include <algorithm>

#include "app/services/feature_lock_controller.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/account_prefs.h"
#include "framework/tabs/tab_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_config.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "pve/campaign/model/campaign_extensions.h"
#include "pve/campaign/model/campaign_modifier_controller.h"
#include "pve/campaign/model/campaign_progress.h"
#include "pve/campaign/model/campaign_utility.h"
#include "pve/campaign/popups/campaign_entry_requirements_controller.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"

namespace Taviolo {

REGISTER_TYPE(CampaignSelectorGameState);

void CampaignSelectorGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<CampaignSelectorController>(context);
}

namespace {

// Limits only the energies other than the PvE and grand campaign ones, which have HUD flags of
// their own.
constexpr size_t MAX_CUSTOM_ENERGIES = 2;

// The order comes from the numeric values of the mode enum, so rearranging its enumerators
// rearranges the campaigns on screen.
int ModeOrder(const CampaignModel& model) {
    return static_cast<int>(model.GetStatus().Mode);
}

}  // namespace

// A group is added only together with its first campaign, so no returned group is empty. Every
// model gets the same star tracker.
std::vector<CampaignGroupModel> CampaignSelectorController::BuildGroups(
    const GamedataDomainController& gamedataDc, const FeatureLockController& featureLocks,
    const CampaignUtility& campaignUtility, const Ref<CampaignProgress>& starTracker) {
    std::vector<CampaignGroupModel> groups;
    for (const Gamedata::Campaign* campaign : gamedataDc.GetAllCampaigns()) {
        // Zero marks a campaign that belongs to no group, and such a campaign is left out of the
        // list.
        if (campaign->CampaignGroup() == 0) {
            continue;
        }
        const Gamedata::CampaignGroup* group = gamedataDc.GetCampaignGroup(campaign->CampaignGroup());
        if (group == nullptr) {
            continue;
        }
        // INVALID means the group has no feature gate. With a gate, the feature must be unlocked
        // and also not disabled; failing either one drops the campaign.
        const Gamedata::LockableFeature feature = group->LockableFeature();
        if (feature != Gamedata::LockableFeature::INVALID &&
            (!featureLocks.IsUnlocked(feature) || featureLocks.IsDisabled(feature))) {
            continue;
        }
        const Ref<CampaignModel> model = campaignUtility.GetCampaignModel(*campaign, starTracker);
        // Groups are matched by address, which works as long as gamedata returns the same pointer
        // for the same group id.
        auto entry = std::find_if(groups.begin(), groups.end(),
                                  [group](const CampaignGroupModel& each) { return each.Group == group; });
        if (entry == groups.end()) {
            groups.push_back({group, {}});
            // push_back can move the vector's storage, which would leave the old iterator
            // dangling, so it is taken afresh.
            entry = std::prev(groups.end());
        }
        entry->Campaigns.push_back(model);
    }
    // The sort is stable: groups with the same sort order stay in the order in which their first
    // campaigns came from gamedata.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const CampaignGroupModel& left, const CampaignGroupModel& right) {
                         return left.Group->SortOrder() < right.Group->SortOrder();
                     });
    for (CampaignGroupModel& group : groups) {
        // Mode decides first and the sort order only breaks ties. A campaign with mode value 1 and
        // sort order 5 comes after one with mode value 0 and sort order 9.
        std::stable_sort(
            group.Campaigns.begin(), group.Campaigns.end(), [](const auto& left, const auto& right) {
                const int leftMode = ModeOrder(*left);
                const int rightMode = ModeOrder(*right);
                return leftMode != rightMode ? leftMode < rightMode
                                             : left->Campaign->SortOrder() < right->Campaign->SortOrder();
            });
    }
    return groups;
}

void CampaignSelectorController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // Must exist before BuildGroups, which passes it to the campaign models.
    _starTracker = New<CampaignProgress>(*_playerDc, *_gamedataDc);
    _campaigns = BuildGroups(*_gamedataDc, *_featureLockController, *_campaignUtility, _starTracker);
    // Kept in the same order as _campaigns, because ShowGroup uses a position in this list as the
    // tab index.
    _groups.clear();
    for (const CampaignGroupModel& group : _campaigns) {
        _groups.push_back(group.Group);
    }
    // The rest of the setup waits for the view. The context is captured by value so that it is
    // still there when the callback runs, and the feature reports itself finished only after a
    // group and a HUD are in place.
    LoadAndRegisterView<CampaignSelectorView>({this, [this, context](const Ref<CampaignSelectorView>& view) {
                                                   _view = view;
                                                   // Must come before ShowGroup. SetData stores the
                                                   // groups that ShowCampaign searches, and it also
                                                   // selects tab 0, which ShowGroup then replaces with
                                                   // the real choice.
                                                   _view->SetData(_campaigns, _starTracker->GetAllStars());
                                                   const auto selector =
                                                       Cast<CampaignSelectorGameState::Context>(context);
                                                   const Gamedata::CampaignGroup* group =
                                                       selector ? selector->CampaignGroup : nullptr;
                                                   // A group that is not listed, as a deep link may name,
                                                   // counts as none.
                                                   if (group == nullptr || !Lists::Contains(_groups, group)) {
                                                       group = _groups.empty() ? nullptr : _groups.front();
                                                   }
                                                   if (group != nullptr) {
                                                       ShowGroup(group);
                                                   } else {
                                                       ShowHudFor(nullptr);
                                                   }
                                                   FeatureInitializeFinish(context);
                                               }});
}

void CampaignSelectorController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
}

// Carries the group on show, so a return through this context opens the same tab.
Ref<GameStateTransitionContext> CampaignSelectorController::CreateContext() {
    return New<CampaignSelectorGameState::Context>(_currentGroup);
}

// Needs a loaded view. With groups A, B and C, showing B sends index 1; a group that is not listed
// sends -1, which matches no tab.
void CampaignSelectorController::ShowGroup(const Gamedata::CampaignGroup* group) {
    _currentGroup = group;
    const auto position = std::find(_groups.begin(), _groups.end(), group);
    _dispatchSystem->Dispatch(DTabViewIndexSelectedAction{
        position == _groups.end() ? -1 : static_cast<int>(position - _groups.begin())});
    _view->ShowCampaign(group);
    ShowHudFor(group);
}

// The fixed buttons and the premium currency are the same for every group; only the energies vary.
// A null or unlisted group gets both standard energies.
void CampaignSelectorController::ShowHudFor(const Gamedata::CampaignGroup* group) {
    DHudConfig hud = DHudConfig::NoCurrencyAndEnergy();
    hud.LeftButton = HudLeftButton::Back;
    hud.LeftButtonEnabled = true;
    hud.RightButton = HudRightButton::Home;
    hud.RightButtonEnabled = true;
    hud.PremiumCurrency = true;
    const Gamedata::EnergyIds& energyIds = _gamedataDc->EnergyIds();
    // A mapping may be absent. It then counts as item id 0, which keeps the comparisons below free
    // of null checks.
    const auto itemOf = [](const Gamedata::EnergyIdMapping* mapping) {
        return mapping ? mapping->ItemId() : 0;
    };
    const auto model = std::find_if(_campaigns.begin(), _campaigns.end(),
                                    [group](const CampaignGroupModel& each) { return each.Group == group; });
    if (group != nullptr && model != _campaigns.end()) {
        std::vector<const Gamedata::InventoryItem*> others;
        for (const Ref<CampaignModel>& campaign : model->Campaigns) {
            for (const Gamedata::InventoryItem* energy : campaign->RequiredEnergies) {
                if (energy->Id() == itemOf(energyIds.GrandCampaign())) {
                    hud.GrandCampaignEnergy = true;
                } else if (energy->Id() == itemOf(energyIds.Pve())) {
                    hud.PveEnergy = true;
                } else if (!Lists::Contains(others, energy)) {
                    // Two campaigns of a group may need the same energy, and it should take only
                    // one of the few slots.
                    others.push_back(energy);
                }
            }
        }
        // The first energies met win, in the sorted order of the campaigns. With three other
        // energies, the loop runs for indices 0 and 1 and the third is not shown.
        for (size_t index = 0; index < std::min(others.size(), MAX_CUSTOM_ENERGIES); ++index) {
            // EnableEnergy can give back no slot, so the result is tested before it is marked as
            // purchasable.
            if (const Ref<HudItemData> slot = hud.EnableEnergy(others[index], energyIds)) {
                slot->CanBePurchased = true;
            }
        }
    } else {
        hud.PveEnergy = true;
        hud.GrandCampaignEnergy = true;
    }
    ShowHud(hud);
}

// Sent by a tapped tab. The view is tested because actions can be dispatched before its callback
// has set it.
void CampaignSelectorController::HandleDispatchAction(DCampaignSelectorViewAction action) {
    if (_view && action.Group != nullptr) {
        ShowGroup(action.Group);
    }
}

// Chooses where the campaign opens: the battle after the last one played if that is open and
// unbeaten, otherwise the last one played, otherwise the campaign's first battle.
void CampaignSelectorController::HandleDispatchAction(DCampaignSelectorGotoCampaignAction action) {
    if (!action.Campaign) {
        return;
    }
    const Gamedata::Campaign& campaign = *action.Campaign->Campaign;
    // Each campaign has its own key, made from its analytics name in upper case, so changing that
    // name loses the remembered battle.
    const std::string key =
        Format(PlayerPrefsKeys::LAST_CAMPAIGN_BATTLE_ID, Strings::ToUpper(Str(campaign.AnalyticsName())));
    const std::string value = _accountPrefs->GetPlayerString(key, "");
    std::optional<DCampaignAddress> address;
    Message<Serverproto::PlayerActivity> rewardActivity;
    DCampaignAddress last;
    // The value is kept on the device: one naming a battle of another campaign counts as none.
    if (PlayerPrefsKeys::GetCampaignIdentifierFromPlayerPrefsValue(value, last.CampaignId, last.MapIndex,
                                                                   last.NodeIndex, last.BattleIndex) &&
        (last.CampaignId == campaign.Id() ||
         (campaign.HardCampaign() != 0 && last.CampaignId == campaign.HardCampaign()))) {
        address = last;
        // Looked up for the last battle, not the next one. If there is such an activity, the
        // campaign opens on the map instead of the battle details.
        rewardActivity = _playerDc->GetActivity(_gamedataDc->GetCampaignNodeRewardPlayerActivityId(last));
        const DCampaignAddress next = _gamedataDc->GetNextNode(last);
        const auto progress = _playerDc->GetCampaignProgress(next);
        // Not past a reward that waits to be claimed: the map keeps the battles after it shut.
        if (progress && progress->star_level() == 0 &&
            CampaignExtensions::IsBattleUnlocked(next, progress, *_gamedataDc, *_playerDc)) {
            address = next;
        }
    }
    using ViewMode = CampaignGameState::Context::ViewMode;
    Ref<CampaignGameState::Context> context;
    // A stored address can outlive its battle when gamedata changes, so it is looked up once more
    // before use.
    if (address && _gamedataDc->GetCampaignBattleNode(*address) != nullptr) {
        context = New<CampaignGameState::Context>(*address,
                                                  rewardActivity ? ViewMode::Map : ViewMode::BattleDetails);
    } else {
        // Map, node and battle indices count from zero, so this is the first battle of the normal
        // campaign.
        context = New<CampaignGameState::Context>(DCampaignAddress{campaign.Id(), 0, 0, 0},
                                                  ViewMode::BattleDetails);
    }
    EnterState<CampaignGameState>(context);
}

void CampaignSelectorController::HandleDispatchAction(DShowEntryRequirementsAction action) {
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<CampaignEntryRequirementsController>(),
                            New<CampaignEntryRequirementsController::Context>(action.Model)});
}

}  // namespace Taviolo
