#include "engine/core/lists.h"
#include "events/arena/model/lta_battle_costs.h"
#include "events/arena/model/lta_char_equalization_utils.h"
#include "events/arena/services/lta_squad_select_controller.h"
#include "events/model/event_domain_controller.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "support/sample_gamedata.h"
#include "support/timed_content_fixture.h"

namespace Taviolo {

namespace {

using namespace serverproto;
using Ids = std::vector<uint64_t>;
using Costs = LtaBattleCosts::UnitCosts;

constexpr uint64_t ARENA = 3;
constexpr uint64_t NOW = 5000;
constexpr uint64_t NEW_UNIT = 10;
constexpr uint64_t RESTING = 11;
constexpr uint64_t RESTING_TOO = 12;
constexpr uint64_t SPENT = 13;
constexpr uint64_t PAID = 14;
constexpr uint64_t RESTED = 15;
constexpr uint64_t FREE_BUT_RESTING = 16;

/// The squad screen's sums over an arena whose units fight twice for free and then pay 30 and 50.
class ArenaSquadRulesTest : public TimedContentFixture {
protected:
    ArenaSquadRulesTest() {
        SetServerTime(NOW);
        Schedule(R"(limited_time_arenas {definition_id: 3 start_time: 1000 end_time: 90000
            stamina_data {stamina_item_id: 1 free_stamina_usage_count: 2 stamina_cost: [30, 50]}})");
        _arena = _events->GetLtaDefinition(ARENA);
        const auto status = FromText<LimitedTimeArenaStatus>(R"(definition_id: 3 unit_stamina_data [
            {unit_id: 11 times_battled: 2 cooldown_time: 6000},
            {unit_id: 12 times_battled: 3 cooldown_time: 7000 times_refreshed: 0},
            {unit_id: 13 times_battled: 5 cooldown_time: 5500 times_refreshed: 2},
            {unit_id: 14 times_battled: 3 cooldown_time: 6000 times_refreshed: 1 is_refreshed: true},
            {unit_id: 15 times_battled: 3 cooldown_time: 5000},
            {unit_id: 16 times_battled: 1 cooldown_time: 6000}])");
        _dispatch->Dispatch(DLtaStatusUpdatedAction{{status}, false});
    }

    void Own(int64_t stamina, int64_t gemPricePerStamina) {
        SignIn("item_inventory {id: 1 count: " + std::to_string(stamina) + "}");
        const std::string convert =
            gemPricePerStamina > 0 ? ", gem_convert_cost: " + std::to_string(gemPricePerStamina) : "";
        _gamedata->SetGamedata(GamedataFromJson(
            "{constants: [{gem_to_currency_conversions: {gem_inventory_item: 2}}], inventory_item: [{id: 1" +
            convert + "}]}"));
    }

    Ref<EventDomainController> _events = Start<EventDomainController>();
    Message<LimitedTimeArena> _arena;
};

TEST_F(ArenaSquadRulesTest, SlotsSortIntoReadyRestingAndSpent) {
    const auto readiness = LtaBattleCosts::GetReadyAndCooldownAndNoRefreshUnitsIds(
        *_events, *_arena, {NEW_UNIT, RESTING, 0, SPENT, PAID, RESTED, FREE_BUT_RESTING});
    // An empty slot, a paid refresh not yet used and a rest that ends now are all ready.
    EXPECT_EQ(readiness.ReadyUnitIds, (Ids{NEW_UNIT, 0, PAID, RESTED}));
    EXPECT_EQ(readiness.CooldownUnitIds, (Ids{RESTING, FREE_BUT_RESTING}));
    EXPECT_EQ(readiness.NoRefreshUnitIds, Ids{SPENT});
}

// The squad's prices are taken again when the first rest that still runs ends; a rest that ends now, as an
// empty slot or a unit that never fought, waits for nothing.
TEST_F(ArenaSquadRulesTest, TheNextRestEndIsTheSoonestOfTheSquadsRunningRests) {
    const struct {
        Ids Squad;
        std::optional<uint64_t> EndsAt;
    } cases[] = {
        {{NEW_UNIT, RESTING, SPENT, RESTED, RESTING_TOO}, 5500},
        {{RESTING_TOO, 0, PAID}, 6000},
        {{NEW_UNIT, RESTED, 0}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& [squad, endsAt] : cases) {
        const std::optional<DateTime> next = LtaBattleCosts::NextRestEnd(*_events, *_arena, squad);
        ASSERT_EQ(next.has_value(), endsAt.has_value()) << testing::PrintToString(squad);
        if (endsAt) {
            EXPECT_EQ(*next, Chronos::FromServerTimestampS(*endsAt)) << testing::PrintToString(squad);
        }
    }
}

TEST_F(ArenaSquadRulesTest, EachUnitIsPricedAgainstTheWholeBalanceAndTheBattleAgainstTheSum) {
    const Ids squad{RESTING, RESTING_TOO, SPENT, PAID, FREE_BUT_RESTING, NEW_UNIT};
    const struct {
        int64_t Owned;
        int64_t GemPrice;
        Costs Gems;
        uint32_t BattleGems;
    } cases[] = {
        // Enough for either unit alone, not for both: the battle buys the missing 20.
        {40, 2, {{RESTING, 0}, {RESTING_TOO, 0}, {PAID, 20}}, 40},
        {70, 2, {{RESTING, 0}, {RESTING_TOO, 0}, {PAID, 0}}, 0},
        {10, 3, {{RESTING, 60}, {RESTING_TOO, 60}, {PAID, 120}}, 150},
        // Gems cannot buy this stamina: the battle has no gem price.
        {10, 0, {{RESTING, 0}, {RESTING_TOO, 0}, {PAID, 0}}, 0},
    };
    for (const auto& [owned, gemPrice, gems, battleGems] : cases) {
        SCOPED_TRACE(owned);
        Own(owned, gemPrice);
        const auto prices =
            LtaBattleCosts::GetCostForEachUnit(*_events, *_playerDC, *_gamedata, *_arena, squad);
        // The unit whose paid refresh is unused still shows the price of its next one.
        EXPECT_EQ(prices.StaminaCosts, (Costs{{RESTING, 30}, {RESTING_TOO, 30}, {PAID, 50}}));
        EXPECT_EQ(prices.GemCosts, gems);
        const auto totals =
            LtaBattleCosts::GetAllTotalCostsForBattle(*_events, *_playerDC, *_gamedata, *_arena, squad);
        EXPECT_EQ(totals.TotalStaminaCost, 60u);
        EXPECT_EQ(totals.TotalGemCost, battleGems);
    }
    EXPECT_EQ(LtaBattleCosts::GemItemId(*_gamedata), 2u);
}

TEST_F(ArenaSquadRulesTest, ThePickerOffersFreshUnitsThenRefreshableOnesThenBySoonestRest) {
    std::vector<Message<Unit>> units;
    for (const uint64_t id : {SPENT, RESTING_TOO, NEW_UNIT, RESTING, PAID}) {
        units.push_back(FromText<Unit>("definition_id: " + std::to_string(id)));
    }
    LtaSquadSelectController::SortByStamina(units, *_events, ARENA);
    // The spent unit rests for the shortest time, and still comes last; rests that end together keep their
    // order.
    EXPECT_EQ(Lists::Transform(units, [](const Message<Unit>& unit) { return unit->definition_id(); }),
              (Ids{NEW_UNIT, RESTING, PAID, RESTING_TOO, SPENT}));
}

class ArenaEqualizationTest : public TimedContentFixture {
protected:
    ArenaEqualizationTest() {
        _gamedata->SetGamedata(GamedataFromJson(R"({constants: [{}],
            unit: [{id: 7, abilities: [{id: 0}, {id: 2}]}],
            thaumar_stone_collection: [{id: 1, stones: [100, 101, 102]}, {id: 2, stones: [200, 201, 202, 101]}]})"));
    }

    bool Meets(const std::string& criteria, const std::string& unit) const {
        return LtaCharEqualizationUtils::GetDoesUnitMeetCriteria(
            *_gamedata, *FromText<CharacterEqualization>(criteria), *FromText<Unit>(unit));
    }
};

TEST_F(ArenaEqualizationTest, AUnitMustReachEveryMinimumItHas) {
    const struct {
        const char* Criteria;
        const char* Unit;
        bool Meets;
    } cases[] = {
        {"level: 30 rarity: 3 gear_tier: 4", "definition_id: 7 level: 30 rarity: 3 gear_tier: 4", true},
        {"level: 30 rarity: 3 gear_tier: 4", "definition_id: 7 level: 29 rarity: 9 gear_tier: 9", false},
        {"level: 30 rarity: 3 gear_tier: 4", "definition_id: 7 level: 40 rarity: 2 gear_tier: 9", false},
        {"gear_tier: 4", "definition_id: 7 gear_tier: 3", false},
        // Without a stone the stone minimum does not apply.
        {"thaumar_stone_level: 2", "definition_id: 7", true},
        {"thaumar_stone_level: 2", "definition_id: 7 thaumar_stone_id: 102", true},
        {"thaumar_stone_level: 2", "definition_id: 7 thaumar_stone_id: 100", false},
        // Second in one collection, fourth in a later one: the later one is enough.
        {"thaumar_stone_level: 2", "definition_id: 7 thaumar_stone_id: 101", true},
        {"thaumar_stone_level: 2", "definition_id: 7 thaumar_stone_id: 999", false},
        // Ability 1 is not the unit's, so its minimum is not checked.
        {"ability_level: [3, 9, 2]", "definition_id: 7 ability_level: [3, 0, 2]", true},
        {"ability_level: [3, 9, 2]", "definition_id: 7 ability_level: [3, 0, 1]", false},
        {"ability_level: [3]", "definition_id: 7", false},
        // A unit without a definition is judged by its level alone.
        {"ability_level: [3]", "definition_id: 8", true},
    };
    for (const auto& [criteria, unit, meets] : cases) {
        SCOPED_TRACE(std::string(criteria) + " / " + unit);
        EXPECT_EQ(Meets(criteria, unit), meets);
    }
}

}  // namespace

}  // namespace Taviolo
