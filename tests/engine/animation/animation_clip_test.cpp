/*
 * Tests motion from its text up to its playing. Curves are parsed and evaluated on their own,
 * clips are then sampled onto scene objects at a fixed time, and at last an AnimationPlayer and a
 * TweenAnimation run over simulated time. The fixture's root carries the components, and a clip
 * names its target by a path from that root, where an empty path is the root itself.
 */
#include "engine/animation/animation_player.h"
#include "engine/animation/tween_animation.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine/motion_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using AnimationClipTest = MotionTest;

// Keys are time:value pairs and may come in any order: "3:8 1:4" at 2 lies half way from 4 to 8,
// which is 6. Outside the keys the nearest end value holds. An ease written on a key shapes the
// stretch that leads to it, so InQuad on the key at 1 gives 0.5 * 0.5 = 0.25 at 0.5. Smooth curves
// do not overshoot between two equal keys.
TEST(Curve, EvaluatesEachFormOfText) {
    const std::tuple<const char*, float, float> cases[] = {
        {"", 1, 0},
        {"2.5", 9, 2.5f},
        {"1:4 3:8", 0, 4},
        {"3:8 1:4", 2, 6},
        {"1:4 3:8", 9, 8},
        {"step 0:1 1:2 2:3", 1.9f, 2},
        {"out-quad 0:0 1:1", 0.5f, 0.75f},
        {"0:0 1:1:InQuad 2:0", 0.5f, 0.25f},
        {"smooth 0:0 1:1 2:1", 1.5f, 1},
        {"smooth 0:0 1:1 2:2 3:3", 1.25f, 1.25f},
    };
    for (const auto& [text, time, expected] : cases) {
        EXPECT_NEAR(Curve(text).Evaluate(time), expected, 1e-5) << text;
    }
    // Alpha is blended along with the colour: from opaque red to fully transparent blue, the
    // middle has an alpha of 0.5.
    EXPECT_EQ(Curve("0:#f00 2:#00f0").ColorAt(1), (Color{0.5f, 0, 0.5f, 0.5f}));
    // A single key has no length, even when it stands at 3.
    EXPECT_EQ(Curve("3:1").Duration(), 0);
    // In turn: no value, no time, an unknown ease, a part too many, an unknown form and a value
    // that is not a number.
    for (const char* text : {"0:", ":1", "0:1:Wobbly", "0:1:2:3", "wavy 0:1", "0:nan"}) {
        EXPECT_THROW(Curve{text}, std::invalid_argument) << text;
    }
}

TEST_F(AnimationClipTest, DrivesPartsFieldsAndOwnMaterialsAndPassesOverWhatIsMissing) {
    const Ref<SceneObject> lamp = AddChild("Lamp", {1, 2, 3});
    const Ref<Light> light = lamp->AddComponent<Light>();
    const Ref<MeshRenderer> renderer = lamp->AddComponent<MeshRenderer>();
    const Ref<Material> shared = New<Material>();
    renderer->SetSharedMaterial(shared);

    // Each clip is sampled at 1, half way from 0 to 10, so whatever it reaches becomes 5. The last
    // two properties have nothing to drive on the lamp and must pass without an exception, as must
    // the clip for the absent child below.
    for (const char* property :
         {"position.y", "Light.intensity", "material._Glow", "fill", "Light.Nothing"}) {
        ClipOf("Lamp", property, "0:0 2:10")->Sample(_root, 1);
    }
    ClipOf("Nobody", "scale", "0:0 2:10")->Sample(_root, 1);
    ClipOf("Lamp", "active", "step 0:true 1:false")->Sample(_root, 1);

    EXPECT_EQ(lamp->GetTransform()->LocalPosition(), Vector3(1, 5, 3));
    EXPECT_EQ(light->Intensity, 5);
    EXPECT_EQ(renderer->SharedMaterial()->GetFloat("_Glow"), 5);
    // The renderer got a material of its own when the clip wrote to it, so others that use the
    // shared one keep their look.
    EXPECT_EQ(shared->GetFloat("_Glow"), 0);
    EXPECT_FALSE(lamp->IsActiveSelf());
}

TEST_F(AnimationClipTest, PlayerFiresEachEventOnceAPassAndStaysOnTheLastPose) {
    const Ref<NoteTaker> taker = _root->AddComponent<NoteTaker>();
    const Ref<AnimationClip> clip = ClipOf("", "position.x", "0:0 1:4");
    clip->SetName("Slide");
    clip->Events = {{.Time = 0, .Call = "Note", .Argument = "first"},
                    {.Time = 1, .Call = "Note", .Argument = "last"}};
    const Ref<AnimationPlayer> player = _root->AddComponent<AnimationPlayer>();
    player->Clips = {clip};

    EXPECT_FALSE(player->Play("Other"));
    EXPECT_TRUE(player->Play("Slide"));
    Run(0.25f);
    EXPECT_FLOAT_EQ(player->TimeLeft(), 0.75f);
    // Two seconds in all, twice the clip's length: the player has stopped, but x stays at the last
    // key's 4.
    Run(1.75f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->TimeLeft(), 0.0f);
    EXPECT_EQ(_root->GetTransform()->LocalPosition().x, 4);
    // The notes are taken out and emptied, so that the looped run below starts its count from
    // nothing.
    EXPECT_THAT(std::exchange(taker->Notes, {}), ElementsAre("first", "last"));

    clip->Loop = true;
    player->Play();
    Run(2.25f);
    EXPECT_EQ(player->TimeLeft(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(_root->GetTransform()->LocalPosition().x, 1);
    // In 2.25 s the clip starts at 0, 1 and 2 and ends at 1 and 2: three firsts and two lasts. The
    // order is left open, and x is a quarter of the way to 4.
    EXPECT_THAT(taker->Notes, testing::UnorderedElementsAre("first", "first", "first", "last", "last"));
}

TEST_F(AnimationClipTest, AuthoredTweenReplaysFromItsStart) {
    const Ref<TweenAnimation> animation = _root->AddComponent<TweenAnimation>();
    animation->Property = Parsed<AnimatedProperty>("scale");
    animation->From = 0.5f;
    animation->To = 2.0f;
    // The second run begins at the end value 2, so it fails if Restart does not put the scale back
    // to From at once, before a frame has run.
    for (int run = 0; run < 2; ++run) {
        animation->Restart();
        EXPECT_EQ(_root->GetTransform()->LocalScale().z, 0.5f);
        Run(1);
        EXPECT_EQ(_root->GetTransform()->LocalScale().z, 2);
    }
}

}  // namespace
}  // namespace Engine
