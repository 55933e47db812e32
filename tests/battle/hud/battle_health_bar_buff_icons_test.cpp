/*
 * Feeds hand-made battle effects to a health bar's buff grid and checks what then stands in the
 * scene: which pictures, in what order and place, with which labels. A test goes through Update,
 * which passes the effects to the grid with the icon data that the constructor fills in. The grid
 * takes its parts from the fixture's pool delegates and hands spare ones back to them, so the free
 * counts and the lists of returned parts tell how it treated the pool. Icons and Stats read the
 * hierarchy afresh on each call, so a result taken before an Update does not follow it.
 */
#include "battle/hud/battle_health_bar_buff_icons_component.h"

#include "framework/localization/localization_manager.h"
#include "support/engine/test_content.h"
#include "support/framework/screen_fixture.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint32_t BURNING = 2;
constexpr uint32_t STUNNED = 3;
constexpr uint32_t SHIELDED = 7;
constexpr uint32_t HASTED = 9;
constexpr uint32_t POISONED = 10;
constexpr uint32_t WEAKENED = 11;
// Left out of the constructor's icon data on purpose of the tests: the grid finds no datum for it
// and has to pass over the effect.
constexpr uint32_t UNKNOWN = 200;

/// A bar's grid of effects, lent its icons and labels by a pool of the test's own that keeps what comes back.
class BuffIconsTest : public ScreenFixture {
protected:
    BuffIconsTest() {
        Testing::UseTheme();
        // The stack label is built from this text, so three stacks read "×3".
        SetTexts("BATTLE_EFFECT_STACK_COUNT|×{0}");
        _grid = Grid("center");
        // The sort order puts them in the order of their names above, whatever their icon type.
        std::vector<BattleBuffIconUiDatum> data;
        int sortOrder = 0;
        for (const uint32_t type : {BURNING, STUNNED, SHIELDED, HASTED, POISONED, WEAKENED}) {
            BattleBuffIconUiDatum& datum = data.emplace_back();
            datum.EffectIconType = type;
            // The sum is assigned, so BURNING gets 10, STUNNED 20 and so on up to 60 for WEAKENED.
            datum.SortOrder = sortOrder += 10;
            // One colour differs from the rest, so that a label can be seen to take the colour of
            // its own effect.
            datum.Color = type == BURNING ? Color::Red() : Color::White();
        }
        SetField(_uiData, "_iconData", data);
        // Has to come after the list is set, since it stands in for the end of loading and can
        // only work on data already there.
        _uiData->OnFieldsLoaded();
    }

    // Builds a new grid under the test's canvas with the alignment written into the markup. An
    // earlier grid is not removed, but the helpers look only below _grid. Without delegates the
    // grid has nowhere to get parts from, which the last test needs.
    Ref<BattleHealthBarBuffIconsComponent> Grid(std::string_view alignment, bool withDelegates = true) {
        const Ref<SceneObject> object = Testing::Instantiate(Format(R"(
            <Object as="RectTransform" with="BattleHealthBarBuffIconsComponent" size="150 22"
                    buff-icon-h-margin="2" buff-icon-v-margin="4" alignment="{0}" max-buff-icons-in-row="4">
              <Rect field="_iconParent" anchor="top" size="0">
                <Icon field="_moreBuffsIcon" sprite="plus" size="22" active="false"/>
              </Rect>
            </Object>)",
                                                                    alignment),
                                                             _canvas->GetTransform());
        const auto grid = object->GetComponent<BattleHealthBarBuffIconsComponent>();
        if (withDelegates) {
            // The lambdas hold a bare pointer to the fixture and change its counts and lists, so
            // the grid may not call them once the fixture is gone. A returned part is only
            // recorded, never lent again.
            grid->SetBuffIconPoolDelegates(
                {Unowned,
                 [this](const Ref<Transform>& parent) {
                     return Lend<BattleBuffIconComponent>("BattleBuffIconComponent", parent, _freeIcons);
                 }},
                {Unowned,
                 [this](const Ref<BattleBuffIconComponent>& icon) { _returnedIcons.push_back(icon); }});
            grid->SetBuffStatsPoolDelegates(
                {Unowned,
                 [this](const Ref<Transform>& parent) {
                     return Lend<BattleBuffStatsComponent>("BattleBuffStatsComponent", parent, _freeStats);
                 }},
                {Unowned,
                 [this](const Ref<BattleBuffStatsComponent>& stats) { _returnedStats.push_back(stats); }});
        }
        return grid;
    }

    // Makes a new object for each loan and counts it off `free`, which nothing raises again. At
    // zero it returns null, and that is how a test plays a pool that has run dry.
    template <class Item>
    Ref<Item> Lend(std::string_view tag, const Ref<Transform>& parent, int& free) {
        if (free == 0) {
            return nullptr;
        }
        --free;
        const Ref<Item> item =
            Testing::Instantiate(Format("<{0}/>", tag), parent)->template GetComponent<Item>();
        item->GetSceneObject()->SetActive(true);
        return item;
    }

    static Message<BattleUpdate::Effect> Effect(uint32_t iconType, uint32_t turns = 2, uint32_t stacks = 1,
                                                bool permanent = false) {
        const auto effect = NewMessage<BattleUpdate::Effect>();
        effect->set_icon_type(iconType);
        // Differs from the type, 300 for STUNNED, so a test can tell that the icon carries the
        // effect's stack id and not its type again.
        effect->set_icon_stack_id(iconType * 100);
        effect->set_duration_turns(turns);
        effect->set_stack_count(stacks);
        effect->set_is_permanent(permanent);
        return effect;
    }

    // Returns the grid's own count of the buffs it shows. The default limit of 4 is just one full
    // row.
    int Update(const std::vector<Message<BattleUpdate::Effect>>& effects, uint32_t max = 4) {
        return _grid->UpdateBuffIcons(max, effects, *_uiData, *Get<LocalizationManager>());
    }

    // The markup has a single element directly below the grid, the icon parent, so child 0 is that
    // one.
    Ref<Transform> Parent() const { return _grid->GetTransform()->GetChild(0); }
    Ref<SceneObject> More() const { return Parent()->FindDescendant("_moreBuffsIcon")->GetSceneObject(); }
    // Lists the icons in hierarchy order, which the tests compare with the sort order. Icons given
    // back are no longer among them.
    std::vector<Ref<BattleBuffIconComponent>> Icons() const {
        return _grid->GetComponentsInChildren<BattleBuffIconComponent>();
    }
    std::vector<Ref<BattleBuffStatsComponent>> Stats() const {
        return _grid->GetComponentsInChildren<BattleBuffStatsComponent>();
    }
    static std::vector<uint32_t> Types(const std::vector<Ref<BattleBuffIconComponent>>& icons) {
        return Lists::Transform(icons, [](const auto& icon) { return icon->IconType; });
    }
    static Vector2 PlaceOf(const Ref<Component>& item) {
        return item->GetComponent<RectTransform>()->AnchoredPosition();
    }
    // Pairs a label with its picture by equal anchored position. This works because each buff has
    // a cell of its own and both its parts are put at the same point.
    Ref<BattleBuffStatsComponent> StatsOf(const Ref<BattleBuffIconComponent>& icon) const {
        return Lists::FindOrDefault(Stats(),
                                    [&](const auto& stats) { return PlaceOf(stats) == PlaceOf(icon); });
    }
    // Gives the turns first and the stacks second. A label with nothing to show still counts, as
    // an empty string.
    static std::vector<std::string> LabelTexts(const Ref<BattleBuffStatsComponent>& stats) {
        return Lists::Transform(stats->GetComponentsInChildren<Label>(),
                                [](const Ref<Label>& label) { return label->Text(); });
    }

    Ref<BattleBuffIconUiData> _uiData = New<BattleBuffIconUiData>();
    Ref<BattleHealthBarBuffIconsComponent> _grid;
    // More than any test uses up, so the pool runs dry only where a test lowers a count.
    int _freeIcons = 100;
    int _freeStats = 100;
    std::vector<Ref<BattleBuffIconComponent>> _returnedIcons;
    std::vector<Ref<BattleBuffStatsComponent>> _returnedStats;
};

TEST_F(BuffIconsTest, ShowsTheKnownEffectsInTheirOrderUpToTheLimitWithAMarkerForTheRest) {
    // UNKNOWN falls out first, which leaves four effects for a limit of four: nothing is cut and
    // the marker stays off.
    EXPECT_EQ(Update({Effect(POISONED), Effect(UNKNOWN), Effect(STUNNED), Effect(HASTED), Effect(BURNING)}),
              4);
    EXPECT_THAT(Types(Icons()), ElementsAre(BURNING, STUNNED, HASTED, POISONED));
    EXPECT_EQ(Icons()[1]->StackId, STUNNED * 100);
    EXPECT_FALSE(More()->IsActiveSelf()) << "an effect without a picture does not count";

    // Now five effects are known. They are sorted before the limit cuts them, so POISONED goes
    // although it comes first in the list: its sort order of 50 is the highest here.
    EXPECT_EQ(Update({Effect(POISONED), Effect(SHIELDED), Effect(STUNNED), Effect(HASTED), Effect(BURNING)}),
              4);
    EXPECT_THAT(Types(Icons()), ElementsAre(BURNING, STUNNED, SHIELDED, HASTED));
    EXPECT_TRUE(More()->IsActiveSelf());
    // The pictures, then their labels in the same order, then the marker.
    const auto children = Parent()->Children();
    // Four pictures, four labels and the marker. The third buff therefore has its picture at index
    // 2 and its label at 4 + 2 = 6.
    ASSERT_EQ(children.size(), 9u);
    EXPECT_EQ(children[2], Icons()[2]->GetTransform());
    EXPECT_EQ(children[6], Stats()[2]->GetTransform());
    EXPECT_EQ(children.back(), More()->GetTransform());

    // Starts with an entry to show that the call adds to the set and does not clear it.
    std::set<uint32_t> types{UNKNOWN};
    _grid->GetAllCurrentBuffTypes(types);
    EXPECT_THAT(types, ElementsAre(BURNING, STUNNED, SHIELDED, HASTED, UNKNOWN));
    EXPECT_EQ(_grid->GetBuffIconPointAt(SHIELDED), Icons()[2]->GetTransform());
    // An effect cut by the limit has no picture, so there is no point to give for it.
    EXPECT_FALSE(_grid->GetBuffIconPointAt(POISONED));

    EXPECT_EQ(Update({Effect(POISONED), Effect(STUNNED)}, 0), 0);
    EXPECT_THAT(Icons(), IsEmpty());
    EXPECT_TRUE(More()->IsActiveSelf()) << "with no room at all";
    // The marker stands for known effects that found no room. With only an unknown one there is
    // nothing to mark, and it has to go off again.
    EXPECT_EQ(Update({Effect(UNKNOWN)}, 0), 0);
    EXPECT_FALSE(More()->IsActiveSelf());
}

TEST_F(BuffIconsTest, LabelsShowTheTurnsLeftAndTheStacksFromTwoUp) {
    // One case for each label left empty: a single stack shows no count, and a permanent effect
    // shows no turns even though it carries 1200 of them.
    Update({Effect(BURNING, 12, 1), Effect(STUNNED, 3, 3), Effect(HASTED, 1200, 2, true)});
    // Each buff's labels lie over its picture.
    const auto icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_THAT(LabelTexts(StatsOf(icons[0])), ElementsAre("12", ""));
    EXPECT_THAT(LabelTexts(StatsOf(icons[1])), ElementsAre("3", "×3"));
    EXPECT_THAT(LabelTexts(StatsOf(icons[2])), ElementsAre("", "×2"));
    // The first label found is the one with the turns.
    EXPECT_EQ(StatsOf(icons[0])->GetComponentInChildren<Label>()->GetColor(), Color::Red());
    EXPECT_EQ(StatsOf(icons[1])->GetComponentInChildren<Label>()->GetColor(), Color::White());
}

TEST_F(BuffIconsTest, FewerEffectsGiveBackTheLastBuffsAndRewriteTheFirst) {
    Update({Effect(BURNING), Effect(STUNNED), Effect(SHIELDED), Effect(HASTED), Effect(POISONED)}, 5);
    // Holds on to the icons, so that they can still be compared after the grid has given them
    // back.
    const auto before = Icons();
    ASSERT_EQ(before.size(), 5u);
    // Sorted, HASTED (40) comes before WEAKENED (60), so the first two icons are kept and take
    // these types in that order.
    EXPECT_EQ(Update({Effect(WEAKENED), Effect(HASTED)}, 5), 2);
    // The surplus goes back from the end: indices 4, 3 and 2. The first icons stay the same
    // objects and only get new contents.
    EXPECT_THAT(_returnedIcons, ElementsAre(before[4], before[3], before[2]));
    EXPECT_EQ(_returnedStats.size(), 3u);
    EXPECT_FALSE(before[4]->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(Icons()[0], before[0]);
    EXPECT_THAT(Types({before[0], before[1]}), ElementsAre(HASTED, WEAKENED));

    _grid->ResetState();
    // Three came back before, and the reset returns the two that were left. Each icon has its
    // label returned with it.
    EXPECT_EQ(_returnedIcons.size(), 5u);
    EXPECT_EQ(_returnedStats.size(), 5u);
    EXPECT_EQ(before[0]->IconType, 0u);
    EXPECT_FALSE(More()->IsActiveSelf());
    EXPECT_EQ(Update({Effect(BURNING)}), 1) << "a reset grid fills again";
}

TEST_F(BuffIconsTest, RowsOfFourAreCentredOrLinedUpOnOneSide) {
    // Six effects with four to a row make a full row and one of two. Centred, column i lies at (i
    // - 1.5) * 42, so -63 to 63, and the rows at 1.5 * 44 = 66 and 66 - 44 = 22. The short row
    // starts at the same x as the full one and is not centred by itself. The left and right
    // layouts start at 0 and step by 42 to their own side, with the second row 44 lower.
    const std::vector effects{Effect(BURNING), Effect(STUNNED),  Effect(SHIELDED),
                              Effect(HASTED),  Effect(POISONED), Effect(WEAKENED)};
    // A picture is 40 by 40, so a cell is 42 by 44. Two rows, the first raised by one and a half rows.
    const std::tuple<const char*, std::vector<Vector2>> cases[] = {
        {"center", {{-63, 66}, {-21, 66}, {21, 66}, {63, 66}, {-63, 22}, {-21, 22}}},
        {"left", {{0, 0}, {42, 0}, {84, 0}, {126, 0}, {0, -44}, {42, -44}}},
        {"right", {{0, 0}, {-42, 0}, {-84, 0}, {-126, 0}, {0, -44}, {-42, -44}}},
    };
    for (const auto& [alignment, expected] : cases) {
        // The alignment is part of the markup, so each case needs a new grid.
        _grid = Grid(alignment);
        Update(effects, 6);
        EXPECT_EQ(Lists::Transform(Icons(), &PlaceOf), expected) << alignment;
        // The labels only have to cover the same cells; their order is checked in the first test.
        EXPECT_THAT(Lists::Transform(Stats(), &PlaceOf), testing::UnorderedElementsAreArray(expected))
            << alignment;
    }
}

TEST_F(BuffIconsTest, AnEffectWhosePartsCannotBeHadIsSkipped) {
    // BURNING uses up the only label. STUNNED then gets an icon but no label, and half a buff is
    // not kept: the icon goes back and the count stays at 1.
    _freeStats = 1;
    EXPECT_EQ(Update({Effect(BURNING), Effect(STUNNED)}), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Failed to create buff")));
    EXPECT_THAT(Types(Icons()), ElementsAre(BURNING));
    EXPECT_EQ(_returnedIcons.size(), 1u) << "the icon that came alone went back";

    // With no delegates set, the effect is skipped with the same error as with an empty pool.
    _grid = Grid("center", false);
    EXPECT_EQ(Update({Effect(BURNING)}), 0);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Failed to create buff")));
    // A reset has to get through without delegates too, when there is nothing to give back.
    _grid->ResetState();
}

}  // namespace
}  // namespace Taviolo
