// The showroom screens stepped through with their arrows, at a player's every pace: quicker than an effect
// loads, in the middle of the backdrop's pulse, and with all settled between. After each step and once all
// has settled, the backdrop shows the effect of the unit on show and no other, in that effect's colours, on
// the sample data and on data that gives a unit an effect of its own beside a unit of its tier, loses an
// effect, or gives two tiers one effect.
//
// CI plays each kind of data once, at the paces and on the screens taken in turn; `scripts/soak` plays every
// case: SHOWROOM_STEPS=all.

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/units/sample_collection.h"
#include "support/sample_gamedata.h"
#include "support/showroom_backdrop.h"
#include "units/ability_upgrade/unit_ability_upgrade_game_state.h"
#include "units/details/unit_details_game_state.h"

namespace Taviolo {
namespace {

constexpr uint64_t SOLVEI = 1006;
constexpr uint64_t DURGAN = 1012;
constexpr int LEVEL = 11;

struct ShowroomData {
    std::string_view Name;
    /// Edits of the sample data; empty for none.
    std::string_view Edits;
    /// An error that the data must cause; empty for none.
    std::string_view Error;
};

constexpr ShowroomData DATA[] = {
    {"as sampled", "", ""},
    {"a unit has an effect of its own beside a unit of its tier",
     R"({unit: [{id: 1012, vfx_template_override: "vfx_unit_tiers/storied"}]})", ""},
    {"an effect is lost",
     R"({unit_tier_visual_def: [{id: 181, vfx_template_name: "vfx_unit_tiers/long_lost"}]})",
     "vfx_unit_tiers/long_lost"},
    {"two tiers have one effect",
     R"({unit_tier_visual_def: [{id: 181, vfx_template_name: "vfx_unit_tiers/fabled"}]})", ""},
};

struct Pace {
    std::string_view Name;
    float StepS;
};

constexpr Pace PACES[] = {{"quicker than a load", 0.1f}, {"mid-pulse", 1.2f}, {"settled", 8.0f}};

enum class Screen { Details, Ability };

using Case = std::tuple<int, int, Screen>;

/// Each kind of data once, the paces and the screens taken in turn beside it; every case for the soak. The
/// cases left out are not made at all, so that CI starts no process only to skip one.
std::vector<Case> Cases() {
    const char* all = std::getenv("SHOWROOM_STEPS");
    const bool isSoak = all != nullptr && std::string_view(all) == "all";
    std::vector<Case> cases;
    for (int data = 0; data < static_cast<int>(std::size(DATA)); ++data) {
        for (int pace = 0; pace < static_cast<int>(std::size(PACES)); ++pace) {
            for (const Screen screen : {Screen::Details, Screen::Ability}) {
                const bool sampled = pace == data % static_cast<int>(std::size(PACES)) &&
                                     screen == (data % 2 == 0 ? Screen::Details : Screen::Ability);
                if (isSoak || sampled) {
                    cases.emplace_back(data, pace, screen);
                }
            }
        }
    }
    return cases;
}

class ShowroomSteps : public ShowroomBackdrop, public testing::WithParamInterface<Case> {
protected:
    const Gamedata::Unit& Unit(uint64_t id) const {
        return Require(Get<GamedataDomainController>()->GetUnitDefinition(id));
    }
};

TEST_P(ShowroomSteps, TheBackdropShowsTheUnitOnShow) {
    const auto [dataIndex, paceIndex, screen] = GetParam();
    const ShowroomData& data = DATA[dataIndex];
    const Pace& pace = PACES[paceIndex];
    SetLevel(LEVEL);
    Server().Edit(&Sandbox::GiveSampleCollection);
    StartAtHome();
    if (!data.Edits.empty()) {
        Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(data.Edits));
    }
    if (!data.Error.empty()) {
        ExpectError(std::string(data.Error));
    }

    // The ability screen steps through the abilities of one unit; the details through units of each tier,
    // of one tier twice, and of none.
    const bool isDetails = screen == Screen::Details;
    const std::string view = isDetails ? "UnitDetailsView" : "UnitAbilityUpgradeView";
    const std::vector<uint64_t> units = {SOLVEI, DURGAN, Sample::BRINDLE, Sample::TOLLA};
    if (isDetails) {
        const auto& player = Get<PlayerDomainController>()->Record();
        Enter<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(player.id(), units[0], units));
    } else {
        Enter<UnitAbilityUpgradeGameState>(New<UnitAbilityUpgradeGameState::Context>(Sample::BRINDLE, 0));
    }
    WaitForView(view);

    size_t onShow = 0;
    const auto unitOnShow = [&]() -> const Gamedata::Unit& {
        return Unit(isDetails ? units[onShow] : Sample::BRINDLE);
    };
    // Looked at before each step, by as long as the pace leaves.
    const Since since = pace.StepS >= SETTLE_S ? Since::Settled
                        : pace.StepS >= LOAD_S ? Since::Loaded
                                               : Since::Shown;
    int number = 0;
    for (const bool right : {true, true, true, false}) {
        Wait(pace.StepS);
        ExpectBackdropFollows(view, unitOnShow(), since, "before step " + std::to_string(++number));
        Tap(view + (right ? ".CycleRightButton" : ".CycleLeftButton"));
        onShow = (onShow + (right ? 1 : units.size() - 1)) % units.size();
    }
    Wait(SETTLE_S);
    ExpectBackdropFollows(view, unitOnShow(), Since::Settled, "settled");
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

std::string NameOf(const testing::TestParamInfo<Case>& info) {
    const auto [data, pace, screen] = info.param;
    std::string name = std::string(screen == Screen::Details ? "Details" : "Ability") + "_" +
                       std::string(DATA[data].Name) + "_" + std::string(PACES[pace].Name);
    for (char& letter : name) {
        if (!std::isalnum(static_cast<unsigned char>(letter))) {
            letter = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Each, ShowroomSteps, testing::ValuesIn(Cases()), NameOf);

}  // namespace
}  // namespace Taviolo
