#include "social/pins/model/pin_book_rules.h"

#include "engine/core/lists.h"
#include "support/gamedata_fixture.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Collection 1 and 2 are filled by owned sets, whatever their sort order; 5 has only an empty page and 6 no
// pages at all.
constexpr const char* BOOK = R"({constants: [{}], inventory_item: [
    {id: 100, type: SeasonalPassportPin}, {id: 101, type: SeasonalPassportPin},
    {id: 200, type: LimitedPin}, {id: 300, type: AchievementPin}, {id: 301, type: AchievementPin},
    {id: 302, type: AchievementPin}],
  pin_page_collection: [
    {id: 1, title: "SEASON", sort_order: -10},
    {id: 2, title: "LIMITED", sort_order: -20, pages: [{pin_items: [{pin: 302}]}]},
    {id: 3, title: "LATER", sort_order: 5, pages: [{pin_items: [{pin: 300}]}, {pin_items: [{pin: 301}]}]},
    {id: 4, title: "SOONER", sort_order: 1, pages: [{pin_items: []}, {pin_items: [{pin: 302}]}]},
    {id: 5, title: "EMPTY", sort_order: 0, pages: [{pin_items: []}]},
    {id: 6, title: "BARE", sort_order: 0}]})";

class PinBookOrder : public GamedataFixture {
protected:
    PinBookOrder() { _gamedata->SetGamedata(GamedataFromJson(BOOK)); }

    const Gamedata::InventoryItem* Item(uint64_t id) const { return _gamedata->GetInventoryItem(id); }

    /// The season pass's set fills collection 1 and the limited set collection 2.
    PinBookRules::OwnedSets Sets(std::vector<uint64_t> season, std::vector<uint64_t> limited) const {
        const auto items = [this](const std::vector<uint64_t>& ids) {
            return Lists::Transform(ids, [this](uint64_t id) { return Item(id); });
        };
        return {{items(season), 1}, {items(limited), 2}};
    }

    static std::vector<uint64_t> Ids(const PinBookRules::Collections& collections) {
        return Lists::Transform(collections,
                                [](const Gamedata::PinPageCollection* each) { return each->Id(); });
    }
};

TEST_F(PinBookOrder, OrdinaryCollectionsBySortOrderThenTheOwnedSetsThatHavePins) {
    const auto& all = _gamedata->GetPinPageCollections();
    struct Case {
        std::vector<uint64_t> season;
        std::vector<uint64_t> limited;
        std::vector<uint64_t> shown;
    };
    const Case cases[] = {
        {{}, {}, {4, 3}},
        {{100}, {}, {4, 3, 1}},
        {{}, {200}, {4, 3, 2}},
        {{101, 100}, {200}, {4, 3, 1, 2}},
    };
    for (const Case& each : cases) {
        EXPECT_THAT(Ids(PinBookRules::CollectionsShown(all, Sets(each.season, each.limited))),
                    ElementsAreArray(each.shown))
            << each.season.size() << " " << each.limited.size();
    }
}

TEST_F(PinBookOrder, CellsFollowPagesAndSlotsAndAnOwnedSetsPinsComeAfterItsPages) {
    const auto sets = Sets({101, 100}, {200});
    const auto cells =
        PinBookRules::Cells(PinBookRules::CollectionsShown(_gamedata->GetPinPageCollections(), sets), sets);
    EXPECT_THAT(Lists::Transform(cells, &PinBookRules::Cell::PinId),
                ElementsAre(302, 300, 301, 101, 100, 302, 200));
    EXPECT_EQ(cells[3].PageItem, nullptr) << "a pin of an owned set has no place on a page";
    EXPECT_EQ(cells[3].OwnedPin, Item(101));
    EXPECT_NE(cells[5].PageItem, nullptr) << "the limited collection's own page comes first";
}

TEST_F(PinBookOrder, OwnedPinsKeepTheirOrderAndNeedACountOfOne) {
    const std::vector<const Gamedata::InventoryItem*> pins{Item(101), Item(100), Item(200)};
    const auto owned = PinBookRules::OwnedPins(pins, [](uint64_t id) { return id == 200 ? 0 : 1; });
    EXPECT_THAT(owned, ElementsAre(Item(101), Item(100)));
}

}  // namespace
}  // namespace Taviolo
