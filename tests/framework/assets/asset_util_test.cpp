#include "framework/assets/asset_util.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/asset_handle.h"

namespace Tessark {
namespace {

/// Answers each load only when the test says, in the order that the test chooses, as loads that take
/// different times do.
class HeldLoads final : public Object, public IAssetGetter {
public:
    void GetAsset(std::string_view assetId, bool, AssetLoaded finished) override {
        _asked.emplace_back(std::string(assetId), std::move(finished));
    }

    /// Answers the load of `assetId` with a picture of its own, and gives that picture.
    Ref<Texture> Answer(const std::string& assetId) {
        for (auto& [id, finished] : _asked) {
            if (id == assetId && finished) {
                const auto texture = New<Texture>(Bitmap(1, 1));
                finished.CallOnce(AssetHandle::Factory::CreateAsset({.Id = assetId}, texture, false));
                return texture;
            }
        }
        ADD_FAILURE() << "no load of " << assetId << " waits";
        return nullptr;
    }

    /// Answers the load of `assetId` with nothing, as a picture that could not be had.
    void Fail(const std::string& assetId) {
        for (auto& [id, finished] : _asked) {
            if (id == assetId && finished) {
                finished.CallOnce(AssetHandle::Factory::CreateAsset({.Id = assetId}, nullptr, false));
                return;
            }
        }
        ADD_FAILURE() << "no load of " << assetId << " waits";
    }

private:
    std::vector<std::pair<std::string, AssetLoaded>> _asked;
};

class AssetUtilTest : public testing::Test {
protected:
    Ref<RawImage> Image(const std::string& name) {
        return SceneObject::Create(name)->AddComponent<RawImage>();
    }

    Runtime _runtime;
    Ref<HeldLoads> _loads = New<HeldLoads>();
};

// A reused row asks its picture for one entry and then for the next: the first, loaded last, is not shown
// over the second, nor over the emptiness of an entry without one, by any of the helpers; the last asked
// for is shown and reported once.
TEST_F(AssetUtilTest, AnImageShowsThePictureAskedForLastWhateverOrderTheyLoadIn) {
    const Ref<RawImage> row = Image("Row");
    int shown = 0;
    AssetUtil::LoadTextureAssetIntoRawImage("units/Ember", _loads, row, 1.0f, {Unowned, [&] { ++shown; }});
    AssetUtil::LoadTextureAssetIntoRawImage("units/Brindle", _loads, row, 1.0f, {Unowned, [&] { ++shown; }});
    const Ref<Texture> brindle = _loads->Answer("units/Brindle");
    _loads->Answer("units/Ember");
    EXPECT_EQ(row->GetTexture(), brindle);
    EXPECT_FLOAT_EQ(row->Alpha(), 1.0f);
    EXPECT_EQ(shown, 1);

    const Ref<RawImage> bare = Image("Bare");
    AssetUtil::LoadTextureAssetIntoRawImage("units/Ember", _loads, bare);
    AssetUtil::LoadTextureAssetIntoRawImage("", _loads, bare);
    _loads->Answer("units/Ember");
    EXPECT_EQ(bare->GetTexture(), nullptr);
    EXPECT_FLOAT_EQ(bare->Alpha(), 0.0f);

    const Ref<RawImage> one = Image("One");
    const Ref<RawImage> other = Image("Other");
    AssetUtil::LoadTextureAssetIntoRawImages("units/Ember", _loads, 1.0f, {one, other});
    AssetUtil::LoadTextureAssetIntoRawImage("units/Tolla", _loads, other);
    const Ref<Texture> tolla = _loads->Answer("units/Tolla");
    const Ref<Texture> ember = _loads->Answer("units/Ember");
    EXPECT_EQ(one->GetTexture(), ember);
    EXPECT_EQ(other->GetTexture(), tolla);

    const Ref<RawImage> framed = Image("Framed");
    const Ref<SceneObject> placeholder = SceneObject::Create("Placeholder");
    AssetUtil::LoadTextureWithPlaceholder("units/Ember", _loads, framed, placeholder);
    AssetUtil::LoadTextureWithPlaceholder("units/Brindle", _loads, framed, placeholder);
    const Ref<Texture> later = _loads->Answer("units/Brindle");
    _loads->Answer("units/Ember");
    EXPECT_EQ(framed->GetTexture(), later);
    EXPECT_FALSE(placeholder->IsActiveSelf());
}

// What stands in a hidden picture's place: the sign while it comes, the mark where it did not, nothing once
// it is shown, nor for an entry without a picture, nor while a picture kept in view waits for its successor.
// The sign is drawn though the image itself is transparent, and only then.
TEST_F(AssetUtilTest, AHiddenPictureHasASignInItsPlaceUntilItComesOrFails) {
    using Stand = RawImage::Stand;
    const auto drawnVertices = [](const Ref<RawImage>& image) {
        DrawList list;
        image->Draw(list, Matrix4::Identity(), Color::White());
        return list.Vertices().size();
    };

    const Ref<RawImage> tile = Image("Tile");
    Cast<RectTransform>(tile->GetTransform())->SetSize(Vector2{200, 160});
    AssetUtil::LoadTextureAssetIntoRawImage("store/Crate", _loads, tile);
    EXPECT_EQ(tile->Standing(), Stand::Coming);
    EXPECT_GT(drawnVertices(tile), 0u);
    _loads->Answer("store/Crate");
    EXPECT_EQ(tile->Standing(), Stand::Nothing);
    EXPECT_FLOAT_EQ(tile->Alpha(), 1.0f);

    AssetUtil::LoadTextureAssetIntoRawImage("store/Chest", _loads, tile);
    EXPECT_EQ(tile->Standing(), Stand::Coming);
    _loads->Fail("store/Chest");
    EXPECT_EQ(tile->Standing(), Stand::Failed);
    EXPECT_FLOAT_EQ(tile->Alpha(), 0.0f);
    const size_t markAlone = drawnVertices(tile);
    EXPECT_GT(markAlone, 0u);
    // A tint given since, as a locked entry's grey, leaves the mark alone: neither the picture before nor a
    // plain box draws under it.
    tile->SetColor(Color{0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(drawnVertices(tile), markAlone);

    // A row reused for an entry without a picture drops the mark of the one before, and a late answer
    // for that one changes nothing.
    AssetUtil::LoadTextureAssetIntoRawImage("store/Bundle", _loads, tile);
    AssetUtil::LoadTextureAssetIntoRawImage("", _loads, tile);
    EXPECT_EQ(tile->Standing(), Stand::Nothing);
    _loads->Fail("store/Bundle");
    EXPECT_EQ(tile->Standing(), Stand::Nothing);
    EXPECT_EQ(drawnVertices(tile), 0u);

    const Ref<RawImage> kept = Image("Kept");
    AssetUtil::LoadTextureAssetIntoRawImage("store/Crate", _loads, kept);
    _loads->Answer("store/Crate");
    AssetUtil::LoadTextureAssetIntoRawImage("store/Chest", _loads, kept, 1.0f, nullptr, false);
    EXPECT_EQ(kept->Standing(), Stand::Nothing);
    _loads->Fail("store/Chest");
    EXPECT_EQ(kept->Standing(), Stand::Nothing);
    EXPECT_NE(kept->GetTexture(), nullptr);

    const Ref<RawImage> one = Image("One");
    const Ref<RawImage> other = Image("Other");
    AssetUtil::LoadTextureAssetIntoRawImages("store/Gems", _loads, 1.0f, {one, other});
    EXPECT_EQ(one->Standing(), Stand::Coming);
    EXPECT_EQ(other->Standing(), Stand::Coming);
    _loads->Fail("store/Gems");
    EXPECT_EQ(one->Standing(), Stand::Failed);
    EXPECT_EQ(other->Standing(), Stand::Failed);
}

}  // namespace
}  // namespace Tessark
