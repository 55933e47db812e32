#include "battle/cinematics/battle_cinematic.h"
#include "battle/hud/battle_ability_card_widget.h"
#include "battle/hud/battle_choice_icon_widget.h"
#include "battle/hud/battle_flying_text.h"
#include "battle/hud/battle_health_bar.h"
#include "battle/model/battle_ability_card_data.h"
#include "battle/model/battle_actions.h"
#include "battle/model/battle_bar_actions.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/squad/squad_select_game_state.h"
#include "battle/stage/battle_unit.h"
#include "engine/render/art/art.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"
#include "events/arena/celebration/lta_celebrate_event_view.h"
#include "events/arena/leaderboard/lta_leaderboard_view.h"
#include "events/arena/results/lta_pvp_battle_results_game_state.h"
#include "events/arena/squad/lta_squad_select_unit_slot.h"
#include "events/arena/tabs/lta_units_rewards_tab_view.h"
#include "events/expedition/board/expedition_board_game_state.h"
#include "events/model/event_domain_controller.h"
#include "events/season_pass/levels/passport_season_level_list_item.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_extensions.h"
#include "home/activities/player_activity_choose_reward_view.h"
#include "home/model/alert_text_actions.h"
#include "home/profile/player_profile_game_state.h"
#include "home/screen/home_game_state.h"
#include "home/services/contextual_message_controller.h"
#include "home/widgets/home_passport_season_widget.h"
#include "player/level_up/player_level_up_controller.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "pve/mini_details/mini_ability_details_controller.h"
#include "pve/mini_details/mini_ability_details_view.h"
#include "pve/tower/select/tower_select_view.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/home/activities.h"
#include "sandbox/pve/campaign_content.h"
#include "social/club/widgets/club_support_request_button.h"
#include "social/friends/gift/friends_gift_controller.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_view.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_list_item.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"
#include "social/pvp/koth/koth_battle_results_game_state.h"
#include "social/pvp/koth/koth_battle_results_victory_view.h"
#include "store/details/store_item_details_view.h"
#include "store/item_find/item_find_game_state.h"
#include "store/widgets/store_item_content_preview.h"
#include "support/event_ways.h"
#include "support/fitted_list.h"
#include "support/layout_findings.h"
#include "support/layout_fixture.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"
#include "units/gear/unit_gear_game_state.h"
#include "units/gear/unit_gear_ingredient_item.h"
#include "units/gear/unit_gear_view.h"
#include "units/widgets/spell_inventory_list_item.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

void Layout::CheckEveryModesResults() {
    SetLevel(30);
    StartAtHome();
    // The limited-time arena's lobby reads the arena.
    OpenLimitedTimeArenaLobby();
    const auto arena = Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(arena) << "the sample arena is not open";
    using Ended = BattleUpdate::BattleEnded;
    const auto loot = [] {
        const auto delta = NewMessage<Serverproto::InventoryDelta>();
        Serverproto::InventoryItem& gold = *delta->add_items();
        gold.set_id(Sample::GOLD);
        gold.set_count(300);
        Serverproto::InventoryItem& pages = *delta->add_items();
        pages.set_id(Sample::ABILITY_PAGE);
        pages.set_count(2);
        return delta;
    };
    const auto check = [&](const std::string& results) {
        SCOPED_TRACE(results);
        WaitForView(results);
        CheckOnce();
        ASSERT_FALSE(HasFatalFailure());
    };
    for (const bool victory : {true, false}) {
        const Ended::Reason reason = victory ? Ended::Default : Ended::TurnLimitReached;
        const std::string outcome = victory ? "Victory" : "Defeat";
        Enter<BattleResultsGameState>(
            New<BattleResultsGameState::TransitionContext>(victory, reason, 2, loot(), std::nullopt, true));
        check("Battle" + outcome + "View");

        // In the same league, and from copper into silver or back.
        Enter<PvpBattleResultsGameState>(New<PvpBattleResultsGameState::TransitionContext>(
            victory, reason, loot(), victory ? 250 : 290, victory ? 280 : 260, 2, std::nullopt,
            NewMessage<Serverproto::PvpTakeoverResultResponse>()));
        check("PvpBattleResults" + outcome + "View");
        Enter<PvpBattleResultsGameState>(New<PvpBattleResultsGameState::TransitionContext>(
            victory, reason, loot(), victory ? 590 : 610, victory ? 620 : 590, 3, std::nullopt,
            NewMessage<Serverproto::PvpTakeoverResultResponse>()));
        check("PvpBattleResultsRankView");

        Enter<KothBattleResultsGameState>(New<KothBattleResultsGameState::TransitionContext>(
            victory, reason, victory ? 40 : 52, victory ? 12 : 0));
        if (victory) {
            // The ladder is judged where the climb comes to rest: while it scrolls, its rows pass its ends.
            WaitForView("KothBattleResultsVictoryView");
            const auto climb = View<KothBattleResultsVictoryView>();
            const auto& fields = climb->Fields();
            Wait(fields.AutoScrollDelay + climb->AutoScrollDuration() + fields.RowDownTranslateDuration +
                 fields.RowUpDownScaleDuration);
        }
        check("KothBattleResults" + outcome + "View");

        const auto opponent = NewMessage<Serverproto::PlayerProfileSimple>();
        opponent->set_id("player-rival");
        opponent->set_username("Maribel Quillfeather");
        opponent->set_level(27);
        opponent->set_club_name("Lantern Keepers");
        Enter<SocialPvpBattleResultsGameState>(New<SocialPvpBattleResultsGameState::TransitionContext>(
            victory, reason, loot(), victory ? 3 : 1, std::nullopt,
            NewMessage<Serverproto::PvpTakeoverResultResponse>(), opponent));
        WaitForView("SocialPvpBattleResultsView");
        check("SocialPvpBattleResults" + outcome + "View");
    }
    // The two squads, one of the rival's heroes fallen, and the points of the battle.
    using Context = LtaPvpBattleResultsGameState::TransitionContext;
    const Serverproto::Player& record = Get<PlayerDomainController>()->Record();
    const auto local = NewMessage<Serverproto::PlayerProfileSimple>();
    local->set_id(record.id());
    local->set_username(record.username());
    local->set_level(30);
    local->set_avatar_id(record.avatar_id());
    const auto other = NewMessage<Serverproto::PlayerProfileSimple>();
    other->set_id("player-rival");
    other->set_username("Maribel Quillfeather");
    other->set_level(28);
    other->set_avatar_id(record.avatar_id());
    other->set_club_name("Lantern Keepers");
    const auto squad = [this](std::initializer_list<uint64_t> heroes) {
        Context::Units units;
        uint32_t id = 0;
        for (const uint64_t hero : heroes) {
            const auto unit = NewMessage<BattleBootstrap::Unit>();
            unit->set_definition_id(hero);
            unit->set_icon(std::string(GamedataExtensions::GetIcon(
                Get<GamedataDomainController>()->GetUnitDefinition(hero), nullptr)));
            unit->set_level(30);
            unit->set_rarity(3);
            unit->set_bootstrap_unique_id(++id);
            units.push_back(unit);
        }
        return units;
    };
    const auto fallen = NewMessage<BattleUpdate::DeathReport>();
    fallen->set_player_id(2);
    fallen->set_entity_id(1);
    Context::Points points;
    for (const auto& [type, count] : {std::pair{1, 50}, {2, 30}, {5, 20}}) {
        const auto each = NewMessage<Serverproto::CombatPoints>();
        each->set_type(type);
        each->set_points(count);
        points.push_back(each);
    }
    for (const auto& [victory, draw] : {std::pair{true, false}, {false, false}, {false, true}}) {
        const auto results = New<Context>(arena, victory, draw, local, other,
                                          squad({Sample::BRINDLE, Sample::TOLLA, Sample::WRENNA}),
                                          squad({Sample::PASK, Sample::ORRUN, Sample::VASK}),
                                          Context::DeathReports{fallen}, points, nullptr, std::nullopt);
        results->LocalPlayerId = 1;
        results->OtherPlayerId = 2;
        Enter<LtaPvpBattleResultsGameState>(results);
        WaitForView("LtaPvpBattleResultsView");
        CheckEveryShape();
        ASSERT_FALSE(HasFatalFailure());
    }
}

namespace {

// Every mode's results, won and lost, as the end of its battle enters them: the campaign's, the arena's with
// a change of league, the hill's, a friendly challenge's and a limited-time arena's, won, lost and drawn.
TEST_F(Layout, EveryModesResultsLookFinishedAtEveryShape) {
    AllowErrors();
    CheckEveryModesResults();
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

// An arena win into the next league, at a desktop's windows too: the rays round the shields stopped short of
// a 5:4 window's foot, and left a band of bare backdrop under the results that no other shape shows.
TEST_F(Layout, ALeagueChangeFillsItsWindowAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    Enter<PvpBattleResultsGameState>(New<PvpBattleResultsGameState::TransitionContext>(
        true, BattleUpdate::BattleEnded::Default, NewMessage<Serverproto::InventoryDelta>(), 590, 620, 3,
        std::nullopt, NewMessage<Serverproto::PvpTakeoverResultResponse>()));
    WaitForView("PvpBattleResultsRankView");
    AlsoAtDesktopShapes();
    CheckEveryShape();
    ExpectNoFindings();
}

/// The battles of every mode, by the names of their ways in. CI plays a sample, of the arena's banner of two
/// players and of the raid's boss; LAYOUT_BATTLES=all plays every one, LAYOUT_BATTLE=Name one.
constexpr std::string_view BATTLE_MODES[] = {"Campaign", "Tower", "Arena",      "Hill",
                                             "Dungeon",  "Raid",  "Expedition", "LimitedTimeArena"};
constexpr std::string_view BATTLE_MODES_SAMPLE[] = {"Hill", "Raid"};
std::vector<std::string> BattleModes() {
    if (const char* one = std::getenv("LAYOUT_BATTLE")) {
        return {one};
    }
    const bool all = std::getenv("LAYOUT_BATTLES") != nullptr;
    std::vector<std::string> modes;
    for (const std::string_view mode : all ? std::span<const std::string_view>(BATTLE_MODES)
                                           : std::span<const std::string_view>(BATTLE_MODES_SAMPLE)) {
        modes.emplace_back(mode);
    }
    return modes;
}

class BattleLayout : public Layout, public testing::WithParamInterface<std::string> {
protected:
    /// The language that LAYOUT_LANGUAGE names, as the phone's own, so that the game starts in it: each way
    /// into a battle starts the game itself, at home. None when it is unset.
    std::optional<GameLanguage> SpeakTourLanguage() {
        const char* name = std::getenv("LAYOUT_LANGUAGE");
        if (name == nullptr) {
            return std::nullopt;
        }
        const std::optional<GameLanguage> language = ParseEnum<GameLanguage>(name);
        if (!language) {
            throw std::runtime_error(std::string("LAYOUT_LANGUAGE names no language: ") + name);
        }
        SetTheDeviceTo(*language);
        return language;
    }

    /// Takes the way into the mode's battle that a player takes, to its squad screen, and gives the button
    /// that starts the battle.
    std::string OpenSquad(const std::string& mode) {
        if (mode == "Campaign") {
            OpenCampaignSquad(HEROES_FIRST_BATTLE);
            return "SquadSelectView.BattleButton";
        }
        const std::map<std::string, std::string (BattleLayout::*)()> ways{
            {"Tower", &BattleLayout::OpenTowerFloorSquad},
            {"Arena", &BattleLayout::OpenArenaSquad},
            {"Hill", &BattleLayout::OpenKothSquad},
            {"Dungeon", &BattleLayout::OpenClubDungeonSquad},
            {"Raid", &BattleLayout::OpenRaidSquad},
            {"Expedition", &BattleLayout::OpenExpeditionSquad},
            {"LimitedTimeArena", &BattleLayout::OpenLimitedTimeArenaSquad},
        };
        const auto way = ways.find(mode);
        if (way == ways.end()) {
            throw std::runtime_error("no way into a battle of " + mode);
        }
        return (this->*way->second)();
    }
};

// The twin of the results' case: the battle screen of each mode, as its first turn begins, with auto battle
// on at the next speed, and with its menu open, at every shape.
TEST_P(BattleLayout, AModesBattleScreenLooksFinishedAtEveryShape) {
    AllowErrors();
    const std::optional<GameLanguage> language = SpeakTourLanguage();
    const std::string button = OpenSquad(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    if (language) {
        ASSERT_EQ(Get<GameLanguageManager>()->Language(), *language);
    }
    CheckOnce();
    Tap(button);
    WaitUntil([this] { return IsFighting(); }, "the battle");
    ASSERT_TRUE(WaitForTurn()) << "the battle ends before the player's first turn. " << DescribeScreen();
    // The hand and the bars slide in as the turn begins.
    Wait(HUD_SLIDE_S);
    CheckEveryShape();
    if (IsShowing("BattleAutoBattleView.MenuButton")) {
        Tap("BattleAutoBattleView.MenuButton");
        CheckOnce();
        Tap("BattleMenuView.ResumeButton");
    }
    if (IsShowing("BattleAutoBattleView.SpeedButton")) {
        Tap("BattleAutoBattleView.SpeedButton");
    }
    if (IsShowing("BattleAutoBattleView.PlayToggle")) {
        Tap("BattleAutoBattleView.PlayToggle");
        Wait(SETTLE_S);
        CheckEveryShape();
    }
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Mode, BattleLayout, testing::ValuesIn(BattleModes()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// --- A battle's passing moments, each judged as it stands at each shape: the opponent's turn with its alert,
// and what flies over a cast at its largest and as it fades, over the brightest stage and the darkest

class BattleMomentsLayout : public Layout {
protected:
    /// From the hits' start: a crit's number at the peak of its punch, and a status word, a plain hit's
    /// number and a crit's each a quarter into its fade, of 0.3 s from 0.7 s, 0.9 s and 1.6 s.
    static constexpr float AT_THE_PUNCH_S = 0.1f;
    static constexpr float MID_FADES_S[] = {0.78f, 0.98f, 1.68f};
    /// The hand's rise as a turn begins.
    static constexpr float HAND_IN_S = 1.0f;
    /// Long enough, with the heroes and their foes of a level, for three turns and more.
    static constexpr uint64_t LEVEL = 30;

    /// A battle of three heroes against three foes, on that stage, at the player's first turn.
    void Fight(Sandbox::Scenery stage) {
        StartBattle({.Waves = {{MUDLING, CINDERLING, THORNLING}},
                     .SquadLevel = LEVEL,
                     .EnemyLevel = LEVEL,
                     .Stages = {stage}});
        ASSERT_TRUE(WaitForTurn()) << DescribeScreen();
    }

    /// At each shape the moment is brought about anew and judged as it stands, at that shape alone: it
    /// passes sooner than the window could take every other shape.
    void CheckEachShapeAsItPasses(const std::function<void(const std::string& shape)>& atShape) {
        AtEveryShape(
            [&](const std::string& shape) {
                onlyShapes = {shape};
                atShape(shape);
            },
            SCREEN_HEIGHT);
        onlyShapes.clear();
    }

    /// The screen that shows under what passes over it.
    std::string ScreenShown() const {
        const std::vector<Ref<AView>> shown = Views();
        return shown.empty() ? std::string() : shown.back()->TypeName();
    }

    /// A hit of every kind, each on another unit, and a status word over the last hero: a crit, a strong and
    /// a weak hit on the foes, a heal and a plain hit on the heroes.
    void HitEveryUnit() {
        const std::vector<Ref<BattleUnit>> enemies = Enemies();
        const std::vector<Ref<BattleUnit>> allies = Allies();
        ASSERT_EQ(enemies.size(), 3u) << DescribeScreen();
        ASSERT_EQ(allies.size(), 3u) << DescribeScreen();
        Dispatch(DBattleDamageAction{enemies[0], 1200, true});
        Dispatch(DBattleDamageAction{enemies[1], 153, false, BattleUpdate::Damage::Strong});
        Dispatch(DBattleDamageAction{enemies[2], 98, false, BattleUpdate::Damage::Weak});
        Dispatch(DBattleDamageAction{allies[0], -250});
        Dispatch(DBattleDamageAction{allies[1], 2480});
        Dispatch(DBattleFlyingTextAction{allies[2], Localize("BATTLE_UNIT_STUNNED_ALERT"),
                                         FlyingTextType::Alert, FlyingTextAnimType::Text});
    }

    /// The hits, judged with the screen at the crit's punch, and alone partway through each fade.
    void CheckWhatFliesOverACast(const std::string& shape) {
        ASSERT_TRUE(WaitForTurn()) << DescribeScreen();
        Wait(HAND_IN_S);
        const float startS = Time::NowS();
        ASSERT_NO_FATAL_FAILURE(HitEveryUnit());
        Wait(AT_THE_PUNCH_S);
        CheckShape(shape);
        for (const float fadeS : MID_FADES_S) {
            if (const float leftS = fadeS - (Time::NowS() - startS); leftS > 0.0f) {
                Wait(leftS);
            }
            CheckFlyingTexts(ScreenShown(), shape);
        }
    }
};

// A tap on the stage while the turn is not the player's, as while the cast that ended theirs plays out, says
// "Wait for your turn". The line stood over the ability cards as the next turn brought them back under it: it
// stands clear of the band of the hand, and so it is judged as it shows, and as the hand comes back while it
// still stands, at every shape.
TEST_F(BattleMomentsLayout, TheOpponentsTurnAndItsAlertStandClearOfTheHandAtEveryShape) {
    AllowErrors();
    ASSERT_NO_FATAL_FAILURE(Fight(Sandbox::Scenery::Meadow));
    CheckEachShapeAsItPasses([&](const std::string& shape) {
        ASSERT_TRUE(WaitForTurn()) << DescribeScreen();
        Wait(HAND_IN_S);
        PlayCard(0);
        const Vector2 stage{Screen::Size().x * 0.5f, Screen::Size().y * 0.35f};
        User().TapAt(stage);
        WaitUntil([this] { return IsShowing("AlertTextView.AlertLabelDefault"); }, "the alert");
        EXPECT_EQ(Text("AlertTextView.AlertLabelDefault"), Localize("BATTLE_OPPONENT_TURN_ALERT"));
        photoSuffix = "_alert";
        CheckShape(shape);
        WaitUntil([this] { return !IsShowing("AlertTextView.AlertLabelDefault") || !Cards().empty(); },
                  "the next turn or the alert's end");
        if (IsShowing("AlertTextView.AlertLabelDefault")) {
            photoSuffix = "_alert_over_the_next_turn";
            CheckShape(shape);
        }
        photoSuffix.clear();
        WaitUntilGone("AlertTextView");
    });
    ExpectNoFindings();
}

// The band of the hand is kept clear between turns too: an alert moved over it, while the hand is hidden for
// the cast that ended the turn, is named at every shape.
TEST_F(BattleMomentsLayout, AnAlertOverTheHandsBandBetweenTurnsIsNamedAtEveryShape) {
    AllowErrors();
    ASSERT_NO_FATAL_FAILURE(Fight(Sandbox::Scenery::Meadow));
    CheckEachShapeAsItPasses([&](const std::string& shape) {
        ASSERT_TRUE(WaitForTurn()) << DescribeScreen();
        Wait(HAND_IN_S);
        PlayCard(0);
        ASSERT_TRUE(Cards().empty()) << "the hand stays for the cast. " << DescribeScreen();
        Dispatch(DAlertTextAction{Localize("BATTLE_OPPONENT_TURN_ALERT")});
        WaitUntil([this] { return IsShowing("AlertTextView.AlertRootRect"); }, "the alert");
        const Vector2 band = OnScreen("BattlePlayerHandView/HandsBand").Center();
        const Vector2 anchor{band.x / Screen::Size().x, band.y / Screen::Size().y};
        Cast<RectTransform>(Find("AlertTextView.AlertRootRect")->GetTransform())->SetAnchors(anchor, anchor);
        CheckShape(shape);
        WaitUntilGone("AlertTextView");
    });
    ExpectFoundAtEveryShape(findings, "passes over a place kept clear", "", "AlertTextView/");
}

// A number that fades into the stage behind it is named: a hit's number drawn pale and without its outline or
// its shadow over the meadow, at its largest, at every shape.
TEST_F(BattleMomentsLayout, AFlyingNumberThatFadesIntoTheStageIsNamedAtEveryShape) {
    AllowErrors();
    ASSERT_NO_FATAL_FAILURE(Fight(Sandbox::Scenery::Meadow));
    // Without its outline and its shadow.
    const Ref<Material> pale = Art::MaterialOf("text color=#dde6c7 outline=#dde6c700 shadow=#00000000");
    CheckEachShapeAsItPasses([&](const std::string& shape) {
        ASSERT_TRUE(WaitForTurn()) << DescribeScreen();
        Wait(HAND_IN_S);
        Dispatch(DBattleDamageAction{Enemies().front(), 153});
        Wait(AT_THE_PUNCH_S);
        for (const Ref<BattleFlyingText>& flying : FindAll<BattleFlyingText>("BattleFlyingTextView")) {
            for (const Ref<TextGraphic>& label :
                 flying->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                label->SetMaterial(pale);
            }
        }
        CheckFlyingTexts(ScreenShown(), shape);
    });
    ExpectFoundAtEveryShape(findings, "low contrast", "", "BattleFlyingTextView/");
}

// A card tapped before it has charged says so at the finger, over the hand: its words read over the card's
// face, at every shape.
TEST_F(BattleMomentsLayout, ACardRefusedForItsChargeSaysSoReadablyOverTheHandAtEveryShape) {
    AllowErrors();
    ASSERT_NO_FATAL_FAILURE(Fight(Sandbox::Scenery::Meadow));
    CheckEachShapeAsItPasses([&](const std::string& shape) {
        ASSERT_TRUE(WaitForTurn()) << DescribeScreen();
        Wait(HAND_IN_S);
        const std::vector<Ref<BattleAbilityCardWidget>> cards = Cards();
        const auto uncharged = std::ranges::find_if(cards, [](const Ref<BattleAbilityCardWidget>& card) {
            const Ref<BattleAbilityCardData>& data = card->AbilityCardData();
            return data->Charge < data->Ability()->mana_cost();
        });
        ASSERT_NE(uncharged, cards.end()) << "every card is charged. " << DescribeScreen();
        Tap(*uncharged);
        WaitUntil(
            [this] { return ShownAlpha(Cast<Graphic>(Find("BattleFlyingAlertTextView.AlertLabel"))) > 0.9f; },
            "the refusal at the finger");
        photoSuffix = "_refused_card";
        CheckShape(shape);
        photoSuffix.clear();
    });
    ExpectNoFindings();
}

// "Weak connection" and "Catching up…" stood over the middle of the field, where a unit's health bar, drawn
// over the HUD as it follows its unit, covered them, and they hid the units under them: they stand under the
// top band, clear of every bar and every unit, at every shape.
TEST_F(BattleMomentsLayout, TheConnectionsSignsStandClearOfTheUnitsAndTheirBarsAtEveryShape) {
    AllowErrors();
    ASSERT_NO_FATAL_FAILURE(Fight(Sandbox::Scenery::Meadow));
    Wait(HAND_IN_S);
    Dispatch(DBattleConnectionAction{BattleConnectionStatus::Bad});
    Dispatch(DBattleCatchupAction{DBattleCatchupAction::Type::Start});
    WaitUntil(
        [this] { return Shows(Localize("BATTLE_BAD_CONNECTION")) && Shows(Localize("BATTLE_CATCHING_UP")); },
        "the signs of the connection");
    Settle();
    AtEveryShape(
        [&](const std::string& shape) {
            Settle();
            const std::vector<Ref<BattleHealthBar>> bars = FindAll<BattleHealthBar>("BattleHealthBarsView");
            ASSERT_FALSE(bars.empty()) << DescribeScreen();
            for (const std::string_view sign : {"BattleAutoBattleView.BadConnectionWidget",
                                                "BattleAutoBattleView.BattleCatchupIndicator"}) {
                for (const Ref<BattleHealthBar>& bar : bars) {
                    if (bar->GetSceneObject()->IsActiveInHierarchy()) {
                        EXPECT_FALSE(Overlap(OnScreen(sign), OnScreen(bar)))
                            << sign << " stands under the bar of " << bar->GetSceneObject()->Name() << " at "
                            << shape;
                    }
                }
            }
        },
        SCREEN_HEIGHT);
    photoSuffix = "_weak_connection";
    CheckEveryShape();
    photoSuffix.clear();
    ExpectNoFindings();
}

/// The stages of battles, from the brightest to the darkest. CI plays the brightest, over whose lake a hit's
/// number faded out of sight; LAYOUT_BATTLES=all plays both.
std::vector<Sandbox::Scenery> Stages() {
    if (std::getenv("LAYOUT_BATTLES") != nullptr) {
        return {Sandbox::Scenery::Meadow, Sandbox::Scenery::Cavern};
    }
    return {Sandbox::Scenery::Meadow};
}

class FlyingTextsLayout : public BattleMomentsLayout, public testing::WithParamInterface<Sandbox::Scenery> {};

// What flies over a cast reads on the stage behind it at its largest and as it fades: a strong hit's "Strong
// 153", half faded over the meadow's lake, read 2:1, at every shape, over the meadow and in the cavern.
TEST_P(FlyingTextsLayout, WhatFliesOverACastReadsAtItsLargestAndAsItFadesAtEveryShape) {
    AllowErrors();
    ASSERT_NO_FATAL_FAILURE(Fight(GetParam()));
    CheckEachShapeAsItPasses([&](const std::string& shape) { CheckWhatFliesOverACast(shape); });
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Stage, FlyingTextsLayout, testing::ValuesIn(Stages()),
                         [](const testing::TestParamInfo<Sandbox::Scenery>& info) {
                             return info.param == Sandbox::Scenery::Meadow ? "Meadow" : "Cavern";
                         });

// --- The ways into battles: their instant wins, the tries that they sell, their films and what they show
// of an enemy held

/// A battle of the heroes' map that the seasoned player has won with every star, so that it may be won at
/// once, and the one that may be tried only so often.
constexpr DCampaignAddress WON_WITH_EVERY_STAR{10001, 0, 1, 0};
constexpr int EVERY_STAR = 3;
/// The tries of the limited battle, all used.
constexpr uint64_t EVERY_TRY = 3;
/// Gems enough to buy its tries back.
constexpr int64_t GEMS_FOR_TRIES = 200;
/// The sample raid whose chest waits for the player, and the film that the chest's raid plays before it.
constexpr uint64_t THORNWOOD_RAID = 501;
constexpr int64_t RAID_TICKETS = 5;
constexpr std::string_view RAID_FILM_STAGE = "env_raid_thornwood_0/showcase";
constexpr std::string_view RAID_FILM = "battle_stage/SquadTriumph";
/// The gold pass of the sample season.
constexpr uint64_t TIDES_GOLD_PASS = 25001;
/// From a high-score toast's start until its badge has popped in and the activity's name has faded.
constexpr float HIGH_SCORE_IN_S = 1.8f;
/// The bundle of the stage of the heroes' battles, which comes this late on a slow network.
constexpr std::string_view STAGE_BUNDLE = "env_meadow";
constexpr float STAGE_LATE_S = 8.0f;

class IntoBattlesLayout : public LayoutBelowTheTours {
public:
    /// The screens and popups that stand on the ways into battles, by their templates; a way of its own
    /// reaches each, in English and in `BELOW_THE_TOURS_LANGUAGE`.
    static WaysBelowTheTours<IntoBattlesLayout> Ways() {
        return {
            {"BattleActivityToastView", &IntoBattlesLayout::ReachABattlesProgress},
            {"BattleBuffIconPressedPopupView", &IntoBattlesLayout::ReachAHeldStatusEffect},
            {"BattleChoiceView", &IntoBattlesLayout::ReachABattlesOffer},
            {"BattleStateTransitionView", &IntoBattlesLayout::ReachTheLoadingScreen},
            {"CampaignLimitedAttemptRefreshPopupView", &IntoBattlesLayout::ReachTheTriesBoughtBack},
            {"ImportantEffectsView", &IntoBattlesLayout::ReachARaidsImportantEffects},
            {"InstantBattleRewardsView", &IntoBattlesLayout::ReachADailyTierWonAtOnce},
            {"InstantBattleView", &IntoBattlesLayout::ReachAnInstantBattle},
            {"MiniUnitDetailsView", &IntoBattlesLayout::ReachAnEnemyHeld},
            {"RemoteBattleStateTransitionView", &IntoBattlesLayout::ReachTheVersusScreen},
            {"ShowCinematicView", &IntoBattlesLayout::ReachARaidsFilm},
        };
    }

protected:
    /// The seasoned player at home, who has won the battle with every star.
    void StartHavingWonWithEveryStar(const DCampaignAddress& battle) {
        BecomeSeasonedPlayer();
        Server().Edit([battle](Sandbox::World& world) {
            Sandbox::ProgressAt(world, battle.ToProto()).set_star_level(EVERY_STAR);
        });
        StartAtHome();
    }

    /// The heroes' map, at the details of the battle.
    void OpenTheBattlesDetails(const DCampaignAddress& battle) {
        OpenTheHeroesMap();
        ChooseOnMap(CampaignWorldShown(), battle);
        Settle();
    }

    /// The battle won at once from its details: the choice of how many, and the rewards of one; and the
    /// battle that may be tried only so often, with a try used, whose choice counts the tries left.
    void ReachAnInstantBattle() {
        Server().Edit([](Sandbox::World& world) {
            serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, LIMITED_BATTLE.ToProto());
            progress.set_star_level(EVERY_STAR);
            progress.set_limited_attempt_count(1);
            progress.set_limited_attempt_reset_time(world.DayEnd());
        });
        StartHavingWonWithEveryStar(WON_WITH_EVERY_STAR);
        OpenTheBattlesDetails(WON_WITH_EVERY_STAR);
        Tap("CampaignNodeDetailsView.SimButton");
        WaitForView("InstantBattleView");
        Settle();
        CheckEveryShape();
        TapFirstShowing({"InstantBattleView.NoAttemptsButtonContainer.MinUse",
                         "InstantBattleView.AttemptsButtonContainer.SingleUse"});
        WaitUntil([this] { return IsShowing("InstantBattleView.RewardScrollRoot"); }, "the rewards");
        Settle();
        CheckEveryShape();
        PressBack();
        WaitUntilGone("InstantBattleView");
        ChooseOnMap(CampaignWorldShown(), LIMITED_BATTLE);
        Tap("CampaignNodeDetailsView.SimButton");
        WaitForView("InstantBattleView");
        WaitUntil([this] { return IsShowing("InstantBattleView.AttemptsRemainingLabel"); }, "the tries left");
        Settle();
        CheckEveryShape();
    }

    /// The battle that may be tried only so often, its tries used: its details offer to buy them back, and
    /// the popup that sells them.
    void ReachTheTriesBoughtBack() {
        Give(Sample::GEMS, GEMS_FOR_TRIES);
        Server().Edit([](Sandbox::World& world) {
            serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, LIMITED_BATTLE.ToProto());
            progress.set_limited_attempt_count(EVERY_TRY);
            progress.set_limited_attempt_reset_time(world.DayEnd());
        });
        BecomeSeasonedPlayer();
        StartAtHome();
        OpenTheBattlesDetails(LIMITED_BATTLE);
        Tap("CampaignNodeDetailsView.RefreshAttemptsButton");
        WaitForView("CampaignLimitedAttemptRefreshPopupView");
        Settle();
        CheckEveryShape();
    }

    /// The daily hunt's first tier, won with every star, won again at once from the tiers: its rewards.
    void ReachADailyTierWonAtOnce() {
        BecomeSeasonedPlayer();
        // A new account has won no tier: the first is won here with every star.
        Server().Edit(&EventWays::PlaySomeOfTheEvents);
        StartAtHome();
        Tap("HomeView.DailyEventsButton");
        WaitForView("DailyEventView");
        Tap("DailyEventView.EventList/EventListItem[1]._enterButton");
        WaitUntil([this] { return IsShowing("DailyEventView.EventTierList"); }, "the tiers");
        // The list goes on to the last tier that is open; the one won with every star is the first.
        Cast<WrappedScrollRect>(Find("DailyEventView.EventTierList"))->GoToIndex(0);
        Settle();
        Tap("DailyEventView.EventTierList/EventTierListItem[0]._instantBattleButton");
        WaitForView("InstantBattleRewardsView");
        Settle();
        CheckEveryShape();
    }

    /// An enemy of the first battle won with every star, held on its details.
    void ReachAnEnemyHeld() {
        BecomeSeasonedPlayer();
        StartAtHome();
        OpenTheHeroesMap();
        CheckAnEnemyHeld(WON_WITH_EVERY_STAR);
    }

    /// A raid that the club has beaten, whose chest waits: its summary plays the raid's film before the
    /// chest.
    void ReachARaidsFilm() {
        BecomeSeasonedPlayer();
        Server().Edit([](Sandbox::World& world) {
            // The club's leader has started the raid, and the club has beaten it.
            world.Player().set_club_id("sandbox-club-1");
            world.Player().set_club_name("Lantern Keepers");
            world.Player().set_club_avatar_id(LANTERN_CREST);
            world.Player().set_club_role(serverproto::LEADER_ROLE);
            world.Number("raids.club_tickets") = RAID_TICKETS;
            serverproto::StartRaidRequest request;
            request.set_raid_id(THORNWOOD_RAID);
            request.set_tier_index(0);
            serverproto::StartRaidResponse response;
            if (!Sandbox::Answer(world, "start_raid", request, response)) {
                throw std::runtime_error("the sandbox refuses to start the raid");
            }
            world.Player().set_club_role(serverproto::MEMBER_ROLE);
            auto& pending = world.Record<serverproto::GetPendingRewardsResponse>("raids.pending");
            serverproto::PendingRaidReward& chest = *pending.add_pending_rewards();
            chest.set_id("thornwood-chest");
            chest.set_raid_id(THORNWOOD_RAID);
            chest.set_raid_title_key("RAID_THORNWOOD_NAME");
            chest.set_title_key("RAID_THORNWOOD_CHEST_TITLE");
            chest.set_reward_model("ui_raids/reward_chest_sapling");
            chest.set_cinematic_environment(std::string(RAID_FILM_STAGE));
            chest.set_cinematic_asset(std::string(RAID_FILM));
            chest.set_source(serverproto::Raid);
        });
        StartAtHome();
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        Settle();
        Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._mainButton");
        WaitForView("ShowCinematicView");
        // The film runs a few seconds: it is held where it stands while the screen is judged, and then goes
        // on to its end, which leads to the chest.
        const Ref<ABattleCinematic> film = InScenes<ABattleCinematic>();
        ASSERT_TRUE(film) << DescribeScreen();
        film->Pause();
        Settle();
        CheckEveryShape();
        film->Unpause();
        WaitForView("RaidRewardsView");
    }

    /// The battle that the button starts, as its first turn begins and its bars have slid in.
    void StartTheBattle(const std::string& button) {
        Tap(button);
        WaitUntil([this] { return IsFighting(); }, "the battle");
        ASSERT_TRUE(WaitForTurn()) << "the battle ends before the player's first turn. " << DescribeScreen();
        Wait(HUD_SLIDE_S);
    }

    /// A campaign battle in which the player's heroes defeat an enemy, which moves on the goal of enemies
    /// defeated: its progress flies in over the fight, and is checked at every shape before it fades. Then
    /// the same for a player whose best in the ember sprint the battle's points beat, and for a holder of the
    /// season's gold pass, whose paid task of enemies defeated it moves on.
    void ReachABattlesProgress() {
        Server().Edit(&Sandbox::HoldMonsterHunter);
        OpenCampaignSquad(WON_WITH_EVERY_STAR);
        ASSERT_NO_FATAL_FAILURE(StartTheBattle("SquadSelectView.BattleButton"));
        ASSERT_TRUE(PlayCardsUntilShown("BattleActivityToastView.ActivityNameLabel"))
            << "no enemy's defeat is toasted. " << DescribeScreen();
        EXPECT_EQ(Text("BattleActivityToastView.ActivityNameLabel"), Localize("ACHIEVEMENT_MONSTER_HUNTER"));
        Wait(TOAST_IN_S);
        CheckEveryShape();

        ASSERT_NO_FATAL_FAILURE(FightAgainHolding(&Sandbox::HoldSprintBest));
        ASSERT_TRUE(PlayCardsUntilShown("BattleActivityToastView.LeaderboardChallengeIconContainer"))
            << "no new best in the sprint is toasted. " << DescribeScreen();
        // The badge pops in as the activity's name fades.
        Wait(HIGH_SCORE_IN_S);
        EXPECT_TRUE(IsShowing("BattleActivityToastView.NewScoreLabel")) << DescribeScreen();
        CheckEveryShape();

        ASSERT_NO_FATAL_FAILURE(FightAgainHolding(
            [](Sandbox::World& world) { Sandbox::Grant(world, nullptr, TIDES_GOLD_PASS, 1); }));
        ASSERT_TRUE(PlayCardsUntilShown("BattleActivityToastView.PassportPremiumContainer"))
            << "no task of the paid track is toasted. " << DescribeScreen();
        EXPECT_EQ(Text("BattleActivityToastView.ActivityNameLabel"),
                  Localize("SEASON_ACTIVITY_DEFEAT_ENEMIES"));
        Wait(TOAST_IN_S);
        CheckEveryShape();
    }

    /// The game started again, the player holding only what `hold` gives of the activities that battles move,
    /// and the same battle begun.
    void FightAgainHolding(const std::function<void(Sandbox::World&)>& hold) {
        Quit();
        Server().Edit([&hold](Sandbox::World& world) {
            auto& activities = *world.Player().mutable_activities();
            for (int i = activities.size() - 1; i >= 0; --i) {
                if (Sandbox::BattleTrackerOf(activities.Get(i).definition_id()) != 0) {
                    activities.DeleteSubrange(i, 1);
                }
            }
            hold(world);
        });
        StartAtHome();
        OpenCampaignSquad(WON_WITH_EVERY_STAR);
        StartTheBattle("SquadSelectView.BattleButton");
    }

    /// A unit's shield, whose words name the status effect that it gives: the effect's note shows while a
    /// finger rests on its name, and goes as it lifts.
    void ReachAHeldStatusEffect() {
        BecomeSeasonedPlayer();
        StartAtHome();
        Tap(UNITS);
        WaitForView("UnitInventoryView");
        Settle();
        const auto units = FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect");
        const auto shielder = std::ranges::find_if(units, [](const Ref<UnitInventoryListItem>& unit) {
            return unit->UnitDefinitionId() == Sample::TOLLA;
        });
        ASSERT_NE(shielder, units.end()) << DescribeScreen();
        Tap(*shielder);
        WaitForView("UnitDetailsView");
        Settle();
        Tap("UnitDetailsView.AbilityList/UnitDetailsAbilityListItem[1]");
        WaitForView("UnitAbilityUpgradeView");
        Settle();
        const auto words = Cast<TextGraphic>(Find("UnitAbilityUpgradeView.CurrentLevelDescriptionLabel"));
        ASSERT_TRUE(words);
        ASSERT_FALSE(words->LinkIds().empty()) << "the shield's words name no status effect";
        CheckEveryShapeWhileHeld([&] { return PointOnTheLink(words); }, "BattleBuffIconPressedPopupView",
                                 [this] { Wait(SETTLE_S); });
    }

    /// A point of the screen on the text's first link, as the eye finds the word.
    static Vector2 PointOnTheLink(const Ref<TextGraphic>& text) {
        constexpr float STEP = 3.0f;
        const Rect bounds = OnScreen(text);
        for (float y = bounds.y; y < bounds.y + bounds.height; y += STEP) {
            for (float x = bounds.x; x < bounds.x + bounds.width; x += STEP) {
                if (text->FindLink({x, y}) != TextGraphic::NO_LINK) {
                    return {x + STEP, y + STEP};
                }
            }
        }
        throw std::runtime_error("no link shows in " + PathOf(text));
    }

    /// A campaign battle's loading screen, held while the stage that the battle needs is still on its way,
    /// and then the battle behind it.
    void ReachTheLoadingScreen() {
        OpenCampaignSquad(WON_WITH_EVERY_STAR);
        Server().Inject(std::string(STAGE_BUNDLE),
                        Sandbox::Fault::Delay(TimeSpan::FromSeconds(STAGE_LATE_S)));
        Tap("SquadSelectView.BattleButton");
        WaitForView("BattleStateTransitionView");
        Settle();
        ASSERT_TRUE(View("BattleStateTransitionView")) << "the loading screen has gone before the stage came";
        CheckEveryShape();
        WaitUntil([this] { return IsFighting(); }, "the battle");
        EXPECT_TRUE(WaitForTurn());
    }

    /// The ranked arena's battle against another player: the versus screen, held while the battle server has
    /// yet to begin the battle, and then the battle.
    void ReachTheVersusScreen() {
        const std::string button = OpenArenaSquad();
        ASSERT_FALSE(HasFatalFailure());
        Server().Edit([](Sandbox::World& world) { Sandbox::PauseBattles(world, true); });
        Tap(button);
        WaitForView("RemoteBattleStateTransitionView");
        WaitUntil(
            [this] { return Get<GameStateMachine>()->IsInBattle() && !View("BattleStateTransitionView"); },
            "the battle behind the versus screen");
        Settle();
        ASSERT_TRUE(View("RemoteBattleStateTransitionView"));
        CheckEveryShape();
        Server().Edit([](Sandbox::World& world) { Sandbox::PauseBattles(world, false); });
        WaitUntilGone("RemoteBattleStateTransitionView");
        EXPECT_TRUE(WaitForTurn());
    }

    /// The raid's first tier, whose battle puts the grove's dare to the player at their first turn: the
    /// offer, and once taken, its sign beside the enemy's auras.
    void ReachABattlesOffer() {
        const std::string button = OpenRaidSquadOfTier(0);
        ASSERT_FALSE(HasFatalFailure());
        Tap(button);
        WaitForView("BattleChoiceView");
        Settle();
        CheckEveryShape();
        Tap("BattleChoiceView.AcceptButton");
        WaitUntilGone("BattleChoiceView");
        WaitUntil(
            [this] { return !FindAll<BattleChoiceIconWidget>("BattlePlayerHandView.OpponentAuras").empty(); },
            "the dare's sign");
        Settle();
        CheckEveryShape();
    }

    /// The raid's battle against its Warden: the effects to heed, from the sign over the boss's bar.
    void ReachARaidsImportantEffects() {
        const std::string button = OpenRaidSquad();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(StartTheBattle(button));
        WaitUntil([this] { return IsShowing("BattleBossHudView.MutatorsWidget"); }, "the raid's effects");
        Tap("BattleBossHudView.MutatorsWidget");
        WaitForView("ImportantEffectsView");
        Settle();
        CheckEveryShape();
        Tap("ImportantEffectsView.EffectWidgets[1]");
        Settle();
        CheckEveryShape();
    }

    /// Taps the first of the widgets that shows.
    void TapFirstShowing(const std::vector<std::string>& paths) {
        const auto shown =
            std::ranges::find_if(paths, [this](const std::string& path) { return IsShowing(path); });
        ASSERT_NE(shown, paths.end()) << DescribeScreen();
        Tap(*shown);
    }
};

LAYOUT_CASE_BELOW_THE_TOURS(IntoBattlesLayout, AScreenOnTheWayIntoABattleLooksFinishedAtEveryShape);

// --- The raids', the leaderboard challenge's and the club war's screens below the tours, each reached by
// taps

class RaidsChallengesAndWarsLayout : public LayoutBelowTheTours {
public:
    /// The screens of a club's raids, of the leaderboard challenge and of a club war battle's end that no
    /// tour reaches, by their templates: a way of its own reaches each, in English and in
    /// `BELOW_THE_TOURS_LANGUAGE`.
    static WaysBelowTheTours<RaidsChallengesAndWarsLayout> Ways() {
        return {
            {"ClubWarBattleResultsDefeatView", &RaidsChallengesAndWarsLayout::ReachAWarsDefeat},
            {"ClubWarBattleResultsVictoryView", &RaidsChallengesAndWarsLayout::ReachAWarsVictory},
            {"EventMilestoneRewardInfoView", &RaidsChallengesAndWarsLayout::ReachTheMilestonesInfo},
            {"LeaderboardChallengeClubContributionView",
             &RaidsChallengesAndWarsLayout::ReachAClubsContribution},
            {"LeaderboardChallengeInfoPopupView", &RaidsChallengesAndWarsLayout::ReachTheChallengesRules},
            {"LeaderboardChallengeView", &RaidsChallengesAndWarsLayout::ReachTheChallenge},
            {"RaidBattleProgressView", &RaidsChallengesAndWarsLayout::ReachARaidBattlesProgress},
            {"RaidDetailsAuraPopupView", &RaidsChallengesAndWarsLayout::ReachARoguesAura},
            {"RaidDetailsDetailsView", &RaidsChallengesAndWarsLayout::ReachARaidsDetails},
            {"RaidRewardsView", &RaidsChallengesAndWarsLayout::ReachTheHubsChests},
        };
    }

protected:
    /// The cup's screen, past the milestones that ran out meanwhile, once its standings or its rewards show.
    void OpenTheCup() {
        Tap("HomeView.ScheduledEventsButton");
        WaitForView("ScheduledEventView");
        Settle();
        if (View("ResolvedEventMilestoneRewardsView")) {
            Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
            WaitUntilGone("ResolvedEventMilestoneRewardsView");
        }
        EnterTheChallengesRow(Sandbox::GALE_CUP_ID);
        WaitForView("LeaderboardChallengeView");
        WaitUntil([this] { return !View("LoadingScrimView"); }, "the cup's standings");
        Settle();
    }

    /// The view, once it shows and has settled, checked at every shape.
    void CheckWhenShown(const std::string& view) {
        WaitForView(view);
        Settle();
        CheckEveryShape();
    }

    /// A seasoned player in the Lantern Keepers, whose leader has started the Thornwood's Elder tier.
    void JoinTheRunningRaid() {
        BecomeSeasonedPlayer();
        JoinLanternKeepers(Serverproto::LEADER_ROLE);
        Server().Edit([](Sandbox::World& world) {
            world.Number("raids.club_tickets") = RAID_TICKETS;
            auto request = Serverproto::StartRaidRequest();
            request.set_raid_id(THORNWOOD);
            request.set_tier_index(ELDER_TIER);
            Serverproto::StartRaidResponse response;
            Sandbox::Answer(world, "start_raid", request, response);
            world.Player().set_club_role(Serverproto::MEMBER_ROLE);
        });
    }

    /// From home by the club battles to the hub, once its rows show.
    void OpenTheHub() {
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[0]"); },
                  "the hub's rows");
        Settle();
    }

    /// From the hub, the summary of its raid in that row.
    void OpenTheSummary(int row) {
        Tap(Format("RaidSelectView.RaidList/RaidSelectListItem[{0}]._enterButton", row));
        WaitForView("RaidDetailsSummaryView");
        Settle();
    }

    /// The Elder tier explained, with the tier filter open, and the Sapling tier chosen from it.
    void ReachARaidsDetails() {
        JoinTheRunningRaid();
        StartAtHome();
        OpenTheHub();
        OpenTheSummary(0);
        TapText(Localize("RAID_TAB_DETAILS"));
        CheckWhenShown("RaidDetailsDetailsView");
        Tap("RaidDetailsDetailsView.FilterButton");
        WaitUntil([this] { return IsShowing("RaidDetailsDetailsView.FilterContainer"); }, "the tier filter");
        Settle();
        CheckEveryShape();
        Tap("RaidDetailsDetailsView.FilterScrollRect/RaidDetailsDetailsFilterListItem[0]._button");
        Settle();
        CheckEveryShape();
        Tap("RaidDetailsDetailsView.Scrim");
        WaitUntil([this] { return !IsShowing("RaidDetailsDetailsView.FilterContainer"); },
                  "the filter closed");
        Settle();
        CheckEveryShape();
    }

    /// The Bramble Court, fought in any order: the aura of the rogue that the leader marks, from its card.
    void ReachARoguesAura() {
        JoinTheRunningRaid();
        Server().Edit([](Sandbox::World& world) { world.Number("raids.bramble_court") = 1; });
        StartAtHome();
        OpenTheHub();
        WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[1]"); },
                  "the court's row");
        OpenTheSummary(1);
        Tap("RaidDetailsSummaryView.EnemyRoot/RaidNonSeqEnemies[2]._auraButton");
        CheckWhenShown("RaidDetailsAuraPopupView");
    }

    /// A battle that fells the Warden: the report of what each unit dealt once it has tallied, and the
    /// Warden's chest on its pedestal after it.
    void ReachARaidBattlesProgress() {
        const std::string button = OpenRaidSquad();
        ASSERT_FALSE(HasFatalFailure());
        Server().Edit([](Sandbox::World& world) {
            world.Record<Serverproto::RaidStatus>("raids.thornwood.status").set_currenthealth(WARDEN_LEFT);
        });
        Tap(button);
        WaitUntil([this] { return IsFighting(); }, "the battle");
        FightToTheEnd();
        WaitForView("RaidBattleProgressView");
        Wait(TALLY_S);
        CheckWhenShown("RaidBattleProgressView");
        Tap("RaidBattleProgressView.ContinueButton");
        WaitForView("RaidRewardsView");
        Wait(POP_IN_S);
        CheckWhenShown("RaidRewardsView");
    }

    /// The chests of a raid that has gone, which the hub hands out one after another with their count.
    void ReachTheHubsChests() {
        JoinTheRunningRaid();
        Server().Edit([](Sandbox::World& world) {
            auto& pending = world.Record<Serverproto::GetPendingRewardsResponse>("raids.pending");
            for (int index = 0; index < GONE_RAIDS_CHESTS; ++index) {
                Serverproto::PendingRaidReward& chest = *pending.add_pending_rewards();
                chest.set_id(Format("gone-chest-{0}", index));
                chest.set_raid_id(GONE_RAID);
                chest.set_tier_index(0);
                chest.set_raid_title_key("RAID_THORNWOOD_NAME");
                chest.set_title_key("RAID_THORNWOOD_CHEST_TITLE");
                chest.set_reward_model("ui_raids/reward_chest_sapling");
                chest.set_source(Serverproto::Raid);
            }
        });
        StartAtHome();
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidRewardsView");
        Wait(POP_IN_S);
        CheckWhenShown("RaidRewardsView");
    }

    /// From home by the schedule of events to the Ember Sprint's screen, once its standings show.
    void OpenTheChallenge() {
        Tap("HomeView.ScheduledEventsButton");
        WaitForView("ScheduledEventView");
        WaitForView("ResolvedEventMilestoneRewardsView");
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
        EnterTheChallengesRow(Sandbox::EMBER_SPRINT_ID);
        WaitForView("LeaderboardChallengeView");
        WaitForTheStandings();
    }

    /// The schedule's row of the challenge, scrolled to, and its way in.
    void EnterTheChallengesRow(uint64_t challenge) {
        View<ScheduledEventView>()->ScrollToEventGroup(challenge, 0.0f);
        Settle();
        const auto rows = FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList");
        const auto row = std::ranges::find_if(rows, [challenge](const Ref<EventGroupListItem>& each) {
            return each->IsVisible() && each->EventGroupId() == challenge;
        });
        ASSERT_NE(row, rows.end()) << DescribeScreen();
        Tap((*row)
                ->GetTransform()
                ->FindDescendant("_enterButtonSmall")
                ->GetSceneObject()
                ->GetComponent<Button>());
    }

    void WaitForTheStandings() {
        WaitUntil(
            [this] {
                return !View("LoadingScrimView") && !View<LeaderboardChallengeView>()->Scores().empty();
            },
            "the standings");
        Settle();
    }

    void StartWellOnInAClub() {
        SetLevel(30);
        StartAtHome();
        JoinSampleClub();
    }

    /// The sprint's standings on each tab and its ranked rewards, and the cup's standings while hidden.
    void ReachTheChallenge() {
        StartWellOnInAClub();
        OpenTheChallenge();
        CheckEveryShape();
        Tap("LeaderboardChallengeView.SeeRewardRanks");
        Settle();
        CheckEveryShape();
        Tap("LeaderboardChallengeView.PlayerGlobalTab");
        Settle();
        CheckEveryShape();
        Tap("LeaderboardChallengeView.SeeLeaderboard");
        WaitForTheStandings();
        CheckEveryShape();
        Tap("LeaderboardChallengeView.ClubGlobalTab");
        WaitForTheStandings();
        CheckEveryShape();
        ComeHome("HomeView/ScheduledEventsButton");
        ReachTheCupsHiddenStandings();
    }

    /// From home, the cup, joined, in its last hours, while its standings are hidden: the player's score and
    /// what the best places pay stand in their place.
    void ReachTheCupsHiddenStandings() {
        Server().Edit([](Sandbox::World& world) { world.Number(Sandbox::GaleCupJoinedKey()) = 1; });
        Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + CUP_HIDDEN_AFTER_S)));
        OpenTheCup();
        WaitForText(Localize("LC_LEADERBOARD_HIDDEN"));
        Settle();
        CheckEveryShape();
    }

    void ReachTheChallengesRules() {
        StartWellOnInAClub();
        OpenTheChallenge();
        Tap("LeaderboardChallengeView.InfoButton");
        CheckWhenShown("LeaderboardChallengeInfoPopupView");
    }

    /// What each member of a club on the sprint's club board gave: a rival's, and the player's own club's.
    void ReachAClubsContribution() {
        StartWellOnInAClub();
        OpenTheChallenge();
        ShowTheClubsContributions();
    }

    /// From the challenge's screen, its club board, and on it a rival club's row and the player's own club's.
    void ShowTheClubsContributions() {
        Tap("LeaderboardChallengeView.ClubGlobalTab");
        WaitForTheStandings();
        const std::string own = Get<PlayerDomainController>()->Record().club_id();
        for (const bool isOwn : {false, true}) {
            SCOPED_TRACE(isOwn ? "the player's club" : "a rival club");
            const auto rows =
                FindAll<LeaderboardChallengeListItem>("LeaderboardChallengeView.LeaderboardScrollRect");
            const auto row = std::ranges::find_if(rows, [&](const Ref<LeaderboardChallengeListItem>& each) {
                return (each->Target().Id == own) == isOwn && UiDriver::CanReach(each);
            });
            ASSERT_NE(row, rows.end()) << DescribeScreen();
            Tap((*row)->GetTransform()->FindDescendant("_button")->GetSceneObject()->GetComponent<Button>());
            WaitForView("LeaderboardChallengeClubContributionView");
            WaitUntil([this] { return !View("LoadingScrimView"); }, "the contributions");
            Settle();
            CheckEveryShape();
            PressBack();
            WaitUntilGone("LeaderboardChallengeClubContributionView");
        }
    }

    /// How the milestones of a challenge pay, from its screen, and those of a raid, from its summary.
    void ReachTheMilestonesInfo() {
        StartWellOnInAClub();
        OpenTheChallenge();
        Tap("LeaderboardChallengeView.MilestoneButton");
        WaitForView("EventMilestoneRewardView");
        Settle();
        Tap("EventMilestoneRewardView.InfoButton");
        CheckWhenShown("EventMilestoneRewardInfoView");
        ComeHome("HomeView/ClubDungeonButton");
        OpenTheHub();
        OpenTheSummary(0);
        Tap("RaidDetailsSummaryView.MilestonesButton");
        WaitForView("EventMilestoneRewardView");
        Settle();
        Tap("EventMilestoneRewardView.InfoButton");
        CheckWhenShown("EventMilestoneRewardInfoView");
    }

    /// A player signed up for the sample club's war in its battle phase, with seasoned units or with a lone
    /// new one, at the squad of an attack on the defended base.
    void OpenTheWarsAttack(bool seasoned) {
        SetLevel(30);
        Server().Edit([seasoned](Sandbox::World& world) {
            world.Number("club_war.phase") = CLUB_WAR_BATTLE_PHASE;
            auto& war = *world.Record<Serverproto::ClubWarResponse>("club_war.registered").mutable_war();
            war.set_definition_id(CLUB_WAR_DEFINITION);
            war.add_registered_player_ids(world.Player().id());
            auto& units = *world.Player().mutable_unit_inventory();
            if (!seasoned) {
                units.DeleteSubrange(1, units.size() - 1);
            }
            for (Serverproto::Unit& unit : units) {
                unit = Sandbox::MakeUnit(world, unit.definition_id(), seasoned ? SEASONED_LEVEL : NEW_LEVEL);
            }
        });
        StartAtHome();
        JoinSampleClub();
        OpenTheWar();
        OpenTheBase(DEFENDED_BASE);
        Tap("ClubWarNodePopupView.DefensesScrollRect/ClubWarSquadListItem[0]._battleButton");
        WaitForView("SquadSelectView");
        WaitUntil([this] { return IsShowing("SquadSelectView.BattleButton"); }, "the squad");
    }

    /// The attack fought to its end, and its results as they first show and once both scores have tallied.
    void FightTheWarsAttack(const std::string& results) {
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsFighting(); }, "the attack");
        FightToTheEnd();
        CheckWhenShown(results);
        Wait(TALLY_S);
        CheckEveryShape();
    }

    void ReachAWarsVictory() {
        OpenTheWarsAttack(true);
        ASSERT_FALSE(HasFatalFailure());
        FightTheWarsAttack("ClubWarBattleResultsVictoryView");
    }

    void ReachAWarsDefeat() {
        OpenTheWarsAttack(false);
        ASSERT_FALSE(HasFatalFailure());
        FightTheWarsAttack("ClubWarBattleResultsDefeatView");
    }

    static constexpr uint64_t THORNWOOD = 501;
    static constexpr int32_t ELDER_TIER = 1;
    static constexpr int64_t RAID_TICKETS = 5;
    /// What is left of the Warden's health, which one battle takes.
    static constexpr float WARDEN_LEFT = 0.02f;
    /// A raid that has gone, whose chests the hub hands out.
    static constexpr uint64_t GONE_RAID = 499;
    static constexpr int GONE_RAIDS_CHESTS = 2;
    /// A results screen's numbers count up, and a chest's header pops in, within these.
    static constexpr float TALLY_S = 3.0f;
    static constexpr float POP_IN_S = 2.0f;
    /// From the cup's opening to the last quarter day before its end, when its standings are hidden.
    static constexpr int64_t CUP_HIDDEN_AFTER_S = 3 * 24 * 3600 - 6 * 3600;
    static constexpr int SEASONED_LEVEL = 40;
    static constexpr int NEW_LEVEL = 1;
};

TEST_P(RaidsChallengesAndWarsLayout, AScreenOfTheRaidsTheChallengeOrTheWarLooksFinishedAtEveryShape) {
    LooksFinishedBelowTheTours(GetParam(), Ways());
}

// The challenge's standings and what the members of a club on its board gave, with every name at its longest:
// the players' and the clubs' names end in an ellipsis in their rows, and the popup's club name on its line.
TEST_F(RaidsChallengesAndWarsLayout,
       TheChallengesStandingsAndAClubsContributionsFitTheLongestNamesAtEveryShape) {
    AllowErrors();
    GiveLongestNames();
    StartWellOnInAClub();
    OpenTheChallenge();
    CheckEveryShape();
    ShowTheClubsContributions();
    ExpectNoFindings();
}

// A won attack whose result the server will not count, as the base has changed hands meanwhile: why stands
// over the results, in a window over their veil, until it is dismissed.
TEST_F(RaidsChallengesAndWarsLayout, AWarsResultThatTheServerWillNotCountSaysWhyOverItsResultsAtEveryShape) {
    AllowErrors();
    OpenTheWarsAttack(true);
    ASSERT_FALSE(HasFatalFailure());
    Server().Inject("club_war_battle_result", Fault::Fail(Serverproto::ClubWarNodeOwnerChanged));
    Tap("SquadSelectView.BattleButton");
    WaitUntil([this] { return IsFighting(); }, "the attack");
    FightToTheEnd();
    WaitForView("ClubWarBattleResultsVictoryView");
    WaitUntil([this] { return IsShowing("ClubWarBattleResultsVictoryView.AlertContainer"); },
              "why the result does not count");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
}

LAYOUT_EACH_BELOW_THE_TOURS(RaidsChallengesAndWarsLayout);

// --- States of the leaderboard challenge and of a promotion that the ways above leave out

/// The leaderboard challenge before it starts and in its cooldown, after it has ended and before its
/// standings are put away: the gale cup, from home by the schedule, which opens a little after the schedule
/// is made and runs for three days. Each in English and in `BELOW_THE_TOURS_LANGUAGE`.
class ChallengeStatesLayout : public RaidsChallengesAndWarsLayout {
public:
    static WaysBelowTheTours<ChallengeStatesLayout> Ways() {
        return {
            {"Cooldown", &ChallengeStatesLayout::ReachTheCooldown},
            {"Preview", &ChallengeStatesLayout::ReachThePreview},
        };
    }

protected:
    /// Before the start only the rewards show, on each of the cup's boards, and a note of when it begins.
    void ReachThePreview() {
        StartWellOnInAClub();
        OpenTheCup();
        ASSERT_TRUE(IsShowing("LeaderboardChallengeView.PreviewElements[0]"));
        ASSERT_FALSE(IsShowing("LeaderboardChallengeView.SeeLeaderboard"));
        CheckEveryShape();
        for (const char* board :
             {"LeaderboardChallengeView.PlayerGlobalTab", "LeaderboardChallengeView.ClubGlobalTab"}) {
            Tap(board);
            WaitUntil([this] { return !View("LoadingScrimView"); }, board);
            Settle();
            CheckEveryShape();
        }
    }

    /// Joined, and ended a few hours ago: its final standings and their rewards under the cooldown's notice,
    /// with no timer and no way to earn more.
    void ReachTheCooldown() {
        Server().Edit([](Sandbox::World& world) { world.Number(Sandbox::GaleCupJoinedKey()) = 1; });
        StartWellOnInAClub();
        Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + CUP_ENDED_AFTER_S)));
        OpenTheCup();
        WaitForTheStandings();
        ASSERT_EQ(Text("LeaderboardChallengeView.ShortDescLabel"), Localize("LC_INFO_COOLDOWN"));
        ASSERT_FALSE(IsShowing("LeaderboardChallengeView.EarnPointsButton"));
        CheckEveryShape();
        Tap("LeaderboardChallengeView.SeeRewardRanks");
        Settle();
        CheckEveryShape();
        Tap("LeaderboardChallengeView.SeeLeaderboard");
        Tap("LeaderboardChallengeView.ClubGlobalTab");
        WaitForTheStandings();
        CheckEveryShape();
    }

    /// The cup's three days and a few hours more, well inside the day of its cooldown.
    static constexpr int64_t CUP_ENDED_AFTER_S = 3 * 24 * 3600 + 4 * 3600;
};

LAYOUT_CASE_BELOW_THE_TOURS(ChallengeStatesLayout,
                            TheChallengeBeforeItsStartOrInItsCooldownLooksFinishedAtEveryShape);

}  // namespace
}  // namespace Taviolo
