#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/text_graphic.h"
#include "engine/ui/viewport_fit.h"
#include "engine/ui/width_limit.h"
#include "support/engine/ui_fixture.h"

namespace Engine {
namespace {

/// Lays out all that is marked whenever its size changes, as a scroll view does that keeps its place.
class RebuildsWhenResized final : public Component {
public:
    void OnRectResized() override {
        ++Resizes;
        Layout::RebuildMarked();
    }

    int Resizes = 0;
};

class UiLayout : public UiFixture {
protected:
    Ref<LayoutElement> AddItem(const Ref<Component>& parent, LayoutSizes width, float height = 50) const {
        const Ref<LayoutElement> item = Add<LayoutElement>({}, parent);
        item->SetMinWidth(width.Min);
        item->SetPreferredWidth(width.Preferred);
        item->SetFlexibleWidth(width.Flexible);
        item->SetPreferredHeight(height);
        return item;
    }

    /// A window as tall as it asks to be, `width` wide, whose fitted viewport, at most `most` high, holds a
    /// body whose one pane is a plain scroll view that takes its spare room: a column that fits its own
    /// height, anchored to the view's top.
    struct PlainScrollWindow {
        Ref<SizeFitter> window;
        Ref<ViewportFit> fit;
        Ref<LayoutElement> pane;
        Ref<SizeFitter> lines;
        Ref<RectTransform> content;
        Ref<ScrollView> view;
    };
    PlainScrollWindow AddPlainScrollWindow(float width, float most) const {
        PlainScrollWindow built;
        built.window = Add<SizeFitter, ColumnLayout>({0, 0, width, 10});
        built.window->SetFit(Axis::Vertical, SizeFitter::Fit::PreferredSize);
        built.window->GetComponent<ColumnLayout>()->SetExpandsChildren(Axis::Horizontal, true);
        built.fit = Add<ViewportFit, ScrollView>({}, built.window);
        built.fit->SetMost(most);
        const Ref<ColumnLayout> body = Add<ColumnLayout>({}, built.fit);
        body->SetExpandsChildren(Axis::Horizontal, true);
        body->SetExpandsChildren(Axis::Vertical, true);
        built.fit->GetComponent<ScrollView>()->SetContent(body->GetRectTransform());
        built.pane = Add<LayoutElement, ScrollView>({}, body);
        built.pane->SetFlexibleHeight(1);
        built.lines = Add<SizeFitter, ColumnLayout>({}, built.pane);
        built.lines->SetFit(Axis::Vertical, SizeFitter::Fit::PreferredSize);
        built.lines->GetComponent<ColumnLayout>()->SetExpandsChildren(Axis::Horizontal, true);
        built.content = built.lines->GetRectTransform();
        built.content->SetAnchors({0, 1}, {1, 1});
        built.content->SetPivot({0.5f, 1});
        built.content->SetSizeDelta({0, 0});
        built.content->SetAnchoredPosition({0, 0});
        built.view = built.pane->GetComponent<ScrollView>();
        built.view->SetContent(built.content);
        return built;
    }
};

TEST_F(UiLayout, RectsFollowTheirAnchorsAtOnceEvenWhenInactive) {
    const Ref<RectTransform> panel = AddRect({100, 100, 400, 200});
    const Ref<RectTransform> inner = AddRect({}, panel);
    const Ref<RectTransform> corner = AddRect({0, 0, 20, 20}, inner);
    inner->Stretch({.Left = 10, .Right = 30, .Top = 5, .Bottom = 15});
    corner->SetInsetAndSize(Edge::Right, 0, 20);
    panel->GetSceneObject()->SetActive(false);

    panel->SetOffsetMax({700, 400});
    EXPECT_TRUE(LiesAt(inner, {110, 115, 560, 280}));
    EXPECT_TRUE(LiesAt(corner, {650, 115, 20, 20}));

    corner->SetPosition({310, 310, 0});
    corner->SetSizeDelta({40, 40});
    EXPECT_TRUE(LiesAt(corner, {290, 290, 40, 40}));

    inner->SetParent(_canvas->GetTransform(), Keep::World);
    EXPECT_TRUE(LiesAt(inner, {110, 115, 560, 280}));
    EXPECT_TRUE(LiesAt(inner->GetSceneObject()->Clone(_canvas->GetTransform())->GetTransform(),
                       {110, 115, 560, 280}));
}

// A limited rectangle that spans its parent stands at most its limit wide in the middle of the room that its
// offsets leave it, keeps those offsets while the parent is narrower, and follows the parent as it widens
// and narrows.
TEST_F(UiLayout, AWidthLimitKeepsWhatSpansItsParentNoWiderThanItsLimitInTheMiddle) {
    constexpr float LIMIT = 1000;
    constexpr float CLOSE = 0.01f;
    const Ref<RectTransform> bar = AddRect({0, 0, 800, 100});
    const Ref<WidthLimit> limit = Add<WidthLimit>({}, bar);
    limit->SetWidth(LIMIT);
    const Ref<RectTransform> held = limit->GetRectTransform();
    // The room that the offsets leave, as a box with the same offsets and no limit takes it.
    const Ref<RectTransform> room = AddRect({}, bar);
    for (const Ref<RectTransform>& each : {held, room}) {
        each->Stretch({.Left = 10, .Right = 30});
    }
    for (const float parentWidth : {800.0f, 1040.0f, 3000.0f, 600.0f}) {
        bar->SetSizeDelta({parentWidth, 100});
        _runtime.Step();
        const Rect given = room->ScreenBounds();
        const Rect shown = held->ScreenBounds();
        EXPECT_NEAR(shown.width, std::min(given.width, LIMIT), CLOSE)
            << "in a parent " << parentWidth << " wide";
        EXPECT_NEAR(shown.Center().x, given.Center().x, CLOSE) << "in a parent " << parentWidth << " wide";
        EXPECT_NEAR(shown.height, given.height, CLOSE) << "in a parent " << parentWidth << " wide";
    }
}

TEST_F(UiLayout, TheCanvasIsNeverSmallerThanItsReference) {
    const Ref<RectTransform> rect = AddRect({100, 100, 200, 200});
    Screen::SetNativeSize(960, 720);
    _runtime.Step();

    EXPECT_EQ(_canvas->GetRectTransform()->Size(), (Vector2{1920, 1440}));
    EXPECT_TRUE(LiesAt(rect, {50, 50, 100, 100}));
}

TEST_F(UiLayout, ACameraCanvasCoversTheScreenAsAnOverlayDoes) {
    const Ref<Graphic> graphic = Add<Graphic>({100, 200, 300, 400});
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({3, 8, -5});
    camera->GetTransform()->SetEulerAngles({30, 40, 0});
    _canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    _canvas->SetWorldCamera(camera);

    EXPECT_TRUE(LiesAt(graphic, {100, 200, 300, 400}));
    EXPECT_TRUE(graphic->GetRectTransform()->ContainsScreenPoint({105, 595}));
    EXPECT_FALSE(graphic->GetRectTransform()->ContainsScreenPoint({95, 595}));
}

TEST_F(UiLayout, ARowGivesMinimumThenPreferredThenFlexibleWidths) {
    const Ref<RowLayout> row = Add<RowLayout>({});
    row->SetSpacing(10);
    row->SetPadding({.Left = 5, .Right = 5});
    const Ref<LayoutElement> first = AddItem(row, {50, 150, 1});
    const Ref<LayoutElement> second = AddItem(row, {100, 200, 3});

    const struct {
        float row, first, second;
    } cases[] = {{100, 50, 100}, {270, 100, 150}, {370, 150, 200}, {770, 250, 500}};
    for (const auto& widths : cases) {
        row->GetRectTransform()->SetOffsets({}, {widths.row, 50});
        _runtime.Step();
        EXPECT_TRUE(LiesAt(first, {5, 0, widths.first, 50})) << widths.row;
        EXPECT_TRUE(LiesAt(second, {15 + widths.first, 0, widths.second, 50})) << widths.row;
    }
}

TEST_F(UiLayout, AColumnAlignsItsChildrenAndClosesGaps) {
    const Ref<ColumnLayout> column = Add<ColumnLayout>({0, 0, 400, 400});
    column->SetChildAlignment(Alignment::MiddleCenter);
    const Ref<LayoutElement> hidden = AddItem(column, {.Preferred = 100});
    const Ref<LayoutElement> ignored = AddItem(column, {.Preferred = 100});
    const Ref<LayoutElement> last = AddItem(column, {.Preferred = 200});
    _runtime.Step();
    EXPECT_TRUE(LiesAt(last, {100, 125, 200, 50}));

    hidden->GetSceneObject()->SetActive(false);
    _runtime.Step();
    EXPECT_TRUE(LiesAt(last, {100, 150, 200, 50}));

    ignored->SetIgnoreLayout(true);
    _runtime.Step();
    EXPECT_TRUE(LiesAt(last, {100, 175, 200, 50}));
}

TEST_F(UiLayout, AGridBreaksLinesByItsWidthOrItsConstraint) {
    const Ref<GridLayout> grid = Add<GridLayout>({0, 0, 320, 500});
    grid->SetSpacing({10, 20});
    Ref<RectTransform> fifth;
    for (int count = 0; count < 5; ++count) {
        fifth = AddRect({}, grid);
    }
    _runtime.Step();
    EXPECT_TRUE(LiesAt(fifth, {110, 280, 100, 100}));
    EXPECT_EQ(Layout::PreferredHeight(*grid->GetRectTransform()), 220);

    grid->SetConstraint(GridLayout::Constraint::FixedRowCount, 2);
    grid->SetStartAxis(Axis::Vertical);
    _runtime.Step();
    EXPECT_TRUE(LiesAt(fifth, {220, 400, 100, 100}));
}

// A grid that fits its cells to its room keeps their shape: five cards stand in one line in a low room, and
// in a tall one in lines of two, as large as the room allows or as its most size, the last one alone in the
// middle, and lines of three and two rather than four and one where both fit cards alike; scaled rather than
// sized, a card fills its cell alike; in a column the grid takes the height that the column spares, in the
// frame that the column sets it.
TEST_F(UiLayout, AGridThatFitsItsCellsKeepsTheirShapeInTheRoomItIsGiven) {
    const auto addGrid = [this](const Rect& place, const Ref<Component>& parent = nullptr) {
        const Ref<GridLayout> grid = Add<GridLayout>(place, parent);
        grid->SetCellSize({80, 100});
        grid->SetSpacing({10, 10});
        grid->SetFitsCells(true);
        grid->SetChildAlignment(Alignment::UpperCenter);
        std::vector<Ref<RectTransform>> cards;
        for (int count = 0; count < 5; ++count) {
            cards.push_back(AddRect({}, grid));
        }
        return std::pair{grid, cards};
    };
    const auto [low, inALine] = addGrid({0, 0, 400, 120});
    const auto [tall, inLines] = addGrid({0, 0, 400, 700});
    // Two lines of cards 100 high fill it whether four or three stand in a line: three and two stand.
    const auto [twoLines, even] = addGrid({0, 0, 400, 210});
    _runtime.Step();
    EXPECT_TRUE(LiesAt(even[2], {250, 110, 80, 100}));
    EXPECT_TRUE(LiesAt(even[3], {115, 0, 80, 100}));
    EXPECT_TRUE(LiesAt(inALine[0], {0, 30, 72, 90}));
    EXPECT_TRUE(LiesAt(inALine[4], {328, 30, 72, 90}));
    EXPECT_NEAR(tall->PlacedCellSize().x, 181.33f, 0.01f);
    EXPECT_NEAR(tall->PlacedCellSize().y, 226.67f, 0.01f);
    EXPECT_TRUE(LiesAt(inLines[4], {109.33f, 0, 181.33f, 226.67f}));

    tall->SetMostCellSize({160, 200});
    _runtime.Step();
    EXPECT_TRUE(LiesAt(inLines[1], {205, 500, 160, 200}));
    EXPECT_TRUE(LiesAt(inLines[4], {120, 80, 160, 200}));

    // Scaled, a card keeps the cell size and fills its cell all the same.
    low->SetScalesCells(true);
    _runtime.Step();
    EXPECT_TRUE(LiesAt(inALine[4], {328, 30, 72, 90}));
    EXPECT_EQ(inALine[4]->Width(), 80);
    EXPECT_FLOAT_EQ(inALine[4]->LocalScale().x, 0.9f);
    low->SetFitsCells(false);
    _runtime.Step();
    EXPECT_FLOAT_EQ(inALine[4]->LocalScale().x, 1.0f)
        << "a grid that no longer fits them leaves them unscaled";

    const Ref<ColumnLayout> column = Add<ColumnLayout>({0, 0, 400, 700});
    column->SetExpandsChildren(Axis::Horizontal, true);
    AddItem(column, {0, 400, 0}, 100);
    const auto [inColumn, cards] = addGrid({}, column);
    _runtime.Step();
    EXPECT_EQ(inColumn->GetRectTransform()->Height(), 600);
    EXPECT_NEAR(inColumn->PlacedCellSize().y, 193.33f, 0.01f);
    EXPECT_TRUE(LiesAt(cards[0], {40.33f, 406.67f, 154.67f, 193.33f}));
}

TEST_F(UiLayout, WrappedTextGrowsAFittedColumnWithinTheFrame) {
    const Ref<SizeFitter> fitter = Add<SizeFitter, ColumnLayout>({0, 0, 300, 10});
    fitter->SetFit(Axis::Vertical, SizeFitter::Fit::PreferredSize);
    const Ref<TextGraphic> text = Add<TextGraphic>({}, Add<RowLayout>({}, fitter));
    text->SetText("Short");
    _runtime.Step();
    const float lineHeight = fitter->GetRectTransform()->Height();
    EXPECT_FLOAT_EQ(lineHeight, text->PreferredHeight());

    text->SetText("A sentence that is far too long to stay on a single line of this column");
    _runtime.Step();
    EXPECT_EQ(text->GetRectTransform()->Width(), 300);
    EXPECT_GE(text->CurrentLayout().LineCount(), 3);
    EXPECT_NEAR(fitter->GetRectTransform()->Height(), lineHeight * text->CurrentLayout().LineCount(), 0.1f);
}

TEST_F(UiLayout, ALoadedCanvasIsLaidOutBeforeItsFirstFrameHiddenPartsToo) {
    const Ref<ColumnLayout> column = Add<ColumnLayout>({0, 0, 400, 400});
    column->SetExpandsChildren(Axis::Horizontal, true);
    AddItem(column, {});
    column->GetSceneObject()->SetActive(false);

    const Ref<Canvas> copy = Clone(_canvas);
    EXPECT_TRUE(
        LiesAt(copy->GetComponentInChildren<LayoutElement>(Search::IncludeInactive), {0, 350, 400, 50}));
}

TEST_F(UiLayout, AFittedViewportIsAsTallAsItsContentUpToItsMostAndThenScrolls) {
    // A window as tall as it asks to be: a bar of 100, then a viewport of at least 80 and at most 300.
    const Ref<SizeFitter> window = Add<SizeFitter, ColumnLayout>({0, 0, 400, 10});
    window->SetFit(Axis::Vertical, SizeFitter::Fit::PreferredSize);
    window->GetComponent<ColumnLayout>()->SetExpandsChildren(Axis::Horizontal, true);
    AddItem(window, {}, 100);
    const Ref<ViewportFit> fit = Add<ViewportFit, ScrollView>({}, window);
    fit->SetLeast(80);
    fit->SetMost(300);
    const Ref<ColumnLayout> content = Add<ColumnLayout>({}, fit);
    const Ref<ScrollView> view = fit->GetComponent<ScrollView>();
    view->SetContent(content->GetRectTransform());
    const Ref<RectTransform> viewport = fit->GetRectTransform();

    const struct {
        int items;
        float window, viewport, content;
    } cases[] = {{0, 180, 80, 80}, {1, 180, 80, 80}, {3, 250, 150, 150}, {10, 400, 300, 500}};
    int items = 0;
    for (const auto& sizes : cases) {
        for (; items < sizes.items; ++items) {
            AddItem(content, {}, 50);
        }
        _runtime.Step();
        EXPECT_EQ(window->GetRectTransform()->Height(), sizes.window) << sizes.items << " items";
        EXPECT_EQ(viewport->Height(), sizes.viewport) << sizes.items << " items";
        EXPECT_EQ(content->GetRectTransform()->Height(), sizes.content) << sizes.items << " items";
        EXPECT_EQ(content->GetRectTransform()->Width(), 400);
        // The content starts at the viewport's top.
        EXPECT_EQ(content->GetRectTransform()->BoundsIn(*viewport).YMax(), viewport->GetRect().YMax());
    }

    // Scrolled halfway, it stays there when what it holds is laid out again.
    const auto scrolled = [&] {
        return viewport->GetRect().YMax() - content->GetRectTransform()->BoundsIn(*viewport).YMax();
    };
    view->SetVerticalNormalizedPosition(0.5f);
    _runtime.Step();
    EXPECT_NEAR(scrolled(), -100, 0.5f);
    Layout::MarkForRebuild(*content->GetRectTransform());
    _runtime.Step();
    EXPECT_NEAR(scrolled(), -100, 0.5f);
}

TEST_F(UiLayout, AFittedViewportShowsAPlainScrollViewInItWholeUpToItsMost) {
    // A window of a fitted viewport, at least 80 and at most 300 high, whose body holds a plain scroll view.
    const auto [window, fit, pane, lines, content, view] = AddPlainScrollWindow(400, 300);
    fit->SetLeast(80);

    const struct {
        int items;
        float window, pane, content;
    } cases[] = {{0, 80, 80, 0}, {1, 80, 80, 50}, {3, 150, 150, 150}, {10, 300, 300, 500}};
    int items = 0;
    for (const auto& sizes : cases) {
        for (; items < sizes.items; ++items) {
            AddItem(lines, {}, 50);
        }
        _runtime.Step();
        EXPECT_EQ(window->GetRectTransform()->Height(), sizes.window) << sizes.items << " items";
        EXPECT_EQ(pane->GetRectTransform()->Height(), sizes.pane) << sizes.items << " items";
        EXPECT_EQ(content->Height(), sizes.content) << sizes.items << " items";
        EXPECT_EQ(view->WholeContentLength(Axis::Vertical), sizes.content) << sizes.items << " items";
    }
    // Across, it does not scroll, and says nothing.
    EXPECT_LT(view->WholeContentLength(Axis::Horizontal), 0);
}

TEST_F(UiLayout, AFittedViewportCountsTheWrappedTextOfAPlainScrollViewAtItsWidth) {
    const auto [window, fit, pane, lines, content, view] = AddPlainScrollWindow(600, 1000);
    const Ref<TextGraphic> text = Add<TextGraphic>({}, lines);
    text->SetText("A sentence that is far too long to stay on a single line of a narrow window");

    _runtime.Step();
    const float wide = window->GetRectTransform()->Height();
    EXPECT_GT(wide, 0);
    EXPECT_NEAR(wide, text->PreferredHeight(), 0.5f);
    // Narrowed, the text takes more lines, and the window grows to show them all.
    window->GetRectTransform()->SetSizeDelta({250, window->GetRectTransform()->SizeDelta().y});
    _runtime.Step();
    EXPECT_GE(text->CurrentLayout().LineCount(), 3);
    EXPECT_GT(window->GetRectTransform()->Height(), wide);
    EXPECT_NEAR(window->GetRectTransform()->Height(), text->PreferredHeight(), 0.5f);
    EXPECT_NEAR(content->Height(), text->PreferredHeight(), 0.5f);
}

// Two layouts marked at once, the first of which resizes a child that lays out what is marked as it resizes:
// the second is still laid out in the same frame.
TEST_F(UiLayout, ALayoutAskedForAgainFromInsideALayoutLeavesTheOthersMarkedToBeLaidOut) {
    const Ref<RowLayout> first = Add<RowLayout>({0, 0, 400, 100});
    first->SetExpandsChildren(Axis::Horizontal, true);
    const Ref<RebuildsWhenResized> child = Add<RebuildsWhenResized>({}, first);
    child->GetSceneObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
    const Ref<RowLayout> second = Add<RowLayout>({0, 200, 400, 100});
    second->SetExpandsChildren(Axis::Horizontal, true);
    const Ref<LayoutElement> other = AddItem(second, {.Flexible = 1});
    _runtime.Step();
    const int resizesBefore = child->Resizes;

    first->GetRectTransform()->SetSizeDelta({600, 100});
    second->GetRectTransform()->SetSizeDelta({500, 100});
    Layout::MarkForRebuild(*first->GetRectTransform());
    Layout::MarkForRebuild(*second->GetRectTransform());
    _runtime.Step();
    EXPECT_GT(child->Resizes, resizesBefore);
    EXPECT_FLOAT_EQ(Cast<RectTransform>(child->GetTransform())->Size().x, 600.0f);
    EXPECT_FLOAT_EQ(other->GetRectTransform()->Size().x, 500.0f);
}

}  // namespace

}  // namespace Engine
