/*
 * Drives the campaign map, where a normal campaign and its optional hard counterpart share one
 * world and a battle's details open over it. Initialize finds both campaigns from the address and
 * queues the loading jobs; when they end, AllLoaded either builds the screen or reports failure.
 * From then on taps arrive as dispatched actions and work on the current selection and view mode,
 * which CreateContext also hands on for a later return. Claims and the store request hold a scrim
 * until their answer, and Shutdown releases it. Progress updates reach both the map's tiles and
 * the open details.
 */
#include "pve/campaign/screen/campaign_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/app_rating_controller.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/telemetry_translator.h"
#include "battle/squad/squad_select_game_state.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/device/haptic_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/activities/player_activity_choose_reward_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_config.h"
#include "net/services/campaign_service.h"
#include "net/services/player_service.h"
#include "net/services/store_service.h"
#include "player/item_details/item_count_info_popup_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "player/services/cost_controller.h"
#include "pve/campaign/map/campaign_scene.h"
#include "pve/campaign/model/campaign_extensions.h"
#include "pve/campaign/model/campaign_model.h"
#include "pve/campaign/model/campaign_modifier_controller.h"
#include "pve/campaign/model/campaign_utility.h"
#include "pve/campaign/popups/campaign_info_popup_controller.h"
#include "pve/campaign/popups/campaign_limited_attempt_refresh_popup_controller.h"
#include "pve/campaign/screen/campaign_view.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "pve/instant_battle/instant_battle_controller.h"
#include "pve/mini_details/mini_unit_details_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/club/model/club_util.h"
#include "social/club/services/club_service_utility.h"
#include "store/model/store_data.h"
#include "store/screen/store_game_state.h"
#include "units/details/unit_details_game_state.h"
#include "units/services/card_unlock_tracker_controller.h"

namespace Taviolo {

class HomeGameState;
class InventoryGameState;

namespace {

using ViewMode = CampaignGameState::Context::ViewMode;
using SupportType = Serverproto::ClubSupportRequestType;

// Joins the parts of the address into one log value: campaign 12, map 0, node 3, battle 1 gives
// "12:0:3:1". The last three are list indexes, so they count from 0.
std::string SelectedBattleValue(const DCampaignAddress& address) {
    return Format("{0}:{1}:{2}:{3}", address.CampaignId, address.MapIndex, address.NodeIndex,
                  address.BattleIndex);
}

}  // namespace

// --- Entering

void CampaignController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // A club mate's attempts claimed whose answer never came may have been claimed: once the record and the
    // club's help have been read again, the battle shows the attempts and the help as the server has them.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         _clubServiceUtility->GetPlayerClubSupportStatus(
                             Serverproto::CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT,
                             {this, [this, finished] {
                                  // Runs only after the club's help has been fetched, so the
                                  // details redrawn by it find the current help. The guard hears
                                  // the result last, when the map and the details are up to date.
                                  ProgressReadAgain();
                                  finished(true);
                              }});
                     }});
    _context = Cast<CampaignGameState::Context>(context);
    if (!_context) {
        FeatureInitializeFailed("CampaignGameState had null context");
        return;
    }
    const DCampaignAddress& address = _context->CampaignAddress;
    // Checks the whole address before anything is loaded. The campaign looked up next is used
    // without a null check, which holds only because a battle was found in it here.
    if (_gamedataDc->GetCampaignBattleNode(address) == nullptr) {
        FeatureInitializeFailed(Format("Invalid campaign address: [{0}]", address.ToString()));
        return;
    }
    const Gamedata::Campaign* campaign = _gamedataDc->GetCampaign(address.CampaignId);
    // A campaign that names a normal counterpart is the hard one itself, and 0 means that there is
    // no counterpart. If 20 names 10 as its normal campaign and 10 names 20 as its hard one,
    // opening either gives the same pair: 10 normal, 20 hard.
    if (campaign->NormalCampaign() != 0) {
        _hardCampaignData = campaign;
        _normalCampaignData = _gamedataDc->GetCampaign(campaign->NormalCampaign());
    } else {
        _normalCampaignData = campaign;
        if (campaign->HardCampaign() != 0) {
            _hardCampaignData = _gamedataDc->GetCampaign(campaign->HardCampaign());
        }
    }
    // The normal campaign must exist, since the world, the background and the detail request are
    // all taken from it. The hard one may stay null, and code that uses it has to allow for that.
    if (_normalCampaignData == nullptr) {
        FeatureInitializeFailed(Format("Invalid campaign address: [{0}]", address.ToString()));
        return;
    }
    _currentSelection = address;
    _widgetDependencies =
        New<WidgetDependencyContainer>(Ref<Container>(&Scope()), _dispatchSystem.Get(), _lm.Get());

    // Each job ends by calling the action it is given. A part may arrive as null and its job still
    // end, which is why AllLoaded looks at the parts themselves and doesn't take the end of the
    // jobs for success.
    _jobs = New<AsyncJobExecutor>();
    _jobs->Add({Weak{this}, [this](Action loaded) {
                    LoadAndRegisterView<CampaignView>({this,
                                                       [this, loaded](const Ref<CampaignView>& view) {
                                                           _campaignView = view;
                                                           loaded();
                                                       }},
                                                      false);
                }});
    _jobs->Add({Weak{this}, [this](Action loaded) {
                    LoadAndRegisterView<CampaignNodeDetailsView>(
                        {this,
                         [this, loaded](const Ref<CampaignNodeDetailsView>& view) {
                             _nodeDetailsView = view;
                             _nodeDetailsView->Initialize(CampaignNodeDetailsView::WindowSize::Regular);
                             _nodeDetailsView->HighlightBossEnemey = true;
                             loaded();
                         }},
                        false);
                }});
    _jobs->Add({Weak{this}, &CampaignController::LoadWorld});
    _jobs->Add({Weak{this}, [this](Action loaded) { _miniUnitDetails->Initialize(loaded); }});
    _jobs->Add({Weak{this}, &CampaignController::FetchCampaignDetail});

    // The models must be in place before Execute, because the star icon's job reads _normalModel
    // without a null check. The hard model stays null for a campaign without a hard counterpart.
    _normalModel = _campaignUtility->GetCampaignModel(*_normalCampaignData);
    if (_hardCampaignData != nullptr) {
        _hardModel = _campaignUtility->GetCampaignModel(*_hardCampaignData);
    }
    // Gathers the energies that either difficulty asks for. An id may appear twice, which does no
    // harm, since the list is only searched for whether it contains an id.
    std::vector<uint64_t> energyIds;
    for (const Ref<CampaignModel>& model : {_normalModel, _hardModel}) {
        if (model) {
            for (const Gamedata::InventoryItem* energy : model->RequiredEnergies) {
                energyIds.push_back(energy->Id());
            }
        }
    }
    const Gamedata::EnergyIds& ids = _gamedataDc->EnergyIds();
    // Decides whether a club support status is worth fetching: only for an energy that one of the
    // two campaigns uses. A mapping that the gamedata lacks counts as not needed. It captures
    // locals by reference, so it must not outlive this method.
    const auto needs = [&](const Gamedata::EnergyIdMapping* mapping) {
        return mapping != nullptr && Lists::Contains(energyIds, mapping->ItemId());
    };
    // The type is copied into the job, since the job may run after this method has returned, and
    // the controller is held weakly.
    const auto supportStatus = [this](SupportType type) {
        return AnonymousJob::Work{Weak{this}, [this, type](Action done) {
                                      _clubServiceUtility->GetPlayerClubSupportStatus(type, done);
                                  }};
    };
    if (needs(ids.Pve())) {
        _jobs->Add(supportStatus(Serverproto::CLUB_SUPPORT_REQUEST_PVE_ENERGY));
    }
    if (needs(ids.GrandCampaign())) {
        _jobs->Add(supportStatus(Serverproto::CLUB_SUPPORT_REQUEST_GRAND_ENERGY));
    }
    // Asked for whatever the energies are, because help with limited attempts belongs to battles
    // and not to an energy.
    _jobs->Add(supportStatus(Serverproto::CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT));
    _jobs->Add({Weak{this}, [this](Action loaded) {
                    const std::string_view icon = _normalModel->StarItem != nullptr
                                                      ? Str(_normalModel->StarItem->Icon())
                                                      : std::string_view{};
                    // Nothing is loaded for no icon, and nothing would answer.
                    if (icon.empty()) {
                        loaded();
                        return;
                    }
                    AssetUtil::LoadTextureWithCallback(icon, _starIconRegistry.Get(),
                                                       {this, [this, loaded](const Ref<Texture>& texture) {
                                                            _starTexture = texture;
                                                            loaded();
                                                        }});
                }});
    _jobs->Add({Weak{this}, &CampaignController::LoadBackgroundScene});
    // Started only now, when all jobs have been added and the data that they read has been set.
    _jobs->Execute({Weak{this}, &CampaignController::AllLoaded});
}

void CampaignController::LoadWorld(Action finished) {
    // The handle, the object in it and its CampaignWorld component may each be missing. All three
    // cases leave _world null and still end the job, and AllLoaded then turns the null into a
    // failed start.
    _worldRegistry->GetAsset(Str(_normalCampaignData->WorldAsset()), false,
                             {this, [this, finished](const Ref<AssetHandle>& handle) {
                                  const Ref<SceneObject> world =
                                      handle ? handle->GetAsset<SceneObject>() : nullptr;
                                  _world = world ? world->GetComponent<CampaignWorld>() : nullptr;
                                  if (_world) {
                                      _world->Initialize(_widgetDependencies);
                                  }
                                  finished();
                              }});
}

void CampaignController::LoadBackgroundScene(Action finished) {
    // An override from the campaign's modifiers wins over the default path in the gamedata. The
    // background isn't required: AllLoaded doesn't ask for it, and FinishInitialization checks it
    // for null before each use.
    const std::string path =
        _campaignModifiers->GetBackgroundOverride(_normalCampaignData->Id())
            .value_or(std::string(Str(_normalCampaignData->DefaultBackgroundScenePath())));
    LoadAndRegisterScene<CampaignScene>(path,
                                        {this,
                                         [this, finished](const Ref<CampaignScene>& scene) {
                                             _campaignBackgroundScene = scene;
                                             finished();
                                         }},
                                        finished, false);
}

void CampaignController::FetchCampaignDetail(Action finished) {
    const auto request = NewMessage<Serverproto::CampaignDetailRequest>();
    // The normal campaign's id is sent even when the player came for the hard one. The response
    // carries the maps of both difficulties.
    request->set_campaign_id(_normalCampaignData->Id());
    const auto received = [this, finished](const Message<Serverproto::CampaignDetailResponse>& response) {
        _campaignDetails = response;
        finished();
    };
    // The job isn't ended here, so the screen is never built without details. The player goes home
    // instead.
    const auto failed = [this](int64_t) {
        _requestScrim.Release();
        LogError("Failed to get campaign map details");
        EnterState<HomeGameState>();
    };
    _campaignService->CampaignDetail(request, {.success = {this, received},
                                               .failure = {this, failed},
                                               .silence = {this, &CampaignController::IsShutdown}});
}

void CampaignController::AllLoaded() {
    // The campaign details aren't checked here, because their job ends only once a response has
    // been stored. FinishInitialization relies on this and reads them without a null check.
    if (_campaignView && _nodeDetailsView && _world) {
        FinishInitialization();
        return;
    }
    LogError("Could not load campaign.  Null: _campaignView?{0} _nodeDetailsView?{1} _world?{2}",
             _campaignView ? "False" : "True", _nodeDetailsView ? "False" : "True",
             _world ? "False" : "True");
    // Without its parts the screen cannot be used, so it goes home rather than wait behind the scrim.
    FeatureInitializeFailed();
}

void CampaignController::FinishInitialization() {
    // Starts from an empty HUD and turns on just what the map needs. The same config then passes
    // through both models before it is shown, so each difficulty can add to it.
    DHudConfig hud = DHudConfig::NoHUD();
    hud.LeftButton = HudLeftButton::Back;
    hud.LeftButtonEnabled = true;
    hud.RightButton = HudRightButton::Home;
    hud.RightButtonEnabled = true;
    hud.PremiumCurrency = true;
    _normalModel->ConfigureHudConfig(hud);
    if (_hardModel) {
        _hardModel->ConfigureHudConfig(hud);
    }
    ShowHud(hud);

    // The view keeps these lookups, while Shutdown destroys the world. With weak references a
    // lookup that comes too late gets null, and the view doesn't keep the world alive.
    _campaignView->SetTutorialPointAtLookup(
        [world = Weak<CampaignWorld>(_world)](const DCampaignAddress& address, std::string_view id) {
            const Ref<CampaignWorld> self = world.Lock();
            return self ? self->GetTutorialPointAtLookup(address, id) : nullptr;
        },
        [world = Weak<CampaignWorld>(_world)](int32_t mapIndex) {
            const Ref<CampaignWorld> self = world.Lock();
            return self ? self->GetRewardTilePointAt(mapIndex) : nullptr;
        },
        _world->WorldCamera());
    _campaignView->SetCampaigns(_normalCampaignData, _hardCampaignData);
    _campaignView->SetBonusLootInfoButton(ShareAll(_campaignDetails->bonus_loot_data()));
    // Worked out once from the response and kept, so that TickUpdate needs only to compare it with
    // the clock.
    _bonusLootEnd = BonusLootEnd();

    _world->SetupBackground(_campaignBackgroundScene ? _campaignBackgroundScene->BackdropCameraDolly()
                                                     : nullptr);
    _world->SetStarIcon(_starTexture);

    // The tiles are made before the furthest nodes and the player's marker are set, since the
    // marker stands on one of them.
    CreateBattleNodeTiles(_normalCampaignData, &_campaignDetails->normal_maps());
    CreateBattleNodeTiles(_hardCampaignData, &_campaignDetails->hard_maps());
    _nextAttemptsChange = NextAttemptsChange();

    // Both statuses are kept beyond the calls that use them here, because the end of this method
    // reads from them which battle has just been unlocked.
    const CampaignWorld::DCampaignUnlockStatus normalStatus = GetUnlockStatus(_normalCampaignData);
    _world->SetFurthestUnlockedNode(_normalCampaignData, normalStatus);
    const CampaignWorld::DCampaignUnlockStatus hardStatus = GetUnlockStatus(_hardCampaignData);
    _world->SetFurthestUnlockedNode(_hardCampaignData, hardStatus);

    _campaignView->ShowActiveBonusIndicator(false);
    _viewMode = ViewMode::Map;

    // A copy, not a reference: the action below captures it and may run much later, after the
    // tutorial has been closed.
    const DCampaignAddress address = _context->CampaignAddress;
    Action openDetails;
    // Stays empty unless the context asks for a battle's details, and the branch further down uses
    // that emptiness to tell whether there is anything to open.
    if (_context->Mode == ViewMode::BattleDetails) {
        openDetails = {this, [this, address] { ShowDetails(address); }};
    }
    // The played key marks the campaign as seen, which takes its "New!" off the campaigns list and out of the
    // badge counts. Every campaign gets it on its first visit, also one without an introduction, which would
    // otherwise stay new however often it is played.
    const std::string playedKey = Format(PlayerPrefsKeys::CAMPAIGN_PLAYED, _playerDc->PlayerId(),
                                         Str(_normalCampaignData->AnalyticsName()));
    const bool isFirstVisit = !_accountPrefs->HasPlayerKey(playedKey);
    if (isFirstVisit) {
        _accountPrefs->SetPlayerBool(playedKey, true);
    }
    // With the tutorial on a first visit, the details wait until it has been closed. On a later
    // visit, or for a campaign without a tutorial, they open at once.
    if (_normalCampaignData->ShowFirstTimeTutorial() && isFirstVisit) {
        ShowTutorial(openDetails);
    } else if (openDetails) {
        openDetails();
        // Details that lack the battle enter the screen again on the map, which has shut this one down.
        if (IsShutdown()) {
            return;
        }
    }

    _world->SetPlayerMarkerOnTile(address);
    _world->ScrollToAddress(address, true);
    _campaignView->SelectMap(address);

    _campaignView->Show(true);
    if (_campaignBackgroundScene) {
        _campaignBackgroundScene->Show(true);
    }
    FeatureInitializeFinish(_context);
    // At most one of the two is shown. If a rating prompt is ready and there are new unlocks as
    // well, the prompt wins and the unlocks aren't shown here.
    if (_appRating->IsReadyToShowAppRatingPrompt()) {
        _appRating->ShowAppRatingPrompt();
    } else if (_cardUnlockTracker->HasNewUnlocks()) {
        _cardUnlockTracker->Show();
    }

    // Only one unlock is played, and the normal campaign's comes first. If both difficulties have
    // a new battle, the hard one gets no animation on this visit.
    const std::optional<DCampaignAddress> unlocked =
        normalStatus.NewUnlockedAddress ? normalStatus.NewUnlockedAddress : hardStatus.NewUnlockedAddress;
    if (unlocked) {
        const DCampaignAddress unlockedAddress = *unlocked;
        // The animation may outlast the screen, so its end checks for a shutdown before it opens
        // the new battle's details.
        _world->PlayNodeUnlockAnimation(unlockedAddress, {this, [this, unlockedAddress] {
                                                              if (!IsShutdown()) {
                                                                  ShowDetails(unlockedAddress);
                                                              }
                                                          }});
    }
    // The placement is built from the normal campaign's name for both difficulties: a name
    // "desert" gives "desert_campaign".
    ShowVgp(std::string(Str(_normalCampaignData->AnalyticsName())) + "_campaign");
}

void CampaignController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    if (_guard) {
        _guard->Shutdown();
    }
    _miniUnitDetails->Shutdown();
    // With both campaigns null, IsNormal and IsHard answer false for any address, so an action
    // that arrives late finds no battle that belongs to the screen.
    _normalCampaignData = nullptr;
    _hardCampaignData = nullptr;
    // There is no world if Initialize gave up early or if its asset failed to load.
    if (_world) {
        _world->Shutdown();
        // The map stands at the root of the feature's scene, which checks that it is gone when it unloads.
        _world->GetSceneObject()->DestroyNow();
        _world = nullptr;
    }
    // The registries are unloaded only after the world that came from one of them has been shut
    // down and destroyed.
    _worldRegistry->Unload();
    _starIconRegistry->Unload();
    AFeatureController::Shutdown();
}

void CampaignController::TickUpdate() {
    AFeatureController::TickUpdate();
    _miniUnitDetails->TickUpdate();
    if (_nodeDetailsView) {
        _nodeDetailsView->TickUpdate();
    }
    // While the map stays open, its limited battles count their attempts again once their reset time has
    // passed, and without the VIP's once the VIP's time has ended.
    if (_nextAttemptsChange && Chronos::SyncedRealTimeUtc() > *_nextAttemptsChange) {
        UpdateLimitedAttemptsShown();
    }
    // The home's countdown tells a map of a bonus's end only while home stands; a map left open past it
    // takes its labels and info button down itself.
    if (_bonusLootEnd && Chronos::SyncedRealTimeUtc() > *_bonusLootEnd) {
        // Cleared first so that the labels and the button are updated once, not on each tick after
        // the end.
        _bonusLootEnd.reset();
        UpdateBonusLootLabel(_normalCampaignData, false);
        UpdateBonusLootLabel(_hardCampaignData, false);
        _campaignView->SetBonusLootInfoButton(ShareAll(_campaignDetails->bonus_loot_data()));
    }
    if (_world) {
        // The map frames a battle chosen in what its details leave in sight.
        const bool showsDetails =
            _viewMode == ViewMode::BattleDetails && _nodeDetailsView && _nodeDetailsView->IsShowing();
        // Sent on each tick, also when no details show. The empty span and the empty list let the
        // world drop the old framing as soon as the details are gone, without HideDetails having
        // to say so.
        _world->SetClearSpan(showsDetails ? std::optional(_nodeDetailsView->MapSpanOnScreen())
                                          : std::nullopt);
        _world->SetCoveringPanels(showsDetails ? _nodeDetailsView->PanelsOnScreen() : std::vector<Rect>{});
        _world->TickUpdate();
    }
    if (_campaignView) {
        _campaignView->TickUpdate();
    }
}

void CampaignController::HandleBackButton(const Ref<AView>& view) {
    // The first press only closes the details and keeps the player on the map. A press on the bare
    // map goes on to the base class.
    if (_viewMode == ViewMode::BattleDetails) {
        HideDetails();
        return;
    }
    AFeatureController::HandleBackButton(view);
}

Ref<GameStateTransitionContext> CampaignController::CreateContext() {
    // Carries the selection and the mode as they stand now. On a return, FinishInitialization puts
    // the marker on that address and opens its details again if they were open.
    return New<CampaignGameState::Context>(_currentSelection, _viewMode);
}

// --- Details

bool CampaignController::IsNormal(const DCampaignAddress& address) const {
    return _normalCampaignData != nullptr && address.CampaignId == _normalCampaignData->Id();
}

bool CampaignController::IsHard(const DCampaignAddress& address) const {
    return _hardCampaignData != nullptr && address.CampaignId == _hardCampaignData->Id();
}

bool CampaignController::BelongsToScreen(const DCampaignAddress& address) const {
    return IsNormal(address) || IsHard(address);
}

bool CampaignController::ExistsInGamedata(const DCampaignAddress& address) const {
    // An address that isn't the normal campaign's is looked up in the hard one whatever its id, so
    // callers must ask BelongsToScreen first. Each index is checked before it is used: for a
    // campaign with 2 maps, map index 2 ends at the first check.
    const Gamedata::Campaign* campaign = IsNormal(address) ? _normalCampaignData : _hardCampaignData;
    if (campaign == nullptr) {
        return false;
    }
    const auto maps = List(campaign->Maps());
    if (!IsValidIndex(maps, address.MapIndex)) {
        return false;
    }
    const auto nodes = List(maps[address.MapIndex]->Nodes());
    return IsValidIndex(nodes, address.NodeIndex) &&
           IsValidIndex(List(nodes[address.NodeIndex]->Battles()), address.BattleIndex);
}

const Serverproto::BattleNode* CampaignController::GetBattleNode(const DCampaignAddress& address) const {
    // Looks in the server's response and not in the gamedata, so an address that passes
    // ExistsInGamedata may still give null here. The pointer leads into _campaignDetails and is
    // good only while that response is held.
    if (!_campaignDetails) {
        return nullptr;
    }
    const Maps* maps = IsNormal(address) ? &_campaignDetails->normal_maps()
                       : IsHard(address) ? &_campaignDetails->hard_maps()
                                         : nullptr;
    if (maps == nullptr || !IsValidIndex(*maps, address.MapIndex)) {
        return nullptr;
    }
    const auto& nodes = (*maps)[address.MapIndex].nodes();
    if (!IsValidIndex(nodes, address.NodeIndex)) {
        return nullptr;
    }
    const auto& battles = nodes[address.NodeIndex].battles();
    return IsValidIndex(battles, address.BattleIndex) ? &battles[address.BattleIndex] : nullptr;
}

void CampaignController::ShowDetails(const DCampaignAddress& address) {
    // The same battle already on show needs no work. All three conditions count: if the view has
    // been hidden, it is filled and shown again even for the same battle.
    if (_viewMode == ViewMode::BattleDetails && _currentSelection == address &&
        _nodeDetailsView->IsShowing()) {
        return;
    }
    _dispatchSystem->Dispatch(DSetLogMetadataAction{"selected_battle", SelectedBattleValue(address), false});
    const Serverproto::BattleNode* node = GetBattleNode(address);
    // The server sent no such battle, so the screen is entered anew and fetches its details again.
    // It asks for the map, because asking for the details could bring it back here without end.
    // This controller may be shut down after the return, so a caller that goes on must check for
    // that.
    if (node == nullptr) {
        LogError("Invalid campaign node for details: {0}-{1}-{2}-{3}", address.CampaignId, address.MapIndex,
                 address.NodeIndex, address.BattleIndex);
        EnterState<CampaignGameState>(New<CampaignGameState::Context>(address, ViewMode::Map));
        return;
    }
    _campaignView->SetBattleSelected(true);
    _world->FocusOnBattleNode(address);
    const auto progress = _playerDc->GetCampaignProgress(address);
    // Only a battle with full stars can be simulated. One star short, or no progress at all,
    // leaves the button disabled.
    const auto simStyle = progress && StarsOf(*progress) == MAX_BATTLE_STARS
                              ? CampaignNodeDetailsView::SimStyle::Active
                              : CampaignNodeDetailsView::SimStyle::Disabled;
    // A record with 0 stars counts as a first time too, because the player has reached the battle
    // but not yet won a star.
    const bool firstTime = !progress || progress->star_level() == 0;
    const bool unlocked = CampaignExtensions::IsBattleUnlocked(address, progress, *_gamedataDc, *_playerDc);
    _nodeDetailsView->SetNodeInfo(Share(*node), firstTime,
                                  unlocked ? CampaignNodeDetailsView::BattleButtonStyle::Enabled
                                           : CampaignNodeDetailsView::BattleButtonStyle::Disabled,
                                  simStyle, true);
    _nodeDetailsView->Show(true);
    // The mode and the selection are set before the attempts are updated, since
    // UpdateLimitedAttemptDetails reads the battle from _currentSelection.
    _viewMode = ViewMode::BattleDetails;
    _currentSelection = address;
    UpdateLimitedAttemptDetails();
}

// Leaves _currentSelection as it is, so that CreateContext still names the battle and the end of a
// level-up can open it again. It may be called with no details open, as the map buttons do.
void CampaignController::HideDetails() {
    _dispatchSystem->Dispatch(DSetLogMetadataAction{"selected_battle", std::nullopt, false});
    _campaignView->SetBattleSelected(false);
    _world->ClearFocus();
    _nodeDetailsView->Show(false);
    _viewMode = ViewMode::Map;
}

void CampaignController::UpdateLimitedAttemptDetails() {
    // Once Shutdown has let go of both campaigns this is false, and the details are left alone.
    if (BelongsToScreen(_currentSelection)) {
        _nodeDetailsView->SetLimitedAttempts(
            _campaignUtility->GetCampaignLimitedAttemptInfo(_currentSelection), _currentSelection);
    }
}

// --- Taps

void CampaignController::HandleDispatchAction(DCampaignWorldBattleNodeAction action) {
    const DCampaignAddress& address = action.CampaignAddress;
    const bool isOpen = _viewMode == ViewMode::BattleDetails;
    // A second tap on the open battle closes it. A tap on another known battle goes straight to
    // that one without closing first, and a tap on an unknown one closes whatever is open.
    if (isOpen && _currentSelection == address) {
        HideDetails();
    } else if (BelongsToScreen(address) && ExistsInGamedata(address)) {
        ShowDetails(address);
        _haptics->Vibrate();
    } else if (isOpen) {
        HideDetails();
    }
}

void CampaignController::HandleDispatchAction(DCampaignMapButtonAction action) {
    // The details go first, since their battle may lie on the map that the player is leaving.
    HideDetails();
    _world->ScrollToAddress(action.MapAddress, false);
    _campaignView->SelectMap(action.MapAddress);
}

void CampaignController::HandleDispatchAction(DCampaignNodeDetailsViewAction action) {
    // Read afresh on each action, as the record may have changed since the details were opened. It
    // is null for a battle that the player hasn't reached.
    const auto progress = _playerDc->GetCampaignProgress(_currentSelection);
    using Type = DCampaignNodeDetailsViewAction::Type;
    switch (action.ActionType) {
        case Type::SelectHeroesClicked:
            if (action.Allowed) {
                SelectHeroesClicked(progress);
            } else {
                // The view may name the battle that is locked. If it doesn't, the message is
                // chosen for the selected one.
                AlertBattleLocked(action.Address.value_or(_currentSelection));
            }
            break;
        case Type::SimClicked:
            SimClicked(action, progress);
            break;
        // The popup gets its own copy of the address. After it has read the record again, it
        // dispatches DCampaignProgressUpdatedAction, through which this screen learns the new
        // attempts.
        case Type::RefreshAttemptsClicked: {
            using Popup = CampaignLimitedAttemptRefreshPopupController;
            _dispatchSystem->Dispatch(
                DPopupRequestAction{TypeOf<Popup>(), New<Popup::Context>(_currentSelection)});
            break;
        }
        case Type::VipClicked:
            if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::Store)) {
                break;
            }
            EnterState<StoreGameState>(New<StoreGameState::DeepLinkToItemContext>(
                OrEmpty(_gamedataDc->GetVipPerks()).UpgradePreviewDeepLinkStoreDefId()));
            break;
    }
}

void CampaignController::SimClicked(const DCampaignNodeDetailsViewAction& action,
                                    const Message<Serverproto::CampaignProgress>& progress) {
    // The checks run from the broadest reason to the narrowest, so the player hears just one: the
    // feature is locked, the battle is locked, or stars are missing. The battle's lock is checked
    // only if the action names an address.
    if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::InstantBattle)) {
        return;
    }
    if (action.Address &&
        !CampaignExtensions::IsBattleUnlocked(
            *action.Address, _playerDc->GetCampaignProgress(*action.Address), *_gamedataDc, *_playerDc)) {
        AlertBattleLocked(*action.Address);
    } else if (!progress || StarsOf(*progress) < MAX_BATTLE_STARS) {
        Alert("INSTANT_BATTLE_REQUIREMENTS_UNMET");
    } else if (action.Allowed) {
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<InstantBattleController>(),
                                New<InstantBattleController::CampaignContext>(_currentSelection)});
    }
}

void CampaignController::SelectHeroesClicked(const Message<Serverproto::CampaignProgress>& progress) {
    // No progress means that the battle hasn't been reached. This is checked before the cost, so a
    // player isn't told to get energy for a battle that can't be entered.
    if (!progress) {
        Alert("CAMPAIGN_BATTLE_NODE_LOCKED");
        return;
    }
    // Asks for the cost of one entry. If it can't be paid, the cost controller has told the player
    // by now, and nothing more happens here.
    if (_costController->ShowInsufficientEntryCost(_currentSelection, 1)) {
        return;
    }
    const Serverproto::BattleNode* node = GetBattleNode(_currentSelection);
    if (node == nullptr) {
        return;
    }
    // The node came from the maps of the same difficulty, so the map that holds it is found in
    // this list too.
    const bool hard = IsHard(_currentSelection);
    const Maps& maps = hard ? _campaignDetails->hard_maps() : _campaignDetails->normal_maps();
    Message<Serverproto::BattleNodeOverrideDescriptor> descriptor;
    if (IsValidIndex(maps, _currentSelection.MapIndex)) {
        descriptor = Share(maps[_currentSelection.MapIndex].active_bonus_descriptor());
    }
    // Set only for the hard campaign, and then to the normal one's id. A normal battle passes none
    // on, even if a hard counterpart exists.
    const std::optional<uint64_t> otherDifficulty =
        hard ? std::optional(_normalCampaignData->Id()) : std::nullopt;
    // Only a boss or the first node of a map has a placement of its own. With the name "desert",
    // map 1 and node 0 it reads "pve_node_desert_m1_n0", the same for both difficulties, since the
    // normal campaign's name is used.
    if (CampaignExtensions::IsBossNode(node) || _currentSelection.NodeIndex == 0) {
        ShowVgp(Format("pve_node_{0}_m{1}_n{2}", Str(_normalCampaignData->AnalyticsName()),
                       _currentSelection.MapIndex, _currentSelection.NodeIndex));
    }
    // A message of its own for the squad screen, so a later change of the selection here doesn't
    // reach it.
    const auto identifier = NewMessage<Serverproto::CampaignIdentifier>();
    *identifier = _currentSelection.ToProto();
    EnterState(SquadScreenType(), New<SquadSelectGameState::CampaignContext>(
                                      identifier, *node, _gamedataDc->GetGameMode(_currentSelection),
                                      otherDifficulty, descriptor));
}

void CampaignController::HandleDispatchAction(DCampaignWorldRewardNodeAction action) {
    const CampaignRewardTile::DModel& model = action.Model;
    // A locked chest only shows what it holds, and a claimable one opens the choice. A chest that
    // is neither, such as one already claimed, does nothing.
    if (model.Locked()) {
        // Lists the fixed rewards and those of each choice together, although the player will get
        // only one of the choices. Two fixed rewards and choices with 1 and 3 rewards make a list
        // of 6. Equal items aren't merged here.
        std::vector<Message<Serverproto::InventoryItem>> items;
        const auto add = [&](const Serverproto::InventoryItem& item) { items.push_back(Share(item)); };
        for (const auto& reward : model.PlayerActivity->rewards()) {
            add(reward);
        }
        for (const auto& choice : model.PlayerActivity->reward_choices()) {
            for (const auto& reward : choice.rewards()) {
                add(reward);
            }
        }
        _dispatchSystem->Dispatch(DPopupRequestAction{
            TypeOf<ItemCountInfoPopupController>(), New<ItemCountInfoPopupController::TransitionContext>(
                                                        items, _lm->Localize("CAMPAIGN_REWARD_NODE_TEXT"))});
    } else if (model.Claimable()) {
        // The selection moves to the chest, so a battle's details still up would act on the chest's node:
        // they go with the battle that they showed.
        if (_viewMode == ViewMode::BattleDetails) {
            HideDetails();
        }
        // Moved before the popup opens, so a context made meanwhile leads back to the chest's
        // place on the map and not to a battle's details.
        _currentSelection = model.CampaignMapAddress;
        _viewMode = ViewMode::Map;
        _dispatchSystem->Dispatch(DPopupRequestAction{
            TypeOf<PlayerActivityChooseRewardController>(),
            New<PlayerActivityChooseRewardController::Context>(model.PlayerActivity, std::nullopt)});
    }
}

void CampaignController::HandleDispatchAction(DPlayerActivityClaimAction action) {
    const auto request = NewMessage<Serverproto::ClaimActivityRequest>();
    request->set_definition_id(action.ActivityId);
    request->set_reward_choice(action.SelectedOption);
    // The scrim goes up before the call and comes down in done, which serves success and refusal
    // alike. A refusal goes to the guard, whose read handler compares the chests with the record
    // through RewardsReadAgain.
    _requestScrim.Take(_dispatchSystem.Get());
    // The chest stays on the map to claim: without a word the player's choice would seem lost.
    _playerService->ClaimActivity(request,
                                  {.failure = {this, [this](int64_t code) { _guard->Refused(code); }},
                                   .done = {this, [this] { _requestScrim.Release(); }},
                                   .silence = {this, &CampaignController::IsShutdown}});
}

void CampaignController::HandleDispatchAction(DCampaignViewAction action) {
    if (action.ActionType == DCampaignViewAction::Type::Inventory) {
        EnterState<InventoryGameState>();
    } else if (action.ActionType == DCampaignViewAction::Type::Store) {
        OpenStore();
    }
}

void CampaignController::OpenStore() {
    // A store switched off says so, rather than ask for the store and then refuse it in silence.
    if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::Store)) {
        return;
    }
    // A set, so a tab that both difficulties name counts once: tabs 1 and 2 with tabs 2 and 5 give
    // 1, 2 and 5. The hard campaign may be null.
    std::set<uint64_t> tabIds;
    for (const Gamedata::Campaign* campaign : {_normalCampaignData, _hardCampaignData}) {
        if (campaign != nullptr) {
            for (const uint64_t tab : List(campaign->StoreTabs())) {
                tabIds.insert(tab);
            }
        }
    }
    _requestScrim.Take(_dispatchSystem.Get());
    // The tabs are copied into the callback, since this method has returned by the time the reply
    // comes.
    const auto received = [this, tabIds](const Message<Serverproto::StoreResponse>& response) {
        const auto storeData = New<StoreData>(
            response,
            StoreData::IapValidityChecker{
                this,
                [this](const std::string& productId) { return _kelvoSdk->IsIapProductValid(productId); }},
            tabIds);
        storeData->TitleOverrideKey = "CAMPAIGN_STORE_TITLE";
        const auto context = New<StoreGameState::Context>();
        context->StoreData = storeData;
        EnterState<StoreGameState>(context);
        // Released only after the store has been asked for, so the player can't tap the map
        // between the reply and the change of screen.
        _requestScrim.Release();
    };
    _storeService->Store(NewMessage<Serverproto::StoreRequest>(),
                         {.success = {this, received},
                          .failure = {this, [this](int64_t) { _requestScrim.Release(); }},
                          .silence = {this, &CampaignController::IsShutdown}});
}

void CampaignController::HandleDispatchAction(DCampaignNodeDetailsBattleRestrictionAction action) {
    EnterState<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(_playerDc->PlayerId(), action.DefinitionId));
}

// --- Progress

void CampaignController::HandleDispatchAction(DCampaignProgressUpdatedAction action) {
    if (!action.CampaignProgress) {
        return;
    }
    // The message only tells which battle has changed. The attempts come from CampaignUtility, the
    // same source as for the details, so the tile and the details show the same count.
    const DCampaignAddress address =
        DCampaignAddress::FromProto(action.CampaignProgress->campaign_identifier());
    const CampaignUtility::DLimitedAttemptInfo info =
        _campaignUtility->GetCampaignLimitedAttemptInfo(address);
    if (_world) {
        _world->UpdateBattleNodeLimitedAttempts(address, info.AttemptsRemaining);
    }
    // Details of another battle stay as they are, and the one that changed is read when it is
    // opened.
    if (_viewMode == ViewMode::BattleDetails && _currentSelection == address) {
        UpdateLimitedAttemptDetails();
    }
    // A battle tried again, or bought back, may wait for a reset of its own.
    if (_world) {
        _nextAttemptsChange = NextAttemptsChange();
    }
}

void CampaignController::HandleDispatchAction(DCampaignProgressProcessedAction) {
    // Progress may be processed while the screen is still loading. There is nothing to update
    // then, as FinishInitialization works out the unlocks itself.
    if (!_campaignView) {
        return;
    }
    const CampaignWorld::DCampaignUnlockStatus normalStatus = GetUnlockStatus(_normalCampaignData);
    const CampaignWorld::DCampaignUnlockStatus hardStatus = GetUnlockStatus(_hardCampaignData);
    if (_world) {
        // A win may open battles in either difficulty, so both campaigns are done each time: first
        // how far the player has come, then the locks on the tiles.
        _world->SetFurthestUnlockedNode(_normalCampaignData, normalStatus);
        _world->SetFurthestUnlockedNode(_hardCampaignData, hardStatus);
        UpdateBattleTilesLockState(_normalCampaignData);
        UpdateBattleTilesLockState(_hardCampaignData);
    }
    _campaignView->UpdateMapComponents();
}

// --- Club support

void CampaignController::HandleDispatchAction(DClubSupportRequestButtonAction action) {
    const SupportType type = action.RequestType;
    // Handed to the club's calls so that an answer after the shutdown no longer reaches this
    // controller.
    const Predicate silence{this, &CampaignController::IsShutdown};
    if (type == Serverproto::CLUB_SUPPORT_REQUEST_PVE_ENERGY ||
        type == Serverproto::CLUB_SUPPORT_REQUEST_GRAND_ENERGY) {
        // The action names the view whose button was tapped, and energy help is taken only from
        // the campaign view. Help that has already come is claimed first; only if there was none
        // to claim does the club get a new request.
        if (_campaignView && action.OwnerIdentifier == Ref<Object>(_campaignView) &&
            !_clubServiceUtility->ClaimEnergySupport(type, silence)) {
            _clubServiceUtility->RequestClubSupport(type, silence);
        }
    } else if (type == Serverproto::CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT) {
        if (!_nodeDetailsView || action.OwnerIdentifier != Ref<Object>(_nodeDetailsView)) {
            return;
        }
        const auto request = _clubUtil->GetClubSupportRequestForLocalPlayer(type);
        // Fulfilled help is claimed for the selected battle. With no request, or one in another
        // state, the tap asks the club instead.
        if (request && request->state() == Serverproto::CLUB_SUPPORT_REQUEST_STATE_FULFILLED) {
            ClaimFreeClubSupportLimitedAttemptRefresh(request);
        } else {
            _clubServiceUtility->RequestClubSupport(type, silence);
        }
    }
}

void CampaignController::ProgressReadAgain() {
    // Comes before the check of the selected battle, so the chests are put right even if that
    // battle has no progress.
    RewardsReadAgain();
    const Message<Serverproto::CampaignProgress> held = _playerDc->GetCampaignProgress(_currentSelection);
    if (!held) {
        return;
    }
    // The map and the details take in the progress as after a reply; a copy, since the record keeps its own.
    auto progress = NewMessage<Serverproto::CampaignProgress>();
    progress->CopyFrom(*held);
    _dispatchSystem->Dispatch(DCampaignProgressUpdatedAction{progress});
}

void CampaignController::RewardsReadAgain() {
    if (!_world) {
        return;
    }
    bool isChanged = false;
    for (const Ref<CampaignRewardTile>& tile : _world->RewardTiles()) {
        const CampaignRewardTile::DModel& shown = tile->Model();
        // Only chests shown as ready to claim are compared, since a claim without an answer can
        // have changed just those.
        if (!shown.Claimable()) {
            continue;
        }
        // Built from the record as it is now, with the place and the picture that the tile already
        // had. The shown model belongs to the tile, so it must not be read after SetData has
        // replaced it.
        const CampaignRewardTile::DModel held(_playerDc->GetActivity(shown.PlayerActivity->definition_id()),
                                              shown.CampaignMapAddress, shown.RewardAsset);
        if (!held.Claimable()) {
            tile->SetData(held);
            isChanged = true;
        }
    }
    // A claimed chest may open the battles behind it. The locks are worked out once after the
    // loop, however many chests have changed.
    if (isChanged) {
        UpdateBattleTilesLockState(_normalCampaignData);
        UpdateBattleTilesLockState(_hardCampaignData);
    }
}

void CampaignController::ClaimFreeClubSupportLimitedAttemptRefresh(
    const Message<Serverproto::ClubSupportRequest>& clubRequest) {
    // An earlier claim may have gone through without its answer, so no second one is sent until
    // the guard is sure. Nothing has been taken yet at this point.
    if (!_guard->IsSure()) {
        return;
    }
    const auto request = NewMessage<Serverproto::BuyPveRefreshRequest>();
    *request->mutable_campaign_identifier() = _currentSelection.ToProto();
    // This is the same request as the paid refresh in the popup. The flag alone makes the club's
    // help pay for it.
    request->set_use_free_club_support(true);
    _requestScrim.Take(_dispatchSystem.Get());
    // Both messages are captured to live until the reply: the club's request to be marked as
    // claimed, the other for the battle's name in the telemetry.
    const auto claimed = [this, clubRequest,
                          request](const Message<Serverproto::BuyPveRefreshResponse>& response) {
        _clubServiceUtility->MarkClubSupportRequestClaimed(clubRequest);
        _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
            .ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
            .Name = _telemetryTranslator->TelemetryBattleId(request->mutable_campaign_identifier()),
            .St3 = "REFRESH",
            .Delta = Share(response->inventory_delta())});
    };
    _campaignService->BuyPveRefresh(
        request, {.success = {this, claimed},
                  .failure = {this,
                              [this](int64_t code) {
                                  LogError("Failed to claim free club support limited attempt refresh");
                                  _guard->Refused(code);
                              }},
                  .done = {this, [this] { _requestScrim.Release(); }},
                  .silence = {this, &CampaignController::IsShutdown}});
}

// --- Others

std::optional<DateTime> CampaignController::BonusLootEnd() const {
    // The latest end counts, so the labels stay while one bonus still runs: ends at 500 and 900
    // give 900. With no bonus, or only ends of 0, there is no time, and TickUpdate never takes
    // anything down.
    uint64_t latest = 0;
    for (const Serverproto::BonusLootData& bonus : _campaignDetails->bonus_loot_data()) {
        latest = std::max<uint64_t>(latest, bonus.expire_timestamp());
    }
    return latest != 0 ? std::optional(Chronos::FromServerTimestampS(latest)) : std::nullopt;
}

void CampaignController::HandleDispatchAction(DBonusLootExpiredAction action) {
    UpdateBonusLootLabel(_normalCampaignData, action.IsActive);
    UpdateBonusLootLabel(_hardCampaignData, action.IsActive);
}

void CampaignController::HandleDispatchAction(DClubInventoryItemDailyLimitMaxedAction) {
    if (_nodeDetailsView) {
        _nodeDetailsView->RefreshItemRewardPreview();
    }
}

void CampaignController::HandleDispatchAction(DCampaignInfoPopupClosed) {
    // The callback is taken out before it runs, so a second closing finds nothing to call. It may
    // open details and even leave the screen, so nothing here follows it.
    if (const Action closed = std::exchange(_tutorialClosedCallback, nullptr)) {
        closed();
    }
}

void CampaignController::HandleDispatchAction(DPlayerLevelUpPopupShown) {
    _dispatchSystem->Dispatch(DHudShowAction{DHudConfig::NoHUD()});
    if (_campaignView) {
        _campaignView->PlayerLevelUpSetting(true);
        HideDetails();
        // Must follow HideDetails, which sets this to false. In the other order the view would
        // look as if no battle were selected while the level-up popup is open.
        _campaignView->SetBattleSelected(true);
    }
}

void CampaignController::HandleDispatchAction(DPlayerLevelUpPopupClosed) {
    _dispatchSystem->Dispatch(DHudShowAction{DHudConfig::Default()});
    // Opens the battle again through the handler for a tap on its tile. HideDetails has set the
    // mode back to the map and kept the selection, so the handler opens the details; with the mode
    // still on the details it would close them.
    _dispatchSystem->Dispatch(DCampaignWorldBattleNodeAction{_currentSelection});
    if (_campaignView) {
        _campaignView->PlayerLevelUpSetting(false);
    }
}

void CampaignController::ShowTutorial(Action closed) {
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<CampaignInfoPopupController>(),
                            New<CampaignInfoPopupController::Context>(_normalCampaignData, true)});
    // Kept until DCampaignInfoPopupClosed arrives. It is empty when the context asked only for the
    // map, and closing the tutorial then opens nothing.
    _tutorialClosedCallback = std::move(closed);
}

/// A battle that the player has reached stays closed only while a reward before it waits to be claimed, so
/// that is what the player is told.
void CampaignController::AlertBattleLocked(const DCampaignAddress& address) {
    Alert(_playerDc->GetCampaignProgress(address) ? "CAMPAIGN_BATTLE_CLAIM_REWARD_FIRST"
                                                  : "CAMPAIGN_BATTLE_NODE_LOCKED");
}

void CampaignController::Alert(std::string_view key) {
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(key), DAlertTextViewConfig::Negative});
}

void CampaignController::ShowVgp(const std::string& placement) {
    _dispatchSystem->Dispatch(DKelvoSdkShowVgp{.Placement = placement, .AllowGameStateRedirection = true});
}

}  // namespace Taviolo
