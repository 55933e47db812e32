// How the details popup writes a chance: the rules work in single precision, on per cent made from a
// fraction.

#include <gtest/gtest.h>

#include "store/details/store_item_details_controller.h"
#include "store/details/store_item_odds_list_items.h"

namespace Taviolo {
namespace {

// The expected answers can overlap: 99.995 per cent is both high and written with hundredths,
// while 0.009 per cent is low and has none.
struct Chance {
    float Fraction;
    bool Low;
    bool High;
    bool Hundredths;
};

class StoreItemOddsRules : public testing::TestWithParam<Chance> {};

TEST_P(StoreItemOddsRules, AChanceIsWrittenByItsSinglePrecisionPercent) {
    const Chance chance = GetParam();
    // The product has to stay a float, because the type decides the edge cases: 0.0001f times 100
    // rounds to exactly 0.01f, which the table expects not to be low. In double it would be about
    // 0.0099999997, just under.
    const float percent = chance.Fraction * 100.0f;
    EXPECT_EQ(StoreItemDetailsController::ShouldDisplayLowPercent(percent), chance.Low) << chance.Fraction;
    EXPECT_EQ(StoreItemDetailsController::ShouldDisplayHighPercent(percent), chance.High) << chance.Fraction;
    EXPECT_EQ(StoreItemDetailsController::ShouldDisplayHundredths(percent), chance.Hundredths)
        << chance.Fraction;
}

// The rows sit on both sides of the limits: 0.009 per cent is low and 0.01 is not, 99.99 is not
// high and 99.995 is, and a full 100 is neither. 12 needs no hundredths, but 12.5 does.
INSTANTIATE_TEST_SUITE_P(
    Chances, StoreItemOddsRules,
    testing::Values(Chance{0.00009f, true, false, false}, Chance{0.00005f, true, false, false},
                    Chance{0.0001f, false, false, true}, Chance{0.12345f, false, false, true},
                    Chance{0.125f, false, false, true}, Chance{0.12f, false, false, false},
                    Chance{0.5f, false, false, false}, Chance{0.9999f, false, false, true},
                    Chance{0.99995f, false, true, true}, Chance{1.0f, false, false, false}));

struct Grant {
    float Chance;
    std::vector<std::tuple<uint64_t, uint32_t, uint32_t>> Options;
    bool Sure;
    uint32_t Least;
    uint32_t Most;
};

class StoreItemOddsSureItem : public testing::TestWithParam<Grant> {};

TEST_P(StoreItemOddsSureItem, ACertainGrantOfOneItemShowsItsWholeCountRange) {
    const Grant grant = GetParam();
    serverproto::StoreItemGrant record;
    record.set_percent_chance(grant.Chance);
    for (const auto& [itemId, least, most] : grant.Options) {
        auto& option = *record.add_options();
        option.mutable_item()->set_item_id(itemId);
        option.mutable_item()->set_count_min(least);
        option.mutable_item()->set_count_max(most);
    }
    // Both start at 1, which no row expects, so a call that leaves them untouched fails wherever
    // they are compared.
    uint32_t least = 1;
    uint32_t most = 1;
    EXPECT_EQ(StoreItemOddsPopupListItem::GetTrueMinMaxForGrantWithMultipleOptionsAllWithTheSameId(
                  record, least, most),
              grant.Sure);
    // The row that mixes ids 42 and 43 is held to its false answer alone; in the other rows that
    // are refused, both counts must come back as 0.
    if (grant.Sure || grant.Chance < 1.0f || grant.Options.empty()) {
        EXPECT_EQ(least, grant.Least);
        EXPECT_EQ(most, grant.Most);
    }
}

// Ranges merge to the lowest minimum and the highest maximum: 5 to 10 and 8 to 20 give 5 to 20.
INSTANTIATE_TEST_SUITE_P(Grants, StoreItemOddsSureItem,
                         testing::Values(Grant{1.0f, {{42, 5, 10}, {42, 8, 20}}, true, 5, 20},
                                         Grant{1.0f, {{42, 10, 10}, {42, 10, 10}}, true, 10, 10},
                                         Grant{1.0f, {{42, 5, 10}, {43, 8, 20}}, false, 0, 0},
                                         Grant{0.5f, {{42, 5, 10}}, false, 0, 0},
                                         Grant{1.0f, {}, false, 0, 0}));

// A long grant with few distinct chances, as a chest of many equal items is: the highest chance comes first,
// and equal chances keep the server's order, so that the rows do not swap places between openings.
TEST(StoreItemOddsOrder, EqualChancesKeepTheOrderThatTheServerGave) {
    constexpr float CHANCES[] = {0.01f, 0.05f, 0.01f, 0.2f, 0.05f};
    // Each of the five slots is used 24 times, so 0.2 goes to 24 items and 0.05 and 0.01 to 48
    // each. The length matters: std::sort commonly orders short ranges by insertion, which can
    // keep equal elements in place by luck.
    constexpr uint64_t OPTION_COUNT = 120;
    serverproto::StoreItemGrant grant;
    for (uint64_t itemId = 1; itemId <= OPTION_COUNT; ++itemId) {
        auto& option = *grant.add_options();
        option.mutable_item()->set_item_id(itemId);
        option.set_percent_chance(CHANCES[itemId % std::size(CHANCES)]);
    }
    const auto options = OptionsByChance(grant);
    ASSERT_EQ(options.size(), OPTION_COUNT);
    for (size_t index = 1; index < options.size(); ++index) {
        const auto& before = *options[index - 1];
        const auto& after = *options[index];
        ASSERT_GE(before.percent_chance(), after.percent_chance()) << index;
        if (before.percent_chance() == after.percent_chance()) {
            // Ids were given out in rising order, so among equal chances a rising id is the
            // server's order: 0.05 begins with 1, 4, 6, 9.
            EXPECT_LT(before.item().item_id(), after.item().item_id()) << index;
        }
    }
}

}  // namespace
}  // namespace Taviolo
