#include <algorithm>
#include <functional>
#include <string>

#include "drawing_fixture.h"
#include "engine/render/gl/frame.h"
#include "engine/render/light.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/render_counters.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen_cover.h"
#include "support/allocation_count.h"

namespace Engine {
namespace {

int CountDifferentPixels(const Bitmap& one, const Bitmap& other) {
    EXPECT_EQ(one.Pixels().size(), other.Pixels().size());
    int count = 0;
    for (size_t pixel = 0; pixel < std::min(one.Pixels().size(), other.Pixels().size()); ++pixel) {
        count += one.Pixels()[pixel] == other.Pixels()[pixel] ? 0 : 1;
    }
    return count;
}

/// A world with a lit ball, a textured quad and a canvas, drawn once.
class FrameReuse : public DrawingFixture {
protected:
    FrameReuse()
        : _camera(AddCamera()),
          _ball(AddSolid("sphere radius=2", "lit color=#f00 gloss=0 rim=#0000")),
          _quad(AddSolid("quad size=2", "unlit", {3, 3, 0})),
          _picture(Art::TextureOf("rect fill=#0f0")) {
        _quad->SharedMaterial()->SetMainTexture(_picture);
        _canvas.list.Add(Quad({0, 0, 20, 20}), {}, Color::Blue(), nullptr);
        TakeScreenshot();
    }

    /// Whether the next frame was drawn, rather than the last one shown again.
    static bool IsDrawnAgain() {
        const int64_t drawn = RenderStats::FramesDrawn();
        TakeScreenshot();
        EXPECT_EQ(Gl::WasFrameReused(), RenderStats::FramesDrawn() == drawn);
        return RenderStats::FramesDrawn() > drawn;
    }

    Ref<Camera> _camera;
    Ref<MeshRenderer> _ball;
    Ref<MeshRenderer> _quad;
    Ref<Texture> _picture;
};

TEST_F(FrameReuse, AFrameIsDrawnAgainOnlyWhenSomethingInItHasChanged) {
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"the camera moves", [&] { _camera->GetTransform()->SetPosition({0, 0, -6}); }},
        {"the camera's lens", [&] { _camera->FieldOfView = 80; }},
        {"the camera's background", [&] { _camera->BackgroundColor = Color::Yellow(); }},
        {"a model moves", [&] { _ball->GetTransform()->SetPosition({-1, 0, 0}); }},
        {"a model hides", [&] { _quad->SetEnabled(false); }},
        {"a model shows", [&] { _quad->SetEnabled(true); }},
        {"a material's colour", [&] { _ball->SharedMaterial()->SetColor("_Color", Color::Cyan()); }},
        {"a renderer's own value", [&] { _ball->PropertyBlock().SetFloat("_Opacity", 0.5f); }},
        {"a picture's pixels", [&] { _picture->EditPixels(); }},
        {"a mesh's shape", [&] { _ball->SetMesh(Art::MeshOf("box size=2")); }},
        {"a canvas's widgets",
         [&] {
             _canvas.list.Clear();
             _canvas.list.Add(Quad({0, 0, 30, 20}), {}, Color::Blue(), nullptr);
         }},
        {"a canvas's place", [&] { _canvas.placement.toWorld = Matrix4::Translate({5, 0, 0}); }},
        {"a light", [&] { SceneObject::Create("Sun")->AddComponent<Light>(); }},
        {"the fog", [&] { RenderSettings::Current().FogColor = Color::Magenta(); }},
        {"a grading volume",
         [&] { SceneObject::Create("Volume")->AddComponent<PostProcessVolume>()->Vignette = 1; }},
        {"a global value",
         [&] { Shader::SetGlobalColor(Shader::PropertyToId("_ScrimColor"), Color::Green()); }},
        {"the screen's size", [&] { Screen::SetNativeSize(120, 100); }},
        {"a camera draws into a texture", [&] { AddCamera()->SetTargetTexture(New<RenderTexture>(16, 16)); }},
    };
    EXPECT_FALSE(IsDrawnAgain());
    for (const auto& [change, make] : changes) {
        make();
        EXPECT_TRUE(IsDrawnAgain()) << change;
        EXPECT_FALSE(IsDrawnAgain()) << "nothing changed after " << change;
    }
    // Setting a value to what it is already changes nothing.
    _ball->SharedMaterial()->SetColor("_Color", Color::Cyan());
    _camera->GetTransform()->SetPosition(_camera->GetTransform()->Position());
    EXPECT_FALSE(IsDrawnAgain());
}

TEST_F(FrameReuse, AFrameShownAgainIsTheSamePicture) {
    const Bitmap first = TakeScreenshot();
    const Bitmap again = TakeScreenshot();
    ASSERT_TRUE(Gl::WasFrameReused());
    EXPECT_TRUE(std::ranges::equal(first.Pixels(), again.Pixels()));
    EXPECT_THAT(again.Pixel(10, 10), IsNear(Color::Blue()));
}

// A widget that changes on a canvas over the screen has only the pixels that it covers, before and after,
// drawn again. The rest of the picture is the last frame's, and all of it comes out as a frame drawn whole.
TEST_F(FrameReuse, AChangedWidgetHasOnlyItsPartOfTheScreenDrawnAgain) {
    const Rect whole{0, 0, 100, 100};
    const Bitmap behind = TakeScreenshot();
    const Ref<Texture> badge = Art::TextureOf("rect fill=#fff");
    const auto show = [&](const Rect& place, Color tint) {
        _canvas.list.Clear();
        _canvas.list.Add(Quad({0, 0, 20, 20}), {}, Color::Blue(), nullptr);
        _canvas.list.Add(Quad(place), {}, tint, badge);
    };
    Rect shown{60, 60, 10, 10};
    show(shown, Color::Red());
    TakeScreenshot();
    EXPECT_EQ(Gl::LastDrawnArea(), whole) << "a canvas with a widget more is drawn whole";

    const struct {
        const char* change;
        Rect place;
        Color tint;
    } changes[] = {
        {"its colour", {60, 60, 10, 10}, Color::Green()},
        {"its place", {70, 30, 12, 8}, Color::Green()},
        {"both", {20, 70, 10, 10}, Color::Yellow()},
    };
    for (const auto& [change, place, tint] : changes) {
        show(place, tint);
        const Bitmap picture = TakeScreenshot();
        const Rect drawn = Gl::LastDrawnArea();
        EXPECT_EQ(drawn.Intersection(shown.Union(place)), shown.Union(place)) << change;
        EXPECT_LT(drawn.width * drawn.height, shown.Union(place).width * shown.Union(place).height + 800)
            << change;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const Vector2 pixel{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // Its edges may be smoothed.
                const auto isWithin = [&pixel](const Rect& rect, float by) {
                    return Rect{rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by}.Contains(
                        pixel);
                };
                if (isWithin(place, -1)) {
                    EXPECT_EQ(picture.Pixel(x, y), Color32(tint)) << change << " at " << x << ", " << y;
                } else if (!isWithin(place, 1)) {
                    EXPECT_EQ(picture.Pixel(x, y), behind.Pixel(x, y)) << change << " at " << x << ", " << y;
                }
            }
        }
        shown = place;
    }
}

// A model that changes has only the pixels that it may cover, before and after, drawn again, and the picture
// is what a frame drawn whole shows. A change of the camera, or of which models there are, has the whole
// drawn again.
TEST_F(FrameReuse, AChangedModelHasOnlyItsPartOfTheScreenDrawnAgain) {
    const Rect whole{0, 0, 100, 100};
    const auto drawnWhole = [] {
        // A picture of another size is drawn whole, and so is the one after it, at the size before.
        Screen::SetNativeSize(102, 100);
        TakeScreenshot();
        Screen::SetNativeSize(100, 100);
        Bitmap picture = TakeScreenshot();
        EXPECT_EQ(Gl::LastDrawnArea(), (Rect{0, 0, 100, 100}));
        return picture;
    };
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"a colour", [&] { _quad->SharedMaterial()->SetColor("_Color", Color::Cyan()); }},
        {"a place", [&] { _quad->GetTransform()->SetPosition({2.5f, 3, 0}); }},
        {"a picture's pixels", [&] { _picture->EditPixels(); }},
    };
    for (const auto& [change, make] : changes) {
        make();
        const Bitmap partlyDrawn = TakeScreenshot();
        const Rect drawn = Gl::LastDrawnArea();
        EXPECT_FALSE(drawn.IsEmpty()) << change;
        // The quad is two units across where the camera sees ten.
        EXPECT_LT(drawn.width * drawn.height, 40 * 40) << change;
        EXPECT_EQ(CountDifferentPixels(partlyDrawn, drawnWhole()), 0) << change;
    }
    _ball->GetTransform()->SetPosition({0.5f, 0, 0});
    TakeScreenshot();
    EXPECT_LT(Gl::LastDrawnArea().width, 100) << "a model that moves";
    _quad->SetEnabled(false);
    TakeScreenshot();
    EXPECT_EQ(Gl::LastDrawnArea(), whole) << "a model hides";
    _camera->GetTransform()->SetPosition({0, 0, -6});
    TakeScreenshot();
    EXPECT_EQ(Gl::LastDrawnArea(), whole) << "the camera moves";
    TakeScreenshot();
    EXPECT_TRUE(Gl::LastDrawnArea().IsEmpty()) << "nothing changed";
}

// A canvas in the world, as a map's tiles on their camera's canvas: a widget that moves, as a tile bobs, has
// only its part of the screen drawn again, and the picture is what a frame drawn whole shows.
TEST_F(FrameReuse, AWidgetThatMovesOnACanvasInTheWorldHasOnlyItsPartOfTheScreenDrawnAgain) {
    // A hundred units of the canvas are eight of the world, so eight pixels where the camera sees ten.
    _canvas.placement.space = CanvasPlacement::Space::World;
    _canvas.placement.toWorld = Matrix4::Translate({-4, -4, 0}) * Matrix4::Scale({0.08f, 0.08f, 1});
    const Ref<Texture> tile = Art::TextureOf("rect fill=#fff");
    const auto show = [&](float bob) {
        _canvas.list.Clear();
        _canvas.list.Add(Quad({0, 0, 100, 100}), {}, Color::Blue(), nullptr);
        _canvas.list.Add(Quad({60, 60 + bob, 10, 10}), {}, Color::Yellow(), tile);
    };
    show(0);
    TakeScreenshot();
    for (const float bob : {2.0f, 5.0f, -3.0f}) {
        show(bob);
        const Bitmap partlyDrawn = TakeScreenshot();
        const Rect drawn = Gl::LastDrawnArea();
        EXPECT_FALSE(drawn.IsEmpty()) << bob;
        EXPECT_LT(drawn.width * drawn.height, 20 * 20) << bob;
        Screen::SetNativeSize(102, 100);
        TakeScreenshot();
        Screen::SetNativeSize(100, 100);
        EXPECT_EQ(CountDifferentPixels(partlyDrawn, TakeScreenshot()), 0) << bob;
    }
}

// A camera that draws into a texture, as a reward's on a map's tile, draws again only once what it sees has
// moved: a frame drawn for a widget of the canvas leaves the texture's picture as it was.
TEST_F(FrameReuse, ATextureCameraDrawsOnlyOnceWhatItSeesHasMoved) {
    const auto texture = New<RenderTexture>(32, 32);
    AddCamera()->SetTargetTexture(texture);
    _canvas.list.Add(Quad({70, 70, 30, 30}), {}, Color::White(), texture);
    TakeScreenshot();
    const auto ballDraws = [&](const std::function<void()>& change) {
        change();
        int draws = 0;
        RenderStats::WatchShares(
            [&](const DrawnShare& share) { draws += share.renderer == _ball.Get() ? 1 : 0; });
        EXPECT_TRUE(IsDrawnAgain());
        RenderStats::WatchShares(nullptr);
        return draws;
    };
    const int whenAWidgetChanged = ballDraws([&] {
        _canvas.list.Clear();
        _canvas.list.Add(Quad({0, 0, 10, 10}), {}, Color::Green(), nullptr);
        _canvas.list.Add(Quad({70, 70, 30, 30}), {}, Color::White(), texture);
    });
    const int whenTheBallMoved = ballDraws([&] { _ball->GetTransform()->SetPosition({0.5f, 0, 0}); });
    EXPECT_EQ(whenAWidgetChanged + 1, whenTheBallMoved);
}

TEST_F(FrameReuse, ATextureThatScrollsByItselfIsDrawnEveryFrame) {
    _quad->SharedMaterial()->SetVector("_Scroll", {0.5f, 0, 0, 0});
    EXPECT_TRUE(IsDrawnAgain());
    _runtime.Step();
    EXPECT_TRUE(IsDrawnAgain());
    _quad->SharedMaterial()->SetVector("_Scroll", {0, 0, 0, 0});
    EXPECT_TRUE(IsDrawnAgain());
    _runtime.Step();
    EXPECT_FALSE(IsDrawnAgain());
}

TEST_F(FrameReuse, AFrameWithAMovingModelIsDrawnWithoutAllocating) {
    for (int light = 0; light < 3; ++light) {
        SceneObject::Create("Lamp")->AddComponent<Light>()->Kind = LightType::Point;
    }
    for (int model = 0; model < 20; ++model) {
        AddSolid("box", "unlit color=#888 blend=transparent", {model * 0.2f - 2, 0, model * 0.1f});
    }
    // The first frames make the driver's copies of the meshes and fill the frame's plan.
    constexpr int WARM_UP_FRAMES = 3;
    for (int frame = 0; frame < WARM_UP_FRAMES + 10; ++frame) {
        _ball->GetTransform()->SetPosition({static_cast<float>(frame) * 0.01f, 0, 0});
        const int64_t before = AllocationCount();
        const int64_t drawn = RenderStats::FramesDrawn();
        Gl::DrawFrame();
        EXPECT_EQ(RenderStats::FramesDrawn(), drawn + 1);
        if (frame >= WARM_UP_FRAMES) {
            EXPECT_EQ(AllocationCount(), before) << "frame " << frame;
        }
    }
}

// Particles are baked into their mesh again in every frame, their corners joined the same way while their
// count stays: only the vertices go to the driver then, and the indices too when there are more of them.
TEST_F(FrameReuse, AShapeRefilledWithItsCornersJoinedAsBeforeSendsOnlyItsVertices) {
    const Ref<Mesh> sparks = New<Mesh>();
    const Ref<MeshRenderer> renderer = AddSolid("quad", "unlit color=#ff0");
    renderer->SetMesh(sparks);
    const auto fill = [&](int quads, float x) {
        MeshData& data = sparks->Edit();
        data.Clear();
        for (int quad = 0; quad < quads; ++quad) {
            const auto corner = [&](float u, float v) {
                return MeshVertex{.position = {x + u * 0.5f, static_cast<float>(quad) + v * 0.5f + 3, 0}};
            };
            data.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
        }
    };
    const struct {
        int quads;
        int uploads;
    } frames[] = {{2, 2}, {2, 1}, {2, 1}, {3, 2}, {1, 1}, {3, 1}};
    float x = -4;
    for (const auto& frame : frames) {
        fill(frame.quads, x += 0.5f);
        const Bitmap picture = TakeScreenshot();
        EXPECT_EQ(RenderStats::LastFrame().bufferUploads, frame.uploads) << frame.quads << " at " << x;
        const Vector3 seen = Camera::Main()->WorldToScreenPoint({x + 0.25f, 3.25f, 0});
        EXPECT_THAT(picture.Pixel(static_cast<int>(seen.x), static_cast<int>(seen.y)),
                    IsNear(Color::Yellow()))
            << x;
    }
}

// A canvas that covers the whole screen, as a still of it does, hides the world and the canvases beneath it:
// they are not drawn, and their changes draw nothing again.
TEST_F(FrameReuse, WhatACanvasOverTheWholeScreenHidesIsNotDrawn) {
    PlainCanvas cover;
    cover.placement.sortingOrder = 1;
    ScreenCover::Set(&cover);
    cover.list.Add(Quad({0, 0, 100, 100}), {}, Color::White(), nullptr);
    ASSERT_TRUE(IsDrawnAgain());
    EXPECT_EQ(RenderStats::LastFrame().drawCalls, 1) << "only the cover is drawn";
    EXPECT_THAT(TakeScreenshot().Pixel(50, 50), IsNear(Color::White()));

    _ball->GetTransform()->SetPosition({-1, 0, 0});
    EXPECT_FALSE(IsDrawnAgain()) << "a model that moved beneath it";
    _canvas.list.Clear();
    _canvas.list.Add(Quad({0, 0, 30, 20}), {}, Color::Blue(), nullptr);
    EXPECT_FALSE(IsDrawnAgain()) << "a canvas that changed beneath it";

    ScreenCover::Set(nullptr);
    cover.placement.sortingOrder = -1;
    EXPECT_TRUE(IsDrawnAgain());
    EXPECT_GT(RenderStats::LastFrame().drawCalls, 2) << "what it hid is drawn again once it hides nothing";
}

}  // namespace
}  // namespace Engine
