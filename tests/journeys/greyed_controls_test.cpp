// Screens whose controls only a player's state greys, played by the drivers' checks: each button tapped
// twice quickly, and then each control that is greyed tapped once, which must say why it cannot act.

#include "battle/results/battle_results_game_state.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_actions.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/world.h"
#include "support/double_tap.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using Results = BattleResultsGameState;

constexpr uint64_t CAMPAIGN = 12999;

class GreyedControls : public DoubleTap {
protected:
    /// A campaign's results after the first of two battles that cost 6 and 8 energy, with less energy than
    /// either: Replay and Next greyed.
    void OpenTheResultsOfABattleTooDearToFightAgain(bool victory) {
        Get<GamedataDomainController>()->SetGamedata(
            SampleGamedataWith("{campaign: [{id: 12999, maps: [{nodes: ["
                               "{battles: [{entry_cost_id: 50, entry_cost_count: 6}]},"
                               "{battles: [{entry_cost_id: 50, entry_cost_count: 8}]}]}]}]}"));
        const auto squad = NewMessage<Serverproto::BattleSquadSaveInfo>();
        squad->set_slot(CAMPAIGN);
        Enter<Results>(New<Results::CampaignTransitionContext>(
            squad, DCampaignAddress{CAMPAIGN}, DCampaignAddress{CAMPAIGN, 0, 1}, victory,
            victory ? BattleUpdate::BattleEnded::Default : BattleUpdate::BattleEnded::TurnLimitReached, 2,
            nullptr, std::nullopt, true));
        WaitForView(victory ? "BattleVictoryView" : "BattleDefeatView");
        Settle();
    }

    void PlayTheResults(bool victory) {
        Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, Sample::PVE_ENERGY, 0); });
        StartTour();
        PlayScreen(
            victory ? "a victory too dear to fight again" : "a defeat too dear to fight again",
            [this, victory] { OpenTheResultsOfABattleTooDearToFightAgain(victory); }, Way::TwiceQuickly);
    }
};

/// The emote tab from the arena hub, with a deck of two emotes and three empty slots.
TEST_F(GreyedControls, AShortEmoteDeck) {
    Server().Edit([](Sandbox::World& world) {
        const auto deck = world.Player().emote_deck();
        world.Player().clear_emote_deck();
        world.Player().add_emote_deck(deck.empty() ? 0 : deck[0]);
        world.Player().add_emote_deck(0);
        world.Player().add_emote_deck(deck.size() > 2 ? deck[2] : 0);
    });
    StartTour();
    PlayScreen(
        "a short emote deck",
        [this] {
            ComeHome(BattleButton());
            Tap("HomeView.BattleButton");
            WaitForView("HomeBattleSelectionView");
            Tap("HomeBattleSelectionView.PvpButton");
            WaitForView("PvpModeView");
            Tap("PvpModeView.EmotesButton");
            WaitForView("EmoteInventoryView");
            Settle();
        },
        Way::TwiceQuickly);
}

TEST_F(GreyedControls, AVictoryTooDearToFightAgain) {
    PlayTheResults(true);
}

TEST_F(GreyedControls, ADefeatTooDearToFightAgain) {
    PlayTheResults(false);
}

}  // namespace
}  // namespace Taviolo
