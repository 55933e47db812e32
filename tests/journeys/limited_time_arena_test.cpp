// The limited-time arena from home: the arena hub's row, the arena's lobby over its squad, joining the run,
// resting units and their refresh, and the search for an opponent.

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "battle/services/battle_auto_battle_controller.h"
#include "battle/squad/hub/battle_mode_selection_game_state.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/assets/content_faults.h"
#include "engine/device/folders.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/text_graphic.h"
#include "events/arena/battle/lta_pvp_battle_game_state.h"
#include "events/arena/celebration/lta_celebrate_event_game_state.h"
#include "events/arena/celebration/lta_celebrate_event_view.h"
#include "events/arena/collection/lta_units_spells_collection_view.h"
#include "events/arena/leaderboard/lta_leaderboard_view.h"
#include "events/arena/model/lta_actions.h"
#include "events/arena/model/lta_phase_controller.h"
#include "events/arena/mutators/active_mutator_pop_up_controller.h"
#include "events/arena/preview/lta_preview_event_game_state.h"
#include "events/arena/results/lta_pvp_battle_results_game_state.h"
#include "events/arena/results/lta_pvp_battle_results_view.h"
#include "events/arena/services/lta_squad_select_controller.h"
#include "events/arena/squad/lta_squad_select_unit_slot.h"
#include "events/arena/squad/lta_squad_select_view.h"
#include "events/arena/squad/lta_unit_list_view.h"
#include "events/arena/tabs/lta_units_rewards_tab_view.h"
#include "events/arena/widgets/lta_banner_widget.h"
#include "events/model/event_domain_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/account_prefs.h"
#include "framework/tabs/tab.h"
#include "framework/tabs/tab_group.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/profile/player_profile_game_state.h"
#include "home/screen/home_game_state.h"
#include "home/services/contextual_message_controller.h"
#include "home/widgets/hud_item_component.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/social/rivals.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_list_item.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_point_overlay_toast.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "social/pvp/widgets/koth_rank_reward_list_item.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "support/action_log.h"
#include "support/battle_ways.h"
#include "support/engine/ui_driver.h"
#include "support/event_ways.h"
#include "support/sample_gamedata.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {
namespace {

constexpr int ARENA_LEVEL = 15;
constexpr uint64_t GOLD_ID = 1;
constexpr uint64_t GEMS_ID = 2;
constexpr uint64_t STAMINA_ID = 22;
constexpr uint64_t DAILY_PVP_TASK = 20001;
constexpr const char* BATTLE_BUTTON = "LtaSquadSelectView.FooterView._battleButton";
constexpr const char* VERSUS = "LtaBattleStateTransitionView";
constexpr int SQUAD_CARDS = 5;
/// The one unit that the arena's mutator names.
constexpr uint64_t MUTATED_UNIT = 1002;
constexpr uint64_t UNKNOWN_UNIT_ID = 987654;
/// How far under its chest a chest's label stands at most, of the screen's height: at 16:9 it stands about
/// half as far.
constexpr float MOST_CHEST_GAP_SHARE = 0.05f;

class LimitedTimeArena : public EventWays {
protected:
    /// Home's Battle button, the arena hub, and the arena's row, once the arena has opened.
    void OpenArena() {
        SetLevel(ARENA_LEVEL);
        StartAtHome();
        OpenArenaFromHome();
    }

    /// Game data that names no squad sequence: the squad's and the podium's slots have nothing to load, so
    /// they are ready at once, and their models stand still and say so.
    void ServeNoSquadSequence() {
        Get<GamedataDomainController>()->SetGamedata(
            SampleGamedataWith(R"({constants: [{unit_visuals: {squad_select: ""}}]})"));
        ExpectError("Could not find a fallback sequencer for type SquadSelect");
        ExpectError("Could not create a visual sequencer for type SquadSelect");
    }

    /// The player in a club, whose chat the arena's screens lead to.
    void JoinLanternKeepers() {
        Server().Edit([](Sandbox::World& world) {
            world.Player().set_club_id("sandbox-club-1");
            world.Player().set_club_name("Lantern Keepers");
            world.Player().set_club_avatar_id(14101);
            world.Player().set_club_role(Serverproto::MEMBER_ROLE);
        });
    }

    /// The row of a list of heroes that shows `unit` on the screen, or none.
    template <class Row>
    auto ShownRowOf(std::string_view list, uint64_t unit) const {
        auto rows = FindAll<Row>(list);
        std::erase_if(rows, [unit](const auto& row) {
            return !row->GetSceneObject()->IsActiveInHierarchy() || row->UnitDefinitionId() != unit;
        });
        return rows.empty() ? typename decltype(rows)::value_type{} : rows.front();
    }

    /// The texts of the labels of a row that are on the screen.
    template <class Row>
    static std::vector<std::string> ShownTexts(const Row& row) {
        std::vector<std::string> shown;
        for (const Ref<Label>& label : row->template GetComponentsInChildren<Label>()) {
            if (label->GetSceneObject()->IsActiveInHierarchy()) {
                shown.push_back(label->Text());
            }
        }
        return shown;
    }

    /// The hero picker of a squad slot, left open, at the row that shows `unit`, or none.
    auto OpenThePickerAt(const Ref<LtaSquadSelectUnitSlot>& slot, uint64_t unit) {
        Tap(slot->Button());
        WaitForView("LtaUnitListView");
        Settle();
        return ShownRowOf<LtaUnitListItem>("LtaUnitListView.ScrollRect", unit);
    }

    /// The arena's tabs over its squad, by the lobby's units button.
    void OpenTheArenasTabs() {
        Tap("LtaPvpLobbyView.UnitsButton");
        WaitForView("LtaUnitsRewardsTabFooterView");
        Settle();
    }

    /// The results of a battle of the arena that no battle led to: no players, units or points.
    static Ref<LtaPvpBattleResultsGameState::TransitionContext> BareResults(
        const Message<Serverproto::LimitedTimeArena>& arena, bool victory, bool draw) {
        using Context = LtaPvpBattleResultsGameState::TransitionContext;
        return New<Context>(arena, victory, draw, nullptr, nullptr, Context::Units{}, Context::Units{},
                            Context::DeathReports{}, Context::Points{}, nullptr, std::nullopt);
    }

    void OpenArenaFromHome() {
        OpenLimitedTimeArenaLobby();
        Wait(1);
    }

    /// The arena's squad for a player of the run whose hero `unit` has fought its free battles and rests for
    /// two hours, with stamina to refresh it: the hero's slot, or none if the squad does not show it.
    /// Taps the battle button twice, each time short of `item`: the popup that it opens shows `shortOf`, and
    /// its `button` to get more shows the first time, as the sample links it, and not the second, with the
    /// item's way to get more naming a unit that the game data does not hold.
    void ExpectAWayToGetMoreOnlyWhereItLeads(uint64_t item, const std::string& popup,
                                             const std::string& shortOf, const std::string& button) {
        for (const bool planted : {false, true}) {
            SCOPED_TRACE(planted ? "a link to a unit that is not there" : "the sample's link");
            if (planted) {
                Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(
                    "{inventory_item: [{id: " + std::to_string(item) +
                    R"(, get_more_deep_link_location: "UnitDetails", get_more_deep_link_sublocation: "987654"}]})"));
            }
            Tap(BATTLE_BUTTON);
            WaitForView(popup);
            Settle();
            ASSERT_TRUE(IsShowing(popup + "." + shortOf));
            EXPECT_EQ(IsShowing(popup + "." + button), !planted);
            PressBack();
            WaitUntilGone(popup);
        }
    }

    Ref<LtaSquadSelectUnitSlot> OpenArenaWithARestingUnit(uint64_t unit) {
        Server().Edit([unit](Sandbox::World& world) {
            const std::string arena = "lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".";
            world.Number(arena + "joined") = 1;
            world.Number(arena + std::to_string(unit) + ".battled") = 3;
            world.Number(arena + std::to_string(unit) + ".cooldown") =
                static_cast<int64_t>(world.Now() + Sandbox::TIDE_DELAY_S + 2 * 60 * 60);
        });
        Give(STAMINA_ID, 30);
        OpenArena();
        const auto view = View<LtaSquadSelectView>();
        if (!view) {
            return nullptr;
        }
        for (const auto& slot : view->UnitSlots()) {
            if (slot->UnitId() == unit) {
                return Cast<LtaSquadSelectUnitSlot>(slot);
            }
        }
        return nullptr;
    }

    /// The arena's row while the arena is still to come.
    void OpenPreview() {
        SetLevel(ARENA_LEVEL);
        StartAtHome();
        TapTheLimitedTimeArenaRow();
        WaitForState<LtaPreviewEventGameState>();
        WaitForView("LtaUnitsRewardsTabView");
        WaitForView("LtaUnitsSpellsCollectionView");
        Settle();
    }

    /// The arena's row once its run has ended, for a player who fought in it.
    void OpenCelebration() {
        EndTheRun();
        SetLevel(ARENA_LEVEL);
        StartAtHome();
        OpenCelebrationFromHome();
    }

    /// The arena's run has ended, for a player who fought in it, by default in a club, whose place on the
    /// board of clubs earns a chest too.
    void EndTheRun(bool inAClub = true) {
        Server().Edit([](Sandbox::World& world) {
            constexpr int64_t DAY_S = 24 * 60 * 60;
            world.Number("events.schedule_start") = static_cast<int64_t>(world.Now()) -
                                                    static_cast<int64_t>(Sandbox::TIDE_DELAY_S) - 3 * DAY_S -
                                                    3600;
            world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".joined") = 1;
        });
        if (inAClub) {
            JoinLanternKeepers();
        }
    }

    /// The run's chests, by their board, as the gems and gold of each: what the client holds and shows.
    void ExpectTheChests(const std::map<std::string, std::pair<int64_t, int64_t>>& expected) {
        const auto status = Get<EventDomainController>()->GetLtaStatus(Sandbox::CINDER_ARENA_ID);
        ASSERT_TRUE(status);
        std::map<std::string, std::pair<int64_t, int64_t>> held;
        for (const auto& pending : status->pending_rewards()) {
            auto& [gems, gold] = held[pending.reward_id()];
            for (const auto& item : pending.rewards()) {
                (item.item_id() == GEMS_ID ? gems : gold) += static_cast<int64_t>(item.count());
            }
        }
        EXPECT_EQ(held, expected);
        EXPECT_EQ(ShownChests().size(), expected.size());
    }

    void OpenCelebrationFromHome() {
        TapTheLimitedTimeArenaRow();
        WaitForState<LtaCelebrateEventGameState>();
        WaitForView("LtaCelebrateEventView");
        WaitForView("LtaPvpLobbyView");
        Settle();
    }

    std::vector<Ref<LtaPvpChestSlot>> ShownChests() const {
        std::vector<Ref<LtaPvpChestSlot>> shown;
        if (const auto view = View<LtaCelebrateEventView>()) {
            for (const auto& slot : view->PvpChestSlots()) {
                if (slot->GetSceneObject()->IsActiveInHierarchy()) {
                    shown.push_back(slot);
                }
            }
        }
        return shown;
    }

    /// The names of the buttons that a tap reaches now and that read `words`: a shown text of those words
    /// stands over the button's middle, within it or laid over it.
    std::vector<std::string> ReachableButtonsReading(const std::string& words) const {
        std::vector<std::string> reading;
        const auto labels = Lists::Filter(
            ShownLabels(), [&words](const Ref<TextGraphic>& label) { return label->PlainText() == words; });
        for (const Ref<Selectable>& control : Reachable()) {
            const Vector2 middle = OnScreen(control).Center();
            if (Lists::Any(labels, [middle](const Ref<TextGraphic>& label) {
                    return OnScreen(label).Contains(middle);
                })) {
                reading.push_back(control->GetSceneObject()->Name());
            }
        }
        return reading;
    }

    /// Taps a greyed control: the texts of the alerts that it raised, once it has sent nothing.
    std::vector<std::string> TapOnGreyed(const std::string& control) {
        EXPECT_FALSE(Cast<Selectable>(Find(control))->IsInteractable());
        const auto alerts = New<ActionLog<DAlertTextAction>>();
        Get<DispatchSystem>()->Register(alerts.Get());
        Server().ClearCalls();
        Tap(control);
        Settle();
        Get<DispatchSystem>()->Unregister(alerts.Get());
        EXPECT_THAT(Server().Calls(), testing::IsEmpty());
        return Lists::Transform(alerts->All<DAlertTextAction>(),
                                [](const auto& alert) { return alert.Text; });
    }

    void Join() {
        Tap(BATTLE_BUTTON);
        WaitForView("LtaJoinPopUpView");
        Tap("LtaJoinPopUpView.JoinButton");
        WaitUntilGone("LtaJoinPopUpView");
        Settle();
    }

    std::string BattleButtonText() const { return Text(std::string(BATTLE_BUTTON) + "._label"); }

    /// A tab of the arena's tabbed popup, by its category, or by its sub-tab index in the current one.
    void TapCategory(LtaTabCategory category) {
        const auto tabs = View<LtaUnitsRewardsTabView>();
        ASSERT_TRUE(tabs);
        const Ref<UI::Tab> tab = tabs->CategoryTab(category);
        ASSERT_TRUE(tab);
        Tap(tab->GetButton());
        Settle();
    }

    void TapSubTab(const Ref<UI::TabGroup>& group, int index) {
        ASSERT_TRUE(group && group->GetTab(index));
        Tap(group->GetTab(index)->GetButton());
        Settle();
    }

    /// The arena's own versus screen: spells face down, no league or hill standing, and the sign of the
    /// arena's mutator on the one unit that it names.
    void ExpectTheArenasVersusScreen() {
        WaitForView(VERSUS);
        EXPECT_FALSE(View("RemoteBattleStateTransitionView"));
        Wait(1.2f);
        PhotographAtEveryShape("lta_versus");
        EXPECT_TRUE(IsShowing(std::string(VERSUS) + ".VersusIcon"));
        EXPECT_FALSE(IsShowing(std::string(VERSUS) + ".CoopIcon"));
        EXPECT_TRUE(FindAll<SpellListItem>(VERSUS).empty());
        int marked = 0;
        for (const char* side : {".LocalPlayerContainer", ".RemotePlayerContainer"}) {
            const std::string panel = std::string(VERSUS) + side;
            EXPECT_FALSE(IsShowing(panel + "._pvpStatsContainer"));
            EXPECT_FALSE(IsShowing(panel + "._kothStatsContainer"));
            for (int i = 0; i < SQUAD_CARDS; ++i) {
                const std::string widget = Format("{0}._mutatorWidgets[{1}]", panel, i);
                const auto unit = Cast<UnitListItem>(Find(widget + ".UnitItem"));
                ASSERT_TRUE(unit);
                const bool named = unit->UnitDefinitionId() == MUTATED_UNIT;
                // The arena's mutator brings no picture of its own, so the built-in sign stands for it.
                EXPECT_EQ(IsShowing(widget + ".Icon._defaultIcon"), named) << widget;
                EXPECT_FALSE(IsShowing(widget + ".Icon._dataIcon")) << widget;
                marked += named ? 1 : 0;
            }
        }
        EXPECT_GT(marked, 0);
    }

    /// A player of the run in the arena's battle, once the versus screen has gone.
    void StartArenaBattle(const std::function<void()>& beforeBattle = {}) {
        Server().Edit([](Sandbox::World& world) {
            world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".joined") = 1;
        });
        OpenArena();
        if (beforeBattle) {
            beforeBattle();
        }
        Tap(BATTLE_BUTTON);
        WaitForArenaBattle();
    }

    void WaitForArenaBattle() {
        WaitUntil(
            [this] {
                return IsIn<LtaPvpBattleGameState>() && !View("BattleStateTransitionView") && !View(VERSUS);
            },
            "the arena battle");
    }

    /// Each squad on the results shows as fallen the units that the battle's end reports dead for its own
    /// player: each player numbers its own units, so an id alone would mark the other squad's too.
    void ExpectEachSquadsOwnFallen() {
        const std::string battleId = Server()
                                         .LastRequest<Serverproto::LimitedTimeArenaBattleResultRequest>(
                                             "limited_time_arena_battle_result")
                                         .battle_id();
        std::set<std::pair<uint32_t, uint64_t>> fallen;
        Server().Edit([&](Sandbox::World& world) {
            std::map<std::pair<uint32_t, uint32_t>, uint64_t> definitions;
            for (const auto& player : Sandbox::HostedSetup(world, battleId).players()) {
                for (const auto& squad : player.squads()) {
                    for (const auto& unit : squad.units()) {
                        definitions[{player.player_id(), unit.bootstrap_unique_id()}] = unit.definition_id();
                    }
                }
            }
            for (const auto& death :
                 Sandbox::BattleOutcome(world, battleId, {Gamedata::GameMode::GAME_MODE_LIMITED_TIME_ARENA})
                     .unit_death_reports()) {
                fallen.insert({death.player_id(), definitions[{death.player_id(), death.entity_id()}]});
            }
        });
        ASSERT_FALSE(fallen.empty());
        for (const auto& [side, player] : {std::pair{"LocalPlayer", Sandbox::OWN_PLAYER_ID},
                                           std::pair{"OtherPlayer", Sandbox::ENEMY_PLAYER_ID}}) {
            const std::string list = Format("LtaPvpBattleResultsView.{0}.UnitScrollView", side);
            const auto rows = FindAll<LtaPvpBattleResultsUnitListItem>(list);
            ASSERT_FALSE(rows.empty()) << side;
            for (size_t i = 0; i < rows.size(); ++i) {
                const uint64_t unit = rows[i]->UnitDefinitionId();
                EXPECT_EQ(
                    IsShowing(Format("{0}/LtaPvpBattleResultsUnitListItem[{1}]._unitDeadNode", list, i)),
                    fallen.contains({player, unit}))
                    << side << " " << unit;
            }
        }
    }

    int UnitRows() const {
        const auto collection = View<LtaUnitsSpellsCollectionView>();
        return collection ? collection->Fields().UnitListScrollRect->DataCount() : -1;
    }
};

// Through its run the lobby shows the arena's board; in its last hours, which hide the board until the end,
// it shows the arena's rewards in its place.
TEST_F(LimitedTimeArena, InTheLastHoursOfItsRunTheLobbyShowsItsRewardsWhereItsBoardStood) {
    OpenArena();
    EXPECT_TRUE(IsShowing("LtaPvpLobbyView.LeaderBoardRoot"));
    EXPECT_FALSE(IsShowing("LtaPvpLobbyView.RewardsRoot"));
    Server().Edit(&BringTheArenaToItsHiddenBoard);
    Restart();
    TapTheLimitedTimeArenaRow();
    WaitForView("LtaPvpLobbyView");
    Wait(1);
    EXPECT_FALSE(IsShowing("LtaPvpLobbyView.LeaderBoardRoot"));
    EXPECT_TRUE(IsShowing("LtaPvpLobbyView.RewardsRoot")) << DescribeScreen();
}

// An arena that tells nothing of itself offers no information in its join popup, which would open empty.
TEST_F(LimitedTimeArena, AnArenaWithoutInformationOffersNoneWhenJoined) {
    OpenArena();
    Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID)->set_info_body_key("");
    Tap(BATTLE_BUTTON);
    WaitForView("LtaJoinPopUpView");
    Settle();
    EXPECT_FALSE(IsShowing("LtaJoinPopUpView.EventInfoButton"));
    EXPECT_TRUE(IsShowing("LtaJoinPopUpView.JoinButton"));
}

TEST_F(LimitedTimeArena, AJoinedPlayerSearchesWithTheArenasOwnSquad) {
    OpenArena();
    EXPECT_EQ(Text("LtaPvpLobbyView.TitleLabel"), Localize("LTA_PVP_LOBBY"));
    EXPECT_THAT(Server().Calls(), testing::Contains("get_limited_time_arena_statuses"));
    EXPECT_EQ(BattleButtonText(), Localize("LTA_JOIN_EVENT"));
    PhotographAtEveryShape("lta_squad_join");

    // Outside a club there is no club chat to open.
    EXPECT_FALSE(IsShowing("LtaSquadSelectView.FooterView._chatWidget"));
    const int64_t goldBefore = Get<PlayerDomainController>()->GetItemCount(GOLD_ID);
    Tap(BATTLE_BUTTON);
    WaitForView("LtaJoinPopUpView");
    PhotographAtEveryShape("lta_join_popup");
    Tap("LtaJoinPopUpView.EventInfoButton");
    WaitForView("LtaInfoPopUpView");
    EXPECT_EQ(Text("LtaInfoPopUpView.InfoBodyLabel").substr(0, 20),
              Localize("LTA_CINDER_ARENA_INFO").substr(0, 20));
    PressBack();
    WaitUntilGone("LtaInfoPopUpView");
    Tap("LtaJoinPopUpView.JoinButton");
    WaitUntilGone("LtaJoinPopUpView");
    Settle();
    EXPECT_THAT(Server().Calls(), testing::Contains("limited_time_arena_registration"));
    EXPECT_TRUE(Get<EventDomainController>()->GetHasPlayerJoinedLta(Sandbox::CINDER_ARENA_ID));
    EXPECT_EQ(BattleButtonText(), Localize("SQUAD_SELECT_BATTLE"));
    EXPECT_LT(Get<PlayerDomainController>()->GetItemCount(GOLD_ID), goldBefore);
    PhotographAtEveryShape("lta_squad_battle");

    Tap(BATTLE_BUTTON);
    ExpectTheArenasVersusScreen();
    const auto analytics = WatchAnalytics();
    WaitUntil(
        [this] {
            return IsIn<LtaPvpBattleGameState>() && !View("BattleStateTransitionView") && !View(VERSUS);
        },
        "the arena battle");
    const auto request = Server().LastRequest<Serverproto::LimitedTimeArenaBattleStartRequest>(
        "limited_time_arena_battle_start");
    EXPECT_EQ(request.limited_time_arena().definition_id(), Sandbox::CINDER_ARENA_ID);
    EXPECT_EQ(request.squad_save().game_mode(),
              static_cast<int32_t>(Gamedata::GameMode::GAME_MODE_LIMITED_TIME_ARENA));
    ASSERT_FALSE(request.units().empty());
    for (const uint64_t unitId : request.units()) {
        EXPECT_GE(unitId, 1001u);
        EXPECT_LE(unitId, 1008u);
    }

    FightToTheEnd();
    WaitForView("LtaPvpBattleResultsView");
    Settle();
    ExpectUnaskedAdEndsChangeNothing("the arena's results");
    EXPECT_THAT(Server().Calls(), testing::Contains("limited_time_arena_battle_result"));
    const DKelvoSdkLogEventAction completed = BattleCompleted(*analytics);
    EXPECT_THAT(completed.Data.at("BATTLE_OUTCOME").As<std::string>(), testing::AnyOf("Win", "Lose"));
    EXPECT_TRUE(completed.Data.contains("PLAY_SPEED"));
    const std::string outcome = Text("LtaPvpBattleResultsView.ResultsLabel");
    EXPECT_TRUE(outcome == Localize("BATTLE_RESULTS_VICTORY") ||
                outcome == Localize("BATTLE_RESULTS_DEFEAT") || outcome == Localize("BATTLE_RESULTS_DRAW"));
    EXPECT_EQ(Text("LtaPvpBattleResultsView.ConfirmButtonLabel"), Localize("LTA_PVP_BATTLE_RESULTS_LOBBY"));
    EXPECT_GT(Get<PlayerDomainController>()->GetItemCount(Sandbox::ARENA_POINTS_ID), 0);
    ExpectEachSquadsOwnFallen();
    PhotographAtEveryShape("lta_results");
    // Outside a club the results offer no club chat.
    EXPECT_FALSE(IsShowing("LtaPvpBattleResultsView.ChatWidget"));

    // The squad's units have fought once more; back in the arena, its screen shows them as they stand.
    Tap("LtaPvpBattleResultsView.ConfirmButton");
    WaitForState<SquadSelectGameState>();
    WaitForView("LtaSquadSelectView");
    Settle();
    EXPECT_EQ(BattleButtonText(), Localize("SQUAD_SELECT_BATTLE"));
}

// The points of a battle count each of the squad's heroes that stood at its end, however many fought, and the
// arena's bonus heroes that fought earn their bonus; the arena points granted are the sum the rows show.
TEST_F(LimitedTimeArena, ABattlesPointsCountTheWholeSquadAndItsBonusHeroes) {
    constexpr uint64_t BONUS_UNIT = 1002;
    StartArenaBattle();
    const int64_t pointsBefore = Get<PlayerDomainController>()->GetItemCount(Sandbox::ARENA_POINTS_ID);
    const auto start = Server().LastRequest<Serverproto::LimitedTimeArenaBattleStartRequest>(
        "limited_time_arena_battle_start");
    ASSERT_GT(start.units_size(), 3) << "a squad larger than three shows what a count of three misses";
    ASSERT_THAT(start.units(), testing::Contains(BONUS_UNIT));
    FightToTheEnd();
    WaitForView("LtaPvpBattleResultsView");
    Settle();

    const std::string battleId =
        Server()
            .LastRequest<Serverproto::LimitedTimeArenaBattleResultRequest>("limited_time_arena_battle_result")
            .battle_id();
    size_t standing = 0;
    Server().Edit([&](Sandbox::World& world) {
        std::set<uint32_t> own;
        for (const auto& player : Sandbox::HostedSetup(world, battleId).players()) {
            for (const auto& squad : player.squads()) {
                for (const auto& unit : squad.units()) {
                    if (player.player_id() == Sandbox::OWN_PLAYER_ID) {
                        own.insert(unit.bootstrap_unique_id());
                    }
                }
            }
        }
        for (const auto& death :
             Sandbox::BattleOutcome(world, battleId, {Gamedata::GameMode::GAME_MODE_LIMITED_TIME_ARENA})
                 .unit_death_reports()) {
            if (death.player_id() == Sandbox::OWN_PLAYER_ID) {
                own.erase(death.entity_id());
            }
        }
        standing = own.size();
    });

    std::map<std::string, std::string> shown;
    const std::string list = "LtaPvpBattleResultsView.CombatPointsScrollView";
    const auto results = View<LtaPvpBattleResultsView>();
    ASSERT_TRUE(results);
    const int rows = results->Fields().CombatPointsScrollView->DataCount();
    int64_t total = 0;
    for (int i = 0; i < rows; ++i) {
        const std::string row = Format("{0}/LtaCombatPointsListItem[{1}]", list, i);
        const std::string points = Text(row + "._pointsLabel");
        shown[Text(row + "._pointsTypeLabel")] = points;
        total += std::stoll(points);
    }
    EXPECT_EQ(shown[Localize("COMBAT_POINT_TYPE_SURVIVINGUNITS")], std::to_string(standing * 5));
    EXPECT_EQ(shown[Localize("COMBAT_POINT_TYPE_BONUSSPECIALUNITS")], "50");
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sandbox::ARENA_POINTS_ID) - pointsBefore, total);
}

// The arena's battles earn its challenge's points: a win's answer tells the arena points that it grants as
// earned in the arena's run, and the run's standing holds them, on the server and on the device. A
// challenge of an arena announces its points on the arena's own screens, with no toast.
TEST_F(LimitedTimeArena, AWonBattlesPointsAddToTheArenasChallengeStanding) {
    const auto standing = [this] {
        std::optional<Serverproto::LeaderboardChallengeStatus> kept;
        Server().Edit([&kept](Sandbox::World& world) {
            Serverproto::GetCurrentLeaderboardChallengesResponse answer;
            Sandbox::Answer(world, "get_current_leaderboard_challenges",
                            Serverproto::GetCurrentLeaderboardChallengesRequest(), answer);
            for (const Serverproto::LeaderboardChallengeStatus& status : answer.current_statuses()) {
                if (status.challenge_id() == Sandbox::CINDER_ARENA_CHALLENGE_ID) {
                    kept = status;
                }
            }
        });
        return kept;
    };
    JoinLanternKeepers();
    Server().Edit([](Sandbox::World& world) {
        RaiseToWinning(world, {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008});
    });
    StartArenaBattle();
    const std::optional<Serverproto::LeaderboardChallengeStatus> before = standing();
    ASSERT_TRUE(before) << "the open arena's challenge has a standing";
    const auto earned = Watch<DLeaderboardChallengePointsEarnedAction>();
    const int64_t pointsBefore = Get<PlayerDomainController>()->GetItemCount(Sandbox::ARENA_POINTS_ID);
    EXPECT_EQ(before->personal_score_info().points(), pointsBefore);
    FightToTheEnd();
    WaitForView("LtaPvpBattleResultsView");
    Settle();
    ASSERT_EQ(Text("LtaPvpBattleResultsView.ResultsLabel"), Localize("BATTLE_RESULTS_VICTORY"));
    const int64_t won = Get<PlayerDomainController>()->GetItemCount(Sandbox::ARENA_POINTS_ID) - pointsBefore;
    ASSERT_GT(won, 0);

    const uint64_t runStart =
        Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID)->start_time();
    ASSERT_EQ(earned->Actions.size(), 1u);
    const auto told = std::any_cast<DLeaderboardChallengePointsEarnedAction>(earned->Actions.front());
    EXPECT_EQ(told.ChallengeID, Sandbox::CINDER_ARENA_CHALLENGE_ID);
    EXPECT_EQ(told.StartTime, runStart);
    EXPECT_EQ(told.EarnedCount, won);

    const std::optional<Serverproto::LeaderboardChallengeStatus> after = standing();
    ASSERT_TRUE(after);
    const auto [definition, status] = Get<LeaderboardChallengeDomainController>()->GetLeaderboardChallenge(
        Sandbox::CINDER_ARENA_CHALLENGE_ID, runStart);
    ASSERT_TRUE(definition && status);
    for (const auto& [board, kept, shown] :
         {std::tuple{"personal", after->personal_score_info(), status->personal_score_info()},
          std::tuple{"global", after->global_score_info(), status->global_score_info()},
          std::tuple{"club", after->club_score_info(), status->club_score_info()}}) {
        EXPECT_EQ(kept.points(), pointsBefore + won) << "the server keeps what it told, " << board;
        EXPECT_EQ(shown.points(), pointsBefore + won) << "the device adds what it was told, " << board;
    }
    EXPECT_TRUE(!View("ToastView") || FindAll<LeaderboardChallengePointOverlayToast>("ToastView").empty());
}

/// Without its result the battle has nothing to show: the player is taken home.
TEST_F(LimitedTimeArena, ABattleWhoseResultCannotBeHadEndsAtHome) {
    constexpr const char* AUTO_PREF = "autobattle-enabled-pvp";
    constexpr const char* SPEED_PREF = "autobattle-speed-pvp";
    StartArenaBattle([this] {
        Get<AccountPrefs>()->SetPlayerBool(AUTO_PREF, true);
        Get<AccountPrefs>()->SetPlayerInt(SPEED_PREF, static_cast<int>(AutoBattle::Speed::Low));
    });
    // The arena's battles run at their one speed, with no rounds counted, and while the arena's retreat is
    // held back the menu says why. Auto play starts off whatever the player last chose.
    ASSERT_TRUE(WaitForTurn());
    EXPECT_FALSE(InBattle<BattleAutoBattleController>()->AutoBattleEnabled());
    EXPECT_EQ(InBattle<BattleAutoBattleController>()->Speed(), AutoBattle::Speed::High);
    EXPECT_FALSE(IsShowing("BattleAutoBattleView.SpeedButton"));
    EXPECT_FALSE(IsShowing("BattleAutoBattleView.RoundLabel"));
    Tap("BattleAutoBattleView.MenuButton");
    WaitForView("BattleMenuView");
    EXPECT_FALSE(Cast<Selectable>(Find("BattleMenuView.QuitButton"))->IsInteractable());
    EXPECT_EQ(Text("BattleMenuView.QuitDisabledLabel"), Localize("LTA_BATTLE_QUIT_DISABLED"));
    PhotographAtEveryShape("lta_battle_menu");
    Tap("BattleMenuView.ResumeButton");
    WaitUntilGone("BattleMenuView");
    const auto analytics = WatchAnalytics();
    Server().Inject("limited_time_arena_battle_result", Fault::Fail(Serverproto::Error));
    ExpectError("Request battle results call failed, code: ");
    FightToTheRefusedResult();
    EXPECT_THAT(Server().Calls(), testing::Contains("limited_time_arena_battle_result"));
    EXPECT_FALSE(View("LtaPvpBattleResultsView"));
    EXPECT_FALSE(IsIn<LtaPvpBattleResultsGameState>());
    // Neither choice was written back.
    EXPECT_TRUE(Get<AccountPrefs>()->GetPlayerBool(AUTO_PREF));
    EXPECT_EQ(Get<AccountPrefs>()->GetPlayerInt(SPEED_PREF), static_cast<int>(AutoBattle::Speed::Low));
    // Nothing came back to report.
    for (const auto& event : analytics->All<DKelvoSdkLogEventAction>()) {
        EXPECT_NE(event.St2, "BATTLE_COMPLETED");
    }
}

/// A battle fought as the arena's run ends comes to its results after the end: they say that the arena has
/// ended instead of counting down to it, and lead into the arena's celebration.
TEST_F(LimitedTimeArena, AResultThatComesAfterTheArenasEndSaysItHasEndedAndLeadsToTheCelebration) {
    StartArenaBattle();
    ASSERT_TRUE(WaitForTurn());
    const auto arena = Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(arena);
    Skip(Chronos::FromServerTimestampS(arena->end_time()) - Chronos::SyncedRealTimeUtc() +
         TimeSpan::FromMinutes(1));
    FightToTheEnd();
    WaitForView("LtaPvpBattleResultsView");
    Settle();
    EXPECT_TRUE(IsShowing("LtaPvpBattleResultsView.LtaHasEndedLabel"));
    EXPECT_EQ(Text("LtaPvpBattleResultsView.LtaHasEndedLabel"), Localize("LTA_PVP_MODE_EVENT_ENDED"));
    EXPECT_FALSE(IsShowing("LtaPvpBattleResultsView.LtaEndsInTimeLabel"));
    EXPECT_EQ(Text("LtaPvpBattleResultsView.ConfirmButtonLabel"), Localize("LTA_PVP_BATTLE_RESULTS_LOBBY"));
    PhotographAtEveryShape("lta_results_after_the_end");
    Tap("LtaPvpBattleResultsView.ConfirmButton");
    WaitForState<LtaCelebrateEventGameState>();
    WaitForView("LtaCelebrateEventView");
}

/// Once the arena's retreat is open to the player, leaving the battle forfeits it on the battle server, which
/// ends it as the player's loss; the analytics tell the forfeit from a loss fought out.
TEST_F(LimitedTimeArena, ARetreatForfeitsTheBattleOnTheBattleServer) {
    Server().Edit(
        [](Sandbox::World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::LtaRetreat); });
    StartArenaBattle();
    ASSERT_TRUE(WaitForTurn());
    const auto analytics = WatchAnalytics();
    Tap("BattleAutoBattleView.MenuButton");
    WaitForView("BattleMenuView");
    EXPECT_FALSE(IsShowing("BattleMenuView.QuitDisabledLabel"));
    Tap("BattleMenuView.QuitButton");
    Tap("DialogView.CancelButton");
    WaitForTheEnd();
    WaitForView("LtaPvpBattleResultsView");
    Settle();
    EXPECT_EQ(BattleCompleted(*analytics).Data.at("BATTLE_OUTCOME").As<std::string>(), "Forfeit");
    EXPECT_EQ(Text("LtaPvpBattleResultsView.ResultsLabel"), Localize("BATTLE_RESULTS_DEFEAT"));
    PhotographAtEveryShape("lta_results_forfeit");
}

/// A battle that the app's end cut off is taken up again at the next start. Its arena and standing are read
/// again before its result; its start was never reported here, so neither is its end.
TEST_F(LimitedTimeArena, ABattleCutOffByTheAppsEndIsResumedAtTheNextStartAndEndsOnItsResults) {
    StartArenaBattle();
    ASSERT_TRUE(WaitForTurn());
    PlayCard(0);
    Kill();
    Server().ClearCalls();
    Launch();
    WaitForArenaBattle();
    const auto analytics = WatchAnalytics();
    FightToTheEnd();
    WaitForView("LtaPvpBattleResultsView");
    Settle();

    const std::vector<std::string> calls = Server().Calls();
    const auto at = [&calls](const char* call) { return std::ranges::find(calls, call) - calls.begin(); };
    const auto result = at("limited_time_arena_battle_result");
    ASSERT_LT(result, std::ssize(calls));
    EXPECT_LT(at("get_current_limited_time_arenas"), result);
    EXPECT_LT(at("get_limited_time_arena_statuses"), result);
    EXPECT_LT(at("get_current_limited_time_arenas"), at("get_limited_time_arena_statuses"));
    for (const auto& event : analytics->All<DKelvoSdkLogEventAction>()) {
        EXPECT_NE(event.St2, "BATTLE_COMPLETED");
    }
    EXPECT_EQ(Text("LtaPvpBattleResultsView.ConfirmButtonLabel"), Localize("LTA_PVP_BATTLE_RESULTS_LOBBY"));
    // The arena came back with the battle, so the results lead back into it.
    Tap("LtaPvpBattleResultsView.ConfirmButton");
    WaitForState<SquadSelectGameState>();
    WaitForView("LtaSquadSelectView");
}

/// A resumed battle whose arena was not kept beside it has no arena to show its results in: its result is
/// still asked for, and the player is taken home.
TEST_F(LimitedTimeArena, AResumedBattleWhoseArenaWasNotKeptEndsAtHome) {
    StartArenaBattle();
    ASSERT_TRUE(WaitForTurn());
    Kill();
    const std::filesystem::path arena =
        Folders::Cache() / Format("mplta.extra.{0}.cache", Server().Player().id());
    ASSERT_TRUE(std::filesystem::remove(arena));
    Server().ClearCalls();
    Launch();
    WaitForArenaBattle();
    ExpectError("Invalid LTA data, abort back to home state.");
    FightToTheEnd();
    WaitForHome();
    EXPECT_THAT(Server().Calls(), testing::Contains("limited_time_arena_battle_result"));
    EXPECT_FALSE(IsIn<LtaPvpBattleResultsGameState>());
}

/// A resumed battle whose screen is left while its arena is read again: its result is still asked for, so
/// that the server can close the battle and the player keeps what it brought.
TEST_F(LimitedTimeArena, AResumedBattleLeftWhileItsArenaIsReadAgainStillAsksForItsResult) {
    StartArenaBattle();
    ASSERT_TRUE(WaitForTurn());
    PlayCard(0);
    Kill();
    Launch();
    WaitForArenaBattle();
    LeaveWhileTheEndIsReported("get_current_limited_time_arenas", 3);
    WaitUntil([this] { return Lists::Contains(Server().Calls(), "limited_time_arena_battle_result"); },
              "the battle's result");
    Settle();
    EXPECT_TRUE(IsIn<HomeGameState>()) << DescribeScreen();
    EXPECT_FALSE(View("LtaPvpBattleResultsView"));
}

/// Game data without a squad sequence leaves the slots nothing to load, so they are ready at once; the
/// arena's part of each slot is ready with them, and the squad comes up.
TEST_F(LimitedTimeArena, SlotsThatAreReadyAtOnceStillShowTheArenasSquad) {
    SetLevel(ARENA_LEVEL);
    StartAtHome();
    ServeNoSquadSequence();
    OpenArenaFromHome();
    EXPECT_EQ(BattleButtonText(), Localize("LTA_JOIN_EVENT"));
    const auto view = View<LtaSquadSelectView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(std::ranges::any_of(view->SlotUnitIds(), [](uint64_t unit) { return unit != 0; }));
}

/// The top bar's arena stamina can be bought, and shows how much the player may hold. A squad that came
/// in while the standings were hidden leaves when the run ends, for its celebration.
TEST_F(LimitedTimeArena, TheSquadSellsStaminaUpToItsCapAndLeavesWhenTheRunEnds) {
    OpenArena();
    const auto slots = FindAll<HudItemComponent>("HudView");
    const auto stamina = std::ranges::find_if(
        slots, [](const Ref<HudItemComponent>& slot) { return slot->ItemContentId() == STAMINA_ID; });
    ASSERT_NE(stamina, slots.end());
    const std::string slot = Format("HudView/HudItemComponent[{0}]", stamina - slots.begin());
    EXPECT_TRUE(IsShowing(slot + "._buyIndicator"));
    EXPECT_THAT(Text(slot + "._label"), testing::EndsWith("/ 50"));

    // The standings go dark for the run's last half day; the squad screen is entered again then.
    constexpr double DAY_S = 24 * 60 * 60;
    Skip(TimeSpan::FromSeconds(2.5 * DAY_S));
    WaitForState<SquadSelectGameState>();
    WaitForView("LtaSquadSelectView");
    Settle();
    const auto arena = Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(arena);
    ASSERT_EQ(LtaPhaseController::GetPhaseForLta(*arena), LtaPhaseController::Phase::LeaderBoardHidden);

    Skip(TimeSpan::FromSeconds(DAY_S / 2));
    WaitForState<LtaCelebrateEventGameState>();
    WaitForView("LtaCelebrateEventView");
    Settle();
    // The squad screen that the run ended on is not gone back to.
    PressBack();
    WaitUntil([this] { return !IsIn<LtaCelebrateEventGameState>(); }, "leaving the celebration");
    EXPECT_FALSE(IsIn<SquadSelectGameState>());
}

TEST_F(LimitedTimeArena, ASeasonLevelUpOpensBeforeTheResultsOrIsLeftForLaterWhenItCannotOpen) {
    OpenArena();
    const auto arena = Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(arena);
    const auto results = [arena] { return BareResults(arena, true, false); };
    const auto levelUp = [this] {
        auto pending = NewMessage<Serverproto::PassportSeasonLevelUp>();
        Serverproto::InventoryItem& gold = *pending->mutable_inventory_delta()->add_items();
        gold.set_id(GOLD_ID);
        gold.set_count(500);
        Get<PlayerDomainController>()->SetPendingPassportSeasonLevelUp(pending);
    };

    // The level-up comes first, and the results when it closes.
    levelUp();
    Enter<LtaPvpBattleResultsGameState>(results());
    WaitForView("PassportSeasonLevelUpView");
    EXPECT_FALSE(IsShowing("LtaPvpBattleResultsView"));
    PressBack();
    WaitForView("LtaPvpBattleResultsView");
    EXPECT_EQ(Text("LtaPvpBattleResultsView.ResultsLabel"), Localize("BATTLE_RESULTS_VICTORY"));

    // While a tip is on the screen the popup cannot open: the results show at once, as with no level-up.
    Enter<HomeGameState>();
    serverproto::ContextualMessageUnlockedMessage tip;
    tip.add_unlocked_message_group_ids(19001);
    Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, tip);
    WaitUntil([this] { return Get<ContextualMessageController>()->IsCurrentMessageShowing(); }, "the tip");
    levelUp();
    Enter<LtaPvpBattleResultsGameState>(results());
    WaitForView("LtaPvpBattleResultsView");
    EXPECT_FALSE(View("PassportSeasonLevelUpView"));
    EXPECT_TRUE(IsShowing("LtaPvpBattleResultsView.ConfirmButton"));
}

TEST_F(LimitedTimeArena, TheFootersChatIconOpensTheClubsChat) {
    JoinLanternKeepers();
    OpenArena();
    ASSERT_TRUE(IsShowing("LtaSquadSelectView.FooterView._chatWidget"));
    PhotographAtEveryShape("lta_squad_club_chat");
    Tap("LtaSquadSelectView.FooterView._chatWidget._button");
    WaitForView("ChatPopupView");
    PressBack();
    WaitUntilGone("ChatPopupView");
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
}

/// The mutators' popup sets a blank line between two descriptions and nowhere else: a mutator that has none,
/// wherever it stands in the list, leaves no empty paragraph behind, in the arena's form and the rooms'.
TEST_F(LimitedTimeArena, TheMutatorsPopupSetsABlankLineBetweenDescriptionsOnly) {
    OpenArena();
    const std::string first = "LTA_CINDER_ARENA_MUTATOR";
    const std::string second = "LTA_CINDER_ARENA_MUTATOR_SCORCHED";
    const std::string third = "LTA_CINDER_ARENA_MUTATOR_KINDLED";
    const struct {
        std::vector<std::string> Keys;
        std::string Shown;
    } cases[] = {
        {{first, second, third}, Localize(first) + "\n\n" + Localize(second) + "\n\n" + Localize(third)},
        {{first, "", second, ""}, Localize(first) + "\n\n" + Localize(second)},
        {{"", third}, Localize(third)},
        {{second, ""}, Localize(second)},
        {{"", ""}, ""},
    };
    const auto show = [this](const Ref<ActiveMutatorPopUpController::Context>& context) {
        Get<DispatchSystem>()->Dispatch(DPopupRequestAction{
            .PopupControllerType = TypeOf<ActiveMutatorPopUpController>(), .Context = context});
        WaitForView("ActiveMutatorPopUpView");
        Settle();
        const std::string shown = Text("ActiveMutatorPopUpView.MutatorDescriptions");
        EXPECT_EQ(Text("ActiveMutatorPopUpView.MutatorHeader"), Localize("LTA_ACTIVE_MUTATOR_DETAILS"));
        PressBack();
        WaitUntilGone("ActiveMutatorPopUpView");
        return shown;
    };
    for (const auto& [keys, expected] : cases) {
        std::vector<Message<Serverproto::LimitedTimeArenaBattleMutator>> arena;
        std::vector<Message<Serverproto::BattleMutator>> room;
        for (const std::string& key : keys) {
            arena.push_back(NewMessage<Serverproto::LimitedTimeArenaBattleMutator>());
            arena.back()->set_desc_key(key);
            room.push_back(NewMessage<Serverproto::BattleMutator>());
            room.back()->set_desc_key(key);
        }
        EXPECT_EQ(show(New<ActiveMutatorPopUpController::Context>(arena, "LTA_ACTIVE_MUTATOR_DETAILS")),
                  expected)
            << keys.size() << " arena mutators";
        EXPECT_EQ(show(New<ActiveMutatorPopUpController::Context>(room, "LTA_ACTIVE_MUTATOR_DETAILS")),
                  expected)
            << keys.size() << " room mutators";
    }
}

TEST_F(LimitedTimeArena, TheResultsChatIconOpensTheClubsChatAndLeavesTheResultsUnderIt) {
    JoinLanternKeepers();
    OpenArena();
    const auto arena = Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(arena);
    Enter<LtaPvpBattleResultsGameState>(BareResults(arena, false, true));
    WaitForView("LtaPvpBattleResultsView");
    Settle();
    EXPECT_EQ(Text("LtaPvpBattleResultsView.ResultsLabel"), Localize("BATTLE_RESULTS_DRAW"));
    ASSERT_TRUE(IsShowing("LtaPvpBattleResultsView.ChatWidget"));
    PhotographAtEveryShape("lta_results_club_chat");

    Tap("LtaPvpBattleResultsView.ChatWidget._button");
    WaitForView("ChatPopupView");
    PressBack();
    WaitUntilGone("ChatPopupView");
    EXPECT_TRUE(IsIn<LtaPvpBattleResultsGameState>());
    EXPECT_TRUE(IsShowing("LtaPvpBattleResultsView.ConfirmButton"));
}

/// A hero refreshed with the last of its paid refreshes is ready for one more battle, as its slot shows: its
/// row in the picker counts down its rest and has no refreshes left, but does not call it out of stamina.
TEST_F(LimitedTimeArena, AHeroRefreshedForTheLastTimeIsNotCalledOutOfStamina) {
    constexpr uint64_t RESTING = 1001;
    Server().Edit([](Sandbox::World& world) {
        const std::string unit =
            "lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + "." + std::to_string(RESTING) + ".";
        world.Number(unit + "refreshed") = 2;
        world.Number(unit + "is_refreshed") = 1;
    });
    const Ref<LtaSquadSelectUnitSlot> slot = OpenArenaWithARestingUnit(RESTING);
    ASSERT_TRUE(slot);
    EXPECT_FALSE(slot->RefreshStaminaButton()->GetSceneObject()->IsActiveInHierarchy());
    const auto row = OpenThePickerAt(slot, RESTING);
    ASSERT_TRUE(row);
    const std::vector<std::string> shown = ShownTexts(row);
    EXPECT_THAT(shown, testing::Contains(Localize("LTA_NO_REFRESHES")));
    EXPECT_THAT(shown, testing::Not(testing::Contains(Localize("LTA_OUT_OF_STAMINA"))));
    PhotographAtEveryShape("lta_unit_picker_last_refresh");
    PressBack();
    WaitUntilGone("LtaUnitListView");

    // The arena's collection says the same of it.
    Tap("LtaPvpLobbyView.UnitsButton");
    WaitForView("LtaUnitsSpellsCollectionView");
    Settle();
    const auto entry =
        ShownRowOf<LtaUnitInventoryListItem>("LtaUnitsSpellsCollectionView.UnitListScrollRect", RESTING);
    ASSERT_TRUE(entry);
    const std::vector<std::string> listed = ShownTexts(entry);
    EXPECT_THAT(listed, testing::Contains(Localize("LTA_NO_REFRESHES")));
    EXPECT_THAT(listed, testing::Not(testing::Contains(Localize("LTA_OUT_OF_STAMINA"))));
}

/// A hero of the squad rests with both refreshes of the run used, and its slot says so. The player puts in
/// its place a hero who has not fought, and so fights free: the slot says nothing of refreshes any more.
TEST_F(LimitedTimeArena, ASlotThatAFreeHeroTakesSaysNothingOfTheRefreshesOfTheHeroBefore) {
    constexpr uint64_t RESTING = 1001;
    Server().Edit([](Sandbox::World& world) {
        world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + "." + std::to_string(RESTING) +
                     ".refreshed") = 2;
    });
    const Ref<LtaSquadSelectUnitSlot> slot = OpenArenaWithARestingUnit(RESTING);
    ASSERT_TRUE(slot);
    ASSERT_THAT(ShownTexts(slot), testing::Contains(Localize("LTA_NO_REFRESHES")));
    std::vector<uint64_t> squad;
    for (const auto& each : View<LtaSquadSelectView>()->UnitSlots()) {
        squad.push_back(each->UnitId());
    }

    Tap(slot->Button());
    WaitForView("LtaUnitListView");
    Settle();
    auto rows = FindAll<LtaUnitListItem>("LtaUnitListView.ScrollRect");
    std::erase_if(rows, [&squad](const auto& row) {
        return !row->GetSceneObject()->IsActiveInHierarchy() || !row->IsVisible() ||
               std::ranges::find(squad, row->UnitDefinitionId()) != squad.end();
    });
    ASSERT_FALSE(rows.empty()) << DescribeScreen();
    const uint64_t fresh = rows.front()->UnitDefinitionId();
    Tap(rows.front());
    WaitUntilGone("LtaUnitListView");
    Settle();
    ASSERT_EQ(slot->UnitId(), fresh) << DescribeScreen();
    EXPECT_THAT(ShownTexts(slot), testing::Not(testing::Contains(Localize("LTA_NO_REFRESHES"))));
}

TEST_F(LimitedTimeArena, ARestingUnitIsRefreshedWithStaminaFromItsSlot) {
    constexpr uint64_t RESTING = 1001;
    const Ref<LtaSquadSelectUnitSlot> slot = OpenArenaWithARestingUnit(RESTING);
    ASSERT_TRUE(slot);
    const auto view = View<LtaSquadSelectView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(slot->RefreshStaminaButton()->GetSceneObject()->IsActiveInHierarchy());
    // The battle would pay the refresh first: its button shows the stamina price.
    EXPECT_EQ(BattleButtonText(), Localize("SQUAD_SELECT_BATTLE"));
    PhotographAtEveryShape("lta_squad_resting");

    // The picker shows the resting hero with its countdown.
    const auto restingRow = OpenThePickerAt(slot, RESTING);
    ASSERT_TRUE(restingRow);
    EXPECT_THAT(ShownTexts(restingRow), testing::Contains(Localize("LTA_OUT_OF_STAMINA")));
    PhotographAtEveryShape("lta_unit_picker");
    PressBack();
    WaitUntilGone("LtaUnitListView");
    // The spells come from the arena's own picker too.
    Tap(view->Fields().SpellSlots.front()->Button());
    WaitForView("LtaSpellListView");
    PressBack();
    WaitUntilGone("LtaSpellListView");

    const int64_t staminaBefore = Get<PlayerDomainController>()->GetItemCount(STAMINA_ID);
    const auto analytics = WatchAnalytics();
    Tap(slot->RefreshStaminaButton());
    Settle();
    const auto refresh =
        Server().LastRequest<Serverproto::RefreshUnitsStaminaRequest>("refresh_units_stamina");
    EXPECT_EQ(refresh.unit_ids_size(), 1);
    EXPECT_EQ(refresh.unit_ids(0), RESTING);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(STAMINA_ID), staminaBefore - 10);
    EXPECT_TRUE(
        Get<EventDomainController>()->GetUnitIsRefreshedForLtaBattle(Sandbox::CINDER_ARENA_ID, RESTING));
    EXPECT_FALSE(slot->RefreshStaminaButton()->GetSceneObject()->IsActiveInHierarchy());

    // In the picker the refreshed hero still counts down its rest, no longer out of stamina, with the one of
    // its paid refreshes that it has used.
    const auto refreshedRow = OpenThePickerAt(slot, RESTING);
    ASSERT_TRUE(refreshedRow);
    const std::vector<std::string> shown = ShownTexts(refreshedRow);
    const auto arena = Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(arena);
    EXPECT_THAT(shown, testing::Contains(Format(Localize("LTA_REFRESH_COUNT"), 1,
                                                arena->stamina_data().stamina_cost_size())));
    EXPECT_THAT(shown, testing::Not(testing::Contains(Localize("LTA_OUT_OF_STAMINA"))));
    PressBack();
    WaitUntilGone("LtaUnitListView");

    // The refresh is told twice under one reference: the hero refreshed, then the stamina it cost and what
    // is left.
    std::vector<DKelvoSdkLogEventAction> told;
    for (const DKelvoSdkLogEventAction& event : analytics->All<DKelvoSdkLogEventAction>()) {
        if (event.St3 == "REFRESH") {
            told.push_back(event);
        }
    }
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].Name, std::to_string(RESTING));
    EXPECT_EQ(told[0].St1 + "/" + told[0].St2, "PROG/LTA_CHARACTER");
    EXPECT_EQ(told[0].Data.at("ITEM").As<uint64_t>(), RESTING);
    EXPECT_EQ(told[0].Data.at("ITEM_CATEGORY").As<std::string>(), "Character");
    EXPECT_FALSE(told[0].Val);
    EXPECT_EQ(told[1].ReferenceId, told[0].ReferenceId);
    EXPECT_EQ(told[1].Name, std::to_string(RESTING));
    EXPECT_EQ(told[1].St1 + "/" + told[1].St2, "ECO/TC_SINK");
    EXPECT_EQ(told[1].Val, 10);
    EXPECT_EQ(told[1].Data.at("ITEM").As<uint64_t>(), STAMINA_ID);
    EXPECT_EQ(told[1].Data.at("ITEM_CATEGORY").As<std::string>(), "Currency");
    EXPECT_EQ(told[1].Data.at("TC_BAL").As<uint32_t>(), static_cast<uint32_t>(staminaBefore - 10));
}

/// A hero whose rest ends while the squad screen is open is ready: its slot offers no refresh, and the battle
/// button starts the battle without paying for one.
TEST_F(LimitedTimeArena, AHeroWhoseRestEndsOnTheSquadScreenIsReadyWithoutAPaidRefresh) {
    constexpr uint64_t RESTING = 1001;
    const Ref<LtaSquadSelectUnitSlot> slot = OpenArenaWithARestingUnit(RESTING);
    ASSERT_TRUE(slot);
    ASSERT_TRUE(slot->RefreshStaminaButton()->GetSceneObject()->IsActiveInHierarchy());
    // Its rest ends within the hour.
    const int64_t restEnds = Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 60 * 60;
    Server().Edit([restEnds](Sandbox::World& world) {
        world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + "." + std::to_string(RESTING) +
                     ".cooldown") = restEnds;
    });
    Tap("HudView.HomeButton");
    WaitForHome();
    OpenArenaFromHome();
    Settle();
    const auto restingSlot = [this]() -> Ref<LtaSquadSelectUnitSlot> {
        const auto view = View<LtaSquadSelectView>();
        for (const auto& shown : view ? view->UnitSlots() : std::vector<Ref<SquadSelectUnitSlot>>{}) {
            if (shown->UnitId() == RESTING) {
                return Cast<LtaSquadSelectUnitSlot>(shown);
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(restingSlot());
    ASSERT_TRUE(restingSlot()->RefreshStaminaButton()->GetSceneObject()->IsActiveInHierarchy());
    Skip(TimeSpan::FromSeconds(restEnds - Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 60));
    Settle();
    ASSERT_TRUE(restingSlot());
    EXPECT_FALSE(restingSlot()->RefreshStaminaButton()->GetSceneObject()->IsActiveInHierarchy())
        << "a rested hero needs no refresh";
    const int64_t staminaBefore = Get<PlayerDomainController>()->GetItemCount(STAMINA_ID);
    Tap(BATTLE_BUTTON);
    WaitForArenaBattle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("refresh_units_stamina")), 0);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(STAMINA_ID), staminaBefore);
}

/// A resting hero's refresh paid in gems, tapped twice on a slow network from the battle button's
/// confirmation: the gems are taken once, and one battle starts.
TEST_F(LimitedTimeArena, AGemPaidBattleTappedTwiceIsPaidAndStartedOnce) {
    constexpr uint64_t RESTING = 1001;
    const Ref<LtaSquadSelectUnitSlot> slot = OpenArenaWithARestingUnit(RESTING);
    ASSERT_TRUE(slot);
    Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, STAMINA_ID, 0); });
    Restart();
    OpenArenaFromHome();
    Settle();
    const int64_t gemsBefore = Get<PlayerDomainController>()->GetItemCount(GEMS_ID);
    Tap(BATTLE_BUTTON);
    WaitForView("LtaConfirmBattlePopUpView");
    Settle();
    ASSERT_TRUE(IsShowing("LtaConfirmBattlePopUpView.BuyStaminaButton"));
    TapTwiceWhileTheAnswerIsLate("LtaConfirmBattlePopUpView.BuyStaminaButton", "refresh_units_stamina");
    WaitForArenaBattle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("refresh_units_stamina")), 1);
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("limited_time_arena_battle_start")), 1);
    int64_t gemsOnServer = 0;
    Server().Edit([&](Sandbox::World& world) { gemsOnServer = Sandbox::CountOf(world, GEMS_ID); });
    EXPECT_EQ(gemsOnServer, gemsBefore - 100);
}

/// The gem price of a hero's refresh stands open on its popup while the hero's rest runs out: confirming it
/// pays nothing, and the battle it was for starts.
TEST_F(LimitedTimeArena, AGemRefreshConfirmedAfterTheRestEndedPaysNothingAndStartsTheBattle) {
    constexpr uint64_t RESTING = 1001;
    ASSERT_TRUE(OpenArenaWithARestingUnit(RESTING));
    // The rest ends within the hour, and the stamina is spent: the battle asks for gems.
    const int64_t restEnds = Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 60 * 60;
    Server().Edit([restEnds](Sandbox::World& world) {
        world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + "." + std::to_string(RESTING) +
                     ".cooldown") = restEnds;
        Sandbox::SetCount(world, STAMINA_ID, 0);
    });
    Restart();
    OpenArenaFromHome();
    Settle();
    Tap(BATTLE_BUTTON);
    WaitForView("LtaConfirmBattlePopUpView");
    Settle();
    ASSERT_TRUE(IsShowing("LtaConfirmBattlePopUpView.BuyStaminaButton"));
    Skip(TimeSpan::FromSeconds(restEnds - Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 60));
    Settle();
    const int64_t gemsBefore = Get<PlayerDomainController>()->GetItemCount(GEMS_ID);
    Tap("LtaConfirmBattlePopUpView.BuyStaminaButton");
    WaitForArenaBattle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("refresh_units_stamina")), 0);
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("limited_time_arena_battle_start")), 1);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GEMS_ID), gemsBefore);
}

/// A stamina refresh that the server refuses says so, takes nothing and is offered again.
TEST_F(LimitedTimeArena, ARefusedStaminaRefreshSaysSoAndIsOfferedAgain) {
    constexpr uint64_t RESTING = 1001;
    const Ref<LtaSquadSelectUnitSlot> slot = OpenArenaWithARestingUnit(RESTING);
    ASSERT_TRUE(slot);
    const int64_t staminaBefore = Get<PlayerDomainController>()->GetItemCount(STAMINA_ID);
    Server().Inject("refresh_units_stamina", Fault::Fail(Serverproto::Error));
    ExpectError("RefreshUnitsStaminaRequest rpc failed");
    Tap(slot->RefreshStaminaButton());
    WaitForText(Localize("LTA_REFRESH_FAILED"));
    Settle();
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(STAMINA_ID), staminaBefore);
    EXPECT_FALSE(
        Get<EventDomainController>()->GetUnitIsRefreshedForLtaBattle(Sandbox::CINDER_ARENA_ID, RESTING));
    EXPECT_TRUE(slot->RefreshStaminaButton()->GetSceneObject()->IsActiveInHierarchy());
}

TEST_F(LimitedTimeArena, AStaminaRefreshWhoseAnswerIsLostIsPaidOnceAndShownOnceTheStatusesAreReadAgain) {
    constexpr uint64_t RESTING = 1001;
    const Ref<LtaSquadSelectUnitSlot> slot = OpenArenaWithARestingUnit(RESTING);
    ASSERT_TRUE(slot);
    const int64_t staminaBefore = Get<PlayerDomainController>()->GetItemCount(STAMINA_ID);

    // The server rests the hero and takes the stamina, but its answer never comes.
    ExpectError("RefreshUnitsStaminaRequest rpc failed");
    LoseTheAnswer({.Call = "refresh_units_stamina", .Reads = {"player", "get_limited_time_arena_statuses"}},
                  [&] { Tap(slot->RefreshStaminaButton()); });
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(STAMINA_ID), staminaBefore - 10);
    EXPECT_TRUE(
        Get<EventDomainController>()->GetUnitIsRefreshedForLtaBattle(Sandbox::CINDER_ARENA_ID, RESTING));
    EXPECT_FALSE(slot->RefreshStaminaButton()->GetSceneObject()->IsActiveInHierarchy())
        << "the refresh is not offered again";
    EXPECT_EQ(std::ranges::count(Server().Calls(), "refresh_units_stamina"), 1);
}

/// A registration that the server refuses says so: the fee is not taken, the player has not joined, and the
/// join is offered again.
TEST_F(LimitedTimeArena, ARefusedRegistrationSaysSoAndOffersTheJoinAgain) {
    OpenArena();
    ASSERT_EQ(BattleButtonText(), Localize("LTA_JOIN_EVENT"));
    const int64_t goldBefore = Get<PlayerDomainController>()->GetItemCount(GOLD_ID);
    Tap(BATTLE_BUTTON);
    WaitForView("LtaJoinPopUpView");
    Server().Inject("limited_time_arena_registration", Fault::Fail(Serverproto::Error));
    ExpectError("LimitedTimeArenaRegistration rpc failed");
    Tap("LtaJoinPopUpView.JoinButton");
    WaitForText(Localize("LTA_JOIN_FAILED"));
    PhotographAtEveryShape("lta_join_refused", 1080, 0.1f);
    WaitUntilGone("LtaJoinPopUpView");
    Settle();
    EXPECT_FALSE(Get<EventDomainController>()->GetHasPlayerJoinedLta(Sandbox::CINDER_ARENA_ID));
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GOLD_ID), goldBefore);
    EXPECT_EQ(BattleButtonText(), Localize("LTA_JOIN_EVENT"));
    Join();
    EXPECT_TRUE(Get<EventDomainController>()->GetHasPlayerJoinedLta(Sandbox::CINDER_ARENA_ID));
    EXPECT_EQ(BattleButtonText(), Localize("SQUAD_SELECT_BATTLE"));
}

/// The join tapped twice on a slow network registers once and takes the fee once.
TEST_F(LimitedTimeArena, AJoinTappedTwiceIsPaidOnce) {
    OpenArena();
    const int64_t goldBefore = Get<PlayerDomainController>()->GetItemCount(GOLD_ID);
    Tap(BATTLE_BUTTON);
    WaitForView("LtaJoinPopUpView");
    Settle();
    TapTwiceWhileTheAnswerIsLate("LtaJoinPopUpView.JoinButton", "limited_time_arena_registration");
    WaitUntilGone("LtaJoinPopUpView");
    Wait(1.5f);
    Settle();
    EXPECT_EQ(CallsOf("limited_time_arena_registration"), 1u);
    EXPECT_TRUE(Get<EventDomainController>()->GetHasPlayerJoinedLta(Sandbox::CINDER_ARENA_ID));
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GOLD_ID), goldBefore - 500);
    EXPECT_EQ(BattleButtonText(), Localize("SQUAD_SELECT_BATTLE"));
}

TEST_F(LimitedTimeArena, ARegistrationWhoseAnswerIsLostIsPaidOnceAndShownOnceTheStatusesAreReadAgain) {
    OpenArena();
    ASSERT_EQ(BattleButtonText(), Localize("LTA_JOIN_EVENT"));
    const int64_t goldBefore = Get<PlayerDomainController>()->GetItemCount(GOLD_ID);
    Tap(BATTLE_BUTTON);
    WaitForView("LtaJoinPopUpView");

    // The server takes the fee and joins the player, but its answer never comes.
    ExpectError("LimitedTimeArenaRegistration rpc failed");
    LoseTheAnswer(
        {.Call = "limited_time_arena_registration", .Reads = {"player", "get_limited_time_arena_statuses"}},
        [this] { Tap("LtaJoinPopUpView.JoinButton"); });
    EXPECT_FALSE(View("LtaJoinPopUpView"));
    EXPECT_TRUE(Get<EventDomainController>()->GetHasPlayerJoinedLta(Sandbox::CINDER_ARENA_ID));
    EXPECT_EQ(BattleButtonText(), Localize("SQUAD_SELECT_BATTLE")) << "the fee is not asked again";
    int64_t goldOnServer = 0;
    Server().Edit([&](Sandbox::World& world) { goldOnServer = Sandbox::CountOf(world, GOLD_ID); });
    EXPECT_LT(goldOnServer, goldBefore);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GOLD_ID), goldOnServer);
    EXPECT_EQ(CallsOf("limited_time_arena_registration"), 1u);
}

/// The pickers over the squad follow the arena's tab bar: they give way when it moves to the other list, to
/// a global or contest board, or closes, and stay for the club boards.
TEST_F(LimitedTimeArena, ThePickersGiveWayWhenTheTabBarMovesOn) {
    using Kind = DLtaUnitsRewardsTabViewAction::Type;
    OpenArena();
    const auto view = View<LtaSquadSelectView>();
    ASSERT_TRUE(view);
    const auto announce = [this](Kind kind) {
        Get<DispatchSystem>()->Dispatch(DLtaUnitsRewardsTabViewAction{kind, LtaTabCategory::Units});
        Settle();
    };

    Tap(view->UnitSlots().front()->Button());
    WaitForView("LtaUnitListView");
    for (const Kind kept :
         {Kind::UnitListAutoClosed, Kind::ShowUnitList, Kind::ShowClubRankings, Kind::ShowClubRewards}) {
        announce(kept);
        EXPECT_TRUE(View("LtaUnitListView")) << static_cast<int>(kept);
    }
    announce(Kind::ShowSpellList);
    WaitUntilGone("LtaUnitListView");

    Tap(view->Fields().SpellSlots.front()->Button());
    WaitForView("LtaSpellListView");
    announce(Kind::ShowSpellList);
    EXPECT_TRUE(View("LtaSpellListView"));
    announce(Kind::ShowUnitList);
    WaitUntilGone("LtaSpellListView");

    Tap(view->UnitSlots().front()->Button());
    WaitForView("LtaUnitListView");
    announce(Kind::TabViewClose);
    WaitUntilGone("LtaUnitListView");
    EXPECT_TRUE(View("LtaSquadSelectView"));
}

/// A greyed battle button still answers a tap: it says why the squad cannot fight, and starts nothing.
TEST_F(LimitedTimeArena, AHeldBackBattleButtonSaysWhy) {
    constexpr uint64_t SPENT = 1001;
    // A hero of the squad rests, and has used both refreshes that the run allows.
    Server().Edit([](Sandbox::World& world) {
        const std::string arena = "lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".";
        world.Number(arena + "joined") = 1;
        world.Number(arena + std::to_string(SPENT) + ".battled") = 5;
        world.Number(arena + std::to_string(SPENT) + ".refreshed") = 2;
        world.Number(arena + std::to_string(SPENT) + ".cooldown") =
            static_cast<int64_t>(world.Now() + Sandbox::TIDE_DELAY_S + 2 * 60 * 60);
    });
    OpenArena();
    const auto view = View<LtaSquadSelectView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(
        std::ranges::any_of(view->UnitSlots(), [](const auto& slot) { return slot->UnitId() == SPENT; }));
    const auto tapBattle = [this] {
        EXPECT_FALSE(Cast<Button>(Find(BATTLE_BUTTON))->IsInteractable());
        const auto log = New<ActionLog<DAlertTextAction>>();
        Get<DispatchSystem>()->Register(log.Get());
        Server().ClearCalls();
        Tap(BATTLE_BUTTON);
        Settle();
        Get<DispatchSystem>()->Unregister(log.Get());
        EXPECT_THAT(Server().Calls(), testing::Not(testing::Contains("limited_time_arena_battle_start")));
        EXPECT_FALSE(View("MatchmakingPopupView"));
        return log->All<DAlertTextAction>();
    };
    auto alerts = tapBattle();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Text, Localize("LTA_CANT_BATTLE_UNIT_CANT_BE_REFRESHED"));
    EXPECT_EQ(alerts[0].Config.AudioType, AlertTextAudioType::Negative);

    // The hero is ready again by the time the arena closes for a while; the closing re-enters the screen.
    Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::ARENA_CLOSES_AFTER_S)));
    WaitForState<SquadSelectGameState>();
    WaitForView("LtaSquadSelectView");
    Settle();
    const auto arena = Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(arena);
    ASSERT_EQ(LtaPhaseController::GetPhaseForLta(*arena), LtaPhaseController::Phase::Closed);
    alerts = tapBattle();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Text, Localize("LTA_CLOSED"));

    // When the arena opens again the same screen may fight at once, with no change to the squad, and so
    // may the footer of the arena's tabs over it.
    const auto closedScreen = View<LtaSquadSelectView>();
    OpenTheArenasTabs();
    const std::string tabsBattleButton = "LtaUnitsRewardsTabFooterView.FooterView._battleButton";
    EXPECT_FALSE(Cast<Button>(Find(tabsBattleButton))->IsInteractable());
    Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::ARENA_CLOSED_FOR_S)));
    Settle();
    EXPECT_TRUE(Cast<Button>(Find(tabsBattleButton))->IsInteractable());
    Tap("LtaUnitsRewardsTabView.ScrimButton");
    WaitUntilGone("LtaUnitsRewardsTabFooterView");
    Settle();
    ASSERT_EQ(LtaPhaseController::GetPhaseForLta(*arena), LtaPhaseController::Phase::Active);
    EXPECT_EQ(View<LtaSquadSelectView>(), closedScreen);
    EXPECT_TRUE(Cast<Button>(Find(BATTLE_BUTTON))->IsInteractable());
    PhotographAtEveryShape("lta_squad_reopened");
}

// Before the arena opens, and once it has ended for a player short of its top places, the footer's battle
// button stands greyed for the whole face, and a tap on it says why and sends nothing.
TEST_F(LimitedTimeArena, TheGreyedBattleButtonOfThePreviewSaysWhy) {
    OpenPreview();
    EXPECT_THAT(TapOnGreyed("LtaUnitsRewardsTabFooterView.FooterView._battleButton"),
                testing::ElementsAre(Localize("LTA_NOT_OPEN_YET")));
    EXPECT_TRUE(IsIn<LtaPreviewEventGameState>());
}

TEST_F(LimitedTimeArena, TheGreyedBattleButtonOfAnEndedArenaSaysWhy) {
    OpenCelebration();
    EXPECT_THAT(TapOnGreyed("LtaCelebrateEventView.LtaFooterView._battleButton"),
                testing::ElementsAre(Localize("LTA_ENDED_NO_BATTLES")));
    EXPECT_TRUE(IsIn<LtaCelebrateEventGameState>());
}

TEST_F(LimitedTimeArena, AFailedSearchSaysSoAndComesBackToTheArena) {
    OpenArena();
    Join();
    Server().Inject("limited_time_arena_battle_start", Fault::Fail(Serverproto::Error));
    Tap(BATTLE_BUTTON);
    WaitForText(Localize("PVP_FAILED_TO_FIND_MATCH"));
    EXPECT_FALSE(View("MatchmakingPopupView"));
    PhotographAtEveryShape("lta_search_failed");
    Settle();
    TapText(Localize("DIALOG_OK"));
    WaitForView("LtaSquadSelectView");
    Settle();
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
}

TEST_F(LimitedTimeArena, TheUnitsTabListsTheArenasHeroesAndSpellsAndItsBoards) {
    OpenArena();
    Tap("LtaPvpLobbyView.UnitsButton");
    WaitForView("LtaUnitsRewardsTabView");
    WaitForView("LtaUnitsSpellsCollectionView");
    WaitForView("LtaUnitsRewardsTabFooterView");
    Settle();
    const auto tabs = View<LtaUnitsRewardsTabView>();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->CurrentCategory(), LtaTabCategory::Units);
    // The arena's challenge pays on all three boards, so all four categories stand.
    for (const LtaTabCategory category :
         {LtaTabCategory::Global, LtaTabCategory::Club, LtaTabCategory::Contest, LtaTabCategory::Units}) {
        EXPECT_TRUE(tabs->CategoryTab(category));
    }
    // The arena takes eight heroes; the player's own are listed with the others.
    EXPECT_GT(UnitRows(), 0);
    EXPECT_LE(UnitRows(), 8);
    PhotographAtEveryShape("lta_units_tab");

    TapSubTab(tabs->Fields().UnitsTabGroup, 1);
    EXPECT_EQ(tabs->CurrentUnitsCategory(), LtaUnitsCategory::Spells);
    const auto collection = View<LtaUnitsSpellsCollectionView>();
    ASSERT_TRUE(collection);
    EXPECT_TRUE(collection->Fields().SpellListCanvas->IsActiveInHierarchy());
    EXPECT_FALSE(collection->Fields().RequirementLabel->GetSceneObject()->IsActiveInHierarchy());
    PhotographAtEveryShape("lta_spells_tab");

    // The global board opens on its standings while the arena runs, and the collection gives way.
    TapCategory(LtaTabCategory::Global);
    WaitForView("LtaLeaderboardView");
    WaitUntilGone("LtaUnitsSpellsCollectionView");
    Settle();
    EXPECT_THAT(Server().Calls(), testing::Contains("get_leaderboard_challenge_global_leaderboard"));
    const auto board = View<LtaLeaderboardView>();
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->Fields().LeaderBoardRoot->IsActiveInHierarchy());
    EXPECT_FALSE(board->Fields().NoLeaderBoardEntriesRoot->IsActiveInHierarchy());
    EXPECT_GT(board->Fields().LeaderBoardScrollRect->DataCount(), 1);
    PhotographAtEveryShape("lta_global_standings");

    // Its rewards page, then the contest group's board in the same popup.
    TapSubTab(tabs->Fields().GlobalTabGroup, 0);
    EXPECT_TRUE(board->Fields().RankRewardsRoot->IsActiveInHierarchy());
    EXPECT_EQ(board->Fields().RankRewardScrollRect->DataCount(), 4);
    // The shared boards end on a band of their own; the contest group's last band is the rest of its paid
    // places.
    const auto bandTitle = [&](int index) {
        const auto row = Cast<KothRankRewardListItem>(board->Fields().RankRewardScrollRect->GetItem(index));
        return row ? row->Title() : std::string("(no row)");
    };
    EXPECT_EQ(bandTitle(0), "Place 1");
    EXPECT_EQ(bandTitle(1), "Places 2 to 3");
    EXPECT_EQ(bandTitle(3), "Places 11 to 50");
    PhotographAtEveryShape("lta_global_rewards");
    // A band in its place shows its rewards in full, as every screen of bands does.
    User().Tap(board->Fields().RankRewardScrollRect->GetItem(1)->GetComponentInChildren<Button>());
    WaitForView("ItemCountInfoPopupView");
    EXPECT_EQ(Text("ItemCountInfoPopupView.Title"), "Places 2 to 3");
    PressBack();
    WaitUntilGone("ItemCountInfoPopupView");
    TapCategory(LtaTabCategory::Contest);
    EXPECT_EQ(View<LtaLeaderboardView>(), board);
    EXPECT_EQ(board->Fields().RankRewardScrollRect->DataCount(), 3);
    EXPECT_EQ(bandTitle(1), "Places 2 to 5");
    EXPECT_EQ(bandTitle(2), "Top 15");
    PhotographAtEveryShape("lta_contest_rewards");

    // Tapping beside the bar closes the popup and its content.
    Tap("LtaUnitsRewardsTabView.ScrimButton");
    WaitUntilGone("LtaUnitsRewardsTabView");
    WaitUntilGone("LtaLeaderboardView");
    WaitUntilGone("LtaUnitsRewardsTabFooterView");
    Settle();
    EXPECT_TRUE(View("LtaSquadSelectView"));
}

TEST_F(LimitedTimeArena, OneTapOnTheTabsStarRewardClaimsItOnceThoughTheSquadsFooterHasOneToo) {
    Server().Edit([](Sandbox::World& world) {
        for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == DAILY_PVP_TASK) {
                activity.set_current_value(activity.required_value());
            }
        }
    });
    OpenArena();
    OpenTheArenasTabs();
    // Both footers show the same ready reward; only the popup's lies on top.
    EXPECT_TRUE(IsShowing("LtaSquadSelectView.FooterView._dailyPvpRewardWidget._claimLabel"));
    EXPECT_TRUE(IsShowing("LtaUnitsRewardsTabFooterView.FooterView._dailyPvpRewardWidget._claimLabel"));
    Server().ClearCalls();
    Tap("LtaUnitsRewardsTabFooterView.FooterView._dailyPvpRewardWidget._button");
    // The claim's key opens the store's arena chest tab, which buys its chest with it.
    WaitForView("PackOpeningView");
    Settle();
    // Its Continue returns to the arena's squad with the tab that offered the chest, not to the chest's store
    // tab.
    LeaveTheReveal();
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
    EXPECT_TRUE(IsShowing("LtaUnitsRewardsTabView"));
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("claim_activity")), 1);
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("buy_store_item")), 1);
    EXPECT_EQ(Server().LastRequest<serverproto::ClaimActivityRequest>("claim_activity").definition_id(),
              DAILY_PVP_TASK);
}

TEST_F(LimitedTimeArena, MissingStarsAreToldOnceOverTheSquadAndAgainOnceTheTabHasClosed) {
    // A day of the arena's stars begins at none: three have been won today.
    constexpr uint64_t WON_STARS = 3;
    Server().Edit([](Sandbox::World& world) {
        for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == DAILY_PVP_TASK) {
                activity.set_current_value(WON_STARS);
            }
        }
    });
    OpenArena();
    OpenTheArenasTabs();
    // 3 of 5 stars: one alert for the two missing, and nothing sent.
    Server().ClearCalls();
    const auto log = New<ActionLog<DAlertTextAction>>();
    Get<DispatchSystem>()->Register(log.Get());
    Tap("LtaUnitsRewardsTabFooterView.FooterView._dailyPvpRewardWidget._button");
    ASSERT_EQ(log->All<DAlertTextAction>().size(), 1u);
    EXPECT_EQ(log->All<DAlertTextAction>()[0].Arg0, 2.0f);
    Wait(3);

    // With the popup gone, the squad screen's own reward answers its tap.
    Tap("LtaUnitsRewardsTabView.ScrimButton");
    WaitUntilGone("LtaUnitsRewardsTabFooterView");
    Settle();
    Tap("LtaSquadSelectView.FooterView._dailyPvpRewardWidget._button");
    EXPECT_EQ(log->All<DAlertTextAction>().size(), 2u);
    EXPECT_THAT(Server().Calls(), testing::Not(testing::Contains("claim_activity")));
}

/// The board stays empty, but does not say that no one has fought: the server has not told.
TEST_F(LimitedTimeArena, StandingsThatFailToLoadShowAnEmptyBoardThatSaysNothingOfNoOneHavingFought) {
    OpenArena();
    Server().Inject("get_leaderboard_challenge_global_leaderboard", Fault::Fail(Serverproto::Error));
    ExpectError("while getting leaderboard for leaderboard challenge");
    // While the arena runs, its lobby offers the standings, which open on the global board.
    Tap("LtaPvpLobbyView.RewardsButton");
    WaitForView("LtaUnitsRewardsTabView");
    WaitForView("LtaLeaderboardView");
    Settle();
    const auto board = View<LtaLeaderboardView>();
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->Fields().LeaderBoardRoot->IsActiveInHierarchy());
    EXPECT_FALSE(board->Fields().NoLeaderBoardEntriesRoot->IsActiveInHierarchy());
    EXPECT_FALSE(Shows(Localize("LTA_LEADERBOARD_EMPTY")));
    EXPECT_EQ(board->Fields().LeaderBoardScrollRect->DataCount(), 0);
    PhotographAtEveryShape("lta_standings_failed");

    // The rewards still show, and the units tab brings the collection back.
    const auto tabs = View<LtaUnitsRewardsTabView>();
    ASSERT_TRUE(tabs);
    TapSubTab(tabs->Fields().GlobalTabGroup, 0);
    EXPECT_EQ(board->Fields().RankRewardScrollRect->DataCount(), 4);
    TapCategory(LtaTabCategory::Units);
    WaitForView("LtaUnitsSpellsCollectionView");
    WaitUntilGone("LtaLeaderboardView");
    PressBack();
    Settle();
}

/// The arena's board of clubs leads to no club: its rows take no tap, and log nothing.
TEST_F(LimitedTimeArena, TheClubsBoardsRowsTakeNoTap) {
    JoinLanternKeepers();
    OpenArena();
    Tap("LtaPvpLobbyView.UnitsButton");
    WaitForView("LtaUnitsRewardsTabView");
    Settle();
    TapCategory(LtaTabCategory::Club);
    WaitForView("LtaLeaderboardView");
    Settle();
    const auto board = View<LtaLeaderboardView>();
    ASSERT_TRUE(board);
    ASSERT_TRUE(board->Fields().LeaderBoardRoot->IsActiveInHierarchy());
    int clubs = 0;
    for (const auto& row :
         FindAll<LeaderboardChallengeListItem>("LtaLeaderboardView.LeaderBoardScrollRect")) {
        if (!row->IsVisible() || !row->Target().IsClub) {
            continue;
        }
        ++clubs;
        EXPECT_FALSE(row->GetTransform()
                         ->FindDescendant("_button")
                         ->GetSceneObject()
                         ->GetComponent<Button>()
                         ->IsEnabled())
            << row->Target().PrimaryName;
    }
    EXPECT_GT(clubs, 0);
}

/// A row that the server sent without an id names no one: it is shown, but a tap on it opens nothing, and it
/// is not taken for the player's own. A named rival beside it still opens.
TEST_F(LimitedTimeArena, AStandingsRowWithoutAnIdShowsButOpensNoProfile) {
    Server()
        .Override<serverproto::GetLeaderboardChallengeGlobalLeaderboardRequest,
                  serverproto::GetLeaderboardChallengeGlobalLeaderboardResponse>(
            "get_leaderboard_challenge_global_leaderboard",
            [](Sandbox::World& world, const auto& request, auto& response) {
                *response.mutable_leaderboard_challenge() = request.leaderboard_challenge();
                serverproto::PlayerLeaderboardEntry& nameless = *response.add_entries();
                nameless.mutable_player()->set_username("Wanderer");
                nameless.set_current_score(5000);
                nameless.set_rank(1);
                serverproto::PlayerLeaderboardEntry& rival = *response.add_entries();
                *rival.mutable_player() = Sandbox::Rival(world, 0);
                rival.set_current_score(4000);
                rival.set_rank(2);
                serverproto::PlayerLeaderboardEntry& self = *response.add_entries();
                *self.mutable_player() = Sandbox::SelfProfile(world);
                self.set_current_score(10);
                self.set_rank(3);
            });
    OpenArena();
    Tap("LtaPvpLobbyView.RewardsButton");
    WaitForView("LtaLeaderboardView");
    Settle();
    const auto board = View<LtaLeaderboardView>();
    ASSERT_TRUE(board);
    ASSERT_EQ(board->Fields().LeaderBoardScrollRect->DataCount(), 3);
    const auto rowOf = [&](const std::string& name) -> Ref<LeaderboardChallengeListItem> {
        for (const auto& row :
             FindAll<LeaderboardChallengeListItem>("LtaLeaderboardView.LeaderBoardScrollRect")) {
            if (row->Target().PrimaryName == name && UiDriver::CanReach(row)) {
                return row;
            }
        }
        return nullptr;
    };
    const auto buttonOf = [](const Ref<LeaderboardChallengeListItem>& row) {
        return row->GetTransform()->FindDescendant("_button")->GetSceneObject()->GetComponent<Button>();
    };
    const auto nameless = rowOf("Wanderer");
    ASSERT_TRUE(nameless);
    EXPECT_FALSE(buttonOf(nameless)->Interactable());
    Server().ClearCalls();
    Tap(buttonOf(nameless));
    Settle();
    EXPECT_FALSE(IsIn<PlayerProfileGameState>());
    EXPECT_TRUE(View("LtaLeaderboardView"));
    EXPECT_THAT(Server().Calls(), testing::Not(testing::Contains("player_profile")));

    std::string rivalName;
    Server().Edit([&rivalName](Sandbox::World& world) { rivalName = Sandbox::Rival(world, 0).username(); });
    const auto rival = rowOf(rivalName);
    ASSERT_TRUE(rival);
    EXPECT_TRUE(buttonOf(rival)->Interactable());
    Tap(buttonOf(rival));
    WaitForState<PlayerProfileGameState>();
}

/// The battle-mode hub's arena tile counts down to the arena's opening, and once it is open, to its end.
TEST_F(LimitedTimeArena, TheHubsArenaRibbonCountsDownToTheOpeningAndThenToTheEnd) {
    constexpr const char* BANNER = "BattleModeSelectionView.PvpModeItem._ltaBanner";
    const auto path = [&](std::string_view part) { return std::string(BANNER) + "." + std::string(part); };
    const auto openHub = [this] {
        Enter<BattleModeSelectionGameState>(
            New<BattleModeSelectionGameState::TransitionContext>(nullptr, nullptr));
        WaitForView("BattleModeSelectionView");
        Settle();
    };
    SetLevel(ARENA_LEVEL);
    StartAtHome();
    // The arenas are known once the player-versus-player screen has asked for them.
    OpenPvpModes();
    openHub();
    EXPECT_TRUE(IsShowing(path("_timerBanner.Root")));
    EXPECT_FALSE(IsShowing(path("_labelBanner.Root")));
    EXPECT_EQ(Text(path("_timerBanner.Label")), Localize("BATTLE_MODE_SELECTION_NEXT_PVP_EVENT"));
    const std::string before = Text(path("_timerBanner.TimerLabel"));
    EXPECT_FALSE(before.empty());
    Wait(2);
    EXPECT_NE(Text(path("_timerBanner.TimerLabel")), before) << "the countdown ticks with the hub";
    PhotographAtEveryShape("battle_mode_hub_arena_to_come");

    Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + 60)));
    openHub();
    EXPECT_TRUE(IsShowing(path("_timerBanner.Root")));
    EXPECT_EQ(Text(path("_timerBanner.Label")), Localize("BATTLE_MODE_PVP_EVENT_TIME_REMAINING"));
    PhotographAtEveryShape("battle_mode_hub_arena_open");

    // A ribbon without its background keeps its text; a hidden countdown no longer runs.
    const auto banner = Cast<LtaBannerWidget>(Find(BANNER));
    ASSERT_TRUE(banner);
    banner->DisableTimerBannerBG();
    EXPECT_FALSE(IsShowing(path("_timerBanner.BannerBG")));
    EXPECT_TRUE(IsShowing(path("_timerBanner.Label")));
    const std::string shown = Text(path("_timerBanner.TimerLabel"));
    banner->DisableTimerBanner();
    EXPECT_FALSE(IsShowing(path("_timerBanner.Root")));
    Wait(2);
    EXPECT_EQ(Text(path("_timerBanner.TimerLabel")), shown);

    banner->EnableLabelBanner("BATTLE_MODE_PVP_EVENT_COMING_SOON");
    banner->DisableLabelBannerBG();
    EXPECT_TRUE(IsShowing(path("_labelBanner.Label")));
    EXPECT_FALSE(IsShowing(path("_labelBanner.BannerBG")));
    EXPECT_EQ(Text(path("_labelBanner.Label")), Localize("BATTLE_MODE_PVP_EVENT_COMING_SOON"));
}

// The preview and the celebration stand over the arena's scene: one that does not come says so, and the
// answer leads back to the arena's row.
TEST_F(LimitedTimeArena, APreviewOrCelebrationWhoseSceneDoesNotLoadSaysItAndLeadsBack) {
    constexpr const char* SCENE = "env_limited_time_arena/limited_pvp_bg";
    for (const bool celebration : {false, true}) {
        SCOPED_TRACE(celebration ? "celebration" : "preview");
        if (celebration) {
            EndTheRun();
        }
        SetLevel(ARENA_LEVEL);
        StartAtHome();
        OpenPvpModes();
        const auto rows = FindAll<PvpModeListItem>("PvpModeView.PvpModeScrollRect");
        ASSERT_GE(rows.size(), 2u);
        ContentFaults::Inject(SCENE, ContentFaults::Kind::Missing);
        ExpectError(SCENE);
        Tap(rows[1]->LtaButton());
        WaitForView("SystemDialogView");
        ASSERT_TRUE(ContentFaults::HasStruck(SCENE));
        WaitForText(Localize("RPC_ERROR_GENERIC"));
        Tap("SystemDialogView.ButtonOne");
        WaitForView("PvpModeView");
        Settle();
        EXPECT_FALSE(View("LoadingScrimView")) << "A scrim stays up";
        EXPECT_FALSE(IsIn<LtaPreviewEventGameState>());
        EXPECT_FALSE(IsIn<LtaCelebrateEventGameState>());
    }
}

TEST_F(LimitedTimeArena, ThePreviewShowsTheArenasUnitsAndRewardsUntilItOpens) {
    OpenPreview();
    const auto tabs = View<LtaUnitsRewardsTabView>();
    ASSERT_TRUE(tabs);
    EXPECT_TRUE(tabs->Fields().PreviewBackButton->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_TRUE(View("LtaPreviewEventView"));
    EXPECT_GT(UnitRows(), 0);
    EXPECT_TRUE(View("LtaUnitsRewardsTabFooterView"));
    PhotographAtEveryShape("lta_preview");

    // Tapping beside the bar does nothing here.
    Tap("LtaUnitsRewardsTabView.ScrimButton");
    Settle();
    EXPECT_TRUE(View("LtaUnitsRewardsTabView"));

    // Before the start no standings are kept: a board shows its rewards alone.
    TapCategory(LtaTabCategory::Global);
    WaitForView("LtaLeaderboardView");
    Settle();
    EXPECT_EQ(tabs->Fields().GlobalTabGroup->TabCount(), 1);
    EXPECT_TRUE(View<LtaLeaderboardView>()->Fields().RankRewardsRoot->IsActiveInHierarchy());
    EXPECT_THAT(Server().Calls(),
                testing::Not(testing::Contains("get_leaderboard_challenge_global_leaderboard")));
    PhotographAtEveryShape("lta_preview_rewards");

    // The back button leaves the preview.
    Tap(tabs->Fields().PreviewBackButton);
    WaitUntilGone("LtaUnitsRewardsTabView");
    WaitUntil([this] { return !IsIn<LtaPreviewEventGameState>(); }, "leaving the preview");
    Settle();
    EXPECT_FALSE(View("LtaLeaderboardView"));
}

// The back key leaves the preview as its back button does, from its units and from its rewards alike: back on
// the arena's row, with nothing of the preview left over it.
TEST_F(LimitedTimeArena, TheBackKeyLeavesThePreviewAsItsBackButtonDoes) {
    OpenPreview();
    for (const bool rewards : {false, true}) {
        SCOPED_TRACE(rewards ? "from the rewards" : "from the units");
        if (rewards) {
            ComeBackHome();
            TapTheLimitedTimeArenaRow();
            WaitForState<LtaPreviewEventGameState>();
            WaitForView("LtaUnitsSpellsCollectionView");
            Settle();
            TapCategory(LtaTabCategory::Global);
            WaitForView("LtaLeaderboardView");
            Settle();
        }
        PressBack();
        WaitUntil([this] { return !IsIn<LtaPreviewEventGameState>(); }, "leaving the preview");
        WaitForView("PvpModeView");
        Settle();
        EXPECT_FALSE(View("LtaUnitsRewardsTabView"));
        EXPECT_FALSE(View("LtaUnitsSpellsCollectionView"));
        EXPECT_FALSE(View("LtaLeaderboardView"));
        EXPECT_FALSE(View("LtaUnitsRewardsTabFooterView"));
    }
}

// Over the arena's squad, the back key closes the tabbed popup as a tap beside its bar does, and leaves the
// squad standing: the footer on top takes the key for the popup under it.
TEST_F(LimitedTimeArena, TheBackKeyClosesTheTabsOverTheSquadAsATapBesideThemDoes) {
    OpenArena();
    Tap("LtaPvpLobbyView.UnitsButton");
    WaitForView("LtaUnitsRewardsTabView");
    WaitForView("LtaUnitsSpellsCollectionView");
    WaitForView("LtaUnitsRewardsTabFooterView");
    Settle();
    PressBack();
    WaitUntilGone("LtaUnitsRewardsTabView");
    Settle();
    EXPECT_FALSE(View("LtaUnitsSpellsCollectionView"));
    EXPECT_FALSE(View("LtaUnitsRewardsTabFooterView"));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
    EXPECT_TRUE(IsShowing("LtaPvpLobbyView.UnitsButton"));
}

TEST_F(LimitedTimeArena, WhenThePreviewEndsTheArenaOpensEvenIfItsStatusesFail) {
    OpenPreview();
    Server().Inject("get_limited_time_arena_statuses", Fault::Fail(Serverproto::Error));
    ExpectError("GetLimitedTimeArenaStatuses rpc failed");
    Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + 60)));
    WaitForState<SquadSelectGameState>();
    WaitForView("LtaSquadSelectView");
    Settle();
    EXPECT_FALSE(View("LtaUnitsRewardsTabView"));
    // The preview that ended is not gone back to.
    PressBack();
    WaitUntil([this] { return !IsIn<SquadSelectGameState>(); }, "leaving the arena");
    EXPECT_FALSE(IsIn<LtaPreviewEventGameState>());
}

/// After the run the hub's arena row calls the player to claim only while a chest waits for them: not a
/// player who never joined the run, and not once every chest has been opened.
TEST_F(LimitedTimeArena, AfterTheRunTheHubsRowCallsToClaimOnlyWhileAChestWaits) {
    const std::string arena = "lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".";
    const struct {
        const char* Case;
        bool Joined;
        std::vector<const char*> Claimed;
        bool Called;
    } cases[] = {
        {"a chest waits", true, {}, true},
        {"one of two chests waits", true, {"global"}, true},
        {"every chest opened", true, {"global", "contest"}, false},
        {"never joined", false, {}, false},
    };
    EndTheRun(false);
    SetLevel(ARENA_LEVEL);
    StartAtHome();
    for (const auto& [name, joined, claimed, called] : cases) {
        SCOPED_TRACE(name);
        Server().Edit([&](Sandbox::World& world) {
            world.Number(arena + "joined") = joined ? 1 : 0;
            for (const char* reward : {"global", "club", "contest"}) {
                world.Number(arena + "claimed." + reward) = std::ranges::count(claimed, reward) > 0 ? 1 : 0;
            }
        });
        Restart();
        const auto rows = OpenPvpModes();
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(std::ranges::count(ShownTexts(rows[1]), Localize("LTA_CLAIM_REWARDS")), called ? 1 : 0);
    }
}

TEST_F(LimitedTimeArena, AfterTheRunItsChestsAreOpenedOneByOne) {
    OpenCelebration();
    EXPECT_THAT(Server().Calls(), testing::Contains("get_limited_time_arena_statuses"));
    const auto chests = ShownChests();
    ASSERT_EQ(chests.size(), 3u);
    const auto view = View<LtaCelebrateEventView>();
    EXPECT_TRUE(view->Fields().IncreaseRewardsOption->GetSceneObject()->IsActiveInHierarchy());
    PhotographAtEveryShape("lta_celebration_chests");
    // Each chest is captioned by the board it was earned on, in the board's own words.
    const auto shown = Texts();
    EXPECT_THAT(shown, testing::Contains(Localize("LEADERBOARD_CHALLENGE_TYPE_Global")));
    EXPECT_THAT(shown, testing::Not(testing::Contains(testing::HasSubstr("LEADERBOARD_CHALLENGE_TYPE"))));

    // The standings of the ended run open from the celebration too, by the lobby's button.
    Tap("LtaPvpLobbyView.RewardsButton");
    WaitForView("LtaUnitsRewardsTabView");
    WaitForView("LtaLeaderboardView");
    Settle();
    Tap("LtaUnitsRewardsTabView.ScrimButton");
    WaitUntilGone("LtaUnitsRewardsTabView");
    Settle();

    const int64_t gemsBefore = Get<PlayerDomainController>()->GetItemCount(GOLD_ID);
    Tap(chests.front()->GetSceneObject()->GetComponentInChildren<Button>());
    WaitForState<PackOpeningGameState>();
    // Its Continue returns to the celebration, for the next chest.
    LeaveTheReveal();
    EXPECT_TRUE(IsIn<LtaCelebrateEventGameState>());
    const auto claim = Server().LastRequest<Serverproto::LimitedTimeArenaClaimRewardRequest>(
        "claim_limited_time_arena_reward");
    ASSERT_EQ(claim.pending_rewards_size(), 1);
    EXPECT_EQ(claim.pending_rewards(0).reward_id(), "global");
    EXPECT_GT(Get<PlayerDomainController>()->GetItemCount(GOLD_ID), gemsBefore);
    const auto status = Get<EventDomainController>()->GetLtaStatus(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->pending_rewards(0).reward_claimed());
}

// Each chest pays the band of the challenge's rewards that the player's place on its board reaches, as the
// rewards tab lists them: 0 points stand 25th of the world, their club 3rd of the clubs and 13th of their
// group; 1,000 points top the group. A player outside a club has no place among the clubs, and no chest for
// it.
TEST_F(LimitedTimeArena, AfterTheRunEachChestPaysWhatItsBoardsPlaceEarns) {
    OpenCelebration();
    ExpectTheChests({{"global", {60, 800}}, {"club", {120, 1200}}, {"contest", {20, 300}}});
}

TEST_F(LimitedTimeArena, AfterTheRunAPlayerOutsideAClubHasNoClubChest) {
    EndTheRun(false);
    Give(Sandbox::ARENA_POINTS_ID, 700);
    SetLevel(ARENA_LEVEL);
    StartAtHome();
    OpenCelebrationFromHome();
    ExpectTheChests({{"global", {60, 800}}, {"contest", {60, 600}}});
    PhotographAtEveryShape("lta_celebration_two_chests");
}

// Each chest's label follows its chest across and keeps its own height: it stands just under its chest at
// every shape, while the chests wait and once one is opened, though the stage's camera shows more of the
// stage over and under the chests on a squarer screen. A chest as it opens is photographed too.
TEST_F(LimitedTimeArena, EachChestsLabelStandsJustUnderItsChestAtEveryShape) {
    constexpr float SETTLE_S = 0.3f;
    constexpr float OPENING_S = LtaPvpChestSlot::OPEN_REPORT_DELAY_S / 2;
    const auto expectUnderTheirChests = [this](const std::string& state) {
        const auto chests = ShownChests();
        ASSERT_EQ(chests.size(), 3u) << state;
        Ref<LtaSquadSelectScene> scene;
        for (const Ref<Scene>& each : Scene::All()) {
            for (const Ref<SceneObject>& root : each->Roots()) {
                scene = scene ? scene : root->GetComponentInChildren<LtaSquadSelectScene>();
            }
        }
        ASSERT_TRUE(scene && scene->MainCamera() && !scene->PvpChestMarkers().empty()) << state;
        const auto& marks = scene->PvpChestMarkers().front().Chests;
        ASSERT_GE(marks.size(), chests.size()) << state;
        AtEveryShape([&](const std::string& shape) {
            Wait(SETTLE_S);
            for (size_t chest = 0; chest < chests.size(); ++chest) {
                const float foot = scene->MainCamera()->WorldToScreenPoint(marks[chest].Root->Position()).y;
                // The pill that holds the label's words.
                const Rect label = OnScreen(chests[chest]
                                                ->GetSceneObject()
                                                ->GetComponentInChildren<TextGraphic>()
                                                ->GetTransform()
                                                ->Parent());
                const float gap = (foot - label.YMax()) / Screen::Size().y;
                EXPECT_GE(gap, 0.0f) << "chest " << chest << " " << state << " at " << shape;
                EXPECT_LE(gap, MOST_CHEST_GAP_SHARE) << "chest " << chest << " " << state << " at " << shape;
            }
            Screenshot(Format("lta_chests_{0}_{1}", state, shape));
        });
    };

    OpenCelebration();
    expectUnderTheirChests("waiting");
    // While the first opens, before it reports itself opened and its rewards are claimed.
    User().Tap(ShownChests().front()->GetSceneObject()->GetComponentInChildren<Button>());
    Wait(OPENING_S);
    ASSERT_TRUE(IsIn<LtaCelebrateEventGameState>()) << DescribeScreen();
    Screenshot("lta_chests_opening");
    // Once the first is claimed, it stands opened beside the two that wait.
    Server().Edit([](Sandbox::World& world) {
        world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".claimed.global") = 1;
    });
    Restart();
    OpenCelebrationFromHome();
    expectUnderTheirChests("opened");
}

// A chest takes no tap while it opens, nor once it has been opened: nothing would follow. The chests that
// wait take theirs.
TEST_F(LimitedTimeArena, AChestTakesNoTapWhileItOpensNorOnceOpened) {
    OpenCelebration();
    ASSERT_EQ(ShownChests().size(), 3u);
    const auto button = [this](size_t chest) {
        return ShownChests()[chest]->GetSceneObject()->GetComponentInChildren<Button>();
    };
    Server().Inject("claim_limited_time_arena_reward", Fault::Delay(TimeSpan::FromSeconds(2)));
    User().Tap(button(0));
    Wait(LtaPvpChestSlot::OPEN_REPORT_DELAY_S / 2);
    EXPECT_FALSE(button(0)->IsEnabled()) << "the chest that opens";
    EXPECT_TRUE(button(1)->IsEnabled());
    WaitForState<PackOpeningGameState>();
    Server().Edit([](Sandbox::World& world) {
        world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".claimed.global") = 1;
    });
    Restart();
    OpenCelebrationFromHome();
    const auto chests = ShownChests();
    ASSERT_EQ(chests.size(), 3u);
    std::vector<bool> takes;
    for (const Ref<LtaPvpChestSlot>& chest : chests) {
        takes.push_back(chest->GetSceneObject()->GetComponentInChildren<Button>()->IsEnabled());
    }
    EXPECT_THAT(takes, testing::ElementsAre(false, true, true)) << "the opened chest, and the two that wait";
}

TEST_F(LimitedTimeArena, AChestTappedTwiceWhileItOpensIsClaimedOnce) {
    OpenCelebration();
    const auto chests = ShownChests();
    ASSERT_EQ(chests.size(), 3u);
    Server().ClearCalls();
    Server().Inject("claim_limited_time_arena_reward", Fault::Delay(TimeSpan::FromSeconds(2)));
    const auto reports = Watch<DLtaCelebrateEventViewAction>();
    const Ref<Button> chest = chests.front()->GetSceneObject()->GetComponentInChildren<Button>();
    User().Tap(chest);
    Wait(0.1f);
    User().Tap(chest);
    Wait(1.5f);
    std::vector<DLtaCelebrateEventViewAction> claims = reports->All<DLtaCelebrateEventViewAction>();
    std::erase_if(claims, [](const auto& action) {
        return action.ActionType != DLtaCelebrateEventViewAction::Type::ClaimReward;
    });
    ASSERT_EQ(claims.size(), 1u) << "the chest opens, and reports its opening, once";
    // Another claim of that chest that reaches the screen while the first is out is not sent.
    Dispatch(claims.front());
    WaitForState<PackOpeningGameState>();
    const std::vector<std::string> calls = Server().Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "claim_limited_time_arena_reward"), 1);
}

TEST_F(LimitedTimeArena, AChestWhoseClaimAnswerIsLostIsCountedAndNotClaimedAgainOnceTheRecordIsReadAgain) {
    OpenCelebration();
    ASSERT_EQ(ShownChests().size(), 3u);
    const auto reads = std::ranges::count(Server().Calls(), "player");
    // The server hands out the chest, but its answer comes after the client has given up on it.
    Server().Inject("claim_limited_time_arena_reward", Fault::Delay(TimeSpan::FromSeconds(9)));
    ExpectError("ClaimLimitedTimeArenaReward rpc failed");
    Tap(ShownChests().front()->GetSceneObject()->GetComponentInChildren<Button>());
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "player") > reads; },
              "the record read again");
    WaitUntil([this] { return View("LtaCelebrateEventView") && !IsShowing("LoadingScrimView"); },
              "the celebration opened afresh");
    Settle();
    const auto status = Get<EventDomainController>()->GetLtaStatus(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->pending_rewards(0).reward_claimed());
    int64_t gold = 0;
    Server().Edit([&](Sandbox::World& world) { gold = Sandbox::CountOf(world, GOLD_ID); });
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GOLD_ID), gold);

    // The chest shows opened, and a tap claims it no more.
    ASSERT_EQ(ShownChests().size(), 3u);
    Tap(ShownChests().front()->GetSceneObject()->GetComponentInChildren<Button>());
    Wait(1.5f);
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "claim_limited_time_arena_reward"), 1);
    EXPECT_TRUE(IsIn<LtaCelebrateEventGameState>());
}

/// The rewards raised with the answer lost: the server takes the gems, the record and the statuses are read
/// again, and the gems show spent and the raise is not offered again.
TEST_F(LimitedTimeArena, ARaiseOfTheRewardsWhoseAnswerIsLostIsPaidOnceAndNotOfferedAgain) {
    HoldTheGainsToWhatIsKept();
    OpenCelebration();
    const int64_t gemsBefore = Get<PlayerDomainController>()->GetItemCount(GEMS_ID);
    ExpectError("Increase rewards option rpc failed");
    LoseTheAnswer({.Call = "limited_time_arena_rewards_increase"},
                  [this] { Tap(View<LtaCelebrateEventView>()->Fields().IncreaseRewardsOption); });
    WaitUntil([this] { return View("LtaCelebrateEventView") && !IsShowing("LoadingScrimView"); },
              "the celebration shown afresh");
    Settle();
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GEMS_ID), gemsBefore - 100);
    const auto status = Get<EventDomainController>()->GetLtaStatus(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->rewards_increase());
    EXPECT_FALSE(View<LtaCelebrateEventView>()
                     ->Fields()
                     .IncreaseRewardsOption->GetSceneObject()
                     ->IsActiveInHierarchy());
}

/// The gems of the increased rewards are taken on the client too when the player leaves before the server
/// has answered.
TEST_F(LimitedTimeArena, IncreasedRewardsArePaidForThoughThePlayerLeftBeforeTheAnswer) {
    OpenCelebration();
    const auto player = Get<PlayerDomainController>();
    const int64_t gemsBefore = player->GetItemCount(GEMS_ID);
    const auto view = View<LtaCelebrateEventView>();
    ASSERT_TRUE(view);
    Server().Inject("limited_time_arena_rewards_increase", Fault::Delay(TimeSpan::FromSeconds(3)));
    Tap(view->Fields().IncreaseRewardsOption);
    EXPECT_FALSE(view->Fields().IncreaseRewardsOption->GetSceneObject()->IsActiveInHierarchy());
    Tap("HudView.HomeButton");
    WaitForState<HomeGameState>();
    Wait(4);
    Settle();
    EXPECT_THAT(Server().Calls(), testing::Contains("limited_time_arena_rewards_increase"));
    EXPECT_EQ(player->GetItemCount(GEMS_ID), gemsBefore - 100);
}

/// Raising the rewards with fewer gems than it costs asks nothing of the server: the player is led to the
/// gems they lack, and the offer stands.
TEST_F(LimitedTimeArena, RaisingTheRewardsWithTooFewGemsLeadsToTheGemsAndKeepsTheOffer) {
    Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, GEMS_ID, 40); });
    OpenCelebration();
    const auto view = View<LtaCelebrateEventView>();
    ASSERT_TRUE(view);
    const Ref<Button> option = view->Fields().IncreaseRewardsOption;
    ASSERT_TRUE(option->GetSceneObject()->IsActiveInHierarchy());
    Tap(option);
    Settle();
    EXPECT_THAT(Server().Calls(), testing::Not(testing::Contains("limited_time_arena_rewards_increase")));
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GEMS_ID), 40);
    WaitForView("DialogView");
    EXPECT_TRUE(Shows(Localize("INSUFFICIENT_CURRENCY")));
    EXPECT_TRUE(Shows(Localize("INSUFFICIENT_CURRENCY_GO_TO_STORE")));
    EXPECT_TRUE(option->GetSceneObject()->IsActiveInHierarchy());
    PhotographAtEveryShape("lta_celebration_raise_too_few_gems");
    PressBack();
    WaitUntilGone("DialogView");
    EXPECT_TRUE(IsIn<LtaCelebrateEventGameState>());
    EXPECT_TRUE(option->GetSceneObject()->IsActiveInHierarchy());
}

/// Where the gems name no place to get more that a screen answers, the lack is told with OK alone: no button
/// offers to go where nothing leads.
TEST_F(LimitedTimeArena, TooFewGemsWhoseWayToGetMoreLeadsNowhereAreToldWithOkAlone) {
    Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, GEMS_ID, 40); });
    OpenCelebration();
    // A place that no screen answers, and a spell that the game data does not hold.
    for (const char* link :
         {R"(get_more_deep_link_location: "ThaumarTome")", R"(get_more_deep_link_location: "SpellUpgrade", )"
                                                           R"(get_more_deep_link_sublocation: "987654")"}) {
        SCOPED_TRACE(link);
        Get<GamedataDomainController>()->SetGamedata(
            SampleGamedataWith("{inventory_item: [{id: " + std::to_string(GEMS_ID) + ", " + link + "}]}"));
        Tap(View<LtaCelebrateEventView>()->Fields().IncreaseRewardsOption);
        WaitForView("DialogView");
        Settle();
        EXPECT_TRUE(Shows(Localize("INSUFFICIENT_CURRENCY")));
        EXPECT_FALSE(Shows(Localize("INSUFFICIENT_CURRENCY_GO_TO_STORE")));
        PressBack();
        WaitUntilGone("DialogView");
        EXPECT_TRUE(IsIn<LtaCelebrateEventGameState>());
    }
}

/// Too little gold for the arena's entry: the way to get more shows where the gold names a place to get it,
/// and not where its link names a unit that the game data does not hold.
TEST_F(LimitedTimeArena, TheEntrysWayToGetMoreShowsOnlyWhereItLeads) {
    Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, GOLD_ID, 1); });
    OpenArena();
    ExpectAWayToGetMoreOnlyWhereItLeads(GOLD_ID, "LtaJoinPopUpView", "NotEnoughCostContainer",
                                        "BuyCostItemButton");
}

/// A resting hero's refresh with too few gems: the way to get gems shows where the gems name a place to get
/// them, and not where their link names a unit that the game data does not hold.
TEST_F(LimitedTimeArena, ARefreshsWayToGetGemsShowsOnlyWhereItLeads) {
    constexpr uint64_t RESTING = 1001;
    ASSERT_TRUE(OpenArenaWithARestingUnit(RESTING));
    Server().Edit([](Sandbox::World& world) {
        Sandbox::SetCount(world, STAMINA_ID, 0);
        Sandbox::SetCount(world, GEMS_ID, 0);
    });
    Restart();
    OpenArenaFromHome();
    Settle();
    ExpectAWayToGetMoreOnlyWhereItLeads(GEMS_ID, "LtaConfirmBattlePopUpView", "NotEnoughGemsContainer",
                                        "BuyGemsButton");
}

/// A raise that the server refuses takes nothing: the player is told, and the offer stands again.
TEST_F(LimitedTimeArena, ARefusedRaiseOfTheRewardsSaysSoAndIsOfferedAgain) {
    OpenCelebration();
    const auto view = View<LtaCelebrateEventView>();
    ASSERT_TRUE(view);
    const Ref<Button> option = view->Fields().IncreaseRewardsOption;
    const int64_t gemsBefore = Get<PlayerDomainController>()->GetItemCount(GEMS_ID);
    Server().Inject("limited_time_arena_rewards_increase", Fault::Fail(Serverproto::Error));
    ExpectError("Increase rewards option rpc failed");
    Tap(option);
    WaitForText(Localize("LTA_RAISE_REWARDS_FAILED"));
    Settle();
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GEMS_ID), gemsBefore);
    EXPECT_TRUE(option->GetSceneObject()->IsActiveInHierarchy());

    // Taken up again, it goes through.
    Tap(option);
    Settle();
    EXPECT_FALSE(option->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GEMS_ID), gemsBefore - 100);
}

/// Rewards raised just before the player leaves the podium are not offered again when they come back, though
/// the answer came after the podium had gone.
TEST_F(LimitedTimeArena, RewardsRaisedAsThePlayerLeftAreNotOfferedAgainOnTheirReturn) {
    OpenCelebration();
    const int64_t gemsBefore = Get<PlayerDomainController>()->GetItemCount(GEMS_ID);
    Server().Inject("limited_time_arena_rewards_increase", Fault::Delay(TimeSpan::FromSeconds(1)));
    User().Tap(View<LtaCelebrateEventView>()->Fields().IncreaseRewardsOption);
    Wait(0.1f);
    Tap("HudView.HomeButton");
    WaitForState<HomeGameState>();
    Wait(2);
    Settle();
    OpenCelebrationFromHome();
    const auto view = View<LtaCelebrateEventView>();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->Fields().IncreaseRewardsOption->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GEMS_ID), gemsBefore - 100);
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("limited_time_arena_rewards_increase")), 1);
}

/// After a battle that reached the top, the podium comes first; the footer's button then brings the chests.
/// Rewards raised before that press are not offered for raising again.
TEST_F(LimitedTimeArena, RewardsRaisedOnThePodiumAreNotOfferedAgainWithTheChests) {
    OpenCelebration();
    const auto arena = Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(arena);
    Enter<LtaCelebrateEventGameState>(New<LtaCelebrateEventGameState::Context>(arena, true));
    WaitForView("LtaCelebrateEventView");
    Settle();
    const auto view = View<LtaCelebrateEventView>();
    ASSERT_TRUE(view);
    const std::string footerButton = "LtaCelebrateEventView.LtaFooterView._battleButton";
    EXPECT_EQ(Text(footerButton + "._label"), Localize("LTA_CELEBRATION_CLAIM_REWARDS"));
    const Ref<Button> option = view->Fields().IncreaseRewardsOption;
    ASSERT_TRUE(option->GetSceneObject()->IsActiveInHierarchy());
    const int64_t gemsBefore = Get<PlayerDomainController>()->GetItemCount(GEMS_ID);
    Tap(option);
    Settle();
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(GEMS_ID), gemsBefore - 100);

    Tap(footerButton);
    Settle();
    EXPECT_EQ(ShownChests().size(), 3u);
    EXPECT_FALSE(option->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("limited_time_arena_rewards_increase")), 1);
}

/// The celebration offers its standings by one button in either form: the lobby's while its overlay shows,
/// and the screen's own while the podium takes the screen and hides the lobby's, with no empty box left
/// where the lobby's stood.
TEST_F(LimitedTimeArena, TheCelebrationOffersItsStandingsByOneButtonInEitherForm) {
    OpenCelebration();
    const std::string standings = Localize("LTA_LOBBY_LEADERBOARD");
    EXPECT_THAT(ReachableButtonsReading(standings), testing::ElementsAre("RewardsButton"));

    const auto arena = Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(arena);
    Enter<LtaCelebrateEventGameState>(New<LtaCelebrateEventGameState::Context>(arena, true));
    WaitForView("LtaCelebrateEventView");
    WaitForView("LtaPvpLobbyView");
    Settle();
    EXPECT_FALSE(IsShowing("LtaPvpLobbyView.RewardsButton"));
    EXPECT_THAT(ReachableButtonsReading(standings), testing::ElementsAre("LeaderBoardButton"));
    // The podium's banner reads whole beside the offer to raise the rewards, at every shape.
    const auto view = View<LtaCelebrateEventView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->Fields().IncreaseRewardsOption->GetSceneObject()->IsActiveInHierarchy());
    AtEveryShape([&](const std::string& shape) {
        Wait(0.3f);
        for (const Ref<SceneObject>& shown : view->Fields().TopPlacementSceneObjects) {
            EXPECT_FALSE(
                OnScreen(shown->GetTransform()).Overlaps(OnScreen(view->Fields().IncreaseRewardsOption)))
                << shape << ": " << shown->Name() << " under the offer to raise the rewards";
        }
    });
    PhotographAtEveryShape("lta_celebration_top_placement");
    Tap("LtaCelebrateEventView.LeaderBoardButton");
    WaitForView("LtaLeaderboardView");
    Settle();
    Tap("LtaUnitsRewardsTabView.ScrimButton");
    WaitUntilGone("LtaUnitsRewardsTabView");
    Settle();

    // The footer's claim ends the podium: the lobby's button is back, and the screen's own has gone.
    Tap("LtaCelebrateEventView.LtaFooterView._battleButton");
    Settle();
    EXPECT_TRUE(IsShowing("LtaPvpLobbyView.RewardsButton"));
    EXPECT_FALSE(IsShowing("LtaCelebrateEventView.LeaderBoardButton"));
    EXPECT_THAT(ReachableButtonsReading(standings), testing::ElementsAre("RewardsButton"));
}

TEST_F(LimitedTimeArena, AChestThatFailsToClaimStaysUnclaimed) {
    OpenCelebration();
    Server().Inject("claim_limited_time_arena_reward", Fault::Fail(Serverproto::Error));
    ExpectError("ClaimLimitedTimeArenaReward rpc failed");
    const auto chests = ShownChests();
    ASSERT_EQ(chests.size(), 3u);
    Tap(chests.back()->GetSceneObject()->GetComponentInChildren<Button>());
    // The player is told that the chest stays shut.
    WaitForText(Localize("LTA_CLAIM_FAILED"));
    Settle();
    EXPECT_TRUE(IsIn<LtaCelebrateEventGameState>());
    const auto status = Get<EventDomainController>()->GetLtaStatus(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->pending_rewards(2).reward_claimed());
    PhotographAtEveryShape("lta_celebration_claim_failed");
    // With every chest claimed the podium shows instead.
    PressBack();
    WaitUntil([this] { return !IsIn<LtaCelebrateEventGameState>(); }, "leaving the celebration");
}

TEST_F(LimitedTimeArena, APodiumUnitThatTheGameDataLacksStandsNoModelAndTheRestShow) {
    // Every chest claimed, so that the podium shows; its first place names a unit that no game data has.
    Server().Edit([](Sandbox::World& world) {
        for (const char* reward : {"global", "club", "contest"}) {
            world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".claimed." + reward) = 1;
        }
    });
    Server()
        .Override<Serverproto::GetLimitedTimeArenaStatusesRequest,
                  Serverproto::GetLimitedTimeArenaStatusesResponse>(
            "get_limited_time_arena_statuses",
            [](Sandbox::World& world, const auto& request, auto& response) {
                Sandbox::Answer(world, "get_limited_time_arena_statuses", request, response);
                response.mutable_statuses(0)->mutable_celebration_data(0)->set_display_unit_id(
                    UNKNOWN_UNIT_ID);
            });
    ExpectError(Format("Could not find Gamedata.Unit with ContentId: {0}", UNKNOWN_UNIT_ID));
    OpenCelebration();
    const auto view = View<LtaCelebrateEventView>();
    ASSERT_TRUE(view);
    WaitUntil([this] { return !View("LoadingScrimView"); }, "the podium");
    EXPECT_TRUE(view->Fields().RankingsContainer->IsActiveInHierarchy());
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
    PressBack();
    WaitUntil([this] { return !IsIn<LtaCelebrateEventGameState>(); }, "leaving the celebration");
}

/// The podium's places are ready at once where the game data names no squad sequence; each is whole by then,
/// and the podium stands its players.
/// The podium after the run stands the first three of the arena's global board: the player too, when their
/// points put them there.
TEST_F(LimitedTimeArena, ThePodiumStandsTheFirstThreeOfTheGlobalBoard) {
    Server().Edit([](Sandbox::World& world) {
        for (const char* reward : {"global", "club", "contest"}) {
            world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".claimed." + reward) = 1;
        }
    });
    EndTheRun();
    SetLevel(ARENA_LEVEL);
    StartAtHome();
    // The board's first rival holds 2,400 points and the second 2,310.
    const struct {
        int64_t Points;
        uint64_t Place;
    } cases[] = {{0, 0}, {2350, 2}, {5000, 1}};
    for (const auto& [points, place] : cases) {
        SCOPED_TRACE(points);
        Server().Edit(
            [points](Sandbox::World& world) { Sandbox::SetCount(world, Sandbox::ARENA_POINTS_ID, points); });
        Restart();
        OpenCelebrationFromHome();
        WaitUntil([this] { return !View("LoadingScrimView"); }, "the podium");
        Settle();
        std::vector<std::string> board;
        Server().Edit([&](Sandbox::World& world) {
            Serverproto::GetLeaderboardChallengeGlobalLeaderboardRequest request;
            request.mutable_leaderboard_challenge()->set_definition_id(Sandbox::CINDER_ARENA_CHALLENGE_ID);
            request.mutable_leaderboard_challenge()->set_start_time(Sandbox::CinderArena(world).start_time());
            Serverproto::GetLeaderboardChallengeGlobalLeaderboardResponse response;
            Sandbox::Answer(world, "get_leaderboard_challenge_global_leaderboard", request, response);
            for (const auto& row : response.entries()) {
                board.push_back(row.player().id());
            }
        });
        ASSERT_GE(board.size(), 3u);
        const auto status = Get<EventDomainController>()->GetLtaStatus(Sandbox::CINDER_ARENA_ID);
        ASSERT_TRUE(status);
        ASSERT_EQ(status->celebration_data_size(), 3);
        const std::string ownId = Get<PlayerDomainController>()->Record().id();
        uint64_t ownPlace = 0;
        for (const auto& entry : status->celebration_data()) {
            ASSERT_GE(entry.rank(), 1u);
            EXPECT_EQ(entry.player().id(), board[entry.rank() - 1]) << "place " << entry.rank();
            ownPlace = entry.player().id() == ownId ? entry.rank() : ownPlace;
        }
        EXPECT_EQ(ownPlace, place);
        const std::string self = Get<PlayerDomainController>()->Record().username();
        EXPECT_EQ(std::ranges::count(Texts("LtaCelebrateEventView"), self), place > 0 ? 1 : 0);
    }
}

TEST_F(LimitedTimeArena, APodiumWhosePlacesAreReadyAtOnceStillStandsItsPlayers) {
    Server().Edit([](Sandbox::World& world) {
        for (const char* reward : {"global", "club", "contest"}) {
            world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".claimed." + reward) = 1;
        }
    });
    EndTheRun();
    SetLevel(ARENA_LEVEL);
    StartAtHome();
    ServeNoSquadSequence();
    OpenCelebrationFromHome();
    const auto view = View<LtaCelebrateEventView>();
    ASSERT_TRUE(view);
    WaitUntil([this] { return !View("LoadingScrimView"); }, "the podium");
    EXPECT_TRUE(view->Fields().RankingsContainer->IsActiveInHierarchy());
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

}  // namespace
}  // namespace Taviolo
