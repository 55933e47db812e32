#include "engine/render/art/art.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text_graphic.h"
#include "support/engine/ui_fixture.h"

namespace Engine {
namespace {

class BuildCounter : public MeshEffect {
public:
    void ModifyMesh(UiMesh&) override { ++Builds; }

    int Builds = 0;
};

float AreaOf(const UiMesh& mesh) {
    float area = 0;
    for (size_t index = 0; index < mesh.indices.size(); index += 3) {
        const auto corner = [&](size_t offset) {
            return mesh.vertices[mesh.indices[index + offset]].position;
        };
        area += Cross(corner(1) - corner(0), corner(2) - corner(0)).Length() / 2;
    }
    return area;
}

using UiDrawing = UiFixture;

TEST_F(UiDrawing, AFilledImageCoversItsShareFromEveryOrigin) {
    const Ref<Image> image = Add<Image>({0, 0, 200, 100});
    image->SetSprite(New<Sprite>(Texture::White(), Vector2{40, 40}, Edges{10, 10, 10, 10}));
    image->SetImageType(Image::ImageType::Filled);
    for (const Image::FillMethod method : EnumValues<Image::FillMethod>()) {
        for (int origin = 0; origin < 4; ++origin) {
            for (const float amount : {0.0f, 0.5f, 1.0f}) {
                image->SetFillMethod(method);
                image->SetFillOrigin(origin);
                image->SetFillAmount(amount);
                EXPECT_NEAR(AreaOf(image->CurrentMesh()), 20000 * amount, 1) << EnumName(method) << origin;
                for (const UiVertex& vertex : image->CurrentMesh().vertices) {
                    EXPECT_TRUE((Rect{-100.1f, -50.1f, 200.2f, 100.2f}).Contains(vertex.position.XY()));
                }
            }
        }
    }
}

TEST_F(UiDrawing, ASlicedBorderKeepsItsSizeUntilItCannot) {
    const Ref<Image> image = Add<Image>({0, 0, 200, 100});
    image->SetSprite(New<Sprite>(Texture::White(), Vector2{40, 40}, Edges{10, 10, 10, 10}));
    image->SetFillCenter(false);
    EXPECT_FLOAT_EQ(AreaOf(image->CurrentMesh()), 200 * 100 - 180 * 80);

    image->GetRectTransform()->SetHeight(10);
    EXPECT_FLOAT_EQ(AreaOf(image->CurrentMesh()), 200 * 10);
    EXPECT_EQ(image->CurrentMesh().vertices.at(2).position.XY(), (Vector2{-95, 0}));
}

TEST_F(UiDrawing, OnlyWhatChangedIsBuiltAgain) {
    const Ref<BuildCounter> counter = Add<BuildCounter, Image>({0, 0, 100, 100});
    const uint32_t revision = _canvas->CurrentDrawList().Revision();
    _user.Hold(0.1f);
    EXPECT_EQ(_canvas->CurrentDrawList().Revision(), revision);

    counter->GetGraphic()->SetTintAlpha(0.5f);
    counter->GetRectTransform()->SetAnchoredPosition({300, 300});
    EXPECT_NE(_canvas->CurrentDrawList().Revision(), revision);
    EXPECT_EQ(counter->Builds, 1);

    counter->GetRectTransform()->SetWidth(50);
    _canvas->CurrentDrawList();
    EXPECT_EQ(counter->Builds, 2);
}

TEST_F(UiDrawing, RowsOfPanelsAndTextsMakeOneBatchForEachTexture) {
    const Ref<Sprite> panel = Art::SpriteOf("panel radius=8");
    for (int row = 0; row < 20; ++row) {
        const Ref<Image> image = Add<Image>({0, 50.0f * row, 400, 48});
        image->SetSprite(panel);
        Add<TextGraphic>({0, 0, 400, 48}, image)->SetText("Row");
    }
    EXPECT_EQ(_canvas->CurrentDrawList().Batches().size(), 2);
}

TEST_F(UiDrawing, MasksGroupsAndOrderShowInThePixels) {
    Add<Image>({0, 0, 1920, 1080})->SetColor(Color::Black());
    Add<Image>({0, 0, 400, 400}, Add<RectMask>({100, 100, 100, 100}))->SetColor(Color::Red());
    const Ref<Image> disc = Add<Image, Mask>({600, 100, 200, 200});
    disc->SetSprite(Art::SpriteOf("circle"));
    Add<Image>({0, 0, 200, 200}, disc)->SetColor(Color::Green());
    Add<CanvasGroup, Image>({1000, 100, 100, 100})->SetAlpha(0.5f);
    Add<Image>({1200, 100, 100, 100}, AddCanvas(1))->SetColor(Color::Blue());
    Add<Image>({1200, 100, 100, 100});

    const Bitmap screen = TakeScreenshot();
    EXPECT_EQ(screen.Pixel(150, 150), Color32(Color::Red()));
    EXPECT_EQ(screen.Pixel(250, 150), Color32(Color::Black()));
    EXPECT_EQ(screen.Pixel(700, 200), Color32(Color::Green()));
    EXPECT_EQ(screen.Pixel(610, 110), Color32(Color::Black()));
    EXPECT_NEAR(screen.Pixel(1050, 150).r, 128, 2);
    EXPECT_EQ(screen.Pixel(1250, 150), Color32(Color::Blue()));
}

}  // namespace

}  // namespace Engine
