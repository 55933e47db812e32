// Every change that a player taps beside purchases, claims and battles, refused by the server with each code
// that its handler returns and with one that none returns: a unit's unlock, promotion, training, ability,
// spell and gear, a stone; the player's profile, avatar and first name; a friend's request, accept and
// decline; a line said in the chat; an event's group, a battle's attempts bought back, an expedition's
// difficulty, a raid's tier and its forfeit; a club's founding, joining, leaving, settings, members and war;
// the hill's opponents and its defence. The player is told why or led on, no scrim stays, nothing is taken
// or granted and the client shows the player as the server holds them, and the button, where it still
// shows, takes a tap again that is granted once.
//
// CI plays a change of each kind with one of its codes, by its place in the table; `scripts/soak` plays every
// code of every change with REFUSED_CHANGES=all. REFUSED_CHANGE=Name plays every code of one.
//
// The same changes are played with their answers lost: the server makes the change, the client hears nothing,
// reads the record again, and shows what the server made.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "player/item_details/inventory_item_details_controller.h"
#include "pve/model/campaign_address.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/world.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/units/sample_collection.h"
#include "social/club_war/map/club_war_node_overlay.h"
#include "social/club_war/map/club_war_view.h"
#include "social/pins/book/pin_page_item_component.h"
#include "social/pins/model/pin_page_item_data.h"
#include "support/refused_actions.h"
#include "support/sample_gamedata.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Taviolo {
namespace {

/// Not owned, with the shards of its unlock.
constexpr uint64_t UNLOCKABLE_UNIT = 1009;
constexpr int CHARM_SLOT = 5;
constexpr uint64_t TIER_2_CHARM = 426;
/// Drags the gear screen's strip, as a player does, to bring its recipe tree into sight.
constexpr Vector2 TO_THE_TREE{-900.0f, 0.0f};
constexpr float STRIP_SETTLES_S = 1.0f;
constexpr int EVENTS_LEVEL = 9;
constexpr int SOCIAL_LEVEL = 8;
constexpr const char* GROUP_ROW = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
constexpr int CLUB_LEVEL = 8;
constexpr int WAR_LEVEL = 12;
constexpr int HILL_LEVEL = 12;
/// The war's phase of battles, and its sample war.
constexpr int64_t WAR_BATTLE_PHASE = 3;
constexpr uint64_t SAMPLE_WAR = 15001;
constexpr int EXPEDITIONS_LEVEL = 15;
constexpr int RAIDS_LEVEL = 12;
/// A pin that the player holds once the first battle's achievement is claimed, and may wear as an avatar.
constexpr uint64_t FIRST_STEPS_PIN = 21201;
constexpr uint64_t FIRST_BATTLE_ACHIEVEMENT = 9201;
constexpr int PINS_LEVEL = 5;
constexpr uint32_t ELDER_TIER = 1;
/// A hero campaign's battle whose three attempts a day run out, and what the player pays in gems for more.
constexpr DCampaignAddress LIMITED_BATTLE{10001, 0, 2, 0};
constexpr int64_t GEMS_TO_SPARE = 200;
/// What the players of the club of mossback ask for.
constexpr uint64_t ABILITY_PAGE = 43;

class RefusedChangesOf : public RefusedActions, public testing::WithParamInterface<std::string> {
public:
    /// A change: how the player comes to it, from the start to its buttons, and the call that it sends.
    struct Row {
        Action (RefusedChangesOf::*Reach)();
        std::string Call;
    };
    /// Each change, by name.
    static const std::map<std::string, Row>& Rows() {
        static const std::map<std::string, Row> rows{
            {"UnitUnlock", {&RefusedChangesOf::UnitUnlock, "promote_unit"}},
            {"UnitPromotion", {&RefusedChangesOf::UnitPromotion, "promote_unit"}},
            {"UnitTraining", {&RefusedChangesOf::UnitTraining, "train_unit"}},
            {"AbilityUpgrade", {&RefusedChangesOf::AbilityUpgrade, "ability_upgrade"}},
            {"SpellUpgrade", {&RefusedChangesOf::SpellUpgrade, "spell_upgrade"}},
            {"GearEquip", {&RefusedChangesOf::GearEquip, "equip_gear"}},
            {"GearCraft", {&RefusedChangesOf::GearCraft, "craft_item"}},
            {"GearEquipAll", {&RefusedChangesOf::GearEquipAll, "equip_all_gear"}},
            {"GearTierUp", {&RefusedChangesOf::GearTierUp, "gear_tier_up"}},
            {"StoneEquip", {&RefusedChangesOf::StoneEquip, "equip_thaumar_stone"}},
            {"StoneCraft", {&RefusedChangesOf::StoneCraft, "craft_item"}},
            {"ProfileName", {&RefusedChangesOf::ProfileName, "update_player_profile"}},
            {"PinAvatar", {&RefusedChangesOf::PinAvatar, "update_player_profile"}},
            {"AgeGateName", {&RefusedChangesOf::AgeGateName, "update_player_profile"}},
            {"AgeGateAge", {&RefusedChangesOf::AgeGateName, "age_gate"}},
            {"RaidForfeit", {&RefusedChangesOf::RaidForfeit, "forfeit_raid"}},
            {"FriendRequest", {&RefusedChangesOf::FriendRequest, "friends_list_modify"}},
            {"FriendAccept", {&RefusedChangesOf::FriendAccept, "friends_list_modify"}},
            {"FriendDecline", {&RefusedChangesOf::FriendDecline, "friends_list_modify"}},
            {"ChatEmote", {&RefusedChangesOf::ChatEmote, "send_message"}},
            {"EventGroupActivation", {&RefusedChangesOf::EventGroupActivation, "activate_event_group"}},
            {"CampaignAttempts", {&RefusedChangesOf::CampaignAttempts, "buy_pve_refresh"}},
            {"DailyEventBattles", {&RefusedChangesOf::DailyEventBattles, "refresh_battle_limit"}},
            {"ExpeditionDifficulty", {&RefusedChangesOf::ExpeditionDifficulty, "start_expedition"}},
            {"RaidTierStart", {&RefusedChangesOf::RaidTierStart, "start_raid"}},
            {"ClubCreate", {&RefusedChangesOf::ClubCreate, "create_club"}},
            {"ClubAutoJoin", {&RefusedChangesOf::ClubAutoJoin, "autojoin_club"}},
            {"ClubJoin", {&RefusedChangesOf::ClubJoin, "invite_to_club"}},
            {"ClubJoinRequest", {&RefusedChangesOf::ClubJoinRequest, "invite_to_club"}},
            {"ClubLeave", {&RefusedChangesOf::ClubLeave, "kick_club_member"}},
            {"ClubPromotion", {&RefusedChangesOf::ClubPromotion, "promote_club_member"}},
            {"ClubKick", {&RefusedChangesOf::ClubKick, "kick_club_member"}},
            {"ClubSettings", {&RefusedChangesOf::ClubSettings, "update_club"}},
            {"ClubApproval", {&RefusedChangesOf::ClubApproval, "approve_invite_to_club"}},
            {"ClubDonation", {&RefusedChangesOf::ClubDonation, "donate_club_item"}},
            {"ClubItemRequest", {&RefusedChangesOf::ClubItemRequest, "request_club_item"}},
            {"ClubWarSignUp", {&RefusedChangesOf::ClubWarSignUp, "club_war_register_member"}},
            {"ClubWarTarget", {&RefusedChangesOf::ClubWarTarget, "club_war_set_node_target"}},
            {"ClubWarCapture", {&RefusedChangesOf::ClubWarCapture, "club_war_capture_undefended_node"}},
            {"HillOpponents", {&RefusedChangesOf::HillOpponents, "koth_lobby"}},
            {"HillDefence", {&RefusedChangesOf::HillDefence, "set_squad_selection"}},
        };
        return rows;
    }

    /// CI's sample: a change of each kind, of units, the profile, friends, the chat, events, raids, clubs
    /// and their war.
    static const std::set<std::string>& Sample() {
        static const std::set<std::string> sample{"UnitTraining",         "GearEquip",    "ProfileName",
                                                  "FriendRequest",        "ChatEmote",    "RaidTierStart",
                                                  "EventGroupActivation", "ClubWarSignUp"};
        return sample;
    }

    /// The cases: CI plays each change of its sample with one code.
    static std::vector<std::string> Cases() {
        return CasesOf(Rows(), {"REFUSED_CHANGES", "REFUSED_CHANGE", Sample()});
    }

protected:
    /// The collector, with the charm of the geared unit's last slot in the bag, or with it worn.
    void StartWithTheCharm(bool isWorn) {
        StartAsCollector([isWorn](Sandbox::World& world) {
            if (isWorn) {
                Sandbox::FindUnit(world, Sample::BRINDLE)->set_gear_slot_equipped(CHARM_SLOT, true);
            } else {
                Sandbox::SetCount(world, TIER_2_CHARM, 1);
            }
        });
    }

    // The changes.

    Action UnitUnlock() {
        StartAsCollector();
        OpenTheUnitFromHome(UNLOCKABLE_UNIT);
        return {.Taps = {"UnitDetailsView.UnlockButton"}};
    }

    Action UnitPromotion() {
        StartAsCollector();
        OpenTheUnitFromHome(Sample::ORRUN);
        return {.Taps = {"UnitDetailsView.PromoteButton"}};
    }

    Action UnitTraining() {
        StartAsCollector();
        OpenTheUnitFromHome(Sample::PASK);
        OpenTheTraining();
        return {.Taps = {"UnitTrainingView.TrainButton"}};
    }

    Action AbilityUpgrade() {
        StartAsCollector();
        OpenTheUnitFromHome(Sample::BRINDLE);
        OpenTheAbility(0);
        return {.Taps = {"UnitAbilityUpgradeView.UpgradeButton"}};
    }

    /// A spell's next level, on its upgrade as a link opens it.
    Action SpellUpgrade() {
        StartAsCollector();
        Enter<SpellUpgradeGameState>(New<SpellUpgradeGameState::Context>(Sample::SPRING_RAIN, true, -1));
        WaitForView("SpellUpgradeView");
        Settle();
        return {.Taps = {"SpellUpgradeView.UpgradeButton"}};
    }

    Action GearEquip() {
        StartWithTheCharm(false);
        OpenTheUnitFromHome(Sample::BRINDLE);
        OpenTheGearSlot(CHARM_SLOT);
        return {.Taps = {"UnitGearView.EquipButton"}};
    }

    /// The charm's parts, crafted into it from the gear screen's recipe tree.
    Action GearCraft() {
        StartAsCollector();
        OpenTheUnitFromHome(Sample::BRINDLE);
        OpenTheGearSlot(CHARM_SLOT);
        Drag("UnitGearView/GearPanel/Background", TO_THE_TREE);
        Wait(STRIP_SETTLES_S);
        return {.Taps = {"UnitGearView.IngredientColumnArchetype._craftButton"}};
    }

    Action GearEquipAll() {
        StartWithTheCharm(false);
        OpenTheUnitFromHome(Sample::BRINDLE);
        return {.Taps = {"UnitDetailsView.EquipAllButton"}};
    }

    Action GearTierUp() {
        StartWithTheCharm(true);
        OpenTheUnitFromHome(Sample::BRINDLE);
        return {.Taps = {"UnitDetailsView.GearTierUpButton"}};
    }

    /// The unit's stones, on the tab of the stones that the player holds.
    void OpenTheHeldStones() {
        StartAsCollector();
        OpenTheUnitFromHome(Sample::BRINDLE);
        OpenTheStones();
    }

    Action StoneEquip() {
        OpenTheHeldStones();
        Tap("ThaumarStoneView/ThaumarStoneCollectionTab[1]._button");
        Tap("ThaumarStoneView.StonesScrollRect/ThaumarStoneListItem[0]._button");
        return {.Taps = {"ThaumarStoneView.EquipButton"}};
    }

    /// A stone not held yet, crafted from one that is.
    Action StoneCraft() {
        OpenTheHeldStones();
        Tap("ThaumarStoneView.StonesScrollRect/ThaumarStoneListItem[1]._button");
        Tap("ThaumarStoneView.CraftingButton");
        WaitForView("ThaumarStoneCraftingView");
        Settle();
        return {.Taps = {"ThaumarStoneCraftingView.CraftButton"}};
    }

    /// The name that a returning player who has yet to pass the age gate chooses at its name step.
    Action AgeGateName() {
        SetLevel(PINS_LEVEL);
        Server().Edit([](Sandbox::World& world) {
            world.Player().set_age_gate_status(Serverproto::NEEDS_TO_SEE_AGE_GATE);
        });
        BecomeReturningPlayer();
        Launch();
        WaitForView("AgeGateNameView");
        Settle();
        TypeInto("AgeGateNameView.UsernameInput", "Juniper");
        return {.Taps = {"AgeGateNameView.AcceptButton"}};
    }

    /// A pin of the pin book chosen as the player's avatar.
    Action PinAvatar() {
        SetLevel(PINS_LEVEL);
        // The pin that the first battle's achievement brings.
        Server().Edit([](Sandbox::World& world) { ClaimActivity(world, FIRST_BATTLE_ACHIEVEMENT); });
        StartAtHome();
        OpenTheCollection();
        OpenThePinBook();
        for (const auto& cell : FindAll<PinPageItemComponent>("PinCollectionView.PinListScrollRect")) {
            if (cell->IsVisible() && cell->Data() && cell->Data()->PinId() == FIRST_STEPS_PIN) {
                Tap(cell);
                break;
            }
        }
        WaitForView("PinPageItemDetailsView");
        Settle();
        return {.Taps = {"PinPageItemDetailsView.ProfileAvatarButton"}};
    }

    /// An officer's forfeit of the club's running raid, confirmed.
    Action RaidForfeit() {
        SetLevel(RAIDS_LEVEL);
        StartTheRaidsTier(ELDER_TIER);
        JoinLanternKeepers(Serverproto::CO_LEADER_ROLE);
        StartAtHome();
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[0]"); },
                  "the hub's rows");
        Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._enterButton");
        WaitForView("RaidDetailsSummaryView");
        Settle();
        return {.Taps = {"RaidDetailsSummaryView.ForfeitRaidButton", "DialogView.ButtonOne"}};
    }

    /// A new name typed on the profile's edit popup and applied.
    Action ProfileName() {
        SetLevel(SOCIAL_LEVEL);
        StartAtHome();
        Tap("HomeView.PlayerXpContainer");
        WaitForView("PlayerProfileView");
        Settle();
        Tap("PlayerProfileView.UsernameAvatarEditButton");
        WaitForView("PlayerProfileEditPopupView");
        Settle();
        TypeInto("PlayerProfileEditPopupView.UsernameInput", "Brightfox");
        return {.Taps = {"PlayerProfileEditPopupView.ApplyButton"}};
    }

    void OpenTheFriends() {
        SetLevel(SOCIAL_LEVEL);
        StartAtHome();
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
        Tap("SocialTabView.FriendsTab");
        WaitForView("FriendsView");
    }

    /// A player found by the friends' search, asked to be a friend.
    Action FriendRequest() {
        OpenTheFriends();
        TypeInto("FriendsView.SearchInput", "tansy");
        User().PressKey(Key::Enter);
        Settle();
        return {.Taps = {"FriendsView.PlayersScrollRect/PlayerSearchListItem[0]._utilityButton"}};
    }

    /// A player's request to be a friend, accepted.
    Action FriendAccept() {
        OpenTheFriends();
        Tap("FriendsView.InvitesToggle");
        Settle();
        // Taken or declined, the list shows its friends again, as entering it does.
        return {.Taps = {"FriendsView.FriendsScrollRect/FriendListItem[0]._acceptFriendInviteButton"},
                .TapsTheActionUndoes = 1};
    }

    /// A player's request to be a friend, declined.
    Action FriendDecline() {
        OpenTheFriends();
        Tap("FriendsView.InvitesToggle");
        Settle();
        // Taken or declined, the list shows its friends again, as entering it does.
        return {.Taps = {"FriendsView.FriendsScrollRect/FriendListItem[0]._rejectFriendInviteButton"},
                .TapsTheActionUndoes = 1};
    }

    /// An emote said in the chat tab from its keyboard.
    Action ChatEmote() {
        SetLevel(SOCIAL_LEVEL);
        StartAtHome();
        Tap("ChatPreviewView.ChatButton");
        WaitForView("ChatView");
        Settle();
        Tap("ChatView.KeyboardToggle");
        Settle();
        // Said, the emote closes the keyboard that it was chosen from.
        return {.Taps = {"ChatView.EmoteKeyboard/EmoteListItem[0]"}, .TapsTheActionUndoes = 1};
    }

    /// The schedule's first group, which asks to be activated before its events open.
    Action EventGroupActivation() {
        SetLevel(EVENTS_LEVEL);
        StartAtTheSchedule();
        CloseTheResolvedRewards();
        return {.Taps = {std::string(GROUP_ROW) + "._activationButton"}};
    }

    /// A daily challenge's battles of the day, used up, bought again for their price.
    Action DailyEventBattles() {
        SetLevel(EVENTS_LEVEL);
        // Only a challenge with no battle left takes a refresh: before, its button only says so.
        Server().Edit([](Sandbox::World& world) {
            Sandbox::StatusOf(world, *Sandbox::FindEvent(world, Sandbox::DAILY_DUEL_ID))
                .set_battles_remaining(0);
        });
        StartAtHome();
        Tap("HomeView.DailyEventsButton");
        WaitForView("DailyEventView");
        Settle();
        Tap("DailyEventView.EventList/EventListItem[0]._enterButton");
        WaitUntil([this] { return IsShowing("DailyEventView.EventStatusComponent._battleRefreshButton"); },
                  "the challenge's tiers");
        Settle();
        return {
            .Taps = {"DailyEventView.EventStatusComponent._battleRefreshButton", "DialogView.CostButtonOne"}};
    }

    /// Three more attempts bought at a battle whose attempts of the day are used up.
    Action CampaignAttempts() {
        Server().Edit([](Sandbox::World& world) {
            Serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, LIMITED_BATTLE.ToProto());
            progress.set_limited_attempt_count(3);
            progress.set_limited_attempt_reset_time(world.DayEnd());
        });
        Give(Sample::GEMS, GEMS_TO_SPARE);
        StartAtHome();
        OpenCampaignBattleDetails(LIMITED_BATTLE);
        Tap("CampaignNodeDetailsView.RefreshAttemptsButton");
        WaitForView("CampaignLimitedAttemptRefreshPopupView");
        Settle();
        return {.Taps = {"CampaignLimitedAttemptRefreshPopupView.RefreshButton"}};
    }

    /// A leader's choice of how deep the club's expedition goes, from home.
    Action ExpeditionDifficulty() {
        SetLevel(EXPEDITIONS_LEVEL);
        JoinLanternKeepers(Serverproto::LEADER_ROLE);
        StartAtHome();
        OpenExpeditionFloors();
        Tap("ExpeditionFloorSelectView.SelectDifficulty");
        WaitForView("ExpeditionDifficultySelectView");
        Settle();
        return {.Taps = {"ExpeditionDifficultySelectView.ScrollRect/DifficultySelectListItem[1]._button"}};
    }

    /// An officer's start of the raid's first tier, confirmed with its price, from the raid's summary.
    Action RaidTierStart() {
        SetLevel(RAIDS_LEVEL);
        JoinLanternKeepers(Serverproto::CO_LEADER_ROLE);
        Server().Edit([](Sandbox::World& world) { world.Number("raids.club_tickets") = 5; });
        StartAtHome();
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[0]"); },
                  "the hub's rows");
        Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._enterButton");
        WaitForView("RaidDetailsSummaryView");
        Settle();
        Tap("RaidDetailsSummaryView.StartRaidButton");
        WaitForView("RaidTierSelectView");
        Settle();
        return {.Taps = {"RaidTierSelectView.TierScrollRect/RaidTierSelectListItem[0]._enterBattleButton",
                         "DialogView.CostButtonOne"}};
    }

    void OpenTheClubSearch() {
        SetLevel(CLUB_LEVEL);
        StartAtHome();
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
        Settle();
    }

    /// The founding of the Amber Owls, filled in.
    Action ClubCreate() {
        OpenTheClubSearch();
        Tap("ClubListView.CreateClubButton");
        WaitForView("ClubCreateView");
        TypeInto("ClubCreateView.NameInput", "Amber Owls");
        TypeInto("ClubCreateView.DescriptionInput", "Night owls who raid at dawn.");
        return {.Taps = {"ClubCreateView.CreateButton"}};
    }

    /// The club search's offer to put the player in a club that has room.
    Action ClubAutoJoin() {
        OpenTheClubSearch();
        Tap("ClubListView.AutoJoinClub");
        WaitForView("ClubAutoJoinPopupView");
        Settle();
        return {.Taps = {"ClubAutoJoinPopupView.JoinButton"}};
    }

    /// An open club that the club search finds, joined from its menu. The menu has gone once the join is
    /// asked, and its texts stand elsewhere on the club's hub: nothing of it is left to tap again.
    Action ClubJoin() {
        OpenTheClubSearch();
        SearchClubs("iron");
        Tap("ClubListView.ClubsScrollRect/ClubListItem[0]");
        WaitForView("GenericActionPopupView");
        Settle();
        return {.Taps = {Press::Reading(Localize("CLUB_JOIN_BUTTON")),
                         Press::Reading(Localize("BUTTON_CONFIRM"))},
                .IsTappedAgain = false};
    }

    /// A club that takes members by request, asked from its menu.
    Action ClubJoinRequest() {
        OpenTheClubSearch();
        SearchClubs("thornwood");
        Tap("ClubListView.ClubsScrollRect/ClubListItem[0]");
        WaitForView("GenericActionPopupView");
        Settle();
        return {.Taps = {Press::Reading(Localize("CLUB_JOIN_REQUEST_BUTTON")),
                         Press::Reading(Localize("BUTTON_CONFIRM"))},
                .IsTappedAgain = false};
    }

    /// The player's club, left from its hub.
    Action ClubLeave() {
        SetLevel(CLUB_LEVEL);
        StartAtHome();
        JoinClubFromHome("iron");
        Settle();
        return {.Taps = {"ClubHubView.LeaveClubButton", Press::Reading(Localize("DIALOG_OK"))}};
    }

    /// The Amber Owls' leader, with the first player who asked to join approved, at that member's menu.
    void OpenTheNewMembersMenu() {
        FoundTheAmberOwls();
        Tap("ClubHubView.InvitesButton");
        WaitForView("ClubInviteManagementPopupView");
        Settle();
        Tap("ClubInviteManagementPopupView.InvitesScrollRect/ClubInviteManagementListItem[0]._approveButton");
        Settle();
        PressBack();
        WaitUntilGone("ClubInviteManagementPopupView");
        Tap("ClubHubView.RosterScrollRect/ClubHubRosterListItem[1]");
        WaitForView("GenericActionPopupView");
        Settle();
    }

    Action ClubPromotion() {
        OpenTheNewMembersMenu();
        return {.Taps = {Press::Reading(Localize("CLUB_ROSTER_PROMOTE_BUTTON")),
                         Press::Reading(Localize("BUTTON_CONFIRM"))}};
    }

    Action ClubKick() {
        OpenTheNewMembersMenu();
        return {.Taps = {Press::Reading(Localize("CLUB_ROSTER_KICK_BUTTON")),
                         Press::Reading(Localize("BUTTON_CONFIRM"))}};
    }

    /// The Amber Owls founded, with the player as their leader, on their hub.
    void FoundTheAmberOwls() {
        ClubCreate();
        Tap("ClubCreateView.CreateButton");
        WaitForView("ClubHubView");
        Settle();
    }

    /// The leader's new description of the club.
    Action ClubSettings() {
        FoundTheAmberOwls();
        Tap("ClubHubView.SettingsButton");
        WaitForView("ClubSettingsPopupView");
        Settle();
        TypeInto("ClubSettingsPopupView.DescriptionInput", "Early birds now.");
        return {.Taps = {"ClubSettingsPopupView.OKButton"}};
    }

    /// The leader's approval of the first player who asks to join.
    Action ClubApproval() {
        FoundTheAmberOwls();
        Tap("ClubHubView.InvitesButton");
        WaitForView("ClubInviteManagementPopupView");
        Settle();
        return {.Taps = {"ClubInviteManagementPopupView.InvitesScrollRect/"
                         "ClubInviteManagementListItem[0]._approveButton"}};
    }

    /// An item given to a club mate who asks for it, on the club's requests.
    Action ClubDonation() {
        SetLevel(CLUB_LEVEL);
        Give(ABILITY_PAGE, 3);
        StartAtHome();
        JoinClubFromHome("mossback");
        Tap("HudView.HomeButton");
        WaitForHome();
        Tap("HomeView.SocialButton");
        WaitForView("ClubHubView");
        Tap("SocialTabView.ClubRequestsTab");
        WaitForView("ClubItemDonateView");
        Tap("ClubItemDonateView.ItemsToggle");
        Settle();
        return {.Taps = {"ClubItemDonateView.ScrollRect/ClubItemDonateListItem[0]._donateButton"}};
    }

    /// An item asked of the club's mates from its details.
    Action ClubItemRequest() {
        SetLevel(CLUB_LEVEL);
        StartAtHome();
        JoinClubFromHome("mossback");
        OpenPopup<InventoryItemDetailsController>(
            New<InventoryItemDetailsController::Context>(ABILITY_PAGE, true));
        WaitForView("InventoryItemDetailsView");
        Settle();
        return {.Taps = {"InventoryItemDetailsView.RequestButton"}};
    }

    /// The player's sign-up for the club's war, confirmed on its popup.
    Action ClubWarSignUp() {
        SetLevel(WAR_LEVEL);
        StartAtHome();
        JoinClubFromHome();
        Tap("ClubHubView.ClubWarButton");
        WaitForView("ClubWarView");
        Settle();
        Tap("ClubWarView.MemberRegisterButton");
        WaitForView("ClubWarMemberRegisterPopupView");
        Settle();
        return {.Taps = {"ClubWarMemberRegisterPopupView.RegisterButton"}};
    }

    /// In the battles of a war that the player signed up for, the map.
    void OpenTheWar() {
        SetLevel(WAR_LEVEL);
        Server().Edit([](Sandbox::World& world) {
            world.Number("club_war.phase") = WAR_BATTLE_PHASE;
            auto& war = *world.Record<Serverproto::ClubWarResponse>("club_war.registered").mutable_war();
            war.set_definition_id(SAMPLE_WAR);
            war.add_registered_player_ids(world.Player().id());
        });
        StartAtHome();
        JoinClubFromHome();
        Tap("ClubHubView.ClubWarButton");
        WaitForView("ClubWarView");
        Settle();
    }

    /// On the war's map, the popup of a base.
    void OpenTheWarsBase(std::string_view nodeId) {
        for (const Ref<ClubWarNodeOverlay>& overlay : View<ClubWarView>()->NodeOverlays()) {
            if (overlay->Id() == nodeId) {
                Tap(overlay->NodeButton());
                break;
            }
        }
        WaitForView("ClubWarNodePopupView");
        Settle();
    }

    /// A co-leader's mark of a rival base as the club's target.
    Action ClubWarTarget() {
        OpenTheWar();
        // The club has made the player its co-leader since.
        Server().Edit(
            [](Sandbox::World& world) { world.Player().set_club_role(Serverproto::CO_LEADER_ROLE); });
        Restart();
        Tap("HomeView.ClubWarButton");
        WaitForView("ClubWarView");
        Settle();
        OpenTheWarsBase("sunken_shrine");
        return {.Taps = {"ClubWarNodePopupView.TargetButton"}};
    }

    /// A rival base next to the club's, whose last defenders have gone since the map was drawn, taken without
    /// a battle.
    Action ClubWarCapture() {
        OpenTheWar();
        Server().Edit([](Sandbox::World& world) {
            world.Record<Serverproto::ClubWarNodeDetailResponse>("club_war.node.mossy_barrow")
                .clear_defenses();
        });
        OpenTheWarsBase("mossy_barrow");
        return {.Taps = {"ClubWarNodePopupView.CaptureButton"}};
    }

    /// The hill's opponents read again: a read, so nothing is granted by a second tap.
    Action HillOpponents() {
        SetLevel(HILL_LEVEL);
        Server().Edit([](Sandbox::World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Koth); });
        StartAtHome();
        Tap("HomeView.KothButton");
        WaitForView("KothLobbyView");
        WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
                  "the opponents");
        return {.Taps = {"KothLobbyView.RefreshOpponentsButton"}, .IsTappedAgain = false};
    }

    /// The player's squad set as the hill's defence.
    Action HillDefence() {
        HillOpponents();
        Tap("KothLobbyView.SetDefenseButton");
        WaitUntil([this] { return IsShowing("SquadSelectView.SetSquadButton"); }, "the squad");
        Settle();
        return {.Taps = {"SquadSelectView.SetSquadButton"}};
    }
};

TEST_P(RefusedChangesOf, ShowWhyAndLeaveThePlayerAsTheServerHoldsThem) {
    EXPECT_THAT(PlayTheCase(*this, Rows(), GetParam()), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Each, RefusedChangesOf, testing::ValuesIn(RefusedChangesOf::Cases()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

/// The same changes, each with its answer lost. CI plays those whose lost answer no journey of its own
/// plays; `scripts/soak` plays every one with LOST_CHANGES=all, and LOST_CHANGE=Name plays one.
class LostChangesOf : public RefusedChangesOf {
public:
    static std::vector<std::string> Cases() {
        static const std::set<std::string> sample{"EventGroupActivation", "HillDefence", "AgeGateName",
                                                  "AgeGateAge", "ProfileName"};
        return LostCasesOf(Rows(), {"LOST_CHANGES", "LOST_CHANGE", sample});
    }
};

TEST_P(LostChangesOf, ReadTheRecordAgainAndShowWhatTheServerMade) {
    EXPECT_THAT(PlayWithTheAnswerLost(*this, Rows(), GetParam()), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Each, LostChangesOf, testing::ValuesIn(LostChangesOf::Cases()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace Taviolo
