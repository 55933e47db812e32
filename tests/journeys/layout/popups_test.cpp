#include "app/services/splash_screen.h"
#include "battle/cinematics/battle_cinematic.h"
#include "battle/hud/battle_ability_card_widget.h"
#include "battle/squad/squad_select_game_state.h"
#include "battle/stage/battle_unit.h"
#include "engine/ui/button.h"
#include "events/arena/tabs/lta_units_rewards_tab_view.h"
#include "events/season_pass/levels/passport_season_level_list_item.h"
#include "framework/controls/label.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine.h"
#include "framework/tabs/tab_group.h"
#include "framework/widgets/timer_label.h"
#include "home/activities/player_activity_choose_reward_view.h"
#include "home/services/contextual_message_controller.h"
#include "home/widgets/home_passport_season_widget.h"
#include "home/widgets/hud_item_component.h"
#include "player/widgets/inventory_item_icon_widget.h"
#include "pve/campaign/map/campaign_reward_tile.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/friendly_challenges.h"
#include "sandbox/units/sample_collection.h"
#include "social/club/dungeon/club_dungeon_door_select_view.h"
#include "social/club/dungeon/club_dungeon_door_widget.h"
#include "social/club/dungeon/club_dungeon_map_list_item.h"
#include "social/club/dungeon/club_dungeon_map_widget.h"
#include "social/club/dungeon/club_dungeon_node_widget.h"
#include "social/club/widgets/club_support_request_button.h"
#include "social/club_war/map/club_war_view.h"
#include "social/friends/gift/friends_gift_controller.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_list_item.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "store/details/store_item_details_view.h"
#include "store/model/store_data.h"
#include "store/widgets/store_item_content_preview.h"
#include "support/event_ways.h"
#include "support/fitted_list.h"
#include "support/layout_fixture.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"
#include "units/gear/unit_gear_ingredient_item.h"
#include "units/gear/unit_gear_view.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

namespace {

// --- The season pass's popups, the rewards of an ad and of a streak's day, and the newsletter, by taps

/// The season pass's sample season: its points, its passes, the account level that its platinum pass asks and
/// one below it, the points of four levels and of six; the skips that lead into its last week, where its
/// upsell runs, past the day after which the upsell comes again, into the gap before the next season, and
/// past the end of that one, the last.
constexpr uint64_t SEASON_POINTS = 41;
constexpr uint64_t GOLD_PASS = 25001;
constexpr uint64_t PLATINUM_PASS = 25002;
constexpr int PLATINUM_LEVEL = 10;
constexpr int BELOW_PLATINUM_LEVEL = 8;
constexpr int64_t FOUR_LEVELS = 350;
constexpr int64_t SIX_LEVELS = 600;
constexpr TimeSpan INTO_THE_UPSELL = TimeSpan::FromDays(39);
constexpr TimeSpan UPSELL_AGAIN = TimeSpan::FromDays(1);
constexpr TimeSpan BETWEEN_SEASONS = TimeSpan::FromDays(48);
constexpr TimeSpan PAST_THE_LAST_SEASON = TimeSpan::FromDays(80);
/// The level of the sample season whose gold rewards are several, one after the fourth, and the level of
/// the track's first row.
constexpr int SEVERAL_GOLD_REWARDS = 5;
/// The row of that level's gold rewards that holds a gear.
constexpr int GEAR_OF_SEVERAL_GOLD_REWARDS = 3;
constexpr int FIRST_TRACK_LEVEL = 2;

class PassAndRewardsLayout : public LayoutBelowTheTours {
public:
    /// The popups of the season pass, the rewards of an ad watched and of a streak's day claimed, and the
    /// page of the newsletter, which no tour reaches: a way of taps reaches each, laid out in English and in
    /// `BELOW_THE_TOURS_LANGUAGE`.
    static WaysBelowTheTours<PassAndRewardsLayout> Ways() {
        return {
            {"AdRewardView", &PassAndRewardsLayout::ReachAdReward},
            {"InAppBrowserPlaceholderView", &PassAndRewardsLayout::ReachNewsletter},
            {"PassportSeasonLevelMultiRewardView", &PassAndRewardsLayout::ReachMultiReward},
            {"PassportSeasonLevelUpView", &PassAndRewardsLayout::ReachLevelUp},
            {"PassportSeasonPreviewView", &PassAndRewardsLayout::ReachSeasonPreview},
            {"PassportSeasonUpsellView", &PassAndRewardsLayout::ReachUpsell},
            {"StreakRewardPopupView", &PassAndRewardsLayout::ReachStreakReward},
        };
    }

protected:
    /// A player of that level, with the season's points and the passes given, at home.
    void StartInTheSeason(int level, int64_t points, std::initializer_list<uint64_t> passes = {}) {
        SetLevel(level);
        Give(SEASON_POINTS, points);
        for (const uint64_t pass : passes) {
            Give(pass);
        }
        StartAtHome();
    }

    /// Waits for the popup and checks it at every shape once it has settled.
    void CheckThePopup(const std::string& popup) {
        WaitForView(popup);
        Settle();
        CheckEveryShape();
    }

    void ClosePopup(const std::string& popup) {
        PressBack();
        WaitUntilGone(popup);
    }

    /// Near the season's end, the rewards that the passes would have given: to a player without a pass below
    /// the platinum pass's level, whose platinum button says which level opens it, and to one with the gold
    /// pass, to whom it offers only the platinum's, the next day.
    void ReachUpsell() {
        StartInTheSeason(BELOW_PLATINUM_LEVEL, SIX_LEVELS);
        Skip(INTO_THE_UPSELL);
        Restart();
        Tap("HomeView.PassportActivityButton");
        CheckThePopup("PassportSeasonUpsellView");
        ASSERT_TRUE(IsShowing("PassportSeasonUpsellView.MissingGoldRewardsParent")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("PassportSeasonUpsellView.MissingPlatinumRewardsParent"));
        ClosePopup("PassportSeasonUpsellView");
        Server().Edit([](Sandbox::World& world) {
            world.Player().set_level(PLATINUM_LEVEL);
            Sandbox::Grant(world, nullptr, GOLD_PASS, 1);
        });
        Skip(UPSELL_AGAIN);
        Restart();
        Tap("HomeView.PassportActivityButton");
        CheckThePopup("PassportSeasonUpsellView");
        ASSERT_FALSE(IsShowing("PassportSeasonUpsellView.MissingGoldRewardsParent")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("PassportSeasonUpsellView.MissingPlatinumRewardsParent"));
    }

    /// The season pass's tab of the activities, which the preview takes between seasons: the next season's
    /// countdown, and once the last has ended the words that await a season.
    void ReachSeasonPreview() {
        StartInTheSeason(BELOW_PLATINUM_LEVEL, FOUR_LEVELS);
        for (const auto& [skip, shows] :
             {std::pair{BETWEEN_SEASONS, "PASSPORT_SEASON_EMBERS_HEADING"},
              std::pair{PAST_THE_LAST_SEASON, "PASSPORT_SEASON_NO_SEASON_HEADING"}}) {
            SCOPED_TRACE(shows);
            Skip(skip);
            Restart();
            Tap("HomeView.DailyActivityButton");
            Tap("PlayerActivityTabView.TabGroup/Tab[0]");
            CheckThePopup("PassportSeasonPreviewView");
            ASSERT_TRUE(IsShowing("PassportSeasonPreviewView.NoPreviewContainer")) << DescribeScreen();
            EXPECT_EQ(Text("PassportSeasonPreviewView.NoPreviewHeading"), Localize(shows));
        }
    }

    /// A level bought on the season's track celebrated: with what each pass would have given, to a player
    /// without a pass below the platinum pass's level; with the platinum's only, to one with the gold pass;
    /// and with nothing missed, to one with both.
    void ReachLevelUp() {
        for (const auto& [level, passes] :
             {std::pair{BELOW_PLATINUM_LEVEL, std::vector<uint64_t>{}},
              std::pair{PLATINUM_LEVEL, std::vector<uint64_t>{GOLD_PASS}},
              std::pair{PLATINUM_LEVEL, std::vector<uint64_t>{PLATINUM_PASS}}}) {
            SCOPED_TRACE(Format("{0} passes", passes.size()));
            Server().Edit([level, passes](Sandbox::World& world) {
                world.Player().set_level(level);
                for (const uint64_t pass : passes) {
                    Sandbox::Grant(world, nullptr, pass, 1);
                }
            });
            Give(SEASON_POINTS, FOUR_LEVELS);
            if (IsLaunched()) {
                Restart();
            } else {
                StartAtHome();
            }
            OpenTheSeasonsTrack();
            BuyTheNextLevel();
            CheckThePopup("PassportSeasonLevelUpView");
            ASSERT_FALSE(HasFatalFailure());
            ClosePopup("PassportSeasonLevelUpView");
        }
    }

    void OpenTheSeasonsTrack() {
        Tap("HomeView.PassportActivityButton");
        WaitForView("PassportSeasonLevelsView");
        Settle();
    }

    void BuyTheNextLevel() {
        TapText(Localize("PASSPORT_SEASON_BUY_LEVEL"));
        TapText(Localize("BUTTON_CONFIRM"));
    }

    /// A level's several gold rewards: earned already by a player without the gold pass, and the next level's
    /// to buy for one with it.
    void ReachMultiReward() {
        StartInTheSeason(BELOW_PLATINUM_LEVEL, SIX_LEVELS);
        OpenTheSeasonsTrack();
        OpenTheGoldRewardsOf(SEVERAL_GOLD_REWARDS);
        CheckThePopup("PassportSeasonLevelMultiRewardView");
        ASSERT_TRUE(IsShowing("PassportSeasonLevelMultiRewardView.CannotBuyLevelContainer"))
            << DescribeScreen();
        ClosePopup("PassportSeasonLevelMultiRewardView");
        Quit();
        Server().Edit([](Sandbox::World& world) {
            Sandbox::SetCount(world, SEASON_POINTS, FOUR_LEVELS);
            Sandbox::Grant(world, nullptr, GOLD_PASS, 1);
        });
        StartAtHome();
        OpenTheSeasonsTrack();
        OpenTheGoldRewardsOf(SEVERAL_GOLD_REWARDS);
        CheckThePopup("PassportSeasonLevelMultiRewardView");
        ASSERT_TRUE(IsShowing("PassportSeasonLevelMultiRewardView.BuyLevelContainer")) << DescribeScreen();
        // Another of the rewards chosen.
        Tap("PassportSeasonLevelMultiRewardView.RewardScrollList/InventoryItemListItem[1]");
        Settle();
        CheckEveryShape();
        // The level's gear, which the player's units can wear, and says so.
        Tap(Format("PassportSeasonLevelMultiRewardView.RewardScrollList/InventoryItemListItem[{0}]",
                   GEAR_OF_SEVERAL_GOLD_REWARDS));
        Settle();
        ASSERT_TRUE(IsShowing("PassportSeasonLevelMultiRewardView.CanBeUsedIndicator")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The gold rewards of the track's row of that level, its row brought into sight.
    void OpenTheGoldRewardsOf(int level) {
        const auto track = Cast<WrappedScrollRect>(Find("PassportSeasonLevelsView.LevelsScrollRect"));
        ASSERT_TRUE(track);
        track->GoToIndex(level - FIRST_TRACK_LEVEL);
        Settle();
        const auto rows = FindAll<PassportSeasonLevelListItem>("PassportSeasonLevelsView.LevelsScrollRect");
        const auto row = std::ranges::find(rows, level, &PassportSeasonLevelListItem::PassportLevelDataIndex);
        ASSERT_NE(row, rows.end()) << DescribeScreen();
        Tap(
            Format("PassportSeasonLevelsView.LevelsScrollRect/"
                   "PassportSeasonLevelListItem[{0}]._premiumReward.Button",
                   row - rows.begin()));
    }

    /// A video watched for the day's activity, which grants items, and one for faster energy, whose reward is
    /// a line of words.
    void ReachAdReward() {
        SetLevel(30);
        Server().Edit([](Sandbox::World& world) {
            Sandbox::Unlock(world, Gamedata::LockableFeature::AdRewardedEnergy);
            Sandbox::Unlock(world, Gamedata::LockableFeature::BonusGenerateEnergy);
        });
        StartAtHome();
        Tap("HomeView.DailyActivityButton");
        WaitForView("DailyActivityView");
        Drag("DailyActivityView.ActivityScrollRect", {0, 900});
        Settle();
        const auto rows = FindAll<PlayerActivityListItem>("DailyActivityView.ActivityScrollRect");
        const auto video = std::ranges::find_if(rows, [](const Ref<PlayerActivityListItem>& row) {
            return row->GetSceneObject()->IsActiveInHierarchy() && row->Activity() &&
                   row->Activity()->type() == Serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY;
        });
        ASSERT_NE(video, rows.end()) << DescribeScreen();
        Tap(*video);
        Tap("DailyActivityView.ClaimButton");
        CheckThePopup("AdRewardView");
        ASSERT_TRUE(IsShowing("AdRewardView.RewardsScrollRect")) << DescribeScreen();
        Tap("AdRewardView.CloseHandlers[0]");
        WaitUntilGone("AdRewardView");
        ComeHome("HomeView.DailyActivityButton");
        OpenHeroesCampaign();
        PressBack();
        WaitUntilGone("CampaignNodeDetailsView");
        const auto energy = Lists::FindOrDefault(FindAll<HudItemComponent>("HudView"), [](const auto& each) {
            return each->ItemContentId() == Sample::PVE_ENERGY;
        });
        ASSERT_TRUE(energy) << DescribeScreen();
        Tap(energy);
        WaitForView("EnergyRefreshView");
        Tap("EnergyRefreshView.BonusGenerateButton");
        CheckThePopup("AdRewardView");
        ASSERT_TRUE(IsShowing("AdRewardView.RewardLabel")) << DescribeScreen();
    }

    /// The inbox's newsletter, in the game's own browser, and a page that fails to load, whose alert stands
    /// over it.
    void ReachNewsletter() {
        PublishTheNewsletter(Server());
        SetLevel(30);
        StartAtHome();
        Tap("HomeView.InboxButton");
        WaitForView("InboxView");
        Tap("InboxView.NewsletterButton");
        CheckThePopup("InAppBrowserPlaceholderView");
        PressBack();
        WaitUntilGone("InAppBrowserPlaceholderView");
        WaitForView("InboxView");
        Phone().Browser.PageError = "no such page";
        Tap("InboxView.NewsletterButton");
        WaitForText(Localize("IN_APP_BROWSER_ERROR"));
        Settle();
        CheckEveryShape();
    }

    /// A streak's day claimed: its first, and the eighth, which ends its first week.
    void ReachStreakReward() {
        constexpr int FIRST_WEEK = 7;
        for (const int claimed : {0, FIRST_WEEK}) {
            SCOPED_TRACE(Format("{0} days claimed", claimed));
            Server().Edit([claimed](Sandbox::World& world) {
                Serverproto::StreakReward& streak =
                    *world.Player().mutable_daily_login_status()->mutable_streak_rewards(0);
                for (int day = 0; day < claimed; ++day) {
                    streak.set_rewards_claim_status(day, Serverproto::STREAK_REWARD_CLAIMED);
                }
                streak.set_rewards_claim_status(claimed, Serverproto::STREAK_REWARD_UNLOCKED);
                streak.set_current_streak(claimed + 1);
            });
            LeaveTodaysLoginsOpen();
            if (IsLaunched()) {
                Restart();
            } else {
                StartAtHome();
            }
            OpenTheStreakShownAtHome();
            Tap("StreakRewardView.ClaimButton");
            CheckThePopup("StreakRewardPopupView");
            ASSERT_FALSE(HasFatalFailure());
            Tap("StreakRewardPopupView.CloseHandlers[0]");
            WaitUntilGone("StreakRewardPopupView");
        }
    }
};

LAYOUT_CASE_BELOW_THE_TOURS(PassAndRewardsLayout, APopupOfThePassOrOfARewardLooksFinishedAtEveryShape);

// --- The popups that stand over a battle and a club's, each reached by taps

class PopupsLayout : public LayoutBelowTheTours {
public:
    /// The popups over a battle, as each mode's battle starts one, and the club's, by the view that shows
    /// them; a way of taps reaches each. Each is laid out in English and in `BELOW_THE_TOURS_LANGUAGE`: a few
    /// seconds each, they all fit in CI.
    static WaysBelowTheTours<PopupsLayout> Ways() {
        return {
            {"BattleAbilityTooltipView", &PopupsLayout::ReachAbilityTooltip},
            {"BattleBuffIconGlossaryView", &PopupsLayout::ReachGlossary},
            {"BattleUnitDetailPopupView", &PopupsLayout::ReachUnitDetails},
            {"BattleEmoteView", &PopupsLayout::ReachEmotes},
            {"BonusLootDetailsPopupView", &PopupsLayout::ReachBonusLoot},
            {"BattleNodeOverrideDetailsPopupView", &PopupsLayout::ReachDungeonBonus},
            {"ClubDungeonPlayersPopupView", &PopupsLayout::ReachDungeonMates},
            {"ClubDungeonDoorSelectView", &PopupsLayout::ReachDungeonDoors},
            {"ClubAvatarListPopupView", &PopupsLayout::ReachClubCrests},
            {"ClubInviteManagementPopupView", &PopupsLayout::ReachClubRequests},
            {"ClubSettingsPopupView", &PopupsLayout::ReachClubSettings},
            {"ClubAutoJoinPopupView", &PopupsLayout::ReachClubAutoJoin},
            {"ClubInvitePopupView", &PopupsLayout::ReachClubInvitation},
        };
    }

protected:
    /// The heroes' first battle, from its squad, as its first turn begins.
    void StartTheBattle(const std::string& button) {
        Tap(button);
        WaitUntil([this] { return IsFighting(); }, "the battle");
        ASSERT_TRUE(WaitForTurn()) << "the battle ends before the player's first turn. " << DescribeScreen();
        // The hand and the bars slide in as the turn begins.
        Wait(HUD_SLIDE_S);
    }

    void StartTheCampaignsBattle() {
        OpenCampaignSquad(HEROES_FIRST_BATTLE);
        ASSERT_FALSE(HasFatalFailure());
        StartTheBattle("SquadSelectView.BattleButton");
    }

    /// A card held explains its ability until the finger lifts.
    void ReachAbilityTooltip() {
        ASSERT_NO_FATAL_FAILURE(StartTheCampaignsBattle());
        const std::vector<Ref<BattleAbilityCardWidget>> cards = Cards();
        ASSERT_FALSE(cards.empty()) << DescribeScreen();
        User().Press(cards.front());
        User().Hold(TOOLTIP_HOLD_S);
        WaitForView("BattleAbilityTooltipView");
        if (judgesChangesOfShape) {
            // No window changes shape under a finger that rests on it: the finger lifts first, and the
            // battle that the explanation leaves is judged as the window changes.
            User().Release();
            WaitUntilGone("BattleAbilityTooltipView");
            CheckEveryShape();
            return;
        }
        CheckEveryShape();
        User().Release();
        Step();
    }

    /// The battle menu's list of the status effects, over the held battle.
    void ReachGlossary() {
        ASSERT_NO_FATAL_FAILURE(StartTheCampaignsBattle());
        Tap("BattleAutoBattleView.MenuButton");
        WaitForView("BattleMenuView");
        Tap("BattleMenuView.StatusEffectsButton");
        WaitForView("BattleBuffIconGlossaryView");
        Settle();
        CheckEveryShape();
    }

    /// An enemy pressed long: its name, its stats and what holds it.
    void ReachUnitDetails() {
        ASSERT_NO_FATAL_FAILURE(StartTheCampaignsBattle());
        // Only a unit under an effect has details to show: the heroes' cards are played until one is.
        const auto affected = [this]() -> Ref<BattleUnit> {
            for (const bool enemies : {true, false}) {
                for (const Ref<BattleUnit>& unit : enemies ? Enemies() : Allies()) {
                    if (!unit->Effects().empty()) {
                        return unit;
                    }
                }
            }
            return nullptr;
        };
        while (!affected() && WaitForTurn()) {
            PlayCard(0);
        }
        ASSERT_TRUE(WaitForTurn()) << "the battle ends before a unit falls under an effect. "
                                   << DescribeScreen();
        ASSERT_TRUE(affected()) << DescribeScreen();
        LongPressUnit(affected());
        WaitForView("BattleUnitDetailPopupView");
        Settle();
        CheckEveryShape();
    }

    /// An arena's battle against another player: its emotes, and their keyboard opened.
    void ReachEmotes() {
        const std::string button = OpenArenaSquad();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(StartTheBattle(button));
        WaitForView("BattleEmoteView");
        Tap("BattleEmoteView.Keyboard/_keyboardToggle");
        WaitUntil([this] { return IsShowing("BattleEmoteView.Keyboard/_emotesScrollRect"); },
                  "the emotes' keyboard");
        Settle();
        CheckEveryShape();
        // Its last row, scrolled to, stands whole above the switch that mutes them.
        const Ref<WrappedScrollRect> emotes = Find("BattleEmoteView.Keyboard/_emotesScrollRect")
                                                  ->GetSceneObject()
                                                  ->GetComponent<WrappedScrollRect>();
        ASSERT_GT(emotes->DataCount(), 4) << "too few emotes to scroll";
        emotes->GoToIndex(emotes->DataCount() - 1);
        Settle();
        CheckEveryShape();
    }

    /// The heroes' map's bonus of the moment, by its button beside the map.
    void ReachBonusLoot() {
        BecomeSeasonedPlayer();
        StartAtHome();
        OpenHeroesCampaign();
        WaitForState<CampaignGameState>();
        Settle();
        Tap("CampaignView.BonusInfoButton");
        WaitForView("BonusLootDetailsPopupView");
        Settle();
        CheckEveryShape();
    }

    /// The sample club's dungeon, from home, with its first map shown.
    void OpenTheDungeon() {
        BecomeSeasonedPlayer();
        StartAtHome();
        JoinClubFromHome(CLUB_SEARCH);
        Tap("ClubHubView.ClubDungeonButton");
        WaitForView("ClubDungeonView");
        Settle();
    }

    Ref<ClubDungeonNodeWidget> DungeonFloor(size_t floor) {
        const auto maps = Cast<WrappedScrollRect>(Find("ClubDungeonView.MapsScrollList"));
        WaitUntil(
            [&] {
                const auto map = Cast<ClubDungeonMapListItem>(maps->GetItem(0));
                return map && map->MapWidget();
            },
            "the dungeon's first map");
        return Cast<ClubDungeonMapListItem>(maps->GetItem(0))->MapWidget()->Nodes().at(floor);
    }

    /// The dungeon's bonus of the moment, by its details.
    void ReachDungeonBonus() {
        OpenTheDungeon();
        Tap("ClubDungeonView.EventDetailsButton");
        WaitForView("BattleNodeOverrideDetailsPopupView");
        Settle();
        CheckEveryShape();
    }

    /// The club mates who stand on the player's floor.
    void ReachDungeonMates() {
        OpenTheDungeon();
        Tap(DungeonFloor(PLAYERS_FLOOR)->PlayerCountButton());
        WaitForView("ClubDungeonPlayersPopupView");
        Settle();
        CheckEveryShape();
    }

    /// The player's floor won: the doors to the next, before one is chosen and once it is.
    void ReachDungeonDoors() {
        const std::string button = OpenClubDungeonSquad();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(StartTheBattle(button));
        FightToTheEnd();
        WaitForView("BattleVictoryView");
        Settle();
        Tap("BattleVictoryView.ContinueButton");
        WaitForView("ClubDungeonDoorSelectView");
        Settle();
        CheckEveryShape();
        Tap(View<ClubDungeonDoorSelectView>()->MapWidget()->Doors().at(0)->DoorButton());
        WaitUntil([this] { return IsShowing("ClubDungeonDoorSelectView.ContinueButton"); },
                  "the door chosen");
        Settle();
        CheckEveryShape();
    }

    /// The club search of a player in no club.
    void OpenTheClubSearch() {
        BecomeSeasonedPlayer();
        StartAtHome();
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
        Settle();
    }

    /// A club founded by the player, who leads it, from its founding's form.
    void FoundAClub() {
        OpenTheClubSearch();
        Tap("ClubListView.CreateClubButton");
        WaitForView("ClubCreateView");
        TypeInto("ClubCreateView.NameInput", FOUNDED_CLUB);
        TypeInto("ClubCreateView.DescriptionInput", FOUNDED_CLUBS_WORDS);
    }

    void ReachClubCrests() {
        FoundAClub();
        Tap("ClubCreateView.EditAvatarButton");
        WaitForView("ClubAvatarListPopupView");
        Settle();
        CheckEveryShape();
    }

    void OpenTheFoundedClub() {
        FoundAClub();
        Tap("ClubCreateView.CreateButton");
        WaitForView("ClubHubView");
        Settle();
    }

    /// The requests to join the new club, and the popup once each is answered.
    void ReachClubRequests() {
        OpenTheFoundedClub();
        Tap("ClubHubView.InvitesButton");
        WaitForView("ClubInviteManagementPopupView");
        Settle();
        CheckEveryShape();
        const auto requests =
            Cast<WrappedScrollRect>(Find("ClubInviteManagementPopupView.InvitesScrollRect"));
        ASSERT_GT(requests->DataCount(), 0) << DescribeScreen();
        while (requests->DataCount() > 0) {
            Tap("ClubInviteManagementPopupView.InvitesScrollRect/"
                "ClubInviteManagementListItem[0]._rejectButton");
            Settle();
        }
        WaitForText(Localize("CLUB_INVITES_MANAGEMENT_EMPTY"));
        CheckEveryShape();
    }

    /// The leader's settings, and a description left empty refused.
    void ReachClubSettings() {
        OpenTheFoundedClub();
        Tap("ClubHubView.SettingsButton");
        WaitForView("ClubSettingsPopupView");
        Settle();
        CheckEveryShape();
        TypeInto("ClubSettingsPopupView.DescriptionInput", "");
        Tap("ClubSettingsPopupView.OKButton");
        WaitUntil([this] { return IsShowing("ClubSettingsPopupView.DescriptionError"); }, "the refusal");
        Settle();
        CheckEveryShape();
    }

    void ReachClubAutoJoin() {
        OpenTheClubSearch();
        Tap("ClubListView.AutoJoinClub");
        WaitForView("ClubAutoJoinPopupView");
        Settle();
        CheckEveryShape();
    }

    /// A club's invitation, from the invites' tab.
    void ReachClubInvitation() {
        OpenTheClubSearch();
        Tap("SocialTabView.ClubInviteTab");
        WaitForView("ClubInvitesListView");
        Settle();
        Tap("ClubInvitesListView.InvitesScrollRect/ClubInvitesListItem[0]._viewInviteButton");
        WaitForView("ClubInvitePopupView");
        Settle();
        CheckEveryShape();
    }

    static constexpr float TOOLTIP_HOLD_S = 1.5f;
    static constexpr const char* FOUNDED_CLUB = "Amber Owls";
    static constexpr const char* FOUNDED_CLUBS_WORDS = "Night owls who raid at dawn.";
};

LAYOUT_CASE_BELOW_THE_TOURS(PopupsLayout, APopupOverABattleOrAClubLooksFinishedAtEveryShape);

// --- The popups of items, of loot and of the units, each reached by taps

class ItemPopupsLayout : public LayoutBelowTheTours {
public:
    /// The popups that an item, a chest's loot or a unit opens, by the view that shows them; a way of taps
    /// reaches each, with each state worth seeing. Each is laid out in English and in
    /// `BELOW_THE_TOURS_LANGUAGE`.
    static WaysBelowTheTours<ItemPopupsLayout> Ways() {
        return {
            {"CardUnlockTrackerView", &ItemPopupsLayout::ReachCardUnlocks},
            {"InventoryItemBuyView", &ItemPopupsLayout::ReachItemBuy},
            {"ItemConversionPopupView", &ItemPopupsLayout::ReachConversion},
            {"ItemCountInfoPopupView", &ItemPopupsLayout::ReachItemCounts},
            {"ItemRewardsPreviewView", &ItemPopupsLayout::ReachRewardsPreview},
            {"LootTableInfoPopupView", &ItemPopupsLayout::ReachLootTable},
            {"UnitPromotionCelebrationView", &ItemPopupsLayout::ReachPromotion},
        };
    }

protected:
    /// A player with the sample collection: units to promote and to unlock, a spell to unlock, a skin worn,
    /// and the gold to pay for them all.
    void StartWithTheCollection() {
        SetLevel(30);
        Server().Edit(&Sandbox::GiveSampleCollection);
        Give(Sample::GOLD, PACK_GOLD);
        StartAtHome();
    }

    void WaitForThePopup(std::string_view popup) {
        WaitForView(popup);
        Settle();
        CheckEveryShape();
    }

    void OpenTheShipments() {
        Tap("HomeView.ShipmentsButton");
        WaitForView("ShipmentView");
        Settle();
    }

    static std::string ShipmentOffer(int index) {
        return "ShipmentView.ItemsScrollRect/ShipmentListItem[" + std::to_string(index) + "]";
    }

    /// An offer of the shipment shown bought through its popup, and home again.
    void BuyTheOffer(int index) {
        Tap(ShipmentOffer(index));
        WaitForView("InventoryItemBuyView");
        Tap("InventoryItemBuyView.BuyButton");
        WaitUntilGone("InventoryItemBuyView");
        Settle();
    }

    /// The cards that the player can unlock now, as home shows them on the way back: first a spell alone,
    /// then two units in a row of their own under the card chosen, each chosen in turn.
    void ReachCardUnlocks() {
        // The arena's shipment and the tower's, turned so that they offer the shards of the two units that
        // the player lacks: Ixie's and Corvane's.
        Server().Edit([](Sandbox::World& world) {
            world.Number("shipments.rotation.32002") = ARENA_UNLOCKS_ROTATION;
            world.Number("shipments.rotation.32003") = TOWER_UNLOCKS_ROTATION;
        });
        StartWithTheCollection();
        // Any purchase brings the spell that the player has the shards to unlock.
        OpenTheShipments();
        BuyTheOffer(TONIC_OFFER);
        Tap("HudView.HomeButton");
        WaitForThePopup("CardUnlockTrackerView");
        ASSERT_TRUE(IsShowing("CardUnlockTrackerView.SpellListItem")) << DescribeScreen();
        Tap("CardUnlockTrackerView.CloseButton");
        WaitUntilGone("CardUnlockTrackerView");

        OpenTheShipments();
        BuyTheOffer(0);
        BuyTheOffer(1);
        Tap("ShipmentView.TabGroup/Tab[1]");
        Settle();
        BuyTheOffer(1);
        Tap("HudView.HomeButton");
        WaitForThePopup("CardUnlockTrackerView");
        const auto rows = FindAll<UnitListItem>("CardUnlockTrackerView.ScrollListItemParent");
        ASSERT_EQ(rows.size(), 2u) << DescribeScreen();
        Tap(rows.back());
        Settle();
        CheckEveryShape();
    }

    /// A shipment's offer of an item, and of a piece of gear with the units that take it.
    void ReachItemBuy() {
        StartWithTheCollection();
        OpenTheShipments();
        Tap(ShipmentOffer(TONIC_OFFER));
        WaitForThePopup("InventoryItemBuyView");
        PressBack();
        WaitUntilGone("InventoryItemBuyView");
        Tap("ShipmentView.TabGroup/Tab[1]");
        Settle();
        Tap(ShipmentOffer(FIRST_BLADE_OFFER));
        WaitForView("InventoryItemBuyView");
        ASSERT_TRUE(IsShowing("InventoryItemBuyView.UnitGearUsedByContainer")) << DescribeScreen();
        Settle();
        CheckEveryShape();
    }

    /// The hero chest bought by a player who wears its skin already: the skin comes as gold.
    void ReachConversion() {
        StartWithTheCollection();
        Tap("HomeView.StoreButton");
        WaitForView("StoreView");
        Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
        Settle();
        const std::string buy =
            "StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._buyButtons._buyWithIngameCurrencyButton";
        Tap(buy);
        Tap(buy);
        // The conversion shows over the pack's summary, once its cards have turned.
        TurnEveryCard();
        WaitForThePopup("ItemConversionPopupView");
    }

    /// What a reward of the heroes' map holds, with the amounts, and what a campaign shows off, without.
    void ReachItemCounts() {
        StartWithTheCollection();
        const Ref<CampaignWorld> world = OpenTheHeroesMapAt(FIRST_MAP_REWARD);
        const auto tile = world->GetComponentInChildren<CampaignRewardTile>();
        ASSERT_TRUE(tile && tile->Locked()) << DescribeScreen();
        Tap(tile);
        WaitForThePopup("ItemCountInfoPopupView");
        PressBack();
        WaitUntilGone("ItemCountInfoPopupView");
        ComeHome("HomeView/Rect/Dock/BattleButton");
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.GrandButton");
        WaitForState<CampaignSelectorGameState>();
        Settle();
        // A showcase item is a button of its own, of one icon.
        const auto showcase = Lists::Filter(
            FindAll<Button>("CampaignSelectorView.CampaignScrollGroup"), [](const Ref<Button>& button) {
                return button->IsActiveAndEnabled() &&
                       button->GetSceneObject()->GetComponentsInChildren<InventoryItemIconWidget>().size() ==
                           1;
            });
        ASSERT_FALSE(showcase.empty()) << DescribeScreen();
        Tap(showcase.front());
        WaitForThePopup("ItemCountInfoPopupView");
    }

    /// A tower's rewards, with its words, and a daily event's chest, with none.
    void ReachRewardsPreview() {
        StartWithTheCollection();
        OpenTheTowers();
        ASSERT_NO_FATAL_FAILURE(OpenTheFirstTowersMap());
        Tap("TowerView.InfoButton");
        WaitForThePopup("ItemRewardsPreviewView");
        PressBack();
        WaitUntilGone("ItemRewardsPreviewView");
        ComeHome("HomeView/Rect/TowerButton");
        // The daily hunt's chest, past its last tier, still to be earned.
        Tap("HomeView.DailyEventsButton");
        WaitForView("DailyEventView");
        Tap("DailyEventView.EventList/EventListItem[1]._enterButton");
        Wait(1.0f);
        const auto tiers = Cast<WrappedScrollRect>(Find("DailyEventView.EventTierList"));
        ASSERT_TRUE(tiers) << DescribeScreen();
        tiers->GoToIndex(tiers->DataCount() - 1);
        Settle();
        std::string chest;
        for (int index = 0; index < tiers->DataCount() && chest.empty(); ++index) {
            const std::string row =
                "DailyEventView.EventTierList/EventTierListItem[" + std::to_string(index) + "]";
            if (IsShowing(row + "._chestLockedRoot")) {
                chest = row + "._chestButtonLarge";
            }
        }
        ASSERT_FALSE(chest.empty()) << DescribeScreen();
        Tap(chest);
        WaitForThePopup("ItemRewardsPreviewView");
    }

    /// A raid's chest, with its own picture, and the club war's chest of each place, with its trophy.
    void ReachLootTable() {
        StartWithTheCollection();
        OpenTheRaidsRewards();
        Tap("RaidDetailsRewardsView.RewardsScrollRect/RaidRewardListItem[0]._chestButton");
        WaitForThePopup("LootTableInfoPopupView");
        ASSERT_TRUE(IsShowing("LootTableInfoPopupView.CustomImage"));
        PressBack();
        WaitUntilGone("LootTableInfoPopupView");
        ComeHome("HomeView/Rect/ClubDungeonButton");
        Tap("HomeView.SocialButton");
        WaitForView("ClubHubView");
        Tap("ClubHubView.ClubWarButton");
        WaitForView("ClubWarView");
        Tap("ClubWarView.TieredRewardsInfoButton");
        WaitForView("ClubWarRewardTiersView");
        Settle();
        // Each place's chest of a tier shows its own picture.
        for (const auto& [chest, picture] : {std::pair{"_firstPlaceChest", "ChestImageRank1"},
                                             std::pair{"_secondPlaceChest", "ChestImageRank2"},
                                             std::pair{"_thirdPlaceChest", "ChestImageRank3"}}) {
            if (View("LootTableInfoPopupView")) {
                PressBack();
                WaitUntilGone("LootTableInfoPopupView");
            }
            Tap(std::string("ClubWarRewardTiersView.RewardsScrollRect/ClubWarRewardTiersListItem[1].") +
                chest);
            WaitForThePopup("LootTableInfoPopupView");
            ASSERT_TRUE(IsShowing(std::string("LootTableInfoPopupView.") + picture)) << DescribeScreen();
        }
    }

    /// A unit of the collection promoted from its details: the new star, the stats before and after.
    void ReachPromotion() {
        StartWithTheCollection();
        PromoteFromTheCollection(Sample::ORRUN);
        CheckEveryShape();
    }

    /// From home by the collection, a unit's details and their Promote button, until the celebration's stars
    /// have popped in and its stats have counted up to their new values.
    void PromoteFromTheCollection(uint64_t unitId) {
        Tap("HomeView.InventoryButton");
        WaitForView("UnitInventoryView");
        Settle();
        const auto rows = FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect");
        const auto unit = std::ranges::find_if(rows, [unitId](const Ref<UnitInventoryListItem>& row) {
            return row->UnitDefinitionId() == unitId;
        });
        ASSERT_NE(unit, rows.end()) << DescribeScreen();
        Tap(*unit);
        WaitForView("UnitDetailsView");
        Settle();
        Tap("UnitDetailsView.PromoteButton");
        WaitForView("UnitPromotionCelebrationView");
        Wait(PROMOTION_TALLY_S);
        Settle();
    }

    /// The turns of the arena's shipment whose first two offers are the shards of Ixie and Corvane, and of
    /// the tower's whose second offer is Corvane's; and the arena's offer of tonic.
    static constexpr int64_t ARENA_UNLOCKS_ROTATION = 4;
    static constexpr int64_t TOWER_UNLOCKS_ROTATION = 3;
    static constexpr int TONIC_OFFER = 2;
    /// The offer of the tower's shipment, its second tab, of the first slot's blade.
    static constexpr int FIRST_BLADE_OFFER = 3;
    static constexpr float PROMOTION_TALLY_S = 2.0f;
};

LAYOUT_CASE_BELOW_THE_TOURS(ItemPopupsLayout, AnItemsOrAUnitsPopupLooksFinishedAtEveryShape);

/// A hero of six stars promoted to its seventh, which quickens it and changes none of the stats that the
/// celebration counts: the line that says so stands with the stats as they stay, in English and in
/// `BELOW_THE_TOURS_LANGUAGE`.
class PromotionStatesLayout : public ItemPopupsLayout {
public:
    static WaysBelowTheTours<PromotionStatesLayout> Ways() {
        return {
            {"TopStar", &PromotionStatesLayout::ReachTheTopStar},
        };
    }

protected:
    static constexpr uint64_t SIX_STARS = 6;
    /// What the seventh star asks for.
    static constexpr int64_t TOP_STAR_SHARDS = 100;
    static constexpr int64_t TOP_STAR_GOLD = 50000;

    void ReachTheTopStar();
};

void PromotionStatesLayout::ReachTheTopStar() {
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        Sandbox::GiveSampleCollection(world);
        serverproto::Unit orrun = *Sandbox::FindUnit(world, Sample::ORRUN);
        orrun.set_rarity(SIX_STARS);
        Sandbox::PutUnit(world, nullptr, orrun);
        Sandbox::SetCount(world, Sample::ShardsOf(Sample::ORRUN), TOP_STAR_SHARDS);
        Sandbox::SetCount(world, Sample::GOLD, TOP_STAR_GOLD);
    });
    StartAtHome();
    PromoteFromTheCollection(Sample::ORRUN);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(IsShowing("UnitPromotionCelebrationView.NoStatChangedContainer"));
    CheckEveryShape();
}

LAYOUT_CASE_BELOW_THE_TOURS(PromotionStatesLayout, APromotionThatChangesNoStatLooksFinishedAtEveryShape);

// --- Friendly battles, co-op invitations, friends and the player's own popups, each reached by taps

/// The popups over a battle's ways serve these too: the drop-down of a challenge stands over a battle.
class PlayersPopupsLayout : public PopupsLayout {
public:
    /// The screens and popups of the friendly battles and the co-op invitations, and the popups of the
    /// player's own flows, by the view that shows them; a way of taps reaches each, in English and in
    /// `BELOW_THE_TOURS_LANGUAGE`.
    static WaysBelowTheTours<PlayersPopupsLayout> Ways() {
        return {
            {"AlertTextView", &PlayersPopupsLayout::ReachAnAlert},
            {"BattleInviteFriendPopupView", &PlayersPopupsLayout::ReachTheCoopInvitation},
            {"BattleInviteMessageView", &PlayersPopupsLayout::ReachAFriendsCoopInvitation},
            {"FriendsGiftCelebrationView", &PlayersPopupsLayout::ReachAGiftsCelebrations},
            {"MatchmakingPopupView", &PlayersPopupsLayout::ReachTheSearches},
            {"PlayerActivityChooseRewardView", &PlayersPopupsLayout::ReachARewardsChoice},
            {"ProfileTrophyCelebrationView", &PlayersPopupsLayout::ReachATrophysCelebration},
            {"SocialPvpBattleInviteMessageView", &PlayersPopupsLayout::ReachTheDropDowns},
            {"SocialPvpLobbyView", &PlayersPopupsLayout::ReachTheFriendlyLobby},
        };
    }

protected:
    /// Checks at every shape what `show` brings up each time anew, as a notice that fades before a check of
    /// every shape would end.
    void CheckEachShapeAsItShows(const std::function<void()>& show) {
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SETTLE_S);
                show();
                CheckShape(shape);
            },
            SCREEN_HEIGHT);
        CheckRoomAcrossShapes();
    }

    /// Home's Battle button, the friendly battles and their friends, until the row of the friend who is
    /// online offers its challenge.
    void OpenTheChallenges() {
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.SocialPvpButton");
        WaitForView("SocialPvpModeView");
        Tap("SocialPvpModeView.EnterSocialPvp");
        WaitForView("FriendsView");
        WaitUntil([&] { return IsShowing(std::string(ONLINE_FRIEND) + "._challengeFriendButton"); },
                  "the challenge buttons");
        Settle();
    }

    /// The friend who is away cannot be challenged: the greyed challenge says why, over the friends, each
    /// time it is tapped. Their old challenge is answered first, which the row shows in its place.
    void ReachAnAlert() {
        SetLevel(30);
        StartAtHome();
        OpenTheChallenges();
        Tap(std::string(AWAY_FRIEND) + "._challengeRejectButton");
        WaitUntil([this] { return IsShowing(std::string(AWAY_FRIEND) + "._challengeFriendButton"); },
                  "the row anew");
        Settle();
        CheckEachShapeAsItShows([this] {
            Tap(std::string(AWAY_FRIEND) + "._challengeFriendButton");
            WaitUntil([this] { return IsShowing("AlertTextView.AlertRootRect"); }, "the alert");
            Wait(ALERT_IN_S);
        });
    }

    /// The friendly lobby over the squad screen: the invite waiting for the friend's answer, and once they
    /// have taken it up, the count-down to the battle with the bolster beside it.
    void ReachTheFriendlyLobby() {
        SetLevel(30);
        StartAtHome();
        OpenTheChallenges();
        Tap(std::string(ONLINE_FRIEND) + "._challengeFriendButton");
        WaitForView("SocialPvpLobbyView");
        WaitForView("SquadSelectView");
        WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); }, "the squad screen");
        Wait(SETTLE_S);
        ASSERT_FALSE(IsShowing("SocialPvpLobbyView.BolsterButton")) << "the friend answered too soon";
        // The friend takes the challenge up a few seconds after it is sent, sooner than the window takes each
        // other shape and back: the wait is laid out at each shape in turn, and only the lobby that the
        // answer brings is judged as the window changes.
        if (!judgesChangesOfShape) {
            CheckEveryShape();
        }
        WaitUntil([this] { return IsShowing("SocialPvpLobbyView.BolsterButton"); }, "the friend's answer");
        WaitUntil([this] { return IsShowing("SquadSelectView.OpponentContainer"); }, "the friend's squad");
        WaitUntilGone("AlertTextView");
        Settle();
        CheckEveryShape();
    }

    /// The drop-down of the friendly challenges: a friend's challenge at home, a friend come online, and the
    /// sign of a challenge that stands over a battle.
    void ReachTheDropDowns() {
        const auto dropsDown = [this](const std::string& panel) {
            WaitUntil([&] { return IsShowing("SocialPvpBattleInviteMessageView." + panel); }, panel);
            Wait(DROP_DOWN_OPEN_S);
        };
        SetLevel(30);
        StartAtHome();
        Server().Edit([](Sandbox::World& world) { Sandbox::FriendChallengesThePlayer(world, 0); });
        dropsDown("MessageObjectRoot");
        CheckEveryShape();
        Tap("SocialPvpBattleInviteMessageView.DismissInviteMessage");
        WaitUntilGone("SocialPvpBattleInviteMessageView");
        Server().Edit([](Sandbox::World& world) { Sandbox::FriendComesOnline(world, 0); });
        dropsDown("PlayerOnlineObjectRoot");
        CheckEveryShape();
        WaitUntilGone("SocialPvpBattleInviteMessageView");

        ASSERT_NO_FATAL_FAILURE(StartTheCampaignsBattle());
        Server().Edit([](Sandbox::World& world) { Sandbox::FriendChallengesThePlayer(world, 0); });
        dropsDown("InGameMessageIndicatorRoot");
        CheckEveryShape();
    }

    /// The co-op event's squad, with heroes strong enough for it.
    void OpenTheCoopSquad() {
        BecomeSeasonedPlayer();
        StartAtHome();
        OpenTheLanternsCoopSquad();
        Settle();
    }

    void OpenTheInvitation() {
        Tap("SquadSelectView.InviteFriendButton");
        WaitForView("BattleInviteFriendPopupView");
        Settle();
    }

    /// Whom to fight the co-op battle beside: the friends, none chosen and one chosen, and a player without
    /// a friend.
    void ReachTheCoopInvitation() {
        OpenTheCoopSquad();
        OpenTheInvitation();
        CheckEveryShape();
        TapText(COOP_BUSY_FRIEND);
        Settle();
        CheckEveryShape();
        PressBack();
        WaitUntilGone("BattleInviteFriendPopupView");
        Server().Edit([](Sandbox::World& world) {
            world.Record<Serverproto::FriendsListResponse>("friends").clear_friends();
        });
        OpenTheInvitation();
        CheckEveryShape();
    }

    /// The busy friend, asked to the co-op battle, declines, and asks the player in turn a little later.
    void ReachAFriendsCoopInvitation() {
        OpenTheCoopSquad();
        OpenTheInvitation();
        TapText(COOP_BUSY_FRIEND);
        Tap("BattleInviteFriendPopupView.InviteFriendButton");
        WaitForText(Localize("COOP_INVITE_DECLINED_MATCH"));
        TapText(Localize("DIALOG_OK"));
        Wait(COOP_CALL_BACK_S);
        WaitUntil([this] { return IsShowing("BattleInviteMessageView.AcceptButton"); }, "the invitation");
        Settle();
        CheckEveryShape();
    }

    /// The search of the arena for an opponent, and the co-op battle's wait for the friend asked, each held
    /// while the check looks, and cancelled.
    void ReachTheSearches() {
        const auto held = [this](const std::string& call, const std::string& tap, const char* words) {
            Server().Inject(call, Sandbox::Fault::Delay(TimeSpan::FromSeconds(SEARCH_HELD_S)));
            Tap(tap);
            WaitForView("MatchmakingPopupView");
            ASSERT_EQ(Text("MatchmakingPopupView.Label"), Localize(words));
            Settle();
            CheckEveryShape();
            Tap("MatchmakingPopupView.CancelButton");
            WaitUntilGone("MatchmakingPopupView");
            WaitUntil([this] { return !View("LoadingScrimView"); }, "the search stopped");
            Settle();
        };
        const std::string battle = OpenArenaSquad();
        held("pvp_find_match", battle, "PVP_FINDING_MATCH");
        ASSERT_FALSE(HasFatalFailure());
        ComeHome("HomeView/Rect/Dock/InventoryButton");
        OpenTheLanternsCoopSquad();
        Settle();
        OpenTheInvitation();
        TapText(COOP_WILLING_FRIEND);
        held("coop_invite_to_match", "BattleInviteFriendPopupView.InviteFriendButton",
             "COOP_WAITING_FOR_FRIEND");
    }

    /// The day's activity whose reward the player chooses, claimed from the day's activities: its choices,
    /// each with its model turning in its slot.
    void ReachARewardsChoice() {
        SetLevel(30);
        // The day's two chests opened, which the choice of a prize follows.
        constexpr uint64_t TWO_CHESTS_THEN_A_PRIZE = 9104;
        Server().Edit([](Sandbox::World& world) { EventWays::DoActivity(world, TWO_CHESTS_THEN_A_PRIZE); });
        StartAtHome();
        Tap("HomeView.DailyActivityButton");
        WaitForView("DailyActivityView");
        TapText(Localize("DAILY_ACTIVITY_PICK_REWARD"));
        Tap("DailyActivityView.ClaimButton");
        WaitForView("PlayerActivityChooseRewardView");
        WaitUntil(
            [this] {
                return FindAll<PlayerActivityChooseRewardOptionContainer>("PlayerActivityChooseRewardView")
                           .size() == 2;
            },
            "both choices");
        Settle();
        CheckEveryShape();
    }

    /// The ember trial's last tier, whose first win earns a trophy: its first two tiers won, from home by the
    /// schedule, the ember group and the trial, and its battle fought to the end. The trophy is celebrated
    /// before the results, once its model stands and the words have faded in.
    void ReachATrophysCelebration() {
        BecomeSeasonedPlayer();
        Server().Edit([](Sandbox::World& world) {
            Serverproto::EventIdentifier tier;
            tier.set_event_content_id(Sandbox::EMBER_TRIAL_ID);
            // The last tier's record, without stars, is what opens it.
            for (int index = 0; index <= EMBER_LAST_TIER; ++index) {
                tier.set_tier_index(static_cast<uint64_t>(index));
                Sandbox::ProgressAt(world, tier).set_star_count(index < EMBER_LAST_TIER ? 3 : 0);
            }
        });
        StartAtHome();
        const auto shows = [this](AEventView::EventListType list) {
            WaitUntil(
                [&] { return View<ScheduledEventView>() && View<ScheduledEventView>()->ShownList() == list; },
                "the list");
        };
        Tap("HomeView.ScheduledEventsButton");
        WaitForView("ResolvedEventMilestoneRewardsView");
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
        const std::string group = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
        Tap(group + "._activationButton");
        Wait(1.0f);
        Tap(group + "._enterButtonSmall");
        shows(AEventView::EventListType::Events);
        // The rows of a list, brought to the one that shows the entry or the tier of that index.
        const auto enter = [this](const std::string& list, const std::string& row, const std::string& button,
                                  int index) {
            Cast<WrappedScrollRect>(Find(list))->GoToIndex(index);
            Wait(0.3f);
            const auto rows = FindAll<WrappedScrollRectListItem>(list);
            for (size_t at = 0; at < rows.size(); ++at) {
                if (rows[at]->IsVisible() && rows[at]->ListItemDataIndex() == index) {
                    Tap(Format("{0}/{1}[{2}].{3}", list, row, at, button));
                    return;
                }
            }
            FAIL() << "no row of " << list << " shows " << index;
        };
        const auto* entries = View<ScheduledEventView>()->SelectedGroupEvents();
        ASSERT_TRUE(entries);
        const auto trial = std::ranges::find_if(*entries, [](const Ref<IEventModel>& entry) {
            return entry->ContentId() == Sandbox::EMBER_TRIAL_ID;
        });
        ASSERT_NE(trial, entries->end());
        enter("ScheduledEventView.EventList", "EventListItem", "_enterButton",
              static_cast<int>(trial - entries->begin()));
        shows(AEventView::EventListType::EventTiers);
        enter("ScheduledEventView.EventTierList", "EventTierListItem", "_enterBattleButton", EMBER_LAST_TIER);
        WaitForState<SquadSelectGameState>();
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsFighting(); }, "the battle");
        FightToTheEnd();
        WaitForView("ProfileTrophyCelebrationView");
        WaitUntil(
            [this] {
                return Find("ProfileTrophyCelebrationView.TrophyRoot")->GetTransform()->ChildCount() > 0;
            },
            "the trophy's model");
        WaitUntil(
            [this] {
                return Cast<CanvasGroup>(Find("ProfileTrophyCelebrationView.CanvasGroup"))->Alpha() > 0.99f;
            },
            "the words faded in");
        Settle();
        CheckEveryShape();
    }

    // --- A store gift's celebration

    /// The friends' list from home's social button, past the club's hub, once its rows have come.
    void OpenTheFriends() {
        Tap("HomeView.SocialButton");
        WaitForView("SocialTabView");
        Tap("SocialTabView.FriendsTab");
        WaitForView("FriendsView");
        WaitUntil([&] { return IsShowing(std::string(AWAY_FRIEND) + "._utilityButton"); },
                  "the friends' rows");
        Settle();
    }

    /// The gift bought for whom the player chose, and its celebration once it names them, checked.
    void BuyTheGift(const std::string& buy) {
        Tap(buy);
        WaitForView("FriendsGiftCelebrationView");
        WaitUntil([this] { return !Text("FriendsGiftCelebrationView.NameLabel").empty(); },
                  "the friend's name");
        Settle();
        CheckEveryShape();
    }

    /// Gems bought as a gift, with every name at its longest, in a club: for a friend in another club from
    /// the friend's row, by the offer's details that name them; from the store's gift tab, to which the
    /// celebration leads, for the club's leader, chosen among the club mates; and for a friend in no club.
    void ReachAGiftsCelebrations() {
        SetLevel(30);
        Server().Edit([](Sandbox::World& world) { Sandbox::JoinFirstSampleClub(world); });
        GiveLongestNames();
        StartAtHome();
        OpenTheFriends();
        Tap(std::string(ONLINE_FRIEND) + "._utilityButton");
        WaitForView("StoreItemDetailsView");
        Settle();
        CheckEveryShape();
        BuyTheGift("StoreItemDetailsView.BuyButtons._buyWithRealCurrencyButton");
        EXPECT_TRUE(IsShowing("FriendsGiftCelebrationView.ClubNameLabel"));
        EXPECT_FALSE(IsShowing("FriendsGiftCelebrationView.ClubLeaderIcon"));

        Tap("FriendsGiftCelebrationView.ContinueButton");
        WaitUntilGone("FriendsGiftCelebrationView");
        const std::string tile = "StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]";
        WaitUntil([&] { return IsShowing(tile + "._buyButtons._buyWithRealCurrencyButton"); },
                  "the gift tab");
        Settle();
        CheckEveryShape();
        Tap(tile + "._buyButtons._buyWithRealCurrencyButton");
        WaitForView("FriendsGiftView");
        const std::string leader = "FriendsGiftView.FriendsScrollRect/FriendGiftListItem[0]";
        WaitUntil([&] { return IsShowing(leader + "._selectAFriendGiftButton"); }, "the club mates");
        Settle();
        BuyTheGift(leader + "._selectAFriendGiftButton");
        EXPECT_TRUE(IsShowing("FriendsGiftCelebrationView.ClubLeaderIcon"));

        Tap("FriendsGiftCelebrationView.ContinueButton");
        WaitUntilGone("FriendsGiftCelebrationView");
        ComeHome("HomeView/Rect/Dock/InventoryButton");
        OpenTheFriends();
        Tap(std::string(AWAY_FRIEND) + "._utilityButton");
        WaitForView("StoreItemDetailsView");
        Settle();
        BuyTheGift("StoreItemDetailsView.BuyButtons._buyWithRealCurrencyButton");
        EXPECT_FALSE(IsShowing("FriendsGiftCelebrationView.ClubNameLabel"));
    }

    static constexpr const char* ONLINE_FRIEND = "FriendsView.FriendsScrollRect/FriendListItem[0]";
    static constexpr const char* AWAY_FRIEND = "FriendsView.FriendsScrollRect/FriendListItem[1]";
    /// The sample friends of the co-op battles: the first answers every invitation, the second declines and
    /// asks back a little later.
    static constexpr const char* COOP_WILLING_FRIEND = "Quillfeather";
    static constexpr const char* COOP_BUSY_FRIEND = "Bramblewick";
    /// The ember trial's last tier, the one whose first win earns its trophy.
    static constexpr int EMBER_LAST_TIER = 2;
    /// A little longer than the busy friend takes to ask back.
    static constexpr float COOP_CALL_BACK_S = 11.0f;
    /// The alert stands still for a second before it fades.
    static constexpr float ALERT_IN_S = 0.2f;
    /// The drop-down grows for 0.3 s, and stands for 4.
    static constexpr float DROP_DOWN_OPEN_S = 0.4f;
    /// Longer than a check of every shape takes.
    static constexpr int SEARCH_HELD_S = 30;
};

LAYOUT_CASE_BELOW_THE_TOURS(PlayersPopupsLayout, AFriendlyBattleOrAnInvitationLooksFinishedAtEveryShape);

}  // namespace
}  // namespace Taviolo
