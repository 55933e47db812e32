// The unit screens, tapped as a careless player on a slow network does: every button of a unit's details (its
// unlock, promotion, training, gear tier-up, skins and stats), of its gear screen (equip, craft, tier up), of
// an ability's upgrade and of a spell's, tapped twice 0.1 s apart while each answer comes a second late, once
// while the answer to its change is lost, so that the client gives up on it, reads again and the player taps
// once more, once while its answer is on its way and a popup opens over the screen, and, where it opens a
// popup, that popup's closes tapped twice and the back key pressed on it, and the back key pressed twice
// while its request is on its way. Afterwards the sandbox has called out no client fault, the app has logged
// no exception, each change went once, the screen can still be used, and the client counts the items as the
// server holds them. A finding names the screen and the button.
//
// Each screen is also opened for a player whose counts, levels and stats lie past 32 bits, where no number
// may show below zero.
//
// CI plays each screen by a double tap and with its answer lost; `scripts/soak` plays every way:
// UNIT_SCREENS=all.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "sandbox/core/inventory.h"
#include "sandbox/units/sample_collection.h"
#include "sandbox/units/sample_upgrades.h"
#include "support/double_tap.h"
#include "support/far_numbers.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"
#include "units/widgets/unit_inventory_list_item.h"

namespace Taviolo {
namespace {

/// Geared at its second tier but for its charm, whose parts the player holds; an ability a level short.
constexpr uint64_t GEARED_UNIT = 1001;
/// With the shards of its next promotion.
constexpr uint64_t PROMOTABLE_UNIT = 1005;
/// Trainable by several levels.
constexpr uint64_t TRAINABLE_UNIT = 1004;
/// Not owned, with the shards of its unlock.
constexpr uint64_t UNLOCKABLE_UNIT = 1009;
constexpr int CHARM_SLOT = 5;
constexpr uint64_t TIER_2_CHARM = 426;
constexpr uint64_t RAISED_SPELL = 3002;
constexpr uint64_t LOCKED_SPELL = 3003;
constexpr int SECOND_LEVEL = 1;
/// Drags the gear screen's strip, as a player does, to bring its recipe tree into sight.
constexpr Vector2 TO_THE_TREE{-900.0f, 0.0f};
constexpr float STRIP_SETTLES_S = 1.0f;

/// A unit screen, how a player reaches it from home, and what the player holds there.
struct UnitScreen {
    std::string Name;
    enum class Kind { Details, Training, Gear, GearTree, Ability, Spell } What;
    uint64_t Id = 0;
    enum class Holding { Samples, TheCharm, AFullTier } Holds = Holding::Samples;
    /// The changes of which its buttons send at least one, if any.
    std::vector<std::string> Changes;
    /// The level that a spell's upgrade opens on; none chooses the next to buy.
    int Level = -1;
};

void PrintTo(const UnitScreen& screen, std::ostream* os) {
    *os << screen.Name;
}

std::vector<UnitScreen> UnitScreens() {
    using Kind = UnitScreen::Kind;
    using Holding = UnitScreen::Holding;
    return {
        {"TheDetailsOfAUnitToUnlock", Kind::Details, UNLOCKABLE_UNIT, Holding::Samples, {"promote_unit"}},
        {"TheDetailsOfAUnitToPromote", Kind::Details, PROMOTABLE_UNIT, Holding::Samples, {"promote_unit"}},
        {"TheDetailsOfAUnitWhoseGearIsHeld",
         Kind::Details,
         GEARED_UNIT,
         Holding::TheCharm,
         {"equip_all_gear"}},
        {"TheDetailsOfAUnitWhoseTierIsFull",
         Kind::Details,
         GEARED_UNIT,
         Holding::AFullTier,
         {"gear_tier_up"}},
        {"TheTraining", Kind::Training, TRAINABLE_UNIT, Holding::Samples, {"train_unit"}},
        {"TheGearScreensCraft", Kind::GearTree, GEARED_UNIT, Holding::Samples, {"craft_item"}},
        {"TheGearScreenWithItsGearHeld",
         Kind::Gear,
         GEARED_UNIT,
         Holding::TheCharm,
         {"equip_gear", "equip_all_gear"}},
        {"TheGearScreenOfAFullTier", Kind::Gear, GEARED_UNIT, Holding::AFullTier, {"gear_tier_up"}},
        {"AnAbilitysUpgrade", Kind::Ability, GEARED_UNIT, Holding::Samples, {"ability_upgrade"}},
        {"ARaisedSpellsUpgrade", Kind::Spell, RAISED_SPELL, Holding::Samples, {"spell_upgrade"}},
        // On its second level, as the player comes back to it: its first, chosen at once, would take a tap
        // as an open tab does, with nothing more to show. Its unlock waits for the first level, which the
        // buttons' order reaches only after the unlock's own tap, so no change is asked of it.
        {"ALockedSpellsUpgrade", Kind::Spell, LOCKED_SPELL, Holding::Samples, {}, SECOND_LEVEL}};
}

class UnitButtons : public DoubleTap, public testing::WithParamInterface<std::tuple<UnitScreen, int>> {
public:
    static constexpr std::array WAY_NAMES{"TwiceQuickly", "AnswerLost",        "PopupOverTheAnswer",
                                          "CloseTwice",   "BackKeyOnItsPopup", "BackKeyTwiceWhilePending"};
    static constexpr std::array WAYS{Way::TwiceQuickly,           Way::WithItsAnswerLost,
                                     Way::PopupOverItsLateAnswer, Way::CloseTwiceQuickly,
                                     Way::BackKeyOnItsPopup,      Way::BackKeyTwiceWhilePending};

    /// CI's sample: the first two ways; soak plays every one.
    static int WaysToPlay() {
        const char* all = std::getenv("UNIT_SCREENS");
        return all != nullptr && std::string_view(all) == "all" ? static_cast<int>(WAYS.size()) : 2;
    }

protected:
    /// The tour's player, with the sample collection and its upgrades, and what the screen asks for.
    void StartWith(UnitScreen::Holding holding) {
        Server().Edit(&Sandbox::GiveSampleCollection);
        Server().Edit(&Sandbox::GiveSampleUpgrades);
        if (holding == UnitScreen::Holding::TheCharm) {
            Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, TIER_2_CHARM, 1); });
        } else if (holding == UnitScreen::Holding::AFullTier) {
            Server().Edit([](Sandbox::World& world) {
                Sandbox::FindUnit(world, GEARED_UNIT)->set_gear_slot_equipped(CHARM_SLOT, true);
            });
        }
        StartTour();
    }

    void OpenTheUnit(uint64_t unitId) {
        Tap("HomeView.InventoryButton");
        WaitForView("UnitInventoryView");
        Settle();
        for (const Ref<UnitInventoryListItem>& row :
             FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect")) {
            if (row->UnitDefinitionId() == unitId) {
                Tap(row);
                WaitForView("UnitDetailsView");
                Wait(UNIT_SETTLES_S);
                return;
            }
        }
        FAIL() << "the collection shows no card of unit " << unitId << "\n" << DescribeScreen();
    }

    void OpenTheCharmsSlot(uint64_t unitId) {
        OpenTheUnit(unitId);
        Tap("UnitDetailsView.GearSlots[" + std::to_string(CHARM_SLOT) + "]");
        WaitForView("UnitGearView");
        Settle();
    }

    /// From wherever the app is, as a player reaches it from home; a spell's upgrade as a link opens it.
    void Open(const UnitScreen& screen) {
        ComeHome(BattleButton());
        switch (screen.What) {
            case UnitScreen::Kind::Details:
                return OpenTheUnit(screen.Id);
            case UnitScreen::Kind::Training:
                OpenTheUnit(screen.Id);
                Tap("UnitDetailsView.TrainButton");
                WaitForView("UnitTrainingView");
                return Settle();
            case UnitScreen::Kind::Gear:
                return OpenTheCharmsSlot(screen.Id);
            case UnitScreen::Kind::GearTree:
                OpenTheCharmsSlot(screen.Id);
                Drag("UnitGearView/GearPanel/Background", TO_THE_TREE);
                return Wait(STRIP_SETTLES_S);
            case UnitScreen::Kind::Ability:
                OpenTheUnit(screen.Id);
                Tap("UnitDetailsView.AbilityList/UnitDetailsAbilityListItem[0]");
                WaitForView("UnitAbilityUpgradeView");
                return Settle();
            case UnitScreen::Kind::Spell:
                Enter<SpellUpgradeGameState>(
                    New<SpellUpgradeGameState::Context>(screen.Id, true, screen.Level));
                WaitForView("SpellUpgradeView");
                return Settle();
        }
    }
};

TEST_P(UnitButtons, EveryButtonOf) {
    const auto [screen, way] = GetParam();
    if (way >= WaysToPlay()) {
        GTEST_SKIP() << "soak plays this way: UNIT_SCREENS=all";
    }
    StartWith(screen.Holds);
    PlayScreen(screen.Name, [this, screen] { Open(screen); }, WAYS.at(static_cast<size_t>(way)));
    // The screen's own change was reached, and not refused before it was sent.
    const std::vector<std::string> changed = Server().ChangingCalls();
    EXPECT_TRUE(screen.Changes.empty() || std::ranges::any_of(screen.Changes,
                                                              [&](const std::string& call) {
                                                                  return std::ranges::find(changed, call) !=
                                                                         changed.end();
                                                              }))
        << screen.Name << " sent none of " << testing::PrintToString(screen.Changes) << " but "
        << testing::PrintToString(changed);
}

INSTANTIATE_TEST_SUITE_P(Each, UnitButtons,
                         testing::Combine(testing::ValuesIn(UnitScreens()),
                                          testing::Range(0, static_cast<int>(UnitButtons::WAYS.size()))),
                         [](const testing::TestParamInfo<std::tuple<UnitScreen, int>>& info) {
                             return std::get<0>(info.param).Name + "_" +
                                    UnitButtons::WAY_NAMES.at(static_cast<size_t>(std::get<1>(info.param)));
                         });

/// Each unit screen, and the training and stats popups of a unit's details, for a player whose counts, levels
/// and stats lie past 32 bits: no number shows below zero, as one read narrower than its field would.
class UnitScreenNumbers : public UnitButtons {};

TEST_P(UnitScreenNumbers, ShowNoPlayersNumberBelowZero) {
    const auto [screen, way] = GetParam();
    if (way != 0 || screen.What == UnitScreen::Kind::Training) {
        // The training's own button is taken from the details, where a level past the table's end asks for no
        // popup.
        GTEST_SKIP() << "one case a screen";
    }
    Server().Edit(&Sandbox::GiveSampleCollection);
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    Server().Edit(&MoveNumbersPastThirtyTwoBits);
    StartTour();
    Open(screen);
    std::vector<std::string> below = NumbersBelowZero(Texts());
    if (screen.What == UnitScreen::Kind::Details) {
        for (const std::string popup : {"StatsButton", "TrainButton"}) {
            if (!IsShowing("UnitDetailsView." + popup)) {
                continue;
            }
            Tap("UnitDetailsView." + popup);
            Settle();
            for (const std::string& text : NumbersBelowZero(Texts())) {
                below.push_back(popup + ": " + text);
            }
            Open(screen);
        }
    }
    EXPECT_THAT(below, testing::IsEmpty()) << screen.Name;
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Each, UnitScreenNumbers,
                         testing::Combine(testing::ValuesIn(UnitScreens()), testing::Values(0)),
                         [](const testing::TestParamInfo<std::tuple<UnitScreen, int>>& info) {
                             return std::get<0>(info.param).Name;
                         });

}  // namespace
}  // namespace Taviolo
