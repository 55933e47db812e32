// The battle's menu and its quit, in a battle that goes on behind it.

#include "battle/hud/battle_ability_card_widget.h"
#include "battle/model/battle_ability_card_data.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_unit.h"
#include "engine/assets/content_faults.h"
#include "engine/scene/time.h"
#include "engine/ui/toggle.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/time/chronos.h"
#include "player/model/player_prefs_keys.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "support/action_log.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

constexpr uint32_t STUN = 30;

class BattleMenu : public BattleJourney {
protected:
    /// What a player may leave open over a battle that goes on, as a battle on the server does.
    std::vector<PopupOverTheBattle> PopupsOverTheBattle() {
        return {
            {.Name = "The glossary, over the menu",
             .Open =
                 [&] {
                     Tap("BattleAutoBattleView.MenuButton");
                     Tap("BattleMenuView.StatusEffectsButton");
                 },
             .View = "BattleBuffIconGlossaryView"},
            {.Name = "An offer",
             .Edit =
                 [](BattleBootstrap& setup) {
                     BattleBootstrap::BattleChoice& offer = *setup.mutable_environments(0)
                                                                 ->mutable_map()
                                                                 ->mutable_encounters(0)
                                                                 ->add_battle_choices();
                     offer.set_id(31);
                     offer.set_offer_description("AURA_GLOOM_DESC");
                     offer.set_offer_image("battle_buff_icons/gloom");
                     offer.set_offer_description_accept("AURA_TAILWIND_DESC");
                     offer.set_offer_description_decline("BATTLE_EFFECT_SLOWED_DESC");
                 },
             .Open = [] {},
             .View = "BattleChoiceView"},
            {.Name = "A unit's effects",
             .Open =
                 [&] {
                     ASSERT_TRUE(WaitForTurn());
                     const Ref<BattleUnit> enemy = Enemies().front();
                     const auto effects = NewMessage<BattleUpdate::UnitEffects>();
                     effects->set_unit_id(enemy->Id());
                     effects->add_effects()->set_icon_type(STUN);
                     Dispatch(DBattleMsgAction<BattleUpdate::UnitEffects>{effects});
                     LongPressUnit(enemy);
                 },
             .View = "BattleUnitDetailPopupView"},
        };
    }
};

TEST_F(BattleMenu, AQuitConfirmedAfterTheBattleHasEndedChangesNothing) {
    // A battle on the server does not stand still for the menu.
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    Tap("BattleAutoBattleView.PlayToggle");
    Tap("BattleAutoBattleView.MenuButton");
    Tap("BattleMenuView.QuitButton");
    WaitForView("DialogView");

    const auto ended = Watch<DBattleEndedAction>();
    PlayUntil([&] { return !ended->All<DBattleEndedAction>().empty(); });
    ASSERT_TRUE(ended->All<DBattleEndedAction>().front().Victory);
    // The question is still up; its confirm, where cancel usually stands, comes too late.
    ASSERT_TRUE(IsShowing("DialogView.CancelButton"));
    Tap("DialogView.CancelButton");
    EXPECT_FALSE(IsShowing("LoadingScrimView")) << "Nothing is left to quit";
    WaitForTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

// A battle on the server goes on behind what the player opens over it, and may end under it.
TEST_F(BattleMenu, WhatIsOpenOverABattleGoesWhenItEndsUnderIt) {
    for (const PopupOverTheBattle& popup : PopupsOverTheBattle()) {
        EndTheBattleUnder(popup);
    }
}

TEST_F(BattleMenu, TheBackKeyOnWhatIsOpenOverABattleDoesWhatItsCloseDoes) {
    for (const PopupOverTheBattle& popup : PopupsOverTheBattle()) {
        PressBackOn(popup);
    }
}

TEST_F(BattleMenu, TheMenuHoldsTheBattleWhileItShowsAndKeepsItsSettings) {
    StartBattle({});
    ASSERT_TRUE(WaitForTurn());
    Tap("BattleAutoBattleView.MenuButton");
    WaitForView("BattleMenuView");
    EXPECT_EQ(Time::Scale(), 0);
    PhotographAtEveryShape("battle_menu");

    Tap("BattleMenuView.DamageNumbersToggle");
    Tap("BattleMenuView.AbilityCamerasToggle");
    const Ref<SharedPrefs> prefs = Get<SharedPrefs>();
    EXPECT_FALSE(prefs->GetBool(PlayerPrefsKeys::BATTLE_DAMAGE_NUMBERS_ENABLED_V2, true));
    EXPECT_FALSE(prefs->GetBool(PlayerPrefsKeys::BATTLE_ABILITY_CAMERAS_ENABLED, true));
    EXPECT_TRUE(prefs->GetBool(PlayerPrefsKeys::MUSIC_ENABLED, true));

    // The glossary stands alone over the held battle; the back key takes it away, and the menu shows again.
    Tap("BattleMenuView.StatusEffectsButton");
    WaitForView("BattleBuffIconGlossaryView");
    EXPECT_FALSE(UiDriver::CanReach(Find("BattleMenuView.ResumeButton")));
    PressBack();
    WaitUntilGone("BattleBuffIconGlossaryView");
    EXPECT_TRUE(UiDriver::CanReach(Find("BattleMenuView.ResumeButton")));
    EXPECT_EQ(Time::Scale(), 0);
    Tap("BattleMenuView.StatusEffectsButton");
    WaitForView("BattleBuffIconGlossaryView");
    PressBack();
    WaitUntilGone("BattleBuffIconGlossaryView");

    Tap("BattleMenuView.ResumeButton");
    WaitUntilGone("BattleMenuView");
    EXPECT_EQ(Time::Scale(), 1);
    // The next time the menu opens, its switches show what was chosen.
    Tap("BattleAutoBattleView.MenuButton");
    WaitForView("BattleMenuView");
    EXPECT_FALSE(Find("BattleMenuView.DamageNumbersToggle")->GetComponent<Toggle>()->IsOn());
    EXPECT_TRUE(Find("BattleMenuView.MusicToggle")->GetComponent<Toggle>()->IsOn());
    PressBack();
    WaitUntilGone("BattleMenuView");
    EXPECT_EQ(Time::Scale(), 1);
}

// Whether the battle may be given up now, and why not, comes from the engine; only the player's own record
// counts.
TEST_F(BattleMenu, TheEngineSaysWhenARetreatIsPossibleAndWhyNot) {
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    struct Forfeit {
        uint32_t PlayerId;
        bool Enabled;
        const char* ReasonKey;
    };
    const auto send = [this](std::initializer_list<Forfeit> records) {
        Serverproto::BattleLib_UpdateResultList results;
        BattleUpdate& result = *results.add_results();
        result.set_clock_s(Chronos::BattleClockS());
        for (const Forfeit& record : records) {
            BattleUpdate::ForfeitEnabled& forfeit = *result.add_forfeit_enabled();
            forfeit.set_player_id(record.PlayerId);
            forfeit.set_enabled(record.Enabled);
            forfeit.set_disabled_reason_key(record.ReasonKey);
        }
        Server().Edit([&](Sandbox::World& world) {
            Sandbox::SendToBattleClients(world, results.SerializeAsString(), FrameKind::Binary);
        });
        Wait(0.5f);
    };
    const auto canRetreat = [this] {
        Tap("BattleAutoBattleView.MenuButton");
        WaitForView("BattleMenuView");
        const bool can = Cast<Selectable>(Find("BattleMenuView.QuitButton"))->IsInteractable();
        EXPECT_NE(can, IsShowing("BattleMenuView.QuitDisabledLabel"));
        return can;
    };

    send({{Sandbox::ENEMY_PLAYER_ID, false, "LTA_BATTLE_QUIT_DISABLED"}});
    EXPECT_TRUE(canRetreat()) << "another player's record";
    Tap("BattleMenuView.ResumeButton");

    send({{Sandbox::ENEMY_PLAYER_ID, true, ""}, {Sandbox::OWN_PLAYER_ID, false, "LTA_BATTLE_QUIT_DISABLED"}});
    EXPECT_FALSE(canRetreat());
    EXPECT_EQ(Text("BattleMenuView.QuitDisabledLabel"), "There is no retreat from this arena.");
    Tap("BattleMenuView.ResumeButton");

    send({{Sandbox::OWN_PLAYER_ID + 256, true, ""}});
    EXPECT_FALSE(canRetreat()) << "a player id beyond a byte is nobody's";
    Tap("BattleMenuView.ResumeButton");

    send({{Sandbox::OWN_PLAYER_ID, true, ""}});
    EXPECT_TRUE(canRetreat());
    Tap("BattleMenuView.ResumeButton");
    FightToTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
}

TEST_F(BattleMenu, HoldingACardExplainsItsAbilityUntilTheFingerLifts) {
    StartBattle({});
    ASSERT_TRUE(WaitForTurn());
    const Ref<BattleAbilityCardWidget> card = Cards().front();
    const std::string name = Localize(card->AbilityCardData()->Ability()->name_key());
    User().Press(card);
    User().Hold(1.5f);
    WaitForView("BattleAbilityTooltipView");
    EXPECT_EQ(Text("BattleAbilityTooltipView.AbilityNameLabel"), name);
    EXPECT_FALSE(Text("BattleAbilityTooltipView.AbilityDescriptionLabel").empty());
    PhotographAtEveryShape("battle_ability_tooltip");
    User().Release();
    Step();
    EXPECT_FALSE(IsShowing("BattleAbilityTooltipView"));
    EXPECT_FALSE(InBattle<BattleLib::ABattle>()->IsBattleBusy()) << "a card held long is not cast";
}

TEST_F(BattleMenu, OnceTheBattleHasEndedTheBackKeyOpensNoMenu) {
    StartBattle({});
    ASSERT_TRUE(WaitForTurn());
    Tap("BattleAutoBattleView.PlayToggle");
    const auto ended = Watch<DBattleEndedAction>();
    PlayUntil([&] { return !ended->All<DBattleEndedAction>().empty(); });
    PressBack();
    EXPECT_FALSE(IsShowing("BattleMenuView"));
    EXPECT_NE(Time::Scale(), 0) << "the battle's end plays on";
    WaitForTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
}

TEST_F(BattleMenu, WithoutItsGlossaryTheMenuStaysAndTheBattleCanResume) {
    ContentFaults::Inject("ui_view_battlebufficonglossaryview/BattleBuffIconGlossaryView",
                          ContentFaults::Kind::Missing);
    ExpectError("BattleBuffIconGlossaryView");
    StartBattle({});
    ASSERT_TRUE(WaitForTurn());
    Tap("BattleAutoBattleView.MenuButton");
    WaitForView("BattleMenuView");
    Tap("BattleMenuView.StatusEffectsButton");
    Wait(0.5f);
    EXPECT_FALSE(View("BattleBuffIconGlossaryView"));
    Tap("BattleMenuView.ResumeButton");
    WaitUntilGone("BattleMenuView");
    EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
}  // namespace Taviolo
