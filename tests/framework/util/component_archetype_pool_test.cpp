/*
 * Checks a pool that hands out copies of an archetype component, takes them back and reuses them.
 * Each copy records the calls the pool makes on it, while the scene hierarchy shows where copies
 * sit and when they are gone. The tests cover the growth rules, the order of active items, and
 * copies or an archetype destroyed outside the pool.
 */
#include "framework/util/component_archetype_pool.h"

#include <gmock/gmock.h>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Tessark {
namespace {

class PooledCard final : public Component, public IComponentArchetypePooledItem {
public:
    void Initialize() override { Calls += "I"; }
    void Shutdown() override { Calls += "S"; }
    void Reinitialize() override { Calls += "R"; }

    // One letter per call, in order, so a test can check a copy's whole life with one comparison.
    std::string Calls;
};
REGISTER_TYPE(PooledCard);

class ArchetypePool : public testing::Test {
protected:
    auto MakePool(int initialSize, PoolGrowth growth) {
        return New<ComponentArchetypePool<PooledCard>>(New<Container>(), _archetype, initialSize, growth);
    }

    Runtime _runtime;
    // The archetype is a child of the hand, which lets the tests read the copies' order from
    // sibling indices.
    Ref<Transform> _hand = SceneObject::Create("Hand")->GetTransform();
    Ref<PooledCard> _archetype = SceneObject::Create("Card", _hand)->AddComponent<PooledCard>();
};

TEST_F(ArchetypePool, ReusesCopiesAndKeepsThemInOrder) {
    const auto pool = MakePool(2, PoolGrowth::OneAtATime);
    // The third spawn exceeds the initial two and adds one copy. Braced initializers run left to
    // right, so cards[0] is the first one spawned.
    const std::array cards{pool->Spawn(), pool->Spawn(), pool->Spawn()};
    EXPECT_EQ(cards[0]->GetTransform()->SiblingIndex(), 0);
    EXPECT_EQ(_archetype->GetTransform()->SiblingIndex(), 3);

    // Three items are active, at indices 0 to 2, so index 3 is out of range and must change
    // nothing.
    pool->DespawnAtIndex(3);
    pool->Despawn(cards[1]);
    EXPECT_THAT(pool->ActiveItems(), testing::ElementsAre(cards[0], cards[2]));
    EXPECT_FALSE(cards[1]->GetSceneObject()->IsActiveSelf());
    EXPECT_THROW(pool->Despawn(cards[1]), std::logic_error);
    EXPECT_EQ(pool->Spawn(), cards[1]);

    pool->Destroy();
    // Initialized once, reinitialized for each of its two spawns, then shut down with the pool.
    EXPECT_EQ(cards[1]->Calls, "IRRS");
    // The copies leave the hierarchy by the end of this step, after which only the archetype
    // remains under the hand.
    _runtime.Step();
    EXPECT_EQ(_hand->ChildCount(), 1);
}

TEST_F(ArchetypePool, GrowsByItsRule) {
    const auto doubling = MakePool(2, PoolGrowth::Double);
    for (int count = 0; count < 3; ++count) {
        doubling->Spawn();
    }
    // The third spawn doubles the pool from 2 to 4 copies: three active, one waiting.
    EXPECT_EQ(doubling->NumInactive(), 1);
    EXPECT_THROW(MakePool(0, PoolGrowth::Disabled)->Spawn(), std::logic_error);
}

// Copies go on being handed out after their archetype has gone, but no more are made of it; and a copy that
// the view destroyed behind the pool's back is never handed out again.
TEST_F(ArchetypePool, OutlivesItsArchetypeAndLetsDestroyedCopiesGo) {
    const auto pool = MakePool(2, PoolGrowth::OneAtATime);
    const Ref<PooledCard> waiting = pool->Spawn();
    pool->Despawn(waiting);
    waiting->GetSceneObject()->DestroyNow();
    const Ref<PooledCard> first = pool->Spawn();
    EXPECT_TRUE(first) << "a copy destroyed while it waited is passed over";
    // Of the two initial copies one was destroyed and the other is now active, so none waits.
    EXPECT_EQ(pool->NumInactive(), 0);

    pool->Despawn(first);
    _archetype->GetSceneObject()->DestroyNow();
    EXPECT_EQ(pool->Spawn(), first);
    EXPECT_THROW(pool->Spawn(), std::logic_error) << "nothing is left to copy";

    // This copy is destroyed while active; returning all items must drop it and not put it among
    // those waiting.
    first->GetSceneObject()->DestroyNow();
    pool->DespawnAllActiveItems();
    EXPECT_EQ(pool->NumActive(), 0);
    EXPECT_EQ(pool->NumInactive(), 0);
    pool->Destroy();
    // A second Destroy must be harmless.
    pool->Destroy();
}

TEST_F(ArchetypePool, GrowsPastItsHintOneAtATimeAndHandsOutWhatWasReturned) {
    const auto pool = MakePool(1, PoolGrowth::OneAtATime);
    std::vector<Ref<PooledCard>> cards;
    for (int count = 0; count < 5; ++count) {
        cards.push_back(pool->Spawn());
    }
    EXPECT_EQ(pool->NumActive(), 5);
    EXPECT_EQ(pool->NumInactive(), 0);
    pool->DespawnAllActiveItems();
    EXPECT_EQ(pool->NumInactive(), 5);
    for (int count = 0; count < 5; ++count) {
        pool->Spawn();
    }
    EXPECT_EQ(pool->NumInactive(), 0) << "no copy was made while returned ones waited";
    // Compared without regard to order, so the test does not fix which returned copy is handed out
    // first.
    EXPECT_THAT(pool->ActiveItems(), testing::UnorderedElementsAreArray(cards));
}

}  // namespace
}  // namespace Tessark
