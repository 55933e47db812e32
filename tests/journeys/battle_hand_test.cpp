// The hand of cards, played as a hurried player plays it.

#include "battle/hud/battle_ability_card_widget.h"
#include "battle/hud/battle_hand_controller.h"
#include "battle/model/battle_ability_card_data.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_unit.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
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

// The engine may deal a card that stands for a second ability, whose icon is that of its first and is not
// among those loaded before the battle: it must show on the card once it has come.
TEST_F(BattleHand, AnIconThatComesLateShowsOnACardForASecondAbility) {
    StartBattle({});
    ASSERT_TRUE(WaitForTurn());
    const std::vector<Ref<BattleUnit>> allies = Allies();
    ASSERT_GE(allies.size(), 2u);
    const auto activated = [](const Ref<BattleUnit>& unit) {
        return Lists::FindOrNull(*unit->UnitData()->mutable_abilities(),
                                 [](const BattleBootstrap::Ability& each) { return each.activated(); });
    };
    BattleBootstrap::Ability* primary = activated(allies[0]);
    const BattleBootstrap::Ability* secondary = activated(allies[1]);
    ASSERT_TRUE(primary && secondary);
    primary->set_icon("icons_units_shared/npc_attack");

    const auto hand = NewMessage<BattleUpdate::PlayerHand>();
    hand->set_player_id(InBattle<BattleLib::ABattle>()->PlayerId());
    BattleUpdate::AbilityCard& dealt = *hand->add_hand();
    dealt.set_source_type(static_cast<uint32_t>(AbilitySourceType::Unit));
    dealt.set_source_id(allies[0]->Id());
    dealt.set_ability_id(primary->id());
    dealt.set_secondary_source_type(static_cast<uint32_t>(AbilitySourceType::Unit));
    dealt.set_secondary_source_id(allies[1]->Id());
    dealt.set_secondary_ability_id(secondary->id());
    dealt.set_mana_cost(secondary->mana_cost());
    InBattle<BattleHandController>()->UpdateHand(hand);
    Wait(1.0f);

    const std::vector<Ref<BattleAbilityCardWidget>> cards = Cards();
    ASSERT_EQ(cards.size(), 1u);
    const Ref<Texture> icon = cards.front()->AbilityCardData()->PrimaryAbilityIcon;
    ASSERT_TRUE(icon) << "the icon has come";
    const auto images = cards.front()->GetComponentsInChildren<RawImage>();
    const auto* shown = Lists::FindOrNull(images, [](const Ref<RawImage>& image) {
        return image->GetSceneObject()->Name() == "_abilityImage";
    });
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ((*shown)->GetTexture(), icon) << "the card shows it";
}

}  // namespace
}  // namespace Taviolo
