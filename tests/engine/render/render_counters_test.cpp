#include "engine/render/render_counters.h"

#include <map>

#include "drawing_fixture.h"
#include "engine/core/format.h"

#include <functional>

namespace Engine {
namespace {

using RenderFigures = DrawingFixture;

const RenderCounters& DrawAndCount() {
    TakeScreenshot();
    return RenderStats::LastFrame();
}

TEST_F(RenderFigures, CountWhatAFrameAsksOfTheDriver) {
    const Ref<Texture> panel = Art::TextureOf("panel");
    const Ref<Texture> icon = Art::TextureOf("star");
    DrawList& list = _canvas.list;
    list.Add(Quad({0, 0, 50, 50}), {}, Color::White(), panel);
    list.Add(Quad({25, 25, 50, 50}), {}, Color::White(), icon);

    // The first frame uploads both pictures, and the vertices and indices of the canvas.
    const RenderCounters first = DrawAndCount();
    EXPECT_EQ(first.drawCalls, 2);
    EXPECT_EQ(first.vertices, 12);
    EXPECT_EQ(first.textureUploads, 2);
    EXPECT_EQ(first.bufferUploads, 2);
    EXPECT_GE(first.textureBinds, 2) << "besides those of the screen's picture, made at its first frame";
    const int64_t pictureBytes = 4 * (panel->Width() * panel->Height() + icon->Width() * icon->Height());
    EXPECT_GE(first.uploadedBytes, pictureBytes);

    // A widget that changes colour sends its own vertices again, but neither the indices, which stay as they
    // were, nor a picture.
    list.Clear();
    list.Add(Quad({0, 0, 50, 50}), {}, Color::Red(), panel);
    list.Add(Quad({25, 25, 50, 50}), {}, Color::White(), icon);
    const RenderCounters recoloured = DrawAndCount();
    EXPECT_EQ(recoloured.drawCalls, 2);
    EXPECT_EQ(recoloured.bufferUploads, 1);
    EXPECT_EQ(recoloured.textureUploads, 0);
    EXPECT_EQ(recoloured.textureBinds, 2);
    EXPECT_EQ(recoloured.uploadedBytes, static_cast<int64_t>(4 * sizeof(UiVertex)));

    // One that comes on top of them, beyond the room that the buffer was made with, sends the whole list in a
    // larger one, and the indices of all three.
    list.Add(Quad({60, 60, 10, 10}), {}, Color::White(), icon);
    const RenderCounters grown = DrawAndCount();
    EXPECT_EQ(grown.bufferUploads, 2);
    EXPECT_EQ(grown.uploadedBytes, static_cast<int64_t>(list.Vertices().size_bytes() + 6 * 3 * 4));

    // A picture that is painted anew goes up again.
    icon->EditPixels();
    EXPECT_EQ(DrawAndCount().textureUploads, 1);
}

TEST_F(RenderFigures, CountTheWorldsDrawsAndOnlyTheBindsThatChangeSomething) {
    AddCamera();
    AddSolid("box size=2", "unlit color=#f00");
    AddSolid("box size=1", "unlit color=#0f0", {2, 0, 0});
    const RenderCounters first = DrawAndCount();
    EXPECT_EQ(first.drawCalls, 1) << "both are unlit and solid, and told apart only by their colours";
    EXPECT_EQ(first.vertices, 2 * 36);
    EXPECT_EQ(first.bufferUploads, 2) << "the vertices and indices of both boxes, merged";
    EXPECT_LE(first.programBinds, 1);

    _canvas.list.Add(Quad({0, 0, 10, 10}), {}, Color::White(), nullptr);
    const RenderCounters withCanvas = DrawAndCount();
    EXPECT_EQ(withCanvas.drawCalls, 2);
    EXPECT_EQ(withCanvas.programBinds, 1) << "the world's program is still bound from the last frame";
    EXPECT_EQ(withCanvas.bufferUploads, 2) << "only the canvas is new";
    EXPECT_EQ(withCanvas.textureUploads, 0);

    // A frame that has not changed is not drawn again, and asks nothing.
    const int64_t drawn = RenderStats::FramesDrawn();
    EXPECT_EQ(DrawAndCount(), RenderCounters{});
    EXPECT_EQ(RenderStats::FramesDrawn(), drawn);

    _canvas.list.Clear();
    _canvas.list.Add(Quad({0, 0, 10, 10}), {}, Color::Red(), nullptr);
    const RenderCounters steady = DrawAndCount();
    EXPECT_EQ(steady.drawCalls, 2);
    EXPECT_EQ(steady.programBinds, 2) << "from the canvas's program to the world's, and back";
    EXPECT_EQ(steady.textureBinds, 0) << "all three are white";
    EXPECT_EQ(steady.bufferUploads, 1) << "the canvas's vertices; its indices stay";
    EXPECT_EQ(steady.textureUploads, 0);
}

TEST_F(RenderFigures, ACanvasThatChangesSendsOnlyTheVerticesThatDiffer) {
    constexpr int64_t QUAD_BYTES = 4 * sizeof(UiVertex);
    constexpr int64_t QUAD_INDEX_BYTES = 6 * sizeof(uint32_t);
    const Ref<Texture> white = Art::TextureOf("rect fill=#fff");
    DrawList& list = _canvas.list;
    list.Reserve({.commands = 4, .vertices = 16, .indices = 24, .batches = 1, .batchIndices = 24});
    std::vector<std::pair<Rect, Color>> quads = {
        {{0, 0, 20, 20}, Color::Red()}, {{30, 0, 20, 20}, Color::Green()}, {{60, 0, 20, 20}, Color::Blue()}};
    // A frame that shows the same list again is drawn only when something else changes: a corner that
    // turns from red to green and back, and sends its one quad each time.
    PlainCanvas corner;
    bool isCornerRed = false;
    const auto paint = [&] {
        list.Clear();
        for (const auto& [rect, color] : quads) {
            list.Add(Quad(rect), {}, color, white);
        }
        corner.list.Clear();
        corner.list.Add(Quad({0, 80, 10, 10}), {},
                        (isCornerRed = !isCornerRed) ? Color::Red() : Color::Green(), white);
    };
    paint();
    EXPECT_EQ(DrawAndCount().bufferUploads, 4) << "the vertices and indices of both canvases";

    struct Step {
        std::string_view change;
        std::function<void()> edit;
        int64_t uploads;
        int64_t bytes;
    };
    const std::vector<Step> steps = {
        {"painted again as it was", [] {}, 0, 0},
        {"the middle one recoloured", [&] { quads[1].second = Color::White(); }, 1, QUAD_BYTES},
        {"the first and the last moved",
         [&] {
             quads[0].first.y = 10;
             quads[2].first.y = 10;
         },
         1, 3 * QUAD_BYTES},
        {"the last gone, which leaves the indices that the buffer begins with", [&] { quads.pop_back(); }, 0,
         0},
        {"two more, in the room made, of which the first takes the indices of the one gone",
         [&] {
             quads.push_back({{0, 40, 20, 20}, Color::Blue()});
             quads.push_back({{30, 40, 20, 20}, Color::Red()});
         },
         2, 2 * QUAD_BYTES + QUAD_INDEX_BYTES},
        {"one beyond the room made, which sends the whole in a larger buffer",
         [&] { quads.push_back({{60, 40, 20, 20}, Color::Green()}); }, 2,
         5 * QUAD_BYTES + 5 * QUAD_INDEX_BYTES},
    };
    for (const Step& step : steps) {
        step.edit();
        paint();
        const RenderCounters counters = DrawAndCount();
        EXPECT_EQ(counters.bufferUploads, step.uploads + 1) << step.change;
        EXPECT_EQ(counters.uploadedBytes, step.bytes + QUAD_BYTES) << step.change;
    }

    // What the buffer holds after its ranges were sent is what a canvas sent whole shows.
    const Bitmap patched = TakeScreenshot();
    list.Gpu().reset();
    Screen::SetNativeSize(Screen::NativeWidth() + 2, Screen::NativeHeight());
    TakeScreenshot();
    EXPECT_EQ(RenderStats::LastFrame().bufferUploads, 2) << "its vertices and indices, whole";
    Screen::SetNativeSize(Screen::NativeWidth() - 2, Screen::NativeHeight());
    const Bitmap whole = TakeScreenshot();
    EXPECT_TRUE(std::ranges::equal(patched.Pixels(), whole.Pixels()));
    EXPECT_THAT(whole.Pixel(40, 10), IsNear(Color::White())) << "the middle one, recoloured";
    EXPECT_THAT(whole.Pixel(70, 50), IsNear(Color::Green())) << "the last one added";
}

TEST_F(RenderFigures, BatchesThatLookAlikeAreDrawnTogetherWhereNothingBetweenThemOverlaps) {
    // Ten cards in a row, each a picture of its own with a frame that all share over it, and a badge that
    // overlaps the frame of its neighbour, which must still be drawn over that frame.
    constexpr int CARDS = 10;
    const Ref<Texture> frame = Art::TextureOf("rect fill=#fff");
    const Ref<Texture> badge = Art::TextureOf("rect fill=#0f0");
    DrawList& list = _canvas.list;
    for (int card = 0; card < CARDS; ++card) {
        const Matrix4 place = Matrix4::Translate({static_cast<float>(card) * 10, 0, 0});
        list.Add(Quad({0, 0, 9, 40}), place, Color::White(),
                 Art::TextureOf(Format("rect fill=#{0}00", card)));
        list.Add(Quad({2, 10, 5, 20}), place, Color::Blue(), frame);
    }
    list.Add(Quad({12, 12, 2, 2}), {}, Color::White(), badge);
    ASSERT_EQ(list.Batches().size(), 2 * CARDS + 1);

    const Bitmap picture = TakeScreenshot();
    EXPECT_EQ(RenderStats::LastFrame().drawCalls, CARDS + 2)
        << "a call for each picture, the frames, the badge";
    for (int card = 0; card < CARDS; ++card) {
        EXPECT_THAT(picture.Pixel(card * 10 + 4, 25), IsNear(Color::Blue())) << card;
        EXPECT_THAT(picture.Pixel(card * 10 + 4, 35).g, testing::Eq(0)) << card;
    }
    EXPECT_THAT(picture.Pixel(13, 13), IsNear(Color::Green()));
}

// A watcher learns each surface's share of the world's vertices, merged or alone, with its outline apart;
// what the world does not draw (the canvas) is the rest. Without one, nothing is told.
TEST_F(RenderFigures, AWatcherIsToldEachSurfacesShareOfTheVertices) {
    AddCamera();
    const Ref<MeshRenderer> outlined = AddSolid("sphere radius=1 sides=8", "unit color=#e84");
    const Ref<MeshRenderer> plain = AddSolid("box size=1", "unit color=#44e _OutlineWidth=0", {2, 0, 0});
    const Ref<MeshRenderer> alone = AddSolid("box size=1", "unlit color=#fff blend=transparent", {-2, 0, 0});
    _canvas.list.Add(Quad({0, 0, 10, 10}), {}, Color::White(), nullptr);

    std::map<std::pair<const Renderer*, bool>, int64_t> shares;
    int64_t told = 0;
    RenderStats::WatchShares([&](const DrawnShare& share) {
        shares[{share.renderer, share.isOutline}] += share.vertices;
        told += share.vertices;
    });
    const int64_t vertices = DrawAndCount().vertices;
    RenderStats::WatchShares(nullptr);

    const auto meshIndices = [](const Ref<MeshRenderer>& renderer) {
        return static_cast<int64_t>(renderer->GetMesh()->Data().indices.size());
    };
    EXPECT_EQ((shares[{outlined.Get(), false}]), meshIndices(outlined));
    EXPECT_EQ((shares[{outlined.Get(), true}]), meshIndices(outlined));
    EXPECT_EQ((shares[{plain.Get(), false}]), meshIndices(plain));
    EXPECT_EQ((shares[{plain.Get(), true}]), 0);
    EXPECT_EQ((shares[{alone.Get(), false}]), meshIndices(alone));
    EXPECT_EQ(vertices - told, 6) << "the canvas's quad";

    const int64_t toldBefore = told;
    plain->GetTransform()->SetPosition({2, 1, 0});
    EXPECT_GT(DrawAndCount().vertices, 0);
    EXPECT_EQ(told, toldBefore) << "none is told once the watcher has gone";
}

}  // namespace
}  // namespace Engine
