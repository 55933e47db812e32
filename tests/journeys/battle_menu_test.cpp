// The battle's menu and its quit, in a battle that goes on behind it.

#include "battle/hud/battle_ability_card_widget.h"
#include "battle/model/battle_ability_card_data.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_unit.h"
#include "engine/assets/content_faults.h"
#include "engine/render/camera.h"
#include "engine/render/render_counters.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/raw_image.h"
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

// A battle held under its menu is drawn no more: a still of it stands under the menu's scrim, which looks as
// the scene did, and its cameras draw nothing, until the menu goes. The glossary, which takes the menu off
// the screen, has the scene drawn again behind it; a window that changes shape has the still taken again.
TEST_F(BattleMenu, AHeldBattleIsNotDrawnUnderItsMenuWhichShowsAStillOfIt) {
    constexpr int FRAMES = 30;
    StartBattle({});
    ASSERT_TRUE(WaitForTurn());
    const Engine::Window window({.width = 640, .height = 360, .isHidden = true});
    // Something of the scene moves on its own time, as water or a flame does, whether the battle is held or
    // not: a frame that draws the scene draws it anew.
    const Ref<Transform> turning = Enemies().front()->GetSceneObject()->GetTransform();
    const auto sceneDraws = [this, turning] {
        int64_t draws = 0;
        Engine::RenderStats::WatchShares([&draws](const Engine::DrawnShare&) { ++draws; });
        for (int frame = 0; frame < FRAMES; ++frame) {
            turning->Rotate({0.0f, 1.0f, 0.0f});
            Step();
        }
        Engine::RenderStats::WatchShares(nullptr);
        return draws;
    };
    ASSERT_GT(sceneDraws(), 0) << "the scene is drawn while the battle goes on";

    Tap("BattleAutoBattleView.MenuButton");
    WaitForView("BattleMenuView");
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(sceneDraws(), 0);
    const Ref<SceneObject> stillObject = SceneObject::Find("Scene Still/Still");
    ASSERT_TRUE(stillObject);
    const Ref<RawImage> still = stillObject->GetComponent<RawImage>();
    ASSERT_TRUE(still->IsActiveAndEnabled());
    ASSERT_TRUE(still->GetTexture());
    EXPECT_EQ(still->GetTexture()->Width(), Screen::Width());
    EXPECT_EQ(still->GetTexture()->Height(), Screen::Height());

    // What shows through the scrim is the scene as it stood: drawn again for a moment, it looks the same.
    const Bitmap held = Engine::TakeScreenshot();
    std::vector<Ref<Camera>> cameras;
    for (Camera* camera : Camera::All()) {
        if (camera->IsHeld) {
            camera->IsHeld = false;
            cameras.emplace_back(camera);
        }
    }
    ASSERT_FALSE(cameras.empty());
    // The still's canvas, which hides what is beneath it, goes with it.
    const Ref<SceneObject> stillCanvas = SceneObject::Find("Scene Still");
    stillCanvas->SetActive(false);
    const Bitmap drawn = Engine::TakeScreenshot();
    for (const Ref<Camera>& camera : cameras) {
        camera->IsHeld = true;
    }
    stillCanvas->SetActive(true);
    ASSERT_EQ(held.Pixels().size(), drawn.Pixels().size());
    // What pulses on its own time, as the chosen target's ring, has moved on meanwhile.
    constexpr size_t SHARE_MOVED = 20;
    size_t differing = 0;
    for (size_t pixel = 0; pixel < held.Pixels().size(); ++pixel) {
        differing += held.Pixels()[pixel] == drawn.Pixels()[pixel] ? 0 : 1;
    }
    EXPECT_LT(differing, held.Pixels().size() / SHARE_MOVED) << "of " << held.Pixels().size();

    Screen::SetNativeSize(Screen::NativeWidth() + 40, Screen::NativeHeight());
    WaitUntil([&] { return still->GetTexture() && still->GetTexture()->Width() == Screen::Width(); },
              "a still of the new shape");
    EXPECT_EQ(sceneDraws(), 0);
    Screen::SetNativeSize(Screen::NativeWidth() - 40, Screen::NativeHeight());
    WaitUntil([&] { return still->GetTexture() && still->GetTexture()->Width() == Screen::Width(); },
              "a still of the first shape");

    Tap("BattleMenuView.StatusEffectsButton");
    WaitForView("BattleBuffIconGlossaryView");
    EXPECT_FALSE(std::ranges::any_of(Camera::All(), [](const Camera* camera) { return camera->IsHeld; }))
        << "the glossary stands over the scene itself";
    PressBack();
    WaitUntilGone("BattleBuffIconGlossaryView");
    EXPECT_EQ(sceneDraws(), 0);

    Tap("BattleMenuView.ResumeButton");
    WaitUntilGone("BattleMenuView");
    EXPECT_GT(sceneDraws(), 0);
    EXPECT_FALSE(still->IsActiveAndEnabled());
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
