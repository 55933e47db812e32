#include "social/emotes/model/emote_deck_rules.h"

#include "engine/core/lists.h"
#include "player/model/inventory_utility.h"
#include "support/player_fixture.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Names sort by key, not by the order of ids: ALPHA, BRAVO ... The hidden emote is listed only once owned.
constexpr const char* EMOTES = R"({constants: [{}], inventory_item: [
    {id: 10, type: Emote, name_key: "E_CHARLIE", sub_data_type: EmoteSubData, sub_data: {show_in_inventory: true}},
    {id: 11, type: Emote, name_key: "E_ALPHA", sub_data_type: EmoteSubData, sub_data: {show_in_inventory: true}},
    {id: 12, type: Emote, name_key: "E_BRAVO", sub_data_type: EmoteSubData, sub_data: {show_in_inventory: true}},
    {id: 13, type: Emote, name_key: "E_DELTA", sub_data_type: EmoteSubData, sub_data: {show_in_inventory: false}},
    {id: 14, type: Emote, name_key: "E_ECHO", sub_data_type: EmoteSubData, sub_data: {show_in_inventory: true}},
    {id: 16, type: Emote, name_key: "E_GOLF", sub_data_type: EmoteSubData, sub_data: {show_in_inventory: true}},
    {id: 17, type: Emote, name_key: "E_HOTEL", sub_data_type: EmoteSubData, sub_data: {show_in_inventory: true}},
    {id: 18, type: Emote, name_key: "E_INDIA", sub_data_type: EmoteSubData, sub_data: {show_in_inventory: true}},
    {id: 19, type: Emote, name_key: "E_JULIET", sub_data_type: EmoteSubData, sub_data: {show_in_inventory: true}},
    {id: 20, type: Emote, name_key: "E_KILO", sub_data_type: EmoteSubData, sub_data: {show_in_inventory: true}},
    {id: 21, type: Emote, name_key: "E_LIMA", sub_data_type: EmoteSubData, sub_data: {show_in_inventory: true}}]})";

class EmoteDeckList : public PlayerFixture {
protected:
    EmoteDeckList() { _gamedata->SetGamedata(GamedataFromJson(EMOTES)); }

    /// The ids listed, 0 for an empty deck slot.
    std::vector<uint64_t> Listed(const std::string& playerText) {
        SignIn(playerText);
        const auto list = EmoteDeckRules::ListEmotes(
            _container->Resolve<InventoryUtility>()->GetEmoteDeck(), _gamedata->GetEmotes(),
            [this](uint64_t id) { return _playerDC->GetItemCount(id); });
        return Lists::Transform(list,
                                [](const Gamedata::InventoryItem* item) { return item ? item->Id() : 0; });
    }
};

TEST_F(EmoteDeckList, TheDeckComesFirstByItsSlotsThenTheOwnedThenTheOthersByNameKey) {
    struct Case {
        const char* player;
        std::vector<uint64_t> listed;
    };
    const Case cases[] = {
        {"", {0, 0, 0, 0, 0, 11, 12, 10, 14, 16, 17, 18, 19, 20, 21}},
        // A short deck leaves its last slots empty; an id that game data lacks, or 0, leaves one empty too.
        {"emote_deck: [10, 999, 0] item_inventory {id: 10 count: 1}",
         {10, 0, 0, 0, 0, 11, 12, 14, 16, 17, 18, 19, 20, 21}},
        // Owned ones first, the hidden one among them; the emote in the deck is not listed again.
        {"emote_deck: [12] item_inventory [{id: 12 count: 1}, {id: 13 count: 1}, {id: 20 count: 2}, {id: 10 "
         "count: 1}]",
         {12, 0, 0, 0, 0, 10, 13, 20, 11, 14, 16, 17, 18, 19, 21}},
        // Of six ids only five have slots; the sixth is listed below. A count of 0 is not owned.
        {"emote_deck: [21, 20, 19, 18, 17, 16] item_inventory [{id: 13 count: 0}]",
         {21, 20, 19, 18, 17, 11, 12, 10, 14, 16}},
    };
    for (const Case& each : cases) {
        EXPECT_THAT(Listed(each.player), ElementsAreArray(each.listed)) << each.player;
    }
}

TEST(EmoteDeckRequest, AlwaysCarriesFiveIdsWithTheChosenOneInItsSlot) {
    struct Case {
        std::vector<uint64_t> deck;
        int slot;
        std::vector<uint64_t> sent;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, 2, {1, 2, 9, 4, 5}},    {{1, 2}, 0, {9, 2, 0, 0, 0}},    {{}, 4, {0, 0, 0, 0, 9}},
        {{1, 2, 3, 4, 5, 6}, 4, {1, 2, 3, 4, 9}}, {{1, 2, 3}, 7, {1, 2, 3, 0, 0}},
    };
    for (const Case& each : cases) {
        EXPECT_THAT(EmoteDeckRules::DeckWithEmote(each.deck, each.slot, 9), ElementsAreArray(each.sent))
            << each.slot;
    }
}

}  // namespace
}  // namespace Taviolo
