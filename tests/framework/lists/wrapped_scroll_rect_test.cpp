#include "framework/lists/wrapped_scroll_rect.h"

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/render/bitmap.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "framework/lists/scroll_rect_drag_handler_redirector.h"
#include "support/engine/pictures.h"
#include "support/engine/test_content.h"
#include "support/framework/screen_fixture.h"

namespace Taviolo::ListTest {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class NumberRow final : public WrappedScrollRectListItem {
public:
    void TickUpdate() override { ++Ticks; }

    int Number = -1;
    int Ticks = 0;
};
REGISTER_TYPE(NumberRow);

/// Each list lies in the bottom left corner of the screen, 600 wide and 450 high.
class WrappedList : public ScreenFixture {
protected:
    Ref<SceneObject> Place(std::string_view xml) {
        Testing::UseTheme();
        const auto object = Testing::Instantiate(xml, AddRect({0, 0, 600, 450}));
        Step();
        return object;
    }

    void Open(int dataCount, std::string_view xml = R"(<List gap="10"><NumberRow height="100"/></List>)") {
        _list = Place(xml)->GetComponent<WrappedScrollRect>();
        _list->Initialize<NumberRow>({Unowned, [this](const Ref<NumberRow>& row, int index) {
                                          row->Number = index;
                                          _bound.push_back(index);
                                      }});
        _list->SetDataCount(dataCount);
        Step();
        _bound.clear();
    }

    std::vector<int> Shown() const {
        std::vector<int> shown;
        _list->ForEachItem<NumberRow>([&](const Ref<NumberRow>& row) {
            if (row->IsVisible()) {
                shown.push_back(row->Number);
            }
        });
        std::ranges::sort(shown);
        return shown;
    }

    Vector2 Scrolled() const { return _list->Content()->AnchoredPosition(); }
    Ref<NumberRow> Sticky() const {
        return _list->GetTransform()->Children().back()->GetComponent<NumberRow>();
    }

    void Tick(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            _list->TickUpdate();
        }
    }

    Ref<WrappedScrollRect> _list;
    std::vector<int> _bound;
};

TEST_F(WrappedList, ItemsThatLeaveComeBackAsTheNextRows) {
    Open(10'000);
    EXPECT_EQ(_list->ItemCountAlongScrollAxis(), 6);
    EXPECT_EQ(_list->Content()->Height(), 110 * 10'000 - 10);
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4, 5));

    const Ref<WrappedScrollRectListItem> first = _list->GetItem(0);
    _user.Drag(_list, {0, 200});
    EXPECT_THAT(_bound, ElementsAre(6));
    EXPECT_EQ(_list->GetItem(6), first);
    EXPECT_FALSE(_list->GetItem(0));

    _list->GoToIndex(5000);
    EXPECT_THAT(Shown(), ElementsAre(5000, 5001, 5002, 5003, 5004, 5005));
    EXPECT_TRUE(LiesAt(_list->GetItem(5001), {0, 240, 600, 100}));
    EXPECT_EQ(LiveObjectCount(TypeOf<NumberRow>()), 6 + 2) << "the pool, the item and its template";
}

// A viewport that shrinks again keeps the rows it grew, spare and faded out whole, bound to no entry and
// deaf to taps: the list binds the rows of one opened at its new size, and a window that changes shape and
// comes back leaves it as it was.
TEST_F(WrappedList, AViewportThatGrowsGetsRowsAcrossItAndKeepsThemSpareWhenItShrinks) {
    Open(50);
    _list->GoToIndex(10);
    const auto frame = Cast<RectTransform>(_list->GetTransform()->Parent());
    frame->SetSize(Axis::Vertical, 900);
    Step();
    EXPECT_EQ(_list->ItemCountAlongScrollAxis(), 10);
    EXPECT_THAT(Shown(), ElementsAre(10, 11, 12, 13, 14, 15, 16, 17, 18, 19));
    const float frameBottom = frame->WorldCorners()[0].y;
    EXPECT_TRUE(LiesAt(_list->GetItem(17), {0, frameBottom + 30, 600, 100}));
    for (const int index : {16, 17, 18, 19}) {
        EXPECT_EQ(Cast<NumberRow>(_list->GetItem(index))->Number, index);
    }

    frame->SetSize(Axis::Vertical, 300);
    Step();
    EXPECT_EQ(_list->ItemCountAlongScrollAxis(), 4);
    _list->GoToIndex(40);
    EXPECT_THAT(Shown(), ElementsAre(40, 41, 42, 43));
    int spare = 0;
    _list->ForEachItem<NumberRow>([&](const Ref<NumberRow>& row) {
        if (row->ListItemDataIndex() < 0) {
            ++spare;
            EXPECT_FALSE(row->IsVisible());
        }
    });
    EXPECT_EQ(spare, 6);
    EXPECT_EQ(LiveObjectCount(TypeOf<NumberRow>()), 10 + 2) << "the pool, the item and its template";

    frame->SetSize(Axis::Vertical, 900);
    Step();
    EXPECT_EQ(_list->ItemCountAlongScrollAxis(), 10);
    EXPECT_THAT(Shown(), ElementsAre(40, 41, 42, 43, 44, 45, 46, 47, 48, 49));
    for (const int index : {46, 47, 48, 49}) {
        EXPECT_EQ(Cast<NumberRow>(_list->GetItem(index))->Number, index);
    }
    EXPECT_EQ(LiveObjectCount(TypeOf<NumberRow>()), 10 + 2) << "no row made twice";
}

TEST_F(WrappedList, RowsBeyondTheDataAreHiddenAndIdle) {
    Open(0);
    EXPECT_THAT(Shown(), IsEmpty());
    _list->SetDataCount(2);
    Tick(1);
    EXPECT_THAT(_bound, ElementsAre(0, 1));
    EXPECT_EQ(Cast<NumberRow>(_list->GetItem(1))->Ticks, 1);
    EXPECT_EQ(Cast<NumberRow>(_list->GetItem(2))->Ticks, 0);

    _user.Press(_list);
    _user.MoveBy({0, -100}, 0.2f);
    EXPECT_THAT(Shown(), ElementsAre(0, 1));
    EXPECT_FALSE(_list->GetItem(-1)->IsVisible());
    _user.Release();
}

// A list started again after a scroll, as a view that fills it anew does, binds the rows of a list just
// opened: back at its start, its pool wraps no line before its first, which a list at its start with padding
// above its rows would leave empty.
TEST_F(WrappedList, AListStartedAgainAfterAScrollBindsTheRowsOfOneJustOpened) {
    constexpr std::string_view PADDED =
        R"(<List gap="10" padding="0 20 0 0"><NumberRow height="100"/></List>)";
    Open(50, PADDED);
    const auto bind = [this](const Ref<NumberRow>& row, int index) {
        row->Number = index;
        _bound.push_back(index);
    };
    _list->GoToIndex(40);
    Step();
    _bound.clear();
    _list->Shutdown();
    _list->Initialize<NumberRow>({Unowned, bind});
    _list->SetDataCount(50);
    Step();
    EXPECT_EQ(Scrolled(), Vector2::Zero());
    std::ranges::sort(_bound);
    EXPECT_THAT(_bound, ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4, 5));
}

// An empty list is as long as its padding, however far apart its rows would stand: never shorter by the
// spacing between rows that it does not have, which with no padding made its content of a negative length.
TEST_F(WrappedList, AnEmptyListIsAsLongAsItsPaddingAlone) {
    const struct {
        std::string_view Xml;
        Axis ScrollAxis;
        float Padding;
        float OneRow;
    } lists[] = {
        {R"(<List gap="10" padding="0 20 0 30"><NumberRow height="100"/></List>)", Axis::Vertical, 50, 150},
        {R"(<List gap="10"><NumberRow height="100"/></List>)", Axis::Vertical, 0, 100},
        {R"(<ListRow gap="10" padding="15 0 25 0"><NumberRow width="200"/></ListRow>)", Axis::Horizontal, 40,
         240},
        {R"(<ListGrid gap="10" cell="200 150" columns="2" padding="0 20 0 30"><NumberRow/></ListGrid>)",
         Axis::Vertical, 50, 200},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.Xml);
        Open(0, list.Xml);
        const auto length = [this, &list] { return Along(_list->Content()->Size(), list.ScrollAxis); };
        EXPECT_EQ(length(), list.Padding);
        _list->SetDataCount(1);
        EXPECT_EQ(length(), list.OneRow);
        _list->SetDataCount(0);
        EXPECT_EQ(length(), list.Padding);
    }
}

// A layout with nothing in it, as a list before its first rows, asks along the way its children follow one
// another for its padding alone: the spacing stands between children, and there are none.
TEST_F(WrappedList, ALayoutWithNothingInItAsksForItsPaddingAlone) {
    constexpr std::string_view PADDING = R"(gap="10" padding="5 20 15 30")";
    const struct {
        std::string Xml;
        Axis Along;
    } layouts[] = {
        {Format("<Column {0}/>", PADDING), Axis::Vertical},
        {Format("<Row {0}/>", PADDING), Axis::Horizontal},
        {Format(R"(<Grid {0} cell="200 150" columns="2"/>)", PADDING), Axis::Vertical},
        {Format(R"(<List {0}><NumberRow height="100"/></List>)", PADDING), Axis::Vertical},
        {Format(R"(<ListRow {0}><NumberRow width="200"/></ListRow>)", PADDING), Axis::Horizontal},
        {Format(R"(<ListGrid {0} cell="200 150" columns="2"><NumberRow/></ListGrid>)", PADDING),
         Axis::Vertical},
        {Format(R"(<ListGrid {0} cell="200 150"><NumberRow/></ListGrid>)", PADDING), Axis::Vertical},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.Xml);
        const Ref<SceneObject> placed = Place(layout.Xml);
        Ref<RectTransform> laidOut = Cast<RectTransform>(placed->GetTransform());
        if (const auto list = placed->GetComponent<WrappedScrollRect>()) {
            list->Initialize<NumberRow>({Unowned, [](const Ref<NumberRow>&, int) {}});
            laidOut = list->Content();
        }
        Step();
        EXPECT_EQ(Layout::SizesOf(*laidOut, layout.Along).Preferred,
                  layout.Along == Axis::Vertical ? 50 : 20);
    }
}

// As a screen that shows its list at once and fills it when its answer comes, some frames later: its rows
// stand and are drawn as those of a list filled before it first showed, with no scroll or tap to wake them.
TEST_F(WrappedList, AListFilledWhileItIsShownDrawsItsRowsAtOnce) {
    const struct {
        std::string_view xml;
        Rect first;
        Rect fourth;
    } cases[] = {
        {R"(<List gap="10"><NumberRow height="100"><Image sprite="panel radius=8" anchor="fill"/></NumberRow>
            </List>)",
         {0, 350, 600, 100},
         {0, 20, 600, 100}},
        {R"(<ListGrid gap="0" cell="200 150"><NumberRow><Image sprite="panel radius=8" anchor="fill"/>
            </NumberRow></ListGrid>)",
         {0, 300, 200, 150},
         {0, 150, 200, 150}},
        {R"(<ListRow gap="0"><NumberRow width="120"><Image sprite="panel radius=8" anchor="fill"/></NumberRow>
            </ListRow>)",
         {0, 0, 120, 450},
         {360, 0, 120, 450}},
    };
    const auto bind = [](const Ref<NumberRow>& row, int index) { row->Number = index; };
    for (const auto& [xml, first, fourth] : cases) {
        for (const bool isShownFirst : {false, true}) {
            const std::string name =
                fmt::format("{} {}", xml.substr(0, 9), isShownFirst ? "late" : "at once");
            const Ref<SceneObject> list = Place(xml);
            _list = list->GetComponent<WrappedScrollRect>();
            _list->Initialize<NumberRow>({Unowned, bind}, nullptr, isShownFirst ? -1 : 4);
            for (int frame = 0; frame < 3; ++frame) {
                Step();
                TakeScreenshot();
            }
            _list->SetDataCount(4);
            Step();
            EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3)) << name;
            EXPECT_TRUE(LiesAt(_list->GetItem(0), first)) << name;
            EXPECT_TRUE(LiesAt(_list->GetItem(3), fourth)) << name;
            const Bitmap picture = TakeScreenshot();
            EXPECT_GT(CountCoveredPixels(picture), 4 * first.width * first.height * 0.8f) << name;
            _list->Shutdown();
            list->GetTransform()->Parent()->GetSceneObject()->Destroy();
            Step();
        }
    }
}

// A row that its list hides stays hidden, and takes no tap, whatever its binder says of its look and input
// meanwhile; both apply once it shows again.
TEST_F(WrappedList, AHiddenRowKeepsItsLookAndInputForWhenItShows) {
    Open(1);
    const Ref<WrappedScrollRectListItem> row = _list->GetItem(0);
    const Ref<CanvasGroup> group = row->GetSceneObject()->GetComponent<CanvasGroup>();
    const std::tuple<bool, bool> cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& [ghosted, inputEnabled] : cases) {
        row->SetVisible(false);
        row->SetGhosted(ghosted);
        row->EnableInput(inputEnabled);
        EXPECT_FALSE(row->IsVisible()) << ghosted << inputEnabled;
        EXPECT_FALSE(group->BlocksRaycasts() || group->IsInteractable()) << ghosted << inputEnabled;

        row->SetVisible(true);
        EXPECT_FLOAT_EQ(group->Alpha(), ghosted ? WrappedScrollRectListItem::GHOSTED_ALPHA
                                                : WrappedScrollRectListItem::FULL_ALPHA);
        EXPECT_EQ(group->BlocksRaycasts(), inputEnabled);
        EXPECT_EQ(group->IsInteractable(), inputEnabled);
    }
}

TEST_F(WrappedList, JumpsStopAtTheEndAndIgnoreUnknownRows) {
    Open(20);
    for (const auto& [index, y] : {std::pair{3, 330}, {-1, 330}, {21, 330}, {20, 2190 - 450}}) {
        _list->GoToIndex(index);
        EXPECT_EQ(Scrolled().y, y) << index;
    }
    EXPECT_NEAR(_list->GetNormalizedPosition(), 0, 1e-4);
    _list->SetDataCount(30, false);
    EXPECT_THAT(Shown(), ElementsAre(15, 16, 17, 18, 19, 20));
    _list->SetNormalizedPosition(1);
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4, 5));
}

TEST_F(WrappedList, ATimedScrollReportsOnceUnlessItIsReplaced) {
    Open(50);
    std::vector<std::string> done;
    const auto note = [&](std::string name) {
        return Action{Unowned, [&done, name] { done.push_back(name); }};
    };
    _list->ScrollToIndex(-1, 1, note("unknown"));
    _list->ScrollToIndex(40, 1, note("replaced"));
    _list->ScrollToIndex(10, 0.1f, {Unowned, [&] { _list->ScrollToIndex(20, 0.1f, note("chained")); }});
    Tick(30);
    EXPECT_EQ(Scrolled().y, 2200);

    _list->ScrollToIndex(0, 10, note("dragged"));
    _user.Drag(_list, {0, 50});
    EXPECT_FALSE(_list->IsAutoScrolling());
    EXPECT_THAT(done, ElementsAre("unknown", "chained", "dragged"));
}

TEST_F(WrappedList, AStickyRowIsPinnedToTheEdgeThatItLeftBy) {
    Open(50);
    _list->MakeSticky(20);
    Step();
    EXPECT_EQ(Sticky()->Number, 20);
    EXPECT_TRUE(Sticky()->IsVisible());
    EXPECT_TRUE(LiesAt(Sticky(), {0, 0, 600, 100}));
    // Row 3 lies within the viewport but its lower part under the pinned row, where a tap on its buttons
    // would reach the pinned row: it is hidden with those that reach out of the viewport.
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2));

    _list->GoToIndex(19);
    EXPECT_FALSE(Sticky()->IsVisible());
    _list->GoToIndex(30);
    EXPECT_TRUE(Sticky()->IsVisible());
    EXPECT_TRUE(LiesAt(Sticky(), {0, 350, 600, 100}));
    EXPECT_THAT(Shown(), ElementsAre(31, 32, 33, 34, 35)) << "row 30, under the pinned row, hidden";

    const Ref<NumberRow> sticky = Sticky();
    const Ref<WrappedScrollRectListItem> item = _list->GetItem(30);
    _list->Shutdown();
    Step();
    EXPECT_FALSE(sticky);
    EXPECT_FALSE(item);
}

// The spare rows of a viewport that shrank show no row, and say nothing of which side the pinned row lies on.
TEST_F(WrappedList, AStickyRowPassedByIsPinnedAboveOnceTheViewportShrank) {
    Open(50);
    const auto frame = Cast<RectTransform>(_list->GetTransform()->Parent());
    frame->SetSize(Axis::Vertical, 900);
    Step();
    frame->SetSize(Axis::Vertical, 450);
    Step();
    _list->MakeSticky(20);
    _list->GoToIndex(30);
    Step();
    EXPECT_TRUE(Sticky()->IsVisible());
    EXPECT_TRUE(LiesAt(Sticky(), {0, 350, 600, 100}));
    EXPECT_THAT(Shown(), ElementsAre(31, 32, 33, 34, 35));
}

TEST_F(WrappedList, ARowScrollsSidewaysWhateverItsAlignment) {
    Open(100, R"(<ListRow gap="0" align="middle-center"><NumberRow width="200"/></ListRow>)");
    _list->GoToIndex(50);
    EXPECT_THAT(Shown(), ElementsAre(50, 51, 52, 53));
    EXPECT_TRUE(LiesAt(_list->GetItem(51), {200, 0, 200, 450}));
}

TEST_F(WrappedList, ARowThatAsksForItCentresRowsShorterThanItsViewport) {
    constexpr std::string_view CENTRED =
        R"(<ListRow gap="0" centre="true"><NumberRow width="200"/></ListRow>)";
    constexpr std::string_view LEFT = R"(<ListRow gap="0"><NumberRow width="200"/></ListRow>)";
    const struct {
        std::string_view xml;
        int count;
        float firstX;
    } cases[] = {
        {CENTRED, 2, 100},                   // 400 of 600: 100 on each side
        {CENTRED, 1, 200}, {CENTRED, 3, 0},  // exactly as wide
        {CENTRED, 10, 0},                    // wider: it scrolls as any row does
        {LEFT, 2, 0},
    };
    for (const auto& [xml, count, firstX] : cases) {
        Open(count, xml);
        Step();
        EXPECT_TRUE(LiesAt(_list->GetItem(0), {firstX, 0, 200, 450})) << xml << " " << count;
    }

    Open(10, CENTRED);
    _list->GoToIndex(5);
    EXPECT_THAT(Shown(), ElementsAre(5, 6, 7, 8));
    _list->SetDataCount(2);
    Step();
    EXPECT_TRUE(LiesAt(_list->GetItem(1), {300, 0, 200, 450})) << "a shorter list centres again";

    // A wider screen widens the viewport, and the rows move to its new middle.
    const auto frame = Cast<RectTransform>(_list->GetTransform()->Parent());
    frame->SetSize(Axis::Horizontal, 1000);
    Step();
    const float frameLeft = frame->WorldCorners()[0].x;
    EXPECT_TRUE(LiesAt(_list->GetItem(0), {frameLeft + 300, 0, 200, 450}));
    _user.Drag(_list, {-300, 0});
    Step(180);
    EXPECT_TRUE(LiesAt(_list->GetItem(0), {frameLeft + 300, 0, 200, 450})) << "nothing to scroll";
}

// A list whose end would show less than half of a row ends sooner by that much, in the gap after a whole
// row: rows of 100 with gaps of 10 in a viewport of 450 showed 10 of a fifth row. A list whose end shows half
// a row or more, or whose rows all fit, keeps its length; and however it is scrolled, and as its window
// changes height, no more than it did shows of the row past the end at rest.
TEST_F(WrappedList, AListThatAsksForItEndsBetweenRowsAtEveryHeight) {
    constexpr std::string_view BETWEEN =
        R"(<List gap="10" ends-between-rows="true"><NumberRow height="100"/></List>)";
    const struct {
        int count;
        float height;
        float shorter;
    } cases[] = {
        {10, 450, 10}, {10, 480, 40}, {10, 500, 0}, {10, 440, 0}, {4, 450, 0},
    };
    for (const auto& [count, height, shorter] : cases) {
        Open(count, BETWEEN);
        const auto frame = Cast<RectTransform>(_list->GetTransform()->Parent());
        frame->SetSize(Axis::Vertical, height);
        Step();
        const float top = frame->WorldCorners()[1].y;
        const Rect shown = Cast<RectTransform>(_list->GetTransform())->ScreenBounds();
        EXPECT_NEAR(shown.height, height - shorter, 0.5f) << count << " in " << height;
        EXPECT_NEAR(shown.y + shown.height, top, 0.5f) << "the top stays";
        EXPECT_TRUE(LiesAt(_list->GetItem(0), {0, top - 100, 600, 100})) << count << " in " << height;
    }
    // Back to a height that leaves no sliver, it is as long as its window again.
    const auto frame = Cast<RectTransform>(_list->GetTransform()->Parent());
    frame->SetSize(Axis::Vertical, 500);
    Step();
    EXPECT_NEAR(Cast<RectTransform>(_list->GetTransform())->ScreenBounds().height, 500, 0.5f);

    // Gone to, a row stands at the top, and the last ends the list.
    Open(10, BETWEEN);
    _list->GoToIndex(2);
    Step();
    const float listTop = Cast<RectTransform>(_list->GetTransform())->WorldCorners()[1].y;
    EXPECT_TRUE(LiesAt(_list->GetItem(2), {0, listTop - 100, 600, 100}));
    _list->GoToIndex(9);
    Step();
    const float bottom = Cast<RectTransform>(_list->GetTransform())->WorldCorners()[0].y;
    const Ref<WrappedScrollRectListItem> last = _list->GetItem(9);
    ASSERT_TRUE(last);
    EXPECT_NEAR(Cast<RectTransform>(last->GetTransform())->WorldCorners()[0].y, bottom, 0.5f);
}

// A list that asks for it stops, scrolled to its end, with its near edge in the gap before a row, and not
// across the end of the one before it: rows of 100 with gaps of 10 after a padding of 15, in 600, ended at
// 520, where 35 of the fifth row showed at the left; they end at 555, where the fifth ends, so the list is 35
// longer. Its start keeps the 35 of the sixth row at the right. A row gone to stands after the gap before it,
// where the padding wider than the gap left 5 of the row before it. A list whose end falls in a gap, or that
// does not scroll, keeps its length, made anew as its window changes width.
TEST_F(WrappedList, AListThatAsksForItStopsBetweenRowsAtItsEndAndAtARow) {
    constexpr std::string_view STOPS =
        R"(<ListRow gap="10" padding="15 0" stops-between-rows="true"><NumberRow width="100"/></ListRow>)";
    const auto left = [this] { return Cast<RectTransform>(_list->GetTransform())->WorldCorners()[0].x; };
    const auto leftOf = [this](int row) {
        return Cast<RectTransform>(_list->GetItem(row)->GetTransform())->WorldCorners()[0].x;
    };
    const struct {
        int count;
        float width;
        float length;
    } cases[] = {
        {10, 600, 1155},  // ends at 520, in the fifth row: 35 more
        {10, 560, 1120},  // ends at 560, in the gap before the sixth
        {4, 600, 460},    // does not scroll
    };
    for (const auto& [count, width, length] : cases) {
        Open(count, STOPS);
        Cast<RectTransform>(_list->GetTransform()->Parent())->SetSize(Axis::Horizontal, width);
        Step();
        EXPECT_NEAR(_list->Content()->Width(), length, 0.5f) << count << " in " << width;
    }

    Open(10, STOPS);
    EXPECT_NEAR(leftOf(5) - left(), 565, 0.5f) << "the start shows a part of the sixth row";
    _user.Drag(_list, {-2000, 0});
    Step(180);
    EXPECT_NEAR(Scrolled().x, -555, 0.5f);
    EXPECT_NEAR(leftOf(5) - left(), 10, 0.5f) << "dragged to its end, the gap before the sixth row";
    _list->GoToIndex(3);
    Step();
    EXPECT_NEAR(Scrolled().x, -335, 0.5f);
    EXPECT_NEAR(leftOf(3) - left(), 10, 0.5f) << "gone to, the gap before the row";
    _list->GoToIndex(9);
    Step();
    EXPECT_NEAR(Scrolled().x, -555, 0.5f) << "gone to a row past the end, it stops at its end";
    _list->GoToIndex(0);
    Step();
    EXPECT_NEAR(Scrolled().x, 0, 0.5f);

    // Without it, the row before shows.
    Open(10, R"(<ListRow gap="10" padding="15 0"><NumberRow width="100"/></ListRow>)");
    _list->GoToIndex(3);
    Step();
    EXPECT_NEAR(Scrolled().x, -330, 0.5f);
}

// A list that grows its short rows scales each alike to fill it, up to its most: two rows of 100 in 450 stand
// 200 high, still as wide as the list, and in its middle when it centres them; a row that keeps its own width
// grows no wider than the list; rows that fill it keep their size and scroll as any list's do.
TEST_F(WrappedList, AListThatGrowsItsShortRowsScalesThemToFillIt) {
    constexpr std::string_view GROWN =
        R"(<List gap="10" most-short-row-scale="2"><NumberRow height="100"/></List>)";
    constexpr std::string_view CENTRED =
        R"(<List gap="10" most-short-row-scale="2" centre="true"><NumberRow height="100"/></List>)";
    constexpr std::string_view OWN_WIDTH =
        R"(<List gap="10" expand="false" most-short-row-scale="3"><NumberRow width="250" height="100"/></List>)";
    const struct {
        std::string_view xml;
        int count;
        int row;
        Rect place;
    } cases[] = {
        {GROWN, 2, 0, {0, 250, 600, 200}},  // 440 of room for two: the most, 2
        {GROWN, 2, 1, {0, 40, 600, 200}},      {GROWN, 3, 2, {0, 0, 600, 143.33f}},  // 430 for three
        {CENTRED, 2, 0, {0, 230, 600, 200}},                                         // 410 of 450: 20 above
        {OWN_WIDTH, 1, 0, {0, 210, 600, 240}},  // no wider than the list: 2.4
        {GROWN, 10, 1, {0, 240, 600, 100}},     // they scroll
    };
    for (const auto& [xml, count, row, place] : cases) {
        Open(count, xml);
        Step();
        EXPECT_TRUE(LiesAt(_list->GetItem(row), place)) << xml << " " << count;
    }
    Open(2, GROWN);
    _list->SetDataCount(10);
    Step();
    EXPECT_TRUE(LiesAt(_list->GetItem(1), {0, 240, 600, 100})) << "a longer list takes its rows back";

    // A list that does not grow its rows leaves them the scale they have, as a chosen tab's.
    Open(2);
    const Ref<RectTransform> chosen = _list->GetItem(0)->GetRectTransform();
    chosen->SetLocalScale({1.1f, 1.1f, 1.0f});
    _list->SetDataCount(3);
    Step();
    EXPECT_FLOAT_EQ(chosen->LocalScale().x, 1.1f);
}

// A grid that grows its short rows scales its cells alike, keeping their shape, to the largest at which all
// its rows fit, in as many a line as that takes, and deals its pool out in those lines: five cells of 100 by
// 120 in 600 by 450 stand in lines of three and two, 1.83 times their size (two lines of 220); held to 1.5,
// they still stand three a line, now 150 by 180, and in its middle when it centres them. Twelve take three
// lines of four at 1.19; forty fill it at their size and scroll; a list of a few again grows them back.
TEST_F(WrappedList, AGridThatGrowsItsShortRowsScalesItsCellsToFillIt) {
    constexpr std::string_view GROWN =
        R"(<ListGrid gap="10" cell="100 120" most-short-row-scale="3"><NumberRow/></ListGrid>)";
    constexpr std::string_view HELD =
        R"(<ListGrid gap="10" cell="100 120" most-short-row-scale="1.5" centre="true"><NumberRow/></ListGrid>)";
    constexpr float FIVE = 220.0f / 120;
    constexpr float TWELVE = 430.0f / 3 / 120;
    const struct {
        std::string_view xml;
        int count;
        int perLine;
        int row;
        Rect place;
    } cases[] = {
        {GROWN, 5, 3, 0, {15, 230, 100 * FIVE, 220}},  // lines of 570 in 600
        {GROWN, 5, 3, 4, {25 + 100 * FIVE, 0, 100 * FIVE, 220}},
        {HELD, 5, 3, 0, {65, 230, 150, 180}},  // 370 of 450 high: 40 above and below
        {HELD, 5, 3, 3, {65, 40, 150, 180}},
        {GROWN, 12, 4, 11, {315 + 100 * TWELVE, 0, 100 * TWELVE, 120 * TWELVE}},
        {GROWN, 40, 5, 6, {140, 200, 100, 120}},
    };
    for (const auto& [xml, count, perLine, row, place] : cases) {
        Open(count, xml);
        Step();
        const std::string name = fmt::format("{} of {}", count, xml);
        EXPECT_EQ(_list->ItemCountAlongNonScrollAxis(), perLine) << name;
        EXPECT_THAT(Shown(), Contains(row)) << name;
        EXPECT_TRUE(LiesAt(_list->GetItem(row), place)) << name << " " << row;
    }
    Open(5, GROWN);
    _list->SetDataCount(40);
    Step();
    EXPECT_EQ(_list->ItemCountAlongNonScrollAxis(), 5);
    EXPECT_TRUE(LiesAt(_list->GetItem(6), {140, 200, 100, 120})) << "a longer list takes its cells back";
    _list->SetDataCount(5);
    Step();
    EXPECT_EQ(_list->ItemCountAlongNonScrollAxis(), 3);
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_TRUE(LiesAt(_list->GetItem(4), {25 + 100 * FIVE, 0, 100 * FIVE, 220})) << "and a short one grows";

    // A lower room, as a wider screen gives, takes the five in one line: 1.12 times their size.
    _list->GetRectTransform()->SetHeight(250);
    Step();
    EXPECT_EQ(_list->ItemCountAlongNonScrollAxis(), 5);
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4));
    const Rect fifth = _list->GetItem(4)->GetRectTransform()->ScreenBounds();
    EXPECT_NEAR(fifth.width, 112, 0.1f);
    EXPECT_NEAR(fifth.XMax(), 600, 0.1f);
}

TEST_F(WrappedList, AListThatGrowsUpwardsStartsAtTheBottom) {
    Open(100, R"(<List gap="0" align="lower-left" Content:anchor="bottom"><NumberRow height="100"/></List>)");
    EXPECT_TRUE(LiesAt(_list->GetItem(1), {0, 100, 600, 100}));
    _user.Drag(_list, {0, -180});
    EXPECT_THAT(Shown(), ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST_F(WrappedList, AGridWrapsByLinesAndCentresItsLastOne) {
    Open(
        31,
        R"(<ListGrid gap="0" cell="200 150" Content:center-align-incomplete-axis="true"><NumberRow/></ListGrid>)");
    EXPECT_EQ(_list->ItemCountAlongNonScrollAxis(), 3);
    _list->GoToIndex(30);
    EXPECT_THAT(Shown(), ElementsAre(24, 25, 26, 27, 28, 29, 30));
    EXPECT_TRUE(LiesAt(_list->GetItem(26), {400, 300, 200, 150}));
    EXPECT_TRUE(LiesAt(_list->GetItem(30), {200, 0, 200, 150}));
}

TEST_F(WrappedList, AGridsPaddingDoesNotShuffleItsRows) {
    Open(31, R"(<ListGrid gap="0" cell="200 150" padding="10 0"><NumberRow/></ListGrid>)");
    _list->GoToIndex(9);
    EXPECT_TRUE(LiesAt(_list->GetItem(14), {400, 150, 200, 150}));
}

// Two clubs to a line share its whole width, on a list of the screen's width or a wider one, and never get
// narrower than their given size.
TEST_F(WrappedList, AGridsCellsThatFillTheirLineShareItAtEveryWidth) {
    Open(31, R"(<ListGrid gap="10" cell="200 150" columns="2" padding="20 0"
        Content:cells-fill-line="true"><NumberRow/></ListGrid>)");
    EXPECT_EQ(_list->ItemCountAlongNonScrollAxis(), 2);
    EXPECT_TRUE(LiesAt(_list->GetItem(0), {20, 300, 275, 150}));
    EXPECT_TRUE(LiesAt(_list->GetItem(1), {305, 300, 275, 150}));
    EXPECT_TRUE(LiesAt(_list->GetItem(3), {305, 140, 275, 150}));

    // Widened about its middle, the list runs from -200 to 800.
    _list->GetRectTransform()->SetWidth(1000);
    Step();
    EXPECT_TRUE(LiesAt(_list->GetItem(0), {-180, 300, 475, 150}));
    EXPECT_TRUE(LiesAt(_list->GetItem(1), {305, 300, 475, 150}));

    // From 150 to 450: the line keeps its cells' given width, centred.
    _list->GetRectTransform()->SetWidth(300);
    Step();
    EXPECT_TRUE(LiesAt(_list->GetItem(0), {95, 300, 200, 150}));
    EXPECT_TRUE(LiesAt(_list->GetItem(1), {305, 300, 200, 150}));
}

TEST_F(WrappedList, ADragAcrossANestedRowMovesTheColumnAroundIt) {
    const auto column = Place(R"(<Scroll>
        <ScrollRow with="ScrollRectDragHandlerRedirector" height="2000"><Rect size="3000 100"/></ScrollRow>
    </Scroll>)")
                            ->GetComponent<ScrollView>();
    const auto row = column->Content()->GetComponentInChildren<ScrollView>();
    row->GetComponent<ScrollRectDragHandlerRedirector>()->SetRedirectScrollRect(column);

    for (const Vector2 drag : {Vector2{-100, 20}, Vector2{-20, 100}}) {
        _user.PressAt({300, 200});
        _user.MoveBy(drag, 0.3f);
        _user.Hold(0.5f);
        _user.Release();
    }
    EXPECT_NEAR(row->Content()->AnchoredPosition().x, -90, 12);
    EXPECT_NEAR(column->Content()->AnchoredPosition().y, 90, 12);
}

TEST_F(WrappedList, ContentThatFitsDoesNotScroll) {
    const auto view = Place(R"(<Scroll Content:with="ScrollRectInputToggler" Content:height="100"
        Content:scroll-rect-input-handler="#root"/>)")
                          ->GetComponent<ScrollView>();
    for (const float height : {300.0f, 900.0f}) {
        view->Content()->SetHeight(height);
        EXPECT_EQ(view->IsVertical(), height > 450);
        EXPECT_EQ(view->GetComponent<Graphic>()->IsRaycastTarget(), height > 450);
        EXPECT_FALSE(view->IsHorizontal());
    }
}

/// A popup of the theme that is as tall as what it holds, at most 600: a heading of 60 over a list that takes
/// the rest, with 20 of padding around the two.
class FittedListPopup : public WrappedList {
protected:
    static constexpr float MOST = 600;
    static constexpr float HEADING = 60;
    static constexpr float PADDING = 20;
    /// Around the body: the window's own frame.
    static constexpr float FRAME = 8;

    void OpenPopup(std::string_view list, int dataCount) {
        Testing::UseTheme();
        _popup = Testing::Instantiate(fmt::format(R"(<Popup width="800" height="auto" most="600" padding="20"
            closable="false"><Rect height="60"/>{}</Popup>)",
                                                  list));
        _list = _popup->GetComponentInChildren<WrappedScrollRect>();
        _list->Initialize<NumberRow>({Unowned, [this](const Ref<NumberRow>& row, int index) {
                                          row->Number = index;
                                          _bound.push_back(index);
                                      }});
        _list->SetDataCount(dataCount);
        Step();
    }

    Ref<RectTransform> Window() const {
        return Cast<RectTransform>(_popup->GetTransform()->FindDescendant("Window"));
    }

    Ref<SceneObject> _popup;
};

TEST_F(FittedListPopup, IsAsTallAsItsRowsUpToItsMostAndPastItTheListScrollsAndRecycles) {
    constexpr std::string_view LIST = R"(<List gap="10" grow="1"><NumberRow height="100"/></List>)";
    constexpr std::string_view GRID =
        R"(<ListGrid gap="10" cell="200 100" columns="3" grow="1"><NumberRow/></ListGrid>)";
    // Counting its columns from the width that the window gives it, after it has its rows: three of 200.
    constexpr std::string_view WIDE_GRID =
        R"(<ListGrid gap="10" cell="200 100" grow="1"><NumberRow/></ListGrid>)";
    const struct {
        std::string_view list;
        int rows;
        /// Of the rows all together, as the list lays them out.
        float rowsHeight;
    } cases[] = {
        {LIST, 0, 0},        {LIST, 1, 100},      {LIST, 3, 320},        {LIST, 40, 4390},
        {GRID, 0, 0},        {GRID, 1, 100},      {GRID, 7, 320},        {GRID, 40, 1530},
        {WIDE_GRID, 1, 100}, {WIDE_GRID, 7, 320}, {WIDE_GRID, 40, 1530},
    };
    const int nativeWidth = Screen::NativeWidth();
    const int nativeHeight = Screen::NativeHeight();
    for (const int width : {1920, 2400, 1440}) {
        Screen::SetNativeSize(width, 1080);
        for (const auto& [list, rows, rowsHeight] : cases) {
            const std::string name = fmt::format("{} rows of {} at {} wide", rows, list.substr(0, 60), width);
            OpenPopup(list, rows);
            const float body = std::min(HEADING + 2 * PADDING + rowsHeight, MOST);
            EXPECT_EQ(Window()->Height(), body + FRAME) << name;
            EXPECT_EQ(_list->GetRectTransform()->Height(), body - HEADING - 2 * PADDING) << name;
            // The body itself never scrolls: the list takes what the window cannot show.
            const auto bodyView =
                _popup->GetTransform()->FindDescendant("BodyView")->GetComponent<ScrollView>();
            EXPECT_EQ(bodyView->Content()->Height(), body) << name;

            const bool isPastMost = HEADING + 2 * PADDING + rowsHeight > MOST;
            int built = 0;
            _list->ForEachItem([&](const Ref<WrappedScrollRectListItem>&) { ++built; });
            EXPECT_EQ(built < rows, isPastMost) << name << ": " << built << " rows built";
            _bound.clear();
            _list->GoToIndex(rows - 1);
            Step();
            if (isPastMost) {
                EXPECT_THAT(_bound, Contains(rows - 1)) << name << ": scrolled to its last row";
                EXPECT_GT(_list->Content()->AnchoredPosition().y, 0) << name;
            } else {
                EXPECT_THAT(_bound, IsEmpty()) << name << ": all its rows are in sight";
            }
            _list->Shutdown();
            _popup->Destroy();
            Step();
        }
    }
    Screen::SetNativeSize(nativeWidth, nativeHeight);
}

TEST_F(FittedListPopup, FollowsItsRowsAsTheirNumberChanges) {
    OpenPopup(R"(<List gap="10" grow="1"><NumberRow height="100"/></List>)", 2);
    EXPECT_EQ(Window()->Height(), HEADING + 2 * PADDING + 210 + FRAME);
    for (const auto& [rows, window] : {std::pair{10, MOST + FRAME},
                                       {1, HEADING + 2 * PADDING + 100 + FRAME},
                                       {0, HEADING + 2 * PADDING + FRAME}}) {
        _list->SetDataCount(rows);
        Step();
        EXPECT_EQ(Window()->Height(), window) << rows << " rows";
    }
}

}  // namespace Taviolo::ListTest
