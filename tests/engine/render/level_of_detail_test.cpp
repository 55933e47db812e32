#include <algorithm>
#include <cmath>

#include "drawing_fixture.h"
#include "engine/render/light.h"
#include "engine/render/render_counters.h"

namespace Engine {
namespace {

using LevelOfDetail = DrawingFixture;

int LargestDifference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

/// Whether a pixel lies on an edge in either picture: one of its neighbours differs much from it.
bool IsOnAnEdge(const Bitmap& one, const Bitmap& other, int x, int y) {
    constexpr int EDGE = 48;
    for (const Bitmap* picture : {&one, &other}) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = std::clamp(x + dx, 0, picture->Width() - 1);
                const int ny = std::clamp(y + dy, 0, picture->Height() - 1);
                if (LargestDifference(picture->Pixel(x, y), picture->Pixel(nx, ny)) > EDGE) {
                    return true;
                }
            }
        }
    }
    return false;
}

/// The pixels that differ by more than a little, and those of them that lie inside a shape rather than on
/// its edge, where smoothing already blends each shape with what lies behind it.
std::pair<int, int> CountDifferentPixels(const Bitmap& one, const Bitmap& other) {
    int different = 0;
    int inside = 0;
    for (int y = 0; y < one.Height(); ++y) {
        for (int x = 0; x < one.Width(); ++x) {
            if (LargestDifference(one.Pixel(x, y), other.Pixel(x, y)) > 24) {
                ++different;
                inside += IsOnAnEdge(one, other, x, y) ? 0 : 1;
            }
        }
    }
    return {different, inside};
}

int CountCoveredPixels(const Bitmap& picture) {
    int covered = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            covered += LargestDifference(picture.Pixel(x, y), Color32{0, 0, 0, 255}) > 24 ? 1 : 0;
        }
    }
    return covered;
}

/// The same triangles with no coarser copies.
Ref<Mesh> AlwaysWhole(const Mesh& mesh) {
    return New<Mesh>([data = mesh.Data()] { return data; });
}

// Round solids seen small need fewer sides. Those that keep theirs: faceted ones, which show them, a box,
// which has none, a torus, whose tube is rounder than its sides say, and one of a few sides, which would
// lose its shape.
TEST(LevelOfDetailCopies, OnlyRoundSolidsWithSidesToSpareHaveCoarserCopies) {
    const std::pair<const char*, bool> solids[] = {{"sphere radius=1", true},
                                                   {"capsule radius=0.2 height=1 sides=16", true},
                                                   {"cylinder sides=12", false},
                                                   {"torus", false},
                                                   {"sphere sides=32 faceted", false},
                                                   {"box size=1,2,3 radius=0.3", false},
                                                   {"cone sides=7", false},
                                                   {"disc radius=4 sides=64", true}};
    for (const auto& [description, hasCopies] : solids) {
        const Ref<Mesh> mesh = Art::MeshOf(description);
        const Mesh& smallest = mesh->LevelFor(0.01f);
        EXPECT_EQ(&smallest != mesh.Get(), hasCopies) << description;
        EXPECT_EQ(&mesh->LevelFor(1e6f), mesh.Get()) << description << ": seen large, it is whole";
        if (hasCopies) {
            EXPECT_LE(smallest.Data().indices.size() * 2, mesh->Data().indices.size()) << description;
            EXPECT_LT(Distance(smallest.GetBounds().Size, mesh->GetBounds().Size), 0.001f) << description;
        }
    }
}

// Seen small, near or far, a figure's parts take fewer triangles and the picture stays the one that the
// whole parts make.
TEST_F(LevelOfDetail, ASolidSeenSmallIsDrawnCoarserAndLooksTheSame) {
    AddCamera();
    SceneObject::Create("Sun")->AddComponent<Light>()->GetTransform()->LookAt({1, -1, 2});
    struct Seen {
        const char* mesh;
        Vector3 place;
    };
    const Seen parts[] = {{"sphere radius=0.8", {-2, 0, 0}},
                          {"sphere radius=0.4 sides=16", {-2, 1.1f, 0}},
                          {"capsule radius=0.3 height=1.6", {0, 0, 2}},
                          {"cylinder radius=0.5 height=0.8 sides=24", {2, 0, 0}}};
    std::vector<Ref<MeshRenderer>> renderers;
    for (const Seen& part : parts) {
        renderers.push_back(AddSolid(part.mesh, "unit color=#e84 emissive=#301000", part.place));
    }
    for (const float distance : {5.0f, 40.0f}) {
        Camera::Main()->GetTransform()->SetPosition({0, 0, -distance});
        Camera::Main()->FieldOfView = distance > 10 ? 12 : 90;
        const Bitmap coarse = TakeScreenshot();
        const int64_t coarseVertices = RenderStats::LastFrame().vertices;
        std::vector<Ref<Mesh>> shared;
        for (const Ref<MeshRenderer>& renderer : renderers) {
            shared.push_back(renderer->GetMesh());
            renderer->SetMesh(AlwaysWhole(*renderer->GetMesh()));
        }
        const Bitmap whole = TakeScreenshot();
        const int64_t wholeVertices = RenderStats::LastFrame().vertices;
        for (size_t index = 0; index < renderers.size(); ++index) {
            renderers[index]->SetMesh(shared[index]);
        }
        EXPECT_LT(coarseVertices * 2, wholeVertices) << distance;
        const auto [different, inside] = CountDifferentPixels(coarse, whole);
        EXPECT_EQ(inside, 0) << distance << ": the shading is the same";
        EXPECT_LE(different * 8, CountCoveredPixels(whole)) << distance << ": only along the outlines";
        EXPECT_THAT(coarse.Pixel(50, 50), testing::Not(IsNear(Color::Black()))) << "something was drawn";
    }
}

}  // namespace
}  // namespace Engine
