// A battle against another player whose network goes bad once on its way (`BadNetwork` in
// tests/support/bad_network.h says how, and what is expected). CI plays a sample, each trouble once, spread
// over the modes; `scripts/soak` plays every mode with every trouble: BAD_NETWORK=all.
// BAD_NETWORK=MODE|TROUBLE plays one case again, as a failure names it.

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "support/bad_network.h"

namespace Taviolo {
namespace {

using Trouble = BadNetwork::Trouble;

struct Case {
    std::string Mode;
    Trouble Kind{};
};

std::string NameOf(const Case& bad) {
    return bad.Mode + "_" + std::string(NameIn(BadNetwork::TROUBLE_NAMES, bad.Kind, ""));
}

void PrintTo(const Case& bad, std::ostream* out) {
    *out << NameOf(bad);
}

std::vector<Case> Cases() {
    const char* chosen = std::getenv("BAD_NETWORK");
    const std::string_view choice = chosen != nullptr ? chosen : "";
    if (!choice.empty() && choice != "all") {
        const std::vector<std::string> fields = Strings::Split(choice, "|");
        const std::optional<Trouble> trouble =
            fields.size() == 2 ? KindNamed(BadNetwork::TROUBLE_NAMES, fields[1]) : std::nullopt;
        if (!trouble) {
            throw std::invalid_argument(
                Format("A case is MODE|TROUBLE, such as Hill|BatchTwice: {0}", choice));
        }
        BadNetwork::ModeNamed(fields[0]);
        return {{fields[0], *trouble}};
    }
    std::vector<Case> cases;
    if (choice != "all") {
        // Each trouble once, the modes in turn.
        const auto& modes = BadNetwork::Modes();
        for (size_t index = 0; index < BadNetwork::TROUBLE_NAMES.size(); ++index) {
            cases.push_back({modes[index % modes.size()].Name, BadNetwork::TROUBLE_NAMES[index].What});
        }
        return cases;
    }
    for (const BadNetwork::Mode& mode : BadNetwork::Modes()) {
        for (const KindName<Trouble>& trouble : BadNetwork::TROUBLE_NAMES) {
            cases.push_back({mode.Name, trouble.What});
        }
    }
    return cases;
}

class BadNetworkSweep : public BadNetwork, public testing::WithParamInterface<Case> {};

TEST_P(BadNetworkSweep, TheBattleGoesOnOrEndsTrue) {
    SCOPED_TRACE("BAD_NETWORK=" + NameOf(GetParam()));
    PlayUnder(ModeNamed(GetParam().Mode), GetParam().Kind);
}

INSTANTIATE_TEST_SUITE_P(Bad, BadNetworkSweep, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace Taviolo
