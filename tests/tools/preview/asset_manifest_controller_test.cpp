/*
 * Checks how AssetManifestController turns a JSON manifest into lists of asset ids, and that a
 * manifest it cannot use does not hold up the boot. The fixture binds the controller in its
 * container; Load puts the text in place as an asset, runs the load and reports whether its
 * callback came. The tests then read the lists through the getters of the groups.
 */
#include "tools/preview/asset_manifest_controller.h"

#include <gmock/gmock.h>

#include "engine/assets/text_asset.h"
#include "support/engine/damages.h"
#include "support/framework/screen_fixture.h"

namespace Tessark::Vossel {
namespace {

class AssetManifests : public ScreenFixture {
protected:
    AssetManifests() { _container->Bind<AssetManifestController>(); }

    /// Loads the manifest from this text, or from nothing, and tells whether the boot could go on.
    bool Load(const std::optional<std::string>& json) {
        // Without text no asset is added, so the load meets a missing manifest rather than an
        // empty one.
        if (json) {
            AddAsset(AssetManifestController::ASSET_MANIFEST_ID, New<TextAsset>(*json));
        }
        bool hasFinished = false;
        Get<AssetManifestController>()->LoadManifest({Unowned, [&] { hasFinished = true; }});
        // The callback gets two steps to come; a load still silent after them counts as stuck.
        Step(2);
        return hasFinished;
    }

    Ref<AssetManifestController> Manifest() const { return Get<AssetManifestController>(); }
};

TEST_F(AssetManifests, ListsEachGroupInItsOwnOrder) {
    // Keys match by exact case and the first group of a key wins, so neither "Unit" nor the second
    // "unit" adds an id.
    ASSERT_TRUE(Load(R"({"asset_groups": [
        {"Key": "unit", "AssetIds": ["unit_b/b", "unit_a/a"]},
        {"Key": "environment", "AssetIds": ["env_x/x"]},
        {"Key": "Unit", "AssetIds": ["not/this"]},
        {"Key": "unit", "AssetIds": ["nor/this"]},
        {"Key": "sounds", "AssetIds": ["audio/ding"]}]})"));
    EXPECT_THAT(Manifest()->GetUnitAssetIds(), testing::ElementsAre("unit_b/b", "unit_a/a"));
    EXPECT_THAT(Manifest()->GetEnvironmentAssetIds(), testing::ElementsAre("env_x/x"));
    EXPECT_THAT(Manifest()->GetEffectVisualAssetIds(), testing::IsEmpty());
    EXPECT_THAT(Manifest()->GetAbilityPreviewAssetIds(), testing::IsEmpty());
}

TEST_F(AssetManifests, AManifestThatCannotBeReadOffersNothingAndLetsTheToolStart) {
    struct BadCase {
        std::optional<std::string> json;
        std::string error;
    };
    const std::vector<BadCase> cases = {
        {std::nullopt, "could not be loaded"},
        {"{\"asset_groups\": [", "could not be read"},
        {"[1, 2]", "could not be read"},
        {Engine::Testing::DeeplyNested("asset_groups"), "could not be read"},
    };
    for (const BadCase& bad : cases) {
        EXPECT_TRUE(Load(bad.json));
        EXPECT_THAT(Manifest()->GetUnitAssetIds(), testing::IsEmpty());
        EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr(bad.error)));
        // The cases share one controller, so each load is shut down before the next begins.
        Manifest()->Shutdown();
    }
}

}  // namespace
}  // namespace Tessark::Vossel
