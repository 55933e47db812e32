// The collection and the unit screens: unlocking, promoting and training units, their skins and the card
// unlock popup, all through taps against the sandbox.

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/lists.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "framework/assets/asset_downloader.h"
#include "framework/controls/cost_button.h"
#include "framework/prefs/account_prefs.h"
#include "framework/widgets/carousel_pip.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/screen/home_game_state.h"
#include "home/toasts/player_collection_power_toast.h"
#include "player/inventory/inventory_game_state.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/inventory.h"
#include "sandbox/units/sample_collection.h"
#include "sdk/kelvo_sdk_actions.h"
#include "support/allocation_count.h"
#include "support/carousel_pages.h"
#include "support/collection_ways.h"
#include "support/sample_gamedata.h"
#include "units/collection/unit_inventory_view.h"
#include "units/details/unit_details_game_state.h"
#include "units/stats/unit_stats_view.h"
#include "units/widgets/ability_card_widget.h"
#include "units/widgets/unit_inventory_list_item.h"
#include "units/widgets/unit_stat_list_item.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

constexpr uint64_t IXIE = 1009;
constexpr uint64_t CORVANE = 1010;
constexpr uint64_t DURGAN = 1012;
constexpr uint64_t TONIC = 42;
constexpr int LEVEL = 11;
/// How long a unit's unlock celebrates in the showroom, and how often a journey looks at it meanwhile.
constexpr float UNLOCK_CELEBRATION_S = 3.0f;
constexpr float CELEBRATION_STEP_S = 0.1f;

class Collection : public CollectionWays {
protected:
    void StartWithCollection() {
        SetLevel(LEVEL);
        Server().Edit(&Sandbox::GiveSampleCollection);
        StartAtHome();
    }

    PlayerDomainController& Player() { return *Get<PlayerDomainController>(); }
    Message<Serverproto::Unit> Unit(uint64_t id) { return Player().GetUnit(id); }

    /// The unit at that place of the collection's list, as it is bound now.
    uint64_t UnitAt(int index) {
        const auto rows = FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect");
        for (const auto& row : rows) {
            if (row->ListItemDataIndex() == index) {
                return row->UnitDefinitionId();
            }
        }
        return 0;
    }

    /// A reply's delta that brings a unit and a spell that the game data does not know, as one sent before
    /// the game data caught up; each is logged as missing once.
    void GrantWhatTheGameDataLacks() {
        constexpr uint64_t UNKNOWN_UNIT = 987654;
        constexpr uint64_t UNKNOWN_SPELL = 987655;
        ExpectError("Could not find Gamedata.Unit with ContentId: 987654");
        ExpectError("Could not find Gamedata.Spell with ContentId: 987655");
        auto delta = NewMessage<Serverproto::InventoryDelta>();
        Serverproto::Unit& unit = *delta->add_units();
        unit.set_definition_id(UNKNOWN_UNIT);
        unit.set_level(3);
        unit.set_rarity(1);
        unit.set_power_rating(999999);
        Serverproto::Spell& spell = *delta->add_spells();
        spell.set_definition_id(UNKNOWN_SPELL);
        spell.set_level(1);
        Dispatch(DInventoryDeltaAction{delta});
        Settle();
    }

    void EnterUnitDetails(uint64_t unitId) {
        Enter<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(Player().Record().id(), unitId));
        WaitForView("UnitDetailsView");
        Wait(1.5f);
    }
};

// A reply that brings a unit and a spell that the game data does not know, as one sent before the game data
// caught up: the collection, the unit screens and the squad still show, and list what the game data knows.
TEST_F(Collection, AUnitAndASpellTheGameDataLacksLeaveTheCollectionWhole) {
    StartWithCollection();
    GrantWhatTheGameDataLacks();
    OpenTheCollection();
    EXPECT_EQ(Text("UnitInventoryView.ActiveTabTitleLabel"), "Heroes 8/12") << "a count of what is shown";
    EXPECT_EQ(UnitAt(0), IXIE);
    OpenTheUnit(UnitAt(1));
    Tap("HudView.BackButton");
    WaitForView("UnitInventoryView");
    TapText("Spells");
    Settle();
    EXPECT_TRUE(IsShowing("UnitInventoryView.SpellListCanvas"));
    EXPECT_EQ(Text("UnitInventoryView.ActiveTabTitleLabel"), "Spells 1/4");
}

TEST_F(Collection, AUnitTheGameDataLacksLeavesTheSquadWhole) {
    StartAsCollector();
    // A record read again that holds the unit, as the one that the delta above would leave.
    ExpectError("Could not find Gamedata.Unit with ContentId: 987654");
    auto record = NewMessage<Serverproto::Player>();
    record->CopyFrom(Player().Record());
    Serverproto::Unit& unit = *record->add_unit_inventory();
    unit.set_definition_id(987654);
    unit.set_level(3);
    unit.set_rarity(1);
    unit.set_power_rating(999999);
    Dispatch(DPlayerChangeAction{record});
    Settle();
    OpenCampaignBattleDetails({HERO_CAMPAIGN, 0, 1, 0});
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForView("SquadSelectView");
    Settle();
    EXPECT_TRUE(IsShowing("SquadSelectView"));
}

TEST_F(Collection, AFilterAndAnOrderOutlastAVisitToAUnit) {
    StartWithCollection();
    OpenTheCollection();
    PhotographAtEveryShape("UnitInventoryView");
    EXPECT_EQ(Text("UnitInventoryView.ActiveTabTitleLabel"), "Heroes 8/12");
    EXPECT_EQ(UnitAt(0), IXIE) << "what can be unlocked comes first";

    ChooseFilterAndSort("Unlocked", "Offense");
    EXPECT_EQ(Text("UnitInventoryView.ActiveFilterLabel"), "Unlocked");
    EXPECT_EQ(Text("UnitInventoryView.ActiveSortLabel"), "Offense");
    const uint64_t first = UnitAt(0);
    const uint64_t second = UnitAt(1);
    ASSERT_NE(first, 0u);
    View<UnitInventoryView>()->GotoScrollPosition(0.4f);
    Settle();
    const float scroll = View<UnitInventoryView>()->GetScrollPosition();

    Server().ClearCalls();
    OpenTheUnit(first);
    const std::string firstName = Text("UnitDetailsView.UnitNameLabel");
    Tap("UnitDetailsView.CycleRightButton");
    Wait(1);
    EXPECT_NE(Text("UnitDetailsView.UnitNameLabel"), firstName) << "the arrows walk the filtered list";
    EXPECT_EQ(Text("UnitDetailsView.UnitNameLabel"),
              Localize(Str(Get<GamedataDomainController>()->GetUnitDefinition(second)->NameKey())));
    Tap("HudView.BackButton");
    WaitForView("UnitInventoryView");
    EXPECT_EQ(Text("UnitInventoryView.ActiveFilterLabel"), "Unlocked");
    EXPECT_EQ(Text("UnitInventoryView.ActiveSortLabel"), "Offense");
    EXPECT_NEAR(View<UnitInventoryView>()->GetScrollPosition(), scroll, 0.02f);
    EXPECT_TRUE(Server().Calls().empty()) << "the screens read the player's state";

    TapText("Spells");
    EXPECT_EQ(Text("UnitInventoryView.ActiveTabTitleLabel"), "Spells 1/4");
    EXPECT_TRUE(IsShowing("UnitInventoryView.SpellListCanvas"));
    EXPECT_FALSE(IsShowing("UnitInventoryView.ActiveSortLabel")) << "spells have one order";
    PhotographAtEveryShape("UnitInventoryViewSpells");
    TapText("Emotes");
    WaitForView("EmoteInventoryView");
    EXPECT_FALSE(View("UnitInventoryView"));
    TapText("Pins");
    WaitForView("PinCollectionView");
    EXPECT_FALSE(View("EmoteInventoryView"));
}

TEST_F(Collection, AnEmptyFilterSaysSoOnItsTabAfterTheOtherTabWasVisited) {
    StartWithCollection();
    OpenTheCollection();
    ChooseFilterAndSort("Favorites", "Default");
    EXPECT_TRUE(IsShowing("UnitInventoryView.NoUnitsLabel"));

    TapText("Spells");
    EXPECT_FALSE(IsShowing("UnitInventoryView.NoSpellsLabel")) << "the spells are not filtered";
    TapText("Heroes");
    EXPECT_TRUE(IsShowing("UnitInventoryView.UnitListCanvas"));
    EXPECT_TRUE(IsShowing("UnitInventoryView.NoUnitsLabel")) << "the empty list still says why";
    EXPECT_EQ(Text("UnitInventoryView.ActiveFilterLabel"), "Favorites");
    PhotographAtEveryShape("UnitInventoryViewNoFavorites");
}

TEST_F(Collection, TheArenaHubsEmotesOpenTheEmoteTabAndBackLeadsToTheHub) {
    SetLevel(15);
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.PvpButton");
    WaitForView("PvpModeView");
    Tap("PvpModeView.EmotesButton");
    WaitForView("EmoteInventoryView");
    EXPECT_FALSE(View("LoadingScrimView"));
    Tap("HudView.BackButton");
    WaitForView("PvpModeView");
}

TEST_F(Collection, TipsPointAtTheUnitsThatTheyName) {
    StartWithCollection();
    OpenTheCollection();
    const auto view = View<UnitInventoryView>();
    const auto rowOf = [&](std::string_view id) -> uint64_t {
        const Ref<RectTransform> rect = view->GetPointAtObject(id);
        const auto row = rect ? rect->GetComponent<UnitInventoryListItem>() : nullptr;
        return row ? row->UnitDefinitionId() : 0;
    };
    EXPECT_EQ(rowOf("*unit:1004"), Sample::PASK);
    EXPECT_EQ(rowOf("*train_unit_villain"), Sample::VASK) << "the first villain that can train";
    ASSERT_EQ(UnitAt(0), IXIE);
    EXPECT_EQ(rowOf("*first_unlocked_unit"), UnitAt(1)) << "past the unit that can be unlocked";
    for (const std::string_view none : {"*unit:abc", "*unit:1004:2", "*unit", "*nothing_at_all"}) {
        EXPECT_EQ(rowOf(none), 0u) << none;
    }
    ChooseFilterAndSort("Locked", "Level");
    EXPECT_EQ(rowOf("*unit:1004"), 0u) << "filtered out";

    EnterUnitDetails(Sample::BRINDLE);
    const auto details = View("UnitDetailsView");
    EXPECT_TRUE(details->GetPointAtObject("*leader_ability"));
    EXPECT_TRUE(details->GetPointAtObject("*equip_gear_slot"));
    EXPECT_TRUE(details->GetPointAtObject("*ability_id:0"));
    EXPECT_FALSE(details->GetPointAtObject("*ability_id:x"));
    EXPECT_FALSE(details->GetPointAtObject("*equip_gear_slot:nope"));
}

// A unit's unlock costs gold besides its shards: its Unlock shows the price that it takes, and a player short
// of that gold is told so and sends nothing.
TEST_F(Collection, AnUnlockShowsThePriceThatItTakes) {
    for (const bool canPay : {false, true}) {
        SCOPED_TRACE(canPay ? "gold enough" : "no gold");
        if (IsLaunched()) {
            Quit();
        }
        SetLevel(LEVEL);
        Server().Edit([canPay](Sandbox::World& world) {
            Sandbox::GiveSampleCollection(world);
            Sandbox::SetCount(world, Sample::GOLD, canPay ? 20000 : 0);
        });
        StartAtHome();
        OpenTheCollection();
        OpenTheUnit(IXIE);
        const Ref<CostButton> unlock = Cast<CostButton>(Find("UnitDetailsView.UnlockButton"));
        ASSERT_TRUE(unlock);
        ASSERT_GT(unlock->CostAmount, 0u);
        EXPECT_EQ(unlock->CostItemId, Sample::GOLD);
        EXPECT_TRUE(IsShowing("UnitDetailsView.UnlockButton._costLabel"));
        const uint64_t price = unlock->CostAmount;
        const int64_t gold = Player().GetItemCount(Sample::GOLD);
        Server().ClearCalls();
        Tap("UnitDetailsView.UnlockButton");
        if (canPay) {
            WaitUntil([this] { return Unit(IXIE) != nullptr; }, "the unlock");
            EXPECT_EQ(Player().GetItemCount(Sample::GOLD), gold - static_cast<int64_t>(price));
        } else {
            // The gold that it lacks is offered for gems.
            WaitForView("GemToCurrencyConversionView");
            EXPECT_EQ(std::ranges::count(Server().Calls(), "promote_unit"), 0);
        }
    }
}

TEST_F(Collection, AUnitIsUnlockedPromotedAndTrained) {
    StartWithCollection();
    OpenTheCollection();
    OpenTheUnit(IXIE);
    PhotographAtEveryShape("UnitDetailsLocked");
    Tap("UnitDetailsView.UnlockButton");
    EXPECT_THAT(Server().Calls(), Contains("promote_unit"));
    // The showroom celebrates: its lock stands and breaks, a burst follows it, and a glow fades out last.
    const auto shows = [this](std::string_view part) {
        const Ref<Transform> found = Find("UnitDetailsView")->GetTransform()->FindDescendant(part);
        return found && found->GetSceneObject()->IsActiveInHierarchy();
    };
    std::set<std::string_view> celebrated;
    for (float waited = 0; waited < UNLOCK_CELEBRATION_S; waited += CELEBRATION_STEP_S) {
        for (const std::string_view part : {"UnlockLock", "UnlockBurst", "UnlockGlow"}) {
            if (shows(part)) {
                celebrated.insert(part);
            }
        }
        Wait(CELEBRATION_STEP_S);
    }
    EXPECT_THAT(celebrated, testing::ElementsAre("UnlockBurst", "UnlockGlow", "UnlockLock"));
    ASSERT_TRUE(Unit(IXIE));
    EXPECT_TRUE(IsShowing("UnitDetailsView.TrainingContainer"));
    EXPECT_FALSE(IsShowing("UnitDetailsView.UnlockButton"));

    EnterUnitDetails(Sample::ORRUN);
    PhotographAtEveryShape("UnitDetailsPromote");
    const auto before = Unit(Sample::ORRUN);
    Tap("UnitDetailsView.PromoteButton");
    WaitForView("UnitPromotionCelebrationView");
    Wait(2);
    PhotographAtEveryShape("UnitPromotionCelebrationView");
    EXPECT_EQ(Unit(Sample::ORRUN)->rarity(), before->rarity() + 1);
    EXPECT_EQ(Text("UnitPromotionCelebrationView.OldOffenseLabel"), std::to_string(before->offense()));
    EXPECT_EQ(Text("UnitPromotionCelebrationView.NewOffenseLabel"),
              std::to_string(Unit(Sample::ORRUN)->offense()));
    EXPECT_FALSE(IsShowing("HudView.BackButton"));
    Tap("UnitPromotionCelebrationView.CloseHandlers[0]");
    WaitUntilGone("UnitPromotionCelebrationView");
    EXPECT_TRUE(IsShowing("HudView.BackButton"));

    EnterUnitDetails(Sample::PASK);
    const auto untrained = Unit(Sample::PASK);
    const int64_t tonic = Player().GetItemCount(TONIC);
    const int64_t gold = Player().GetItemCount(Sample::GOLD);
    Tap("UnitDetailsView.TrainButton");
    WaitForView("UnitTrainingView");
    PhotographAtEveryShape("UnitTrainingView");
    // The stats and the cost stand side by side as two panels of one height: the stats' rows make theirs no
    // taller than its neighbour's.
    const auto panelOf = [this](std::string_view label) {
        return OnScreen(Find(label)->GetTransform()->Parent()->Parent());
    };
    const Rect stats = panelOf("UnitTrainingView.OldOffenseLabel");
    const Rect cost = panelOf("UnitTrainingView.TrainingMatCostLabel");
    EXPECT_NEAR(stats.y, cost.y, 1.0f);
    EXPECT_NEAR(stats.YMax(), cost.YMax(), 1.0f);
    EXPECT_EQ(Text("UnitTrainingView.LevelSlider._valueLabel"), std::to_string(untrained->level() + 3));
    // Both ends of the range stay named beside the track, wherever the handle stands.
    EXPECT_TRUE(IsShowing("UnitTrainingView.LevelSlider._minValueLabel"));
    EXPECT_TRUE(IsShowing("UnitTrainingView.LevelSlider._maxValueLabel"));
    Tap("UnitTrainingView.LevelSlider._decrementButton");
    EXPECT_EQ(Text("UnitTrainingView.TrainingMatCostLabel"), "145");
    Tap("UnitTrainingView.TrainButton");
    EXPECT_THAT(Server().Calls(), Contains("train_unit"));
    Wait(2);
    PhotographAtEveryShape("UnitTrainingViewCelebration");
    EXPECT_EQ(Unit(Sample::PASK)->level(), untrained->level() + 2);
    EXPECT_GT(Unit(Sample::PASK)->power_rating(), untrained->power_rating());
    EXPECT_EQ(Player().GetItemCount(TONIC), tonic - 145);
    EXPECT_EQ(Player().GetItemCount(Sample::GOLD), gold - 550);
    EXPECT_TRUE(IsShowing("UnitTrainingView.CelebrationContainerParent"));
    EXPECT_FALSE(IsShowing("HudView.BackButton"));

    // The back key also gives the top bar back.
    PressBack();
    WaitUntilGone("UnitTrainingView");
    EXPECT_TRUE(IsShowing("HudView.BackButton"));
    EXPECT_EQ(Text("UnitDetailsView.LevelLabel"), "Level " + std::to_string(untrained->level() + 2));
}

// A promotion whose gold is short, where gems cannot make it up, greys Promote: a tap says what is lacking
// and sends nothing.
TEST_F(Collection, AGreyedPromoteSaysWhatItLacks) {
    StartWithCollection();
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(
        "{constants: [{gem_to_currency_conversions: {gem_inventory_item: 2, currency_items: []}}]}"));
    const auto spent = NewMessage<Serverproto::InventoryDelta>();
    Serverproto::InventoryItem& gold = *spent->add_items();
    gold.set_id(Sample::GOLD);
    gold.set_count(-Player().GetItemCount(Sample::GOLD));
    Dispatch(DInventoryDeltaAction{spent});
    EnterUnitDetails(Sample::ORRUN);
    const auto promote = Cast<CostButton>(Find("UnitDetailsView.PromoteButton"));
    ASSERT_TRUE(IsShowing("UnitDetailsView.PromoteButton"));
    EXPECT_FALSE(promote->IsInteractable());
    Tap(promote);
    WaitForView("DialogView");
    EXPECT_THAT(Server().Calls(), Not(Contains("promote_unit")));
}

// On a slow network a popup that opens while a promotion is on its way leaves the promotion's scrim up, so a
// second tap on Promote reaches nothing; the answer brings the celebration, which can be closed.
TEST_F(Collection, APopupThatOpensWhileAPromotionIsOnItsWayLeavesItsScrimUpUntilTheAnswer) {
    StartWithCollection();
    EnterUnitDetails(Sample::ORRUN);
    const auto before = Unit(Sample::ORRUN);
    const std::string promote = "UnitDetailsView.PromoteButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "promote_unit"}, [&] { Tap(promote); }, UiDriver::PointOn(Find(promote)));
    WaitForView("UnitPromotionCelebrationView");
    Wait(2);
    EXPECT_EQ(Unit(Sample::ORRUN)->rarity(), before->rarity() + 1);
    Tap("UnitPromotionCelebrationView.CloseHandlers[0]");
    WaitUntilGone("UnitPromotionCelebrationView");
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_TRUE(IsShowing("HudView.BackButton"));
}

// The rise of the collection power that training brings is tallied once the training popup has closed: under
// the top bar, its toast stood over the popup's title while the popup showed.
TEST_F(Collection, TheToastOfATrainingsRiseOfPowerWaitsForThePopupToClose) {
    StartWithCollection();
    EnterUnitDetails(Sample::PASK);
    const auto untrained = Unit(Sample::PASK);
    Tap("UnitDetailsView.TrainButton");
    WaitForView("UnitTrainingView");
    Tap("UnitTrainingView.TrainButton");
    WaitUntil([&] { return Unit(Sample::PASK)->power_rating() > untrained->power_rating(); }, "the training");
    const auto toasts = [this] {
        return View("ToastView") ? FindAll<PlayerCollectionPowerToast>("ToastView").size() : 0;
    };
    Wait(2);
    EXPECT_EQ(toasts(), 0U) << "a toast over the popup";
    PressBack();
    WaitUntilGone("UnitTrainingView");
    WaitUntil([&] { return toasts() == 1; }, "the toast");
    WaitUntilGone("ToastView");
}

// Gold short of one level leaves Train offered, since gems buy gold: a tap starts the not-enough flow and
// sends nothing, the conversion is booked to the unit's training, and the popup, filled again with the gold
// bought, trains at the next tap.
TEST_F(Collection, TrainingShortOfGoldBuysItWithGemsAndThenTrains) {
    constexpr int64_t GOLD_FOR_NONE = 10;
    SetLevel(LEVEL);
    Server().Edit(&Sandbox::GiveSampleCollection);
    Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, Sample::GOLD, GOLD_FOR_NONE); });
    StartAtHome();
    EnterUnitDetails(Sample::PASK);
    const auto untrained = Unit(Sample::PASK);
    Tap("UnitDetailsView.TrainButton");
    WaitForView("UnitTrainingView");
    const uint64_t next = untrained->level() + 1;
    EXPECT_EQ(Text("UnitTrainingView.LevelSlider._valueLabel"), std::to_string(next));
    EXPECT_FALSE(IsShowing("UnitTrainingView.CappedByCurrencyContainer")) << "no level is paid for";
    const auto analytics = Watch<DKelvoSdkLogEventAction>();
    Server().ClearCalls();
    Tap("UnitTrainingView.TrainButton");
    WaitForView("GemToCurrencyConversionView");
    EXPECT_THAT(Server().Calls(), Not(Contains("train_unit")));

    Tap("GemToCurrencyConversionView.CostButton");
    WaitUntilGone("GemToCurrencyConversionView");
    const auto events = analytics->All<DKelvoSdkLogEventAction>();
    const auto converted = std::ranges::find_if(events, [](const DKelvoSdkLogEventAction& event) {
        return event.St2 == "CHAR_TRAIN" && event.St3 == "CONVERT";
    });
    ASSERT_NE(converted, events.end());
    EXPECT_EQ(converted->Val, static_cast<int64_t>(next));
    EXPECT_EQ(converted->Name, std::to_string(Sample::PASK));
    EXPECT_GT(Player().GetItemCount(Sample::GOLD), GOLD_FOR_NONE);
    EXPECT_TRUE(IsShowing("UnitTrainingView.SliderContainerParent"));
    EXPECT_EQ(Text("UnitTrainingView.LevelSlider._valueLabel"), std::to_string(next));

    Server().ClearCalls();
    Tap("UnitTrainingView.TrainButton");
    EXPECT_THAT(Server().Calls(), Contains("train_unit"));
    Wait(2);
    EXPECT_EQ(Unit(Sample::PASK)->level(), next);
    EXPECT_TRUE(IsShowing("UnitTrainingView.CelebrationContainerParent"));
}

// An unlock and a promotion are each booked as one event with the delta it paid, under one reference; the
// promotion names itself in the event alone, and the delta of either stays with the character.
TEST_F(Collection, AnUnlockAndAPromotionAreBookedWithTheirDeltas) {
    StartWithCollection();
    const auto analytics = Watch<DKelvoSdkLogEventAction, DKelvoSdkLogInventoryDeltaAction,
                                 DKelvoSdkLogAppTrackingEventAction, DKelvoSdkShowVgp>();
    EnterUnitDetails(IXIE);
    Tap("UnitDetailsView.UnlockButton");
    Wait(3);
    ASSERT_TRUE(Unit(IXIE));
    // An unlock also offers the two placements of the marketing plug-in, the general one first.
    std::vector<std::string> placements;
    for (const auto& shown : analytics->All<DKelvoSdkShowVgp>()) {
        placements.push_back(shown.Placement);
    }
    EXPECT_THAT(placements, testing::ElementsAre("unit_unlock", "unit_unlock_" + std::to_string(IXIE)));
    EnterUnitDetails(Sample::ORRUN);
    Tap("UnitDetailsView.PromoteButton");
    WaitForView("UnitPromotionCelebrationView");

    struct Booking {
        uint64_t unit;
        const char* st2;
        const char* st3;
        KelvoSdkAppTrackingEvent tracking;
    };
    for (const Booking& booking :
         {Booking{IXIE, "UNLOCK", "CHARACTER", KelvoSdkAppTrackingEvent::UnitUnlocked},
          Booking{Sample::ORRUN, "CHAR_PROMOTE", "PROMOTE", KelvoSdkAppTrackingEvent::UnitPromoted}}) {
        SCOPED_TRACE(booking.st2);
        const auto events = analytics->All<DKelvoSdkLogEventAction>();
        const auto event = std::find_if(events.begin(), events.end(), [&](const DKelvoSdkLogEventAction& e) {
            return e.St2 == booking.st2;
        });
        ASSERT_NE(event, events.end());
        EXPECT_EQ(event->Name, std::to_string(booking.unit));
        EXPECT_EQ(event->St1, "PROG");
        EXPECT_EQ(event->St3, booking.st3);
        std::vector<DKelvoSdkLogInventoryDeltaAction> deltas;
        for (const auto& delta : analytics->All<DKelvoSdkLogInventoryDeltaAction>()) {
            if (delta.ReferenceId == event->ReferenceId) {
                deltas.push_back(delta);
            }
        }
        ASSERT_EQ(deltas.size(), 1u);
        EXPECT_EQ(deltas[0].Name, std::to_string(booking.unit));
        EXPECT_EQ(deltas[0].St3, "CHARACTER");
        ASSERT_TRUE(deltas[0].Delta);
        const auto tracked = analytics->All<DKelvoSdkLogAppTrackingEventAction>();
        EXPECT_TRUE(
            std::any_of(tracked.begin(), tracked.end(), [&](const DKelvoSdkLogAppTrackingEventAction& t) {
                return t.Event == booking.tracking &&
                       t.Value == static_cast<int32_t>(Unit(booking.unit)->rarity());
            }));
    }
}

TEST_F(Collection, TrainingStopsAtTheLastLevelOfTheTable) {
    StartWithCollection();
    // A table that ends at level 9, below the player's level.
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(
        "{unit_training_table: [{id: 171, training_material: 42, training_currency_item: 1, level_recipe: ["
        "{}, {}, {xp_amount: 10, currency_cost: 50}, {xp_amount: 20, currency_cost: 100},"
        "{xp_amount: 35, currency_cost: 150}, {xp_amount: 50, currency_cost: 200},"
        "{xp_amount: 65, currency_cost: 250}, {xp_amount: 80, currency_cost: 300},"
        "{xp_amount: 100, currency_cost: 350}, {xp_amount: 120, currency_cost: 400}]}]}"));
    EnterUnitDetails(Sample::PASK);
    Tap("UnitDetailsView.TrainButton");
    WaitForView("UnitTrainingView");
    EXPECT_EQ(Text("UnitTrainingView.LevelSlider._maxValueLabel"), "9");
    EXPECT_EQ(Text("UnitTrainingView.LevelSlider._valueLabel"), "8") << "what the tonic pays for";
    EXPECT_EQ(Text("UnitTrainingView.CappedByCurrencyLabel"), "Max 8");
    // The cap's mark leads the slider to the level paid for: it takes no tap while the slider stands there.
    const auto capTakes = [this] {
        return Cast<Selectable>(Find("UnitTrainingView.CappedByCurrencyButton"))->IsEnabled();
    };
    EXPECT_FALSE(capTakes());
    Tap("UnitTrainingView.LevelSlider._incrementButton");
    EXPECT_TRUE(capTakes());
    Tap("UnitTrainingView.CappedByCurrencyButton");
    EXPECT_EQ(Text("UnitTrainingView.LevelSlider._valueLabel"), "8");
    EXPECT_FALSE(capTakes());
    Tap("UnitTrainingView.LevelSlider._incrementButton");
    Tap("UnitTrainingView.LevelSlider._incrementButton");
    EXPECT_EQ(Text("UnitTrainingView.LevelSlider._valueLabel"), "9");
    EXPECT_EQ(Text("UnitTrainingView.TrainingMatCostLabel"), "365") << "no recipe past the table is read";
    // The step up is greyed at the table's end, and a tap on it says so.
    ASSERT_FALSE(Cast<Button>(Find("UnitTrainingView.LevelSlider._incrementButton"))->IsInteractable());
    Tap("UnitTrainingView.LevelSlider._incrementButton");
    WaitForText(Localize("UNIT_TRAINING_STATUS_UNIT_MAX_LEVEL"));
    EXPECT_EQ(Text("UnitTrainingView.LevelSlider._valueLabel"), "9");
}

// At the player's level the slider's step up is greyed; a tap on it says that heroes train no higher, and
// the chosen level and its cost stay.
TEST_F(Collection, TheTrainingsStepUpAtThePlayersLevelSaysWhyItStops) {
    StartWithCollection();
    EnterUnitDetails(Sample::PASK);
    Tap("UnitDetailsView.TrainButton");
    WaitForView("UnitTrainingView");
    const std::string top = std::to_string(LEVEL);
    EXPECT_EQ(Text("UnitTrainingView.LevelSlider._maxValueLabel"), top);
    while (Text("UnitTrainingView.LevelSlider._valueLabel") != top) {
        Tap("UnitTrainingView.LevelSlider._incrementButton");
    }
    const std::string cost = Text("UnitTrainingView.TrainingMatCostLabel");
    ASSERT_FALSE(Cast<Button>(Find("UnitTrainingView.LevelSlider._incrementButton"))->IsInteractable());
    Server().ClearCalls();
    Tap("UnitTrainingView.LevelSlider._incrementButton");
    WaitForText(Localize("UNIT_TRAINING_STATUS_CAPPED_AT_PLAYER_LEVEL"));
    EXPECT_EQ(Text("UnitTrainingView.LevelSlider._valueLabel"), top);
    EXPECT_EQ(Text("UnitTrainingView.TrainingMatCostLabel"), cost);
    EXPECT_THAT(Server().Calls(), Not(Contains("train_unit")));
}

// The train button is off for a unit at the player's level, and a tap on it says why; it sends nothing and
// opens no training.
TEST_F(Collection, ATrainingThatIsOffSaysWhyWhenTapped) {
    SetLevel(LEVEL);
    Server().Edit([](Sandbox::World& world) {
        Sandbox::GiveSampleCollection(world);
        Sandbox::FindUnit(world, Sample::PASK)->set_level(LEVEL);
    });
    StartAtHome();
    EnterUnitDetails(Sample::PASK);
    ASSERT_FALSE(Cast<Button>(Find("UnitDetailsView.TrainButton"))->IsInteractable());
    Server().ClearCalls();
    Tap("UnitDetailsView.TrainButton");
    WaitForText(Localize("UNIT_TRAINING_STATUS_CAPPED_AT_PLAYER_LEVEL"));
    EXPECT_FALSE(IsShowing("UnitTrainingView"));
    EXPECT_THAT(Server().Calls(), Not(Contains("train_unit")));
}

TEST_F(Collection, GearIsPutOnAndATierReached) {
    StartWithCollection();
    EnterUnitDetails(Sample::BRINDLE);
    const auto before = Unit(Sample::BRINDLE);
    Tap("UnitDetailsView.EquipAllButton");
    EXPECT_THAT(Server().Calls(), Contains("equip_all_gear"));
    Wait(0.5f);
    const auto after = Unit(Sample::BRINDLE);
    EXPECT_TRUE(after->gear_slot_equipped(3)) << "the boots, which a level 11 unit may wear";
    EXPECT_FALSE(after->gear_slot_equipped(4)) << "the ring wants level 12";
    EXPECT_GT(after->speed(), before->speed());
    EXPECT_TRUE(IsShowing("UnitDetailsView.GearStatsEquippedLabel"));

    EnterUnitDetails(Sample::TOLLA);
    EXPECT_EQ(Text("UnitDetailsView.GearTierLabel"), "Gear Tier 1");
    Tap("UnitDetailsView.GearTierUpButton");
    EXPECT_THAT(Server().Calls(), Contains("gear_tier_up"));
    Wait(1);
    EXPECT_EQ(Unit(Sample::TOLLA)->gear_tier(), 2u);
    EXPECT_EQ(Text("UnitDetailsView.GearTierLabel"), "Gear Tier 2");
    EXPECT_FALSE(IsShowing("UnitDetailsView.GearTierUpButton"));
}

/// A change made on the unit screen: the unit it is made on, the taps that lead to it (the last one sends
/// it), its request, and the error that its failure logs.
struct UnitChange {
    const char* Name;
    uint64_t UnitId;
    std::vector<const char*> Taps;
    const char* Call;
    const char* Error;
};

class UnitChangeAnswerLost : public Collection, public testing::WithParamInterface<UnitChange> {
protected:
    /// Where the screen shows the change made, once the record has been read again.
    void ExpectItShown(const Message<Serverproto::Unit>& before) {
        const std::string_view name = GetParam().Name;
        const auto unit = Unit(GetParam().UnitId);
        ASSERT_TRUE(unit) << "the unit the server holds";
        if (name == "AnUnlock") {
            EXPECT_FALSE(IsShowing("UnitDetailsView.UnlockButton"));
            EXPECT_TRUE(IsShowing("UnitDetailsView.TrainingContainer"));
        } else if (name == "APromotion") {
            EXPECT_EQ(unit->rarity(), before->rarity() + 1);
        } else if (name == "ATraining") {
            EXPECT_GT(unit->level(), before->level());
            PressBack();
            WaitUntilGone("UnitTrainingView");
            EXPECT_EQ(Text("UnitDetailsView.LevelLabel"), "Level " + std::to_string(unit->level()));
        } else if (name == "ASkin") {
            EXPECT_EQ(unit->skin_item_id(), Sample::BRINDLE_WINTER_SKIN);
            EXPECT_NE(Text("UnitDetailsView.UnitNameLabel"), "Brindle") << "the skin's name";
            if (!IsShowing("UnitDetailsView.SkinsContainer")) {
                Tap("UnitDetailsView.SkinsButton");
            }
            EXPECT_TRUE(IsShowing("UnitDetailsView.SkinUnequipButton")) << "the skin is worn";
            EXPECT_FALSE(IsShowing("UnitDetailsView.SkinEquipButton"));
        } else {
            EXPECT_TRUE(unit->gear_slot_equipped(3)) << "the boots";
            EXPECT_GT(unit->speed(), before->speed());
        }
        EXPECT_EQ(Server().Player().unit_inventory_size(), Player().Record().unit_inventory_size());
    }
};

// The server makes the change, but its answer never comes: the record is read again, and the unit screen
// shows the unit as the server has it, with the change made once.
TEST_P(UnitChangeAnswerLost, ShowsTheUnitAsTheServerHasItOnceTheRecordIsReadAgain) {
    HoldTheGainsToWhatIsKept();
    StartWithCollection();
    EnterUnitDetails(GetParam().UnitId);
    const auto before = Unit(GetParam().UnitId);
    const std::vector<const char*>& taps = GetParam().Taps;
    for (size_t tap = 0; tap + 1 < taps.size(); ++tap) {
        Tap(taps[tap]);
    }
    ExpectError(GetParam().Error);
    LoseTheAnswer({.Call = GetParam().Call}, [&] { Tap(taps.back()); });
    ExpectItShown(before);
    EXPECT_THAT(ClientFaults(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Each, UnitChangeAnswerLost,
    testing::Values(
        UnitChange{
            "AnUnlock", IXIE, {"UnitDetailsView.UnlockButton"}, "promote_unit", "Failed to promote unit"},
        UnitChange{"APromotion",
                   Sample::ORRUN,
                   {"UnitDetailsView.PromoteButton"},
                   "promote_unit",
                   "Failed to promote"},
        UnitChange{"ATraining",
                   Sample::PASK,
                   {"UnitDetailsView.TrainButton", "UnitTrainingView.TrainButton"},
                   "train_unit",
                   "Failed to Train unit"},
        UnitChange{"ASkin",
                   Sample::BRINDLE,
                   {"UnitDetailsView.SkinsButton", "UnitDetailsView.SkinEquipButton"},
                   "equip_unit_skin",
                   "Failed to equip unit skin"},
        UnitChange{"AllGear",
                   Sample::BRINDLE,
                   {"UnitDetailsView.EquipAllButton"},
                   "equip_all_gear",
                   "Failed to equip all"},
        UnitChange{"AllGearOnTheGearScreen",
                   Sample::BRINDLE,
                   {"UnitDetailsView.GearSlots[3]", "UnitGearView.EquipAllButton"},
                   "equip_all_gear",
                   "Failed to equip all"}),
    [](const testing::TestParamInfo<UnitChange>& info) { return std::string(info.param.Name); });

TEST_F(Collection, TheArrowsGoRoundAndAMysteryKeepsItsSecrets) {
    StartWithCollection();
    const std::string playerId = Player().Record().id();
    Enter<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(
        playerId, Sample::BRINDLE, std::vector<uint64_t>{Sample::BRINDLE, Sample::TOLLA, DURGAN}));
    WaitForView("UnitDetailsView");
    Wait(1.5f);
    PhotographAtEveryShape("UnitDetailsCycle");
    Tap("UnitDetailsView.CycleLeftButton");
    Wait(1);
    EXPECT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Durgan") << "from the first to the last";
    EXPECT_FALSE(IsShowing("UnitDetailsView.PowerContainer"));
    Tap("UnitDetailsView.StatsButton");
    EXPECT_TRUE(Shows(Localize("UNIT_DETAILS_MYSTERY")));
    Tap("UnitDetailsView.CycleRightButton");
    Wait(1);
    EXPECT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Brindle") << "and from the last to the first";

    // A context whose unit is not in its list starts at the list's head.
    Enter<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(
        playerId, Sample::PASK, std::vector<uint64_t>{Sample::BRINDLE, Sample::TOLLA, DURGAN}));
    WaitForView("UnitDetailsView");
    Tap("UnitDetailsView.CycleRightButton");
    Wait(1);
    EXPECT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Tolla");
    EXPECT_THAT(Server().Calls(), Not(Contains("promote_unit")));
}

// The arrows' list that the history keeps from before the game data was updated may name a unit that the new
// game data lacks. The arrows step over it, and what the screen then does is done to the unit it shows: no
// request names the unit it could not show, and the stats open for the unit shown.
TEST_F(Collection, TheArrowsStepOverAUnitTheGameDataNoLongerHas) {
    constexpr uint64_t GONE = 987654;
    StartWithCollection();
    const std::vector<uint64_t> cycle{Sample::BRINDLE, GONE, Sample::TOLLA};
    Enter<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(Player().Record().id(), Sample::BRINDLE, cycle, false));
    WaitForView("UnitDetailsView");
    Wait(1.5f);
    ExpectError("Could not find Gamedata.Unit with ContentId: 987654");
    Tap("UnitDetailsView.CycleRightButton");
    Wait(1);
    EXPECT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Tolla") << "over the unit that is gone";
    Tap("UnitDetailsView.CycleLeftButton");
    Wait(1);
    EXPECT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Brindle") << "and over it back";
    Tap("UnitDetailsView.CycleLeftButton");
    Wait(1);
    EXPECT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Tolla") << "round the end";
    Tap("UnitDetailsView.CycleRightButton");
    Wait(1);
    ASSERT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Brindle");

    Server().ClearCalls();
    Tap("UnitDetailsView.EquipAllButton");
    EXPECT_THAT(Server().Calls(), Contains("equip_all_gear"));
    EXPECT_TRUE(ClientFaults().empty()) << testing::PrintToString(ClientFaults());
    EXPECT_TRUE(Unit(Sample::BRINDLE)->gear_slot_equipped(3)) << "Brindle's gear went on";
    Tap("UnitDetailsView.StatsButton");
    WaitForView("UnitStatsView");
    EXPECT_EQ(Text("UnitStatsView.UnitNameLabel"), "Brindle");
}

// A page rebound to a subject that has no picture shows none, not the one of the subject shown before: an
// ability card whose ability has no icon.
TEST_F(Collection, AnAbilityWithoutAnIconShowsNoneOfTheOneBefore) {
    StartWithCollection();
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(
        R"({unit: [{id: 1002, abilities: [{id: 0, details_sort_order: 0, name_key: "ABILITY_NAME_QUICK_CUT",
            levels: [{mana_cost: 1}]}]}]})"));
    Enter<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(
        Player().Record().id(), Sample::BRINDLE, std::vector<uint64_t>{Sample::BRINDLE, Sample::TOLLA}));
    WaitForView("UnitDetailsView");

    const auto abilityIcon = [this] {
        const auto cards = Find("UnitDetailsView.AbilityList")->GetComponentsInChildren<AbilityCardWidget>();
        for (const Ref<RawImage>& image : At(cards, 0)->GetComponentsInChildren<RawImage>()) {
            if (image->GetSceneObject()->Name() == "_abilityImage") {
                return image->Alpha() > 0.0f ? image->GetTexture() : nullptr;
            }
        }
        return Ref<Texture>();
    };
    Wait(1);
    ASSERT_TRUE(abilityIcon()) << "Brindle's first ability has its icon";
    Tap("UnitDetailsView.CycleRightButton");
    Wait(1);
    ASSERT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Tolla");
    EXPECT_FALSE(abilityIcon()) << "Tolla's ability has none";
    Tap("UnitDetailsView.CycleLeftButton");
    Wait(1);
    EXPECT_TRUE(abilityIcon()) << "and Brindle's comes back";
}

// With two skins, a tapped page dot shows its own skin: the lit dot is always the skin on show.
TEST_F(Collection, ATappedSkinDotShowsItsSkin) {
    Server().ServeOtherGamedata(CarouselPages::GamedataWithASecondSkin());
    StartWithCollection();
    EnterUnitDetails(Sample::BRINDLE);
    Tap("UnitDetailsView.SkinsButton");
    ASSERT_EQ(Text("UnitDetailsView.SkinItemNameLabel"), "Winter Brindle");

    const auto dots =
        Lists::Filter(Find("UnitDetailsView.SkinCycleCarousel")->GetComponentsInChildren<UI::CarouselPip>(),
                      [](const auto& pip) { return pip->GetSceneObject()->IsActiveInHierarchy(); });
    ASSERT_EQ(dots.size(), 2u);
    User().Tap(dots[1]);
    EXPECT_EQ(Text("UnitDetailsView.SkinItemNameLabel"), "Brindle");
    Tap("UnitDetailsView.SkinCycleRightButton");
    EXPECT_EQ(Text("UnitDetailsView.SkinItemNameLabel"), "Winter Brindle") << "the arrows go on from the dot";
    EXPECT_TRUE(dots[0]->GetTransform()->Find("Selected")->GetSceneObject()->IsActiveSelf());
}

TEST_F(Collection, ASkinIsWorn) {
    StartWithCollection();
    EnterUnitDetails(Sample::BRINDLE);
    PhotographAtEveryShape("UnitDetailsView");
    Tap("UnitDetailsView.SkinsButton");
    EXPECT_TRUE(IsShowing("UnitDetailsView.SkinsContainer"));
    PhotographAtEveryShape("UnitDetailsSkins");
    Tap("UnitDetailsView.SkinEquipButton");
    EXPECT_THAT(Server().Calls(), Contains("equip_unit_skin"));
    EXPECT_EQ(Unit(Sample::BRINDLE)->skin_item_id(), Sample::BRINDLE_WINTER_SKIN);
    EXPECT_EQ(Server().Player().unit_inventory(0).skin_item_id(), Sample::BRINDLE_WINTER_SKIN);
    EXPECT_FALSE(IsShowing("UnitDetailsView.SkinsContainer"));
    EXPECT_NE(Text("UnitDetailsView.UnitNameLabel"), "Brindle");

    // The skin worn is taken off again from its own page, which asks for no skin at all.
    Tap("UnitDetailsView.SkinsButton");
    ASSERT_TRUE(IsShowing("UnitDetailsView.SkinUnequipButton"));
    EXPECT_FALSE(IsShowing("UnitDetailsView.SkinEquipButton"));
    Tap("UnitDetailsView.SkinUnequipButton");
    EXPECT_EQ(Server().LastRequest<serverproto::EquipUnitSkinRequest>("equip_unit_skin").unit_skin_item_id(),
              0u);
    EXPECT_EQ(Unit(Sample::BRINDLE)->skin_item_id(), 0u);
    EXPECT_EQ(Server().Player().unit_inventory(0).skin_item_id(), 0u);
    EXPECT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Brindle");
    Tap("UnitDetailsView.SkinsButton");
    EXPECT_TRUE(IsShowing("UnitDetailsView.SkinEquipButton")) << "and can be put on again";
    Tap("UnitDetailsView.SkinsButton");

    Tap("UnitDetailsView.FavoriteButton");
    EXPECT_TRUE(Player().IsUnitFavorite(Sample::BRINDLE));
    EXPECT_TRUE(IsShowing("UnitDetailsView.FavoriteIcon"));
    Tap("HudView.HomeButton");
    WaitForHome();
    OpenTheCollection();
    ChooseFilterAndSort("Favorites", "Level");
    EXPECT_EQ(UnitAt(0), Sample::BRINDLE);
    EXPECT_EQ(View<UnitInventoryView>()->Fields().UnitListScrollRect->DataCount(), 1) << "only the favourite";
}

// A card's badge, which asks the player to look at a unit, stands clear of the marks in the card's corners
// and of its gear tier, at every shape.
TEST_F(Collection, ACardsBadgeCoversNoneOfItsMarks) {
    StartWithCollection();
    OpenTheCollection();
    Settle();
    AtEveryShape([&](const std::string& shape) {
        int badges = 0;
        int marks = 0;
        for (const auto& row : FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect")) {
            const Ref<Transform> badge = row->GetTransform()->FindDescendant("_badge");
            ASSERT_TRUE(badge) << shape;
            if (!badge->GetSceneObject()->GetComponent<Image>()->IsActiveAndEnabled()) {
                continue;
            }
            ++badges;
            const Rect dot = OnScreen(badge->GetSceneObject()->GetComponent<Image>());
            for (const std::string_view mark : {"_affinityImage", "_roleIcon", "_gearLabelContainer"}) {
                const Ref<Transform> part = row->GetTransform()->FindDescendant(mark);
                if (part && part->GetSceneObject()->IsActiveInHierarchy()) {
                    const Rect bounds = OnScreen(part->GetSceneObject()->GetComponent<Image>());
                    ++marks;
                    EXPECT_TRUE(dot.Intersection(bounds).IsEmpty())
                        << shape << ": the badge of unit " << row->UnitDefinitionId() << " covers its "
                        << mark;
                }
            }
        }
        EXPECT_GT(badges, 0) << shape;
        EXPECT_GT(marks, 0) << shape;
    });
}

TEST_F(Collection, CardsThatCanBeUnlockedAreShownOnce) {
    StartWithCollection();
    const auto delta = NewMessage<Serverproto::InventoryDelta>();
    auto& shards = *delta->add_items();
    shards.set_id(Sample::ShardsOf(CORVANE));
    shards.set_count(13);
    Dispatch(DInventoryDeltaAction{delta});
    OpenTheCollection();
    Tap("HudView.HomeButton");
    WaitForView("CardUnlockTrackerView");
    PhotographAtEveryShape("CardUnlockTrackerView");
    EXPECT_TRUE(Shows("Corvane"));
    Tap("CardUnlockTrackerView.CloseButton");
    WaitUntilGone("CardUnlockTrackerView");
    EXPECT_TRUE(Get<AccountPrefs>()->GetPlayerBool("CARD_UNLOCK_TRACKER_CARD_SHOWN_1010"));

    Restart();
    WaitForHome();
    Dispatch(DInventoryDeltaAction{delta});
    OpenTheCollection();
    Tap("HudView.HomeButton");
    WaitForHome();
    Wait(1);
    EXPECT_FALSE(IsShowing("CardUnlockTrackerView"));
}

// A popup that opens while a training is on its way leaves its scrim up: a second tap trains nothing more,
// and the one answer shows the trained level.
TEST_F(Collection, APopupThatOpensWhileATrainingIsOnItsWayLeavesItsScrimUp) {
    StartWithCollection();
    EnterUnitDetails(Sample::PASK);
    const auto before = Unit(Sample::PASK);
    Tap("UnitDetailsView.TrainButton");
    WaitForView("UnitTrainingView");
    const std::string train = "UnitTrainingView.TrainButton";
    OpenAPopupUnderALateAnswer({.Call = "train_unit"}, [&] { Tap(train); }, UiDriver::PointOn(Find(train)));
    EXPECT_EQ(Unit(Sample::PASK)->level(), before->level() + 3);
}

TEST_F(Collection, ATrainingWhoseAnswerIsLostShowsTheTrainedLevelOnceTheRecordIsReadAgain) {
    StartWithCollection();
    EnterUnitDetails(Sample::PASK);
    const auto before = Unit(Sample::PASK);
    const int64_t tonic = Player().GetItemCount(TONIC);
    Tap("UnitDetailsView.TrainButton");
    WaitForView("UnitTrainingView");
    // The server trains the unit, but its answer comes after the client has given up.
    Server().Inject("train_unit", Fault::Delay(TimeSpan::FromSeconds(9)));
    ExpectError("Failed to Train unit 1004");
    Tap("UnitTrainingView.TrainButton");
    WaitUntil([this] { return std::ranges::count(Server().Calls(), "player") == 2; },
              "the record read again");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the popup to settle");
    Settle();

    EXPECT_EQ(Unit(Sample::PASK)->level(), before->level() + 3);
    int64_t tonicOnServer = 0;
    Server().Edit([&](Sandbox::World& world) { tonicOnServer = Sandbox::CountOf(world, TONIC); });
    EXPECT_LT(tonicOnServer, tonic);
    EXPECT_EQ(Player().GetItemCount(TONIC), tonicOnServer);
}

TEST_F(Collection, RefusedRequestsChangeNothing) {
    StartWithCollection();
    EnterUnitDetails(Sample::PASK);
    const auto before = Unit(Sample::PASK);
    const int64_t tonic = Player().GetItemCount(TONIC);
    Tap("UnitDetailsView.TrainButton");
    WaitForView("UnitTrainingView");
    Server().Inject("train_unit", Fault::Fail(Serverproto::BadRequest));
    ExpectError("Failed to Train unit 1004");
    Tap("UnitTrainingView.TrainButton");
    Wait(1);
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_EQ(Unit(Sample::PASK)->level(), before->level());
    EXPECT_EQ(Player().GetItemCount(TONIC), tonic);
    EXPECT_TRUE(IsShowing("UnitTrainingView.SliderContainerParent"));
    PressBack();
    WaitUntilGone("UnitTrainingView");

    EnterUnitDetails(IXIE);
    Server().Inject("promote_unit", Fault::Fail(Serverproto::BadRequest));
    ExpectError("Failed to promote unit 1009");
    Tap("UnitDetailsView.UnlockButton");
    Wait(1);
    EXPECT_FALSE(Unit(IXIE));
    EXPECT_TRUE(IsShowing("UnitDetailsView.LockedPromoContainer"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

TEST_F(Collection, EveryStatIsListedAndExplainsItselfWhileHeld) {
    SetLevel(LEVEL);
    Server().Edit([](Sandbox::World& world) {
        Sandbox::GiveSampleCollection(world);
        serverproto::Unit& brindle = *Sandbox::FindUnit(world, Sample::BRINDLE);
        brindle.set_offense(1234);
        brindle.set_crit_chance(0.125);
    });
    StartAtHome();
    EnterUnitDetails(Sample::BRINDLE);
    Tap("UnitDetailsView.StatsButton");
    WaitForView("UnitStatsView");
    PhotographAtEveryShape("UnitStatsView");
    const auto row = [this](int index) -> Ref<UnitStatListItem> {
        for (const auto& item : FindAll<UnitStatListItem>("UnitStatsView.StatsScrollRect")) {
            if (item->ListItemDataIndex() == index) {
                return item;
            }
        }
        return nullptr;
    };
    EXPECT_EQ(View<UnitStatsView>()->Fields().StatsScrollRect->DataCount(), 11);
    EXPECT_EQ(Texts("UnitStatsView.StatsScrollRect/UnitStatListItem[0]"),
              (std::vector<std::string>{"Offense", "1,234"}));
    EXPECT_EQ(Texts("UnitStatsView.StatsScrollRect/UnitStatListItem[4]"),
              (std::vector<std::string>{"Critical Chance", "12.50%"}));
    EXPECT_EQ(Text("UnitStatsView.LevelLabel"), "Level " + std::to_string(LEVEL));
    EXPECT_EQ(Text("UnitStatsView.RoleLabel"), "Striker");

    // Held, a stat explains itself until the finger lifts; another row then tells its own.
    User().Press(row(1));
    WaitForView("UnitStatsDescriptionView");
    Screenshot("UnitStatsDescriptionView_held");
    EXPECT_EQ(Text("UnitStatsDescriptionView.StatTitle"), "Defence");
    EXPECT_EQ(Text("UnitStatsDescriptionView.StatDescription"), Localize("UNIT_STAT_DEFENSE_DESC"));
    User().Release();
    WaitUntilGone("UnitStatsDescriptionView");
    User().Press(row(2));
    WaitForView("UnitStatsDescriptionView");
    EXPECT_EQ(Text("UnitStatsDescriptionView.StatTitle"), "Health");
    User().Release();
    WaitUntilGone("UnitStatsDescriptionView");

    // The role shows only its own panel.
    User().Press(Find("UnitStatsView.RolePressHandler"));
    WaitForView("UnitRoleDetailView");
    Screenshot("UnitRoleDetailView_held");
    EXPECT_EQ(Text("UnitRoleDetailView.RoleLabel"), "Striker");
    EXPECT_TRUE(IsShowing("UnitRoleDetailView.UnitRoles[0].Detail"));
    EXPECT_FALSE(IsShowing("UnitRoleDetailView.UnitRoles[1].Detail"));
    User().Release();
    WaitUntilGone("UnitRoleDetailView");
    Tap("UnitStatsView.CloseHandlers[0]");
    WaitUntilGone("UnitStatsView");

    // A unit that is not owned shows its base stats at level 1, with no power and its unlock rarity.
    EnterUnitDetails(IXIE);
    Tap("UnitDetailsView.StatsButton");
    WaitForView("UnitStatsView");
    const Gamedata::Unit& ixie = *Get<GamedataDomainController>()->GetUnitDefinition(IXIE);
    EXPECT_EQ(Text("UnitStatsView.UnitPowerLabel"), "0");
    EXPECT_EQ(Text("UnitStatsView.LevelLabel"), "Level 1");
    const auto& stats = View<UnitStatsView>()->Stats();
    EXPECT_EQ(stats[0].StatValue, ixie.BaseStats()->Offense());
    EXPECT_EQ(stats[10].StatValue, ixie.BaseStats()->Evasion()) << "down to the last row";
    EXPECT_FALSE(Text("UnitStatsView.CategoriesLabel").empty());
    EXPECT_THAT(Server().Calls(), Not(Contains("promote_unit")));
}

#if __has_feature(address_sanitizer)
TEST_F(Collection, RowsBoundAgainKeepTheirPicturesWithoutAllocating) {
    static thread_local int s_allocations = 0;
    StartWithCollection();
    OpenTheCollection();
    Wait(2);
    const auto rows = FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect");
    ASSERT_GE(rows.size(), 2u);
    const Ref<UnitInventoryListItem> row = rows[0];
    // Units of other pictures: two that are not owned, and two owned ones whose gear the row weighs up.
    const Gamedata::Unit* ixie = Get<GamedataDomainController>()->GetUnitDefinition(IXIE);
    const Gamedata::Unit* corvane = Get<GamedataDomainController>()->GetUnitDefinition(CORVANE);
    const Message<Serverproto::Unit> brindle = Unit(Sample::BRINDLE);
    const Message<Serverproto::Unit> tolla = Unit(Sample::TOLLA);
    const auto bindEach = [&] {
        row->SetUnit(corvane);
        row->SetUnit(ixie);
        row->SetUnit(brindle);
        row->SetUnit(tolla);
    };
    // Once each, so that the pictures are in the list's cache and the layout knows the row.
    bindEach();
    Wait(1);
    bindEach();

    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { ++s_allocations; },
                                              [](const volatile void*) {});
    const int before = s_allocations;
    for (int rebind = 0; rebind < 10; ++rebind) {
        bindEach();
    }
    const int allocations = s_allocations - before;
    EXPECT_EQ(allocations, 0) << "forty bindings to units whose pictures the list has";
    Wait(0.5f);
    EXPECT_EQ(row->UnitDefinitionId(), Sample::TOLLA);
    EXPECT_TRUE(IsShowing("UnitInventoryView.UnitListScrollRect/UnitInventoryListItem[0]._unitImage"));
}
#endif

// Back and forth over the end of the list, where its spare line of rows hides and shows again: the rows
// switch their input, their buttons fade to their new look, and the grid places its cells anew.
TEST_F(Collection, ScrollingOverTheEndOfTheListAllocatesNothingOnceWarm) {
    StartWithCollection();
    // Enough units of one made-up look for the list to scroll.
    std::string units;
    for (int index = 0; index < 40; ++index) {
        units +=
            Format(R"({{id: {0}, name_key: "UNIT_NAME_BRINDLE", icon: "icons_units/brindle", obtainable: true,
            promotion_material: 2001, unlock_rarity: 1, categories: [101, 111, 121, 131],
            base_stats: {{offense: 100, defense: 40, health: 900, speed: 100}}}},)",
                   50000 + index);
    }
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith("{unit: [" + units + "]}"));
    // The bundles that come in meanwhile are the downloader's frames, not the list's.
    Get<IAssetDownloader>()->StopBackgroundDownloads();
    OpenTheCollection();
    Wait(2);
    const Ref<WrappedScrollRect> list = View<UnitInventoryView>()->Fields().UnitListScrollRect;
    const float range = list->Content()->Height() - list->GetRectTransform()->Height();
    ASSERT_GT(range, 0.0f);
    int frame = 0;
    const auto scrollOneFrame = [&] {
        constexpr int STEP_COUNT = 6;
        const int steps = std::abs(frame++ % (2 * STEP_COUNT) - STEP_COUNT);
        list->SetNormalizedPosition(std::min(100.0f * static_cast<float>(steps) / range, 1.0f));
        Step();
    };
    for (int warm = 0; warm < 120; ++warm) {
        scrollOneFrame();
    }
    const int64_t before = Engine::AllocationCount();
    for (int measured = 0; measured < 120; ++measured) {
        scrollOneFrame();
    }
    EXPECT_EQ(Engine::AllocationCount() - before, 0);
    EXPECT_TRUE(IsShowing("UnitInventoryView.UnitListScrollRect/UnitInventoryListItem[0]._unitImage"));
}

}  // namespace
}  // namespace Taviolo
