// Every call that changes the player's or the club's state, with where the client sends it and what holds
// its lost answer to the rule: the server may have done the work and lost only the reply, so the answer's
// loss goes through the unanswered-call guard, which reads the player's record and the screen's own state
// again before the screen offers the next change, and nothing is taken from what the screen showed before
// the guard has had its say. A row held by a journey names the case that loses its answer and sees the record
// read again; a battle's end has its own recovery, the lost results; a battle's start is held by the drivers
// of the starts sent again. The rows that no journey holds yet are the ones still to be proven.

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "sandbox/core/handlers.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

// What a row claims about its call's lost answer. The second test below turns the claim into
// conditions on the row's other fields: Held must name a case, BattleEnd may name one or leave it
// empty, and Unproven, BattleStart and Login must leave it empty. NotSent is the one value that
// goes with an empty sender list. A value added here has to name a sender by default, but it comes
// under a rule on `HeldBy` only once it is written into the conditions there.
enum class Hold {
    /// A journey loses its answer: the case is `HeldBy`.
    Held,
    /// A battle's end, recovered by the lost results when its answer is lost; `HeldBy` where a journey plays
    /// it.
    BattleEnd,
    /// A battle's start or its matchmaking, held by the drivers of the starts sent again after a lost answer.
    BattleStart,
    /// No journey loses its answer yet.
    Unproven,
    /// The login, which the connection asks again by itself: a screen's guard has nothing to read yet.
    Login,
    /// The client never sends it.
    NotSent,
};

// One row of the table, filled by position: call, hold, case, senders. `Call` and `HeldBy` have
// the same type, so exchanging these two fields would still compile and would read the calls'
// names as cases. The rows fill them with string literals, which live as long as the program, so
// the raw pointers stay valid. An absent case is written as an empty string and not as a null
// pointer, because the tests build a std::string from the field.
struct Change {
    // The key under which `Sandbox::RpcHandlers()` holds the call, matched letter for letter. It
    // is the identity of the row: a second row with the same name is reported.
    const char* Call;
    // Moving a row from Unproven to Held takes two edits together, this value and the name in
    // `HeldBy`. Either one alone is reported: the first as a held row with no journey, the second
    // as a journey on a row that is not counted as held.
    Hold How;
    /// `Suite.Case` of the journey that loses its answer.
    const char* HeldBy;
    /// The sources that send it, under src.
    std::vector<const char*> Senders;
};

// The table that both tests read. A call that the sandbox marks as a change needs exactly one row,
// and a call of another kind must have none, so a new handler and its row go in together. The rows
// stand in alphabetical order of the call, which helps in finding one, but the tests do not depend
// on it. A case may stand in several rows when it loses several answers:
// ClubJourney.ALeadersChangesWhoseAnswersAreLostShowAsTheServerMadeThem holds
// approve_invite_to_club, kick_club_member and reject_invite_to_club.
const std::vector<Change>& Changes() {
    using enum Hold;
    // Built at the first call and kept until the program ends, which is what lets the function
    // return a reference. The case of a parameterized journey is written with its instantiation's
    // prefix and its parameter's name, so one test body can hold several calls:
    // Each/DailyClaimAnswerLost.IsMadeOnceAndNotSentAgain holds buy_expired_daily_login as
    // AMissedDay, claim_daily_login as Today and claim_streak_reward as AStreak.
    static const std::vector<Change> CHANGES{
        {"ability_upgrade",
         Held,
         "Upgrades.AnAbilityUpgradeWhoseAnswerIsLostShowsTheLevelBoughtOnceTheRecordIsReadAgain",
         {"units/ability_upgrade/unit_ability_upgrade_controller"}},
        {"activate_event_group", Unproven, "", {"events/model/event_group_model"}},
        {"activate_leaderboard_challenge",
         Unproven,
         "",
         {"social/leaderboard_challenge/model/leaderboard_challenge_model"}},
        {"ad_rewarded_energy",
         Held,
         "TopBar.AnEnergyVideoWhoseRewardAnswerIsLostShowsTheEnergyOnceTheRecordIsReadAgain",
         {"player/energy/energy_refresh_controller"}},
        {"age_gate", Unproven, "", {"app/age_gate/age_gate_controller"}},
        {"approve_invite_to_club",
         Held,
         "ClubJourney.ALeadersChangesWhoseAnswersAreLostShowAsTheServerMadeThem",
         {"social/club/services/club_service_utility"}},
        {"auth", NotSent, "", {}},
        {"auth_token",
         Login,
         "",
         {"app/account/player_authenticator_base", "app/boot/taviolo_game_state_machine",
          "framework/rpc/service_client"}},
        {"autojoin_club", Unproven, "", {"social/club/services/club_service_utility"}},
        {"block_user",
         Held,
         "Chat.ABlockWhoseAnswerIsLostTakesThePlayersLinesAwayOnceReadAgain",
         {"social/chat/services/chat_controller_module"}},
        {"bonus_club_dungeon_attempt",
         Held,
         "ClubDungeonJourney.ABonusAttemptWhoseAnswerIsLostIsShownOnceTheAttemptsAreReadAgain",
         {"social/club/dungeon/club_dungeon_controller"}},
        {"buy_all_shipment_items",
         Held,
         "Shipments.AWholeShipmentWhoseAnswerIsLostShowsBoughtOnceReadAgain",
         {"store/shipments/shipment_controller"}},
        {"buy_and_equip_all_gear", Unproven, "", {"units/gear/unit_gear_controller"}},
        {"buy_and_equip_gear",
         Held,
         "Upgrades.GearBoughtWhoseAnswerIsLostShowsAsTheServerHasIt",
         {"units/gear/unit_gear_controller"}},
        {"buy_expired_daily_login",
         Held,
         "Each/DailyClaimAnswerLost.IsMadeOnceAndNotSentAgain/AMissedDay",
         {"events/daily/login/daily_login_controller"}},
        {"buy_passport_season_level",
         Held,
         "SeasonPass.ALevelWhoseAnswerIsLostIsShownBoughtBeforeTheNextIsOffered",
         {"events/season_pass/activities/passport_season_activities_controller",
          "events/season_pass/levels/passport_season_levels_controller"}},
        {"buy_pve_refresh",
         Held,
         "Campaign.AnAttemptRefreshWhoseAnswerIsLostIsNotBoughtAgainOnceTheRecordIsReadAgain",
         {"pve/campaign/popups/campaign_limited_attempt_refresh_popup_controller",
          "pve/campaign/screen/campaign_controller", "store/services/item_find_controller_module"}},
        {"buy_shipment_item",
         Held,
         "ItemDetails.AShipmentOfferBoughtFromTheFinderWhoseAnswerIsLostIsNotOfferedAgain",
         {"store/services/item_find_controller_module", "store/shipments/shipment_controller"}},
        {"buy_store_item",
         Held,
         "Store.AOneADayPackWhosePurchaseAnswerIsLostShowsItsCountdownOnceTheStoreIsReadAgain",
         {"sdk/revenue/sdk_purchases", "store/screen/store_controller"}},
        {"buy_store_item_direct",
         Held,
         "Revenue.AnOfferWhoseAnswerIsLostIsShownPaidOnceTheRecordIsReadAgain",
         {"sdk/revenue/sdk_placements"}},
        {"cancel_invite_to_club", Unproven, "", {"social/club/services/club_service_utility"}},
        {"cancel_matchmaking", BattleStart, "", {"battle/squad/squad_battle_start"}},
        {"chat_report", Unproven, "", {"social/chat/services/chat_controller_module"}},
        {"claim_activity",
         Held,
         "Daily.AnActivityWhoseClaimAnswerIsLostLeavesTheListOnceTheRecordIsReadAgain",
         {"events/daily/activities/daily_activity_controller", "events/daily/widgets/daily_pvp_reward_helper",
          "events/season_pass/activities/passport_season_activities_controller",
          "home/activities/achievements_controller", "pve/campaign/screen/campaign_controller"}},
        {"claim_chest_room",
         Held,
         "ExpeditionBoard.AChestWhoseOpeningAnswerIsLostIsCountedAndClaimedOnceTheBoardIsReadAgain",
         {"events/expedition/board/expedition_board_controller"}},
        {"claim_daily_login",
         Held,
         "Each/DailyClaimAnswerLost.IsMadeOnceAndNotSentAgain/Today",
         {"events/daily/login/daily_login_controller"}},
        {"claim_daily_login_bonus", Unproven, "", {"events/daily/login/daily_login_controller"}},
        {"claim_daily_reward",
         Held,
         "DailyLogin.ATracksClaimWhoseAnswerIsLostWaitsForTomorrowOnceTheRecordIsReadAgain",
         {"events/daily/tracks/daily_reward_controller"}},
        {"claim_energy_gift", Unproven, "", {"events/daily/activities/daily_activity_controller"}},
        {"claim_event_milestone_reward",
         Unproven,
         "",
         {"events/milestones/event_milestone_reward_controller"}},
        {"claim_event_reward_chest", Unproven, "", {"events/screen/event_controller_commands"}},
        {"claim_limited_time_arena_reward",
         Unproven,
         "",
         {"events/arena/celebration/lta_celebrate_event_controller"}},
        {"claim_pending_raid_reward", Unproven, "", {"events/raid/rewards/raid_rewards_controller"}},
        {"claim_reward", Unproven, "", {"events/raid/rewards/raid_rewards_controller"}},
        {"claim_streak_reward",
         Held,
         "Each/DailyClaimAnswerLost.IsMadeOnceAndNotSentAgain/AStreak",
         {"events/daily/streaks/streak_reward_controller"}},
        {"claim_tower_progression_loot", Unproven, "", {"pve/tower/screen/tower_controller"}},
        {"club_dungeon_battle_end", BattleEnd, "", {"social/club/dungeon/club_dungeon_battle_end_handler"}},
        {"club_dungeon_battle_start", BattleStart, "", {"battle/squad/squad_battle_start"}},
        {"club_expedition_battle_end",
         BattleEnd,
         "",
         {"events/expedition/battle/club_expedition_battle_end_handler"}},
        {"club_expedition_battle_start",
         BattleStart,
         "",
         {"events/expedition/squad/exp_squad_select_controller"}},
        {"club_war_battle_result", BattleEnd, "", {"social/club_war/battle/club_war_battle_end_handler"}},
        {"club_war_battle_start", BattleStart, "", {"battle/squad/squad_club_war"}},
        {"club_war_capture_undefended_node",
         Held,
         "ClubWarBattleJourney.ACaptureWhoseAnswerIsLostShowsTheBaseAsTheClubs",
         {"social/club_war/node/club_war_node_popup_controller"}},
        {"club_war_delete_defense",
         Held,
         "ClubWarBattleJourney.ASquadDeletionWhoseAnswerIsLostLeavesTheRosterAsTheServerHasIt",
         {"social/club_war/roster/club_war_squad_roster_popup_controller"}},
        {"club_war_make_defense", Unproven, "", {"battle/squad/squad_club_war"}},
        {"club_war_open_reward",
         Held,
         "ClubWarJourney.AChestWhoseOpeningAnswerIsLostCountsItsRewardsOnceTheRecordIsReadAgain",
         {"social/club_war/rewards/club_war_rewards_popup_controller"}},
        {"club_war_register_member", Unproven, "", {"social/club_war/map/club_war_controller"}},
        {"club_war_set_defense",
         Held,
         "ClubWarBattleJourney.ASquadAssignedWhoseAnswerIsLostShowsOnTheBaseOnceItIsReadAgain",
         {"battle/squad/squad_club_war", "social/club_war/roster/club_war_squad_roster_popup_controller"}},
        {"club_war_set_node_target",
         Held,
         "ClubWarBattleJourney.ATargetSetWhoseAnswerIsLostShowsAsTheServerHasIt",
         {"social/club_war/node/club_war_node_popup_controller"}},
        {"club_war_unregister_member", Unproven, "", {"social/club_war/map/club_war_controller"}},
        {"club_war_unset_defense",
         Held,
         "ClubWarBattleJourney.ADefenceRemovedWhoseAnswerIsLostIsOffTheBase",
         {"social/club_war/node/club_war_node_popup_controller"}},
        {"convert_gems_to_currency",
         Held,
         "Upgrades.AConversionWhoseAnswerIsLostIsNotOfferedAgainOnceTheRecordIsReadAgain",
         {"player/gem_conversion/gem_to_currency_conversion_controller"}},
        {"coop_accept_match",
         Held,
         "CoopInvitation.AnInvitationAfterALostAcceptStaysOfferedUntilTheRecordIsRead",
         {"battle/services/battle_invite_message_controller"}},
        {"coop_find_match", BattleStart, "", {"battle/squad/squad_battle_start"}},
        {"coop_invite_to_match", BattleStart, "", {"battle/squad/squad_battle_start"}},
        {"craft_item",
         Held,
         "Upgrades.ACraftAndAnEquipWhoseAnswersAreLostShowAsTheServerHasThemOnceTheRecordIsReadAgain",
         {"store/thaumar_stone/thaumar_stone_crafting_controller", "units/gear/unit_gear_controller"}},
        {"create_club",
         Held,
         "ClubJourney.AFoundingWhoseAnswerIsLostShowsTheNewClubOnceTheRecordIsReadAgain",
         {"social/club/create/club_create_controller", "social/club/services/club_service_utility"}},
        {"decline_match", Unproven, "", {"battle/services/battle_invite_message_controller"}},
        {"demote_club_member", Unproven, "", {"social/club/services/club_service_utility"}},
        {"deploy_units",
         Held,
         "ExpeditionBoard.ADeployWhoseAnswerIsLostLeavesTheUnitsRestingOnceTheBoardIsReadAgain",
         {"events/expedition/rooms/deploy_room_controller"}},
        {"dismiss_contextual_message", Unproven, "", {"home/services/contextual_message_controller"}},
        {"donate_club_item",
         Held,
         "ClubJourney.HelpWhoseAnswerIsLostShowsAsTheServerHasItOnceTheClubIsReadAgain",
         {"social/club/services/club_help_requests"}},
        {"energy_refresh", Unproven, "", {"player/energy/energy_refresh_controller"}},
        {"enter_account_link_code", Unproven, "", {"app/account_link/account_link_controller"}},
        {"equip_all_gear",
         Unproven,
         "",
         {"units/details/unit_details_controller", "units/gear/unit_gear_controller"}},
        {"equip_emote",
         Held,
         "EmoteDeck.AnEquipWhoseAnswerIsLostShowsTheDeckTheServerKeeps",
         {"social/emotes/emote_inventory_controller"}},
        {"equip_gear",
         Held,
         "Upgrades.ACraftAndAnEquipWhoseAnswersAreLostShowAsTheServerHasThemOnceTheRecordIsReadAgain",
         {"units/gear/unit_gear_controller"}},
        {"equip_thaumar_stone",
         Held,
         "Upgrades.AStoneCraftedAndFittedWhoseAnswersAreLostShowsOnceTheRecordIsReadAgain",
         {"store/thaumar_stone/thaumar_stone_controller"}},
        {"equip_unit_skin", Unproven, "", {"units/details/unit_details_controller"}},
        {"event_battle_end",
         BattleEnd,
         "EventTrophies.ATrophyWhoseAnswerIsLostArrivesOnceAndAnotherWinEarnsNoSecond",
         {"events/battle/event_battle_end_handler"}},
        {"event_battle_start", BattleStart, "", {"battle/squad/squad_battle_start"}},
        {"forfeit_raid",
         Held,
         "Raids.AForfeitWhoseAnswerIsLostShowsTheRaidUnstartedOnceItIsReadAgain",
         {"events/raid/details/raid_details_summary_controller"}},
        {"friend_gift_select",
         Unproven,
         "",
         {"social/friends/gift/friends_gift_controller", "store/screen/store_controller"}},
        {"friends_list_modify",
         Held,
         "Friends.AnAcceptanceWhoseAnswerIsLostShowsTheNewFriendOnceTheListIsReadAgain",
         {"player/services/player_service_utility", "social/friends/screen/friends_controller"}},
        {"fulfill_all_club_support", Unproven, "", {"social/club/services/club_help_requests"}},
        {"fulfill_club_support",
         Held,
         "ClubJourney.HelpWhoseAnswerIsLostShowsAsTheServerHasItOnceTheClubIsReadAgain",
         {"social/club/services/club_help_requests"}},
        {"gear_tier_up",
         Held,
         "Upgrades.ATierRaisedWhoseAnswerIsLostShowsTheNextTiersSlots",
         {"units/details/unit_details_controller", "units/gear/unit_gear_controller"}},
        {"generate_account_link_code", Unproven, "", {"app/account_link/account_link_controller"}},
        {"generate_bonus_energy", Unproven, "", {"player/energy/energy_refresh_controller"}},
        {"get_raid_status",
         Unproven,
         "",
         {"events/raid/details/raid_details_summary_controller",
          "events/raid/details/raid_details_units_controller", "events/raid/select/raid_select_controller"}},
        {"get_scheduled_events",
         Unproven,
         "",
         {"events/model/event_domain_controller", "events/model/event_utility",
          "events/screen/scheduled_event_controller", "store/services/item_find_controller_module"}},
        {"instant_battle",
         Held,
         "Towers.AnInstantBattleWhoseAnswerIsLostShowsItsAttemptUsedOnceTheRecordIsReadAgain",
         {"pve/instant_battle/instant_battle_controller"}},
        {"instant_battle_all_daily_events", BattleStart, "", {"events/screen/event_controller_commands"}},
        {"instant_battle_event",
         BattleStart,
         "",
         {"events/screen/event_controller_commands", "pve/instant_battle/instant_battle_controller"}},
        {"instant_battle_tower_event",
         Held,
         "Towers.ATowerEventFloorWonAtOnceWhoseAnswerIsLostShowsWhatItTookAndGaveOnceTheRecordIsReadAgain",
         {"pve/instant_battle/instant_battle_controller"}},
        {"invite_to_club",
         Held,
         "ClubJourney.ARequestToJoinWhoseAnswerIsLostCanBeCancelledOnceTheInvitesAreReadAgain",
         {"home/profile/remote_player_profile_controller", "social/chat/services/chat_controller_module",
          "social/club/services/club_service_utility", "social/friends/screen/friends_controller"}},
        {"kick_club_member",
         Held,
         "ClubJourney.ALeadersChangesWhoseAnswersAreLostShowAsTheServerMadeThem",
         {"social/club/services/club_service_utility"}},
        {"koth_battle_result", BattleEnd, "", {"social/pvp/koth/koth_battle_end_handler"}},
        {"koth_battle_start", BattleStart, "", {"battle/squad/squad_battle_start"}},
        {"koth_challenge_battle_start", BattleStart, "", {"battle/squad/squad_battle_start"}},
        {"koth_clear_cooldown",
         Held,
         "KothLobby.ARestSkippedForAVideoWhoseAnswerIsLostEndsOnceTheLobbyIsReadAgain",
         {"social/pvp/koth/koth_lobby_controller"}},
        {"koth_send_payout",
         Held,
         "KothBattle.APayoutWhoseAnswerIsLostIsAskedForOnceThePlayHasStartedAgain",
         {"social/pvp/services/koth_send_payout"}},
        {"limited_time_arena_battle_result",
         BattleEnd,
         "",
         {"events/arena/battle/lta_pvp_battle_end_handler"}},
        {"limited_time_arena_battle_start",
         BattleStart,
         "",
         {"events/arena/squad/lta_squad_select_controller"}},
        {"limited_time_arena_registration",
         Held,
         "LimitedTimeArena.ARegistrationWhoseAnswerIsLostIsPaidOnceAndShownOnceTheStatusesAreReadAgain",
         {"events/arena/join/lta_join_pop_up_controller"}},
        {"limited_time_arena_rewards_increase",
         Unproven,
         "",
         {"events/arena/celebration/lta_celebrate_event_controller"}},
        {"mark_all_inbox_messages_as_read", Unproven, "", {"social/inbox/model/inbox_service"}},
        {"mark_inbox_message_as_claimed", Unproven, "", {"social/inbox/model/inbox_service"}},
        {"mark_inbox_message_as_deleted",
         Held,
         "Inbox.ADeletionWhoseAnswerIsLostTakesTheMessageOffTheListOnceTheInboxIsReadAgain",
         {"social/inbox/model/inbox_service"}},
        {"mark_inbox_message_as_read", Unproven, "", {"social/inbox/model/inbox_service"}},
        {"mark_room", Unproven, "", {"events/expedition/board/expedition_board_controller"}},
        {"modify_social_pvp_invite", Unproven, "", {"social/pvp/services/social_pvp_challenge_controller"}},
        {"multiplayer_battle_result", BattleEnd, "", {"battle/services/remote_battle_end_handler"}},
        {"promote_club_member",
         Held,
         "ClubJourney.APromotionWhoseAnswerIsLostIsNotMadeAgainOnTheOldRole",
         {"social/club/services/club_service_utility"}},
        {"promote_unit", Unproven, "", {"units/details/unit_details_controller"}},
        {"pve_battle_end",
         BattleEnd,
         "Campaign.AWinWhoseEndAnswerIsLostShowsOnTheMapOnceTheRecordIsReadAgain",
         {"app/tutorial/tutorial_battle_end_handler", "pve/campaign/battle/pve_battle_end_handler"}},
        {"pve_battle_start",
         BattleStart,
         "",
         {"app/tutorial/tutorial_entry_game_state", "battle/results/battle_results_controller",
          "battle/squad/squad_battle_start"}},
        {"pvp_find_match", BattleStart, "", {"battle/squad/squad_battle_start"}},
        {"raid_battle_end", BattleEnd, "", {"events/raid/battle/raid_battle_end_handler"}},
        {"raid_battle_quit", BattleEnd, "", {"events/raid/battle/raid_battle_end_handler"}},
        {"raid_battle_start", BattleStart, "", {"battle/squad/squad_battle_start"}},
        {"redeem_redemption_code",
         Held,
         "Settings.ACodeWhoseAnswerIsLostShowsItsGiftOnceTheRecordIsReadAgain",
         {"app/settings/settings_controller"}},
        {"refresh_battle_limit",
         Held,
         "TowerEventSeries.ARefreshWhoseAnswerIsLostIsPaidOnceAndItsBattlesShownOnceTheRecordIsReadAgain",
         {"events/screen/event_controller_commands", "pve/instant_battle/instant_battle_controller"}},
        {"refresh_koth_attempts", Unproven, "", {"social/pvp/koth/koth_lobby_controller"}},
        {"refresh_shipment",
         Held,
         "Shipments.AClubMatesHelpWhoseRefreshAnswerIsLostIsShownSpentAndNotClaimedAgain",
         {"store/shipments/shipment_controller"}},
        {"refresh_tower", Unproven, "", {"pve/tower/screen/tower_controller"}},
        {"refresh_units_stamina",
         Held,
         "LimitedTimeArena.AStaminaRefreshWhoseAnswerIsLostIsPaidOnceAndShownOnceTheStatusesAreReadAgain",
         {"events/arena/squad/lta_squad_select_controller"}},
        {"reject_invite_to_club",
         Held,
         "ClubJourney.ALeadersChangesWhoseAnswersAreLostShowAsTheServerMadeThem",
         {"social/club/services/club_service_utility"}},
        {"request_club_item", Unproven, "", {"social/club/services/club_help_requests"}},
        {"request_club_support",
         Held,
         "ClubJourney.AnEnergyRequestWhoseAnswerIsLostIsNotAskedAgainOnceTheClubIsReadAgain",
         {"events/screen/event_controller_commands", "player/energy/energy_refresh_controller",
          "pve/campaign/screen/campaign_controller", "social/club/services/club_help_requests",
          "social/pvp/koth/koth_lobby_controller", "store/services/item_find_controller_module",
          "store/shipments/shipment_controller"}},
        {"reset_missed_social_pvp_invites", Unproven, "", {"social/friends/screen/friends_view"}},
        {"select_club_dungeon_door",
         Unproven,
         "",
         {"social/club/dungeon/club_dungeon_door_select_controller"}},
        {"send_message",
         Held,
         "Chat.ALineWhoseAnswerIsLostShowsOnceReadAgainAndIsNotLeftToSendTwice",
         {"social/chat/popup/chat_popup_controller", "social/chat/screen/chat_controller",
          "social/chat/services/chat_controller_module"}},
        {"send_social_pvp_open_challenge",
         Held,
         "Chat.AChallengePostWhoseAnswerIsLostShowsOnceReadAgain",
         {"social/chat/services/chat_controller_module"}},
        {"set_active_benefits_are_visible", Unproven, "", {"home/profile/local_player_profile_controller"}},
        {"set_last_known_email_connect_state", Unproven, "", {"app/email_connect/email_connect_controller"}},
        {"set_squad_selection", Unproven, "", {"battle/squad/squad_saving"}},
        {"skip_tutorial", Unproven, "", {"battle/results/battle_results_controller"}},
        {"social_grant_item",
         Held,
         "Friends.GiftsWhoseCollectionAnswerIsLostAreCountedOnceTheListIsReadAgain",
         {"social/friends/screen/friends_controller"}},
        {"social_pvp_match", BattleStart, "", {"battle/squad/squad_battle_start"}},
        {"social_pvp_squad_update", BattleStart, "", {"battle/squad/squad_battle_start"}},
        {"spell_upgrade",
         Held,
         "Upgrades.ASpellUpgradeWhoseAnswerIsLostShowsTheLevelBoughtOnceTheRecordIsReadAgain",
         {"units/spell_upgrade/spell_upgrade_controller"}},
        {"start_expedition",
         Held,
         "Expeditions.AStartWhoseAnswerIsLostShowsTheFloorsOnceTheRunIsReadAgainAndIsNotStartedAfresh",
         {"events/expedition/difficulty_select/expedition_difficulty_select_controller"}},
        {"start_raid",
         Held,
         "Raids.AStartWhoseAnswerIsLostShowsTheRunningRaidOnceItIsReadAgain",
         {"events/raid/tier_select/raid_tier_select_controller"}},
        {"swap_thaumar_stone", Unproven, "", {"store/thaumar_stone/thaumar_stone_controller"}},
        {"sync_quest_chapters", Unproven, "", {"home/screen/home_controller"}},
        {"tower_auto_win", BattleStart, "", {"pve/tower/screen/tower_controller"}},
        {"tower_battle_end",
         BattleEnd,
         "Towers.AFloorWonWhoseEndAnswerIsLostIsShownWonWhenTheTowerOpensAgain",
         {"pve/tower/battle/tower_battle_end_handler"}},
        {"tower_battle_start", BattleStart, "", {"battle/squad/squad_battle_start"}},
        {"tower_event_auto_win", BattleStart, "", {"pve/tower/screen/tower_controller"}},
        {"tower_event_battle_end", BattleEnd, "", {"pve/tower/battle/tower_battle_end_handler"}},
        {"tower_event_battle_start", BattleStart, "", {"battle/squad/squad_battle_start"}},
        {"train_unit", Unproven, "", {"units/training/unit_training_controller"}},
        {"unblock_user", Unproven, "", {"social/chat/settings/chat_settings_popup_controller"}},
        {"unequip_thaumar_stone", Unproven, "", {"store/thaumar_stone/thaumar_stone_controller"}},
        {"update_club",
         Held,
         "ClubJourney.SettingsWhoseAnswerIsLostShowAsTheServerSavedThemOnceTheClubIsReadAgain",
         {"social/club/services/club_service_utility"}},
        {"update_player_availability",
         Unproven,
         "",
         {"social/pvp/services/social_pvp_battle_invite_message_controller"}},
        {"update_player_profile",
         Held,
         "PinBook.AnAvatarChangeWhoseAnswerIsLostShowsAsDoneOnceReadAgain",
         {"app/age_gate/age_gate_controller", "home/profile/edit/player_profile_edit_popup_controller",
          "social/pins/details/pin_page_item_details_controller"}},
        {"update_player_time_settings",
         Held,
         "Settings.APayoutHourWhoseAnswerIsLostIsShownAsSavedAndCountedOnce",
         {"app/settings/time_settings_controller"}},
        {"update_receive_player_online_popups_status",
         Unproven,
         "",
         {"social/pvp/services/social_pvp_battle_invite_message_controller"}},
        {"verify_account_link_code", Unproven, "", {"app/account_link/account_link_controller"}},
    };
    // Hands out the table itself and not a copy. It is const, so neither test can alter the rows
    // that the other reads, and the two can run in any order.
    return CHANGES;
}

// Says whether the test program holds a case of this full name, by walking GoogleTest's own list
// of suites and cases. It proves that the case exists, not that it ran or passed. Only cases
// linked into the same program can be found, so the journeys that the table names have to be built
// together with this test.
bool IsRegistered(const std::string& suiteAndCase) {
    // The list is complete by the time a test body asks: plain tests register themselves before
    // main, and parameterized ones are expanded when GoogleTest is initialized. Asked earlier,
    // from a static initializer for example, it could lack cases that do exist.
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    // The total counts take in the tests that a filter leaves out, so running these checks alone
    // gives the same answer as a full run. With the counts of tests to run, a filtered run would
    // report the journeys it skips as no cases at all.
    for (int suite = 0; suite < unit.total_test_suite_count(); ++suite) {
        // The index stays below the total, so the pointer behind this reference is not null. For a
        // parameterized suite the name read from it includes the instantiation's prefix, as in
        // Each/DailyClaimAnswerLost.
        const testing::TestSuite& each = *unit.GetTestSuite(suite);
        // Disabled cases are counted here as well, but they keep the DISABLED_ prefix in their
        // name. A journey switched off in that way therefore stops matching its row, and the row
        // is reported until the case is enabled again or the row is changed.
        for (int test = 0; test < each.total_test_count(); ++test) {
            // The suite's name is wrapped in a std::string because it comes as a plain character
            // pointer, to which a literal cannot be added. The match is exact, dot and slashes
            // included: "Each/DailyClaimAnswerLost", "." and "IsMadeOnceAndNotSentAgain/Today"
            // join into the `HeldBy` of claim_daily_login. Renaming the suite, the case, the
            // prefix or the parameter breaks the match alike.
            if (suiteAndCase == std::string(each.name()) + "." + each.GetTestInfo(test)->name()) {
                return true;
            }
        }
    }
    // An empty string ends here too, since a full name has at least its dot. That is why the
    // caller asks only about rows that name a case.
    return false;
}

// Compares the table with the sandbox's handlers in both directions. Going through the handlers
// finds a change that nobody gave a row; going through the rows finds repeated names and rows that
// outlived their call. If a handler's kind is turned into Changes, the first direction reports it,
// and if it is turned away from Changes, the second reports the row left behind.
TEST(ChangesHeld, EveryChangeOfTheSandboxHasARow) {
    // Faults are gathered as sentences and judged once at the end, so one run names them together
    // and the table can be put right in one go.
    std::vector<std::string> findings;
    // How many rows each call has. The keys are strings and not the table's pointers, so two rows
    // with equal text count as the same call wherever their literals are stored.
    std::map<std::string, int> rows;
    for (const Change& change : Changes()) {
        // The first sight of a name creates its count at zero and raises it to one, so being in
        // the map means having at least one row. This loop has to finish before the handlers are
        // checked, or a call whose row stands further down would be reported as having none.
        ++rows[change.Call];
    }
    for (const auto& [call, handler] : Sandbox::RpcHandlers()) {
        // Handlers of other kinds need no row. The map is asked with `contains` because
        // `rows[call]` would insert a zero count for a missing call and so put it among the rows
        // that the next loop goes through.
        if (handler.Kind == Sandbox::RpcKind::Changes && !rows.contains(call)) {
            findings.push_back(call + " changes the game and has no row");
        }
    }
    // Goes through the distinct names and not the table, so a call with three rows gives a single
    // finding, "has 3 rows", and is looked up once.
    for (const auto& [call, count] : rows) {
        if (count > 1) {
            findings.push_back(call + " has " + std::to_string(count) + " rows");
        }
        // The lookup does not depend on the count above, so a name that is both repeated and
        // unknown to the sandbox gives two findings.
        const auto handler = Sandbox::RpcHandlers().find(call);
        // The test against the end comes first, because reading the kind of a call that was not
        // found would be undefined behaviour. Comparing the iterator with the end from another
        // call of `RpcHandlers()` relies on that function giving the same container each time. Two
        // cases share the message below: a name with no handler, such as a misspelt one, and a
        // handler of a kind other than Changes.
        if (handler == Sandbox::RpcHandlers().end() || handler->second.Kind != Sandbox::RpcKind::Changes) {
            findings.push_back(call + " has a row but is no change of the sandbox's");
        }
    }
    // An empty list passes. Otherwise the failure prints the sentences with no other context,
    // which is why each finding begins with the name of its call.
    EXPECT_THAT(findings, IsEmpty());
}

// Checks each row's fields against one another and its named case against the registered tests. It
// does not ask the sandbox, so a row that the first test rejects is still judged here. The
// conditions are independent and none ends the loop, so one row can give several findings: a Held
// row with neither a case nor a sender gives two.
TEST(ChangesHeld, EachRowSaysWhoSendsItAndWhatHoldsItsLostAnswer) {
    std::vector<std::string> findings;
    for (const Change& change : Changes()) {
        // The two fields become strings so that they can be joined and tested for emptiness below.
        // Both must point at real text, because building a std::string from a null pointer is
        // undefined behaviour.
        const std::string call = change.Call;
        const std::string heldBy = change.HeldBy;
        // Two yes-or-no answers that have to agree: whether the client leaves the call unsent, and
        // whether the sender list is empty. For auth both are true and for age_gate both are
        // false, so neither is reported. A NotSent row with a sender, or a row of another kind
        // without one, makes them differ, and both slips get the same message. The paths
        // themselves are not opened, so whoever moves a source updates its rows by hand.
        if ((change.How == Hold::NotSent) != change.Senders.empty()) {
            findings.push_back(call + ": a call is sent exactly when a sender is named");
        }
        // Held claims a proof, so it has to say where the proof is. A BattleEnd row is not asked
        // for one: koth_battle_result leaves its case empty and passes, while pve_battle_end names
        // the journey that plays it.
        if (change.How == Hold::Held && heldBy.empty()) {
            findings.push_back(call + " is held by no named journey");
        }
        // Makes a row change its kind when its journey is written, so that counting the Unproven
        // rows gives the work still to do. BattleEnd is left out of the list because naming a case
        // is optional there. NotSent is not listed either, so a case named on such a row meets
        // only the check of its existence below.
        if ((change.How == Hold::Unproven || change.How == Hold::BattleStart || change.How == Hold::Login) &&
            !heldBy.empty()) {
            findings.push_back(call + " names a journey but is not counted as held");
        }
        // Emptiness is tested first because a row without a case has already been judged above,
        // and `IsRegistered` would answer false for it. The check does not look at the row's kind,
        // so the case named by a BattleEnd row such as tower_battle_end has to exist as well.
        if (!heldBy.empty() && !IsRegistered(heldBy)) {
            // Quotes the name as the table has it, so that a misspelling, or an old name left
            // after a journey was renamed, can be compared with the real one.
            findings.push_back(call + " is held by " + heldBy + ", which is no case");
        }
    }
    // Passing means that the rows agree with themselves and that the cases they name exist.
    // Whether a journey really loses the answer and sees the record read again is shown by that
    // journey's own run. Unproven rows pass too, so a new call can have its row before its journey
    // is written.
    EXPECT_THAT(findings, IsEmpty());
}

}  // namespace
}  // namespace Taviolo
