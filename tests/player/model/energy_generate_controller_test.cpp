/*
 * Steps a fake clock past the instants at which energy is due and checks the count in the player
 * record. Sign-in sets the server time and a tracker that starts at midnight; CountAfter then
 * moves the clock, ticks the controller and reads the count. The clock runs on between calls, so
 * the steps within a test add up.
 */
#include "player/model/energy_generate_controller.h"

#include "engine/core/format.h"
#include "engine/core/stepped_clock.h"
#include "support/player_fixture.h"

namespace Taviolo {
namespace {

constexpr uint64_t ENERGY = 50;
constexpr uint64_t MIDNIGHT = 20'000 * 86'400;

class EnergyRefill : public PlayerFixture {
protected:
    EnergyRefill() {
        _energy->Initialize();
        LoadPeriod(100);
    }

    void LoadPeriod(int seconds) {
        _gamedata->SetGamedata(
            GamedataFromJson(R"({constants: [{energy_ids: {pve: {item_id: 50, energy_constants: 1}}}],
            energy_constants: [{id: 1, inventory_item: 50, generated_amount: 2, bonus_generated_amount: 5,
                level_constants: [{}, {generated_cap: 21}, {generated_cap: 30}],
                generated_frequency_seconds: )" +
                             std::to_string(seconds) + "}]}"));
    }

    /// The server last generated at midnight, and the player has no energy.
    void SignInAt(int seconds, int bonusEnd = 0) {
        SetServerTime(MIDNIGHT + seconds);
        SignIn(
            Format("level: 1 item_inventory {{id: 50}} energy_trackers {{item_id: 50 "
                   "last_generated_timestamp: {0} bonus_generate_end_timestamp: {1} }}",
                   MIDNIGHT, MIDNIGHT + bonusEnd));
    }

    int64_t CountAfter(double seconds) {
        _clock.Advance(TimeSpan::FromSeconds(seconds));
        _energy->TickUpdate();
        return _playerDC->GetItemCount(ENERGY);
    }

    SteppedClock _clock;
    Ref<EnergyGenerateController> _energy = _container->Resolve<EnergyGenerateController>();
};

TEST_F(EnergyRefill, ACatchUpCreditsOnlyTheInstantsThatHaveCome) {
    for (const auto& [seconds, periods] : {std::pair{99, 0}, {100, 1}, {260, 2}, {350, 3}, {450, 4}}) {
        SignInAt(seconds);
        EXPECT_EQ(CountAfter(0), 2 * periods) << seconds;
        // The step lands on the next instant counted from midnight, not from sign-in: at 260 s it
        // is 40, which reaches 300 s, the third period, and 6 energy.
        EXPECT_EQ(CountAfter(100 - seconds % 100), 2 * (periods + 1)) << seconds;
    }
}

TEST_F(EnergyRefill, ItStopsAtTheCapOfThePlayersLevel) {
    SignInAt(0);
    // Fifty periods would give 100. The cap is odd, so the last credit of 2 is cut to 1.
    EXPECT_EQ(CountAfter(5000), 21);
    EXPECT_EQ(_energy->GetPveEnergyFullEtaSeconds(), 0);
    // Level 7 lies past the table, whose last row, 30, then applies.
    ApplyDelta("player_level_up {player_level: 7}");
    EXPECT_EQ(CountAfter(5000), 30);
    // Energy from elsewhere may pass the cap: 30 and 10 stay 40, with nothing generated or taken
    // away.
    ApplyDelta("items {id: 50 count: 10}");
    EXPECT_EQ(CountAfter(100), 40);
}

TEST_F(EnergyRefill, ABonusRaisesTheAmountUntilItEnds) {
    SignInAt(30, 200);
    // 5 at 100 s and at 200 s, then 2 six times.
    EXPECT_EQ(_energy->GetPveEnergyFullEtaSeconds(), 770);
    EXPECT_EQ(CountAfter(70), 5);
    EXPECT_EQ(CountAfter(100), 7);
}

TEST_F(EnergyRefill, EnergyWithoutAPeriodNeverFills) {
    LoadPeriod(0);
    SignInAt(500);
    EXPECT_EQ(CountAfter(1000), 0);
    // Zero is also the answer for full energy, as in the cap test.
    EXPECT_EQ(_energy->GetPveEnergyFullEtaSeconds(), 0);
}

}  // namespace
}  // namespace Taviolo
