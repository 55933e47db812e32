#include <algorithm>
#include <array>
#include <functional>
#include <tuple>

#include "engine/render/art/art.h"
#include "engine/render/gl/frame.h"
#include "engine/render/render_counters.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text_graphic.h"
#include "support/allocation_count.h"
#include "support/engine/ui_fixture.h"

namespace Engine {
namespace {

class BuildCounter : public MeshEffect {
public:
    void ModifyMesh(UiMesh&) override { ++Builds; }

    int Builds = 0;
};

/// An image that counts how often a canvas asks it to draw.
class CountedImage : public Image {
public:
    void Draw(DrawList& list, const Matrix4& toCanvas, Color tint) override {
        ++Draws;
        Image::Draw(list, toCanvas, tint);
    }

    int Draws = 0;
};

/// All that a draw list holds, to compare one with another.
struct DrawnList {
    struct DrawnBatch {
        DrawList::Batch::Kind kind;
        const void* texture;
        const void* material;
        std::optional<Rect> clip;
        int maskDepth;
        Rect bounds;
        std::vector<Rect> pieces;
        std::vector<uint32_t> indices;

        bool operator==(const DrawnBatch&) const = default;
    };

    explicit DrawnList(const DrawList& list) {
        for (const UiVertex& vertex : list.Vertices()) {
            vertices.push_back({vertex.position.x, vertex.position.y, vertex.position.z, vertex.uv.x,
                                vertex.uv.y, vertex.uv1.x, vertex.uv1.y});
            colors.push_back(vertex.color);
        }
        for (const DrawList::Batch& batch : list.Batches()) {
            batches.push_back({batch.kind, batch.texture.Get(), batch.material.Get(), batch.clip,
                               batch.maskDepth, batch.bounds, batch.pieces, batch.indices});
        }
    }

    bool operator==(const DrawnList&) const = default;

    std::vector<std::array<float, 7>> vertices;
    std::vector<Color32> colors;
    std::vector<DrawnBatch> batches;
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

/// The pixels whose colour differs between two pictures by more than `tolerance` in a channel.
int CountDifferences(const Bitmap& one, const Bitmap& other, int tolerance) {
    int differences = 0;
    for (size_t index = 0; index < one.Pixels().size(); ++index) {
        const Color32 a = one.Pixels()[index];
        const Color32 b = other.Pixels()[index];
        differences +=
            std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > tolerance ? 1 : 0;
    }
    return differences;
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

// A bar made empty with its screen and filled in the middle of a fight, in any of the ways it may fill.
TEST_F(UiDrawing, AnImageThatFillsLaterBuildsItsMeshWithoutAllocating) {
    const Ref<Image> image = Add<Image>({0, 0, 200, 100});
    image->SetSprite(New<Sprite>(Texture::White(), Vector2{40, 40}, Edges{10, 10, 10, 10}));
    image->SetImageType(Image::ImageType::Filled);
    image->SetFillAmount(0);
    EXPECT_TRUE(image->CurrentMesh().vertices.empty());
    for (const Image::FillMethod method : EnumValues<Image::FillMethod>()) {
        image->SetFillMethod(method);
        image->SetFillAmount(1);
        const int64_t before = AllocationCount();
        EXPECT_FALSE(image->CurrentMesh().vertices.empty()) << EnumName(method);
        EXPECT_EQ(AllocationCount(), before) << EnumName(method);
        image->SetFillAmount(0);
    }
}

// A panel first shown in the middle of a fight, made ready while it was hidden: its text is placed and its
// glyphs are in the atlas, and its painted picture has gone to the driver, so that the frame that first shows
// it paints, uploads and allocates nothing.
TEST_F(UiDrawing, APanelMadeReadyWhileHiddenIsFirstShownWithoutAllocating) {
    const auto painted = [](int& paints, Color color) {
        return New<Sprite>(New<Texture>(8, 8,
                                        [&paints, color] {
                                            ++paints;
                                            return Bitmap(8, 8, color);
                                        }),
                           Vector2{8, 8}, Edges{});
    };
    Add<Image>({0, 0, 1920, 1080})->SetColor(Color::Black());
    // What the canvas showed before gives way to the panel, so that its list has the room.
    int fillerPaints = 0;
    const Ref<Image> filler = Add<Image>({600, 100, 400, 200});
    filler->SetSprite(painted(fillerPaints, Color::Blue()));
    Add<TextGraphic>({0, 0, 400, 200}, filler)->SetText("Abcdefghij");
    int panelPaints = 0;
    const Ref<Image> panel = Add<Image>({100, 100, 400, 200});
    panel->SetSprite(painted(panelPaints, Color::Red()));
    const Ref<TextGraphic> level = Add<TextGraphic>({0, 0, 400, 200}, panel);
    level->SetText("Lv 10");
    level->SetColor(Color::White());
    panel->GetSceneObject()->SetActive(false);
    TakeScreenshot();
    EXPECT_EQ(panelPaints, 0) << "a hidden picture is painted when it is first drawn";

    Graphic::MakeReadyWithin(*panel->GetSceneObject());
    EXPECT_EQ(panelPaints, 1);
    TakeScreenshot();
    EXPECT_GT(RenderStats::LastFrame().textureUploads, 0)
        << "the picture and the glyphs go with the next frame";

    filler->GetSceneObject()->SetActive(false);
    panel->GetSceneObject()->SetActive(true);
    _runtime.Step();
    const int64_t before = AllocationCount();
    Gl::DrawFrame();
    EXPECT_EQ(AllocationCount(), before);
    ASSERT_FALSE(Gl::WasFrameReused());
    EXPECT_EQ(RenderStats::LastFrame().textureUploads, 0);
    EXPECT_EQ(panelPaints, 1);
    const Bitmap shown = TakeScreenshot();
    EXPECT_EQ(shown.Pixel(110, 110), Color32(Color::Red()));
    EXPECT_EQ(shown.Pixel(700, 150), Color32(Color::Black()));
}

// The pictures of a list's cards come in after the list is first shown, where one placeholder stood for all
// of them: each card is then a batch of its own, more than the list has ever held. The list and its upload
// keep room for those, so that the frame that first shows the pictures allocates nothing.
TEST_F(UiDrawing, ACanvasWithMoreBatchesThanEverDrawsWithoutAllocating) {
    constexpr int CARDS = 34;
    constexpr int WAITING = 10;
    constexpr int COLUMNS = 8;
    const auto pictureOf = [](int card) {
        const Color color(static_cast<float>(card) / CARDS, 0.5f, 1);
        return New<Sprite>(New<Texture>(8, 8, [color] { return Bitmap(8, 8, color); }), Vector2{8, 8},
                           Edges{});
    };
    const Ref<Sprite> placeholder = pictureOf(0);
    std::vector<Ref<Image>> cards;
    std::vector<Ref<Sprite>> pictures;
    for (int card = 0; card < CARDS; ++card) {
        const Ref<Image> image = Add<Image>(
            {static_cast<float>(card % COLUMNS) * 120, static_cast<float>(card / COLUMNS) * 120, 100, 100});
        pictures.push_back(pictureOf(card));
        pictures.back()->GetTexture()->MakeReady();
        image->SetSprite(card < CARDS - WAITING ? pictures.back() : placeholder);
        cards.push_back(image);
    }
    TakeScreenshot();
    const size_t batches = _canvas->CurrentDrawList().Batches().size();

    for (int card = CARDS - WAITING; card < CARDS; ++card) {
        cards[static_cast<size_t>(card)]->SetSprite(pictures[static_cast<size_t>(card)]);
    }
    _runtime.Step();
    const int64_t before = AllocationCount();
    Gl::DrawFrame();
    EXPECT_EQ(AllocationCount(), before);
    ASSERT_FALSE(Gl::WasFrameReused());
    EXPECT_EQ(_canvas->CurrentDrawList().Batches().size(), batches + WAITING - 1)
        << "each card a batch of its own";
    const int last = CARDS - 1;
    EXPECT_EQ(TakeScreenshot().Pixel(last % COLUMNS * 120 + 50, last / COLUMNS * 120 + 50),
              Color32(Color(static_cast<float>(last) / CARDS, 0.5f, 1)))
        << "the last card shows its picture";
}

// Numbers that pop up over units, pooled and hidden at load, that a fight then stacks more of at once than it
// ever showed before, each over the last so that none batches with another. The canvas was given the room
// that all of them take, hidden as they were, so the frame that first shows them all allocates nothing.
TEST_F(UiDrawing, ACanvasGivenRoomForWhatItHidesShowsItAllWithoutAllocating) {
    constexpr int COPIES = 12;
    const auto pictureOf = [](Color color) {
        const Ref<Sprite> sprite =
            New<Sprite>(New<Texture>(8, 8, [color] { return Bitmap(8, 8, color); }), Vector2{8, 8}, Edges{});
        sprite->GetTexture()->MakeReady();
        return sprite;
    };
    const Ref<Sprite> back = pictureOf(Color::Blue());
    const Ref<Sprite> front = pictureOf(Color::Red());
    std::vector<Ref<CanvasGroup>> copies;
    DrawRoom room;
    for (int copy = 0; copy < COPIES; ++copy) {
        const auto offset = static_cast<float>(copy) * 10;
        const Ref<CanvasGroup> group = Add<CanvasGroup>({100 + offset, 100 + offset, 200, 100});
        Add<Image>({0, 0, 200, 100}, group)->SetSprite(back);
        Add<Image>({20, 20, 160, 60}, group)->SetSprite(front);
        group->SetAlpha(0);
        if (copy > 0) {
            group->GetSceneObject()->SetActive(false);
        }
        room += RoomToPaint(*group->GetRectTransform());
        copies.push_back(group);
    }
    const DrawRoom whole = RoomToPaint(*_canvas->GetComponent<RectTransform>());
    _canvas->Reserve(whole + room);
    copies.front()->SetAlpha(1);
    TakeScreenshot();
    EXPECT_EQ(_canvas->CurrentDrawList().Batches().size(), 2u) << "one copy shows";

    for (const Ref<CanvasGroup>& copy : copies) {
        copy->GetSceneObject()->SetActive(true);
        copy->SetAlpha(1);
    }
    _runtime.Step();
    const int64_t before = AllocationCount();
    Gl::DrawFrame();
    EXPECT_EQ(AllocationCount(), before);
    ASSERT_FALSE(Gl::WasFrameReused());
    const DrawList& list = _canvas->CurrentDrawList();
    EXPECT_EQ(list.Batches().size(), 2u * COPIES) << "each copy in batches of its own";
    const DrawRoom held = list.Held();
    // Beside what they hold, each group has room for the clip that holds it while it is faded out.
    const size_t heldCommands = held.commands + 2 * COPIES;
    EXPECT_EQ(std::tie(heldCommands, held.vertices, held.indices),
              std::tie(whole.commands, whole.vertices, whole.indices))
        << "what hid, and what was clear, had its room counted";
    EXPECT_EQ(TakeScreenshot().Pixel(100 + COPIES * 10 + 5, 100 + COPIES * 10 + 5), Color32(Color::Blue()))
        << "the last copy shows over the others";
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

// Two countdowns apart in one canvas, with panels between them, tick in the same frame: each sends the
// glyph that changed, not the whole stretch of the list from one to the other.
TEST_F(UiDrawing, TextsThatChangeApartSendOnlyTheirChangedGlyphs) {
    const Ref<Sprite> panel = Art::SpriteOf("panel radius=8");
    const Ref<TextGraphic> first = Add<TextGraphic>({40, 40, 400, 60});
    first->SetText("Ends in 12:05");
    for (int row = 0; row < 12; ++row) {
        Add<Image>({40, 120 + 40.0f * row, 300, 30})->SetSprite(panel);
    }
    const Ref<TextGraphic> second = Add<TextGraphic>({40, 640, 400, 60});
    second->SetText("Opens in 3:41");
    TakeScreenshot();
    TakeScreenshot();
    ASSERT_EQ(RenderStats::LastFrame().uploadedBytes, 0) << "nothing changed";

    first->SetText("Ends in 12:04");
    second->SetText("Opens in 3:40");
    TakeScreenshot();
    constexpr int64_t GLYPH_BYTES = 4 * sizeof(UiVertex);
    EXPECT_EQ(RenderStats::LastFrame().bufferUploads, 1) << "one list";
    EXPECT_GT(RenderStats::LastFrame().uploadedBytes, 0);
    EXPECT_LE(RenderStats::LastFrame().uploadedBytes, 2 * GLYPH_BYTES) << "a glyph of each";
}

// A letter whose stroke is about a pixel wide shows all along it wherever it falls between two columns of
// pixels, as a card's small "Level" does at every place along a row of cards.
TEST_F(UiDrawing, AThinStrokeShowsAtEveryPlaceBetweenPixels) {
    Add<Image>({0, 0, 1920, 1080})->SetColor(Color::Black());
    // Over two pixels: the screen's pixels are shaded in pairs, and which of a pair the stroke meets matters.
    constexpr int PHASES = 16;
    constexpr int PER_PIXEL = 8;
    constexpr float SIZES[] = {9, 10, 11, 12, 14};
    constexpr int ROW = 60;
    constexpr int CELL = 100;
    for (size_t size = 0; size < std::size(SIZES); ++size) {
        for (int phase = 0; phase < PHASES; ++phase) {
            const Ref<TextGraphic> text =
                Add<TextGraphic>({static_cast<float>(CELL * phase) + static_cast<float>(phase) / PER_PIXEL,
                                  static_cast<float>(ROW * (size + 1)), 40, 30});
            text->SetFontSize(SIZES[size]);
            text->SetColor(Color::White());
            text->SetText("l");
        }
    }
    const Bitmap screen = TakeScreenshot();
    for (size_t size = 0; size < std::size(SIZES); ++size) {
        for (int phase = 0; phase < PHASES; ++phase) {
            // Each row of pixels that the letter spans, by its brightest pixel.
            std::vector<uint8_t> rows;
            for (int y = ROW * static_cast<int>(size + 1); y < ROW * static_cast<int>(size + 1) + 30; ++y) {
                uint8_t brightest = 0;
                for (int x = CELL * phase; x < CELL * phase + 40; ++x) {
                    brightest = std::max(brightest, screen.Pixel(x, y).r);
                }
                rows.push_back(brightest);
            }
            const auto first = std::ranges::find_if(rows, [](uint8_t row) { return row > 0; });
            const auto last = std::find_if(rows.rbegin(), rows.rend(), [](uint8_t row) { return row > 0; });
            ASSERT_NE(first, rows.end());
            // The ends of the stroke are rounded off by the smoothing; its middle shows in every row.
            const uint8_t dimmest = *std::min_element(first + 2, last.base() - 2);
            EXPECT_GE(dimmest, 80) << "at " << SIZES[size] << " px, " << phase << "/" << PER_PIXEL
                                   << " of a pixel along";
        }
    }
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
    // Squeezed below nothing, as a collapsed section's window is: what hides beyond it stays hidden.
    Add<Image>({-400, -540, 1920, 1080}, Add<RectMask>({400, 550, 200, -20}))->SetColor(Color::Green());

    const Bitmap screen = TakeScreenshot();
    EXPECT_EQ(screen.Pixel(150, 150), Color32(Color::Red()));
    EXPECT_EQ(screen.Pixel(250, 150), Color32(Color::Black()));
    EXPECT_EQ(screen.Pixel(700, 200), Color32(Color::Green()));
    EXPECT_EQ(screen.Pixel(610, 110), Color32(Color::Black()));
    EXPECT_NEAR(screen.Pixel(1050, 150).r, 128, 2);
    EXPECT_EQ(screen.Pixel(1250, 150), Color32(Color::Blue()));
    EXPECT_EQ(screen.Pixel(500, 540), Color32(Color::Black()));
}

// The canvas patches what moved; it must come out as a list built anew does.
TEST_F(UiDrawing, MovedWidgetsAreDrawnAsIfTheWholeWereBuiltAgain) {
    const Ref<Sprite> panel = Art::SpriteOf("panel radius=8");
    std::vector<Ref<CountedImage>> tiles;
    for (int index = 0; index < 24; ++index) {
        tiles.push_back(Add<CountedImage>({60.0f * (index % 6), 60.0f * (index / 6), 56, 56}));
        tiles.back()->SetSprite(panel);
        Add<TextGraphic>({0, 0, 56, 56}, tiles.back())->SetText(std::to_string(index));
    }
    const Ref<RectMask> window = Add<RectMask>({600, 0, 200, 200});
    const Ref<CountedImage> clipped = Add<CountedImage>({0, 0, 100, 100}, window);
    const Ref<Image> disc = Add<Image, Mask>({900, 100, 200, 200});
    disc->SetSprite(Art::SpriteOf("circle"));
    const Ref<CountedImage> masked = Add<CountedImage>({0, 0, 100, 100}, disc);
    Add<TextGraphic>({0, 0, 100, 30}, masked)->SetText("Masked");
    // Drawn last and far outside its clip, so that no batch holds it, though it keeps its vertices.
    const Ref<RectMask> slot = Add<RectMask>({1200, 400, 50, 50});
    const Ref<CountedImage> hidden = Add<CountedImage>({300, 0, 40, 40}, slot);

    const auto moveBy = [](const Ref<Component>& widget, Vector2 offset) {
        const Ref<RectTransform> rect = widget->GetComponent<RectTransform>();
        rect->SetAnchoredPosition(rect->AnchoredPosition() + offset);
    };
    const struct {
        std::string_view what;
        std::function<void()> change;
        /// Of the 24 tiles, those drawn again; -1 when the whole is.
        int redrawnTiles;
    } cases[] = {
        {"a tile within its cell", [&] { moveBy(tiles[7], {2, 1}); }, 1},
        {"a tile turned over its neighbours' labels", [&] { tiles[3]->GetTransform()->Rotate({0, 0, 30}); },
         1},
        {"a tile made larger", [&] { tiles[0]->GetTransform()->SetLocalScale({1.5f, 1.5f, 1}); }, 1},
        {"two tiles at once",
         [&] {
             moveBy(tiles[1], {0, 4});
             moveBy(tiles[20], {-3, 0});
         },
         2},
        {"a tile there and back",
         [&] {
             moveBy(tiles[5], {10, 0});
             moveBy(tiles[5], {-10, 0});
         },
         0},
        {"a widget inside a clip", [&] { moveBy(clipped, {30, 30}); }, 0},
        {"a widget out of its clip", [&] { moveBy(clipped, {300, 0}); }, 0},
        {"a widget far out of its clip", [&] { moveBy(clipped, {500, 0}); }, 0},
        {"a mask and what it holds", [&] { moveBy(disc, {-40, 20}); }, 0},
        {"a widget under a mask", [&] { moveBy(masked, {20, 0}); }, 0},
        {"a widget still out of its clip", [&] { moveBy(hidden, {10, 0}); }, 0},
        {"the canvas", [&] { _canvas->GetTransform()->SetLocalScale({2, 2, 1}); }, 0},
        {"a tile, and another one's colour",
         [&] {
             moveBy(tiles[2], {1, 1});
             tiles[9]->SetColor(Color::Red());
         },
         -1},
    };
    for (const auto& test : cases) {
        _canvas->CurrentDrawList();
        for (const Ref<CountedImage>& tile : tiles) {
            tile->Draws = 0;
        }
        test.change();
        const DrawnList patched(_canvas->CurrentDrawList());
        int redrawn = 0;
        for (const Ref<CountedImage>& tile : tiles) {
            redrawn += tile->Draws;
        }
        EXPECT_EQ(redrawn, test.redrawnTiles < 0 ? 24 : test.redrawnTiles) << test.what;

        _canvas->GetTransform()->MarkTreeChanged();
        EXPECT_TRUE(patched == DrawnList(_canvas->CurrentDrawList())) << test.what;
    }
}

// A group (an object with a canvas group, and all below it) that moves, grows or fades sends no vertex: the
// drawing moves, scales and fades it. It shows as the same widgets do with no group, their vertices written
// where they stand and as faded as they look: moved or scaled, pixel for pixel; faded, within a step of a
// byte, since written vertices carry the alpha rounded to one.
TEST_F(UiDrawing, AGroupThatMovesGrowsOrFadesSendsNoVertexAndShowsAsWrittenVerticesDo) {
    const Ref<Sprite> panel = Art::SpriteOf("panel radius=8");
    Add<Image>({0, 0, 1920, 1080})->SetColor(Color::Black());
    const Ref<CanvasGroup> group = Add<CanvasGroup>({300, 200, 400, 240});
    Add<Image>({0, 0, 400, 240}, group)->SetSprite(panel);
    Add<TextGraphic>({20, 140, 360, 80}, group)->SetText("Group 42");
    const Ref<RectMask> window = Add<RectMask>({20, 20, 160, 100}, group);
    Add<Image>({-40, -20, 120, 160}, window)->SetColor(Color::Green());
    const Ref<CanvasGroup> inner = Add<CanvasGroup>({220, 20, 160, 100}, group);
    Add<Image>({0, 0, 160, 100}, inner)->SetColor(Color::Blue());
    Add<TextGraphic>({0, 0, 160, 100}, inner)->SetText("Inner");
    // A fade that a byte holds exactly, so that the inner group shows as its written vertices do, to the
    // pixel.
    inner->SetAlpha(0.6f);
    // Beside it, a panel that stays where it is, in the same batch as the group's.
    Add<Image>({1000, 200, 300, 300})->SetSprite(panel);

    const Ref<RectTransform> rect = group->GetRectTransform();
    const Vector2 home = rect->AnchoredPosition();
    const auto graphics = group->GetComponentsInChildren<Graphic>();
    // As the group draws them, with the alpha that the groups above each give it.
    const auto writeVertices = [&](bool isWritten) {
        for (const Ref<CanvasGroup>& each : {group, inner}) {
            each->SetEnabled(!isWritten);
        }
        for (const auto& graphic : graphics) {
            const bool isInner = graphic->GetTransform()->IsChildOf(*inner->GetTransform());
            const float alpha = group->Alpha() * (isInner ? inner->Alpha() : 1.0f);
            graphic->SetTintAlpha(isWritten ? alpha : 1.0f);
        }
    };
    const struct {
        std::string_view what;
        Vector2 offset;
        float alpha;
        int tolerance;
        /// Of the group, and of the one inside it, each about its own point.
        float scale = 1.0f;
        float innerScale = 1.0f;
    } cases[] = {
        {"moved", {37, -21}, 1.0f, 0},
        {"moved by a fraction of a pixel", {120.25f, 60.5f}, 1.0f, 0},
        {"faded", {0, 0}, 0.5f, 1},
        {"moved and faded", {-150, 90}, 0.3f, 1},
        {"faded nearly out", {0, 0}, 0.02f, 1},
        {"grown", {0, 0}, 1.0f, 0, 1.5f},
        {"shrunk as it moves", {37.5f, -21.25f}, 1.0f, 0, 0.7f},
        {"grown inside one that shrinks", {0, 0}, 1.0f, 0, 0.8f, 1.35f},
        {"shrunk nearly to nothing", {0, 0}, 1.0f, 0, 0.04f},
        {"grown and faded", {-150, 90}, 0.3f, 1, 2.5f, 0.6f},
        {"back", {0, 0}, 1.0f, 0},
    };
    const Bitmap first = TakeScreenshot();
    for (const auto& test : cases) {
        rect->SetAnchoredPosition(home + test.offset);
        rect->SetLocalScale(Vector3::One() * test.scale);
        inner->GetTransform()->SetLocalScale(Vector3::One() * test.innerScale);
        group->SetAlpha(test.alpha);
        const Bitmap grouped = TakeScreenshot();
        EXPECT_FALSE(Gl::WasFrameReused()) << test.what;
        EXPECT_EQ(RenderStats::LastFrame().bufferUploads, 0) << test.what;
        EXPECT_EQ(RenderStats::LastFrame().uploadedBytes, 0) << test.what;

        writeVertices(true);
        const Bitmap written = TakeScreenshot();
        EXPECT_GT(RenderStats::LastFrame().uploadedBytes, 0) << test.what << ": no group, so it is sent";
        EXPECT_EQ(CountDifferences(grouped, written, test.tolerance), 0) << test.what;
        writeVertices(false);
        TakeScreenshot();
    }

    // Faded out, it keeps its vertices but goes to no batch, so that it draws nothing, and it comes back as
    // it was: only the batches' indices are sent either way.
    const DrawnList shown(_canvas->CurrentDrawList());
    int64_t indexBytes = 0;
    for (const DrawnList::DrawnBatch& batch : shown.batches) {
        indexBytes += static_cast<int64_t>(batch.indices.size() * sizeof(uint32_t));
    }
    group->SetAlpha(0);
    const Bitmap fadedOut = TakeScreenshot();
    EXPECT_EQ(fadedOut.Pixel(400, 300), Color32(Color::Black()));
    EXPECT_EQ(DrawnList(_canvas->CurrentDrawList()).vertices, shown.vertices);
    EXPECT_LE(RenderStats::LastFrame().uploadedBytes, indexBytes);
    group->SetAlpha(1);
    EXPECT_EQ(CountDifferences(first, TakeScreenshot(), 0), 0);
    EXPECT_LE(RenderStats::LastFrame().uploadedBytes, indexBytes);
}

// A list under a clip whose rows are groups, as a recycled list's items are, scrolls with the vertices it
// had: a row that the clip comes to hide keeps them, and its place in the batches while it is near, so that
// nothing is sent. One that goes far out leaves its batch, and only the indices go. It shows as the same rows
// do with no groups, their vertices written where they stand, pixel for pixel.
TEST_F(UiDrawing, AListScrolledUnderItsClipSendsOnlyWhatComesIntoView) {
    const Ref<Sprite> panel = Art::SpriteOf("panel radius=8");
    Add<Image>({0, 0, 1920, 1080})->SetColor(Color::Black());
    const Ref<RectMask> viewport = Add<RectMask>({200, 200, 600, 300});
    const Ref<RectTransform> content = AddRect({0, 0, 600, 500}, viewport);
    // Three rows in view and two above it, nearer than the viewport is high.
    constexpr int ROWS = 5;
    constexpr float ROW_HEIGHT = 100;
    std::vector<Ref<CanvasGroup>> rows;
    for (int row = 0; row < ROWS; ++row) {
        const Ref<CanvasGroup> group = Add<CanvasGroup>({10, ROW_HEIGHT * row, 580, 90}, content);
        Add<Image>({0, 0, 580, 90}, group)->SetSprite(panel);
        Add<TextGraphic>({20, 10, 300, 70}, group)->SetText("Row " + std::to_string(row));
        rows.push_back(group);
    }
    // Beside it, a panel in the same batch as the rows'.
    Add<Image>({1000, 200, 300, 300})->SetSprite(panel);
    const auto writtenPicture = [&] {
        for (const Ref<CanvasGroup>& row : rows) {
            row->SetEnabled(false);
        }
        const Bitmap written = TakeScreenshot();
        for (const Ref<CanvasGroup>& row : rows) {
            row->SetEnabled(true);
        }
        TakeScreenshot();
        return written;
    };
    const Vector2 home = content->AnchoredPosition();
    const Bitmap first = TakeScreenshot();
    const DrawnList before(_canvas->CurrentDrawList());

    const struct {
        std::string_view what;
        float scrolled;
        /// Whether a row goes far enough out to leave its batch, or comes back to one.
        bool isRebatched;
    } cases[] = {
        {"by a third of a row", 33, false},
        {"by a fraction of a pixel more", 110.5f, false},
        {"with the first row out of view", 240, false},
        {"with the first row further out than the viewport is high", 420, true},
        {"back, each row in its batch again", 0, true},
    };
    for (const auto& test : cases) {
        content->SetAnchoredPosition(home - Vector2{0, test.scrolled});
        const Bitmap scrolled = TakeScreenshot();
        EXPECT_FALSE(Gl::WasFrameReused()) << test.what;
        EXPECT_EQ(RenderStats::LastFrame().bufferUploads, test.isRebatched ? 1 : 0) << test.what;
        EXPECT_EQ(DrawnList(_canvas->CurrentDrawList()).vertices, before.vertices)
            << test.what << ": every vertex as it was";
        EXPECT_EQ(CountDifferences(scrolled, writtenPicture(), 0), 0) << test.what;
    }
    EXPECT_EQ(CountDifferences(first, TakeScreenshot(), 0), 0);
}

}  // namespace

}  // namespace Engine
