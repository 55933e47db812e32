/*
 * Builds a whole scene from one piece of markup and checks that its parts play together. A
 * timeline directs a camera shot, a hero's move and the start of some sparks, while the hero's
 * animator, a tween, a line and a sound run by their own settings. After three seconds one look at
 * the final values tells whether each part was read and played.
 */
#include "engine/animation/animator.h"
#include "engine/animation/line_renderer.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "support/engine/motion_test.h"
#include "support/engine/test_content.h"

namespace Engine {
namespace {

using AuthoredMotionTest = MotionTest;

// The forms that docs/motion.md shows, in a clone, where only serialized fields arrive.
TEST_F(AuthoredMotionTest, ASceneWrittenAsTextPlays) {
    Testing::UseTheme();
    const Ref<SceneObject> stage = Testing::Instantiate(R"(
        <TimelineDirector play-on-wake="true" wrap="hold">
          <timeline duration="2">
            <CameraTrack><Shot camera="Close" start="0.5" duration="1.5"/></CameraTrack>
            <TimelineTrack target="Hero">
              <Animate start="1"><clip length="0.5"><Track property="position.x" keys="smooth 0:0 0.5:3"/></clip></Animate>
            </TimelineTrack>
            <ActivationTrack target="Sparks"><Span start="1.5" duration="0.5"/></ActivationTrack>
          </timeline>
          <Camera tag="MainCamera"/>
          <VirtualCamera name="Close" field-of-view="30" follow="#Hero" look-at-target="#Hero" with="FollowBody Composer"/>
          <Animator name="Hero">
            <controller name="Hopper">
              <State name="idle"><Transition to="fallen" when="health&lt;0"/></State>
              <State name="fallen">
                <clip length="0.5"><Track target="Body" property="rotation.x" keys="0:0 0.5:-80:OutBounce"/></clip>
              </State>
            </controller>
            <TweenAnimation name="Body" property="scale" from="0.8" to="2" ease="OutBack" play-on-wake="true"/>
          </Animator>
          <ParticleSystem name="Sparks" active="false" play-on-wake="true" bursts="24" speed="2..4" lifetime="5..6"
                          start-color="#fd6..#f60" material="unlit texture=glow blend=additive"/>
          <LineRenderer positions="0 0 0; 2 1 0; 4 0 0" width="0:0.3 1:0.1" colors="0:#fff 1:#6cf0"/>
          <AudioSource play-on-wake="true" output-group="Music">
            <clip seamless="true">bell C5 - | E5+G5 _ step=1 decay=0.3; noise 900</clip>
          </AudioSource>
        </TimelineDirector>)");
    // Meets the condition health<0, so the animator leaves idle for "fallen", whose clip turns
    // Body.
    stage->GetComponentInChildren<Animator>()->SetFloat("health", -1);
    // Runs past the timeline's 2 s. Its wrap mode "hold" keeps the last pose, so the checks below
    // see the end of each track.
    Run(3);

    const Ref<Transform> body = stage->GetTransform()->Find("Hero/Body");
    // The move is made on Hero from 1 s to 1.5 s, and Body, its child, is carried along to x = 3.
    EXPECT_EQ(body->Position().x, 3);
    // The turn of -80 degrees reads as 360 - 80 = 280.
    EXPECT_NEAR(body->LocalEulerAngles().x, 280, 0.01f);
    // OutBack swings past its goal on the way but must end on it exactly. The tween and the
    // animator both work on Body, one on its scale and the other on its rotation.
    EXPECT_EQ(body->LocalScale().x, 2);
    EXPECT_EQ(Camera::Main()->FieldOfView, 30);
    // The shot's camera follows Hero, so the main camera ends at the hero's x.
    EXPECT_NEAR(Camera::Main()->GetTransform()->Position().x, 3, 0.01f);
    // The sparks burst at 1.5 s and live for at least 5 s, so at 3 s none of the 24 has gone.
    EXPECT_EQ(stage->GetComponentInChildren<ParticleSystem>()->ParticleCount(), 24);
    EXPECT_EQ(stage->GetComponentInChildren<ParticleSystem>()->SharedMaterial()->Blend(),
              Material::BlendMode::Additive);
    EXPECT_EQ(stage->GetComponentInChildren<LineRenderer>()->Positions.size(), 3);
    EXPECT_EQ(stage->GetComponentInChildren<LineRenderer>()->Width.Evaluate(0), 0.3f);
    EXPECT_TRUE(stage->GetComponentInChildren<AudioSource>()->IsPlaying());
}

}  // namespace
}  // namespace Engine
