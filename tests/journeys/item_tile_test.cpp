// The item tiles and drop rows of the reward lists: an emote item plays its emote where the tile has room for
// one, and a pooled row shows nothing of its last item.

#include <algorithm>
#include <limits>

#include "engine/scene/scene_object.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text_graphic.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/item_conversion_popup_controller.h"
#include "player/item_details/item_count_info_popup_controller.h"
#include "player/item_details/loot_table_info_popup_controller.h"
#include "player/item_details/loot_table_info_popup_view.h"
#include "player/widgets/inventory_item_list_item.h"
#include "player/widgets/loot_table_info_list_item.h"
#include "social/emotes/widgets/emote_widget.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/pack_opening/pack_opening_view.h"
#include "support/engine/test_content.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

constexpr uint64_t LAUGH_EMOTE = 21101;
constexpr uint64_t PONDER_EMOTE = 21102;

class ItemTiles : public Journey {
protected:
    Ref<InventoryItemListItem> Build(const std::string& xml) {
        _built = Engine::Testing::Instantiate(xml, View("HomeView")->GetSceneObject()->GetTransform());
        _tile = _built->GetComponentInChildren<InventoryItemListItem>(Search::IncludeInactive);
        _tile->Initialize(View("HomeView")->WidgetDependencies(), _built);
        return _tile;
    }

    void Show(uint64_t itemId, int64_t count = 1) {
        _tile->SetItem(Get<GamedataDomainController>()->GetInventoryItem(itemId), count);
        Settle();
    }

    void TearDown() override {
        if (_tile) {
            _tile->Shutdown();
        }
        if (_built) {
            _built->Destroy();
        }
        _tile = nullptr;
        _built = nullptr;
        Journey::TearDown();
    }

    Ref<InventoryItemListItem> _tile;
    Ref<SceneObject> _built;
};

TEST_F(ItemTiles, AnEmotePlaysOnItsTileUntilTheTileShowsAnotherItem) {
    StartAtHome();
    Build(R"(<InventoryItemListItem emote="yes" anchor="center"/>)");
    const auto emote = _tile->GetComponentInChildren<EmoteWidget>(Search::IncludeInactive);
    ASSERT_TRUE(emote);

    Show(LAUGH_EMOTE);
    Screenshot("item_tile_emote");
    EXPECT_EQ(emote->CurrentItemId(), LAUGH_EMOTE);
    EXPECT_TRUE(emote->IsPlaying());

    // A recycled tile bound to the same item again keeps the emote that plays; another emote replaces it.
    const Ref<EmoteData> playing = emote->Data();
    Show(LAUGH_EMOTE, 2);
    EXPECT_EQ(emote->Data(), playing);
    EXPECT_TRUE(emote->IsPlaying());
    Show(PONDER_EMOTE);
    EXPECT_EQ(emote->CurrentItemId(), PONDER_EMOTE);
    EXPECT_TRUE(emote->IsPlaying());

    Show(Sample::GOLD, 500);
    EXPECT_EQ(emote->CurrentItemId(), 0u);
    EXPECT_FALSE(emote->IsPlaying());
    EXPECT_FLOAT_EQ(emote->Image()->Alpha(), 0.0f);
}

TEST_F(ItemTiles, ATileWithoutRoomForAnEmoteShowsTheEmotesIcon) {
    StartAtHome();
    Build(R"(<InventoryItemListItem anchor="center"/>)");
    EXPECT_FALSE(_tile->GetComponentInChildren<EmoteWidget>(Search::IncludeInactive));
    Show(LAUGH_EMOTE);
    const auto icon = _tile->GetComponentInChildren<InventoryItemIconWidget>(Search::IncludeInactive)
                          ->GetComponentInChildren<RawImage>(Search::IncludeInactive);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_TRUE(icon->GetTexture());
}

TEST_F(ItemTiles, ADropRowOfAnItemTheGameDataLacksShowsNoPictureOfTheRowsLastItem) {
    StartAtHome();
    const auto dropOf = [](uint64_t itemId) {
        const auto range = NewMessage<Serverproto::ItemCountRange>();
        range->set_item_id(itemId);
        range->set_count_min(5);
        range->set_count_max(5);
        range->set_guaranteed(true);
        return range;
    };
    OpenPopup<LootTableInfoPopupController>(
        New<LootTableInfoPopupController::ChestInfoContext>(std::vector{dropOf(Sample::GOLD)}, "Chest", ""));
    WaitForView("LootTableInfoPopupView");
    const auto picture = [this] {
        const auto rows = FindAll<LootTableInfoListItem>("LootTableInfoPopupView.ChanceDropsScrollRect");
        EXPECT_FALSE(rows.empty());
        return rows.empty()
                   ? nullptr
                   : rows.front()->GetComponentInChildren<InventoryItemIconWidget>(Search::IncludeInactive);
    };
    ASSERT_TRUE(picture());
    EXPECT_TRUE(picture()->GetSceneObject()->IsActiveSelf());

    // A chest of an item that the content does not know yet: its lookup is logged as a miss.
    AllowErrors();
    constexpr uint64_t UNKNOWN_ITEM = 987654321;
    View<LootTableInfoPopupView>()->SetData({dropOf(UNKNOWN_ITEM)}, "Chest");
    Settle();
    ASSERT_TRUE(picture());
    EXPECT_FALSE(picture()->GetSceneObject()->IsActiveSelf());
    View<LootTableInfoPopupView>()->SetData({dropOf(Sample::GOLD)}, "Chest");
    Settle();
    EXPECT_TRUE(picture()->GetSceneObject()->IsActiveSelf());
}

// A pooled tile rebound to an item that the game data lacks shows no picture of its last item, and its count
// still; bound again to a known item, it shows that one's picture.
TEST_F(ItemTiles, ATileOfAnItemTheGameDataLacksShowsNoPictureOfItsLastItem) {
    StartAtHome();
    Build(R"(<InventoryItemListItem anchor="center"/>)");
    const auto icon = _tile->GetComponentInChildren<InventoryItemIconWidget>(Search::IncludeInactive)
                          ->GetComponentInChildren<RawImage>(Search::IncludeInactive);
    ASSERT_TRUE(icon);
    Show(Sample::GOLD, 500);
    EXPECT_TRUE(icon->GetSceneObject()->IsActiveInHierarchy());

    _tile->SetItem(nullptr, int64_t{7});
    Settle();
    EXPECT_FALSE(icon->GetSceneObject()->IsActiveInHierarchy() && icon->Alpha() > 0.0f);
    EXPECT_EQ(_tile->ItemId(), 0u);
    std::vector<std::string> shown;
    for (const auto& label : _tile->GetComponentsInChildren<TextGraphic>()) {
        shown.push_back(label->PlainText());
    }
    EXPECT_THAT(shown, testing::Contains("7"));

    Show(Sample::GEMS, 3);
    EXPECT_TRUE(icon->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(icon->Alpha(), 1.0f);
}

// A list of fixed amounts shows each amount whole: the server's counts are 64 bits, and one cut to 32 bits
// read as a small amount, or as none, which the row then hid.
TEST_F(ItemTiles, AFixedAmountPastThirtyTwoBitsShowsWhole) {
    StartAtHome();
    const auto amountOf = [](uint64_t itemId, uint64_t count) {
        const auto amount = NewMessage<Serverproto::ItemCount>();
        amount->set_item_id(itemId);
        amount->set_count(count);
        return amount;
    };
    OpenPopup<ItemCountInfoPopupController>(New<ItemCountInfoPopupController::TransitionContext>(
        std::vector{amountOf(Sample::GOLD, 5'250'000'000), amountOf(Sample::GEMS, uint64_t{1} << 32)},
        "Reward"));
    WaitForView("ItemCountInfoPopupView");
    EXPECT_THAT(Texts("ItemCountInfoPopupView"), testing::IsSupersetOf({"5.25 B", "4.29 B"}));
}

TEST_F(ItemTiles, AConversionListsEachConvertedItemAndWhatItBecameInTheOrderReceived) {
    StartAtHome();
    const auto conversion = [](uint64_t fromId, int64_t fromCount, uint64_t toId, int64_t toCount) {
        const auto converted = NewMessage<Serverproto::InventoryItemConversion>();
        converted->mutable_from()->set_id(fromId);
        converted->mutable_from()->set_count(fromCount);
        converted->mutable_to()->set_id(toId);
        converted->mutable_to()->set_count(toCount);
        return converted;
    };
    // Two conversions of one item stay two rows; a taken amount is shown as the amount, however large.
    OpenPopup<ItemConversionPopupController>(New<ItemConversionPopupController::Context>(
        std::vector{conversion(Sample::TRAINING_TONIC, -250, Sample::GOLD, 500),
                    conversion(Sample::TRAINING_TONIC, 40, Sample::GOLD, 80),
                    conversion(Sample::ABILITY_PAGE, std::numeric_limits<int64_t>::min(), Sample::GEMS, 3)}));
    WaitForView("ItemConversionPopupView");
    Settle();
    const auto counts = [this](const std::string& list) {
        auto rows = FindAll<InventoryItemListItem>("ItemConversionPopupView." + list);
        std::ranges::sort(rows, {}, [](const auto& row) { return row->ListItemDataIndex(); });
        std::vector<std::string> texts;
        for (const auto& row : rows) {
            if (!row->IsVisible()) {
                continue;
            }
            // A tile's only text is its count.
            std::string text;
            for (const auto& label : row->GetComponentsInChildren<TextGraphic>()) {
                if (label->GetSceneObject()->IsActiveInHierarchy()) {
                    text += label->Text();
                }
            }
            texts.push_back(text);
        }
        return texts;
    };
    EXPECT_THAT(counts("FromItems"), testing::ElementsAre("250", "40", "9,223,372,036,854,775,807"));
    EXPECT_THAT(counts("ToItems"), testing::ElementsAre("500", "80", "3"));

    const auto rows = FindAll<InventoryItemListItem>("ItemConversionPopupView.FromItems");
    ASSERT_FALSE(rows.empty());
    Tap(rows.front());
    WaitForView("InventoryItemDetailsView");
}

// A card shows what was drawn only for the very grant that the conversion names: two grants of one item that
// differ in their tag are two grants.
TEST_F(ItemTiles, ARevealShowsTheDrawnItemOnTheCardOfTheGrantThatWasConverted) {
    StartAtHome();
    const auto delta = NewMessage<Serverproto::InventoryDelta>();
    Serverproto::InventoryItem& plain = *delta->add_items();
    plain.set_id(Sample::GOLD);
    plain.set_count(100);
    Serverproto::InventoryItem& bonus = *delta->add_items();
    bonus = plain;
    bonus.set_loot_tag(Serverproto::BONUS_LOOT);
    Serverproto::InventoryItemConversion& conversion = *delta->add_item_conversions();
    conversion.mutable_from()->set_id(Sample::TRAINING_TONIC);
    conversion.mutable_from()->set_count(5);
    *conversion.mutable_to() = bonus;

    Enter<PackOpeningGameState>(New<PackOpeningGameState::Context>(delta));
    WaitForView("PackOpeningView");
    std::vector<std::pair<uint64_t, int>> cards;
    for (const auto& card : View<PackOpeningView>()->CardItems()) {
        cards.emplace_back(card->id(), card->loot_tag());
    }
    EXPECT_THAT(cards, testing::UnorderedElementsAre(
                           std::pair<uint64_t, int>{Sample::GOLD, Serverproto::NONE},
                           std::pair<uint64_t, int>{Sample::TRAINING_TONIC, Serverproto::NONE}));
}

// What a player held before a pack is counted back from the grants, and counted up again as each card goes to
// the top bar: three grants of one item at the most that a count holds, as a faulty server sends them, take
// those counts past the end of 64 bits, where they stop.
TEST_F(ItemTiles, GrantsAtTheMostThatACountHoldsAreCountedWithoutWrapping) {
    // The pack's bar counts out grants that no answer told the client.
    ShowsCountsNothingTold();
    StartAtHome();
    const auto delta = NewMessage<Serverproto::InventoryDelta>();
    for (int grant = 0; grant < 3; ++grant) {
        Serverproto::InventoryItem& item = *delta->add_items();
        item.set_id(Sample::GOLD);
        item.set_count(std::numeric_limits<int64_t>::max());
    }

    Enter<PackOpeningGameState>(New<PackOpeningGameState::Context>(delta));
    LeaveTheReveal();
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

}  // namespace
}  // namespace Taviolo
