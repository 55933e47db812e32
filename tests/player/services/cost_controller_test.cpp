/*
 * Checks how the controller answers a cost the player can or cannot meet, both through a
 * registered button and through a direct request. The fixture signs in a player with 100 of item 1
 * and logs the popup and offer actions that reach the dispatcher. A test asks for an amount the
 * player lacks, takes the context out of the logged popup request and runs its callbacks by hand;
 * the outcome then lands in _result.
 */
#include "player/services/cost_controller.h"

#include <gmock/gmock.h>

#include <limits>

#include "engine/core/lists.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "framework/controls/cost_button.h"
#include "framework/popups/popup_actions.h"
#include "player/energy/energy_refresh_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "support/action_log.h"
#include "support/player_fixture.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using Result = CostController::InsufficientFundsFlowResult;

class Costs : public PlayerFixture {
protected:
    Costs() {
        _dispatch->Register(_log.Get());
        SignIn("item_inventory {id: 1 count: 100}");
    }

    // The return value tells only that the shortage was taken up. The outcome arrives through keep
    // when one of the popup's callbacks runs, and a later outcome replaces the earlier one in
    // _result.
    bool Lacks(uint64_t itemId, uint64_t amount) {
        const auto keep = [this](const Ref<CostController::InsufficientContext>& context) {
            _result = context;
        };
        return _costs->ShowInsufficientFundsMessage(itemId, amount, {_costs, keep});
    }

    // Reads the first popup request in the log, so a test that asks several times gets the oldest
    // one unless it clears the log in between.
    template <class TContext>
    Ref<TContext> PopupContext() const {
        return Cast<TContext>(At(_log->All<DPopupRequestAction>(), 0).Context);
    }

    std::vector<std::string> Placements() const {
        return Lists::Transform(_log->All<DKelvoSdkShowVgp>(), &DKelvoSdkShowVgp::Placement);
    }

    using Log = ActionLog<DPopupRequestAction, DKelvoSdkShowVgp>;

    Runtime _runtime;
    Ref<Log> _log = New<Log>();
    Ref<CostController> _costs = _container->Resolve<CostController>();
    Ref<CostController::InsufficientContext> _result;
};

TEST_F(Costs, AButtonActsOnlyWhileItsCostCanBePaid) {
    const auto button = SceneObject::Create("Buy")->AddComponent<CostButton>();
    std::string heard;
    _costs->Register(button, {_log, [&heard] { heard += "paid "; }}, {_log, [&heard] { heard += "short "; }});

    // Holding exactly the cost is enough: 100 of item 1 pays for 100 but not for 101. Item 0
    // counts as payable even at 500, though the sign-in data lists none of it.
    for (const auto& [itemId, amount] : {std::pair{0, 500}, {1, 100}, {1, 101}}) {
        button->CostItemId = itemId;
        button->CostAmount = amount;
        button->Clicked();
    }
    // The click after this must add nothing to heard, which therefore ends with the third click.
    _costs->Unregister(button);
    button->Clicked();

    EXPECT_EQ(heard, "paid paid short ");
}

TEST_F(Costs, MissingEnergyOffersARefresh) {
    EXPECT_TRUE(Lacks(Sample::PVE_ENERGY, 1));
    EXPECT_TRUE(Lacks(Sample::GRAND_ENERGY, 1));
    EXPECT_THAT(Placements(), ElementsAre("need_energy", "need_grand_energy"));

    // Two requests are logged by now; this answers the first, the one for PVE_ENERGY.
    PopupContext<EnergyRefreshController::Context>()->EnergyRefreshedCallback();
    EXPECT_EQ(_result->Result, Result::EnergyRefreshed);
}

TEST_F(Costs, MissingGoldOffersAConversionOfGems) {
    EXPECT_TRUE(Lacks(Sample::GOLD, 150));
    EXPECT_THAT(Placements(), ElementsAre("need_gold"));
    const auto offer = PopupContext<GemToCurrencyConversionController::GemToCurrencyContext>();
    EXPECT_EQ(offer->GemItemId, Sample::GEMS);
    EXPECT_EQ(offer->CurrencyCostCount, 150u);

    offer->PurchaseCancelCallback();
    EXPECT_EQ(_result->Result, Result::Canceled);
    // The same offer is answered a second time, so this result has to take the place of Canceled.
    // It is a derived context, hence the cast to reach the reference.
    offer->PurchaseSuccessCallback(77);
    EXPECT_EQ(Cast<CostController::GemsConvertedContext>(_result)->AnalyticsReferenceId, 77);
}

// A cost the popup's count cannot hold asks for the most it can, never for the few left after a cut.
TEST_F(Costs, AConversionOfACostPastThePopupsCountAsksForItsMost) {
    constexpr uint64_t MOST = std::numeric_limits<uint32_t>::max();
    // Cut to 32 bits, MOST + 1 would turn into 0 and MOST + 151 into 150, which would pass for an
    // ordinary small cost.
    for (const uint64_t cost : {MOST, MOST + 1, MOST + 151, std::numeric_limits<uint64_t>::max()}) {
        _log->Clear();
        EXPECT_TRUE(Lacks(Sample::GOLD, cost)) << cost;
        EXPECT_EQ(PopupContext<GemToCurrencyConversionController::GemToCurrencyContext>()->CurrencyCostCount,
                  MOST)
            << cost;
    }
}

}  // namespace
}  // namespace Taviolo
