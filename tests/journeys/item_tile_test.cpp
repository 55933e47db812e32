// The item tile of the reward lists, standing on the home screen: an emote item plays its emote where the
// tile has room for one.

#include "engine/scene/scene_object.h"
#include "engine/ui/raw_image.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "social/emotes/widgets/emote_widget.h"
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

}  // namespace
}  // namespace Taviolo
