#include "engine/animation/particles/particle_system.h"

#include "engine/animation/line_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/gl/frame.h"
#include "engine/render/material.h"
#include "engine/render/render_counters.h"
#include "engine/render/render_texture.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "support/allocation_count.h"
#include "support/engine/motion_test.h"

namespace Engine {
namespace {

class ParticleSystemTest : public MotionTest {
protected:
    Ref<ParticleSystem> _system = _root->AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountWhateverTheFrameLength) {
    _system->Duration = 0.3f;
    _system->Lifetime = 100;
    _system->Bursts = Parsed<ParticleBursts>("0:1:34:0.00294 0.1:1:33:0.00303 0.2:1:33:0.00303");
    for (const float frameS : {0.007f, 0.1f, 0.33f}) {
        _system->Stop(ParticleSystem::StopMode::Clear);
        _system->Play();
        for (int frame = 0; frame < 50; ++frame) {
            _runtime.Step(frameS);
        }
        EXPECT_EQ(_system->ParticleCount(), 100) << frameS;
    }
}

// Room is made for the peak ahead of a fight, so a steady rate must never go past it, whatever the frame
// length.
TEST_F(ParticleSystemTest, ASteadyRateNeverHasMoreParticlesAliveThanItsPeak) {
    _system->Loop = true;
    _system->Rate = 180;
    _system->Lifetime = 0.12f;
    for (const float frameS : {1 / 60.0f, 1 / 30.0f, 0.1f, 1 / 3.0f}) {
        _system->Stop(ParticleSystem::StopMode::Clear);
        _system->Play();
        int most = 0;
        for (int frame = 0; frame < 60; ++frame) {
            _runtime.Step(frameS);
            most = std::max(most, _system->ParticleCount());
        }
        EXPECT_GT(most, 0) << frameS;
        EXPECT_LE(most, _system->PeakParticleCount()) << frameS;
    }
}

TEST_F(ParticleSystemTest, PlaysAndStopsWithItsChildrenAndLetsParticlesFinish) {
    const Ref<ParticleSystem> child = AddChild("Child")->AddComponent<ParticleSystem>();
    _system->Loop = child->Loop = true;
    _system->Rate = child->Rate = 16;
    _system->IsEmissionEnabled = false;
    child->MaxParticles = 10;
    _system->Play();
    Run(2.5f);
    EXPECT_EQ(_system->ParticleCount(), 0);
    EXPECT_EQ(child->ParticleCount(), 10);

    _system->Stop();
    EXPECT_TRUE(child->IsPlaying());
    Run(1.25f);
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesStayAboveThePlaneAndReachTheAttractor) {
    _system->Space = ParticleSystem::SimulationSpace::World;
    _system->Lifetime = 100;
    _system->Speed = 5;
    _system->Gravity = 10;
    _system->CollisionPlane = AddChild("Floor", {0, -1, 0})->GetTransform();
    _system->Emit(20);
    Run(4);
    for (const ParticleSystem::Particle& particle : _system->Particles()) {
        EXPECT_NEAR(particle.Position.y, -1, 0.05f);
    }

    int arrivals = 0;
    _system->Triggered.Add({Unowned, [&] {
                                for (ParticleSystem::Particle& particle : _system->Particles()) {
                                    arrivals += particle.IsInTrigger ? 1 : 0;
                                    particle.RemainingS *= particle.IsInTrigger ? 0 : 1;
                                }
                            }});
    _system->Gravity = 0;
    _system->Attractor = AddChild("Goal", {30, 30, 0})->GetTransform();
    _system->Attraction = 100;
    _system->TriggerRadius = 1;
    Run(3);
    EXPECT_EQ(arrivals, 20);
    EXPECT_FALSE(_system->IsPlaying());
}

// A visual made ready with its battle plays and is drawn for the first time in the middle of the fight.
TEST_F(ParticleSystemTest, ASystemMadeReadyAllocatesNothingAtItsFirstPlayAndDrawing) {
    const Ref<Camera> camera = AddChild("Camera", {0, 0, -10})->AddComponent<Camera>();
    _system->Bursts = Parsed<ParticleBursts>("0:1:24:0.01");
    _system->Lifetime = 1;
    _system->Reserve();
    _runtime.Step(0.1f);
    const int64_t before = AllocationCount();
    _system->Play();
    _runtime.Step(0.1f);
    const Renderer::Geometry drawn = _system->GeometryFor(*camera);
    EXPECT_EQ(AllocationCount() - before, 0);
    ASSERT_NE(drawn.sprites, nullptr);
    EXPECT_EQ(drawn.sprites->SlotsInUse(), static_cast<size_t>(_system->ParticleCount()));
    EXPECT_GT(_system->ParticleCount(), 0);

    // Baked, as one that a plane bounces does.
    _system->Stop(ParticleSystem::StopMode::Clear);
    _system->CollisionPlane = AddChild("Floor", {0, -100, 0})->GetTransform();
    _system->Play();
    _runtime.Step(0.1f);
    const int64_t beforeBaking = AllocationCount();
    const Renderer::Geometry baked = _system->GeometryFor(*camera);
    EXPECT_EQ(AllocationCount() - beforeBaking, 0);
    ASSERT_NE(baked.mesh, nullptr);
    EXPECT_EQ(baked.mesh->Data().vertices.size(), 4u * static_cast<size_t>(_system->ParticleCount()));
}

/// How many pixels are red, and where they are on average.
std::pair<int, Vector2> RedPixelsOf(const Bitmap& picture) {
    int count = 0;
    Vector2 sum;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Color32 pixel = picture.Pixel(x, y);
            if (pixel.r > 128 && pixel.g < 64) {
                ++count;
                sum += Vector2{static_cast<float>(x), static_cast<float>(y)};
            }
        }
    }
    return {count, count > 0 ? sum / static_cast<float>(count) : Vector2{}};
}

// Sparks that fly by their start, speed, gravity and drag alone are moved by the vertex program: they go to
// the driver once, as they are born, and the frames after send nothing while they rise and fall, where the
// baked ones would be. One that ends before its time is hidden with one upload.
TEST_F(ParticleSystemTest, SparksThatFlyByThemselvesGoToTheDriverOnlyAtTheirBirth) {
    AddChild("Camera", {0, 0, -10})->AddComponent<Camera>()->BackgroundColor = Color::Black();
    _system->StartColor = Parsed<ParticleColor>("#f00");
    _system->ColorOverLife = Curve("#fff");
    _system->Shape = EmitterShape::Box;
    _system->Box = Vector3::Zero();
    // One speed for both, so that how far they fly hangs on no draw.
    _system->Speed = {3, 3};
    _system->Gravity = 4;
    _system->Drag = 0.5f;
    _system->Lifetime = 5;
    _system->StartSize = 0.5f;
    _system->Bursts = Parsed<ParticleBursts>("0:2");
    _system->Reserve();
    Gl::DrawFrame();
    _system->Play();
    _runtime.Step(0.02f);
    Gl::DrawFrame();
    ASSERT_TRUE(_system->IsDrawnAsSprites());
    EXPECT_EQ(RenderStats::LastFrame().bufferUploads, 1) << "the burst";

    const Vector2 firstAt = RedPixelsOf(TakeScreenshot()).second;
    Vector2 last = firstAt;
    constexpr float FRAME_S = 1.0f / 60;
    for (int frame = 0; frame < 30; ++frame) {
        _runtime.Step(FRAME_S);
        const auto [count, center] = RedPixelsOf(TakeScreenshot());
        EXPECT_EQ(RenderStats::LastFrame().bufferUploads, 0) << frame;
        EXPECT_GT(count, 0) << frame;
        EXPECT_NE(center, last) << frame;
        last = center;
    }

    const auto [sprites, spritesAt] = RedPixelsOf(TakeScreenshot());
    _system->CollisionPlane = AddChild("Floor", {0, -100, 0})->GetTransform();
    ASSERT_FALSE(_system->IsDrawnAsSprites());
    const auto [baked, bakedAt] = RedPixelsOf(TakeScreenshot());
    EXPECT_NEAR(sprites, baked, baked / 10 + 2);
    // The baked ones fly by steps of a frame, which fall behind the exact flight by a little.
    EXPECT_LT(Distance(spritesAt, bakedAt), 2.5f);
    EXPECT_GT(Distance(spritesAt, firstAt), 20) << "they have flown";
    _system->CollisionPlane = nullptr;

    _system->Particles()[0].RemainingS = 0;
    _runtime.Step(FRAME_S);
    const int left = RedPixelsOf(TakeScreenshot()).first;
    EXPECT_EQ(RenderStats::LastFrame().bufferUploads, 1) << "the one ended is hidden";
    EXPECT_EQ(_system->ParticleCount(), 1);
    EXPECT_LT(left, sprites);
}

// A heal's sparks, whose picture is painted: made ready with the battle, they first show mid-fight with a
// picture that is painted and at the driver already.
TEST_F(ParticleSystemTest, ASystemMadeReadyShowsItsPictureWithoutPaintingOrUploadingIt) {
    const Ref<Camera> camera = AddChild("Camera", {0, 0, -10})->AddComponent<Camera>();
    int paintings = 0;
    const Ref<Material> material = New<Material>();
    material->SetMainTexture(New<Texture>(16, 16, [&paintings] {
        ++paintings;
        return Bitmap(16, 16, Color32{255, 255, 255, 255});
    }));
    _system->SetSharedMaterial(material);
    _system->Bursts = Parsed<ParticleBursts>("0:1:24:0.01");
    _system->Lifetime = 1;
    _system->Reserve();
    EXPECT_EQ(paintings, 1);
    Gl::DrawFrame();

    _system->Play();
    _runtime.Step(0.1f);
    Gl::DrawFrame();
    EXPECT_GT(_system->ParticleCount(), 0);
    EXPECT_EQ(paintings, 1);
    EXPECT_EQ(RenderStats::LastFrame().textureUploads, 0);
}

TEST_F(ParticleSystemTest, ParticlesAndLinesFaceTheCamera) {
    const Ref<Camera> camera = AddChild("Camera", {8, 3, -4})->AddComponent<Camera>();
    camera->GetTransform()->LookAt({});
    camera->BackgroundColor = Color::Black();
    _system->StartColor = Parsed<ParticleColor>("#f00");
    _system->StartSize = 3;
    _system->Emit(1);
    const Ref<LineRenderer> line = AddChild("Line", {0, 3, 0})->AddComponent<LineRenderer>();
    line->Positions = {{0, 0, -3}, {0, 0, 0}, {0, 1, 3}};
    line->Colors = Curve("#0f0");

    const auto pixelAt = [&](Vector3 world) {
        const Vector3 point = camera->WorldToScreenPoint(world);
        return TakeScreenshot().Pixel(static_cast<int>(point.x), static_cast<int>(point.y));
    };
    EXPECT_GT(pixelAt({}).r, 200);
    EXPECT_GT(pixelAt({0, 3, -1}).g, 200);
    _system->IsDrawnInWorld = false;
    EXPECT_EQ(pixelAt({}).r, 0);
}

// A line is built for the view of it: one that stands where it stood, seen as it was, is not built again,
// so that a still scene with lines in it shows its last frame again and sends the driver nothing, also where
// another camera, drawing into a texture, sees it from elsewhere.
TEST_F(ParticleSystemTest, ALineThatNothingMovesIsNotBuiltAgain) {
    const Ref<Camera> camera = AddChild("Camera", {0, 8, -8})->AddComponent<Camera>();
    camera->GetTransform()->LookAt({});
    const Ref<Camera> aside = AddChild("Aside", {8, 2, 0})->AddComponent<Camera>();
    aside->GetTransform()->LookAt({});
    aside->SetTargetTexture(New<RenderTexture>(16, 16));
    const Ref<LineRenderer> line = AddChild("Line")->AddComponent<LineRenderer>();
    line->Positions = {{-3, 0, 0}, {3, 0, 0}};
    Gl::DrawFrame();
    Gl::DrawFrame();

    const int64_t reusedBefore = RenderStats::FramesReused();
    const int64_t allocationsBefore = AllocationCount();
    Gl::DrawFrame();
    EXPECT_EQ(AllocationCount(), allocationsBefore);
    EXPECT_EQ(RenderStats::FramesReused(), reusedBefore + 1) << "the still line's frame is drawn again";
    EXPECT_EQ(RenderStats::LastFrame().bufferUploads, 0);

    const auto drawsAgain = [&](const char* what) {
        const int64_t drawnBefore = RenderStats::FramesDrawn();
        Gl::DrawFrame();
        EXPECT_EQ(RenderStats::FramesDrawn(), drawnBefore + 1) << what;
        EXPECT_GT(RenderStats::LastFrame().bufferUploads, 0) << what;
    };
    line->GetTransform()->SetLocalPosition({0, 0, 1});
    drawsAgain("the line moved");
    line->Colors = Curve("#f00");
    drawsAgain("the line's colour changed");
    camera->GetTransform()->LookAt({0, 0, 1.5f});
    drawsAgain("the camera turned");
}

}  // namespace
}  // namespace Engine
