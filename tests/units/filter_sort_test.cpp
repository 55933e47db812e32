// The collection's filter and sort controllers, played through their popup.

#include <functional>
#include <map>
#include <string>

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "support/action_log.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"
#include "units/services/spell_inventory_filter_sort_controller.h"
#include "units/services/unit_inventory_filter_sort_controller.h"
#include "units/widgets/filter_sort_list_item.h"
#include "units/widgets/filter_sort_view.h"

namespace Taviolo {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::Ge;
using testing::IsEmpty;
using testing::Le;
using testing::Not;
using testing::UnorderedElementsAre;
using namespace Sample;

constexpr uint64_t SOLVEI = 1006;
constexpr uint64_t SOLVEI_SHARDS = 2006;
constexpr uint64_t MORREL = 1008;

// Plays the filter and sort controllers through the real popup. The log counts the reports of
// applied choices, and the shutdown event collects the unit controllers a test has started so that
// TearDown can stop them.
class FilterSort : public Journey {
protected:
    using Units = UnitInventoryFilterSortController;

    /// Owns the new player's six units, and the shards to unlock a seventh.
    void StartOwningSixUnits() {
        // The shards are given before the game starts, so the player already has them on arriving
        // at home. The log is registered last and hears nothing that was sent during the start.
        Give(SOLVEI_SHARDS, 500);
        StartAtHome();
        Get<DispatchSystem>()->Register(_log.Get());
    }

    // An index of -1 means that nothing is chosen, which lists the units unfiltered and in the
    // default order. The completion flag is a local captured by reference, so Initialize has to
    // finish within Settle, as the check after it confirms.
    Ref<Units> StartUnits(int filter = -1, int sort = -1, Units::SharedUnitDefs defs = nullptr) {
        const Ref<Units> units = Get<Units>();
        bool finished = false;
        units->Initialize({Unowned, [&finished] { finished = true; }}, filter, sort, std::move(defs));
        Settle();
        EXPECT_TRUE(finished);
        _shutdowns.Add({units, &Units::Shutdown});
        return units;
    }

    static std::vector<uint64_t> Ids(const Units::UnitDefs& defs) {
        return Lists::Transform(defs, &Gamedata::Unit::Id);
    }

    /// A sort from the lower half of the list is scrolled to first.
    void ChooseInPopup(const std::string& filter, const std::string& sort = {}, bool scrollSorts = false) {
        Dispatch(DUnitInventoryFilterSortRequestAction{});
        WaitForView("FilterSortView");
        TapText(filter);
        if (scrollSorts) {
            Drag("FilterSortView.SortScrollRect", {0, 300});
        }
        if (!sort.empty()) {
            TapText(sort);
        }
        TapText("Done");
        WaitUntilGone("FilterSortView");
    }

    void TearDown() override {
        // The controllers are shut down while the journey is still up, and clearing the event then
        // lets go of them before the base class tears down the rest.
        _shutdowns();
        _shutdowns.Clear();
        _log = nullptr;
        Journey::TearDown();
    }

    Ref<ActionLog<DUnitInventoryFilterSortCompleteAction, DSpellInventoryFilterSortCompleteAction>> _log =
        New<ActionLog<DUnitInventoryFilterSortCompleteAction, DSpellInventoryFilterSortCompleteAction>>();
    Event<> _shutdowns;
};

TEST_F(FilterSort, EachFilterKeepsOneKindAndTheUnitsThatCanBeUnlockedLead) {
    StartOwningSixUnits();
    const Ref<Units> units = StartUnits();
    EXPECT_EQ(units->FilteredUnits().size(),
              Get<GamedataDomainController>()->GetObtainableUnitDefinitions().size());
    // SOLVEI is not owned but has 500 shards waiting, which puts it ahead even of the owned units.
    EXPECT_EQ(units->FilteredUnits().front()->Id(), SOLVEI);

    ChooseInPopup("Locked");
    // SOLVEI still counts as locked: having enough shards makes a unit ready to unlock, not owned.
    EXPECT_THAT(Ids(units->FilteredUnits()),
                AllOf(Not(Contains(BRINDLE)), Not(Contains(VASK)), Contains(MORREL)));
    EXPECT_EQ(units->FilteredUnits().front()->Id(), SOLVEI);
    EXPECT_EQ(units->GetSelectedFilterNameKey(), "UNIT_INVENTORY_FILTER_LOCKED");

    ChooseInPopup("Villain");
    // The range 1007 to 1012 holds six ids, so together with the size of 6 it means that the whole
    // kind is listed. MORREL, 1008, is among them though it is locked.
    EXPECT_THAT(Ids(units->FilteredUnits()), Each(AllOf(Ge(1007u), Le(1012u))));
    EXPECT_EQ(units->FilteredUnits().size(), 6u);
    EXPECT_EQ(units->GetSelectedFilterNameKey(), "CATEGORY_NAME_VILLAIN");

    ChooseInPopup("Favorites");
    EXPECT_THAT(units->FilteredUnits(), IsEmpty());
    Dispatch(DFavoriteUnitToggledAction{DFavoriteUnitToggledAction::Type::Add, TOLLA});
    // Going to another filter and back builds the favorites list anew, so the test does not depend
    // on the toggle refreshing a list that is already shown.
    ChooseInPopup("Unlocked");
    ChooseInPopup("Favorites");
    EXPECT_THAT(Ids(units->FilteredUnits()), ElementsAre(TOLLA));

    ChooseInPopup("All");
    EXPECT_EQ(units->GetSelectedFilterNameKey(), "");
    // One report for each popup closed with "Done": Locked, Villain, Favorites, Unlocked,
    // Favorites and All. Initialize and the favorite toggle add none.
    EXPECT_EQ(_log->All<DUnitInventoryFilterSortCompleteAction>().size(), 6u);
}

TEST_F(FilterSort, AStatOrderWritesItsStatAndBackAppliesNothing) {
    StartOwningSixUnits();
    // Filter index 1 is the unlocked units, as the six owned ones show. The sort stays at the
    // default, which has no stat to write, so the label call below returns false.
    const Ref<Units> units = StartUnits(1, -1);
    EXPECT_THAT(Ids(units->FilteredUnits()), UnorderedElementsAre(BRINDLE, TOLLA, WRENNA, PASK, ORRUN, VASK));
    const Ref<SceneObject> holder = SceneObject::Create("StatLabel");
    const auto label = holder->AddComponent<TextGraphic>();
    EXPECT_FALSE(units->TrySetCustomSortLabel(TOLLA, label));

    // "Critical Chance" sits in the lower half of the sort list, so the list has to be scrolled
    // before the tap.
    ChooseInPopup("Unlocked", "Critical Chance", true);
    EXPECT_EQ(units->GetSelectedSortNameKey(), "UNIT_STAT_CRIT_CHANCE");
    ASSERT_TRUE(units->TrySetCustomSortLabel(TOLLA, label));
    EXPECT_THAT(label->Text(), EndsWith("%"));
    ChooseInPopup("All", "Health");
    // MORREL is not owned and has no record, so its label comes from the base stats of its
    // definition.
    ASSERT_TRUE(units->TrySetCustomSortLabel(MORREL, label));
    const auto* morrel = Get<GamedataDomainController>()->GetUnitDefinition(MORREL);
    EXPECT_EQ(label->Text(), Format("{0:N0}", OrEmpty(morrel->BaseStats()).Health()));
    const std::vector<uint64_t> byHealth = Ids(units->FilteredUnits());
    // Choosing a stat order does not move the unlockable unit from the front.
    EXPECT_EQ(byHealth.front(), SOLVEI);

    // Changes that are backed out of are not applied, and nothing is reported.
    _log->Clear();
    Dispatch(DUnitInventoryFilterSortRequestAction{});
    WaitForView("FilterSortView");
    TapText("Villain");
    TapText("Recovery");
    // Back closes the popup without "Done", so both the filter and the order tapped above are
    // dropped. Comparing the whole id list catches a change of either.
    PressBack();
    WaitUntilGone("FilterSortView");
    EXPECT_EQ(Ids(units->FilteredUnits()), byHealth);
    EXPECT_THAT(_log->Actions, IsEmpty());
    holder->DestroyNow();
}

TEST_F(FilterSort, AHiddenUnitIsListedOnlyWhenOwned) {
    Server().Edit([](World& world) { world.Player().mutable_unit_inventory()->Mutable(1)->set_level(3); });
    StartOwningSixUnits();
    // The flags are set after the start but before the controller is initialized, so its first
    // list is already built from them.
    Get<GamedataDomainController>()->SetGamedata(
        SampleGamedataWith("{unit: [{id: 1002, is_hidden: true}, {id: 1008, is_hidden: true}]}"));
    const auto* tolla = Get<GamedataDomainController>()->GetUnitDefinition(TOLLA);
    const auto* morrel = Get<GamedataDomainController>()->GetUnitDefinition(1008);
    const auto* vask = Get<GamedataDomainController>()->GetUnitDefinition(VASK);
    const auto given = std::make_shared<Units::UnitDefs>(Units::UnitDefs{morrel, tolla, vask});
    const Ref<Units> units = StartUnits(-1, -1, given);
    // The caller's shared vector is itself trimmed: MORREL, hidden and not owned, is taken out,
    // while TOLLA is hidden but owned and stays. The remaining two keep the order in which they
    // were given.
    EXPECT_THAT(*given, ElementsAre(tolla, vask));
    EXPECT_THAT(Ids(units->FilteredUnits()), UnorderedElementsAre(TOLLA, VASK));
}

TEST_F(FilterSort, SpellsHaveNoOrderToChoose) {
    StartOwningSixUnits();
    const auto spells = Get<SpellInventoryFilterSortController>();
    // The completion callback may be null; Settle gives the controller time to finish instead.
    spells->Initialize(nullptr, -1);
    Settle();
    Dispatch(DSpellInventoryFilterSortRequestAction{});
    WaitForView("FilterSortView");
    EXPECT_FALSE(IsShowing("FilterSortView.SortParent"));
    TapText("Unlocked");
    TapText("Done");
    WaitUntilGone("FilterSortView");
    EXPECT_THAT(Lists::Transform(spells->FilteredSpells(), &Gamedata::Spell::Id),
                UnorderedElementsAre(FALLING_STAR, SPRING_RAIN));
    EXPECT_EQ(spells->GetSelectedFilterNameKey(), "UNIT_INVENTORY_FILTER_UNLOCKED");
    EXPECT_EQ(_log->All<DSpellInventoryFilterSortCompleteAction>().size(), 1u);
    // Only StartUnits enters a controller into the shutdown event, so a spell controller has to be
    // shut down by the test itself.
    spells->Shutdown();
}

// The choices that clear the filter and keep the default order head their lists, and stand as wide as the
// rows under them, their ticks in line with the rows' ticks, at every shape.
TEST_F(FilterSort, TheFirstChoiceOfEachListLinesUpWithTheRowsUnderIt) {
    StartOwningSixUnits();
    StartUnits();
    Dispatch(DUnitInventoryFilterSortRequestAction{});
    WaitForView("FilterSortView");
    const std::pair<const char*, const char*> lists[] = {
        {"FilterSortView.FilterAllListItem", "FilterSortView.FilterScrollRect"},
        {"FilterSortView.SortDefaultListItem", "FilterSortView.SortScrollRect"}};
    AtEveryShape([&](const std::string& shape) {
        // The layout has to come to rest after each change of shape, or the bounds would be
        // measured halfway.
        Settle();
        for (const auto& [first, list] : lists) {
            const auto rows = FindAll<FilterSortListItem>(list);
            // Taking the front of an empty vector is undefined, so an empty list is reported
            // first. The return leaves only the lambda, and so only this shape.
            if (rows.empty()) {
                ADD_FAILURE() << list;
                return;
            }
            const Rect head = Find(first)->GetSceneObject()->GetComponent<RectTransform>()->ScreenBounds();
            const Rect row = rows.front()->GetSceneObject()->GetComponent<RectTransform>()->ScreenBounds();
            // An equal left edge and an equal width together fix the right edge as well, each
            // within one unit.
            EXPECT_NEAR(head.x, row.x, 1.0f) << first << " at " << shape;
            EXPECT_NEAR(head.width, row.width, 1.0f) << first << " at " << shape;
        }
    });
}

// The popup stands as wide as the sections it shows, with a margin as wide on the right as on the left: the
// spells' filter, which has no order to choose, stands about half as wide as the units' filter and sort, and
// leaves no empty half beside its one section.
TEST_F(FilterSort, ThePopupStandsAsWideAsTheSectionsItShowsAtEveryShape) {
    StartOwningSixUnits();
    StartUnits();
    const auto spells = Get<SpellInventoryFilterSortController>();
    spells->Initialize(nullptr, -1);
    Settle();
    // Half the width plus some room for the margins: if both sections take 1000, the spells' popup
    // has to stay under 550.
    constexpr float ONE_OF_TWO = 0.55f;
    std::map<std::string, float> bothWidths;
    // Takes the name of the rightmost section shown and compares the margin to its right with the
    // one on the left. If the panel runs from 100 to 900 and the first section starts at 120, the
    // last has to end at 880. It closes the popup at the end so that the next one can open.
    const auto measure = [&](const char* last, const std::function<void(const std::string&, float)>& judge) {
        AtEveryShape([&](const std::string& shape) {
            Settle();
            const Rect panel = OnScreen("FilterSortView.FilterSortParent");
            const Rect first = OnScreen("FilterSortView.FilterParent");
            EXPECT_NEAR(panel.XMax() - OnScreen(last).XMax(), first.x - panel.x, 1.0f)
                << last << " at " << shape;
            judge(shape, panel.width);
        });
        TapText("Done");
        WaitUntilGone("FilterSortView");
    };
    Dispatch(DUnitInventoryFilterSortRequestAction{});
    WaitForView("FilterSortView");
    // The units have to be measured first, since this fills the widths the spells are judged
    // against. A shape without an entry would read as 0, and the comparison below would fail.
    measure("FilterSortView.SortParent",
            [&](const std::string& shape, float width) { bothWidths[shape] = width; });
    Dispatch(DSpellInventoryFilterSortRequestAction{});
    WaitForView("FilterSortView");
    // With one section shown, the first and the last are the same, so the margin check means that
    // it stands centered in the panel.
    measure("FilterSortView.FilterParent", [&](const std::string& shape, float width) {
        EXPECT_LT(width, ONE_OF_TWO * bothWidths[shape]) << shape;
    });
    spells->Shutdown();
}

}  // namespace
}  // namespace Taviolo
