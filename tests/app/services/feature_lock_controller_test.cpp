/*
 * Checks which feature a player must have unlocked before a screen opens. A table pairs the class
 * of a screen, popup or context with its feature; for each row the player signs in without the
 * feature and then with it, and the lock controller is asked both times. The controller is made
 * once per test and reads whichever player is signed in at the moment, so the order of SignIn and
 * IsUnlocked decides the answer. Two contexts outside the table show that an unlisted class is
 * open to everyone.
 */
#include <gmock/gmock.h>

#include "app/account_link/account_link_controller.h"
#include "app/email_connect/email_connect_controller.h"
#include "app/services/feature_lock_controller.h"
#include "app/settings/time_settings_controller.h"
#include "battle/squad/saved/saved_squads_popup_controller.h"
#include "battle/squad/squad_select_game_state.h"
#include "events/daily/login/daily_login_controller.h"
#include "events/daily/tracks/daily_reward_controller.h"
#include "events/raid/details/raid_details_game_state.h"
#include "events/raid/select/raid_select_game_state.h"
#include "events/raid/tier_select/raid_tier_select_game_state.h"
#include "events/screen/daily_event_game_state.h"
#include "events/screen/scheduled_event_game_state.h"
#include "events/season_pass/screen/passport_season_game_state.h"
#include "home/activities/player_activity_game_state.h"
#include "pve/instant_battle/instant_battle_controller.h"
#include "pve/instant_battle/instant_battle_rewards_controller.h"
#include "pve/tower/screen/tower_game_state.h"
#include "pve/tower/select/tower_select_game_state.h"
#include "social/club_war/map/club_war_game_state.h"
#include "social/hub/social_game_state.h"
#include "social/inbox/screen/inbox_game_state.h"
#include "social/pins/pin_collection_game_state.h"
#include "social/pvp/koth/koth_lobby_game_state.h"
#include "store/item_find/item_find_game_state.h"
#include "store/screen/store_game_state.h"
#include "store/thaumar_stone/thaumar_stone_game_state.h"
#include "store/vip/vip_upgrade_preview_controller.h"
#include "support/player_fixture.h"

namespace Taviolo {
namespace {

using Feature = Gamedata::LockableFeature;

// Adds the controller under test to a fixture that can sign in a player described by text.
class FeatureLocks : public PlayerFixture {
protected:
    // Member initialisers run after the base's constructor, so the container that PlayerFixture
    // provides is already there.
    Ref<FeatureLockController> _locks = _container->Instantiate<FeatureLockController>();
};

/// Each screen is found by the class that the state machine, the popups and the deep links pass, also where
/// it is declared in a base of the state that names it, as the social area's contexts are.
TEST_F(FeatureLocks, EveryScreenOfTheTableNeedsItsFeature) {
    // The lock belongs to the exact class passed, not to the state around it. Contexts of one
    // state can need different features: in SquadSelectGameState PvpContext needs Pvp and
    // KothContext needs Koth, and in TowerGameState TowerEventContext needs ScheduledEvents while
    // TowerContext needs Tower. Related screens can differ as well: choosing a raid needs Clubs,
    // its details and tiers need Raids. A screen that gains or changes a lock needs its row here
    // changed too.
    const std::pair<Type, Feature> screens[] = {
        {TypeOf<SquadSelectGameState::PvpContext>(), Feature::Pvp},
        {TypeOf<KothLobbyGameState>(), Feature::Koth},
        {TypeOf<SquadSelectGameState::KothDefenseContext>(), Feature::Koth},
        {TypeOf<SquadSelectGameState::KothContext>(), Feature::Koth},
        {TypeOf<SquadSelectGameState::KothChallengeContext>(), Feature::Koth},
        {TypeOf<SocialGameState::FriendsContext>(), Feature::Friends},
        {TypeOf<SocialGameState::FriendsDeepLinkContext>(), Feature::Friends},
        {TypeOf<SocialGameState::ClubListContext>(), Feature::Clubs},
        {TypeOf<SocialGameState::ClubHubContext>(), Feature::Clubs},
        {TypeOf<SocialGameState::ClubRequestsContext>(), Feature::Clubs},
        {TypeOf<SocialGameState::InvitesContext>(), Feature::Clubs},
        {TypeOf<PlayerActivityGameState::ClubContext>(), Feature::Clubs},
        {TypeOf<RaidSelectGameState>(), Feature::Clubs},
        {TypeOf<DailyLoginController>(), Feature::DailyLogin},
        {TypeOf<PlayerActivityGameState::PassportSeasonContext>(), Feature::PassportSeason},
        {TypeOf<PassportSeasonGameState>(), Feature::PassportSeason},
        {TypeOf<PinCollectionGameState>(), Feature::Pins},
        {TypeOf<DailyEventGameState>(), Feature::DailyEvents},
        {TypeOf<ScheduledEventGameState>(), Feature::ScheduledEvents},
        {TypeOf<TowerGameState::TowerEventContext>(), Feature::ScheduledEvents},
        {TypeOf<TowerSelectGameState>(), Feature::Tower},
        {TypeOf<TowerGameState::TowerContext>(), Feature::Tower},
        {TypeOf<StoreGameState::ShipmentContext>(), Feature::Shipments},
        {TypeOf<StoreGameState>(), Feature::Store},
        {TypeOf<InstantBattleController>(), Feature::InstantBattle},
        {TypeOf<InstantBattleRewardsController>(), Feature::InstantBattle},
        {TypeOf<InboxGameState>(), Feature::Inbox},
        {TypeOf<ItemFindGameState>(), Feature::ItemFind},
        {TypeOf<ThaumarStoneGameState>(), Feature::ThaumarStone},
        {TypeOf<ClubWarGameState>(), Feature::ClubWar},
        {TypeOf<DailyRewardController>(), Feature::DailyReward},
        {TypeOf<VipUpgradePreviewController>(), Feature::Vip},
        {TypeOf<SavedSquadsPopupController>(), Feature::SavedSquads},
        {TypeOf<AccountLinkController>(), Feature::AccountLinking},
        {TypeOf<TimeSettingsController>(), Feature::TimeSettings},
        {TypeOf<EmailConnectController>(), Feature::EmailConnect},
        {TypeOf<RaidDetailsGameState>(), Feature::Raids},
        {TypeOf<RaidTierSelectGameState>(), Feature::Raids},
    };
    for (const auto& [screen, feature] : screens) {
        // Signing in afresh takes away what the row before unlocked. Neighbouring rows often share
        // a feature: after KothLobbyGameState the player holds Koth, and the KothDefenseContext
        // row would find itself unlocked at once.
        SignIn("level: 1");
        // The locked answer is checked first, since a class that the controller does not list
        // would pass the unlocked check alone. The class name in the message tells which row
        // failed, as the loop goes on after a failure.
        EXPECT_FALSE(_locks->IsUnlocked(screen, false)) << screen.FullName() << " with nothing unlocked";
        // The text takes the feature as its number, hence the cast. It is the one feature
        // unlocked, so a screen tied to a different one in the controller would stay shut and fail
        // the next check.
        SignIn(Format("level: 1 unlocked_features: {0}", static_cast<uint64_t>(feature)));
        EXPECT_TRUE(_locks->IsUnlocked(screen, false)) << screen.FullName() << " with its feature";
    }
    // The last row left Raids unlocked; this sign-in goes back to a player with nothing, so that
    // the two answers below owe nothing to a feature.
    SignIn("level: 1");
    // A class without an entry counts as unlocked. ClubContext shows how narrow the match is:
    // ClubListContext and ClubHubContext of the same state need Clubs, yet this one opens without
    // it.
    EXPECT_TRUE(_locks->IsUnlocked(TypeOf<SocialGameState::ChatContext>(), false)) << "chat needs no feature";
    EXPECT_TRUE(_locks->IsUnlocked(TypeOf<SocialGameState::ClubContext>(), false))
        << "only the club tab's own contexts are listed";
}

}  // namespace
}  // namespace Taviolo
