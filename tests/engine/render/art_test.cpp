#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "drawing_fixture.h"
#include "engine/render/sprite.h"

namespace Engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using ArtTest = DrawingFixture;

using Triangle = std::array<Vector3, 3>;

std::vector<Triangle> TrianglesOf(const MeshData& data, std::span<const uint32_t> indices) {
    std::vector<Triangle> triangles;
    for (size_t first = 0; first + 2 < indices.size(); first += 3) {
        triangles.push_back({data.vertices[indices[first]].position,
                             data.vertices[indices[first + 1]].position,
                             data.vertices[indices[first + 2]].position});
    }
    return triangles;
}

// The nearest point of a triangle, by the regions of its corners, edges and face.
Vector3 NearestPoint(Vector3 point, const Triangle& triangle) {
    const auto& [a, b, c] = triangle;
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = point - a;
    const float d1 = Dot(ab, ap);
    const float d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) {
        return a;
    }
    const Vector3 bp = point - b;
    const float d3 = Dot(ab, bp);
    const float d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) {
        return b;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return a + ab * (d1 / (d1 - d3));
    }
    const Vector3 cp = point - c;
    const float d5 = Dot(ab, cp);
    const float d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const float denominator = 1 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// How far the vertices of the finest shape lie from the surface of a level, at most.
float FarthestFrom(const MeshData& data, size_t level) {
    const std::vector<Triangle> triangles = TrianglesOf(data, data.IndicesOf(level));
    float farthest = 0;
    for (const MeshVertex& vertex : data.vertices) {
        float nearest = std::numeric_limits<float>::max();
        for (const Triangle& triangle : triangles) {
            nearest = std::min(nearest, Distance(vertex.position, NearestPoint(vertex.position, triangle)));
        }
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

// Each coarser level of a spun shape halves its sides or the steps of its arcs, whichever strays less, down
// to the shape of 8 sides: every second one is the shape of half as many sides where it has arcs that halve,
// every one where it has none. Each is made of the finest one's vertices, has fewer triangles than the one
// before, and strays from the finest by no more than it says, which is more than the one before.
TEST_F(ArtTest, ACoarserLevelHalvesTheSidesOrTheStepsOfTheArcs) {
    struct Shape {
        std::string description;
        /// The levels of 16 and 8 sides.
        size_t sixteen;
        size_t eight;
    };
    for (const auto& [shape, sixteen, eight] : std::vector<Shape>{{"sphere radius=0.5", 2, 4},
                                                                  {"dome radius=1", 2, 4},
                                                                  {"capsule radius=0.3 height=1.6", 2, 4},
                                                                  {"cylinder height=2 top=0.3", 1, 2},
                                                                  {"cone radius=0.7 standing", 1, 2},
                                                                  {"disc hole=0.2", 1, 2}}) {
        const MeshData& finest = Art::MeshOf(shape + " sides=32")->Data();
        ASSERT_EQ(finest.LevelCount(), eight + 1) << shape;
        for (const auto& [level, sides] : {std::pair{sixteen, 16}, std::pair{eight, 8}}) {
            const MeshData& fewer = Art::MeshOf(shape + " sides=" + std::to_string(sides))->Data();
            EXPECT_EQ(TrianglesOf(finest, finest.IndicesOf(level)), TrianglesOf(fewer, fewer.indices))
                << shape << " at " << sides << " sides";
        }
        float error = 0;
        for (size_t level = 1; level < finest.LevelCount(); ++level) {
            EXPECT_LT(finest.IndicesOf(level).size(), finest.IndicesOf(level - 1).size()) << shape << level;
            EXPECT_GT(finest.levels[level - 1].error, error) << shape << level;
            error = finest.levels[level - 1].error;
            EXPECT_LE(FarthestFrom(finest, level), error + 1e-5f) << shape << " at level " << level;
        }
        EXPECT_EQ(finest.CoarsestWithin(0), 0);
        EXPECT_EQ(finest.CoarsestWithin(finest.levels[0].error), 1);
        EXPECT_EQ(finest.CoarsestWithin(1000), eight);
    }
    // A torus's tube has an odd number of steps, so only its sides halve.
    const MeshData& torus = Art::MeshOf("torus sides=32")->Data();
    ASSERT_EQ(torus.LevelCount(), 3);
    EXPECT_LE(FarthestFrom(torus, 2), torus.levels[1].error + 1e-5f);
    // Facets, square boxes, and shapes of sides too few or odd to halve keep their one level.
    for (const char* shape : {"sphere faceted", "box size=1", "sphere sides=8", "cone sides=7"}) {
        EXPECT_EQ(Art::MeshOf(shape)->Data().LevelCount(), 1) << shape;
    }
    EXPECT_EQ(Art::MeshOf("sphere sides=12")->Data().LevelCount(), 3) << "6 sides at the coarsest";
}

// A rounded box's coarser level rounds its edges and corners in one step rather than three, on the same
// vertices, and strays from the finest by no more than it says.
TEST_F(ArtTest, ARoundedBoxHasACoarserLevelOfOneStepAtItsEdges) {
    EXPECT_EQ(Art::MeshOf("box size=1 radius=0.2")->Data().IndicesOf(1).size(), 6 * 3 * 3 * 2 * 3);
    for (const char* shape : {"box size=1 radius=0.2", "box size=0.24,0.06,0.08 radius=0.025 standing",
                              "box size=2,1,0.5 radius=0.25"}) {
        const MeshData& box = Art::MeshOf(shape)->Data();
        ASSERT_EQ(box.LevelCount(), 2) << shape;
        // Where the box is as thin as its rounding, the quads across its middle have no area and are left
        // out.
        EXPECT_LE(box.IndicesOf(1).size(), 6 * 3 * 3 * 2 * 3) << shape << ": three by three quads a face";
        EXPECT_LT(box.IndicesOf(1).size(), box.indices.size() / 5) << shape;
        EXPECT_GT(box.levels[0].error, 0) << shape;
        EXPECT_LE(FarthestFrom(box, 1), box.levels[0].error + 1e-5f) << shape;
    }
}

TEST_F(ArtTest, APanelHasItsFillBorderAndOverhangingShadow) {
    const Ref<Sprite> sprite =
        Art::SpriteOf("panel size=100 radius=20 fill=#f00,#00f border=4,#0f0 shadow=10,#000");
    EXPECT_EQ(sprite->Size(), Vector2(100, 100));
    EXPECT_EQ(sprite->Border().left, 20);
    const Bitmap& pixels = sprite->GetTexture()->Pixels();
    const auto at = [&](int x, int y) {
        return pixels.Pixel(x + static_cast<int>(sprite->Outset().left),
                            y + static_cast<int>(sprite->Outset().bottom));
    };
    EXPECT_THAT(at(50, 90), IsNear(Color{0.9f, 0, 0.1f}));
    EXPECT_THAT(at(1, 50), IsNear(Color::Green()));
    EXPECT_THAT(at(50, -5), IsNear(Color{0, 0, 0, 0.53f}));
    EXPECT_THAT(at(-8, 108), IsNear(Color::Clear()));
}

TEST_F(ArtTest, AnEmojiIsFoundAsItselfOrByName) {
    const Bitmap& named = Art::TextureOf("icon Large_Red circle")->Pixels();
    EXPECT_TRUE(std::ranges::equal(named.Pixels(), Art::TextureOf("icon 🔴")->Pixels().Pixels()));
    EXPECT_GT(named.Pixel(64, 64).r, 2 * named.Pixel(64, 64).b);
    EXPECT_EQ(named.Pixel(1, 1).a, 0);
}

TEST_F(ArtTest, SolidsHaveTheirSizeAndFaceOutwards) {
    const std::pair<const char*, Vector3> solids[] = {
        {"box size=1,2,3", {1, 2, 3}},          {"box size=1,2,3 radius=0.3", {1, 2, 3}},
        {"sphere radius=2 faceted", {4, 4, 4}}, {"capsule height=3", {1, 3, 1}},
        {"cone height=2", {1, 2, 1}},           {"cylinder top=1", {2, 1, 2}}};
    for (const auto& [description, size] : solids) {
        const Ref<Mesh> mesh = Art::MeshOf(description);
        EXPECT_LT(Distance(mesh->GetBounds().Size, size), 0.001f) << description;
        const MeshData& data = mesh->Data();
        for (size_t first = 0; first < data.indices.size(); first += 3) {
            const auto corner = [&](size_t offset) {
                return data.vertices[data.indices[first + offset]].position;
            };
            ASSERT_GT(Dot(Cross(corner(1) - corner(0), corner(2) - corner(0)), corner(0)), -1e-6f)
                << description;
        }
    }
    EXPECT_NEAR(Art::MeshOf("torus standing")->GetBounds().Min().y, 0, 0.001f);
}

TEST_F(ArtTest, AFaultyDescriptionSaysWhatIsWrong) {
    const std::pair<const char*, const char*> pictures[] = {{"", "no picture"},
                                                            {"blob", "\"blob\""},
                                                            {"panel radus=3", "\"radus\""},
                                                            {"panel fill=#12", "\"#12\""},
                                                            {"circle size=0", "size must be"},
                                                            {"rect size=99999", "size must be"},
                                                            {"icon no such thing", "no such thing"},
                                                            {"icon 📅", "never the day's"},
                                                            {"icon calendar", "never the day's"},
                                                            {"panel size=(3 4", "brackets"}};
    for (const auto& [description, problem] : pictures) {
        EXPECT_THAT([&] { Art::SpriteOf(description); },
                    ThrowsMessage<std::invalid_argument>(HasSubstr(problem)));
    }
    EXPECT_THROW(Art::MeshOf("sphere sides=1"), std::invalid_argument);
    EXPECT_THROW(Art::MaterialOf("lit texture=(panel fill=x)"), std::invalid_argument);
}

TEST(BitmapTest, SurvivesPngAndRefusesADamagedOne) {
    Bitmap bitmap(3, 2);
    bitmap.SetPixel(2, 0, {1, 2, 3, 4});
    std::vector<uint8_t> png = bitmap.EncodePng();
    EXPECT_TRUE(std::ranges::equal(Bitmap::Decode(png).Pixels(), bitmap.Pixels()));

    png.resize(png.size() / 2);
    EXPECT_THAT([&] { Bitmap::Decode(png); }, ThrowsMessage<std::runtime_error>(HasSubstr("damaged")));
    EXPECT_THROW(Bitmap::Decode({}), std::runtime_error);
}

}  // namespace
}  // namespace Engine
