// The hand of cards, played as a hurried player plays it.

#include "battle/hud/battle_ability_card_widget.h"
#include "battle/model/battle_ability_card_data.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_unit.h"
#include "engine/render/shader.h"
#include "home/model/alert_text_actions.h"
#include "social/emotes/widgets/emote_keyboard_widget.h"
#include "social/emotes/widgets/emote_list_item.h"
#include "support/action_log.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

class BattleHand : public BattleJourney {
protected:
    Ref<BattleAbilityCardWidget> CardThatTargets(bool ally, bool spell = false) {
        for (const Ref<BattleAbilityCardWidget>& card : Cards(spell)) {
            const BattleAbilityCardData& data = *card->AbilityCardData();
            const bool isCharged = spell ? HasChargedSpell() : data.Charge >= data.Ability()->mana_cost();
            if (data.Ability()->target_ally() == ally && isCharged) {
                return card;
            }
        }
        return nullptr;
    }
};

// A card that is played hides with the hand, as an emote that is sent hides with its keyboard: the second tap
// of a double tap must not reach the stage beneath, where it would choose a target or be told that it is not
// the player's turn.
TEST_F(BattleHand, ACardTappedTwiceCastsOnceAndLeavesTheStageAlone) {
    StartBattle({});
    ASSERT_TRUE(WaitForTurn());
    const Ref<BattleAbilityCardWidget> card = CardThatTargets(false);
    ASSERT_TRUE(card);
    const auto log = Watch<DCastAttemptAction, DAlertTextAction>();
    EXPECT_THAT(TapTwiceQuickly(card), IsEmpty());
    EXPECT_TRUE(InBattle<BattleLib::ABattle>()->IsBattleBusy()) << "the cast";
    EXPECT_EQ(log->All<DCastAttemptAction>().size(), 1u);
    EXPECT_THAT(log->All<DAlertTextAction>(), IsEmpty());
}

// The player chooses an ally for a spell, and switches auto-battle on instead: the engine plays on its own,
// and the stage must not stay dimmed for the choice that was given up.
TEST_F(BattleHand, AutoBattleSwitchedOnWhileAnAllyIsChosenLeavesNoChoiceBehind) {
    StartBattle({.Spells = {3004}, .EnemyLevel = 10});
    bool hasChosen = false;
    while (!hasChosen && WaitForTurn()) {
        if (const Ref<BattleAbilityCardWidget> card = CardThatTargets(true, true)) {
            User().Tap(card);
            ASSERT_TRUE(card->AbilityCardData()->IsSelected);
            hasChosen = true;
        } else {
            PlayCard(0);
        }
    }
    ASSERT_TRUE(hasChosen);
    Tap("BattleAutoBattleView.PlayToggle");
    Wait(3.0f);
    EXPECT_EQ(Shader::GetGlobalColor(Shader::PropertyToId("_ScrimColor")), Color::White());
    for (const Ref<BattleAbilityCardWidget>& card :
         FindAll<BattleAbilityCardWidget>("BattlePlayerHandView")) {
        if (card->AbilityCardData()) {
            EXPECT_FALSE(card->AbilityCardData()->IsSelected);
        }
    }
    WaitForTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
}

TEST_F(BattleHand, EmotesTappedTwiceOverAndOverAreEachSentOnceAndLeaveTheStageAlone) {
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    const auto log = Watch<DSendEmoteAction, DAlertTextAction, DBattleSelectTargetAction>();
    constexpr size_t SENT = 6;
    for (size_t round = 0; round < SENT; ++round) {
        Tap("BattleEmoteView.Keyboard/_keyboardToggle");
        const auto cells = FindAll<EmoteListItem>("BattleEmoteView.Keyboard");
        ASSERT_FALSE(cells.empty());
        EXPECT_THAT(TapTwiceQuickly(cells.front()), IsEmpty()) << "emote " << round;
    }
    EXPECT_EQ(log->All<DSendEmoteAction>().size(), SENT);
    EXPECT_THAT(log->All<DAlertTextAction>(), IsEmpty());
    EXPECT_THAT(log->All<DBattleSelectTargetAction>(), IsEmpty());
    EXPECT_THAT(Exceptions(), IsEmpty());
    FightToTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
}

}  // namespace
}  // namespace Taviolo
