#include "drawing_fixture.h"
#include "engine/render/sprite.h"

namespace Engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using ArtTest = DrawingFixture;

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
