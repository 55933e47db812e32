/*
 * Tests how virtual cameras steer the one real camera. The brain picks a virtual camera by
 * priority, or the one a timeline's shot names, and blends to it, while components on the virtual
 * camera place and aim it. The tests move targets or cameras, run some frames and then read the
 * real camera's position, its field of view or where a point lands in its viewport.
 */
#include "engine/animation/camera/camera_brain.h"
#include "engine/animation/camera/follow_body.h"
#include "engine/animation/camera/group_composer.h"
#include "engine/animation/camera/target_group.h"
#include "engine/animation/timeline/standard_tracks.h"
#include "engine/animation/timeline/timeline_director.h"
#include "engine/render/camera.h"
#include "support/engine/motion_test.h"

namespace Engine {
namespace {

// Adds 1 to the height in each frame. If the correction were carried over into the next frame, the
// camera would climb without end.
class Nudge final : public CameraExtension {
    void AfterStage(CameraStageKind stage, CameraState& state, float) override {
        state.PositionCorrection.y += stage == CameraStageKind::Body ? 1 : 0;
    }
};

class CameraRigTest : public MotionTest {
protected:
    CameraRigTest() {
        // The tag makes this the main camera, and it must be set before the brain is asked for.
        // With Blend at 1, a change of camera takes one second.
        _camera->GetSceneObject()->SetTag(Camera::MAIN_TAG);
        CameraBrain::Main()->Blend = 1;
    }

    Ref<VirtualCamera> AddCamera(const char* name, Vector3 position) {
        return AddChild(name, position)->AddComponent<VirtualCamera>();
    }
    Vector3 Eye() const { return _camera->GetTransform()->Position(); }

    Ref<Camera> _camera = AddChild("Camera")->AddComponent<Camera>();
};

TEST_F(CameraRigTest, CutsToTheFirstCameraAndBlendsByPriorityAndTimeline) {
    AddCamera("Wide", {10, 0, 0});
    // A priority of 1 loses to the default one of Wide.
    AddCamera("Spare", {50, 0, 0})->Priority = 1;
    Run(FRAME_S);
    // There is no earlier camera to blend from, so one frame is enough to arrive.
    EXPECT_EQ(Eye().x, 10);

    // Close has the same priority as Wide and wins by being added later. After half of the blend,
    // x is half way from 10 to 20.
    const Ref<VirtualCamera> close = AddCamera("Close", {20, 0, 0});
    close->FieldOfView = 20;
    Run(0.5f);
    EXPECT_NEAR(Eye().x, 15, 1e-3);
    EXPECT_NEAR(_camera->FieldOfView, 30, 1e-3);
    close->GetSceneObject()->Destroy();
    // Long enough for the whole blend back to Wide.
    Run(1.5f);
    EXPECT_EQ(Eye().x, 10);

    const Ref<Shot> shot = New<Shot>();
    shot->Camera = "Spare";
    const Ref<Timeline> timeline = New<Timeline>();
    timeline->Tracks.emplace_back(New<CameraTrack>())->Clips = {shot};
    _root->AddComponent<TimelineDirector>()->Play(timeline, TimelineDirector::WrapMode::None);
    Run(FRAME_S);
    // The shot overrides priority and cuts: one frame reaches Spare, which could not win by
    // itself.
    EXPECT_EQ(Eye().x, 50);
    Run(2.5f);
    // With WrapMode::None the finished timeline lets go of the camera, and priority chooses Wide
    // again.
    EXPECT_EQ(Eye().x, 10);
}

TEST_F(CameraRigTest, FollowsAndAimsWithDampingAndCorrectionsDoNotPileUp) {
    const Ref<Transform> hero = AddChild("Hero", {3, 0, 3})->GetTransform();
    const Ref<VirtualCamera> chase = AddCamera("Chase", {});
    chase->Follow = chase->LookAtTarget = hero;
    chase->GetSceneObject()->AddComponent<FollowBody>()->Damping = 1;
    chase->GetSceneObject()->AddComponent<Composer>()->ScreenPosition = {0.5f, 0.25f};
    Run(FRAME_S);
    // Damping does not delay the first frame: the hero is at the wanted spot of the viewport at
    // once.
    EXPECT_NEAR(Distance(_camera->WorldToViewportPoint(hero->Position()).XY(), {0.5f, 0.25f}), 0, 1e-3);

    chase->GetSceneObject()->AddComponent<Nudge>();
    hero->SetPosition({13, 0, 3});
    Run(1);
    // The hero moved 10 along x, and after one second with a damping of 1 a hundredth of that,
    // 0.1, is still to go: 13 - 0.1 = 12.9. The height of 3 contains Nudge's 1 only once.
    EXPECT_NEAR(Distance(Eye(), {12.9f, 3, -3}), 0, 1e-3);
}

TEST_F(CameraRigTest, GroupComposerFramesTheTargetsThatHaveWeight) {
    const Ref<TargetGroup> group = AddChild("Group")->AddComponent<TargetGroup>();
    // Far has no weight and the last entry no target, so neither may widen the frame.
    group->Targets = {{.Target = AddChild("Left", {-6, 0, 20})->GetTransform()},
                      {.Target = AddChild("Right", {6, 0, 20})->GetTransform()},
                      {.Target = AddChild("Far", {90, 0, 20})->GetTransform(), .Weight = 0},
                      {}};
    const Ref<VirtualCamera> shot = AddCamera("Shot", {});
    shot->LookAtTarget = group->GetTransform();
    shot->GetSceneObject()->AddComponent<GroupComposer>();
    Run(FRAME_S);
    // The frame reaches one unit beyond the targets at -6 and 6, and that width from -7 to 7 fills
    // 0.8 of the viewport, centred.
    EXPECT_NEAR(_camera->WorldToViewportPoint({-7, 0, 20}).x, 0.1f, 1e-3);
    EXPECT_NEAR(_camera->WorldToViewportPoint({7, 0, 20}).x, 0.9f, 1e-3);
}

}  // namespace
}  // namespace Engine
