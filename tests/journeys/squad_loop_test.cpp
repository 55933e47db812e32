// The campaign's loop through the squad screen: from home to a won battle and on to the next one.

#include "battle/squad/squad_select_game_state.h"
#include "battle/squad/squad_select_view.h"
#include "engine/core/lists.h"
#include "engine/scene/scene.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "sandbox/pve/campaign_content.h"
#include "support/battle_journey.h"
#include "support/sample_gamedata.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::ElementsAreArray;

// Serves both as the campaign's id and as the slot under which its squad is saved.
constexpr uint64_t HERO = 10001;
constexpr uint64_t VASK = 1007;
constexpr int32_t GAME_MODE_CAMPAIGN = 1;

class SquadLoop : public BattleJourney {
protected:
    // Edits the server's world before the test body starts the app, so the first record that the
    // app reads already has the raised units. Vask, 1007, is among them because the test puts him
    // into the squad by hand.
    SquadLoop() {
        // A collection strong enough to win the first battles.
        Server().Edit(
            [](Sandbox::World& world) { RaiseToWinning(world, {1001, 1002, 1003, 1004, 1005, 1007}); });
    }

    void OpenHeroCampaign() {
        OpenCampaignFromHome(HERO);
        WaitForView("CampaignNodeDetailsView");
        Wait(1);
    }

    // The address must have a marker once the map has scrolled to it, as the marker is used
    // without a check. Its tile can come later, hence the wait; the marker is then looked up
    // afresh for the tap.
    void TapBattle(const DCampaignAddress& address) {
        const Ref<CampaignWorld> world = CampaignWorldShown();
        world->ScrollToAddress(address, true);
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(address)->BattleTile()); },
                  "the battle's tile");
        Wait(1);
        Tap(world->FindMarker(address)->BattleTile());
    }

    std::vector<uint64_t> SlotIds() const {
        return Lists::Transform(View<SquadSelectView>()->UnitSlots(),
                                [](const auto& slot) { return slot->UnitId(); });
    }

    // The list can hold rows that are not visible, so counting all that FindAll returns would not
    // show what a filter leaves.
    int ShownRows() const {
        int count = 0;
        for (const auto& row : FindAll<UnitListItem>("UnitListView.ScrollRect")) {
            count += row->IsVisible() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SquadLoop, ASquadChosenOnItsScreenWinsTheNodeAndIsTheNextOnesSquad) {
    StartAtHome();
    OpenHeroCampaign();
    // Campaign 10001, map 0, node 1, battle 0.
    TapBattle({HERO, 0, 1, 0});
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForState<SquadSelectGameState>();
    WaitForView("SquadSelectView");
    Wait(1);

    // With no saved squad, the strongest fill it.
    EXPECT_THAT(SlotIds(), testing::Not(Contains(0u)));
    // Read before the battle starts, to show later that the start was paid for.
    const int64_t energy = Get<PlayerDomainController>()->GetItemCount(Sample::PVE_ENERGY);

    Tap("SquadSelectView/UnitSlot0/Tap");
    WaitForView("UnitListView");
    Tap("UnitListView.FilterButton");
    WaitForView("FilterSortView");
    TapText("Villain");
    TapText("Done");
    WaitUntilGone("FilterSortView");
    EXPECT_EQ(ShownRows(), 1);
    // The loop must end with the tap, since choosing a unit closes the picker whose rows it walks.
    // If Vask has no visible row, nothing is tapped and the wait below fails.
    for (const auto& row : FindAll<UnitListItem>("UnitListView.ScrollRect")) {
        if (row->IsVisible() && row->UnitDefinitionId() == VASK) {
            Tap(row);
            break;
        }
    }
    WaitUntilGone("UnitListView");
    EXPECT_EQ(SlotIds()[0], VASK);
    // The second slot leads, not the first, so a start request that merely named the first unit as
    // leader would fail the check below.
    Tap("SquadSelectView/UnitSlot1/_selectLeaderButton");
    // Read only after the last change: the request and the screen after the restart are both
    // compared with this list, slot by slot.
    const std::vector<uint64_t> squad = SlotIds();

    Tap("SquadSelectView.BattleButton");
    // The state is entered while the transition's view can still cover the battle, so both are
    // waited for.
    WaitUntil([this] { return IsIn<PveBattleGameState>() && !View("BattleStateTransitionView"); },
              "the battle");
    const auto start = Server().LastRequest<Serverproto::PveBattleStartRequest>("pve_battle_start");
    EXPECT_THAT(start.units(), ElementsAreArray(squad));
    EXPECT_EQ(start.leader_unit(), squad[1]);
    EXPECT_EQ(start.squad_save().game_mode(), GAME_MODE_CAMPAIGN);
    EXPECT_EQ(start.squad_save().slot(), HERO);
    // Checks that energy was spent, not how much, so the battle's price may change in the data.
    EXPECT_LT(Get<PlayerDomainController>()->GetItemCount(Sample::PVE_ENERGY), energy);

    FightToTheEnd();
    EXPECT_THAT(Server().Calls(), Contains("pve_battle_end"));
    // The battle's experience raises the new player's level first.
    WaitForView("PlayerLevelUpView");
    WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the card's animation to end");
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    // The digits looked for below begin 2^64. A loss of 50 experience kept in an unsigned 64-bit
    // count would read 18,446,744,073,709,551,566.
    WaitForView("BattleVictoryView");
    Screenshot("squad_loop_victory");
    // The level took experience back within the same reply; that is no reward, and no count wraps around.
    EXPECT_THAT(Texts("BattleVictoryView"),
                testing::Not(testing::Contains(testing::HasSubstr("18,446,744"))));
    Tap("BattleVictoryView.ContinueButton");
    WaitForState<CampaignGameState>();
    WaitForView("CampaignNodeDetailsView");
    EXPECT_TRUE(Cast<LabelButton>(Find("CampaignNodeDetailsView.SelectHeroesButton"))->IsInteractable());

    // After a restart the next squad screen of the campaign opens with the squad that fought.
    Restart();
    // No battle is tapped this time: opening the campaign shows a node's details by itself, and
    // the squad screen is entered from there.
    OpenHeroCampaign();
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForState<SquadSelectGameState>();
    WaitForView("SquadSelectView");
    Wait(1);
    EXPECT_EQ(SlotIds(), squad);
}

}  // namespace
}  // namespace Taviolo
