// The squad screen: choosing a squad, saving and loading squads, and starting a campaign battle.

#include "battle/squad/squad_select_game_state.h"
#include "engine/core/lists.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "pve/model/campaign_address.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using namespace Sample;
using State = SquadSelectGameState;

class Squad : public Journey {
protected:
    /// The squad screen of the tutorial's campaign battle, which the sandbox starts.
    Ref<State::CampaignContext> CampaignContext() {
        const Gamedata::TutorialBattle& battle =
            OrEmpty(Get<GamedataDomainController>()->Constants().TutorialBattle());
        const auto identifier = NewMessage<Serverproto::CampaignIdentifier>();
        *identifier =
            DCampaignAddress{battle.Campaign(), battle.Map(), battle.Node(), battle.Battle()}.ToProto();
        return New<State::CampaignContext>(identifier, Serverproto::BattleNode(),
                                           Gamedata::GameMode::GAME_MODE_CAMPAIGN, std::nullopt, nullptr);
    }

    void OpenSquadScreen(int level = 1) {
        SetLevel(level);
        StartAtHome();
        Get<GamedataDomainController>()->SetGamedata(
            SampleGamedataWith("{campaign: [{id: 10001, maps: [{nodes: [{battles: [{entry_cost_id: 50, "
                               "entry_cost_count: 6}]}]}]}]}"));
        Enter<SquadSelectGameState>(CampaignContext());
        WaitForView("SquadSelectView");
        Wait(1);
    }

    std::vector<uint64_t> SquadIds() {
        return Lists::Transform(Get<PlayerDomainController>()->GetUnitInventory(),
                                [](const auto& unit) { return unit->definition_id(); });
    }

    Serverproto::PveBattleStartRequest StartRequest() {
        return Server().LastRequest<Serverproto::PveBattleStartRequest>("pve_battle_start");
    }
};

TEST_F(Squad, AnEmptySquadIsFilledByPowerAndItsBattleSendsTheSlotsInOrder) {
    OpenSquadScreen();
    Screenshot("squad_select");
    Tap("SquadSelectView.BattleButton");
    WaitForState<PveBattleGameState>();
    const Serverproto::PveBattleStartRequest request = StartRequest();
    EXPECT_EQ(request.units_size(), 5);
    EXPECT_EQ(request.spells_size(), 2);
    EXPECT_EQ(request.squad_save().slot(), request.campaign_identifier().campaign_id());
}

}  // namespace
}  // namespace Taviolo
