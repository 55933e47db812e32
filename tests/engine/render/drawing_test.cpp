/*
 * Draws small scenes through the fixture and checks the colours of chosen pixels, for canvases,
 * text, cameras, light, materials, textures and reflections. The last tests look at the draw list
 * itself: how many batches it makes, and whether a list patched in place equals one built from
 * nothing. For these, GiveScene writes one fixed sequence of commands with movable offsets, and
 * Drawn copies a list's result so that two can be compared. Where a test changes its scene between
 * pictures, later checks rest on what the earlier steps left.
 */
#include <array>
#include <optional>
#include <random>
#include <utility>
#include <vector>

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

// Each call takes a new screenshot, so it shows the changes made since the last one.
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
    // The masks nest: the circle fills x 0 to 50, and the inner one keeps only its left half, so
    // yellow shows at (15, 75) but not at (30, 75). Once the inner mask is popped the circle alone
    // still holds, which lets cyan through at (42, 75) and stops it at (60, 75).
    list.PushMask(Quad({0, 50, 50, 50}), {}, Art::TextureOf("circle"));
    list.PushMask(Quad({0, 50, 25, 50}), {}, nullptr);
    list.Add(Quad({0, 0, 100, 100}), {}, Color::Yellow(), nullptr);
    list.PopMask();
    list.Add(Quad({35, 0, 65, 100}), {}, Color::Cyan(), nullptr);
    list.PopMask();
    list.Add(Quad({80, 80, 20, 20}), {}, Color::Cyan(), Art::TextureOf("rect fill=#f00"),
             Art::MaterialOf("grayscale"));

    const Bitmap picture = TakeScreenshot();
    // The point (2, 52) lies in the mask's quad but about 33 pixels from the circle's centre at
    // (25, 75), outside its radius of 25, so it shows that the mask's texture counts and not just
    // its shape. At (90, 90) the red picture goes through the grayscale material, which leaves
    // red's share of brightness, 0.3.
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
    // The tag colours the letter's fill only; the outline keeps its own blue. The upright stroke
    // of the letter stands at the middle of the box, so going right from x = 50 the pixels pass
    // from fill to outline to nothing.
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
    // Added first and nearest of the default layer, yet it has to be blended after the solid box
    // behind it: red plus blue gives the magenta expected at the centre. At distance 3 its half
    // width of 0.5 covers about 8 pixels each way, so x = 40 shows the box alone.
    AddSolid("quad size=1,4", "unlit color=#00f blend=additive", {0, 0, -2});
    AddSolid("box size=2", "unlit color=#f00");
    // At distance 8 this reaches 25 pixels each way, from 25 to 75, while the front of the box, at
    // distance 4, ends at 37.5. Pixel 30 is therefore green, and the centre stays free of green
    // although this quad was added after the box.
    AddSolid("quad size=8", "unlit color=#0f0", {0, 0, 3});
    // It stands 2 units before the camera and would fill the picture; only the culling mask keeps
    // it out.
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
    // The light shines towards positive x, so the left side of the ball is the lit one. Seen from
    // 5 units away, a radius of 3 covers about 37 pixels each way, which puts both x = 20 and x =
    // 80 on the ball.
    sun->GetTransform()->LookAt(Vector3::Right());
    const Bitmap lit = TakeScreenshot();
    EXPECT_GT(lit.Pixel(20, 50).r, lit.Pixel(80, 50).r + 60);

    const auto lighting = SceneObject::Create("Lighting")->AddComponent<SceneLighting>();
    lighting->Fog = true;
    lighting->FogColor = Color::Yellow();
    lighting->FogStart = 0;
    // The nearest point of the ball is 2 units from the camera, past the end of the fog, so
    // nothing but the fog's colour is left. The steps below build on this: the scrim covers the
    // fog, and the grading turns the scrim's green into its brightness, 0.59.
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
    // The material is shared before the other renderer asks for its own. The opacity set below
    // then goes to the copy of one renderer, and the quad at pixel 80 keeps its full red.
    AddSolid("quad size=2", "unlit", {3, 0, 0})->SetSharedMaterial(changed->SharedMaterial());
    changed->OwnMaterial()->SetFloat("_Opacity", 0.5f);

    const Bitmap picture = TakeScreenshot();
    EXPECT_THAT(picture.Pixel(50, 50), IsNear(Color{0.5f, 0, 0}));
    EXPECT_THAT(picture.Pixel(80, 50), IsNear(Color::Red()));

    // A value in the property block belongs to this renderer too; fully dissolved, the quad leaves
    // the black background.
    changed->PropertyBlock().SetFloat("_DissolveAmount", 1);
    EXPECT_THAT(Center(), IsNear(Color::Black()));
}

TEST_F(Drawing, AnOverlayCameraDrawsOverItsBaseOnlyInTheStack) {
    const Ref<Camera> base = AddCamera();
    AddSolid("quad", "unlit color=#f00", {0, 0, -4});
    const Ref<Camera> overlay = AddCamera();
    overlay->IsOverlay = true;
    // The overlay camera sees no layer, so green can come only from the canvas placed on it.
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
    // No camera has drawn into the texture yet, so it is clear and the blue quad beneath shows
    // through.
    EXPECT_THAT(Center(), IsNear(Color::Blue()));

    AddCamera()->SetTargetTexture(texture);
    // The quad spans y from 1 to 5, the upper part of the view. Red at height 80 and blue at 20
    // show that the canvas has the texture the right way up, and that the untouched part of it
    // stays clear.
    AddSolid("quad size=4", "unlit color=#f00", {0, 3, 0});
    const Bitmap picture = TakeScreenshot();
    EXPECT_THAT(picture.Pixel(50, 80), IsNear(Color::Red()));
    EXPECT_THAT(picture.Pixel(50, 20), IsNear(Color::Blue()));
    EXPECT_THAT(texture->ReadPixels().Pixel(16, 4), IsNear(Color::Clear()));
}

TEST_F(Drawing, AMirrorShowsWhatItsProbeSees) {
    AddCamera();
    AddSolid("quad size=10", "lit reflect=1 rim=#0000");
    // This quad is behind the camera, so it can be seen only in the mirror. Pixel (75, 75) is the
    // mirror's point (2.5, 2.5, 0); the ray is thrown back along (2.5, 2.5, -5) and, followed from
    // the probe at the origin, meets z = -10 at (5, 5), the middle of the quad. The other two
    // pixels lead to (-5, 5) and (5, -5), where there is nothing.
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
        // Panels and icons alternate in the list, but tiles are 10 apart and 9 wide, so no tile
        // touches another. All panels may thus be drawn before all icons, which takes a few
        // batches instead of 2000.
        list.Add(Quad({0, 0, 9, 9}), place, Color::White(), panel);
        list.Add(Quad({2, 2, 5, 5}), place, Color::White(), icon);
    }
    const size_t gridBatches = list.Batches().size();
    EXPECT_LE(gridBatches, 4);

    // It has the panels' texture but covers icons added before it, so joining the panels' batch
    // would put it beneath them. It needs a batch of its own.
    list.Add(Quad({0, 0, 400, 400}), {}, Color::White(), panel);
    EXPECT_EQ(list.Batches().size(), gridBatches + 1);
}

// A scene for patching: forty panels in rows of ten with an icon on each, enough for a batch to merge its
// pieces, then a clipped panel with its icon, a masked panel and a last panel. Each place moves one mesh, but
// the last, which moves the clip.
constexpr size_t TILES = 40;
// A place's number is also the order in which its mesh is added: the tiles take 0 to 79, the
// clipped pair 80 and 81, the mask 82, its panel 83 and the last panel 84. The clip has no mesh
// and comes after them as 85.
constexpr size_t CLIPPED = 2 * TILES;
constexpr size_t MASK = CLIPPED + 2;
constexpr size_t LAST = MASK + 2;
constexpr size_t CLIP = LAST + 1;
using ScenePlaces = std::array<Vector2, CLIP + 1>;

constexpr size_t PanelOf(size_t tile) {
    return 2 * tile;
}

constexpr size_t IconOf(size_t tile) {
    return 2 * tile + 1;
}

// The fixture's helper is a protected member, out of reach for GiveScene; within a test the member
// hides this one.
UiMesh Quad(const Rect& rect) {
    UiMesh mesh;
    mesh.AddQuad(rect, {0, 0, 1, 1}, Color::White());
    return mesh;
}

// Whatever the places, the commands are the same in number and order, and only offsets differ. The
// patching tests rely on this when they write the scene over itself.
void GiveScene(DrawList& list, const ScenePlaces& places) {
    const Ref<Texture> panel = Art::TextureOf("panel");
    const Ref<Texture> icon = Art::TextureOf("star");
    const auto at = [&](size_t place) { return Matrix4::Translate(Vector3(places[place])); };
    for (size_t tile = 0; tile < TILES; ++tile) {
        const float x = 10.0f * static_cast<float>(tile % 10);
        const float y = 10.0f * static_cast<float>(tile / 10);
        list.Add(Quad({x, y, 9, 9}), at(PanelOf(tile)), Color::White(), panel);
        list.Add(Quad({x + 2, y + 2, 5, 5}), at(IconOf(tile)), Color::White(), icon);
    }
    // A clip is a plain rectangle without a matrix, so its offset is added to its corner.
    list.PushClip({150 + places[CLIP].x, places[CLIP].y, 30, 30});
    list.Add(Quad({150, 0, 9, 9}), at(CLIPPED), Color::White(), panel);
    list.Add(Quad({152, 2, 5, 5}), at(CLIPPED + 1), Color::White(), icon);
    list.PopClip();
    list.PushMask(Quad({200, 0, 20, 20}), at(MASK), Art::TextureOf("circle"));
    list.Add(Quad({200, 0, 9, 9}), at(MASK + 1), Color::White(), panel);
    list.PopMask();
    list.Add(Quad({250, 0, 9, 9}), at(LAST), Color::White(), panel);
}

/// All that a draw list holds, to compare one with another.
struct Drawn {
    // Textures and materials are compared by identity. The pointers do not keep their objects
    // alive, so compare batches only while the lists they came from still exist.
    struct Batch {
        DrawList::Batch::Kind kind;
        const void* texture;
        const void* material;
        std::optional<Rect> clip;
        int maskDepth;
        Rect bounds;
        std::vector<Rect> pieces;
        std::vector<uint32_t> indices;

        bool operator==(const Batch&) const = default;
    };

    explicit Drawn(const DrawList& list) {
        // Of a vertex only the position is kept, since the moves of the scene change nothing else.
        for (const UiVertex& vertex : list.Vertices()) {
            positions.push_back(vertex.position);
        }
        for (const DrawList::Batch& batch : list.Batches()) {
            batches.push_back({batch.kind, batch.texture.Get(), batch.material.Get(), batch.clip,
                               batch.maskDepth, batch.bounds, batch.pieces, batch.indices});
        }
    }

    /// Which meshes went together, whatever their bounds.
    std::vector<std::vector<uint32_t>> Groups() const {
        std::vector<std::vector<uint32_t>> groups;
        for (const Batch& batch : batches) {
            groups.push_back(batch.indices);
        }
        return groups;
    }

    bool operator==(const Drawn&) const = default;

    std::vector<Vector3> positions;
    std::vector<Batch> batches;
};

// A patched list is batched again only around what moved; it must come out as a list built anew does, also
// when a move changes which meshes may go together.
TEST_F(Drawing, APatchedListIsBatchedAsOneBuiltAnew) {
    // For example, panel 2 starts at x = 20 and icon 1 spans 12 to 17. Moved by -4, the panel
    // begins at 16, over the icon, so it can no longer be drawn in one go with the panels that go
    // before the icons.
    const struct {
        std::string_view what;
        /// The places moved, before the patch and after it.
        std::vector<std::pair<size_t, Vector2>> before;
        std::vector<std::pair<size_t, Vector2>> after;
        /// Whether meshes go together otherwise after the move.
        bool isRegrouped;
    } cases[] = {
        {"the first mesh, within its batch", {}, {{PanelOf(0), {1, -1}}}, false},
        {"the last mesh, within its batch", {}, {{LAST, {-30, 4}}}, false},
        {"an icon within its panel", {}, {{IconOf(2), {1, 1}}}, false},
        {"a panel over the icon before it", {}, {{PanelOf(2), {-4, 0}}}, true},
        {"an icon over the panel after it, which is not moved", {}, {{IconOf(1), {8, 0}}}, true},
        {"an early icon, merged with others, over a late panel", {}, {{IconOf(1), {40, 30}}}, true},
        {"a panel away from the icon that kept it apart",
         {{PanelOf(2), {-4, 0}}},
         {{PanelOf(2), {0, 0}}},
         true},
        {"the first panel off its icon, under later ones", {}, {{PanelOf(0), {25, 0}}}, false},
        {"a panel under a later icon", {}, {{PanelOf(1), {30, 0}}}, false},
        {"two meshes, one over the other's icon", {}, {{PanelOf(4), {1, 0}}, {PanelOf(3), {-5, 0}}}, true},
        {"a clipped panel within its clip", {}, {{CLIPPED, {3, 4}}}, false},
        {"a clipped panel partly out of its clip", {}, {{CLIPPED, {-4, 0}}}, false},
        {"a clipped panel out of its clip", {}, {{CLIPPED, {-20, 0}}}, false},
        {"a clipped panel far out of its clip", {}, {{CLIPPED, {-40, 0}}}, true},
        {"a clipped panel from far out of its clip into it",
         {{CLIPPED, {-40, 0}}},
         {{CLIPPED, {0, 0}}},
         true},
        {"the clip", {}, {{CLIP, {-5, 0}}}, false},
        {"a masked panel", {}, {{MASK + 1, {2, 2}}}, false},
        {"the mask", {}, {{MASK, {5, 0}}}, false},
    };
    for (const auto& test : cases) {
        ScenePlaces before{};
        for (const auto& [place, offset] : test.before) {
            before[place] = offset;
        }
        // Places not named in the second step keep their first offset. A named one is replaced,
        // not added to, so {0, 0} puts a mesh back where GiveScene has it.
        ScenePlaces after = before;
        for (const auto& [place, offset] : test.after) {
            after[place] = offset;
        }
        DrawList patched;
        GiveScene(patched, before);
        // The copy is taken now because the patch writes over the list.
        const Drawn original(patched);
        // The patch spans the whole list, from command 0 to the count of commands, so finding out
        // what really moved is left to the list.
        patched.BeginPatch(0);
        GiveScene(patched, after);
        ASSERT_TRUE(patched.EndPatch(patched.CommandCount())) << test.what;
        patched.Rebatch();

        DrawList anew;
        GiveScene(anew, after);
        const Drawn expected(anew);
        EXPECT_TRUE(Drawn(patched) == expected) << test.what;
        // This checks the case itself: equal lists alone would not tell whether the move changed
        // the grouping as its description claims.
        EXPECT_EQ(original.Groups() != expected.Groups(), test.isRegrouped) << test.what;
    }
}

// Moves that follow one another, each batched after the last: what a move leaves behind must serve the next.
TEST_F(Drawing, AListPatchedOverAndOverStaysAsOneBuiltAnew) {
    // The seed is fixed, so a failing round comes back on the next run with the same standard
    // library.
    std::mt19937 random(7);
    // Both ends are included, which matches the CLIP + 1 entries of the places.
    std::uniform_int_distribution<size_t> anyPlace(0, CLIP);
    std::uniform_int_distribution<int> step(-12, 12);
    ScenePlaces places{};
    DrawList patched;
    GiveScene(patched, places);
    for (int round = 0; round < 300; ++round) {
        // One, two or three moves go into a round, and the same place may be drawn more than once.
        for (int move = 0; move <= round % 3; ++move) {
            // Offsets add up over the rounds, so meshes wander out of their rows and into overlaps
            // that the table above does not list.
            places[anyPlace(random)] +=
                Vector2(static_cast<float>(step(random)), static_cast<float>(step(random)));
        }
        // The same list is patched in every round and never built again, so a difference may stem
        // from something an earlier round left in it.
        patched.BeginPatch(0);
        GiveScene(patched, places);
        ASSERT_TRUE(patched.EndPatch(patched.CommandCount())) << "round " << round;
        patched.Rebatch();
        DrawList anew;
        GiveScene(anew, places);
        ASSERT_TRUE(Drawn(patched) == Drawn(anew)) << "round " << round;
    }
}

}  // namespace
}  // namespace Engine
