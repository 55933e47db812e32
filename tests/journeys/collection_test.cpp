// The collection and the unit screens: unlocking, promoting and training units, and their stats and skins.

#include "engine/render/screen.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/units/sample_collection.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"

namespace Taviolo {
namespace {

constexpr uint64_t IXIE = 1009;

class Collection : public Journey {
protected:
    void StartWithCollection(int level = 11) {
        SetLevel(level);
        Server().Edit(&Sandbox::GiveSampleCollection);
        StartAtHome();
    }

    void EnterUnitDetails(uint64_t unitId, std::vector<uint64_t> cycle = {}) {
        const std::string playerId = Get<PlayerDomainController>()->Record().id();
        Enter<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(playerId, unitId, std::move(cycle)));
        WaitForView("UnitDetailsView");
        Wait(2);
    }

    /// At the three shapes of phone that the game is laid out for.
    void PhotographAtEveryShape(const std::string& name) {
        const std::pair<std::pair<int, int>, std::string> shapes[] = {
            {{1920, 1080}, "16x9"}, {{2400, 1080}, "20x9"}, {{1440, 1080}, "4x3"}};
        for (const auto& [size, label] : shapes) {
            Screen::SetNativeSize(size.first, size.second);
            Wait(0.3f);
            Screenshot(name + "_" + label);
        }
        Screen::SetNativeSize(1920, 1080);
        Wait(0.3f);
    }
};

TEST_F(Collection, AnOwnedUnitShowsItsPanels) {
    StartWithCollection();
    EnterUnitDetails(Sample::BRINDLE);
    EXPECT_EQ(Text("UnitDetailsView.LevelLabel"), "Level 11");
    PhotographAtEveryShape("UnitDetailsOwned");
    EnterUnitDetails(IXIE);
    EXPECT_TRUE(IsShowing("UnitDetailsView.UnlockButton"));
    PhotographAtEveryShape("UnitDetailsLocked");
}

}  // namespace
}  // namespace Taviolo
