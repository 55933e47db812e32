// A won battle against other players whose result is lost on its way: the app quit or killed before the
// answer comes, the call's connection cut, its answer lost, or the result refused (`LostResults` in
// tests/support/lost_results.h says what is expected). CI plays a sample, each kind of ending once and the
// modes that rejoin and that do not; `scripts/soak` plays every mode with every ending: LOST_RESULTS=all.
// LOST_RESULT=MODE|ENDING plays one case again, as a failure names it.

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "support/lost_results.h"

namespace Taviolo {
namespace {

using Ending = LostResults::Ending;

struct Case {
    std::string Mode;
    Ending Ends{};
};

std::string NameOf(const Case& lost) {
    return lost.Mode + "_" + std::string(NameIn(LostResults::ENDING_NAMES, lost.Ends, ""));
}

void PrintTo(const Case& lost, std::ostream* out) {
    *out << NameOf(lost);
}

std::vector<Case> Cases() {
    if (const char* one = std::getenv("LOST_RESULT")) {
        const std::vector<std::string> fields = Strings::Split(one, "|");
        const std::optional<Ending> ending =
            fields.size() == 2 ? KindNamed(LostResults::ENDING_NAMES, fields[1]) : std::nullopt;
        if (!ending) {
            throw std::invalid_argument(Format("A case is MODE|ENDING, such as Hill|AppQuits: {0}", one));
        }
        LostResults::ModeNamed(fields[0]);
        return {{fields[0], *ending}};
    }
    const char* all = std::getenv("LOST_RESULTS");
    if (all == nullptr || std::string_view(all) != "all") {
        // Each ending once; a mode rejoined from the stored start of each kind of result call, and one that
        // is never rejoined.
        return {{"LimitedTimeArena", Ending::AppQuits},
                {"ClubWar", Ending::AppIsKilled},
                {"Coop", Ending::ConnectionCut},
                {"Arena", Ending::AnswerLost},
                {"Friendly", Ending::ResultRefused}};
    }
    std::vector<Case> cases;
    for (const LostResults::Mode& mode : LostResults::Modes()) {
        for (const KindName<Ending>& ending : LostResults::ENDING_NAMES) {
            cases.push_back({mode.Name, ending.What});
        }
    }
    return cases;
}

class LostResultSweep : public LostResults, public testing::WithParamInterface<Case> {};

TEST_P(LostResultSweep, TheResultIsAskedAgainAndGrantedOnce) {
    SCOPED_TRACE("LOST_RESULT=" + GetParam().Mode + "|" +
                 std::string(NameIn(ENDING_NAMES, GetParam().Ends, "")));
    PlayLost(ModeNamed(GetParam().Mode), GetParam().Ends);
}

INSTANTIATE_TEST_SUITE_P(Lost, LostResultSweep, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace Taviolo
