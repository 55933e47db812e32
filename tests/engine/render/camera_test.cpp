/*
 * Checks that a camera's conversions between world, screen and viewport agree with each other, and
 * how the screen size follows the window.
 */
#include "drawing_fixture.h"

namespace Engine {
namespace {

using CameraTest = DrawingFixture;

TEST_F(CameraTest, ScreenPointsCountFromTheBottomLeft) {
    const Ref<Camera> camera = AddCamera();
    // Ten units span 100 pixels with the origin in the middle, so x = 2.5 lands at 50 + 25 = 75.
    // The z is the distance ahead of the camera, negative behind it.
    EXPECT_LT(Distance(camera->WorldToScreenPoint({-5, -5, 0}), {0, 0, 5}), 0.01f);
    EXPECT_LT(Distance(camera->WorldToScreenPoint({2.5f, 5, 0}), {75, 100, 5}), 0.01f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -9}).z, 0);
}

TEST_F(CameraTest, RaysAndTheProjectionAgreeWithScreenPoints) {
    Screen::SetNativeSize(200, 100);
    const Vector3 point{1, 0, 2};
    // 0 leaves both options off, 1 is orthographic, 2 uses the shifted lens.
    for (const int lens : {0, 1, 2}) {
        const Ref<Camera> camera = AddCamera();
        camera->Orthographic = lens == 1;
        camera->Lens.IsUsed = lens == 2;
        camera->Lens.Shift = {0.1f, -0.2f};
        camera->GetTransform()->SetPosition({3, 6, -5});
        camera->GetTransform()->LookAt({});

        const Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(point).XY());
        EXPECT_LT(Distance(ray.GetPoint(Plane{}.Raycast(ray).value()), point), 0.01f) << lens;
        // Clip coordinates run from -1 to 1, so adding one and halving gives the viewport's 0 to
        // 1.
        const Vector2 clip = (camera->Projection() * camera->WorldToView()).ProjectPoint(point).XY();
        EXPECT_LT(Distance((clip + Vector2::One()) / 2, camera->WorldToViewportPoint(point).XY()), 0.001f)
            << lens;
    }
}

TEST_F(CameraTest, TheResolutionFollowsTheWindowUpToItsLimit) {
    Screen::SetNativeSize(2340, 1080);
    Screen::SetResolution(1560, 720);
    EXPECT_EQ(Screen::Size(), Vector2(1560, 720));
    Screen::SetNativeSize(800, 600);
    EXPECT_EQ(Screen::Size(), Vector2(800, 600));
}

}  // namespace
}  // namespace Engine
