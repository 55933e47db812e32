#include "app/services/deep_link_handler.h"

#include <algorithm>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/services/deep_link_targets.h"
#include "app/services/feature_lock_controller.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/strings.h"
#include "events/expedition/difficulty_select/expedition_difficulty_select_game_state.h"
#include "events/expedition/floor_select/expedition_floor_select_game_state.h"
#include "events/model/event_contexts.h"
#include "events/model/event_domain_controller.h"
#include "events/season_pass/screen/passport_season_game_state.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/procrastinator.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/activities/player_activity_game_state.h"
#include "home/screen/home_game_state.h"
#include "home/services/contextual_message_controller.h"
#include "net/services/expedition_service.h"
#include "player/inventory/inventory_game_state.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/model/player_prefs_keys.h"
#include "pve/campaign/model/campaign_utility.h"
#include "pve/campaign/popups/campaign_entry_requirements_controller.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/tower/screen/tower_game_state.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/hub/social_game_state.h"
#include "social/inbox/screen/inbox_game_state.h"
#include "social/pvp/friendly/social_pvp_mode_game_state.h"
#include "store/model/store_domain_controller.h"
#include "store/screen/store_game_state.h"
#include "store/thaumar_stone/thaumar_stone_game_state.h"
#include "units/ability_upgrade/unit_ability_upgrade_game_state.h"
#include "units/details/unit_details_game_state.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Taviolo {

class ClubWarGameState;
class DailyEventGameState;
class KothLobbyGameState;
class RaidSelectGameState;
class ScheduledEventGameState;
class TowerSelectGameState;

REGISTER_TYPE(DeepLinkHandler);

namespace {

using Location = Gamedata::DeepLinkLocation;

constexpr char SUB_LOCATION_SEPARATOR = ':';
constexpr std::string_view EVENT_GROUP_PREFIX = "event_group";
constexpr std::string_view PASSPORT_ACTIVITIES = "activities";
constexpr const char* EXPEDITION_AREA = "EXPEDITION";

int32_t ParseIndex(std::string_view text) {
    return Strings::Parse<int32_t>(text).value_or(0);
}

std::vector<std::string> Parts(const std::string& subLocation) {
    return Strings::Split(subLocation, SUB_LOCATION_SEPARATOR);
}

std::string OrNull(const std::string& text) {
    return text.empty() ? "null" : text;
}

std::string LocationName(Location location) {
    const char* name = Gamedata::EnumNameDeepLinkLocation(location);
    return name != nullptr && *name != '\0' ? name : std::to_string(static_cast<int>(location));
}

}  // namespace

void DeepLinkHandler::Initialize() {
    _dispatchSystem->Register(this);
}

void DeepLinkHandler::Shutdown() {
    _dispatchSystem->Unregister(this);
    _expeditionScrim.Release();
    _promptScrim.Release();
    if (_isDialogManagerInitialized) {
        _dialogManager->Shutdown();
    }
}

void DeepLinkHandler::HandleDispatchAction(DApplicationFocusAction action) {
    if (action.Focus && _processLinksOnFocus) {
        ProcessDeepLinkUri();
    }
}

void DeepLinkHandler::HandleDispatchAction(DEnableAppFocusLinkProcessingAction action) {
    EnableAppFocusLinkProcessing(action.Enable);
}

void DeepLinkHandler::HandleDispatchAction(DDeepLinkUriAction action) {
    ProcessDeepLinkFromExternalSource(action.DeepLinkUri);
}

void DeepLinkHandler::HandleDispatchAction(DDeepLinkAction action) {
    ProcessDeepLinkAction(action);
}

/// A link that cannot be followed now is dropped, never tried again.
bool DeepLinkHandler::ProcessDeepLinkUri() {
    const std::string uri = _sharedPrefs->GetString(PlayerPrefsKeys::DEEP_LINK_PREF_KEY);
    const bool navigated = ProcessDeepLinkFromExternalSource(uri);
    ClearParkedUri();
    return navigated;
}

bool DeepLinkHandler::ProcessPushNotifDeepLink() {
    const std::string text = _sharedPrefs->GetString(PlayerPrefsKeys::PN_DEEP_LINK_PREF_KEY);
    _sharedPrefs->SetString(PlayerPrefsKeys::PN_DEEP_LINK_PREF_KEY, "");
    _sharedPrefs->Save();
    const Location location = ParseLocation(text);
    if (location == Location::INVALID) {
        return false;
    }
    _dispatchSystem->Dispatch(DDeepLinkAction{location, "", true});
    return true;
}

bool DeepLinkHandler::ProcessDeepLinkFromExternalSource(const std::string& uri) {
    if (_contextualMessageController->IsCurrentMessageShowing()) {
        return false;
    }
    return ProcessDeepLinkUriString(uri);
}

bool DeepLinkHandler::ProcessDeepLinkUriString(const std::string& uri) {
    const std::optional<ParsedUri> parsed = uri.empty() ? std::nullopt : ParseUri(uri);
    if (!parsed || parsed->Host.empty() || !Strings::EqualsIgnoreCase(parsed->Host, DEEP_LINK_URI_HOST)) {
        return false;
    }
    if (parsed->Path.empty()) {
        LogInfo("Deep Link URI does not have a valid Path");
        return false;
    }
    return ProcessDeepLinkAction(LinkAction(*parsed));
}

void DeepLinkHandler::ClearParkedUri() {
    _sharedPrefs->SetString(PlayerPrefsKeys::DEEP_LINK_PREF_KEY, "");
    _sharedPrefs->Save();
}

bool DeepLinkHandler::ProcessDeepLinkAction(const DDeepLinkAction& action) {
    if (!_gameStateMachine->IsSafeToProcessDeepLink()) {
        return false;
    }
    ClearParkedUri();
    if (!_featureLockController->IsUnlocked(action.Location, action.ShowLockedMessage)) {
        return false;
    }
    return Navigate(action);
}

bool DeepLinkHandler::EnterState(Type state, const Ref<ITransitionContext>& context) {
    _gameStateMachine->EnterState(state, context, DShowScrimAction::ForStateChange());
    return true;
}

bool DeepLinkHandler::IsInClub() const {
    return PlayerExtensions::IsInAnyClub(_playerDC->Record());
}

const char* DeepLinkHandler::WhatIsMissing(Location location, std::string_view subLocation) const {
    const std::optional<uint64_t> id = ParseId(subLocation);
    const std::optional<uint64_t> first =
        ParseId(subLocation.substr(0, subLocation.find(SUB_LOCATION_SEPARATOR)));
    const auto missing = [](bool held, const char* what) { return held ? nullptr : what; };
    switch (location) {
        case Location::UnitDetails:
            return id ? missing(_gamedataDC->GetUnitDefinition(*id, false) != nullptr, "unit") : nullptr;
        case Location::UnitAbilityUpgrade:
            return first ? missing(_gamedataDC->GetUnitDefinition(*first, false) != nullptr, "unit")
                         : nullptr;
        case Location::ThaumarStone:
            // The stones' screen is a unit's that the player owns.
            return id ? missing(_playerDC->GetUnit(*id) != nullptr, "owned unit") : nullptr;
        case Location::SpellUpgrade:
            return id ? missing(_gamedataDC->GetSpellDefinition(*id, false) != nullptr, "spell") : nullptr;
        case Location::Campaign: {
            if (!first) {
                return nullptr;
            }
            // Looked for among them all: the lookup by id reports an id that it lacks as a fault.
            const auto isIt = [&](const Gamedata::Campaign* campaign) { return campaign->Id() == *first; };
            return missing(_gamedataDC->GetCampaignGroup(*first, false) != nullptr ||
                               std::ranges::any_of(_gamedataDC->GetAllCampaigns(), isIt),
                           "campaign");
        }
        case Location::Store:
            return id && _storeDC->Store() ? missing(_storeDC->GetTabWithItem(*id) != nullptr, "offer")
                                           : nullptr;
        case Location::StoreTab:
            return id && _storeDC->Store() ? missing(_storeDC->GetStoreTab(*id) != nullptr, "store tab")
                                           : nullptr;
        case Location::ScheduledEvents: {
            if (_eventDC->GetScheduledEventGroups().empty()) {
                return nullptr;
            }
            if (id) {
                return missing(
                    _eventDC->GetScheduledEvent(*id) != nullptr || _eventDC->GetTowerEvent(*id) != nullptr,
                    "event");
            }
            const std::vector<std::string> parts = Strings::Split(subLocation, SUB_LOCATION_SEPARATOR);
            const std::optional<uint64_t> groupId =
                parts.size() == 2 && parts[0] == EVENT_GROUP_PREFIX ? ParseId(parts[1]) : std::nullopt;
            return groupId ? missing(_eventDC->GetScheduledEventGroup(*groupId) != nullptr, "group of events")
                           : nullptr;
        }
        default:
            return nullptr;
    }
}

bool DeepLinkHandler::Navigate(const DDeepLinkAction& action) {
    const std::string& sub = action.SubLocation;
    const std::vector<std::string> parts = Parts(sub);
    const std::optional<uint64_t> id = ParseId(sub);
    // Content may have changed since the control was drawn. The store and the events open at their first
    // tab or their list; every other screen would show nothing, and the link is dropped. A campaign tells of
    // its own.
    if (const char* missing =
            action.Location == Location::Campaign ? nullptr : WhatIsMissing(action.Location, sub)) {
        LogWarning("Deep link to {0} names what is not there: {1} {2}", LocationName(action.Location),
                   missing, sub);
        if (action.Location != Location::Store && action.Location != Location::StoreTab &&
            action.Location != Location::ScheduledEvents) {
            return false;
        }
    }
    switch (action.Location) {
        case Location::UnitInventory:
            return EnterState(DeepLinkTargets::InventoryGameState());
        case Location::UnitDetails:
            if (!id) {
                LogInfo("Unable to navigate to Unit Details with sublocation " + OrNull(sub));
                return false;
            }
            return EnterState<UnitDetailsGameState>(
                New<UnitDetailsGameState::Context>(_playerDC->Record().id(), *id));
        case Location::Campaign:
            return NavigateToCampaign(action);
        case Location::DailyActivities:
            return EnterState<PlayerActivityGameState>(
                New<PlayerActivityGameState::DailyContext>(id.value_or(0)));
        case Location::Friends: {
            if (parts.size() == 2) {
                const auto context = New<SocialGameState::FriendsDeepLinkContext>();
                context->InviteLinkFriendId = parts[0];
                context->InviteLinkToken = parts[1];
                return EnterState<SocialGameState>(context);
            }
            return EnterState<SocialGameState>(New<SocialGameState::FriendsContext>());
        }
        case Location::Achievements:
            return EnterState<PlayerActivityGameState>(
                New<PlayerActivityGameState::AchievementContext>(id.value_or(0)));
        case Location::DailyEvents:
            return id ? EnterState<DailyEventGameState>(New<EventGameStateContext>(*id))
                      : EnterState<DailyEventGameState>();
        case Location::ScheduledEvents:
            if (id) {
                return EnterState<ScheduledEventGameState>(New<EventGameStateContext>(*id));
            }
            if (parts.size() == 2 && parts[0] == EVENT_GROUP_PREFIX) {
                if (const std::optional<uint64_t> groupId = ParseId(parts[1])) {
                    return EnterState<ScheduledEventGameState>(New<EventGroupGameStateContext>(*groupId));
                }
            }
            return EnterState<ScheduledEventGameState>();
        case Location::Shipments:
            return EnterState<StoreGameState>(New<StoreGameState::ShipmentContext>(id.value_or(0)));
        case Location::Store:
            return id ? EnterState<StoreGameState>(New<StoreGameState::DeepLinkToItemContext>(*id))
                      : EnterState<StoreGameState>();
        case Location::Pvp:
            return EnterState(DeepLinkTargets::SquadSelectGameState(),
                              New<SquadSelectGameState::PvpContext>());
        case Location::Tower: {
            const std::optional<uint64_t> towerId = parts.size() == 2 ? ParseId(parts[0]) : std::nullopt;
            const std::optional<uint64_t> mapId = parts.size() == 2 ? ParseId(parts[1]) : std::nullopt;
            if (towerId && mapId) {
                const auto tower = NewMessage<Serverproto::TowerIdentifier>();
                tower->set_tower_id(*towerId);
                tower->set_map_id(*mapId);
                return EnterState<TowerGameState>(New<TowerGameState::TowerContext>(tower));
            }
            return EnterState<TowerSelectGameState>();
        }
        case Location::Home:
            return EnterState<HomeGameState>();
        case Location::DailyLogin:
            return EnterState<InboxGameState>(
                New<InboxGameState::Context>(InboxGameState::Tab::DailyLoginAndReward));
        case Location::ClubList:
            return EnterState<SocialGameState>(New<SocialGameState::ClubListContext>());
        case Location::ClubHub:
            if (IsInClub()) {
                return EnterState<SocialGameState>(New<SocialGameState::ClubHubContext>(
                    _playerDC->Record().club_id(), ClubHubRosterSortMode::Default));
            }
            return EnterState<SocialGameState>(New<SocialGameState::ClubListContext>());
        case Location::ClubDonations:
            return IsInClub() && EnterState<SocialGameState>(New<SocialGameState::ClubRequestsContext>());
        case Location::SpellInventory:
            return EnterState(DeepLinkTargets::InventoryGameState(),
                              New<InventoryGameState::Context>(InventoryGameState::Tab::Spells));
        case Location::UnitAbilityUpgrade:
            return NavigateToUnitAbilityUpgrade(sub);
        case Location::SpellUpgrade:
            if (!id || !_gamedataDC->GetSpellDefinition(*id, false)) {
                return false;
            }
            return EnterState<SpellUpgradeGameState>(New<SpellUpgradeGameState::Context>(*id));
        case Location::ClubDungeon:
        case Location::Expeditions:
            return NavigateToExpedition(action.Location);
        case Location::Inbox:
            return EnterState<InboxGameState>();
        case Location::PassportSeason:
            if (sub == PASSPORT_ACTIVITIES || id) {
                return EnterState<PassportSeasonGameState>(
                    New<PassportSeasonGameState::ActivitiesContext>(id.value_or(0)));
            }
            return EnterState<PassportSeasonGameState>(New<PassportSeasonGameState::LevelsContext>());
        case Location::KothLobby:
            return EnterState<KothLobbyGameState>();
        case Location::ThaumarStone:
            if (!id) {
                LogInfo("Unable to navigate to Thaumar Stone with sublocation " + OrNull(sub));
                return false;
            }
            return EnterState<ThaumarStoneGameState>(New<ThaumarStoneGameState::Context>(*id));
        case Location::ClubWar:
            return EnterState<ClubWarGameState>();
        case Location::StoreTab:
            return id ? EnterState<StoreGameState>(New<StoreGameState::DeepLinkToTabContext>(*id))
                      : EnterState<StoreGameState>();
        case Location::EmailConnect:
            // The settings offer no e-mail connect while the rules for young players apply: neither may a
            // link.
            if (_kelvoSdkController->DoesAadcApply()) {
                LogInfo("Unable to navigate to Email Connect while the age-appropriate design rules apply");
                return false;
            }
            return EnterState<HomeGameState>(New<HomeGameState::Context>(false, true, false));
        case Location::Raids:
            return EnterState<RaidSelectGameState>();
        case Location::SocialPvp:
            return EnterState<SocialPvpModeGameState>(New<SocialPvpModeGameState::SocialPvpContext>());
        default:
            LogError("Invalid deep link location dispatched: {0}", LocationName(action.Location));
            return false;
    }
}

bool DeepLinkHandler::NavigateToCampaign(const DDeepLinkAction& action) {
    const std::string& sub = action.SubLocation;
    if (sub.empty()) {
        return EnterState(DeepLinkTargets::CampaignSelectorGameState());
    }
    const std::vector<std::string> parts = Parts(sub);
    const std::optional<uint64_t> id = ParseId(parts[0]);
    const auto invalid = [this, &sub] {
        LogInfo("Campaign deep link had invalid params. Sublocation was: " + sub);
        return false;
    };
    if (!id) {
        return invalid();
    }
    // The id may name a group or a campaign: a group that is not there is no fault.
    if (const Gamedata::CampaignGroup* group = _gamedataDC->GetCampaignGroup(*id, false)) {
        return EnterState(DeepLinkTargets::CampaignSelectorGameState(),
                          New<CampaignSelectorGameState::Context>(group));
    }
    if (WhatIsMissing(Location::Campaign, sub) != nullptr) {
        return invalid();
    }
    if (!_campaignUtility->IsCampaignUnlocked(*id, false)) {
        return false;
    }
    if (!_campaignUtility->IsCampaignActive(*id)) {
        if (action.ShowLockedMessage) {
            _dispatchSystem->Dispatch(DPopupRequestAction{
                DeepLinkTargets::CampaignEntryRequirementsController(),
                New<CampaignEntryRequirementsController::Context>(_campaignUtility->GetCampaignModel(*id))});
        }
        return false;
    }
    const auto part = [&parts](size_t index) { return index < parts.size() ? parts[index] : std::string(); };
    const auto index = [&part](size_t position, const std::function<int()>& highest) {
        return part(position) == CAMPAIGN_NEXT_NODE_SENTINAL ? highest() : ParseIndex(part(position));
    };
    DCampaignAddress address;
    address.CampaignId = *id;
    address.MapIndex = index(1, [&] { return _playerDC->GetHighestUnlockedMapIndex(*id); });
    address.NodeIndex =
        index(2, [&] { return _playerDC->GetHighestUnlockedNodeIndex(*id, address.MapIndex); });
    address.BattleIndex = index(3, [&] {
        return _playerDC->GetHighestUnlockedBattleIndex(*id, address.MapIndex, address.NodeIndex);
    });
    using Mode = CampaignGameState::Context::ViewMode;
    return EnterState(
        DeepLinkTargets::CampaignGameState(),
        New<CampaignGameState::Context>(address, parts.size() < 3 ? Mode::Map : Mode::BattleDetails));
}

/// A negative index names no ability any more than one past the last does.
bool DeepLinkHandler::NavigateToUnitAbilityUpgrade(const std::string& subLocation) {
    if (subLocation.empty()) {
        LogInfo("Unit ability upgrade requires unit id");
        return false;
    }
    const std::vector<std::string> parts = Parts(subLocation);
    const std::optional<uint64_t> unitId = ParseId(parts[0]);
    const Gamedata::Unit* unit = unitId ? _gamedataDC->GetUnitDefinition(*unitId, false) : nullptr;
    if (!unit) {
        return false;
    }
    int32_t abilityIndex = parts.size() > 1 ? ParseIndex(parts[1]) : 0;
    const auto abilityCount = static_cast<int32_t>(Gamedata::List(unit->Abilities()).size());
    if (abilityIndex < 0 || abilityIndex >= abilityCount) {
        LogInfo("Unit ability upgrade deep link is trying to get an invalid AbilityId [{0}] for unit [{1}]",
                abilityIndex, *unitId);
        abilityIndex = 0;
    }
    return EnterState<UnitAbilityUpgradeGameState>(
        New<UnitAbilityUpgradeGameState::Context>(*unitId, abilityIndex));
}

bool DeepLinkHandler::NavigateToExpedition(Location location) {
    _expeditionScrim.Take(_dispatchSystem.Get());
    const auto received = [this,
                           location](const Message<Serverproto::ExpeditionDefinitionResponse>& response) {
        ExpeditionDefinitionReceived(location, response);
    };
    const auto failed = [this](int64_t code) {
        LogError("couldn't load club expedition, failed with error code {0}", code);
    };
    _expeditionService->GetExpeditionDefinition(NewMessage<Serverproto::ExpeditionDefinitionRequest>(),
                                                {.success = {this, received},
                                                 .failure = {this, failed},
                                                 .done = {this, [this] { _expeditionScrim.Release(); }}});
    return true;
}

void DeepLinkHandler::ExpeditionDefinitionReceived(
    Location location, const Message<Serverproto::ExpeditionDefinitionResponse>& response) {
    const Message<Serverproto::ExpeditionDefinition> definition =
        response->has_definition() ? Share(response->definition()) : nullptr;
    if (location == Location::ClubDungeon) {
        if (IsInClub()) {
            EnterState<ExpeditionDifficultySelectGameState>(
                New<ExpeditionDifficultySelectGameState::Context>(definition));
        } else {
            EnterState<SocialGameState>(New<SocialGameState::ClubListContext>());
        }
        return;
    }
    if (IsInClub()) {
        const Message<Serverproto::ExpeditionStatus> status =
            response->has_status() ? Share(response->status()) : nullptr;
        EnterState<ExpeditionFloorSelectGameState>(
            New<ExpeditionFloorSelectGameState::Context>(definition, status));
        return;
    }
    PromptToJoinClub(definition ? definition->season_id() : 0);
}

void DeepLinkHandler::SendJoinClubTelemetry(int64_t referenceId, uint64_t seasonId, const char* kind) {
    _dispatchSystem->Dispatch(
        DKelvoSdkLogEventAction{referenceId, std::to_string(seasonId), "PROG", kind, EXPEDITION_AREA});
}

void DeepLinkHandler::PromptToJoinClub(uint64_t seasonId) {
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    SendJoinClubTelemetry(referenceId, seasonId, "BTN_LOCKED");
    if (_isDialogManagerInitialized) {
        ShowJoinClubPrompt(referenceId, seasonId);
        return;
    }
    // The link's own scrim goes with its answer; until the prompt's dialog has come, nothing under it may
    // take a tap.
    _promptScrim.Take(_dispatchSystem.Get());
    _dialogManager->Initialize({this, [this, referenceId, seasonId] {
                                    _isDialogManagerInitialized = true;
                                    ShowJoinClubPrompt(referenceId, seasonId);
                                    _promptScrim.Release();
                                }});
}

void DeepLinkHandler::ShowJoinClubPrompt(int64_t referenceId, uint64_t seasonId) {
    const auto findClub = [this, referenceId, seasonId] {
        SendJoinClubTelemetry(referenceId, seasonId, "BTN_FIND_CLUB");
        EnterState<SocialGameState>(New<SocialGameState::ClubListContext>());
    };
    const auto cancel = [this, referenceId, seasonId] {
        SendJoinClubTelemetry(referenceId, seasonId, "BTN_CANCEL");
    };
    _dialogManager->Confirm(_lm->Localize("RAID_SELECT_EXPEDITION_NOT_IN_CLUB_WARNING"),
                            _lm->Localize("RAID_SELECT_NOT_IN_CLUB_WARNING_BUTTON"), {this, findClub},
                            {this, cancel});
    TickDialogs();
}

void DeepLinkHandler::TickDialogs() {
    _dialogManager->TickUpdate();
    _isTickingDialogs = _dialogManager->IsAnyDialogShowing();
    if (_isTickingDialogs) {
        _procrastinator->Delay({this, &DeepLinkHandler::TickDialogs});
    }
}

}  // namespace Taviolo
