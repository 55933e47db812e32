#include "drawing_fixture.h"
#include "engine/render/light.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/reflection_probe.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/text/text_layout.h"

namespace Engine {
namespace {

using Drawing = DrawingFixture;

Color Center() {
    return TakeScreenshot().Pixel(50, 50);
}

TEST_F(Drawing, CanvasesBlendClipAndMask) {
    DrawList& list = _canvas.list;
    list.Add(Quad({0, 0, 100, 20}), {}, Color::Red(), nullptr);
    list.Add(Quad({50, 0, 50, 20}), {}, Color::Blue().WithAlpha(0.5f), nullptr);
    list.PushClip({0, 20, 30, 80});
    list.Add(Quad({0, 0, 100, 40}), {}, Color::Green(), nullptr);
    list.PopClip();
    list.PushMask(Quad({0, 50, 50, 50}), {}, Art::TextureOf("circle"));
    list.PushMask(Quad({0, 50, 25, 50}), {}, nullptr);
    list.Add(Quad({0, 0, 100, 100}), {}, Color::Yellow(), nullptr);
    list.PopMask();
    list.Add(Quad({35, 0, 65, 100}), {}, Color::Cyan(), nullptr);
    list.PopMask();
    list.Add(Quad({80, 80, 20, 20}), {}, Color::Cyan(), Art::TextureOf("rect fill=#f00"),
             Art::MaterialOf("grayscale"));

    const Bitmap picture = TakeScreenshot();
    const std::tuple<int, int, Color> expected[] = {{10, 10, Color::Red()},    {70, 10, {0.5f, 0, 0.5f}},
                                                    {10, 30, Color::Green()},  {40, 30, Color::Black()},
                                                    {15, 75, Color::Yellow()}, {2, 52, Color::Black()},
                                                    {30, 75, Color::Black()},  {42, 75, Color::Cyan()},
                                                    {60, 75, Color::Black()},  {90, 90, {0.3f, 0.3f, 0.3f}}};
    for (const auto& [x, y, color] : expected) {
        EXPECT_THAT(picture.Pixel(x, y), IsNear(color)) << x << ", " << y;
    }

    list.Clear();
    list.Add(Quad({0, 0, 100, 100}), {}, Color::White(), nullptr);
    EXPECT_THAT(Center(), IsNear(Color::White()));
}

TEST_F(Drawing, TextHasItsColourInsideItsOutline) {
    TextLayout layout;
    layout.SetText("<color=red>l</color>");
    layout.SetStyle({.size = 100,
                     .bold = true,
                     .horizontal = HorizontalTextAlignment::Center,
                     .vertical = VerticalTextAlignment::Middle});
    layout.SetBox({0, 0, 100, 100});
    std::vector<TextMeshPart> parts;
    layout.BuildMesh({.outlineColor = Color::Blue(), .outlineWidth = 0.1f}, parts);
    for (const TextMeshPart& part : parts) {
        _canvas.list.Add(part.mesh, {}, Color::White(), part.texture);
    }

    const Bitmap picture = TakeScreenshot();
    EXPECT_THAT(picture.Pixel(50, 50), IsNear(Color::Red()));
    EXPECT_THAT(picture.Pixel(62, 50), IsNear(Color::Blue()));
    EXPECT_THAT(picture.Pixel(72, 50), IsNear(Color::Black()));
}

TEST_F(Drawing, TheWorldIsSortedCulledAndWhereTheCameraSays) {
    const Ref<Camera> camera = AddCamera();
    camera->BackgroundColor = Color::Blue();
    camera->CullingMask = LayerMask::Of(Layers::DEFAULT);
    AddSolid("quad size=1,4", "unlit color=#00f blend=additive", {0, 0, -2});
    AddSolid("box size=2", "unlit color=#f00");
    AddSolid("quad size=8", "unlit color=#0f0", {0, 0, 3});
    AddSolid("quad size=20", "unlit", {0, 0, -3})->GetSceneObject()->SetLayer(Layers::UI);
    AddSolid("sphere", "unlit color=#ff0", {3, 2, 0});

    const Bitmap picture = TakeScreenshot();
    const Vector3 ball = camera->WorldToScreenPoint({3, 2, 0});
    EXPECT_THAT(picture.Pixel(50, 50), IsNear(Color::Magenta()));
    EXPECT_THAT(picture.Pixel(40, 50), IsNear(Color::Red()));
    EXPECT_THAT(picture.Pixel(30, 50), IsNear(Color::Green()));
    EXPECT_THAT(picture.Pixel(5, 5), IsNear(Color::Blue()));
    EXPECT_THAT(picture.Pixel(static_cast<int>(ball.x), static_cast<int>(ball.y)), IsNear(Color::Yellow()));
}

TEST_F(Drawing, SceneryTakesLightFogScrimAndGrading) {
    AddCamera();
    AddSolid("sphere radius=3", "lit color=#f00 gloss=0 rim=#0000");
    const auto sun = SceneObject::Create("Sun")->AddComponent<Light>();
    sun->GetTransform()->LookAt(Vector3::Right());
    const Bitmap lit = TakeScreenshot();
    EXPECT_GT(lit.Pixel(20, 50).r, lit.Pixel(80, 50).r + 60);

    const auto lighting = SceneObject::Create("Lighting")->AddComponent<SceneLighting>();
    lighting->Fog = true;
    lighting->FogColor = Color::Yellow();
    lighting->FogStart = 0;
    lighting->FogEnd = 1;
    EXPECT_THAT(Center(), IsNear(Color::Yellow()));

    Shader::SetGlobalColor(Shader::PropertyToId("_ScrimColor"), Color::Green());
    EXPECT_THAT(Center(), IsNear(Color::Green()));

    SceneObject::Create("Volume")->AddComponent<PostProcessVolume>()->Saturation = 0;
    EXPECT_THAT(Center(), IsNear(Color{0.59f, 0.59f, 0.59f}));
}

TEST_F(Drawing, AnOwnMaterialChangesOneRendererAlone) {
    AddCamera();
    const auto changed = AddSolid("quad size=2", "unlit color=#f00");
    AddSolid("quad size=2", "unlit", {3, 0, 0})->SetSharedMaterial(changed->SharedMaterial());
    changed->OwnMaterial()->SetFloat("_Opacity", 0.5f);

    const Bitmap picture = TakeScreenshot();
    EXPECT_THAT(picture.Pixel(50, 50), IsNear(Color{0.5f, 0, 0}));
    EXPECT_THAT(picture.Pixel(80, 50), IsNear(Color::Red()));

    changed->PropertyBlock().SetFloat("_DissolveAmount", 1);
    EXPECT_THAT(Center(), IsNear(Color::Black()));
}

TEST_F(Drawing, AnOverlayCameraDrawsOverItsBaseOnlyInTheStack) {
    const Ref<Camera> base = AddCamera();
    AddSolid("quad", "unlit color=#f00", {0, 0, -4});
    const Ref<Camera> overlay = AddCamera();
    overlay->IsOverlay = true;
    overlay->CullingMask = LayerMask::None();
    _canvas.placement = {.space = CanvasPlacement::Space::Camera, .camera = overlay};
    _canvas.list.Add(Quad({-1, -1, 2, 2}), {}, Color::Green(), nullptr);
    EXPECT_THAT(Center(), IsNear(Color::Red()));

    base->Stack.push_back(overlay);
    EXPECT_THAT(Center(), IsNear(Color::Green()));
}

TEST_F(Drawing, ACanvasShowsWhatACameraDrawsIntoATexture) {
    const auto texture = New<RenderTexture>(32, 32);
    _canvas.list.Add(Quad({0, 0, 100, 100}), {}, Color::Blue(), nullptr);
    _canvas.list.Add(Quad({0, 0, 100, 100}), {}, Color::White(), texture);
    EXPECT_THAT(Center(), IsNear(Color::Blue()));

    AddCamera()->SetTargetTexture(texture);
    AddSolid("quad size=4", "unlit color=#f00", {0, 3, 0});
    const Bitmap picture = TakeScreenshot();
    EXPECT_THAT(picture.Pixel(50, 80), IsNear(Color::Red()));
    EXPECT_THAT(picture.Pixel(50, 20), IsNear(Color::Blue()));
    EXPECT_THAT(texture->ReadPixels().Pixel(16, 4), IsNear(Color::Clear()));
}

TEST_F(Drawing, AMirrorShowsWhatItsProbeSees) {
    AddCamera();
    AddSolid("quad size=10", "lit reflect=1 rim=#0000");
    AddSolid("quad size=8", "unlit color=#0f0", {5, 5, -10});
    SceneObject::Create("Probe")->AddComponent<ReflectionProbe>();

    const Bitmap picture = TakeScreenshot();
    EXPECT_THAT(picture.Pixel(75, 75), IsNear(Color::Green()));
    EXPECT_THAT(picture.Pixel(25, 75), IsNear(Color::Black()));
    EXPECT_THAT(picture.Pixel(75, 25), IsNear(Color::Black()));
}

TEST_F(Drawing, WidgetsAreBatchedByTextureUnlessTheyOverlap) {
    const Ref<Texture> panel = Art::TextureOf("panel");
    const Ref<Texture> icon = Art::TextureOf("star");
    DrawList& list = _canvas.list;
    for (int tile = 0; tile < 1000; ++tile) {
        const Matrix4 place = Matrix4::Translate(Vector3(tile % 40, tile / 40, 0) * 10);
        list.Add(Quad({0, 0, 9, 9}), place, Color::White(), panel);
        list.Add(Quad({2, 2, 5, 5}), place, Color::White(), icon);
    }
    const size_t gridBatches = list.Batches().size();
    EXPECT_LE(gridBatches, 4);

    list.Add(Quad({0, 0, 400, 400}), {}, Color::White(), panel);
    EXPECT_EQ(list.Batches().size(), gridBatches + 1);
}

}  // namespace
}  // namespace Engine
