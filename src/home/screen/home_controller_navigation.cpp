// Where the home screen's buttons lead, and what the home data changes on it.

#include "app/model/deep_link_actions.h"
#include "app/services/feature_lock_controller.h"
#include "engine/core/saturating.h"
#include "events/arena/model/lta_phase_controller.h"
#include "events/daily/tabs/daily_login_and_reward_tab_controller.h"
#include "events/model/event_actions.h"
#include "events/raid/model/raid_utility.h"
#include "events/raid/select/raid_select_game_state.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "events/season_pass/screen/passport_season_game_state.h"
#include "framework/popups/popup_controller_registry.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/server_enums.h"
#include "home/activities/player_activity_game_state.h"
#include "home/battle_select/home_battle_selection_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/profile/player_profile_game_state.h"
#include "home/screen/home_controller.h"
#include "home/screen/home_scene.h"
#include "home/screen/home_view.h"
#include "home/services/home_service_utility.h"
#include "home/widgets/home_daily_activity_button.h"
#include "player/model/level_up_actions.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/model/player_prefs_keys.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/model/club_domain_controller.h"
#include "social/hub/social_game_state.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_actions.h"
#include "store/model/store_actions.h"
#include "store/model/store_data.h"
#include "store/model/store_domain_controller.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

class ClubWarGameState;
class DailyEventGameState;
class InboxGameState;
class InventoryGameState;
class KothLobbyGameState;
class PassportSeasonLevelUpController;
class PlayerLevelUpController;
class ScheduledEventGameState;
class TowerSelectGameState;

namespace {

using Feature = Gamedata::LockableFeature;
constexpr std::string_view PROGRESS_EVENT = "PROG";
constexpr std::string_view STORE_TELEMETRY_LOCATION = "HOME_VIEW";

/// The feature that a button of home leads into; none for one that every player may use.
Feature FeatureBehind(DHomeViewAction::Type type) {
    using enum DHomeViewAction::Type;
    switch (type) {
        case PassportActivity:
            return Feature::PassportSeason;
        case Social:
            // The social area opens with its first feature: the friends, before the clubs.
            return Feature::Friends;
        case ClubSupport:
        case ClubBattles:
            return Feature::Clubs;
        case Inbox:
            return Feature::Inbox;
        case Store:
        case SpecialOffer:
        case Vip:
            return Feature::Store;
        case Shipments:
            return Feature::Shipments;
        case DailyEvents:
            return Feature::DailyEvents;
        case ScheduledEvents:
            return Feature::ScheduledEvents;
        case Tower:
            return Feature::Tower;
        case Koth:
            return Feature::Koth;
        case ClubWar:
            return Feature::ClubWar;
        default:
            return Feature::INVALID;
    }
}

}  // namespace

void HomeController::HandleDispatchAction(DHomeViewAction action) {
    Navigate(action.ActionType);
}

void HomeController::Navigate(DHomeViewAction::Type type) {
    // A locked button says why, here rather than in the screen's own lock: that one refuses a feature the
    // server switched off in silence, and a tap must never come to nothing.
    if (!_featureLockController->IsUnlockedOrExplain(FeatureBehind(type))) {
        return;
    }
    using enum DHomeViewAction::Type;
    switch (type) {
        case Battle:
            OpenBattleSelection();
            break;
        case Inventory:
            EnterState<InventoryGameState>();
            break;
        case DailyActivity:
            EnterState<PlayerActivityGameState>();
            break;
        case PassportActivity:
            if (const std::optional<uint64_t> seasonId =
                    _passportSeasonUtility->GetCurrentActivePassportSeasonId()) {
                LogProgressEvent(std::to_string(*seasonId), "BTN_PASSHOLDER_HOME", "PASSHOLDER");
            }
            EnterState<PassportSeasonGameState>(New<PassportSeasonGameState::LevelsContext>());
            break;
        case Social:
            EnterSocial();
            break;
        case Inbox:
            EnterState<InboxGameState>();
            break;
        case Store:
            EnterState<StoreGameState>();
            break;
        case Shipments:
            if (_featureLockController->IsUnlocked(Feature::Shipments, true)) {
                EnterState<StoreGameState>(New<StoreGameState::ShipmentContext>(0, 0, std::string()));
            }
            break;
        case DailyEvents:
            EnterState<DailyEventGameState>();
            break;
        case ScheduledEvents:
            EnterState<ScheduledEventGameState>();
            break;
        case Tower:
            EnterState<TowerSelectGameState>();
            break;
        case Koth:
            LogProgressEvent(_accountPrefs->GetPlayerString(PlayerPrefsKeys::LAST_KOTH_RANK, ""), "BTN_KOTH",
                             "UI");
            EnterState<KothLobbyGameState>();
            break;
        case ClubWar:
            EnterClubWar();
            break;
        case SpecialOffer:
            if (const Message<Serverproto::StoreItem>& offer = _storeDC->HighestPrioritySpecialOffer()) {
                EnterState<StoreGameState>(New<StoreGameState::DeepLinkToItemContext>(offer->id()));
            }
            break;
        case ClubSupport:
            EnterState<SocialGameState>(New<SocialGameState::ClubRequestsContext>());
            break;
        case ClubBattles:
            EnterState<RaidSelectGameState>(New<RaidSelectGameState::RaidSelectTransitionContext>());
            break;
        case Vip:
            EnterState<StoreGameState>(New<StoreGameState::DeepLinkToTabContext>(
                OrEmpty(_gamedataDC->Constants().StoreTabs()).VipTab()));
            break;
        default:
            break;
    }
}

void HomeController::OpenBattleSelection() {
    OpenPopup(TypeOf<HomeBattleSelectionController>(),
              New<HomeBattleSelectionController::Context>(_cachedPvpResponse, _cachedBattleSelectResponse));
}

void HomeController::LogProgressEvent(std::string name, std::string step, std::string area) {
    _dispatchSystem->Dispatch(
        DKelvoSdkLogEventAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                .Name = std::move(name),
                                .St1 = std::string(PROGRESS_EVENT),
                                .St2 = std::move(step),
                                .St3 = std::move(area)});
}

void HomeController::EnterSocial() {
    // The button opens with the friends, before the clubs: while the clubs are still locked, the area opens
    // on its friends tab, which the player may use, rather than refusing them at its door.
    if (!_featureLockController->IsUnlocked(Feature::Clubs, false)) {
        EnterState<SocialGameState>(New<SocialGameState::FriendsContext>());
        return;
    }
    const Serverproto::Player& player = _playerDC->Record();
    if (PlayerExtensions::IsInAnyClub(player)) {
        EnterState<SocialGameState>(
            New<SocialGameState::ClubHubContext>(player.club_id(), ClubHubRosterSortMode::Default));
    } else {
        EnterState<SocialGameState>(New<SocialGameState::ClubListContext>());
    }
}

void HomeController::EnterClubWar() {
    if (!_featureLockController->IsUnlocked(Feature::ClubWar, true)) {
        return;
    }
    if (PlayerExtensions::IsInAnyClub(_playerDC->Record())) {
        EnterState<ClubWarGameState>();
    } else {
        EnterState<SocialGameState>(New<SocialGameState::ClubListContext>());
    }
}

void HomeController::HandleDispatchAction(DPlayerXpContainerAction) {
    EnterState<PlayerProfileGameState>();
}

void HomeController::HandleDispatchAction(DPopupControllerAction action) {
    if (action.Action != DPopupControllerAction::ActionType::Close || !action.PopupController || !_view) {
        return;
    }
    const Type closed = action.PopupController->GetType();
    if (closed == TypeOf<PlayerLevelUpController>() || closed == TypeOf<DailyLoginAndRewardTabController>() ||
        closed == TypeOf<PassportSeasonLevelUpController>()) {
        _view->PlayRecentlyUnlockedAnimations();
    }
}

void HomeController::HandleDispatchAction(DCardUnlockTrackerViewAction action) {
    if (action.ActionType == DCardUnlockTrackerViewAction::Type::Close && _view) {
        _view->PlayRecentlyUnlockedAnimations();
    }
}

void HomeController::PlayRecentlyUnlockedAnimations() {
    if (_view) {
        _view->PlayRecentlyUnlockedAnimations();
    }
}

void HomeController::HandleDispatchAction(DHomeDailyEventsResponse action) {
    if (_view) {
        _view->SetDailyEventBattleCount(action.AvailableBattles, action.TotalBattles);
    }
}

void HomeController::HandleDispatchAction(DHomeTowerStatusResponse action) {
    if (_view) {
        _view->SetTowerStatus(action.CurrentNode, action.TotalNodes);
    }
    if (_homeScene) {
        _homeScene->ShowTower(_homeServiceUtility->LastKnownTowerId().Get());
    }
}

void HomeController::HandleDispatchAction(DHomeDailyActivityButtonAction action) {
    using enum DHomeDailyActivityButtonAction::Type;
    if (!action.Activity) {
        return;
    }
    if (action.ActionType == GoToActivity) {
        _dispatchSystem->Dispatch(DDeepLinkAction{
            .Location = EnumFromServer<Gamedata::DeepLinkLocation>(action.Activity->deep_link_location()),
            .SubLocation = action.Activity->deep_link_sublocation(),
            .ShowLockedMessage = true});
        return;
    }
    EnterState<PlayerActivityGameState>(
        New<PlayerActivityGameState::DailyContext>(action.Activity->definition_id()));
}

void HomeController::HandleDispatchAction(DHomeKothResponse action) {
    if (action.KothResponse && _view) {
        const Serverproto::HomeKothResponse& koth = *action.KothResponse;
        _view->SetKothStatus(koth.current_rank(), koth.attempts_remaining(), koth.attack_cooldown_end_time());
    }
}

void HomeController::HandleDispatchAction(DHomeStoreResponse action) {
    if (_view) {
        _view->ShowFreeStoreItemIndicator(action.FreeItemCount > 0);
    }
}

// Without a section the fetch told of no war: the war has ended, or the player has left its club, and the
// sign names no phase.
void HomeController::HandleDispatchAction(DHomeClubWarResponse action) {
    if (!_view) {
        return;
    }
    if (action.ClubWarResponse) {
        SetClubWarStatus(*action.ClubWarResponse);
    } else {
        _view->SetClubWarStatus(Gamedata::ClubWarPhaseType::INVALID);
    }
}

void HomeController::SetClubWarStatus(const Serverproto::HomeClubWarResponse& clubWar) {
    const Gamedata::ClubWar* definition = _gamedataDC->GetClubWarDefinition(clubWar.club_war_def_id());
    if (definition == nullptr) {
        return;
    }
    // The place is compared whole: cut to 32 bits, one far past the list would name a phase near its start.
    const Gamedata::ClubWarPhase* phase =
        List(definition->Phases()).AtOrDefault(Saturating::Cast<int64_t>(clubWar.current_phase()));
    if (phase == nullptr) {
        return;
    }
    _view->SetClubWarStatus(phase->PhaseType());
}

void HomeController::HandleDispatchAction(DHomeClubDonationsResponse) {
    SetClubSupportCount();
}

void HomeController::SetClubSupportCount() {
    if (!_view) {
        return;
    }
    const std::string playerId = _playerDC->Player() ? _playerDC->Record().id() : std::string();
    _view->SetClubSupportCount(_clubDC->GetCountOfClubSupportRequestsThatPlayerCanFulfill(playerId));
}

/// A feature unlocked while home stands: its look shows it locked, ready to open, and opens now, unless the
/// celebration of the level that brought it is due, whose close opens it.
void HomeController::HandleDispatchAction(DLockableFeatureUpdatedDynamicMessage action) {
    if (!_view || !action.IsUnlocked) {
        return;
    }
    _view->QueueToldUnlockAnimations();
    if (!_playerDC->PendingPlayerLevelUp() &&
        !_popupControllerRegistry->IsOpen(TypeOf<PlayerLevelUpController>())) {
        _view->PlayRecentlyUnlockedAnimations();
    }
}

void HomeController::HandleDispatchAction(DPlayerLevelUpAction) {
    if (_view) {
        _view->SetPlayerLevel(_playerDC->Record().level());
    }
}

// One reply may carry several activity updates; each would stack another card of the same level-up over
// the first, and the player would close the one celebration again and again.
void HomeController::HandleDispatchAction(DPlayerActivityUpdatedAction) {
    if (_playerDC->PendingPlayerLevelUp() &&
        !_popupControllerRegistry->IsOpen(TypeOf<PlayerLevelUpController>())) {
        OpenPopup(TypeOf<PlayerLevelUpController>());
    }
}

void HomeController::HandleDispatchAction(DHomePvpResponse action) {
    _cachedPvpResponse = action.PvpResponse;
}

void HomeController::HandleDispatchAction(DHomeBattleSelectResponse action) {
    _cachedBattleSelectResponse = action.BattleSelectResponse;
    SetBonusLootStatus();
}

void HomeController::SetBonusLootStatus() {
    if (!_view || !_cachedBattleSelectResponse) {
        return;
    }
    const Serverproto::HomeBattleSelectResponse& battleSelect = *_cachedBattleSelectResponse;
    const bool hasBonusLoot =
        battleSelect.bonus_loot_game_mode_ids_size() > 0 ||
        (battleSelect.pvp_has_bonus_loot() && _featureLockController->IsUnlocked(Feature::Pvp, false));
    const uint64_t end = hasBonusLoot ? battleSelect.bonus_loot_expire_timestamp() : 0;
    _view->SetBonusLootStatus(end);
    // A bonus already over when read is not read again for it: the server names no next one yet.
    _bonusLootEnd = end != 0 && Chronos::FromServerTimestampS(end) >= Chronos::SyncedRealTimeUtc() ? end : 0;
}

void HomeController::HandleDispatchAction(DHomeRaidsStatusResponse action) {
    if (!_view) {
        return;
    }
    // The answer lists every raid there is now: one that an earlier answer named and this one does not has
    // ended or gone, and leaves the teaser.
    // A raid of a kind that no raid screen shows is left out, as the raids' hub leaves it out.
    const auto shown = [](const Message<Serverproto::RaidDefinition>& raid) {
        return raid && RaidUtility::IsOfAKnownType(*raid);
    };
    std::vector<uint64_t> raidIds;
    for (const Message<Serverproto::RaidDefinition>& raid : action.RaidDefinitions) {
        if (shown(raid)) {
            raidIds.push_back(raid->id());
        }
    }
    _view->KeepOnlyClubBattleRaids(raidIds);
    for (size_t i = 0; i < action.RaidDefinitions.size(); ++i) {
        if (shown(action.RaidDefinitions[i])) {
            _view->AddClubBattleRaid(action.RaidDefinitions[i],
                                     i < action.RaidStatuses.size() ? action.RaidStatuses[i] : nullptr);
        }
    }
}

void HomeController::HandleDispatchAction(DHomeScheduledEventsResponse) {
    if (_view) {
        _view->SetLimitedTimeArenaStatus();
    }
}

void HomeController::HandleDispatchAction(DLtaPhaseElapsedAction) {
    if (_view) {
        _view->SetLimitedTimeArenaStatus();
    }
}

void HomeController::HandleDispatchAction(DStoreItemAction action) {
    if (!_view || action.OwnerIdentifier.Get() != _view.Get() || !action.ItemData || !action.ItemData->Item) {
        return;
    }
    const uint64_t itemId = action.ItemData->Item->id();
    if (action.ActionType == DStoreItemAction::Type::ShowItemLockMsg) {
        const Message<Serverproto::StoreTab> tab = _storeDC->GetTabWithItem(itemId);
        if (tab && !tab->unlock_requirement_key().empty()) {
            _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(tab->unlock_requirement_key()),
                                                       DAlertTextViewConfig::Default});
        }
    } else if (action.ActionType == DStoreItemAction::Type::Buy) {
        // The price that the carousel's button showed is the one paid: with no cost item the store would
        // charge the pack's first price, gems, to a player who chose to pay in gold.
        EnterState<StoreGameState>(New<StoreGameState::PurchaseItemContext>(
            itemId, std::string(STORE_TELEMETRY_LOCATION), action.CostItemId, true));
    }
}

}  // namespace Taviolo
