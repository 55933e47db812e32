/*
 * Builds widget trees, models and data assets from XML and checks the resulting objects, their
 * placement, click wiring, overlap rules and error texts. The sample types below give that XML
 * something to bind to, and the fixture's constructor puts a small theme of pieces and assets in
 * place before each of its tests. Tests that depend on layout or input step the fixture's runtime
 * between building a tree and looking at it. The last test stands apart from the fixture and runs
 * lookups in child processes that are exiting.
 */
#include <gmock/gmock.h>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "engine/assets/templates/field_path.h"
#include "engine/assets/templates/load_context.h"
#include "engine/assets/templates/template_cache.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/layers.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/overlap_allowance.h"
#include "engine/ui/pointer_module.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"
#include "support/engine/exit_race.h"
#include "support/engine/test_content.h"
#include "support/engine/ui_driver.h"

namespace Engine {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The piece of the same name in the theme fills _caption through its field attribute, underscore
// included, so renaming the member breaks that XML.
class SampleTile final : public Component {
public:
    SERIALIZED(Ref<TextGraphic>, _caption);
};
REGISTER_TYPE(SampleTile);

// Templates name this view "SampleView", without the Component ending. BuyButton and TileArchetype
// must be bound or listed in the unused attribute, or loading fails; Group and Featured may be
// left out without being listed.
class SampleViewComponent final : public Component {
public:
    // A record inside a list, reached by two kinds of path: "Tiers[].Title" binds one copy of a
    // label per entry, while "tiers.1.tint" sets a value on the entry with index 1.
    struct Tier {
        SERIALIZED(Ref<TextGraphic>, Title);
        SERIALIZED(Color, Tint);
    };

    // Adds rather than assigns, so the total also shows whether a click ran the method more than
    // once.
    void Buy(int count) { Bought += count; }

    int Bought = 0;
    CALLABLE_BY_NAME(Buy);
    SERIALIZED(Ref<Button>, BuyButton);
    SERIALIZED(Ref<SampleTile>, TileArchetype);
    SERIALIZED(Ref<SampleTile>, Featured);
    SERIALIZED(Ref<CanvasGroup>, Group);
    SERIALIZED(std::vector<Tier>, Tiers);
    SERIALIZED(std::vector<float>, Delays);
    // Being optional, it stays null when the template has no such widget, where Featured gets an
    // object built for it.
    SERIALIZED_OPTIONAL(Ref<Image>, Glow);
};
REGISTER_TYPE(SampleViewComponent);

// Not registered itself: the XML creates the derived SampleJump, and the recipe's list holds it
// through this base, with AtS inherited.
class SampleStep : public Object {
public:
    SERIALIZED(float, AtS);
};
class SampleJump final : public SampleStep {};
REGISTER_TYPE(SampleJump);

class SampleRecipe final : public Asset {
public:
    SERIALIZED(Ref<Sprite>, Picture);
    SERIALIZED(std::vector<Ref<SampleStep>>, Steps);
    // Optional so that a recipe may end the chain. It also lets loop.xml name itself as its own
    // successor.
    SERIALIZED_OPTIONAL(Ref<SampleRecipe>, Next);
};
REGISTER_TYPE(SampleRecipe);

class Templates : public testing::Test {
protected:
    Templates() {
        // The recipe writes one step directly inside its element and one inside a steps element;
        // both land in the same list, in document order. Endless contains itself, loop refers to
        // itself and broken.png holds no image, so each of these may only be loaded where an error
        // is expected.
        UseTheme({
            {"pieces/SampleTile.xml", R"(<Define caption="Tile"><Panel size="200 100">
                <Label name="Caption" field="_caption" text="$caption"/></Panel></Define>)"},
            {"pieces/Endless.xml", "<Rect><Endless/></Rect>"},
            {"recipe.xml",
             R"(<SampleRecipe picture="card"><SampleJump at-s="1"/><steps><SampleJump at-s="2"/></steps></SampleRecipe>)"},
            {"loop.xml", R"(<SampleRecipe picture="card" next="./loop"/>)"},
            {"broken.png", "not a picture"},
        });
    }

    // Measures in the coordinates of "Frame", whose pivot is its bottom-left corner, so y grows
    // upward from the frame's lower edge. The tree must contain both Frame and the named widget,
    // since neither lookup is checked for null.
    static Rect PlaceOf(const Ref<SceneObject>& tree, std::string_view name) {
        const Ref<Transform> frame = tree->GetTransform()->Find("Frame");
        return Cast<RectTransform>(frame->FindDescendant(name))->BoundsIn(*frame);
    }

    Runtime _runtime;
};

TEST_F(Templates, FieldsBindThroughRecordsListsAndPieces) {
    constexpr std::string_view XML = R"(
        <Screen view="SampleView" delays="1 2.5" tiers.1.tint="gold/50" unused="BuyButton">
          <Column field="Group" CanvasGroup.alpha="0.5">
            <Label field="Tiers[].Title" copies="2" style="title">Tier $n</Label>
            <SampleTile field="TileArchetype" caption="Row" Caption:color="red"/>
          </Column>
        </Screen>)";
    // Read, and then made again from what the read gave, as a bundle opened again is.
    const int read = TemplateCache::ReadCount();
    // Both rounds expect the count to be one above its starting value: the first round reads the
    // XML, and the second must build the same view without reading it again.
    for (const std::string_view made : {"read", "kept"}) {
        SCOPED_TRACE(made);
        const auto view = Instantiate(XML)->GetComponent<SampleViewComponent>();
        EXPECT_EQ(TemplateCache::ReadCount(), read + 1);

        EXPECT_THAT(view->Delays, ElementsAre(1.0f, 2.5f));
        ASSERT_EQ(view->Tiers.size(), 2u);
        // $n counts copies from 1 while the list index counts from 0, so entry 1 reads "Tier 2".
        EXPECT_EQ(view->Tiers[1].Title->Text(), "Tier 2");
        // The tint's "/50" is an opacity in percent: half of 255 rounds to 128, which is the final
        // 80 in hex.
        EXPECT_EQ(view->Tiers[1].Tint.ToHexRgba(), "FFD45E80");
        EXPECT_EQ(view->Group->Alpha(), 0.5f);
        EXPECT_EQ(view->TileArchetype->_caption->Text(), "Row");
        // "Caption:color" on the piece's element reaches the label named Caption inside the piece,
        // whereas "caption" without a colon fills the piece's $caption parameter.
        EXPECT_EQ(view->TileArchetype->_caption->GetColor(), Color::Red());
        // The XML never asks for it to be hidden, yet the object bound to TileArchetype comes out
        // inactive in its own right.
        EXPECT_FALSE(view->TileArchetype->GetSceneObject()->IsActiveSelf());

        // Left out: built from the piece and never seen, unless optional.
        EXPECT_EQ(view->Featured->_caption->Text(), "Tile");
        // Switching the object on by itself must not reveal it. View code can therefore toggle an
        // unused button without it appearing on screen.
        view->BuyButton->GetSceneObject()->SetActive(true);
        EXPECT_FALSE(view->BuyButton->IsActiveAndEnabled());
        EXPECT_FALSE(view->Glow);
    }
}

TEST_F(Templates, WidgetsArePlacedByAnchorsOrByTheirLayout) {
    const Ref<SceneObject> tree = Instantiate(R"(
        <Screen><Rect name="Frame" size="1000 500" pivot="bottom-left">
          <Rect name="Corner" anchor="top-left" at="40 -40" size="200 80"/>
          <Rect name="Edge" anchor="bottom" height="60" inset="10"/>
          <Rect name="Half" anchor="0.5 0 1 1"/>
          <Rect name="Inside" size="200 80" inset="30 20"/>
          <Column gap="20" padding="10">
            <Row gap="0" height="100"><Rect name="Fixed" size="80 100"/><Rect name="Wide" grow="2" height="50"/><Space/></Row>
            <Rect name="Rest" grow="1"/>
            <Rect name="Floating" float="true" anchor="right" size="30"/>
          </Column>
        </Rect></Screen>)");
    _runtime.Step();

    // Corner's top edge is 500 - 40 = 460, so its bottom is 460 - 80 = 380. Inside shows that an
    // inset without an anchor wins over the size: 1000 - 2 * 30 = 940. In the column, padding
    // leaves 980 by 480; the row takes 100 at the top and the gap 20, so Rest gets 360. In the
    // row, Fixed leaves 900, of which Wide gets two thirds, and its height of 50 is centred in
    // 100, giving y = 390 + 25. Floating ignores the padding and touches the right edge at 970 +
    // 30.
    const std::pair<const char*, Rect> places[] = {
        {"Corner", {40, 380, 200, 80}}, {"Edge", {10, 10, 980, 60}},      {"Half", {500, 0, 500, 500}},
        {"Inside", {30, 20, 940, 460}}, {"Fixed", {10, 390, 80, 100}},    {"Wide", {90, 415, 600, 50}},
        {"Rest", {10, 10, 980, 360}},   {"Floating", {970, 235, 30, 30}},
    };
    for (const auto& [name, expected] : places) {
        const Rect place = PlaceOf(tree, name);
        // Comparing both corners catches an error in size as well as one in position; the
        // tolerance covers the two distances together.
        EXPECT_LT(Distance(place.Min(), expected.Min()) + Distance(place.Max(), expected.Max()), 0.1f)
            << name << ": " << place.x << " " << place.y << " " << place.width << " " << place.height;
    }
}

// Clearing Clicked removes listeners, but the call written in the template's click attribute must
// still run.
TEST_F(Templates, AWiredClickOutlastsClearedListeners) {
    const auto view = Instantiate(R"(<Popup view="SampleView" unused="TileArchetype">
        <Button field="BuyButton" click="Buy 3" anchor="center">Buy</Button></Popup>)")
                          ->GetComponent<SampleViewComponent>();
    // The tap below goes through the event system, so one with a pointer module has to exist
    // before the button can receive it.
    SceneObject::Create("Events")
        ->AddComponent<EventSystem>()
        ->GetSceneObject()
        ->GetOrAddComponent<PointerModule>();
    _runtime.Step();
    view->BuyButton->Clicked.Clear();
    // The driver is handed a way to step the runtime, so that it can let frames pass during the
    // tap.
    UiDriver([this] { _runtime.Step(); }).Tap(view->BuyButton);
    // "Buy 3" carries its argument as text, which is turned into the method's int. A total of
    // exactly 3 also means that the method ran once.
    EXPECT_EQ(view->Bought, 3);
}

// The overlaps attribute holds names separated by spaces. "Ribbon" matches nothing in this tree
// and does no harm.
TEST_F(Templates, AnOverlapIsAllowedByNameOrForAnything) {
    const Ref<SceneObject> tree = Instantiate(R"(
        <Screen><Rect name="Card" size="200 300">
          <Label name="Title">Title</Label>
          <Rect name="Corner" overlaps="Title Ribbon"><Icon name="Badge"/></Rect>
          <Icon name="Stamp" overlaps="*"/>
          <Label name="Caption">Caption</Label>
        </Rect></Screen>)");
    // The result is dereferenced at once, so ask only for names that the tree contains.
    const auto at = [&](std::string_view name) { return tree->GetTransform()->FindDescendant(name); };
    // Below the allowance too, and either way round; a name counts for what lies below it.
    EXPECT_TRUE(OverlapAllowance::AllowOverlap(*at("Badge"), *at("Title")));
    EXPECT_TRUE(OverlapAllowance::AllowOverlap(*at("Title"), *at("Corner")));
    // Badge inherits Corner's allowance, but that names Title and Ribbon only. Stamp's "*" covers
    // this same Caption in the next check.
    EXPECT_FALSE(OverlapAllowance::AllowOverlap(*at("Badge"), *at("Caption")));
    EXPECT_TRUE(OverlapAllowance::AllowOverlap(*at("Stamp"), *at("Caption")));
    // Neither label carries an allowance or lies below one, so the default is to refuse.
    EXPECT_FALSE(OverlapAllowance::AllowOverlap(*at("Title"), *at("Caption")));
}

TEST_F(Templates, ModelsAndDataAssetsLoad) {
    const Ref<SceneObject> model = Instantiate(R"(<Model mesh="sphere" color="$gold" position="1 2 3"/>)");
    EXPECT_EQ(model->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_TRUE(model->GetComponent<MeshRenderer>()->SharedMaterial());

    // The file is recipe.xml: an asset is found without its extension and regardless of case.
    const Ref<SampleRecipe> recipe = Resources::Load<SampleRecipe>("Recipe");
    ASSERT_EQ(recipe->Steps.size(), 2u);
    EXPECT_EQ(recipe->Steps[1]->AtS, 2.0f);
    EXPECT_TRUE(recipe->Picture->HasBorder());
    // Following the reference without noticing the cycle would recurse without end, so it has to
    // surface as a content error.
    EXPECT_THAT([] { Resources::Load("loop"); },
                ThrowsMessage<ContentError>(HasSubstr("refers back to itself")));
    // The asset is requested by its bare name, but the message must give the file name with its
    // extension, which is what someone has to open.
    EXPECT_THAT([] { Resources::Load("broken"); }, ThrowsMessage<ContentError>(HasSubstr("broken.png")));
}

TEST_F(Templates, MistakesAreReportedWithTheirLine) {
    // Each entry pairs one faulty element with the start of the message expected after the file
    // and line. Single quotes in the XML keep the C++ strings readable.
    const std::pair<const char*, const char*> mistakes[] = {
        {"<Label></Row>", "Start-end tags mismatch"},
        {"<Lable/>", "\"Lable\" is no piece"},
        {"<Label colour='red'/>", "<Label> has no field \"colour\""},
        {"<Button font-size='big'/>", "\"big\" is no float"},
        {"<Label style='loud'/>", "the theme has no style \"loud\""},
        {"<Label field='Nowhere'/>", "nothing above has a field \"Nowhere\""},
        {"<Label anchor='up'/>", "anchor cannot be \"up\""},
        // An inset that a fixed size leaves without effect: the box it was to fill stands partly empty.
        {"<Rect anchor='center' size='200 80' inset='0'/>", "inset does nothing on a widget of a fixed size"},
        {"<Rect anchor='center' size='200 80' inset='40 0'/>", "inset does nothing"},
        {"<Row><Rect size='200 80' inset='10'/></Row>",
         "the parent lays this out, so it takes \"inset\" only"},
        {"<Image sprite='icons/none'/>", "there is no asset icons/none"},
        {"<Image with='TextGraphic'/>", "one object cannot be both"},
        {"<Button click='Explode'/>", "nothing here or above has a method \"Explode\""},
        {"<Label overlaps=' '/>", "overlaps names nothing"},
        {"<Rect view='SampleView' unused='TileArchetype'/>", "<Rect> needs its Button \"BuyButton\""},
        {"<Rect view='SampleView' unused='BuyButton'/>", "<Rect> needs its SampleTile \"TileArchetype\""},
    };
    for (const auto& [element, problem] : mistakes) {
        // The wrapping Screen puts the faulty element on the second line, which is why each
        // message has to begin with "test.xml:2:".
        const std::string xml = fmt::format("<Screen>\n{}\n</Screen>", element);
        EXPECT_THAT([&] { LoadTemplate(xml); },
                    ThrowsMessage<ContentError>(HasSubstr(fmt::format("test.xml:2: {}", problem))));
    }
    EXPECT_THAT([] { LoadTemplate("<Endless/>"); },
                ThrowsMessage<ContentError>(HasSubstr("contains itself")));
    // A failed load must leave no half-built tree behind. The step comes before the count, so
    // objects may still be alive until it has run.
    _runtime.Step();
    EXPECT_EQ(LiveObjectCount(TypeOf<SceneObject>()), 0);
}

// What building a template looks up for good, a thread may still look up while the program exits, as the
// never torn-down game of the fuzz targets does: a content class by its tag, a field by its path, a layer by
// its name, and the name of a type that is none.
TEST(TemplateLookups, AThreadLooksUpClassesFieldsAndLayersWhileTheProgramExits) {
    // In this style the child starts the test program afresh instead of continuing from a fork, so
    // lookups made by earlier tests are not already in place there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* What;
        // A plain function pointer, so the cases below must be lambdas without captures.
        void (*Work)();
    };
    const Case cases[] = {
        {"a content class", [] { FindContentClass("Image"); }},
        {"a field", [] { FieldPath::Resolve(TypeOf<SampleTile>(), {}, "Title"); }},
        {"a layer", [] { Layers::FromName("A layer whose name is longer than a short text holds"); }},
        {"no type", [] { Type().Name(); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.What);
        // The child does the lookup once, so that whatever it keeps exists, then repeats it while
        // the program exits. A crash on the way out would change the exit code from 0.
        EXPECT_EXIT(
            {
                each.Work();
                RunWhileTheProgramExits(each.Work);
            },
            testing::ExitedWithCode(0), "");
    }
}

}  // namespace
}  // namespace Engine
