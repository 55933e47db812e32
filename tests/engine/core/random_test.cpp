#include "engine/core/random.h"

#include <gmock/gmock.h>

#include <array>
#include <string>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constexpr uint64_t SEED = 42;
constexpr int DRAWS = 4;

std::array<uint64_t, DRAWS> Draw(Random& dice) {
    std::array<uint64_t, DRAWS> drawn{};
    for (uint64_t& bits : drawn) {
        bits = dice.NextBits();
    }
    return drawn;
}

class Wobble final : public Component {};
REGISTER_TYPE(Wobble);

// A named generator draws what its name and the seed give it, however many numbers the shared generator, a
// generator made since or another name drew before. Names of other letters, or of the same letters in other
// parts, draw apart, and so does another seed.
TEST(Random, ANamedOneDrawsTheSameWhateverWasDrawnBeforeIt) {
    Random::SeedAll(SEED);
    Random stars = Random::For("stars");
    const std::array<uint64_t, DRAWS> first = Draw(stars);
    for (const int before : {1, 2, 7}) {
        SCOPED_TRACE(before);
        Random::SeedAll(SEED);
        Random made;
        Random clouds = Random::For("clouds");
        for (int draw = 0; draw < before; ++draw) {
            Random::Shared().NextBits();
            made.NextBits();
            clouds.NextBits();
        }
        Random again = Random::For("stars");
        EXPECT_EQ(Draw(again), first);
    }
    const auto drawn = [](const Random::Name& name) {
        Random dice = Random::For(name);
        return Draw(dice);
    };
    EXPECT_NE(drawn(Random::Name().Add("star")), first);
    EXPECT_NE(drawn(Random::Name().Add("ab").Add("c")), drawn(Random::Name().Add("a").Add("bc")));
    EXPECT_NE(drawn(Random::Name().Add(1).Add(2)), drawn(Random::Name().Add(2).Add(1)));
    Random::SeedAll(SEED + 1);
    EXPECT_NE(drawn(Random::Name().Add("stars")), first);
}

// A component's own generator is named for its place: two alike under one parent draw apart, each draws the
// same in whichever order they are asked and whatever the shared generator drew, and one that takes the
// place of a destroyed one draws as it did, so that a screen built again moves as it did before.
TEST(Random, AComponentsOwnDrawsHangOnItsPlaceAndNotOnTheOthers) {
    const Runtime runtime;
    const Ref<SceneObject> parent = SceneObject::Create("Map");
    const auto place = [&] {
        return SceneObject::Create("Node", parent->GetTransform())->AddComponent<Wobble>();
    };
    Random::SeedAll(SEED);
    const Ref<Wobble> left = place();
    const Ref<Wobble> right = place();
    Random::Shared().NextBits();
    const std::array<uint64_t, DRAWS> rightDrawn = Draw(right->OwnRandom());
    const std::array<uint64_t, DRAWS> leftDrawn = Draw(left->OwnRandom());
    EXPECT_NE(leftDrawn, rightDrawn);

    Random::SeedAll(SEED);
    const Ref<Wobble> otherLeft = SceneObject::Create("Node")->AddComponent<Wobble>();
    otherLeft->GetTransform()->SetParent(parent->GetTransform());
    otherLeft->GetTransform()->SetSiblingIndex(0);
    EXPECT_EQ(Draw(otherLeft->OwnRandom()), leftDrawn);
}

}  // namespace
}  // namespace Engine
