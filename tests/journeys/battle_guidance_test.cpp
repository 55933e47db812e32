#include "battle/hud/aura_widget.h"
#include "battle/hud/battle_ability_card_widget.h"
#include "battle/hud/battle_choice_icon_widget.h"
#include "battle/hud/battle_message_controller.h"
#include "battle/services/battle.h"
#include "battle/services/battle_buff_icon_pressed_popup_controller.h"
#include "battle/stage/battle_unit.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "framework/time/chronos.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

constexpr uint64_t WELCOME = 18801;
constexpr uint64_t TAP_A_UNIT = 18802;
constexpr uint64_t HEALTH_BAR = 18803;
constexpr uint64_t TURN_ORDER = 18804;
constexpr uint64_t TAILWIND = 18821;
constexpr uint64_t GLOOM = 18822;

/// The hints, offers and auras that a battle's script can raise.
class BattleGuidance : public BattleJourney {
protected:
    void SetUp() override {
        StartBattle({});
        WaitForTurn();
    }

    template <class Record>
    void Report(const std::function<void(Record&)>& fill) {
        const auto record = NewMessage<Record>();
        fill(*record);
        Dispatch(DBattleMsgAction<Record>{record});
    }
    void Hint(uint64_t id, uint32_t unitId = INVALID_BYTE_ID) {
        Report<BattleUpdate::BattleMessage>([&](auto& message) {
            message.set_content_id(id);
            message.set_point_at_unit_id(unitId);
        });
    }
    void Offer(uint64_t id) {
        Report<BattleUpdate::BattleChoiceTriggered>([&](auto& offer) {
            offer.set_id(id);
            offer.set_offer_image("battle_buff_icons/gloom");
            offer.set_offer_description("AURA_GLOOM_DESC");
            offer.set_offer_description_accept("AURA_TAILWIND_DESC");
            offer.set_offer_description_decline("BATTLE_EFFECT_SLOWED_DESC");
        });
        WaitForView("BattleChoiceView");
    }
    void EndOffer(uint64_t id) {
        Report<BattleUpdate::BattleChoiceEnded>([&](auto& end) { end.set_id(id); });
    }
    bool IsHinting() { return InBattle<BattleMessageController>()->IsMessageShowing(); }
};

TEST_F(BattleGuidance, HintsFollowOneAnotherAndPauseTheBattle) {
    const Ref<BattleUnit> enemy = Enemies().back();
    Hint(WELCOME);
    Hint(TAP_A_UNIT, enemy->Id());
    Hint(HEALTH_BAR, enemy->Id());
    Hint(TURN_ORDER);
    EXPECT_EQ(Chronos::TimeScale(), 0.0f);
    Tap("TutorialMessageBubbleView.ContinueButton");

    EXPECT_GT(Chronos::TimeScale(), 0.0f);
    Wait(2.1f);
    EXPECT_EQ(Chronos::TimeScale(), 0.0f);
    Screenshot("hint-unit");
    TapUnit(Allies().front());
    EXPECT_TRUE(Shows(Localize("BATTLE_HINT_TARGET")));
    TapUnit(enemy);

    EXPECT_TRUE(Shows(Localize("BATTLE_HINT_HEALTH")));
    Tap("TutorialPointAtView.FullScreenClickCatcher");
    EXPECT_TRUE(Shows(Localize("BATTLE_HINT_TURN_ORDER")));
    Screenshot("hint-widget");
    Tap("BattleTurnOrderView.CollapseButtonSmall");
    EXPECT_FALSE(IsHinting());
    EXPECT_EQ(Chronos::TimeScale(), 1.0f);
}

// The hand's fingertip stays on the small button that it points at through every beat of its bounce, at every
// shape: it once swung back a whole arrow's reach, about 120 px off the turn order's button at 20:9.
TEST_F(BattleGuidance, TheHandTapsOnTheButtonItPointsAtThroughEveryBeat) {
    Hint(TURN_ORDER);
    WaitUntil([this] { return IsHinting() && IsShowing("TutorialPointAtView.HandTapAt"); }, "the hand");
    AtEveryShape([&](const std::string& shape) {
        Wait(0.2f);
        const Rect button = OnScreen("BattleTurnOrderView.CollapseButtonSmall");
        float farthest = 0;
        // Two beats, out and back, a frame at a time.
        for (float waitedS = 0; waitedS < 1.5f; waitedS += FRAME_S) {
            Step();
            const Vector3 tip = Find("TutorialPointAtView.TweenRoot")->GetTransform()->Position();
            farthest = std::max(farthest, std::hypot(tip.x - button.Center().x, tip.y - button.Center().y));
            EXPECT_TRUE(button.Contains({tip.x, tip.y}))
                << shape << ": the tip at " << tip.x << "," << tip.y << " off the button";
        }
        EXPECT_GT(farthest, 1.0f) << shape << ": the hand stands still";
    });
}

// A hint that points at what does not show waits for it, paused nowhere and spending no tap, and shows by
// it once it shows.
TEST_F(BattleGuidance, AHintWaitsForItsTargetToShowAndPointsAtItThere) {
    const Ref<Component> button = Find("BattleTurnOrderView.CollapseButtonSmall");
    button->GetSceneObject()->SetActive(false);
    Hint(TURN_ORDER);
    Wait(1);
    EXPECT_FALSE(IsHinting());
    EXPECT_FALSE(View("TutorialPointAtView"));
    EXPECT_GT(Chronos::TimeScale(), 0.0f);

    button->GetSceneObject()->SetActive(true);
    WaitUntil([this] { return IsHinting(); }, "the hint by its target");
    Wait(0.2f);
    EXPECT_TRUE(Shows(Localize("BATTLE_HINT_TURN_ORDER")));
    const Vector3 aim = Find("TutorialPointAtView.PointerPosition")->GetTransform()->Position();
    EXPECT_TRUE(OnScreen(button).Contains({aim.x, aim.y}));
    Tap("BattleTurnOrderView.CollapseButtonSmall");
    EXPECT_FALSE(IsHinting());
}

// The stage takes the taps while a hint points at a unit, so that the tap on it chooses it as it always
// does; a tap on another unit chooses nothing and leaves the hint where it is.
TEST_F(BattleGuidance, AHintOnAUnitTakesOnlyTheTapOnIt) {
    // The first enemy is the target already: the hint asks for the tap that the player will take next.
    const Ref<BattleUnit> enemy = Enemies().front();
    const Ref<BattleUnit> other = Enemies().back();
    const auto targets = Watch<DBattleSelectTargetAction>();
    Hint(TAP_A_UNIT, enemy->Id());
    Settle();
    const Vector3 aim = Find("TutorialPointAtView.PointerPosition")->GetTransform()->Position();
    for (const Ref<BattleUnit>& elsewhere : {other, Allies().front()}) {
        TapUnit(elsewhere);
        Settle();
        EXPECT_TRUE(IsHinting());
        EXPECT_TRUE(Shows(Localize("BATTLE_HINT_TARGET")));
        // It follows the unit as it breathes, and no further.
        constexpr float BREATH = 8.0f;
        EXPECT_LT(Distance(Find("TutorialPointAtView.PointerPosition")->GetTransform()->Position(), aim),
                  BREATH);
    }
    EXPECT_TRUE(targets->All<DBattleSelectTargetAction>().empty());

    TapUnit(enemy);
    Settle();
    EXPECT_FALSE(IsHinting());
    TapUnit(other);
    Settle();
    ASSERT_FALSE(targets->All<DBattleSelectTargetAction>().empty()) << "the stage is free again";
    EXPECT_EQ(targets->All<DBattleSelectTargetAction>().back().Target, other);
}

// A hint that asks for a tap anywhere takes it wherever it lands, over a unit, over a card, over its own
// text or over nothing, and nothing under it acts.
TEST_F(BattleGuidance, AHintOnATapAnywhereTakesTheTapWhereverItLands) {
    const Ref<BattleUnit> enemy = Enemies().back();
    const auto acts = Watch<DBattleSelectTargetAction, DBattleAbilityCardWidgetAction, DCastAttemptAction>();
    const std::vector<std::pair<std::string, std::function<Vector2()>>> places = {
        {"a unit",
         [&] {
             const Vector3 chest = Camera::Main()->WorldToScreenPoint(enemy->GetHitPositionNoRaycast());
             return Vector2{chest.x, chest.y};
         }},
        {"a card",
         [&] { return OnScreen(FindAll<BattleAbilityCardWidget>("BattlePlayerHandView").front()).Center(); }},
        {"the middle", [] { return Screen::Size() * 0.5f; }},
        {"its own text", [this] { return OnScreen("TutorialPointAtView.MessageRoot").Center(); }},
    };
    for (const auto& [name, place] : places) {
        SCOPED_TRACE(name);
        Hint(HEALTH_BAR, enemy->Id());
        Settle();
        ASSERT_TRUE(IsHinting());
        User().TapAt(place());
        Settle();
        EXPECT_FALSE(IsHinting());
    }
    EXPECT_TRUE(acts->Actions.empty()) << acts->Names();
}

TEST_F(BattleGuidance, AHintWithoutItsTargetOrAfterAutoBattleIsDropped) {
    ExpectError("Could not find point-at with id: *health_bar");
    Hint(HEALTH_BAR, 99);
    EXPECT_FALSE(IsHinting());

    Tap("BattleAutoBattleView.PlayToggle");
    Hint(WELCOME);
    EXPECT_FALSE(IsHinting());
    EXPECT_GT(Chronos::TimeScale(), 0.0f);
}

TEST_F(BattleGuidance, AnAcceptedOfferStaysAsAnIconUntilItEnds) {
    Offer(1);
    EndOffer(1);
    WaitUntilGone("BattleChoiceView");

    Offer(2);
    Tap("BattleChoiceView.AcceptButton");
    WaitUntilGone("BattleChoiceView");
    Report<BattleUpdate::BattleChoiceAccepted>([](auto& deal) {
        deal.set_id(2);
        deal.set_icon("battle_buff_icons/gloom");
    });
    const auto icons = [&] {
        return FindAll<BattleChoiceIconWidget>("BattlePlayerHandView.OpponentAuras").size();
    };
    EndOffer(1);
    EXPECT_EQ(icons(), 1u);
    EndOffer(2);
    EXPECT_EQ(icons(), 0u);
}

TEST_F(BattleGuidance, AnOfferWaitsForItsOwnAnswerOrIsTakenUnderAutoBattle) {
    const auto decisions = Watch<DBattleChoiceDecidedAction>();
    const auto decided = [&] {
        return Lists::Transform(decisions->All<DBattleChoiceDecidedAction>(), [](const auto& decision) {
            return std::pair(decision.ChoiceId, decision.Accepted);
        });
    };
    Offer(3);
    EndOffer(4);
    Report<BattleUpdate::BattleChoiceAccepted>([](auto& deal) { deal.set_id(4); });
    EXPECT_TRUE(View("BattleChoiceView")) << "the ends of other offers leave it";
    Tap("BattleChoiceView.RejectButton");
    WaitUntilGone("BattleChoiceView");
    EXPECT_THAT(decided(), testing::ElementsAre(std::pair(uint64_t{3}, false)));

    Tap("BattleAutoBattleView.PlayToggle");
    Report<BattleUpdate::BattleChoiceTriggered>([](auto& offer) { offer.set_id(5); });
    Wait(0.5f);
    EXPECT_FALSE(View("BattleChoiceView"));
    EXPECT_THAT(decided(), testing::ElementsAre(std::pair(uint64_t{3}, false), std::pair(uint64_t{5}, true)));
}

// The offer has no close of its own: the back key leaves it for its buttons, or the engine would wait for an
// answer that nothing could give any more.
TEST_F(BattleGuidance, AnOfferStaysForItsAnswerWhenTheBackKeyIsPressed) {
    const auto decisions = Watch<DBattleChoiceDecidedAction>();
    Offer(6);
    PressBack();
    Wait(0.5f);
    EXPECT_TRUE(IsShowing("BattleChoiceView.AcceptButton"));
    EXPECT_FALSE(IsShowing("BattleMenuView"));
    EXPECT_THAT(decisions->All<DBattleChoiceDecidedAction>(), testing::IsEmpty());
    Tap("BattleChoiceView.AcceptButton");
    WaitUntilGone("BattleChoiceView");
    ASSERT_EQ(decisions->All<DBattleChoiceDecidedAction>().size(), 1u);
    EXPECT_TRUE(decisions->All<DBattleChoiceDecidedAction>().front().Accepted);
}

// A hint that holds every tap for a unit, and an offer over it that covers the unit: the offer takes its
// answer, and then the hint its tap.
TEST_F(BattleGuidance, AnOfferOverAHintIsAnsweredAndThenTheHintIsTaken) {
    const auto decisions = Watch<DBattleChoiceDecidedAction>();
    Hint(TAP_A_UNIT, Enemies().back()->Id());
    ASSERT_TRUE(IsHinting());
    Offer(8);
    Tap("BattleChoiceView.AcceptButton");
    WaitUntilGone("BattleChoiceView");
    EXPECT_EQ(decisions->All<DBattleChoiceDecidedAction>().size(), 1u);
    ASSERT_TRUE(IsHinting());
    // The hint holds the taps for its unit again: one on a card does nothing.
    User().Tap(Cards().front());
    Settle();
    EXPECT_TRUE(IsHinting());
    EXPECT_FALSE(InBattle<BattleLib::ABattle>()->IsBattleBusy()) << "a card was cast under the hint";
    EXPECT_TRUE(TakeHint());
    EXPECT_FALSE(IsHinting());
}

// The engine goes on replaying what comes after its end. A hint then would hold every touch over the end's
// film, and pause it; an offer would wait there for an answer that no engine takes any more.
TEST_F(BattleGuidance, NoHintNorOfferStandsOverTheBattlesEnd) {
    const auto ends = Watch<DBattleEndedAction>();
    const auto decisions = Watch<DBattleChoiceDecidedAction>();
    const auto lastBlowIsOnItsWay = [&] {
        const std::vector<Ref<BattleUnit>> enemies = Enemies();
        return !enemies.empty() && std::ranges::all_of(enemies, [](const auto& unit) {
            return unit->DeathTime() > Chronos::BattleClockS();
        });
    };
    while (!lastBlowIsOnItsWay() && WaitForTurn()) {
        PlayCard(0);
        PlayUntil([&] { return lastBlowIsOnItsWay() || !InBattle<BattleLib::ABattle>()->IsBattleBusy(); });
    }
    ASSERT_TRUE(lastBlowIsOnItsWay());
    // One that does not hold the battle, so that the blow lands under it.
    Hint(HEALTH_BAR, Allies().front()->Id());
    WaitUntil([&] { return IsHinting() || !ends->All<DBattleEndedAction>().empty(); }, "the hint");
    ASSERT_TRUE(IsHinting());
    // Not played on: that would take the hint.
    WaitUntil([&] { return !ends->All<DBattleEndedAction>().empty(); }, "the end");
    EXPECT_FALSE(IsHinting());
    EXPECT_FALSE(View("TutorialPointAtView"));

    Hint(WELCOME);
    Report<BattleUpdate::BattleChoiceTriggered>([](auto& offer) { offer.set_id(9); });
    Wait(0.5f);
    EXPECT_FALSE(IsHinting());
    EXPECT_FALSE(View("TutorialMessageBubbleView"));
    EXPECT_FALSE(View("BattleChoiceView"));
    EXPECT_GT(Chronos::TimeScale(), 0.0f);
    EXPECT_THAT(decisions->All<DBattleChoiceDecidedAction>(), testing::IsEmpty());
    WaitForTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
}

// Won, with auto battle on: the late offer is not taken either, nor does a late hint stop the victory.
TEST_F(BattleGuidance, AHintOrOfferAfterAVictoryLeavesItToPlay) {
    const auto ends = Watch<DBattleEndedAction>();
    const auto decisions = Watch<DBattleChoiceDecidedAction>();
    Tap("BattleAutoBattleView.PlayToggle");
    PlayUntil([&] { return !ends->All<DBattleEndedAction>().empty(); });
    ASSERT_TRUE(ends->All<DBattleEndedAction>().front().Victory);
    Hint(WELCOME);
    Report<BattleUpdate::BattleChoiceTriggered>([](auto& offer) { offer.set_id(10); });
    EXPECT_FALSE(IsHinting());
    EXPECT_GT(Chronos::TimeScale(), 0.0f);
    EXPECT_THAT(decisions->All<DBattleChoiceDecidedAction>(), testing::IsEmpty());
    WaitForTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
}

TEST_F(BattleGuidance, AnAuraExplainsItselfWhilePressed) {
    for (const uint64_t id : {TAILWIND, GLOOM}) {
        Report<BattleUpdate::Aura>([&](auto& aura) {
            aura.set_player_id(Enemies().front()->PlayerId());
            aura.set_aura_content_id(id);
        });
    }
    Settle();
    const auto auras = [&] { return FindAll<AuraWidget>("BattlePlayerHandView.OpponentAuras"); };
    ASSERT_EQ(auras().size(), 2u);
    User().Press(auras()[1]);
    WaitForText(Localize("AURA_GLOOM_DESC"));
    Wait(0.5f);
    Screenshot("aura");
    User().Release();

    Dispatch(DHideAuraAction{TAILWIND});
    ASSERT_EQ(auras().size(), 1u);
    EXPECT_EQ(auras()[0]->Aura()->Id(), GLOOM);
}

TEST_F(Journey, ALinkToAStatusEffectShowsItsNoteWhileHeld) {
    StartAtHome();
    const auto popup = Get<BattleBuffIconPressedPopupController>();
    popup->Initialize(nullptr);
    Settle();
    Dispatch(DShowBattleBuffIconPressedPopupAction{"NO_SUCH_EFFECT"});
    EXPECT_FALSE(View("BattleBuffIconPressedPopupView"));
    Dispatch(DShowBattleBuffIconPressedPopupAction{"BATTLE_EFFECT_BURNING"});
    Wait(0.6f);
    EXPECT_EQ(Text("BattleBuffIconPressedPopupView.BuffName"), "Burning");
    popup->TickUpdate();
    EXPECT_FALSE(View("BattleBuffIconPressedPopupView"));
    popup->Shutdown();
}

}  // namespace
}  // namespace Taviolo
