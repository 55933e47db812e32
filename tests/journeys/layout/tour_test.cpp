#include "app/kit/localization_keys.h"
#include "app/kit/pressed/pressed_popup_view.h"
#include "battle/cinematics/battle_cinematic.h"
#include "battle/hud/battle_ability_card_widget.h"
#include "battle/hud/battle_choice_icon_widget.h"
#include "battle/squad/squad_select_game_state.h"
#include "battle/stage/battle_unit.h"
#include "engine/core/strings.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/overlap_allowance.h"
#include "engine/ui/row_text_size.h"
#include "engine/ui/viewport_fit.h"
#include "events/arena/celebration/lta_celebrate_event_view.h"
#include "events/arena/leaderboard/lta_leaderboard_view.h"
#include "events/arena/squad/lta_squad_select_unit_slot.h"
#include "events/arena/squad/lta_squad_select_view.h"
#include "events/arena/tabs/lta_units_rewards_tab_view.h"
#include "events/expedition/board/expedition_board_game_state.h"
#include "events/season_pass/levels/passport_season_level_list_item.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_layout_group.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine.h"
#include "framework/tabs/tab_group.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_extensions.h"
#include "home/screen/home_game_state.h"
#include "home/services/contextual_message_controller.h"
#include "home/widgets/home_passport_season_widget.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"
#include "social/club/widgets/club_support_request_button.h"
#include "social/club_war/rewards/club_war_rewards_chest_list_item.h"
#include "social/friends/gift/friends_gift_controller.h"
#include "social/inbox/screen/inbox_message_list_item.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_view.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "social/pvp/lobby/pvp_lobby_view.h"
#include "store/details/store_item_details_view.h"
#include "store/item_find/item_find_game_state.h"
#include "store/widgets/store_item_content_preview.h"
#include "support/english_left.h"
#include "support/fitted_list.h"
#include "support/layout_findings.h"
#include "support/layout_fixture.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"
#include "units/gear/unit_gear_game_state.h"
#include "units/gear/unit_gear_ingredient_item.h"
#include "units/gear/unit_gear_view.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

namespace {

/// The widgets of home whose screens the deeper tour takes, by their places in the tour.
std::vector<int> DeeperStops() {
    if (const char* one = std::getenv("LAYOUT_STOP")) {
        return {std::stoi(one)};
    }
    std::vector<int> stops;
    const char* count = std::getenv("LAYOUT_STOPS");
    const int last = count != nullptr ? std::stoi(count) : SAMPLE_STOPS * SAMPLE_EVERY;
    for (int stop = 0; stop < last; stop += count != nullptr ? 1 : SAMPLE_EVERY) {
        stops.push_back(stop);
    }
    return stops;
}

TEST_F(Layout, EveryScreenOfTheTourLooksFinishedAtEveryShape) {
    // Screens still to come are refused with an error.
    AllowErrors();
    SetLevel(30);
    ASSERT_NO_FATAL_FAILURE(StartTheTourAtHome());
    CheckEveryShape();
    PlayRound([&](const std::string&) { CheckEveryShape(); });
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

// Home's season pass panel turns between its entries by fading out and back in. A check that falls at any
// moment of the turn judges its labels once they have settled, however the turn falls between its pictures.
// One that begins as the panel fades back in sees it brighten, so the check is made at each frame of the fade
// out. A new player's panel turns to and from its locked season, whose texts are others than an entry's, so
// that the texts that come as it fades back in were not there to be seen as it faded out.
class TurningPanelLayout : public Layout, public testing::WithParamInterface<int> {};

TEST_P(TurningPanelLayout, ThePanelOfHomeThatTurnsIsJudgedOnceItHasSettled) {
    SetLevel(GetParam());
    StartAtHome();
    const auto panel = Cast<HomePassportSeasonWidget>(Find("HomeView.PassportSeasonWidget"));
    ASSERT_TRUE(panel);
    ASSERT_GT(panel->Items().size(), 1u) << "The panel has nothing to turn to.";
    const int nativeWidth = Screen::NativeWidth();
    const int nativeHeight = Screen::NativeHeight();
    Screen::SetNativeSize(SCREEN_HEIGHT * 20 / 9, SCREEN_HEIGHT);
    Wait(SETTLE_S);
    for (int frame = 0; frame <= static_cast<int>(FADE_OUT_S / FRAME_S); ++frame) {
        SCOPED_TRACE(Format("{0} frames into the turn", frame));
        WaitUntil([&] { return !panel->IsTransitioning(); }, "the end of the panel's turn");
        panel->DragEnded(UI::DragHandler::Swipe::XSwipe, {-TURN_DRAG, 0});
        ASSERT_TRUE(panel->IsTransitioning());
        for (int step = 0; step < frame; ++step) {
            Step();
        }
        CheckShape("20x9");
    }
    Screen::SetNativeSize(nativeWidth, nativeHeight);
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Level, TurningPanelLayout, testing::Values(30, NEW_PLAYERS_LEVEL),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == NEW_PLAYERS_LEVEL ? "NewPlayer" : "SeasonedPlayer";
                         });

TEST_P(LongestLanguageLayout, EveryScreenOfTheTourFitsItsTexts) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    onlyShapes = {"16x9", "4x3"};
    PlayTheTourIn(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

// The arena's footer over its tabs, which the tour reaches only at its deepest: squeezed to 300 units, the
// milestones left their title 144, and "Meilenstein-Belohnungen" went onto two lines over the bar under it.
TEST_P(LongestLanguageLayout, TheArenasFooterFitsItsTextsAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    TapTheLimitedTimeArenaRow();
    WaitForView("LtaUnitsRewardsTabFooterView");
    CheckOnceAndFindNothing("LtaUnitsRewardsTabFooterView");
}

// The arena's footer with a milestone to claim: the call to claim stands on the reward that waits, clear of
// the progress's title, however long the language writes it.
TEST_P(LongestLanguageLayout, TheArenasCallToClaimAMilestoneStandsClearOfItsTitleAtEveryShape) {
    Give(Sandbox::ARENA_POINTS_ID, 150);
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    TapTheLimitedTimeArenaRow();
    WaitForView("LtaUnitsRewardsTabFooterView");
    Settle();
    ASSERT_TRUE(IsShowing(
        "LtaUnitsRewardsTabFooterView.FooterView._leaderboardProgressWidget._claimCallOutContainer"))
        << DescribeScreen();
    CheckOnceAndFindNothing("LtaUnitsRewardsTabFooterView");
}

// The arena's milestones, opened from its footer's progress: each rung's card holds its rewards in its
// middle, a lone one grown to fill the card's width, and does not stand two-thirds empty below a lone reward
// packed at its top at its own size, as it once did, and is named when it is packed there again.
TEST_F(Layout, TheArenasMilestonesHoldTheirRewardsInTheirMiddleAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    TapTheLimitedTimeArenaRow();
    WaitForView("LtaUnitsRewardsTabFooterView");
    Settle();
    Tap("LtaUnitsRewardsTabFooterView.FooterView._leaderboardProgressWidget");
    WaitForView("EventMilestoneRewardView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    const auto rewards = Lists::Filter(
        View("EventMilestoneRewardView")->GetSceneObject()->GetComponentsInChildren<WrappedScrollRect>(),
        [](const Ref<WrappedScrollRect>& list) {
            return list->GetSceneObject()->Name() == "_itemsScrollRect";
        });
    ASSERT_FALSE(rewards.empty()) << DescribeScreen();
    constexpr float GROWN = 1.5f;
    int lone = 0;
    for (const Ref<WrappedScrollRect>& list : rewards) {
        const Ref<WrappedScrollRectListItem> rung = list->GetComponentInParent<WrappedScrollRectListItem>();
        if (list->DataCount() == 1 && rung && rung->IsVisible()) {
            ++lone;
            EXPECT_GT(list->Content()->GetComponent<AWrappedLayoutGroup>()->ItemScale(), GROWN)
                << PathOf(list);
        }
    }
    EXPECT_GT(lone, 0) << DescribeScreen();
    for (const Ref<WrappedScrollRect>& list : rewards) {
        *FindField(*list, "_centersShortContent")->value.As<bool>() = false;
        *FindField(*list, "_mostShortRowScale")->value.As<float>() = 1.0f;
        const Ref<AWrappedLayoutGroup> rows = list->Content()->GetComponent<AWrappedLayoutGroup>();
        rows->SetItemScale(1.0f);
        rows->SetLeadingSpace(0.0f);
        rows->SetLayout(Axis::Horizontal);
        rows->SetLayout(Axis::Vertical);
    }
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "left empty", "EventMilestoneRewardView", "a band across it");
}

// A button's face over a part of another's is named, unless a template says they may overlap: the arena
// footer's info button, where it stood once, its foot under the big button's top edge, though a tap in the
// middle of each reached it; and where it stands now, clear of it.
TEST_F(Layout, AButtonOverAPartOfAnotherIsNamedAtEveryShapeUnlessItsTemplateAllowsIt) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    TapTheLimitedTimeArenaRow();
    WaitForView("LtaUnitsRewardsTabFooterView");
    Settle();
    const Ref<RectTransform> info =
        Cast<RectTransform>(Find("LtaUnitsRewardsTabFooterView.FooterView._infoButton")->GetTransform());
    const Vector2 place = info->AnchoredPosition();
    const auto namedOver = [&] {
        return std::ranges::any_of(findings, [](const std::string& finding) {
            return finding.starts_with("over a button: ") &&
                   finding.find("/_infoButton") != std::string::npos;
        });
    };
    // Where it stood: 12 units lower, 16 of its 66 under the big button.
    info->SetAnchoredPosition(place + Vector2{0.0f, -12.0f});
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "over a button", "LtaUnitsRewardsTabFooterView", "/_battleButton | ");
    findings.clear();
    info->GetSceneObject()->GetOrAddComponent<OverlapAllowance>()->SetNames({"_battleButton"});
    CheckEveryShape();
    EXPECT_FALSE(namedOver()) << testing::PrintToString(findings);
    findings.clear();
    info->GetSceneObject()->GetOrAddComponent<OverlapAllowance>()->SetNames({});
    info->SetAnchoredPosition(place);
    CheckEveryShape();
    EXPECT_FALSE(namedOver()) << testing::PrintToString(findings);
    ExpectNoFindings();
}

// The arena's lobby over its squad, whose box of the season's countdown, narrow beside the first unit's
// place, squeezed "La saison finit dans" and its time; and the lobby between two seasons, whose box counts
// down to the next one.
TEST_P(LongestLanguageLayout, TheArenasLobbyFitsItsTextsAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    const auto rows = OpenPvpModes();
    ASSERT_FALSE(rows.empty());
    Tap(rows.front()->PvpButton());
    WaitForView("PvpLobbyView");
    CheckOnce();
    EXPECT_THAT(checkedScreens, testing::Contains(testing::HasSubstr("PvpLobbyView")));

    const auto lobby = Cast<PvpLobbyView>(View("PvpLobbyView"));
    ASSERT_TRUE(lobby);
    uint64_t now = 0;
    Server().Edit([&now](World& world) { now = world.Now(); });
    constexpr uint64_t DAY_S = 86400;
    lobby->SetPvpSeason(now - DAY_S, now + 3 * DAY_S);
    Settle();
    ASSERT_EQ(Text("PvpLobbyView.TimerPrefixLabel"), Localize("PVP_LOBBY_SEASON_BEGINS"));
    CheckEveryShape();
    ExpectNoFindings();
}

// The stamp card's rules, a page at a time between the arrows that turn them: a page whose words fill its
// lines ran under both arrows.
TEST_P(LongestLanguageLayout, TheStampRulesStandClearOfTheirArrowsAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
    Settle();
    Tap("StampsView.StampsInfoButton");
    WaitForView("StampsInfoView");
    Settle();
    // A tap on an arrow stops the pages turning by themselves: the second page, the third, and back to the
    // first.
    for (const std::vector<const char*>& arrows : {std::vector{"NavigateRight"}, std::vector{"NavigateRight"},
                                                   std::vector{"NavigateLeft", "NavigateLeft"}}) {
        for (const char* arrow : arrows) {
            Tap(std::string("StampsInfoView.") + arrow);
            Settle();
        }
        CheckEveryShape();
    }
    ExpectNoFindings();
}

// A raid's showcase beside its tiers: the prize's name, its subtitle and the line under its model.
TEST_P(LongestLanguageLayout, ARaidsShowcaseFitsItsTextsAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    OpenTheRaidsRewards();
    CheckEveryShape();
    ExpectNoFindings();
}

// The hill's payout hour in the settings, at its longest hours: in a box of 420 units "8 Uhr nachmittags"
// went onto two lines and overflowed it even at the smallest size its style allows.
TEST_P(LongestLanguageLayout, TheHillsPayoutHourFitsItsTextsAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Tap("SettingsView.TimeSettingsButton");
    WaitForView("TimeSettingsView");
    Settle();
    CheckEveryShape();
    for (int hour = 0; hour < 3; ++hour) {
        Tap("TimeSettingsView.CycleRightButton");
    }
    CheckEveryShape();
    ExpectNoFindings();
}

// A new player's collection, whose pins stay locked until level 4, which no tour in another language reaches:
// the lock at the end of a tab ran over the end of "Anstecker", centred under it across the whole tab; and
// once kept clear of it, in tabs too narrow for the room, every tab's name shrank.
TEST_P(LongestLanguageLayout, ANewPlayersLockedTabsKeepTheirNamesClearOfTheirLocksAtEveryShape) {
    AllowErrors();
    SetLevel(NEW_PLAYERS_LEVEL);
    StartAtHome();
    ASSERT_NO_FATAL_FAILURE(ChooseLanguage(GetParam()));
    Tap("HomeView.InventoryButton");
    WaitForView("InventoryTabView");
    ASSERT_TRUE(IsShowing("InventoryTabView.TabGroup/Tab[3]/Lock")) << DescribeScreen();
    // The room left beside the locks holds every name at the tabs' own size, so that the names do not all
    // shrink to the one that a lock squeezes, locked or not.
    constexpr float TAB_NAME_SIZE = 28.0f;  // what the theme gives a tab's name
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        const auto names = FindAll<RowTextSize>("InventoryTabView.TabGroup");
        ASSERT_EQ(names.size(), 4U) << shape;
        for (const Ref<RowTextSize>& name : names) {
            EXPECT_EQ(name->OwnFit(), TAB_NAME_SIZE)
                << shape << ": \"" << name->GetComponent<TextGraphic>()->PlainText() << "\" shrinks to "
                << name->OwnFit();
        }
    });
    CheckOnceAndFindNothing("InventoryTabView");
}

// The popups whose windows are as tall as their words, which no tour reaches, in the languages whose words
// run longest: longer words take more lines, and the window grows with them or its body scrolls. A leap
// bundle's saying in the store, the limited-time arena's rules from its join, the ask for a rating after the
// battle that earns it, and the villains' rules on a first visit to their map.
TEST_P(LongestLanguageLayout, ThePopupsFittedToTheirWordsHoldThemAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[0]");
    Settle();
    Tap("StoreView.SpecialOfferTabScrollRect/StoreUiTab[1]");
    Settle();
    Tap("StoreView.SpecialOfferMagicLeapScrollRect/StoreItemWidget[0]._magicLeapDetailsButton");
    WaitForView("StoreItemSecondaryInfoView");
    CheckOnce();
    Tap("StoreItemSecondaryInfoView.CloseButton");
    WaitUntilGone("StoreItemSecondaryInfoView");
    ComeHome("HomeView/Rect/Dock/StoreButton");

    OpenLimitedTimeArenaLobby();
    Tap(LTA_BATTLE_BUTTON);
    WaitForView("LtaJoinPopUpView");
    Tap("LtaJoinPopUpView.EventInfoButton");
    WaitForView("LtaInfoPopUpView");
    CheckOnce();
    PressBack();
    WaitUntilGone("LtaInfoPopUpView");
    PressBack();
    WaitUntilGone("LtaJoinPopUpView");

    RaiseTheAskForARating();
    CheckOnce();
    Tap("AppRatingView.CancelButton");
    WaitUntilGone("AppRatingView");

    Server().Edit([](Sandbox::World& world) {
        for (const DCampaignAddress& villains : VILLAINS_BATTLES) {
            Sandbox::ProgressAt(world, villains.ToProto());
        }
    });
    Enter<CampaignGameState>(
        New<CampaignGameState::Context>(VILLAINS_BATTLES[0], CampaignGameState::Context::ViewMode::Map));
    WaitForState<CampaignGameState>();
    WaitForView("CampaignInfoPopupView");
    CheckOnce();
    for (const char* popup :
         {"StoreItemSecondaryInfoView", "LtaInfoPopUpView", "AppRatingView", "CampaignInfoPopupView"}) {
        EXPECT_THAT(checkedScreens, testing::Contains(testing::HasSubstr(popup)));
    }
    ExpectNoFindings();
}

// The squad screens of an expedition's room and of the limited-time arena, which only their battles' ways
// reach, say Saved Squads and Clear All at one size, at every shape. Found so, by every mode's battle in each
// language: unlike the squad screen's own, their footers let "Gespeicherte Trupps", "Escouades enregistrées"
// and "Сохранённые отряды" shrink below the name under them.
TEST_P(LongestLanguageLayout, AnExpeditionsSquadButtonsReadAtOneSizeAtEveryShape) {
    AllowErrors();
    SetTheDeviceTo(GetParam());
    OpenExpeditionSquad();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), GetParam());
    CheckOnceAndFindNothing("ExpSquadSelectView");
}

TEST_P(LongestLanguageLayout, TheLimitedTimeArenasSquadButtonsReadAtOneSizeAtEveryShape) {
    AllowErrors();
    SetTheDeviceTo(GetParam());
    OpenLimitedTimeArenaSquad();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), GetParam());
    CheckOnceAndFindNothing("LtaSquadSelectView");
}

/// German, French and Russian; and the language that LAYOUT_LANGUAGE names when it is another, as Spanish,
/// Italian or Brazilian Portuguese, whose texts run nearly as long as German's.
// The club war's small cards, which no tour takes in the languages whose words run longest at every shape:
// those of the squads that defend a base and of the club's roster of squads. A card's level word shrinks to
// fit its share of the card's foot, and at 4:3, whose canvas stands 1440 high, it drew "Уровень" at 9.7
// pixels of a screen 1080 high on cards 88 units wide, and at 8.8 on the spells' 80; an empty slot's words
// stood under each filled row.
TEST_P(LongestLanguageLayout, TheClubWarsSquadsReadAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        world.Number("club_war.phase") = CLUB_WAR_BATTLE_PHASE;
        auto& war = *world.Record<Serverproto::ClubWarResponse>("club_war.registered").mutable_war();
        war.set_definition_id(CLUB_WAR_DEFINITION);
        war.add_registered_player_ids(world.Player().id());
    });
    StartAtHome();
    ChooseLanguage(GetParam());
    JoinSampleClub();
    OpenTheWar();
    OpenTheBase(DEFENDED_BASE);
    Settle();
    ASSERT_TRUE(IsShowing("ClubWarNodePopupView.DefensesScrollRect/ClubWarSquadListItem[0]._units[0]"))
        << DescribeScreen();
    CheckEveryShape();
    PressBack();
    WaitUntilGone("ClubWarNodePopupView");
    Tap("ClubWarView.SquadRosterButton");
    WaitForView("ClubWarSquadRosterPopupView");
    Settle();
    CheckEveryShape();
    Tap("ClubWarSquadRosterPopupView.FilterToggle");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
}

// The hill's defence history, which no tour opens in the languages whose words run longest, nor with attacks
// to list: each row's cards stood 72 units wide in one line beside the attacker's name, and at 4:3 drew
// "Уровень" at 7.9 pixels of a screen 1080 high, "Niveau" at 10.2 and "Stufe" at 10.7, and "Уровень" at 10.6
// at 16:9 and 20:9.
TEST_P(LongestLanguageLayout, TheHillsDefenceHistoryReadsAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    // An account of some days, whose defence has been attacked meanwhile.
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_creation_timestamp(world.Now() - HISTORY_ACCOUNT_AGE_S);
    });
    StartAtHome();
    ChooseLanguage(GetParam());
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    Tap("KothLobbyView.BattleHistoryButton");
    WaitForView("KothBattleHistoryView");
    Settle();
    ASSERT_TRUE(
        IsShowing("KothBattleHistoryView.DefenseHistoryScrollRect/"
                  "KothBattleHistoryOpponentWidget[0]._unitListItems[0]"))
        << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Longest, LongestLanguageLayout, testing::ValuesIn(LongestLanguages()),
                         [](const testing::TestParamInfo<GameLanguage>& info) {
                             return EnumToString(info.param);
                         });

// Home of a player in a club of five or more, whose members ask for support: the club's requests button
// stands under the season's own, near the world's club battles sign, whose title and attempts it once
// covered at 16:9. Taken in a Latin font, in German and Russian, whose words and letters run widest, and in
// the Korean and Chinese fonts, whose thinner strokes need the darker ground.
class HomeInAClubLayout : public Layout, public testing::WithParamInterface<GameLanguage> {
protected:
    /// A player well on, in the language, at home in a club whose members ask for support.
    void StartInAClubWithRequests() {
        AllowErrors();
        SetLevel(30);
        StartAtHome();
        if (GetParam() != GameLanguage::English) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguage(GetParam()));
        }
        JoinClubFromHome("frost");
        ComeHome(SOCIAL_STOP);
        WaitUntil([this] { return IsShowing("HomeView.ClubSupportButton"); }, "the club's requests");
        Settle();
    }

    /// The war's phase whose name runs longest in the language shown.
    Gamedata::ClubWarPhaseType LongestWarPhase() const {
        Gamedata::ClubWarPhaseType longest = Gamedata::ClubWarPhaseType::MIN;
        size_t length = 0;
        for (const Gamedata::ClubWarPhaseType phase : Gamedata::EnumValuesClubWarPhaseType()) {
            const std::string_view key = LocalizationKeys::GetClubWarPhaseType(phase);
            if (!key.empty() && Localize(key).size() > length) {
                length = Localize(key).size();
                longest = phase;
            }
        }
        return longest;
    }
};

TEST_P(HomeInAClubLayout, HomesClubRequestsStandClearOfTheWorldsSignsAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartInAClubWithRequests());
    // The teaser's first raid, whose English name of three words once shrank in a column with room to spare
    // beside it.
    if (GetParam() == GameLanguage::English) {
        const Ref<Label> title = View<HomeView>()->Fields().ClubBattleTitleLabel;
        AtEveryShape([&](const std::string& shape) {
            Settle();
            EXPECT_EQ(title->PlainText(), Localize("RAID_THORNWOOD_NAME")) << shape;
            EXPECT_FLOAT_EQ(title->CurrentLayout().FittedSize(), title->FontSize()) << shape;
        });
    }
    CheckEveryShape();
    ExpectNoFindings();
}

// Every widget that home shows only sometimes, shown at once beside the club's requests: a free offer's gift
// and the offer wall's special on the store, the special offer's button on the dock's bar with its picture
// and countdown, the hill's rank and attempts and then its cooldown, the war's phase, the counts of
// the daily events and the tower, a VIP's countdown, the countdown of a raid under way as a third line of the
// club battles' teaser, and every badge lit. Home's flow never shows the special offer's button itself, so
// the case puts it up as a build that offers one would.
TEST_P(HomeInAClubLayout, EveryWidgetThatHomeShowsOnlySometimesStandsClearAtEveryShape) {
    Server().Edit([](Sandbox::World& world) {
        world.Number("raids.bramble_court") = 1;
        world.Player().set_vip_expire_timestamp(world.Now() + 86400);
    });
    ASSERT_NO_FATAL_FAILURE(StartInAClubWithRequests());
    const Ref<HomeView> view = View<HomeView>();
    ASSERT_TRUE(view);
    // The sample arena opens a little after the day's schedule was made, and its pill then joins the bonus
    // loot's on the battle button.
    Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + 60)));
    WaitUntil([this] { return IsShowing("HomeView.BattleButtonLimitedTimeArenaContainer"); },
              "the arena's pill");
    // The teaser turns from the first raid to the one under way, whose countdown shows.
    Wait(ClubDungeonLooper::ANIMATION_PERIOD);
    WaitUntil([this] { return IsShowing("HomeView.ClubDungeonTimer"); }, "the raid's countdown");
    Wait(ClubDungeonLooper::CHANGE_ANIMATION_DURATION);
    view->ShowFreeStoreItemIndicator(true);
    view->ShowOfferWallSpecialIndicator(true, "OFFER_WALL_TITLE");
    const HomeView::SerializedFields& fields = view->Fields();
    fields.SpecialOfferButton->GetSceneObject()->SetActive(true);
    fields.SpecialOfferImage->SetTexture(fields.DefaultSpecialOfferTexture);
    const auto offerTimer = New<TimerLabel>(fields.SpecialOfferTimerLabel, Get<LocalizationManager>());
    offerTimer->SetExpireTimeUtc(Chronos::SyncedRealTimeUtc() + TimeSpan::FromHours(OFFER_HOURS_LEFT));
    offerTimer->TickUpdate();
    view->SetDailyEventBattleCount(2, 5);
    view->SetTowerStatus(3, 12);
    view->SetClubWarStatus(LongestWarPhase());
    for (const Ref<Badge>& badge : fields.Badges) {
        badge->SetCount(3);
    }
    EXPECT_TRUE(IsShowing("HomeView.VipTimerLabel"));
    EXPECT_FALSE(Text("HomeView.SpecialOfferTimerLabel").empty());
    EXPECT_TRUE(IsShowing("HomeView.PassportActivityButton"));
    const auto now = static_cast<uint64_t>(Chronos::SyncedRealTimeUtc().ToUnixSeconds());
    for (const uint64_t cooldownEnd : {uint64_t{0}, now + 3600}) {
        view->SetKothStatus(128, 2, cooldownEnd);
        Settle();
        CheckEveryShape();
    }
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Home, HomeInAClubLayout,
                         testing::Values(GameLanguage::English, GameLanguage::German, GameLanguage::Russian,
                                         GameLanguage::Korean, GameLanguage::ChineseSimplified),
                         [](const testing::TestParamInfo<GameLanguage>& info) {
                             return EnumToString(info.param);
                         });

class NearlyLongestLanguageLayout : public Layout, public testing::WithParamInterface<LanguageAtAShape> {
protected:
    /// The tour in the language, checked at its shape.
    void TourAtItsShape() {
        ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam().language));
        onlyShapes = {std::string(GetParam().shape)};
        PlayTheTourIn(GetParam().language);
        ASSERT_FALSE(HasFatalFailure());
        ExpectNoFindings();
    }

    /// The arena's lobby as its season is about to begin, and a raid's showcase, which no tour reaches so,
    /// checked in the language at its shape: the lobby's countdown left a Japanese "next season" a few
    /// letters a line beside its time, its week's heading shrank the Italian far below its size, and the
    /// showcase's crown did so to its Brazilian Portuguese name.
    void TheLobbyAndAShowcaseAtItsShape() {
        ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam().language));
        onlyShapes = {std::string(GetParam().shape)};
        const auto rows = OpenPvpModes();
        ASSERT_FALSE(rows.empty());
        Tap(rows.front()->PvpButton());
        WaitForView("PvpLobbyView");
        const auto lobby = Cast<PvpLobbyView>(View("PvpLobbyView"));
        ASSERT_TRUE(lobby);
        uint64_t now = 0;
        Server().Edit([&now](World& world) { now = world.Now(); });
        constexpr uint64_t DAY_S = 86400;
        lobby->SetPvpSeason(now - DAY_S, now + 3 * DAY_S);
        Settle();
        ASSERT_TRUE(IsShowing("PvpLobbyView.TimerParent")) << DescribeScreen();
        CheckEveryShape();
        Tap("HudView.HomeButton");
        WaitForHome();
        OpenTheRaidsRewards();
        CheckEveryShape();
        ExpectNoFindings();
    }
};

TEST_P(NearlyLongestLanguageLayout, EveryScreenOfTheTourFitsItsTextsAtItsShape) {
    TourAtItsShape();
}

TEST_P(NearlyLongestLanguageLayout, TheArenasLobbyAndARaidsShowcaseFitTheirTextsAtItsShape) {
    TheLobbyAndAShowcaseAtItsShape();
}

std::string NameOfLanguageAtAShape(const testing::TestParamInfo<LanguageAtAShape>& info) {
    return EnumToString(info.param.language) + "_" + std::string(info.param.shape);
}

INSTANTIATE_TEST_SUITE_P(Sample, NearlyLongestLanguageLayout, testing::ValuesIn(NEARLY_LONGEST_LANGUAGES),
                         NameOfLanguageAtAShape);

/// Japanese and Chinese, written without spaces, break their lines between phrases that a dictionary finds,
/// Korean at the spaces between its words, and they take fonts of their own, whose glyphs are wider and
/// taller than Latin ones: each
/// takes the tour in CI at a shape of its own; `scripts/soak` takes each at every shape, with
/// LAYOUT_LANGUAGE.
constexpr LanguageAtAShape LANGUAGES_OF_OTHER_FONTS[] = {
    {GameLanguage::Japanese, "16x9"},
    {GameLanguage::Korean, "4x3"},
    {GameLanguage::ChineseSimplified, "20x9"},
    {GameLanguage::ChineseTraditional, "4x3"},
};

class OtherFontsLayout : public NearlyLongestLanguageLayout {};

TEST_P(OtherFontsLayout, EveryScreenOfTheTourFitsItsTextsAtItsShape) {
    TourAtItsShape();
}

TEST_P(OtherFontsLayout, TheArenasLobbyAndARaidsShowcaseFitTheirTextsAtItsShape) {
    TheLobbyAndAShowcaseAtItsShape();
}

INSTANTIATE_TEST_SUITE_P(Sample, OtherFontsLayout, testing::ValuesIn(LANGUAGES_OF_OTHER_FONTS),
                         NameOfLanguageAtAShape);

// A special offer's wide tile lays a pill under its count of what the player owns and under its timer, beside
// its name and subtitle: each of its words keeps off the pill of another, in English and in every language
// whose words run long, at every shape. Found so: the weekend bundle's subtitle, in a box that reached under
// the count's pill, ran onto it in Portuguese and Spanish.
TEST_F(Layout, AWideOffersWordsKeepOffThePillsOfItsOtherWordsInEachLanguageAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    for (const GameLanguage language : EnglishAndTheLanguagesOfLongWords()) {
        if (language != GameLanguage::English) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        }
        Tap("HomeView.StoreButton");
        WaitForView("StoreView");
        WaitUntil([&] { return IsShowing("StoreView.SpecialOfferWidget"); }, "the special offer");
        Settle();
        const Ref<Component> tile = Find("StoreView.SpecialOfferWidget");
        const auto texts = Lists::Filter(tile->GetSceneObject()->GetComponentsInChildren<TextGraphic>(),
                                         [](const Ref<TextGraphic>& text) {
                                             return text->GetSceneObject()->IsActiveInHierarchy() &&
                                                    !Strings::Trim(text->PlainText()).empty();
                                         });
        const auto images = Lists::Filter(
            tile->GetSceneObject()->GetComponentsInChildren<Image>(),
            [](const Ref<Image>& image) { return image->GetSceneObject()->IsActiveInHierarchy(); });
        int pills = 0;
        AtEveryShape([&](const std::string& shape) {
            Wait(SETTLE_S);
            const Rect whole = OnScreen(tile);
            for (const Ref<Image>& image : images) {
                const Rect plate = OnScreen(image);
                // A pill of a text: a picture under one text whole, far smaller than the tile whose face lies
                // under them all, as the count's.
                const auto under = [&](const Ref<TextGraphic>& text) {
                    return plate.Intersection(GlyphBounds(text)) == GlyphBounds(text);
                };
                const auto onIt = Lists::Filter(texts, under);
                if (onIt.empty() || plate.width * plate.height > whole.width * whole.height / 2) {
                    continue;
                }
                ++pills;
                for (const Ref<TextGraphic>& text : texts) {
                    if (!under(text)) {
                        EXPECT_FALSE(Overlap(GlyphBounds(text), plate))
                            << EnumToString(language) << " " << shape << ": \"" << text->PlainText()
                            << "\" runs onto the pill of \"" << onIt.front()->PlainText() << "\"";
                    }
                }
            }
        });
        EXPECT_GT(pills, 0) << EnumToString(language) << ": the tile shows no pill\n" << DescribeScreen();
        CheckEveryShape();
        PressBack();
        WaitForHome();
    }
    ExpectNoFindings();
}

// The tour of each language that the others leave to these for its English left over is taken here in CI.
TEST(LayoutLanguages, TourEachLanguageWhoseEnglishIsLeftToThem) {
    const std::vector<GameLanguage> longest = LongestLanguages();
    for (const GameLanguage language : LANGUAGES_OF_THE_LAYOUT_TOURS) {
        const bool toured =
            std::ranges::find(longest, language) != longest.end() ||
            std::ranges::any_of(NEARLY_LONGEST_LANGUAGES,
                                [&](const LanguageAtAShape& sample) { return sample.language == language; });
        EXPECT_TRUE(toured) << EnumToString(language);
    }
}

// The tour in a club, where most names show, at 16:9; LAYOUT_NAMES=longest takes it at every shape, and the
// tour of a player in no club, the deeper and the deepest tours, the club search and the profile with the
// longest names too.
TEST_F(LongestNamesLayout, EveryScreenOfTheTourInAClubFitsThem) {
    AllowErrors();
    SetLevel(30);
    GiveLongestNames();
    StartAtHome();
    JoinSampleClub();
    ASSERT_FALSE(HasFatalFailure());
    if (!TakesLongestNames()) {
        onlyShapes = {"16x9"};
    }
    CheckEveryShape();
    PlayRound([&](const std::string&) { CheckEveryShape(); });
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

// A name in a title's fixed room above another line, which the tours reach only at their deepest: an event's
// on its milestone table, which wrapped over the event's description at every shape.
TEST_F(LongestNamesLayout, AnEventsNameKeepsToItsLineOnItsMilestones) {
    OpenTheFirstGroupOfEvents();
    Tap("ScheduledEventView.EventMilestoneRewardButton");
    WaitForView("EventMilestoneRewardView");
    CheckOnce();
    ExpectNoFindings();
}

// A group's events and what the first of them opens, a tower's map, which the tours never check, as they
// check the schedule once by its view: the stickers on an event's art, which overlap it as its template says;
// the shipments' words beside the milestones' at a small button's size; and the tower's name, gold on a sky
// that may be brighter than gold, on the shade that falls from the top of its screen.
TEST_F(LongestNamesLayout, AGroupsEventsAndATowerEventsMapFitThemAtEveryShape) {
    OpenTheFirstGroupOfEvents();
    WaitUntil([this] { return IsShowing("ScheduledEventView.EventList/EventListItem[0]._enterButton"); },
              "the group's events");
    Settle();
    CheckEveryShape();
    Tap("ScheduledEventView.EventList/EventListItem[0]._enterButton");
    WaitForView("TowerView");
    CheckOnceAndFindNothing("TowerView");
}

// The tiers of an event of a group and of a daily one, with each of their panels, which the tours check once
// by the event screen's view: the ribbons, roles and affinities that stand past the cards of a tier's lists,
// which the lists cut, and "Event ends in", which the daily status row squeezed onto two lines.
TEST_F(LongestNamesLayout, AnEventsTiersAndTheirPanelsFitThemAtEveryShape) {
    OpenTheFirstGroupOfEvents();
    Wait(1.0f);
    Tap("ScheduledEventView.EventList/EventListItem[1]._enterButton");
    Wait(1.0f);
    CheckEveryShape();
    Tap("ScheduledEventView.UnitsToggle");
    Wait(1.0f);
    CheckEveryShape();
    Tap("ScheduledEventView.RewardsToggle");
    Wait(1.0f);
    CheckEveryShape();
    ComeHome("HomeView/DailyEventsButton");
    Tap("HomeView.DailyEventsButton");
    WaitForView("DailyEventView");
    Tap("DailyEventView.EventList/EventListItem[0]._enterButton");
    Wait(1.0f);
    CheckEveryShape();
    Tap("DailyEventView.SpellsToggle");
    Wait(1.0f);
    CheckEveryShape();
    ExpectNoFindings();
}

// What the tours reach only at their deepest, in the longest words: the squad's leader buttons, which held
// "Zum Anführer machen" past their pills even at the least size.
TEST_P(LongestLanguageLayout, TheSquadsLeaderButtonsFitTheirNamesAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    OpenHeroesCampaign();
    ChooseOnMap(CampaignWorldShown(), HERO_BATTLE);
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForView("SquadSelectView");
    CheckOnceAndFindNothing("SquadSelectView");
}

// The friends' gift buttons side by side, whose "Отправить всем" shrank below "Собрать всё" beside it.
TEST_P(LongestLanguageLayout, TheFriendsGiftButtonsReadAtOneSizeAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    WaitUntil(
        [this] {
            return IsShowing("FriendsView.SendGiftToAll") && IsShowing("FriendsView.CollectGiftFromAll");
        },
        "the gift buttons");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
}

// And a club's screens: its battles, whose club with no rank yet read "Non in classifica" past its box; its
// boards, whose tabs held "Der Wächter des Dornwalds, Region" past their ends, with the first and then the
// last tab chosen and grown about its middle; and its war's map, where "Paliers de récompense" ran past its
// button's name and "Donjon des Marais salants" past its base.
TEST_P(LongestLanguageLayout, TheClubsBoardTabsAndItsWarFitTheirNamesAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    JoinSampleClub();
    Tap("HomeView.ClubDungeonButton");
    WaitForView("RaidSelectView");
    WaitUntil([this] { return IsShowing("RaidSelectView.RankContainer"); }, "the club's standing");
    ASSERT_EQ(Text("RaidSelectView.ClubRaidRankLabel"), Localize("PLAYER_PROFILE_PVP_RANK_NONE"));
    CheckOnce();
    Tap("RaidSelectView.LeaderboardButton");
    WaitForView("ClubLeaderboardView");
    Settle();
    CheckOnce();
    const auto tabs = Lists::Filter(FindAll<Button>("ClubLeaderboardView.TabList"),
                                    [](const Ref<Button>& tab) { return UiDriver::CanReach(tab); });
    ASSERT_GE(tabs.size(), 1U) << DescribeScreen();
    Tap(tabs.back());
    Settle();
    CheckEveryShape();
    ComeHome("HomeView/ClubWarButton");
    Tap("HomeView.ClubWarButton");
    WaitForView("ClubWarView");
    CheckOnceAndFindNothing("ClubWarView");
}

// The war's map in Japanese at 4:3, where a base's name of three signs is narrower than its building: a gold
// or red name stood on its own club's gold or red building, with only its outline to carry it.
TEST_F(Layout, TheWarsBaseNamesReadOverTheirOwnClubsBuildingsInJapanese) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GameLanguage::Japanese));
    JoinSampleClub();
    Tap("HomeView.ClubWarButton");
    WaitForView("ClubWarView");
    onlyShapes = {"4x3"};
    CheckOnceAndFindNothing("ClubWarView");
}

// The club battles' footer, whose "Livraisons de raid" and "Поставки рейда" shrank to fit their button beside
// Rules and Leaderboard at their full size: its names read at one size, and that size is each one's own, so
// that none of them is taken down to a long neighbour's.
TEST_P(LongestLanguageLayout, TheClubBattlesFooterSaysItsNamesAtTheirOwnSizeAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    JoinSampleClub();
    Tap("HomeView.ClubDungeonButton");
    WaitForView("RaidSelectView");
    AtEveryShape([&](const std::string& shape) {
        Settle();
        std::vector<float> fits;
        for (const char* button : {"RaidSelectView.InfoButton", "RaidSelectView.LeaderboardButton",
                                   "RaidSelectView.ShipmentsButton"}) {
            const Ref<RowTextSize> name = Find(button)->GetComponentInChildren<RowTextSize>();
            ASSERT_TRUE(name) << button;
            fits.push_back(name->OwnFit());
        }
        const auto [smallest, largest] = std::ranges::minmax(fits);
        EXPECT_GT(smallest, 0.0f) << shape;
        EXPECT_GE(smallest * WORDS_ALIKE, largest) << shape << ": " << testing::PrintToString(fits);
    });
    CheckOnce();
    ExpectNoFindings();
}

class DeeperLayout : public Layout, public testing::WithParamInterface<int> {};

TEST_P(DeeperLayout, WhatEachButtonOfAScreenOfTheTourOpensLooksFinished) {
    AllowErrors();
    SetLevel(30);
    ASSERT_NO_FATAL_FAILURE(StartTheTourAtHome());
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayDeeper(stops[GetParam()]);
    ASSERT_FALSE(HasFatalFailure());
    std::cout << "The deeper tour of " << stops[GetParam()] << " checked " << checkedScreens.size() - 1
              << " screens\n";
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Home, DeeperLayout, testing::ValuesIn(DeeperStops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

/// The widgets of home whose screens' screens the deepest tour takes, in a club where they lead to one.
std::vector<std::string> DeepestStops() {
    if (std::getenv("LAYOUT_STOPS") != nullptr) {
        return {std::begin(DEEPEST_STOPS), std::end(DEEPEST_STOPS)};
    }
    return {std::string(DEEPEST_SAMPLE)};
}

class DeepestLayout : public Layout, public testing::WithParamInterface<std::string> {};

// One level below the deeper tour: each screen that a button of what the widget opens leads to has every
// button of its own tapped, and what each opens checked.
TEST_P(DeepestLayout, WhatEachButtonOfAScreenBelowTheTourOpensLooksFinished) {
    AllowErrors();
    SetLevel(30);
    ASSERT_NO_FATAL_FAILURE(StartTheTourAtHome());
    const std::vector<std::string> stops = Lists::Filter(
        ScreenTour::Stops(), [&](const std::string& stop) { return stop.ends_with("/" + GetParam()); });
    ASSERT_EQ(stops.size(), 1U) << "Home shows no single " << GetParam();
    const std::string& stop = stops.front();
    if (IsClubStop(stop)) {
        JoinSampleClub();
    }
    std::set<std::string> home;
    for (const auto& [key, widget] : Buttons()) {
        home.insert(key);
    }
    const std::string homeScreen = ScreenKey();
    Reopen(stop);
    ASSERT_FALSE(HasFatalFailure());
    const std::string opened = ScreenKey();
    std::vector<std::string> keys;
    for (const auto& [key, widget] : Buttons()) {
        if (!home.contains(key)) {
            keys.push_back(key);
        }
    }
    // The buttons that open a screen of their own, each screen once. Home, where the top bar's back and home
    // buttons lead, is no door: what each of its buttons opens is the tour's, which the tour of home checks
    // for the same player.
    std::set<std::string> screens{opened, homeScreen};
    std::vector<std::string> doors;
    for (const std::string& key : keys) {
        Ref<Selectable> button = ButtonAt(key);
        if (!button) {
            Reopen(stop);
            ASSERT_FALSE(HasFatalFailure());
            button = ButtonAt(key);
        }
        if (!button) {
            continue;
        }
        User().Tap(button);
        Settle();
        WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); }, "the end of a transition");
        Settle();
        if (const std::string screen = ScreenKey(); screen != opened) {
            if (screens.insert(screen).second) {
                doors.push_back(key);
            }
            Reopen(stop);
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    ComeHome(stop);
    for (const std::string& door : doors) {
        PlayDeeper(stop, true, {door});
        ASSERT_FALSE(HasFatalFailure());
    }
    std::cout << "The deepest tour of " << stop << " took " << doors.size() << " screens and checked "
              << checkedScreens.size() << " screens\n";
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Home, DeepestLayout, testing::ValuesIn(DeepestStops()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace Taviolo
