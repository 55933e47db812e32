// Every purchase and claim that a player taps, refused by the server with each code that its handler returns
// and with one that none returns: the player is told why or led on, no scrim stays, nothing is taken or
// granted and the client counts everything as the server holds it, and the button, where it still shows,
// takes a tap again that is granted once.
//
// CI plays each action with one of its codes, by its place in the table; `scripts/soak` plays every code of
// every action with REFUSED_ACTIONS=all. REFUSED_ACTION=Name plays every code of one.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/format.h"
#include "support/refused_actions.h"

namespace Taviolo {
namespace {

constexpr const char* PACK_TILE = "StoreView.MediumStoreItemScrollRect/StoreItemWidget[{0}]";
constexpr int MAX_PACK_TILES = 8;
constexpr int PACKS_TAB = 1;
constexpr int GEMS_TAB = 2;

class RefusedActionsOf : public RefusedActions, public testing::WithParamInterface<std::string> {
public:
    /// An action: how the player comes to it, from the start to its buttons, and the call that it sends.
    struct Row {
        Action (RefusedActionsOf::*Reach)();
        std::string Call;
    };
    /// Each action, by name.
    static const std::map<std::string, Row>& Rows() {
        static const std::map<std::string, Row> rows{
            {"StoreGoldPack", {&RefusedActionsOf::StoreGoldPack, "buy_store_item"}},
            {"StoreGemPack", {&RefusedActionsOf::StoreGemPack, "buy_store_item"}},
            {"DailyLogin", {&RefusedActionsOf::DailyLogin, "claim_daily_login"}},
            {"DailyActivity", {&RefusedActionsOf::DailyActivity, "claim_activity"}},
        };
        return rows;
    }

    /// The cases, each an action and the place of its code: "StoreGoldPack_2". CI plays each action with one
    /// code, the next for each next action, so that every place is played by some action.
    static std::vector<std::string> Cases() {
        const bool all = std::getenv("REFUSED_ACTIONS") != nullptr;
        const char* one = std::getenv("REFUSED_ACTION");
        std::vector<std::string> cases;
        size_t place = 0;
        for (const auto& [name, row] : Rows()) {
            const size_t codes = RefusalCodesOf(row.Call).size();
            for (size_t index = 0; index < codes; ++index) {
                if (all || (one != nullptr && name == one) || (one == nullptr && index == place % codes)) {
                    cases.push_back(Format("{0}_{1}", name, index));
                }
            }
            ++place;
        }
        return cases;
    }

protected:
    /// Opens the action named by the case, and gives it with the place of its code.
    std::pair<Action, size_t> OpenTheCase() {
        const size_t cut = GetParam().rfind('_');
        const Row& row = Rows().at(GetParam().substr(0, cut));
        Action action = (this->*row.Reach)();
        action.Call = row.Call;
        return {action, std::stoul(GetParam().substr(cut + 1))};
    }

    /// On the store's shelf of packs, the tile whose name is that text, by its path.
    std::string PackTileNamed(const std::string& name) {
        for (int tile = 0; tile < MAX_PACK_TILES; ++tile) {
            const std::string path = Format(PACK_TILE, tile);
            const std::vector<std::string> texts = IsShowing(path) ? Texts(path) : std::vector<std::string>();
            if (std::ranges::find(texts, name) != texts.end()) {
                return path;
            }
        }
        ADD_FAILURE() << "The shelf shows no " << name << ". " << DescribeScreen();
        return Format(PACK_TILE, 0);
    }

    // The actions.

    /// A pack for gold, whose price asks for a second tap to confirm.
    Action StoreGoldPack() {
        StartAsCollector();
        OpenTheStore(PACKS_TAB);
        const std::string price =
            PackTileNamed(Localize("STORE_PACK_HERO_CHEST")) + "._buyButtons._buyWithIngameCurrencyButton";
        return {.Taps = {price, price}};
    }

    /// Gems for money: the phone's store takes the payment, and the server grants what it proves.
    Action StoreGemPack() {
        StartAsCollector();
        OpenTheStore(GEMS_TAB);
        return {.Taps = {PackTileNamed(Localize("STORE_PACK_STARTER_GEMS")) +
                         "._buyButtons._buyWithRealCurrencyButton"}};
    }

    /// Today's login, on the calendar that home opens by itself.
    Action DailyLogin() {
        StartWithTodaysLoginsOpen();
        return {.Taps = {"DailyLoginView.ClaimDailyLoginButton"}};
    }

    /// A daily activity done, chosen in the list and claimed.
    Action DailyActivity() {
        StartAtHome();
        OpenTheActivities(ActivitiesTab::Daily);
        TapText("Window Shopper");
        return {.Taps = {"DailyActivityView.ClaimButton"}};
    }
};

TEST_P(RefusedActionsOf, ShowWhyAndLeaveNothingTakenOrGranted) {
    const auto [action, index] = OpenTheCase();
    EXPECT_THAT(SilentRefusals(action, RefusalCodesOf(action.Call).at(index)), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Each, RefusedActionsOf, testing::ValuesIn(RefusedActionsOf::Cases()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace Taviolo
