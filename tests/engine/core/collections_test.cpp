/*
 * Checks the containers, sorting, random numbers and type-erased values of the engine's core. The
 * focus is on behaviour that callers lean on: order that survives changes, references and walks
 * that stay valid, sorts that lose no elements, seeds that repeat, and values given back only as
 * the type they hold.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "engine/core/any.h"
#include "engine/core/lists.h"
#include "engine/core/ordered_map.h"
#include "engine/core/ordered_set.h"
#include "engine/core/random.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

// A small hierarchy for the Any test: a Fox has to be found as an Animal but not as its sibling
// Owl.
struct Animal : Object {};
struct Fox : Animal {};
struct Owl : Animal {};

// Assigning to an existing key keeps its place, while erasing and adding it again moves it to the
// end, hence a, m, z. The reference to "m" must outlive a hundred insertions and removals; the 6
// written through it afterwards has to show up in the map.
TEST(OrderedMap, KeepsInsertionOrderAndReferencesThroughChanges) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    int& kept = map["m"];
    map.erase("z");
    map["z"] = 4;
    map.insert_or_assign("a", 5);
    for (int churn = 0; churn < 100; ++churn) {
        map["passing"] = churn;
        map.erase("passing");
    }
    kept = 6;

    const OrderedMap<std::string, int> copy = map;
    EXPECT_THAT(copy.Keys(), ElementsAre("a", "m", "z"));
    EXPECT_THAT(copy.Values(), ElementsAre(5, 6, 4));
    EXPECT_EQ(Lists::ValueOr(copy, "z"), 4);
    EXPECT_EQ(Lists::ValueOrNull(map, "passing"), nullptr);
    EXPECT_THROW(copy.at("passing"), std::out_of_range);
}

// The duplicate 3 is dropped, leaving 3, 1, 2. During the visit to 3, key 1 is erased before its
// turn and 9 is appended, so the walk skips 1 and still reaches 9.
TEST(OrderedSet, MayBeChangedDuringAWalk) {
    OrderedSet<int> set{3, 1, 2, 3};
    std::vector<int> seen;
    for (const int key : set) {
        seen.push_back(key);
        set.erase(key);
        if (key == 3) {
            set.erase(1);
            set.insert(9);
        }
    }
    EXPECT_THAT(seen, ElementsAre(3, 2, 9));
    EXPECT_TRUE(set.ToVector().empty());
}

TEST(Lists, SortIsStableAndLosesNothingToABadComparer) {
    std::vector<std::string> words{"pear", "fig", "plum", "nut", "kiwi"};
    Lists::SortByDescending(words, &std::string::size);
    EXPECT_THAT(words, ElementsAre("pear", "plum", "kiwi", "fig", "nut"));

    // "fig" and "nut" have no character at index 3, so at() throws in the middle of the sort. The
    // list must then be as it was before.
    EXPECT_ANY_THROW(
        Lists::Sort(words, [](const auto& left, const auto& right) { return left.at(3) <=> right[0]; }));
    EXPECT_THAT(words, ElementsAre("pear", "plum", "kiwi", "fig", "nut"));

    std::vector<int> numbers(100);
    std::iota(numbers.begin(), numbers.end(), 0);
    const std::vector<int> before = numbers;
    // The comparer answers -1, 0 or 1 at random and contradicts itself, which would be undefined
    // behaviour for std::sort. No order can be expected here, only that each number is still
    // present.
    Lists::Sort(numbers, [](int, int) { return Random::Shared().Range(-1, 2); });
    EXPECT_THAT(numbers, UnorderedElementsAreArray(before));
}

TEST(Lists, SortOrdersShortAndLongListsAsAStableSortDoes) {
    Random random(3);
    for (const size_t count : {0, 1, 2, 7, 64, 65, 300}) {
        std::vector<std::pair<int, size_t>> pairs;
        for (size_t index = 0; index < count; ++index) {
            // Only ten different keys, so longer lists are full of ties; the original index beside
            // each key reveals any tie that changed order.
            pairs.emplace_back(random.Range(0, 10), index);
        }
        std::vector<std::pair<int, size_t>> expected = pairs;
        std::ranges::stable_sort(expected, {}, &std::pair<int, size_t>::first);
        Lists::SortBy(pairs, &std::pair<int, size_t>::first);
        EXPECT_EQ(pairs, expected) << count;
    }
}

TEST(Random, RepeatsForASeedAndStaysInRange) {
    EXPECT_EQ(Random(0).NextBits(), 0xE220A8397B1DCDAF);
    // Generators made without a seed depend on SeedAll: two in a row differ, but seeding again
    // with 5 brings back the same first one.
    Random::SeedAll(5);
    const uint64_t first = Random().NextBits();
    EXPECT_NE(Random().NextBits(), first);
    Random::SeedAll(5);
    EXPECT_EQ(Random().NextBits(), first);

    Random random(1);
    std::set<int> drawn;
    for (int draw = 0; draw < 100; ++draw) {
        drawn.insert(random.Range(-1, 2));
        // The width of this range does not fit in an int, so it must not be computed as one. The
        // upper bound is excluded, as it is in Range(-1, 2).
        EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
    }
    EXPECT_THAT(drawn, ElementsAre(-1, 0, 1));
    // An empty range returns its lower bound instead of failing.
    EXPECT_EQ(random.Range(4, 4), 4);
}

TEST(Any, GivesBackOnlyWhatItHolds) {
    // Text given as a literal is held as a std::string, while numbers are not converted, so an int
    // is no float.
    EXPECT_EQ(Any("text").As<std::string>(), "text");
    EXPECT_FALSE(Any(1).Is<float>());
    EXPECT_THROW(Any().As<int>(), std::invalid_argument);

    const Any fox = New<Fox>();
    EXPECT_TRUE(fox.Is<Ref<Animal>>());
    EXPECT_FALSE(fox.Is<Ref<Owl>>());
    // A null reference counts as no value at all.
    EXPECT_FALSE(Any(Ref<Fox>()).HasValue());

    // An optional of another type is not there at all, rather than there and empty.
    const Any number = int64_t{5};
    EXPECT_FALSE(number.TryAs<std::optional<std::string>>());
    EXPECT_FALSE(number.Is<std::optional<int64_t>>());
    const Any noText = std::optional<std::string>();
    // Two layers: the outer optional says whether the type matched, the inner one is the empty
    // value that was stored.
    ASSERT_TRUE(noText.TryAs<std::optional<std::string>>());
    EXPECT_EQ(*noText.TryAs<std::optional<std::string>>(), std::nullopt);
    EXPECT_EQ(*Any(std::optional<std::string>("x")).TryAs<std::optional<std::string>>(),
              std::optional<std::string>("x"));
}

}  // namespace
}  // namespace Engine
