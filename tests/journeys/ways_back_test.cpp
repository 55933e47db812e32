// Every way into the store from another screen, and every other screen that a link opens, left by the back
// key and by the top bar's back: the player lands on the screen they came from, as they left it.

#include <functional>

#include "battle/squad/squad_select_game_state.h"
#include "battle/squad/squad_select_slots.h"
#include "battle/squad/squad_select_view.h"
#include "engine/core/format.h"
#include "engine/ui/key.h"
#include "events/raid/select/raid_select_game_state.h"
#include "events/screen/daily_event_game_state.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "events/season_pass/screen/passport_season_game_state.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/states/game_state.h"
#include "gamedata/tables.h"
#include "home/activities/player_activity_game_state.h"
#include "home/screen/home_game_state.h"
#include "home/screen/home_view.h"
#include "home/widgets/home_passport_season_widget.h"
#include "home/widgets/hud_item_component.h"
#include "home/widgets/player_activity_list_item.h"
#include "player/widgets/inventory_item_list_item.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/tower/screen/tower_game_state.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/world.h"
#include "sandbox/events/event_content.h"
#include "sandbox/home/activities.h"
#include "sandbox/home/carousel.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/store/store_catalogue.h"
#include "sandbox/units/sample_collection.h"
#include "social/club/dungeon/club_dungeon_game_state.h"
#include "social/club/dungeon/club_dungeon_map_list_item.h"
#include "social/hub/social_game_state.h"
#include "social/inbox/screen/inbox_game_state.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "store/screen/store_game_state.h"
#include "store/shipments/shipment_view.h"
#include "support/event_ways.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

// The two ways to leave a linked screen. They form the second half of the suite's parameter, so a
// screen listed once in LINKED_SCREENS is played once with each of them.
enum class WayBack { BackKey, TopBarBack };

const char* NameOf(WayBack way) {
    return way == WayBack::BackKey ? "ByTheBackKey" : "ByTheTopBarsBack";
}

// The fixture's parameter names this type, while the type's own fields are pointers to the
// fixture's members, so one of the two has to be declared ahead. A bare name is enough for the
// fixture's base; the full definition has to stand before the table and the test that read its
// fields.
struct LinkedScreen;

// Holds the steps that the rows of LINKED_SCREENS are put together from. They are public because
// the table, which is outside the class, takes their addresses. The steps of one case run on one
// fixture object, so what an Open step notes in a field, such as the squad or the battle shown, is
// there for the ExpectAsLeft step to compare with after the way back.
class WaysBack : public EventWays, public testing::WithParamInterface<std::tuple<LinkedScreen, WayBack>> {
public:
    using Step = void (WaysBack::*)();
    using Check = bool (WaysBack::*)();

    // Asks for the state and for its view, so that a wait on this check does not end while one of
    // them has changed and the other has not.
    bool IsInTheStore() { return IsIn<StoreGameState>() && IsShowing("StoreView"); }
    bool IsInTheArena() { return IsShowing("PvpLobbyView"); }

    void OpenSeasonPass() {
        StartAtHome();
        Tap("HomeView.PassportActivityButton");
        WaitForState<PassportSeasonGameState>();
        WaitForView("PassportSeasonLevelsView");
        Settle();
    }
    // The tabs count from zero, so Tab[1] is the second one. OpenSeasonPass lands on the levels,
    // and this step moves off them so that the case leaves from a tab other than the one the
    // screen opens on.
    void OpenSeasonPassActivities() {
        OpenSeasonPass();
        Tap("PassportSeasonTabView.TabGroup/Tab[1]");
        WaitForView("PassportSeasonActivitiesView");
        Settle();
    }
    // Works from either tab of the season, as the button belongs to the tab bar that both share.
    // It ends on the tap that leads away and waits for nothing more: the test itself waits for the
    // linked screen after a Follow step.
    void BuyTheGoldPass() {
        Tap("PassportSeasonTabView.UpgradeToGoldButton");
        WaitForView("PassportSeasonUpgradePreviewView");
        Tap("PassportSeasonUpgradePreviewView.PurchaseButton");
    }
    void ExpectOnTheSeasonsLevels() {
        EXPECT_TRUE(IsIn<PassportSeasonGameState>());
        EXPECT_TRUE(IsShowing("PassportSeasonLevelsView"));
    }
    void ExpectOnTheSeasonsActivities() {
        EXPECT_TRUE(IsIn<PassportSeasonGameState>());
        EXPECT_TRUE(IsShowing("PassportSeasonActivitiesView")) << "on the tab the player left";
        // The season pass opens on its levels, so a back that merely opened it anew would show
        // them. Asking for their absence tells that apart from a real return to the tab.
        EXPECT_FALSE(IsShowing("PassportSeasonLevelsView"));
    }

    void OpenInbox() {
        StartAtHome();
        Tap("HomeView.InboxButton");
        WaitForView("InboxView");
        Settle();
    }
    // Serves both as an Open step of its own, when the game has not started yet, and as the tail
    // of OpenAMessageThatLinksToTheStore, which has started it already. The branch keeps that
    // second path from starting the game twice: it goes on from home and just opens the inbox.
    void OpenTheArenasMessage() {
        if (!IsLaunched()) {
            OpenInbox();
        } else {
            Tap("HomeView.InboxButton");
            WaitForView("InboxView");
            Settle();
        }
        TapText(Localize("INBOX_SUBJECT_ARENA"));
        WaitForView("InboxMessagePopupView");
        Settle();
    }
    /// The arena's message, as one that links to the store.
    void OpenAMessageThatLinksToTheStore() {
        StartAtHome();
        Server().Edit([](Sandbox::World& world) {
            // The link is changed on the server before the inbox is opened, so that the messages
            // fetched for it already carry the store as their target. Just the location of the
            // arena's message changes; its subject stays, and OpenTheArenasMessage still finds it
            // by that text.
            for (serverproto::InboxMessage& message :
                 *world.Record<serverproto::InboxMessagesResponse>(INBOX_RECORD).mutable_messages()) {
                if (message.id() == ARENA_MESSAGE) {
                    message.set_deep_link_location(static_cast<uint64_t>(Gamedata::DeepLinkLocation::Store));
                }
            }
        });
        OpenTheArenasMessage();
    }
    void FollowTheMessage() { Tap("InboxMessagePopupView.GoButton"); }
    void ExpectInTheInbox() {
        EXPECT_TRUE(IsIn<InboxGameState>());
        EXPECT_TRUE(IsShowing("InboxView"));
    }

    void OpenTheChampionsTrack() {
        OpenInbox();
        Tap("InboxView.DailyLoginButton");
        WaitForView("DailyLoginAndRewardTabView");
        Settle();
        TapText(Localize("DAILY_REWARD_CHAMPION_TAB"));
        // The tap on the tab is not enough to go on: BuyTheTrack needs the button of the
        // champion's track, so the step ends once that button shows.
        WaitUntil([this] { return IsShowing("DailyRewardGridView.BuyButton"); }, "the champion's offer");
    }
    void BuyTheTrack() { Tap("DailyRewardGridView.BuyButton"); }
    /// The inbox, which opened the tracks; their popup is never brought back by a back, and opens again by
    /// the inbox's button.
    void ExpectInTheInboxUnderNoTracks() {
        ExpectInTheInbox();
        EXPECT_FALSE(View("DailyLoginAndRewardTabView"));
        Tap("InboxView.DailyLoginButton");
        WaitForView("DailyLoginAndRewardTabView");
    }

    void OpenAClubMatesRow() {
        StartAtHome();
        JoinClubFromHome();
        Settle();
        Tap("ClubHubView.RosterScrollRect/ClubHubRosterListItem[0]");
        Settle();
    }
    /// The club war's registered members, whose gift buttons lead to the store's friend gift.
    void OpenTheWarsMembers() {
        StartAtHome();
        JoinClubFromHome();
        Settle();
        Tap("ClubHubView.ClubWarButton");
        WaitForView("ClubWarView");
        Settle();
        Tap("ClubWarView.RegisteredMembersButton");
        WaitForView("ClubWarMembersPopupView");
        Settle();
    }
    void SendAMemberAGift() {
        Tap("ClubWarMembersPopupView.MembersScrollRect/PlayerListItem[0]/_utilityButton");
    }
    void ExpectAtTheWar() {
        EXPECT_TRUE(IsShowing("ClubWarView"));
        EXPECT_TRUE(View("ClubWarMembersPopupView")) << "with the members the player left";
    }

    // Found by its localized text rather than by a widget's path, so the row that
    // OpenAClubMatesRow tapped must have brought that text to the screen.
    void SendAGift() { TapText(Localize("FRIEND_GIFT_FRIEND_SEND_A_GIFT")); }
    /// The club's hub of a player whom the club's dungeon has opened to.
    void OpenTheClubsHub() {
        BecomeSeasonedPlayer();
        StartAtHome();
        JoinClubFromHome();
        Settle();
    }
    void EnterTheDungeon() { Tap("ClubHubView.ClubDungeonButton"); }
    bool IsInTheDungeon() { return IsIn<ClubDungeonGameState>() && IsShowing("ClubDungeonView"); }
    // Shared by the case of the dungeon and that of a club mate's gift, which leave the same hub
    // by different links.
    void ExpectInTheClubsHub() {
        EXPECT_TRUE(IsIn<SocialGameState>());
        EXPECT_TRUE(IsShowing("ClubHubView"));
    }

    void OpenTheHeroesMap() {
        StartAtHome();
        OpenCampaignFromHome(HERO_CAMPAIGN);
        WaitForState<CampaignGameState>();
        WaitForView("CampaignNodeDetailsView");
        Settle();
        // Another battle than the one the map opens on.
        const Ref<CampaignWorld> world = InScenes<CampaignWorld>();
        ASSERT_TRUE(world);
        // The marker of a battle can be there without its tile, so the map is scrolled to the
        // address first and the tile is then awaited. Tapping before that would have no tile to
        // tap.
        world->ScrollToAddress(SECOND_BATTLE, true);
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(SECOND_BATTLE)->BattleTile()); },
                  "the tile");
        Wait(1);
        Tap(world->FindMarker(SECOND_BATTLE)->BattleTile());
        // The tap counts once the details show the title of the new battle. Without this wait the
        // link could be followed while the details still show the battle the map opened on, and
        // ExpectOnTheHeroesMap would compare with a choice that had not taken effect.
        WaitUntil([this] { return Text("CampaignNodeDetailsView.MissionTitleLabel") == SECOND_BATTLE_NAME; },
                  SECOND_BATTLE_NAME);
    }
    /// The top bar's slot of an item.
    void TapTheTopBars(uint64_t itemId) {
        // Looks the slot up by the item it stands for and not by a fixed place, so one helper
        // serves the map's gems and energy, home's gold and the arena's stamina, whatever order
        // the bar of that screen shows them in.
        const auto slots = FindAll<HudItemComponent>("HudView");
        const auto slot = std::ranges::find_if(
            slots, [itemId](const Ref<HudItemComponent>& each) { return each->ItemContentId() == itemId; });
        // With no such slot the search gives the end, whose distance from the start would name a
        // slot past the last one. The step stops here instead.
        ASSERT_NE(slot, slots.end());
        // The distance from the start is the index in the widget's path, counted from zero: if the
        // gems are the third slot found, the path is HudView/HudItemComponent[2]._button. This
        // relies on FindAll listing the slots in the order that the path counts them.
        Tap(Format("HudView/HudItemComponent[{0}]._button", slot - slots.begin()));
    }
    /// The top bar's gems, which lead to the store's gems.
    void BuyGems() { TapTheTopBars(Sample::GEMS); }
    /// The map's energy refresh, from the top bar's energy.
    void OpenTheMapsEnergyRefresh() {
        // Starts from the map on its second battle, so the way back from the popup's link can be
        // judged by ExpectOnTheHeroesMap, which asks for that battle and says nothing of the
        // popup.
        OpenTheHeroesMap();
        TapTheTopBars(Sample::PVE_ENERGY);
        WaitForView("EnergyRefreshView");
        Settle();
    }
    void FollowTheVipBonus() { Tap("EnergyRefreshView.VipBonusRefreshButton"); }

    /// A VIP's own profile, whose VIP badge leads to the VIP's offer.
    void OpenAVipsProfile() {
        // The expiry is counted from the sandbox world's own clock, in seconds, and lies a week
        // ahead, so the player is still a VIP all through the test. It is set before the start, so
        // that the profile opens as that of an active VIP.
        Server().Edit(
            [](Sandbox::World& world) { world.Player().set_vip_expire_timestamp(world.Now() + VIP_FOR_S); });
        StartAtHome();
        Tap("HomeView.PlayerXpContainer");
        WaitForView("PlayerProfileView");
        Settle();
    }
    void FollowTheVipBadge() { Tap("PlayerProfileView.ActiveBenefitsLocalPlayer.VIPBadgeButton"); }
    void ExpectOnTheProfile() { EXPECT_TRUE(IsShowing("PlayerProfileView")); }
    void ExpectOnTheHeroesMap() {
        EXPECT_TRUE(IsIn<CampaignGameState>());
        EXPECT_TRUE(IsShowing("CampaignView"));
        // The details are awaited apart from the map's view, as their title can be read only once
        // they are back. An early read would compare the battle's name with a label that is not
        // there yet.
        WaitForView("CampaignNodeDetailsView");
        Settle();
        EXPECT_EQ(Text("CampaignNodeDetailsView.MissionTitleLabel"), SECOND_BATTLE_NAME)
            << "on the battle the player chose";
    }

    /// The lanterns' group on the schedule, on the tiers of one of its entries.
    void OpenTheLanternsTiers() {
        OpenTheEmberGroup();
        // OpenTheEmberGroup ends inside another group, so one back leads up to the list of groups,
        // from where the lanterns' group is chosen.
        PressBack();
        WaitUntil(
            [this] {
                // The groups and the tiers are lists of one and the same view, so its name alone
                // cannot tell that the back has taken effect; the kind of list shown does. The
                // view is asked for first, since the list can be read only when there is one.
                return View<ScheduledEventView>() &&
                       View<ScheduledEventView>()->ShownList() == AEventView::EventListType::EventGroups;
            },
            "the groups");
        OpenTheScheduledGroup(Sandbox::LANTERN_GROUP_ID);
        TapEntry(Sandbox::TWIN_LANTERNS_ID);
        WaitUntil([this] { return IsOnTheLanternsTiers(); }, "the tiers");
        Settle();
    }
    bool IsOnTheLanternsTiers() {
        // The null check comes first because this is polled and also asked after the way back,
        // when the view may not be there. The answer is then false, and a failed expectation is
        // reported rather than a null view read.
        return View<ScheduledEventView>() &&
               View<ScheduledEventView>()->ShownList() == AEventView::EventListType::EventTiers;
    }
    void FollowTheLanternsLink() { Tap("ScheduledEventView.StoreDeepLinkButton"); }
    void ExpectOnTheLanternsTiers() {
        EXPECT_TRUE(IsIn<ScheduledEventGameState>());
        EXPECT_TRUE(IsOnTheLanternsTiers()) << "on the tiers the player left";
    }

    /// The day's activities, on the training task, whose Go leads to the collection.
    void OpenTheTrainingTask() {
        Server().Edit(&Sandbox::GiveSampleCollection);
        StartAtHome();
        OpenTheActivities();
        // The listed rows are looked through before each drag, at most six times. A row counts
        // when it holds the training task and can be reached, since a row may be listed while it
        // lies outside the visible part of the list, where a tap would miss it. A row without an
        // activity is passed over.
        for (int drags = 0; drags < MOST_DRAGS; ++drags) {
            for (const auto& row : FindAll<PlayerActivityListItem>("DailyActivityView.ActivityScrollRect")) {
                if (row->Activity() && row->Activity()->definition_id() == Sandbox::TRAIN_UNIT_TASK_ID &&
                    UiDriver::CanReach(row)) {
                    Tap(row);
                    Settle();
                    return;
                }
            }
            Drag("DailyActivityView.ActivityScrollRect", {0, 300});
            Wait(0.5f);
        }
        // A found row leaves the method by the return inside the loop, so this is reached only
        // when the drags are used up.
        FAIL() << "the training task is not listed";
    }
    void FollowTheTask() { Tap("DailyActivityView.GoButton"); }
    bool IsInTheCollection() { return IsShowing("UnitInventoryView"); }
    void ExpectOnTheDaysActivities() {
        EXPECT_TRUE(IsIn<PlayerActivityGameState>());
        EXPECT_TRUE(IsShowing("DailyActivityView"));
    }

    /// The ember trial's tiers, which offer its shipment.
    void OpenTheTrialsTiers() {
        OpenTheEmberGroup();
        TapEntry(Sandbox::EMBER_TRIAL_ID);
        WaitUntil([this] { return IsOnTheScheduledTiers(); }, "the tiers");
        Settle();
    }
    void OpenTheTrialsShipment() { Tap("ScheduledEventView.ShipmentWidget"); }
    bool IsAtTheShipments() { return IsIn<StoreGameState>() && IsShowing("ShipmentView"); }
    /// The shipments show the shipment that the link names, open, rather than another one beside a word that
    /// the named one is locked.
    bool IsAtTheShipment(uint64_t shipmentDefId) {
        // The order matters: the first check makes sure that the shipments' view is showing, and
        // only then is it asked for its selected shipment. While the screen is still opening the
        // answer is false, so the test's wait simply goes on.
        return IsAtTheShipments() && View<ShipmentView>()->GetSelectedShipmentDefId() == shipmentDefId;
    }
    bool IsAtTheClubsShipment() { return IsAtTheShipment(CLUB_SHIPMENT); }
    bool IsAtTheArenasShipment() { return IsAtTheShipment(ARENA_SHIPMENT); }
    bool IsAtTheHillsShipment() { return IsAtTheShipment(HILL_SHIPMENT); }
    bool IsAtTheRaidsShipment() { return IsAtTheShipment(RAID_SHIPMENT); }
    bool IsAtTheTowersShipment() { return IsAtTheShipment(TOWER_SHIPMENT); }
    bool IsOnTheScheduledTiers() {
        return View<ScheduledEventView>() &&
               View<ScheduledEventView>()->ShownList() == AEventView::EventListType::EventTiers;
    }
    void ExpectOnTheScheduledTiers() {
        EXPECT_TRUE(IsIn<ScheduledEventGameState>());
        EXPECT_TRUE(IsOnTheScheduledTiers()) << "on the tiers the player left";
    }

    void OpenTheDailyEvents() {
        StartAtHome();
        Tap("HomeView.DailyEventsButton");
        WaitForState<DailyEventGameState>();
        WaitForView("DailyEventView");
        Settle();
    }
    void WinThemAll() { Tap("DailyEventView.InstantWinAllButton"); }
    void ExpectOnTheDailyEvents() {
        EXPECT_TRUE(IsIn<DailyEventGameState>());
        EXPECT_TRUE(IsShowing("DailyEventView"));
    }

    /// The details of a daily event's reward that only a VIP's win brings.
    void OpenARewardForVipsOnly() {
        const Ref<InventoryItemListItem> reward = OpenTheFirstRewardForVipsOnly();
        // The search gives an empty reference when no tier offers such a reward. The step stops
        // here with the screen described, rather than tapping nothing.
        ASSERT_TRUE(reward) << DescribeScreen();
        Tap(reward);
        WaitForView("InventoryItemDetailsView");
        Settle();
    }
    void FollowTheVipsOffer() { Tap("InventoryItemDetailsView.VipExclusiveButton"); }
    void ExpectOnTheDailyEventsTiers() {
        // One view shows the daily events and, deeper, the tiers of one of them. The way back has
        // to end at the deeper list; landing on the events themselves, which
        // ExpectOnTheDailyEvents would accept, fails here.
        EXPECT_TRUE(IsIn<DailyEventGameState>());
        EXPECT_TRUE(View<DailyEventView>() &&
                    View<DailyEventView>()->ShownList() == AEventView::EventListType::EventTiers)
            << "on the tiers the player left";
    }

    /// The squad screen of a battle of the heroes' map, and its saved squads.
    void OpenTheSavedSquads() {
        OpenTheHeroesMap();
        Tap("CampaignNodeDetailsView.SelectHeroesButton");
        WaitForState<SquadSelectGameState>();
        WaitForView("SquadSelectView");
        Wait(1);
        // Noted before the library opens, so that it is the squad as the player left it. Anything
        // that the library, the tap on the locked slot or the trip to the store changes in the
        // slots shows up later as a difference.
        _squadLeft = SquadShown();
        Tap("SquadSelectView.SavedSquadsButton");
        WaitForView("SavedSquadsPopupView");
        Wait(0.5f);
    }
    /// A slot of the library that is still to be bought.
    void LoadALockedSlot() {
        // The slots count from zero, so LOCKED_SLOT = 3 is the fourth row of the library and the
        // path ends in SavedSquadListItem[3]._loadButton. The row has to be one that is not bought
        // yet, as the case expects its button to lead to the store.
        Tap("SavedSquadsPopupView.SquadsScrollRect/SavedSquadListItem[" + std::to_string(LOCKED_SLOT) +
            "]._loadButton");
    }
    // Gives the ids in the order of the slots, so comparing two results also catches units that
    // changed places. It reads the view without a check, so the squad screen must be there when
    // this is called.
    std::vector<uint64_t> SquadShown() const {
        std::vector<uint64_t> ids;
        for (const auto& slot : View<SquadSelectView>()->UnitSlots()) {
            ids.push_back(slot->UnitId());
        }
        return ids;
    }
    void ExpectOnTheSquadAsLeft() {
        EXPECT_TRUE(IsIn<SquadSelectGameState>());
        // An ASSERT and not an EXPECT, because SquadShown on the next line reads the view and must
        // not run without it.
        ASSERT_TRUE(IsShowing("SquadSelectView"));
        EXPECT_EQ(SquadShown(), _squadLeft) << "the squad the player put together";
    }

    /// The details of a battle, as the player chose it: its title.
    std::string ChosenBattle() { return Text("CampaignNodeDetailsView.MissionTitleLabel"); }
    // Compares with the title that the Open step put into _battleLeft, so it fits the tower's
    // floor and the campaign's limited battle alike. A new step that ends in this check must fill
    // that field first.
    void ExpectOnTheBattleChosen() {
        WaitForView("CampaignNodeDetailsView");
        Settle();
        EXPECT_EQ(ChosenBattle(), _battleLeft) << "on the battle the player chose";
    }

    /// The first tower's map, on the floor of its run whose details show.
    void OpenTheTowersFloor() {
        BecomeSeasonedPlayer();
        StartAtHome();
        // A failed ASSERT inside a helper ends just that helper. The wrapper passes the failure
        // on, so that this step stops too and does not note a title from a screen it never
        // reached.
        ASSERT_NO_FATAL_FAILURE(OpenTheFirstTowersFloor());
        Settle();
        _battleLeft = ChosenBattle();
        // An empty title noted here would equal an empty one read after the way back, and the
        // comparison would pass without having shown anything.
        ASSERT_FALSE(_battleLeft.empty()) << DescribeScreen();
    }
    void OpenTheTowersShipment() { Tap("TowerView.ShipmentButton"); }
    /// The tower's auto-win, which leads a player who is no VIP to the VIP's offer.
    void AutoWinTheTower() { Tap("TowerView.AutoWinButton"); }
    void ExpectOnTheTowersFloor() {
        EXPECT_TRUE(IsIn<TowerGameState>());
        ASSERT_TRUE(IsShowing("TowerView"));
        ExpectOnTheBattleChosen();
    }

    /// The club battles' hub, of a club whose raid runs its Elder tier.
    void OpenTheClubBattles() {
        StartTheRaidsTier(ELDER_TIER);
        StartAtHome();
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        // The view shows before its rows do, so the first row is awaited as well.
        // ExpectInTheClubBattles asks for that same row after the way back.
        WaitUntil([this] { return IsShowing(RAID_ROW); }, "the hub's rows");
        Settle();
    }
    void OpenTheRaidsShipments() { Tap("RaidSelectView.ShipmentsButton"); }
    void ExpectInTheClubBattles() {
        EXPECT_TRUE(IsIn<RaidSelectGameState>());
        EXPECT_TRUE(IsShowing("RaidSelectView"));
        EXPECT_TRUE(IsShowing(RAID_ROW));
    }
    /// The club's dungeon, its maps scrolled to the floor where the player stands.
    void OpenTheDungeonsFloor() {
        BecomeSeasonedPlayer();
        StartAtHome();
        JoinClubFromHome();
        Tap("ClubHubView.ClubDungeonButton");
        WaitForView("ClubDungeonView");
        // The first item of the list may not be there yet, or may still lack its map; the cast
        // then gives an empty reference and the wait goes on. The position noted below is meant to
        // be the one of a list that has its maps and has come to rest on the player's floor.
        WaitUntil(
            [&] {
                const auto item = Cast<ClubDungeonMapListItem>(DungeonsMaps()->GetItem(0));
                return item && item->MapWidget();
            },
            "the dungeon's first map");
        Settle();
        _mapsLeftAt = DungeonsMaps()->GetNormalizedPosition();
    }
    Ref<WrappedScrollRect> DungeonsMaps() {
        // Looked up anew at each call rather than kept in a field, since the list that shows after
        // the way back need not be the object that showed before the link was followed.
        return Cast<WrappedScrollRect>(Find("ClubDungeonView.MapsScrollList"));
    }
    void OpenTheDungeonsShipment() { Tap("ClubDungeonView.ShipmentButton"); }
    /// The dungeon's VIP button, which leads to the VIP's offer.
    void FollowTheDungeonsVip() { Tap("ClubDungeonView.VIPButton"); }
    void ExpectOnTheDungeonsFloor() {
        EXPECT_TRUE(IsIn<ClubDungeonGameState>());
        ASSERT_TRUE(IsShowing("ClubDungeonView"));
        // After the way back the list has to have its first item again before its position means
        // anything. It waits for the item alone, not for its map as the Open step does.
        WaitUntil([&] { return static_cast<bool>(Cast<ClubDungeonMapListItem>(DungeonsMaps()->GetItem(0))); },
                  "the dungeon's maps");
        Settle();
        // The position is a fraction of the way through the list, so it is compared with a margin
        // and not for equality. Left at 0.50, a return to 0.505 passes, while one to 0.52, or to
        // the list's start, fails.
        EXPECT_NEAR(DungeonsMaps()->GetNormalizedPosition(), _mapsLeftAt, 0.01f)
            << "on the floor the player left";
    }

    /// The hill's lobby, once its opponents show.
    void OpenTheHill() {
        BecomeSeasonedPlayer();
        // The hill's feature is unlocked by itself, on top of the seasoned player's progress, and
        // before the start, so that home has its button when the step taps it.
        Server().Edit([](Sandbox::World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Koth); });
        StartAtHome();
        Tap("HomeView.KothButton");
        WaitForView("KothLobbyView");
        WaitUntil([this] { return IsShowing(HILLS_OPPONENT); }, "the opponents");
        Settle();
    }
    void OpenTheHillsShipment() { Tap("KothLobbyView.ShipmentButton"); }
    void ExpectOnTheHill() {
        EXPECT_TRUE(IsShowing("KothLobbyView"));
        EXPECT_TRUE(IsShowing(HILLS_OPPONENT)) << "with the opponents the player left";
    }

    /// The ranked arena's lobby, over its squad screen.
    void OpenTheArenasLobby() {
        StartAtHome();
        const auto rows = OpenPvpModes();
        ASSERT_FALSE(rows.empty()) << DescribeScreen();
        // Relies on the ranked arena being the first mode that is listed; the check above makes
        // sure that there is one.
        Tap(rows.front()->PvpButton());
        WaitUntil([this] { return IsShowing("PvpLobbyView.LeaderboardButton"); }, "the lobby");
        Settle();
    }
    void OpenTheArenasShipments() { Tap("PvpLobbyView.ShipmentsButton"); }
    // The lobby lies over the squad screen and shares its state, so the state alone would also fit
    // a player who landed on the squad beneath. The lobby's own button tells the two apart.
    void ExpectInTheArenasLobby() {
        EXPECT_TRUE(IsIn<SquadSelectGameState>());
        EXPECT_TRUE(IsShowing("PvpLobbyView.LeaderboardButton"));
    }

    /// The club war's map.
    void OpenTheWar() {
        StartAtHome();
        JoinClubFromHome();
        Settle();
        Tap("ClubHubView.ClubWarButton");
        WaitForView("ClubWarView");
        Settle();
    }
    void OpenTheWarsShipment() { Tap("ClubWarView.ShipmentButton"); }
    void ExpectOnTheWar() { EXPECT_TRUE(IsShowing("ClubWarView")); }

    /// The heroes' map on its battle of a few attempts a day, its attempts used up, and the popup that buys
    /// them back, whose VIP button leads to the VIP's offer.
    void OpenTheLimitedBattle() {
        // The battle's three attempts are counted as used, and they come back only at the end of
        // the world's day, so they are still used up while the case plays. Both are written before
        // the start, so that the map opens with them.
        Server().Edit([](Sandbox::World& world) {
            serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, LIMITED_BATTLE.ToProto());
            progress.set_limited_attempt_count(LIMITED_ATTEMPTS);
            progress.set_limited_attempt_reset_time(world.DayEnd());
        });
        Give(Sample::GEMS, 200);
        StartAtHome();
        OpenCampaignFromHome(HERO_CAMPAIGN);
        WaitForState<CampaignGameState>();
        WaitForView("CampaignNodeDetailsView");
        Settle();
        const Ref<CampaignWorld> world = InScenes<CampaignWorld>();
        ASSERT_TRUE(world);
        world->ScrollToAddress(LIMITED_BATTLE, true);
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(LIMITED_BATTLE)->BattleTile()); },
                  "the tile");
        Wait(1);
        Tap(world->FindMarker(LIMITED_BATTLE)->BattleTile());
        // The button that buys attempts back shows that the details have changed to this battle
        // and that its attempts count as used. Only then is the title noted below, which the way
        // back is compared with.
        WaitUntil([this] { return IsShowing("CampaignNodeDetailsView.RefreshAttemptsButton"); },
                  "the battle");
        Settle();
        _battleLeft = ChosenBattle();
    }
    void OpenTheAttemptsRefresh() {
        OpenTheLimitedBattle();
        Tap("CampaignNodeDetailsView.RefreshAttemptsButton");
        WaitForView("CampaignLimitedAttemptRefreshPopupView");
        Settle();
    }
    // This link is followed from the popup and the next one from the battle's details beneath it.
    // Both cases end in ExpectOnTheLimitedBattle, which asks for the battle and not for the popup.
    void FollowTheRefreshsVip() { Tap("CampaignLimitedAttemptRefreshPopupView.VipButton"); }
    void FollowTheBattlesVip() { Tap("CampaignNodeDetailsView.VipButton"); }
    void ExpectOnTheLimitedBattle() {
        EXPECT_TRUE(IsIn<CampaignGameState>());
        EXPECT_TRUE(IsShowing("CampaignView"));
        ExpectOnTheBattleChosen();
    }

    /// Today's login claimed by a VIP: the calendar's VIP button, beside the VIP's bonus, leads to the VIP's
    /// offer.
    void ClaimTodaysLogin() {
        Server().Edit(
            [](Sandbox::World& world) { world.Player().set_vip_expire_timestamp(world.Now() + VIP_FOR_S); });
        StartWithTodaysLoginsOpen();
        Settle();
        Tap("DailyLoginView.ClaimDailyLoginButton");
        // The claim has to go through before the calendar offers the VIP's button, so it is
        // awaited here; the Follow step taps it at once.
        WaitUntil([this] { return IsShowing("DailyLoginView.VipButton"); }, "the VIP's bonus");
        Settle();
    }
    void FollowTheCalendarsVip() { Tap("DailyLoginView.VipButton"); }
    void ExpectAtHome() {
        EXPECT_TRUE(IsIn<HomeGameState>());
        EXPECT_TRUE(IsShowing("HomeView"));
    }

    /// Home, whose shipments' button leads to the shipments.
    void OpenHome() { StartAtHome(); }
    void OpenHomesShipments() { Tap("HomeView.ShipmentsButton"); }
    /// Home's carousel on its hero chest, which it sells at the price that it shows: the purchase opens in
    /// the reveal, which leaves for the store.
    void OpenTheCarouselsChest() {
        // BuyTheCarouselsChest pays with in-game currency, so the gold is given, and the packs are
        // put on the carousel, before home is first shown.
        Give(Sample::GOLD, 20000);
        Server().Edit(&Sandbox::OfferPacksOnTheCarousel);
        StartAtHome();
        const auto carousel = View<HomeView>()->Fields().PassportSeasonWidget;
        for (int turns = 0; turns < MOST_CAROUSEL_TURNS; ++turns) {
            // The carousel holds items of other kinds too, for which this cast gives an empty
            // reference, so the pack is checked before its id is read.
            const auto pack = Cast<HomePassportSeasonWidget::CarouselStorePackItem>(carousel->CurrentItem());
            // A chest that is still sliding in is not accepted, as the buy buttons are tapped
            // right after this step. The loop then drags on, up to eight times, with 1.5 seconds
            // for each turn.
            if (pack && pack->PackId == Sandbox::HERO_CHEST_ID && !carousel->IsTransitioning()) {
                return;
            }
            Drag("HomeView.PassportSeasonWidget", {-400, 0});
            Wait(1.5f);
        }
        FAIL() << "the carousel never showed the hero chest";
    }
    void BuyTheCarouselsChest() {
        const std::string buy = "HomeView.PassportSeasonWidget._buyButtons._buyWithIngameCurrencyButton";
        Tap(buy);
        Tap(buy);
        WaitForView("PackOpeningView");
        TurnEveryCard();
        Wait(1);
        // Whether this popup shows depends on what the cards turned out to be, so it is no error
        // when it does not come. When it does, it is closed first, as it stands before the
        // reveal's own button.
        if (View("ItemConversionPopupView")) {
            PressBack();
            WaitUntilGone("ItemConversionPopupView");
        }
        // This is the tap that leaves for the store. The reveal is done with by then, so the way
        // back is expected to end at home and not on the opened pack.
        Tap("PackOpeningView.ContinueButton");
    }
    /// The limited-time arena's squad, whose top bar's stamina leads to the hill's shipment.
    void OpenTheArenasSquad() {
        StartAtHome();
        OpenLimitedTimeArenaLobby();
        WaitForView("LtaSquadSelectView");
        Settle();
    }
    void BuyStamina() { TapTheTopBars(ARENA_STAMINA); }
    void ExpectOnTheArenasSquad() {
        EXPECT_TRUE(IsIn<SquadSelectGameState>());
        EXPECT_TRUE(IsShowing("LtaSquadSelectView"));
    }
    /// Home's gold, in its top bar, which leads to the store's gold.
    void BuyGoldAtHome() { TapTheTopBars(Sample::GOLD); }

    /// The summary of the court of rogues, whose store button leads to its wares.
    void OpenTheCourtsSummary() {
        StartTheRaidsTier(ELDER_TIER);
        Server().Edit([](Sandbox::World& world) { world.Number("raids.bramble_court") = 1; });
        StartAtHome();
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        WaitUntil([this] { return IsShowing(COURT_ROW); }, "the hub's rows");
        // The court is the hub's second row, next to the first one that RAID_ROW names, so the
        // path is built from COURT_ROW and that row has been awaited above.
        Tap(std::string(COURT_ROW) + "._enterButton");
        WaitForView("RaidDetailsSummaryView");
        Settle();
        // The hub lists more than one raid, and the summary's view by itself does not say whose it
        // is. The title noted here lets the check after the way back tell whether it is still the
        // court's.
        _courtLeft = Text("RaidDetailsSummaryView.RaidTitleLabel");
    }
    void FollowTheCourtsStore() { Tap("RaidDetailsSummaryView.StoreButton"); }
    void ExpectOnTheCourtsSummary() {
        EXPECT_TRUE(IsShowing("RaidDetailsSummaryView"));
        EXPECT_EQ(Text("RaidDetailsSummaryView.RaidTitleLabel"), _courtLeft) << "on the raid the player left";
    }

    /// A friend's gift of gems, bought from their row, whose celebration leads to the store's gift.
    void BuyAFriendAGift() {
        StartAtHome();
        Tap("HomeView.SocialButton");
        WaitForView("SocialTabView");
        Tap("SocialTabView.FriendsTab");
        WaitForView("FriendsView");
        WaitUntil([&] { return IsShowing(std::string(FRIEND_ROW) + "._utilityButton"); },
                  "the friends' rows");
        Settle();
        Tap(std::string(FRIEND_ROW) + "._utilityButton");
        WaitForView("StoreItemDetailsView");
        Settle();
        // The gift is bought for good within this Open step; the link under test is the
        // celebration's button alone. So the way back should pass over both the celebration and
        // the item's details and end among the friends.
        Tap("StoreItemDetailsView.BuyButtons._buyWithRealCurrencyButton");
        WaitForView("FriendsGiftCelebrationView");
        // The celebration's view can show before the friend's name is filled in, so the name is
        // awaited as the sign that it is complete.
        WaitUntil([this] { return !Text("FriendsGiftCelebrationView.NameLabel").empty(); },
                  "the friend's name");
        Settle();
    }
    void FollowTheCelebration() { Tap("FriendsGiftCelebrationView.ContinueButton"); }
    void ExpectAmongTheFriends() {
        EXPECT_TRUE(IsIn<SocialGameState>());
        EXPECT_TRUE(IsShowing("FriendsView"));
    }

private:
    static constexpr const char* HILLS_OPPONENT = "KothLobbyView.OpponentWidgets[0]._battleButton";
    static constexpr uint32_t ELDER_TIER = 1;
    static constexpr const char* RAID_ROW = "RaidSelectView.RaidList/RaidSelectListItem[0]";
    // Written by OpenTheDungeonsFloor and read by ExpectOnTheDungeonsFloor. As googletest builds a
    // new fixture for each case, a value noted here, or in the other fields of what was left,
    // never reaches another case.
    float _mapsLeftAt = 0;
    std::string _battleLeft;
    static constexpr int LOCKED_SLOT = 3;
    static constexpr uint64_t VIP_FOR_S = 7 * 24 * 3600;
    std::vector<uint64_t> _squadLeft;
    static constexpr uint64_t HERO_CAMPAIGN = 10001;
    static constexpr DCampaignAddress SECOND_BATTLE{HERO_CAMPAIGN, 0, 1, 0};
    // The title that the details show for SECOND_BATTLE. The two are used as a pair, one to scroll
    // to and the other to wait for, so they must change together.
    static constexpr const char* SECOND_BATTLE_NAME = "Mud Ford";
    static constexpr int MOST_DRAGS = 6;
    static constexpr const char* INBOX_RECORD = "inbox.messages";
    static constexpr DCampaignAddress LIMITED_BATTLE{HERO_CAMPAIGN, 0, 2, 0};
    static constexpr uint32_t LIMITED_ATTEMPTS = 3;
    static constexpr const char* COURT_ROW = "RaidSelectView.RaidList/RaidSelectListItem[1]";
    static constexpr const char* FRIEND_ROW = "FriendsView.FriendsScrollRect/FriendListItem[0]";
    std::string _courtLeft;
    static constexpr int MOST_CAROUSEL_TURNS = 8;
    static constexpr uint64_t ARENA_STAMINA = 22;
    // The id of the message whose subject is INBOX_SUBJECT_ARENA: the edit finds it by this id and
    // the tap by that subject, so both must mean the same message.
    static constexpr const char* ARENA_MESSAGE = "arena-season";
    /// The shipments that the game data names for the club's screens, the arena's and the hill's lobbies
    /// (which both open the arena's), and the arena's stamina (the hill's).
    static constexpr uint64_t CLUB_SHIPMENT = 32001;
    static constexpr uint64_t ARENA_SHIPMENT = 32002;
    static constexpr uint64_t HILL_SHIPMENT = 32005;
    /// The shipments that the game data names for the raid hub and the tower's floors.
    static constexpr uint64_t RAID_SHIPMENT = 32004;
    static constexpr uint64_t TOWER_SHIPMENT = 32003;
};

// A fixture of its own, without a parameter: the tests of WaysBack are run once for each row and
// way back, while the case of a failing call is played just once.
class WaysBackOnFailure : public Journey {};

/// A screen that leads elsewhere by a link: how a player reaches it from home, the tap that follows the link,
/// and how it looks when the player has come back to it.
struct LinkedScreen {
    // Becomes the first part of the case's name, so it must be unique in the table and hold only
    // letters, digits or underscores, as googletest requires of such names.
    const char* Name;
    // Called when the level is set but the game has not started, so it has to start the game
    // itself, after any edit that the start should see. It ends on the settled screen and notes
    // whatever ExpectAsLeft will compare.
    WaysBack::Step Open;
    // Ends with the tap that leads away and need not wait for the linked screen, as the test polls
    // IsThere next.
    WaysBack::Step Follow;
    /// The screen that the link leads to shows.
    WaysBack::Check IsThere;
    /// The screen as the player left it.
    WaysBack::Step ExpectAsLeft;
};

// Each row is played twice, once for each way back. To add a screen, write its steps in WaysBack
// and a row here; steps can be shared where screens overlap, as the two season pass rows share
// BuyTheGoldPass. IsThere should be as narrow as the link allows: a link that names one shipment
// asks for that shipment, not just for the store.
const LinkedScreen LINKED_SCREENS[] = {
    {"SeasonPassGoldPreview", &WaysBack::OpenSeasonPass, &WaysBack::BuyTheGoldPass, &WaysBack::IsInTheStore,
     &WaysBack::ExpectOnTheSeasonsLevels},
    {"SeasonPassActivitiesGoldPreview", &WaysBack::OpenSeasonPassActivities, &WaysBack::BuyTheGoldPass,
     &WaysBack::IsInTheStore, &WaysBack::ExpectOnTheSeasonsActivities},
    {"InboxMessageToTheStore", &WaysBack::OpenAMessageThatLinksToTheStore, &WaysBack::FollowTheMessage,
     &WaysBack::IsInTheStore, &WaysBack::ExpectInTheInbox},
    {"InboxMessageToTheArena", &WaysBack::OpenTheArenasMessage, &WaysBack::FollowTheMessage,
     &WaysBack::IsInTheArena, &WaysBack::ExpectInTheInbox},
    {"DailyRewardTrack", &WaysBack::OpenTheChampionsTrack, &WaysBack::BuyTheTrack, &WaysBack::IsInTheStore,
     &WaysBack::ExpectInTheInboxUnderNoTracks},
    {"CampaignMapsTopBarGems", &WaysBack::OpenTheHeroesMap, &WaysBack::BuyGems, &WaysBack::IsInTheStore,
     &WaysBack::ExpectOnTheHeroesMap},
    {"EnergyRefreshsVipOffer", &WaysBack::OpenTheMapsEnergyRefresh, &WaysBack::FollowTheVipBonus,
     &WaysBack::IsInTheStore, &WaysBack::ExpectOnTheHeroesMap},
    {"ProfilesVipBadge", &WaysBack::OpenAVipsProfile, &WaysBack::FollowTheVipBadge, &WaysBack::IsInTheStore,
     &WaysBack::ExpectOnTheProfile},
    {"EventGroupsStoreLink", &WaysBack::OpenTheLanternsTiers, &WaysBack::FollowTheLanternsLink,
     &WaysBack::IsInTheStore, &WaysBack::ExpectOnTheLanternsTiers},
    {"DailyTaskToTheCollection", &WaysBack::OpenTheTrainingTask, &WaysBack::FollowTheTask,
     &WaysBack::IsInTheCollection, &WaysBack::ExpectOnTheDaysActivities},
    {"EventTrialsShipment", &WaysBack::OpenTheTrialsTiers, &WaysBack::OpenTheTrialsShipment,
     &WaysBack::IsAtTheShipments, &WaysBack::ExpectOnTheScheduledTiers},
    {"DailyEventsWinAll", &WaysBack::OpenTheDailyEvents, &WaysBack::WinThemAll, &WaysBack::IsInTheStore,
     &WaysBack::ExpectOnTheDailyEvents},
    {"RewardForVipsOnly", &WaysBack::OpenARewardForVipsOnly, &WaysBack::FollowTheVipsOffer,
     &WaysBack::IsInTheStore, &WaysBack::ExpectOnTheDailyEventsTiers},
    {"SavedSquadsLockedSlot", &WaysBack::OpenTheSavedSquads, &WaysBack::LoadALockedSlot,
     &WaysBack::IsInTheStore, &WaysBack::ExpectOnTheSquadAsLeft},
    {"ClubWarMembersGift", &WaysBack::OpenTheWarsMembers, &WaysBack::SendAMemberAGift,
     &WaysBack::IsInTheStore, &WaysBack::ExpectAtTheWar},
    {"ClubHubsDungeon", &WaysBack::OpenTheClubsHub, &WaysBack::EnterTheDungeon, &WaysBack::IsInTheDungeon,
     &WaysBack::ExpectInTheClubsHub},
    {"ClubMatesGift", &WaysBack::OpenAClubMatesRow, &WaysBack::SendAGift, &WaysBack::IsInTheStore,
     &WaysBack::ExpectInTheClubsHub},
    {"TowersShipment", &WaysBack::OpenTheTowersFloor, &WaysBack::OpenTheTowersShipment,
     &WaysBack::IsAtTheTowersShipment, &WaysBack::ExpectOnTheTowersFloor},
    {"TowersAutoWinVipOffer", &WaysBack::OpenTheTowersFloor, &WaysBack::AutoWinTheTower,
     &WaysBack::IsInTheStore, &WaysBack::ExpectOnTheTowersFloor},
    {"ClubBattlesShipments", &WaysBack::OpenTheClubBattles, &WaysBack::OpenTheRaidsShipments,
     &WaysBack::IsAtTheRaidsShipment, &WaysBack::ExpectInTheClubBattles},
    {"HillsShipment", &WaysBack::OpenTheHill, &WaysBack::OpenTheHillsShipment,
     &WaysBack::IsAtTheArenasShipment, &WaysBack::ExpectOnTheHill},
    {"ArenasShipments", &WaysBack::OpenTheArenasLobby, &WaysBack::OpenTheArenasShipments,
     &WaysBack::IsAtTheArenasShipment, &WaysBack::ExpectInTheArenasLobby},
    {"ClubWarsShipment", &WaysBack::OpenTheWar, &WaysBack::OpenTheWarsShipment,
     &WaysBack::IsAtTheClubsShipment, &WaysBack::ExpectOnTheWar},
    {"ClubDungeonsShipment", &WaysBack::OpenTheDungeonsFloor, &WaysBack::OpenTheDungeonsShipment,
     &WaysBack::IsAtTheClubsShipment, &WaysBack::ExpectOnTheDungeonsFloor},
    {"ClubDungeonsVipOffer", &WaysBack::OpenTheDungeonsFloor, &WaysBack::FollowTheDungeonsVip,
     &WaysBack::IsInTheStore, &WaysBack::ExpectOnTheDungeonsFloor},
    {"CampaignAttemptRefreshsVipOffer", &WaysBack::OpenTheAttemptsRefresh, &WaysBack::FollowTheRefreshsVip,
     &WaysBack::IsInTheStore, &WaysBack::ExpectOnTheLimitedBattle},
    {"CampaignBattlesVipOffer", &WaysBack::OpenTheLimitedBattle, &WaysBack::FollowTheBattlesVip,
     &WaysBack::IsInTheStore, &WaysBack::ExpectOnTheLimitedBattle},
    {"HomesTopBarGold", &WaysBack::OpenHome, &WaysBack::BuyGoldAtHome, &WaysBack::IsInTheStore,
     &WaysBack::ExpectAtHome},
    {"DailyLoginsVipOffer", &WaysBack::ClaimTodaysLogin, &WaysBack::FollowTheCalendarsVip,
     &WaysBack::IsInTheStore, &WaysBack::ExpectAtHome},
    {"HomesShipments", &WaysBack::OpenHome, &WaysBack::OpenHomesShipments, &WaysBack::IsAtTheShipments,
     &WaysBack::ExpectAtHome},
    {"HomesCarouselChest", &WaysBack::OpenTheCarouselsChest, &WaysBack::BuyTheCarouselsChest,
     &WaysBack::IsInTheStore, &WaysBack::ExpectAtHome},
    {"ArenasTopBarStamina", &WaysBack::OpenTheArenasSquad, &WaysBack::BuyStamina,
     &WaysBack::IsAtTheHillsShipment, &WaysBack::ExpectOnTheArenasSquad},
    {"RaidSummarysStore", &WaysBack::OpenTheCourtsSummary, &WaysBack::FollowTheCourtsStore,
     &WaysBack::IsInTheStore, &WaysBack::ExpectOnTheCourtsSummary},
    {"FriendGiftsCelebration", &WaysBack::BuyAFriendAGift, &WaysBack::FollowTheCelebration,
     &WaysBack::IsInTheStore, &WaysBack::ExpectAmongTheFriends},
};

// Googletest finds this by the type's namespace and uses it when it prints a parameter in a
// failure. Without it the row would be printed as raw bytes.
void PrintTo(const LinkedScreen& screen, std::ostream* out) {
    *out << screen.Name;
}

TEST_P(WaysBack, ALinkedScreenLeftByBackLandsWhereThePlayerCameFromAsTheyLeftIt) {
    const auto& [screen, way] = GetParam();
    // Set before the Open step, because that step starts the game.
    SetLevel(30);
    (this->*screen.Open)();
    // Taken before the link is followed, since it can no longer be had afterwards; it goes into
    // the trace below, to be held against the screen the player lands on.
    const std::string before = DescribeScreen();
    (this->*screen.Follow)();
    // The way back is tried only from the linked screen itself. If the link led elsewhere, the
    // case fails here by name instead of passing because the player had never left.
    WaitUntil([&] { return (this->*screen.IsThere)(); }, "the linked screen");
    Settle();
    way == WayBack::BackKey ? PressBack() : Tap("HudView.BackButton");
    Settle();
    // A further second after the screen has settled, so that the landing is judged by where the
    // player stays and not by a screen that shows in passing.
    Wait(1);
    // Has to stand before the last step, as a trace is added only to failures that come while it
    // is in scope. A failed check then tells both where the player left from and where they
    // landed.
    SCOPED_TRACE("left " + before + "\nlanded on " + DescribeScreen());
    (this->*screen.ExpectAsLeft)();
}

// A link whose screen's first call fails, as the arena's lobby that the server turns away, still leads back
// to the screen it was followed from.
TEST_F(WaysBackOnFailure, ALinkWhoseScreensCallFailsLeadsBackToWhereItWasFollowed) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    TapText(Localize("INBOX_SUBJECT_ARENA"));
    WaitForView("InboxMessagePopupView");
    Settle();
    // The refused call counts as an error, which has to be allowed before it is provoked.
    AllowErrors();
    // Set up only once the message is open, right before the link is followed, and for the lobby's
    // call alone, so that the way there plays as usual.
    Server().Inject("pvp_lobby", Fault::Fail(Serverproto::Error));
    Tap("InboxMessagePopupView.GoButton");
    // The lobby would lie over the squad screen. With its call refused, the squad screen is what
    // the link leaves the player on, and so it is the one to wait for.
    WaitForView("SquadSelectView");
    Settle();
    // Shows that the lobby's call was really made and met the fault. Without this, a link that
    // never asked for the lobby could pass as well.
    EXPECT_THAT(Server().Calls(), testing::Contains("pvp_lobby"));
    PressBack();
    WaitForView("InboxView");
    Settle();
    EXPECT_TRUE(IsIn<InboxGameState>());
    // One back has to lead past the message to the inbox itself: the popup was left by its Go
    // button and must not open again.
    EXPECT_FALSE(View("InboxMessagePopupView"));
}

// Combine pairs every row of the table with both ways back, so a new row brings two cases without
// a change here.
INSTANTIATE_TEST_SUITE_P(Each, WaysBack,
                         testing::Combine(testing::ValuesIn(LINKED_SCREENS),
                                          testing::Values(WayBack::BackKey, WayBack::TopBarBack)),
                         [](const testing::TestParamInfo<std::tuple<LinkedScreen, WayBack>>& info) {
                             // Joins the row's name and the way back. The row HillsShipment with
                             // the back key gives HillsShipmentByTheBackKey, a name by which a
                             // single case can be picked with a filter.
                             return std::string(std::get<0>(info.param).Name) +
                                    NameOf(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace Taviolo
