#include <algorithm>
#include <vector>

#include "drawing_fixture.h"
#include "engine/core/format.h"
#include "engine/core/quaternion.h"
#include "engine/render/gl/frame.h"
#include "engine/render/gl/merged_geometry.h"
#include "engine/render/level_of_detail.h"
#include "engine/render/light.h"
#include "engine/render/render_counters.h"
#include "support/allocation_count.h"
#include "support/engine/pictures.h"

namespace Engine {
namespace {

using SurfaceBatching = DrawingFixture;

int CountDifferentPixels(const Bitmap& one, const Bitmap& other) {
    int different = 0;
    for (int y = 0; y < one.Height(); ++y) {
        for (int x = 0; x < one.Width(); ++x) {
            const Color32 a = one.Pixel(x, y);
            const Color32 b = other.Pixel(x, y);
            const int error = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            different += error > 2 ? 1 : 0;
        }
    }
    return different;
}

/// Every mesh that has been changed once is drawn alone, as a particle system's is: the picture that each
/// surface makes by itself.
Bitmap DrawnOneByOne(const std::vector<Ref<MeshRenderer>>& renderers) {
    for (const Ref<MeshRenderer>& renderer : renderers) {
        if (renderer->GetMesh()->Revision() == 1) {
            renderer->GetMesh()->Edit();
        }
    }
    return TakeScreenshot();
}

// Figures of a few parts each, in lit scenery: the parts' colours, glows, outlines (one without), a mirrored
// part and a textured one differ, and the picture drawn together is the one drawn part by part.
TEST_F(SurfaceBatching, SurfacesThatLookAlikeAreDrawnTogetherAndLookAsTheyDoAlone) {
    AddCamera();
    SceneObject::Create("Sun")->AddComponent<Light>()->GetTransform()->LookAt({1, -1, 2});
    std::vector<Ref<MeshRenderer>> renderers = {
        AddSolid("box size=8,0.5,8", "lit color=#6a5", {0, -3, 2}),
        AddSolid("dome radius=1 sides=12", "lit color=#c96 texture=(noise fill=#fff,#ccc)", {-3, 2, 2}),
        AddSolid("cylinder radius=0.5 height=2 sides=10", "lit color=#88c", {3, 2, 2}),
    };
    for (int figure = 0; figure < 3; ++figure) {
        const Vector3 at{static_cast<float>(figure) * 2.5f - 2.5f, 0, 0};
        renderers.push_back(AddSolid("sphere radius=0.8", "unit color=#e84 emissive=#301000", at));
        renderers.push_back(AddSolid("sphere radius=0.4 sides=12", "unit color=#fff", at + Vector3{0, 1, 0}));
        renderers.push_back(AddSolid("capsule radius=0.2 height=0.8", "unit color=#44e _OutlineWidth=0",
                                     at + Vector3{0.7f, 0.3f, -0.5f}));
        renderers.back()->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 30));
    }
    renderers[4]->GetTransform()->SetLocalScale({-1, 1, 1});

    const Bitmap together = TakeScreenshot();
    const int64_t callsTogether = RenderStats::LastFrame().drawCalls;
    const Bitmap alone = DrawnOneByOne(renderers);
    const int64_t callsAlone = RenderStats::LastFrame().drawCalls;

    EXPECT_EQ(callsAlone, 3 + 3 * (2 + 2 + 1)) << "the scenery, and each part with its outline but one";
    EXPECT_EQ(callsTogether, 6)
        << "the plain scenery, the textured, and the mirrored part and the figures each with their outlines";
    EXPECT_LE(CountDifferentPixels(together, alone), 3);
    EXPECT_THAT(together.Pixel(50, 50), testing::Not(IsNear(Color::Black()))) << "something was drawn";
}

/// The same shape, with its finest triangles alone.
Ref<Mesh> FinestOf(const Ref<Mesh>& mesh) {
    MeshData data = mesh->Data();
    data.levels.clear();
    return New<Mesh>([data] { return data; });
}

// A figure that covers few pixels is drawn with the coarser levels of its shapes, whose edges stray by less
// than a pixel: it looks as it does with the finest. Going away it takes coarser ones still, which sends its
// copy's indices alone; a move to and fro at one distance sends nothing, and coming back it is fine again.
TEST_F(SurfaceBatching, AFigureThatCoversFewPixelsIsDrawnWithFewerTrianglesThatLookTheSame) {
    AddCamera();
    SceneObject::Create("Sun")->AddComponent<Light>()->GetTransform()->LookAt({1, -1, 2});
    const std::vector<Ref<MeshRenderer>> parts = {
        AddSolid("sphere radius=0.8", "unit color=#e84 emissive=#301000"),
        AddSolid("sphere radius=0.4", "unit color=#fff", {0, 1, 0}),
        AddSolid("capsule radius=0.2 height=0.8", "unit color=#44e _OutlineWidth=0", {0.7f, 0.3f, -0.5f}),
    };
    const Bitmap coarser = TakeScreenshot();
    const RenderCounters coarserSent = RenderStats::LastFrame();
    std::vector<Ref<Mesh>> meshes;
    for (const Ref<MeshRenderer>& part : parts) {
        meshes.push_back(part->GetMesh());
        part->SetMesh(FinestOf(part->GetMesh()));
    }
    const Bitmap finest = TakeScreenshot();
    const RenderCounters finestSent = RenderStats::LastFrame();
    EXPECT_LT(coarserSent.vertices, finestSent.vertices / 2);
    EXPECT_EQ(coarserSent.drawCalls, finestSent.drawCalls);
    const int covered = CountCoveredPixels(finest);
    EXPECT_GT(covered, 200);
    EXPECT_EQ(CountDifferencesAwayFromEdges(coarser, finest), 0) << "edges move by less than a pixel";

    for (size_t part = 0; part < parts.size(); ++part) {
        parts[part]->SetMesh(meshes[part]);
    }
    TakeScreenshot();
    const int64_t nearVertices = RenderStats::LastFrame().vertices;
    const auto moveBy = [&](Vector3 offset) {
        for (const Ref<MeshRenderer>& part : parts) {
            part->GetTransform()->SetPosition(part->GetTransform()->Position() + offset);
        }
        TakeScreenshot();
        return RenderStats::LastFrame();
    };
    const RenderCounters away = moveBy({0, 0, 10});
    EXPECT_EQ(away.bufferUploads, 1) << "the indices of the coarser levels";
    EXPECT_LT(away.vertices, nearVertices);
    for (const float hair : {0.01f, -0.01f, 0.01f}) {
        EXPECT_EQ(moveBy({0, 0, hair}).bufferUploads, 0) << hair;
    }
    const RenderCounters back = moveBy({0, 0, -10.01f});
    EXPECT_EQ(back.bufferUploads, 1);
    EXPECT_EQ(back.vertices, nearVertices);
}

struct ModelSight {
    /// Its distance from the camera, which sees 2 units across at a distance of 1.
    float distance;
    int level;
};

// A model of a figure's parts that keeps a level of detail, seen at the size of each level, draws its
// coarser shapes, and their outlines, from fewer triangles, and looks as its whole detail does but for
// the pixels next to its edges, also where its parts meet. Stepping about within the size that it keeps
// sends nothing; coming near it takes its finest shapes again.
TEST_F(SurfaceBatching, AModelSeenSmallDrawsCoarserShapesThatLookAsItsWholeDetail) {
    constexpr int SIDE = 400;
    Screen::SetNativeSize(SIDE, SIDE);
    AddCamera();
    SceneObject::Create("Sun")->AddComponent<Light>()->GetTransform()->LookAt({1, -1, 2});
    const Ref<SceneObject> model = SceneObject::Create("Model");
    const Ref<LevelOfDetail> detail = model->AddComponent<LevelOfDetail>();
    detail->Height = 2;
    const std::vector<Ref<MeshRenderer>> parts = {
        AddSolid("sphere radius=0.5", "unit color=#e84", {0, 0.9f, 0}),
        AddSolid("sphere radius=0.38", "unit color=#fed _OutlineWidth=0", {0, 0.85f, -0.2f}),
        AddSolid("sphere radius=0.4", "unit color=#e84", {0, 1.6f, 0}),
        AddSolid("capsule radius=0.13 height=0.5 sides=16", "unit color=#853", {-0.22f, 0.25f, 0}),
        AddSolid("capsule radius=0.13 height=0.5 sides=16", "unit color=#853", {0.22f, 0.25f, 0}),
        AddSolid("sphere radius=0.08 sides=16", "unit color=#222 _OutlineWidth=0", {0.15f, 1.7f, -0.36f}),
        AddSolid("sphere radius=0.08 sides=16", "unit color=#222 _OutlineWidth=0", {-0.15f, 1.7f, -0.36f}),
    };
    for (const Ref<MeshRenderer>& part : parts) {
        part->GetTransform()->SetParent(model->GetTransform());
    }
    std::vector<Ref<Mesh>> meshes;
    std::vector<Ref<Mesh>> finest;
    for (const Ref<MeshRenderer>& part : parts) {
        meshes.push_back(part->GetMesh());
        finest.push_back(FinestOf(part->GetMesh()));
    }
    const auto drawWith = [&](const std::vector<Ref<Mesh>>& shapes) {
        for (size_t part = 0; part < parts.size(); ++part) {
            parts[part]->SetMesh(shapes[part]);
        }
        return TakeScreenshot();
    };
    const auto placeAt = [&](float distance) { model->GetTransform()->SetPosition({0, -1, distance - 5}); };

    // The camera sees SIDE pixels across 2 * distance: the model is SIDE / distance pixels tall.
    const std::vector<ModelSight> sights = {{1.2f, 0}, {2, 1}, {4, 2}, {8, 3}};
    int64_t finestVertices = 0;
    int64_t verticesNearer = 0;
    for (const auto& [distance, level] : sights) {
        placeAt(distance);
        const Bitmap whole = drawWith(finest);
        finestVertices = RenderStats::LastFrame().vertices;
        const Bitmap coarser = drawWith(meshes);
        const RenderCounters sent = RenderStats::LastFrame();
        EXPECT_EQ(detail->Kept().level, level) << distance;
        // Where the parts are large for the model they keep their finest shapes longer.
        if (level == 0) {
            EXPECT_EQ(sent.vertices, finestVertices) << distance;
        } else {
            EXPECT_LE(sent.vertices, verticesNearer) << distance;
        }
        verticesNearer = sent.vertices;
        const int covered = CountCoveredPixels(whole);
        EXPECT_LE(CountDifferencesAwayFromEdges(coarser, whole, 2), covered / 200)
            << distance << ": edges move by a pixel or so, nothing else";
    }
    EXPECT_LT(verticesNearer, finestVertices / 3) << "the smallest";

    placeAt(4);
    drawWith(meshes);
    const int64_t keptVertices = RenderStats::LastFrame().vertices;
    EXPECT_LT(keptVertices, finestVertices);
    for (const float distance : {4.4f, 3.6f, 4.2f}) {
        placeAt(distance);
        TakeScreenshot();
        EXPECT_EQ(RenderStats::LastFrame().bufferUploads, 0) << distance;
        EXPECT_EQ(RenderStats::LastFrame().vertices, keptVertices) << distance;
    }
    placeAt(1.2f);
    TakeScreenshot();
    EXPECT_EQ(detail->Kept().level, 0);
    EXPECT_EQ(RenderStats::LastFrame().bufferUploads, 1) << "the indices of the finest levels";
    EXPECT_EQ(RenderStats::LastFrame().vertices, finestVertices);
}

// Two figures of the same shapes, one near and one far, are merged into one copy; once one of them looks
// different (it turns mirrored), each set draws its own slots of that copy at its own levels, and frames
// that change nothing send nothing, rather than moving the slots of one figure between the levels of both.
TEST_F(SurfaceBatching, FiguresOfTheSameShapesSharingACopyKeepTheirOwnLevels) {
    constexpr int SIDE = 400;
    Screen::SetNativeSize(SIDE, SIDE);
    AddCamera();
    const auto addFigure = [](Vector3 place) {
        const Ref<SceneObject> model = SceneObject::Create("Model");
        const Ref<LevelOfDetail> detail = model->AddComponent<LevelOfDetail>();
        detail->Height = 2;
        for (const auto& [shape, at] :
             {std::pair{"sphere radius=0.5", Vector3{0, 0.9f, 0}},
              std::pair{"sphere radius=0.4", Vector3{0, 1.6f, 0}},
              std::pair{"capsule radius=0.13 height=0.5 sides=16", Vector3{0, 0.25f, 0}}}) {
            AddSolid(shape, "unit color=#e84", at)->GetTransform()->SetParent(model->GetTransform());
        }
        model->GetTransform()->SetPosition(place);
        return std::pair{model, detail};
    };
    // As in the test above, a figure at a distance d from the camera is SIDE / d pixels tall.
    const auto [nearFigure, nearDetail] = addFigure({0, -1, 1.2f - 5});
    const auto [farFigure, farDetail] = addFigure({1.5f, -1, 8 - 5});
    TakeScreenshot();
    ASSERT_NE(nearDetail->Kept().level, farDetail->Kept().level);
    const size_t copies = Gl::MergedGeometry::CopyCount();

    farFigure->GetTransform()->SetLocalScale({-1, 1, 1});
    TakeScreenshot();
    const int64_t vertices = RenderStats::LastFrame().vertices;
    // They step about, each within the size that it keeps, so that every frame is drawn again.
    for (int frame = 1; frame <= 5; ++frame) {
        const float step = 0.02f * static_cast<float>(frame);
        nearFigure->GetTransform()->SetPosition({step, -1, 1.2f - 5});
        farFigure->GetTransform()->SetPosition({1.5f - step, -1, 8 - 5});
        TakeScreenshot();
        EXPECT_EQ(RenderStats::LastFrame().bufferUploads, 0) << frame;
        EXPECT_EQ(RenderStats::LastFrame().uploadedBytes, 0) << frame;
        EXPECT_EQ(RenderStats::LastFrame().vertices, vertices) << frame;
    }
    EXPECT_EQ(Gl::MergedGeometry::CopyCount(), copies) << "both are drawn from the copy of the two";
    EXPECT_NE(nearDetail->Kept().level, farDetail->Kept().level);

    // The far one, the last in the copy, comes nearer: its own indices go again, not the near one's.
    const int farLevel = farDetail->Kept().level;
    farFigure->GetTransform()->SetPosition({1.5f, -1, 2 - 5});
    TakeScreenshot();
    const RenderCounters nearer = RenderStats::LastFrame();
    EXPECT_LT(farDetail->Kept().level, farLevel);
    EXPECT_EQ(nearer.bufferUploads, 1);
    EXPECT_GT(nearer.uploadedBytes, 0);
    EXPECT_LT(nearer.uploadedBytes, nearer.vertices * static_cast<int64_t>(sizeof(uint32_t)))
        << "less than all the indices drawn";
}

TEST_F(SurfaceBatching, PartsThatMoveOrLeaveTheViewSendOnlyTheirPlaces) {
    AddCamera();
    const Ref<MeshRenderer> moving = AddSolid("sphere radius=0.5", "unit color=#f80");
    const Ref<MeshRenderer> still = AddSolid("box size=1", "unit color=#08f", {2, 0, 0});
    const RenderCounters first = [] {
        TakeScreenshot();
        return RenderStats::LastFrame();
    }();
    EXPECT_EQ(first.drawCalls, 2) << "the two, then their outlines";
    EXPECT_EQ(first.bufferUploads, 2) << "the merged vertices and indices, once";

    for (const Vector3 place : {Vector3{-1, 0, 0}, Vector3{-30, 0, 0}, Vector3{0, 1, 0}}) {
        moving->GetTransform()->SetPosition(place);
        const Bitmap picture = TakeScreenshot();
        EXPECT_EQ(RenderStats::LastFrame().bufferUploads, 0) << place.x;
        EXPECT_EQ(RenderStats::LastFrame().drawCalls, 2) << place.x;
        const Vector3 seen = Camera::Main()->WorldToScreenPoint(place);
        if (seen.x >= 0 && seen.x < 100) {
            EXPECT_THAT(picture.Pixel(static_cast<int>(seen.x), static_cast<int>(seen.y)),
                        testing::Not(IsNear(Color::Black())));
        }
    }

    // Out of sight alone, its vertices are left out of the draw.
    moving->GetTransform()->SetPosition({0, 0, 0});
    TakeScreenshot();
    const int64_t bothVertices = RenderStats::LastFrame().vertices;
    moving->GetTransform()->SetPosition({-30, 0, 0});
    TakeScreenshot();
    EXPECT_EQ(RenderStats::LastFrame().drawCalls, 2);
    EXPECT_LT(RenderStats::LastFrame().vertices, bothVertices);
    EXPECT_GT(RenderStats::LastFrame().vertices, 0);

    // Out of sight together, nothing is drawn.
    moving->GetTransform()->SetPosition({-30, 0, 0});
    still->GetTransform()->SetPosition({30, 0, 0});
    TakeScreenshot();
    EXPECT_EQ(RenderStats::LastFrame().drawCalls, 0);
}

// An outline reads the vertices of its part, widened by a program of its own: a figure's copy sends them
// once, and its outline adds its indices alone. Its parts and their outlines each take one call. The part is
// of one level alone, whose indices its copy holds.
TEST_F(SurfaceBatching, AnOutlineIsDrawnFromTheVerticesOfItsPart) {
    AddCamera();
    const auto sentFor = [](std::string_view material, std::string_view mesh = "sphere radius=1 sides=8") {
        const Ref<MeshRenderer> figure = AddSolid(mesh, material);
        TakeScreenshot();
        const RenderCounters sent = RenderStats::LastFrame();
        figure->GetSceneObject()->SetActive(false);
        return std::pair(sent, figure->GetMesh()->Data().indices.size());
    };
    // The first frame also sends the plain white picture.
    sentFor("unit color=#f80", "box size=1");
    const auto [plain, indices] = sentFor("unit color=#f80 _OutlineWidth=0");
    const auto [outlined, sameIndices] = sentFor("unit color=#f80 _OutlineWidth=1");
    ASSERT_EQ(indices, sameIndices);
    EXPECT_EQ(plain.drawCalls, 1);
    EXPECT_EQ(outlined.drawCalls, 2) << "the figure, then its outline";
    EXPECT_EQ(outlined.bufferUploads, plain.bufferUploads);
    // A copy's buffers are sized and then filled, and only the filling sends bytes.
    EXPECT_EQ(outlined.uploadedBytes - plain.uploadedBytes, static_cast<int64_t>(indices * sizeof(uint32_t)))
        << "the outline's indices, and no copy of the vertices";
}

// A value that only some of the parts take apart from their colours (a flash as a unit is hit) draws them
// apart, each from the copy made before of all, and they join the others again when it goes.
TEST_F(SurfaceBatching, APartThatLooksDifferentIsDrawnApartUntilItLooksAlikeAgain) {
    AddCamera();
    const Ref<MeshRenderer> hit = AddSolid("sphere radius=0.8", "unit color=#888", {-1.5f, 0, 0});
    AddSolid("sphere radius=0.8", "unit color=#888", {1.5f, 0, 0});
    const Bitmap before = TakeScreenshot();
    EXPECT_EQ(RenderStats::LastFrame().drawCalls, 2) << "the two, then their outlines";

    const size_t copies = Gl::MergedGeometry::CopyCount();
    hit->PropertyBlock().SetColor("_ColorTint", Color::Red());
    const Bitmap flashed = TakeScreenshot();
    EXPECT_EQ(RenderStats::LastFrame().drawCalls, 4);
    EXPECT_EQ(RenderStats::LastFrame().bufferUploads, 0) << "both are drawn from the copy of the two";
    EXPECT_EQ(Gl::MergedGeometry::CopyCount(), copies);
    const Vector3 left = Camera::Main()->WorldToScreenPoint({-1.5f, 0, 0});
    const Vector3 right = Camera::Main()->WorldToScreenPoint({1.5f, 0, 0});
    const auto at = [](const Bitmap& picture, Vector3 point) {
        return Color(picture.Pixel(static_cast<int>(point.x), static_cast<int>(point.y)));
    };
    EXPECT_LT(at(flashed, left).g, at(before, left).g * 0.1f + 0.01f);
    EXPECT_THAT(at(flashed, right), IsNear(at(before, right)));

    hit->PropertyBlock().Clear();
    const Bitmap after = TakeScreenshot();
    EXPECT_EQ(RenderStats::LastFrame().drawCalls, 2);
    EXPECT_EQ(RenderStats::LastFrame().bufferUploads, 0) << "the copy of both is kept";
    EXPECT_EQ(CountDifferentPixels(before, after), 0);
}

// Units flash one after another as they are hit, each time splitting the figures into new sets: once the
// copies of those seen a while ago give their room to the next, a flash allocates nothing.
TEST_F(SurfaceBatching, SetsSeenForAMomentReuseTheRoomOfOldOnes) {
    AddCamera();
    // Each a shape of its own, so that each hit makes sets of its own.
    std::vector<Ref<MeshRenderer>> figures;
    constexpr int FIGURES = 4;
    for (int figure = 0; figure < FIGURES; ++figure) {
        figures.push_back(AddSolid(Format("sphere radius=0.5 sides={0}", 12 + 2 * figure), "unit color=#888",
                                   {static_cast<float>(figure) * 1.2f - 1.8f, 0, 0}));
    }
    // More frames than a copy is kept unused for, each drawn, since one figure moves a little.
    constexpr int FRAMES_BETWEEN_HITS = 150;
    constexpr int HITS = 8;
    size_t copies = 0;
    for (int hit = 0; hit < HITS; ++hit) {
        const Ref<MeshRenderer>& struck = figures[hit % FIGURES];
        for (int frame = 0; frame < FRAMES_BETWEEN_HITS; ++frame) {
            const bool isFlashing = frame < 10;
            struck->PropertyBlock().SetColor("_ColorTint", isFlashing ? Color::Red() : Color::White());
            figures[0]->GetTransform()->SetPosition({-1.8f, frame % 2 * 0.01f, 0});
            const int64_t before = AllocationCount();
            Gl::DrawFrame();
            if (hit >= FIGURES) {
                EXPECT_EQ(AllocationCount(), before) << "hit " << hit << ", frame " << frame;
            }
        }
        if (hit == FIGURES - 1) {
            copies = Gl::MergedGeometry::CopyCount();
        }
    }
    EXPECT_EQ(Gl::MergedGeometry::CopyCount(), copies) << "no more copies than the first round of hits made";
}

// An effect kept hidden until the middle of a fight, made ready when its battle loads: its first showing,
// drawn alone (a blended flash) or merged with the solid parts of its kind, builds, uploads and allocates
// nothing.
TEST_F(SurfaceBatching, AnEffectMadeReadyIsFirstShownWithoutAllocating) {
    AddCamera();
    AddSolid("sphere radius=0.8", "unit color=#888", {-1.5f, 0, 0});
    AddSolid("box size=0.4", "unlit color=#fff8", {0, 2, 0});
    const Ref<SceneObject> effect = SceneObject::Create("Effect");
    for (const auto& [mesh, material] : {std::pair{"box size=0.6", "unit color=#f80"},
                                         std::pair{"cylinder radius=0.3 height=1", "unit color=#08f"},
                                         std::pair{"dome radius=0.5", "unlit color=#fff8"}}) {
        const Ref<MeshRenderer> part = AddSolid(mesh, material, {1.5f, 0, 0});
        part->GetTransform()->SetParent(effect->GetTransform());
    }
    effect->SetActive(false);
    MeshRenderer::MakeReadyWithin(*effect);
    TakeScreenshot();
    EXPECT_GT(RenderStats::LastFrame().bufferUploads, 2) << "the copies of the hidden shapes are made";

    effect->SetActive(true);
    const int64_t before = AllocationCount();
    Gl::DrawFrame();
    EXPECT_EQ(AllocationCount(), before);
    const Bitmap shown = TakeScreenshot();
    const Vector3 at = Camera::Main()->WorldToScreenPoint({1.5f, 0, 0});
    EXPECT_THAT(shown.Pixel(static_cast<int>(at.x), static_cast<int>(at.y)),
                testing::Not(IsNear(Color::Black())));
}

// The units of a fight, more parts than a spare copy holds, of which one goes and a shape of their look
// comes in the middle of the fight: the new set that they make finds its room made.
TEST_F(SurfaceBatching, ASetThatChangesInTheMiddleOfAFightFindsItsRoomMade) {
    AddCamera();
    constexpr int PARTS = 40;
    for (int part = 0; part < PARTS; ++part) {
        AddSolid("box size=0.2", "unit color=#888",
                 {static_cast<float>(part % 8) * 0.4f - 1.4f, static_cast<float>(part / 8) * 0.4f - 0.8f, 0});
    }
    const Ref<MeshRenderer> going = AddSolid("sphere radius=0.2", "unit color=#0f8", {-1, 1.5f, 0});
    const Ref<MeshRenderer> coming =
        AddSolid("cylinder radius=0.2 height=0.5", "unit color=#f80", {1, 1.5f, 0});
    coming->GetSceneObject()->SetActive(false);
    MeshRenderer::MakeReadyWithin(*coming->GetSceneObject());
    // Two frames, which keep the room of what decides the picture.
    for (const float x : {-1.0f, -1.1f}) {
        going->GetTransform()->SetPosition({x, 1.5f, 0});
        Gl::DrawFrame();
    }

    going->GetSceneObject()->SetActive(false);
    coming->GetSceneObject()->SetActive(true);
    const int64_t before = AllocationCount();
    Gl::DrawFrame();
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_GT(RenderStats::LastFrame().bufferUploads, 0) << "the new set is merged and sent";
}

}  // namespace
}  // namespace Engine
