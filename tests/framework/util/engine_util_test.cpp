/*
 * Builds a small tree of transforms with repeated names and checks helpers that search it, set
 * layers and switch children off. A separate test, which needs no scene, covers vector division,
 * rotation and colour parsing on input that has no ordinary answer.
 */
#include "framework/util/engine_util.h"

#include <gtest/gtest.h>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Tessark {
namespace {

class EngineUtilTest : public testing::Test {
protected:
    Ref<Transform> Add(const std::string& name, const Ref<Transform>& parent) {
        return SceneObject::Create(name, parent)->GetTransform();
    }

    Runtime _runtime;
    // Mast > (Deck > (Mast), Mast > (Flag))
    Ref<Transform> _root = SceneObject::Create("Mast")->GetTransform();
    // Members initialize in declaration order, so each parent must be declared above its children.
    // Deck also has to come before the upper Mast for the search test to mean anything.
    Ref<Transform> _deck = Add("Deck", _root);
    Ref<Transform> _lowerMast = Add("Mast", _deck);
    Ref<Transform> _upperMast = Add("Mast", _root);
    Ref<Transform> _flag = Add("Flag", _upperMast);
};

// A search goes through all children before any grandchild, and never answers with where it started.
TEST_F(EngineUtilTest, ANestedChildIsFoundByLevelsBelowItsParent) {
    // A search that went down into Deck first would return the lower Mast. The root bears the same
    // name and must be skipped too.
    EXPECT_EQ(EngineUtil::FindNestedChild(_root, "Mast"), _upperMast);
    EXPECT_EQ(EngineUtil::FindNestedChild(_deck, "Mast"), _lowerMast);
    EXPECT_EQ(EngineUtil::FindNestedChild(_root, "Flag"), _flag);
    EXPECT_EQ(EngineUtil::FindNestedChild(_flag, "Flag"), nullptr);
    EXPECT_EQ(EngineUtil::FindNestedChild(_root, "Keel"), nullptr);
}

TEST_F(EngineUtilTest, ALayerReachesEveryDescendantAndADeactivationOnlyTheChildren) {
    EngineUtil::SetLayerRecursively(_root, 5);
    for (const Ref<Transform>& part : {_root, _deck, _lowerMast, _upperMast, _flag}) {
        EXPECT_EQ(part->GetSceneObject()->Layer(), 5) << part->Name();
    }

    EngineUtil::DeactivateChildren(_root);
    EXPECT_TRUE(_root->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(_deck->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(_upperMast->GetSceneObject()->IsActiveSelf());
    // Flag is a grandchild, so its own active flag stays set although its parent is switched off.
    EXPECT_TRUE(_flag->GetSceneObject()->IsActiveSelf());
}

TEST(EngineUtil, DivisionsByZeroAndDirectionsOfNoLengthHaveSafeAnswers) {
    // A component divided by zero becomes 0 while the others divide as usual: 6/2 = 3, 4/0 gives
    // 0, 1/4 = 0.25.
    EXPECT_EQ(EngineUtil::DivideComponents(Vector3(6, 4, 1), Vector3(2, 0, 4)), Vector3(3, 0, 0.25f));
    EXPECT_EQ(EngineUtil::DivideComponents(Vector2(-6, 4), Vector2(0, 8)), Vector2(0, 0.5f));
    EXPECT_EQ(EngineUtil::LookRotationSafe(Vector3::Zero()), Quaternion::Identity());
    // Text that names no colour yields the clear colour and no exception.
    EXPECT_EQ(EngineUtil::ConvertColor("not a colour"), Color::Clear());
    EXPECT_EQ(EngineUtil::ConvertColor("#FF0000"), Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace Tessark
