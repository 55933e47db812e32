// The emote tab of the collection, reached from the arena hub: the battle deck, choosing an emote and putting
// it into a slot, and the deck's emotes in the next battle's emote keyboard.

#include "engine/core/lists.h"
#include "sandbox/core/inventory.h"
#include "social/emotes/deck/emote_inventory_list_item.h"
#include "social/emotes/deck/emote_inventory_view.h"
#include "social/emotes/widgets/emote_list_item.h"
#include "social/emotes/widgets/emote_widget.h"
#include "social/pvp/arena/pvp_battle_game_state.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Field;

constexpr uint64_t LAUGH_EMOTE = 21101;
constexpr uint64_t PONDER_EMOTE = 21102;
constexpr uint64_t CROWN_EMOTE = 21103;
constexpr const char* VIEW = "EmoteInventoryView";

class EmoteDeck : public BattleJourney {
protected:
    /// The arena hub's Emotes button, at a level that has the arena.
    void OpenFromTheArenaHub() {
        SetLevel(30);
        StartAtHome();
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.PvpButton");
        WaitForView("PvpModeView");
        Tap("PvpModeView.EmotesButton");
        WaitForView(VIEW);
        Settle();
    }

    std::vector<Ref<EmoteInventoryListItem>> Cells(EmoteInventoryListItem::ButtonMode mode) const {
        auto cells = Lists::Filter(FindAll<EmoteInventoryListItem>("EmoteInventoryView.EmoteListScrollRect"),
                                   [&](const Ref<EmoteInventoryListItem>& cell) {
                                       return cell->IsShown() && cell->GetButtonMode() == mode &&
                                              cell->GetSceneObject()->IsActiveInHierarchy() &&
                                              UiDriver::CanReach(cell);
                                   });
        std::ranges::stable_sort(cells, {}, &EmoteInventoryListItem::DataIndex);
        return cells;
    }

    std::vector<uint64_t> Ids(EmoteInventoryListItem::ButtonMode mode) const {
        return Lists::Transform(Cells(mode), &EmoteInventoryListItem::EmoteId);
    }
    std::vector<uint64_t> Deck() const { return Ids(EmoteInventoryListItem::ButtonMode::Equipped); }
    std::vector<uint64_t> Grid() const { return Ids(EmoteInventoryListItem::ButtonMode::Selectable); }

    Ref<EmoteInventoryListItem> Cell(uint64_t emoteId) const {
        for (const auto mode :
             {EmoteInventoryListItem::ButtonMode::Equipped, EmoteInventoryListItem::ButtonMode::Selectable}) {
            for (const auto& cell : Cells(mode)) {
                if (cell->EmoteId() == emoteId) {
                    return cell;
                }
            }
        }
        ADD_FAILURE() << "no cell shows " << emoteId;
        return nullptr;
    }

    std::vector<uint64_t> ServerDeck() { return Lists::ToVector(Server().Player().emote_deck()); }

    /// Chooses the emote of the grid and puts it into the deck's slot.
    void Equip(uint64_t emoteId, int slot) {
        Tap(Cell(emoteId));
        WaitUntil([this] { return IsShowing("EmoteInventoryView.SelectedWidget"); }, "the chosen emote");
        Tap("EmoteInventoryView.SelectedWidget._equipButton");
        WaitUntil([this] { return View<EmoteInventoryView>()->IsPickingSlot(); }, "the slots to pick");
        const auto deck = Cells(EmoteInventoryListItem::ButtonMode::Equipped);
        ASSERT_GT(deck.size(), static_cast<size_t>(slot));
        Tap(deck[static_cast<size_t>(slot)]);
        Settle();
    }
};

TEST_F(EmoteDeck, AnEmoteIsChosenPutIntoASlotAndOfferedInTheNextBattle) {
    Server().Edit([](World& world) { Sandbox::Grant(world, nullptr, CROWN_EMOTE); });
    OpenFromTheArenaHub();
    EXPECT_THAT(Deck(), ElementsAre(WAVE_EMOTE, CHEER_EMOTE, THUMBS_EMOTE, OOPS_EMOTE, LAUGH_EMOTE));
    EXPECT_THAT(Grid(), ElementsAre(CROWN_EMOTE, PONDER_EMOTE)) << "owned first, then one to be found";
    EXPECT_FALSE(IsShowing("EmoteInventoryView.HelpLabel"));
    PhotographAtEveryShape("EmoteInventoryView");

    // A deck slot plays its emote when tapped: looked at before the wait for the screen to settle, which the
    // emote need not outlast.
    User().Tap(Cell(THUMBS_EMOTE));
    EXPECT_TRUE(Cell(THUMBS_EMOTE)->Emote()->IsPlaying());
    Settle();

    // An emote that is not owned offers where to find it, and no equip.
    Tap(Cell(PONDER_EMOTE));
    EXPECT_TRUE(IsShowing("EmoteInventoryView.SelectedWidget._findButton"));
    EXPECT_FALSE(IsShowing("EmoteInventoryView.SelectedWidget._equipButton"));

    Tap(Cell(CROWN_EMOTE));
    EXPECT_FALSE(IsShowing("EmoteInventoryView.SelectedWidget._findButton"));
    PhotographAtEveryShape("EmoteInventoryViewChosen");
    Tap("EmoteInventoryView.SelectedWidget._equipButton");
    WaitUntil([this] { return View<EmoteInventoryView>()->IsPickingSlot(); }, "the slots to pick");
    EXPECT_TRUE(IsShowing("EmoteInventoryView.HelpLabel"));
    EXPECT_TRUE(Grid().empty()) << "only the deck row stays";
    PhotographAtEveryShape("EmoteInventoryViewPickingSlot");
    // Cancel brings the grid back, and the deck is as it was.
    Tap("EmoteInventoryView.CancelEquipButton");
    EXPECT_FALSE(View<EmoteInventoryView>()->IsPickingSlot());
    EXPECT_THAT(Grid(), ElementsAre(CROWN_EMOTE, PONDER_EMOTE));
    EXPECT_FALSE(IsShowing("EmoteInventoryView.SelectedWidget"));

    const auto analytics = WatchAnalytics();
    Equip(CROWN_EMOTE, 2);
    const std::vector<uint64_t> deck{WAVE_EMOTE, CHEER_EMOTE, CROWN_EMOTE, OOPS_EMOTE, LAUGH_EMOTE};
    EXPECT_EQ(ServerDeck(), deck);
    EXPECT_THAT(Deck(), ElementsAreArray(deck));
    EXPECT_THAT(Grid(), ElementsAre(THUMBS_EMOTE, PONDER_EMOTE)) << "the emote that left the deck is listed";
    EXPECT_FALSE(View<EmoteInventoryView>()->IsPickingSlot());
    EXPECT_FALSE(View("LoadingScrimView"));
    EXPECT_THAT(analytics->All<DKelvoSdkLogEventAction>(),
                ElementsAre(AllOf(Field(&DKelvoSdkLogEventAction::St2, "EMOTE_EQUIP"),
                                  Field(&DKelvoSdkLogEventAction::St3, "EMOTE")),
                            AllOf(Field(&DKelvoSdkLogEventAction::St2, "EMOTE_ACTIVE"),
                                  Field(&DKelvoSdkLogEventAction::St1, "PROG"))));
    const auto events = analytics->All<DKelvoSdkLogEventAction>();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].Data.at("ITEM").As<std::string>(), "[5001,5002,21103,5004,21101]");
    EXPECT_EQ(events[0].Data.at("ITEM").As<std::string>(), "21103");
    EXPECT_EQ(events[0].ReferenceId, events[1].ReferenceId);

    // Back at the hub, into a ranked battle: the keyboard holds the new deck.
    Tap("HudView.BackButton");
    WaitForView("PvpModeView");
    Settle();
    const auto modes = FindAll<PvpModeListItem>("PvpModeView.PvpModeScrollRect");
    ASSERT_FALSE(modes.empty());
    Tap(modes.front()->PvpButton());
    WaitUntil([this] { return IsShowing("PvpLobbyView"); }, "the lobby");
    Tap("SquadSelectView.BattleButton");
    WaitUntil([this] { return IsIn<PvpBattleGameState>() && !View("RemoteBattleStateTransitionView"); },
              "the ranked battle");
    ASSERT_TRUE(WaitForTurn());
    Tap("BattleEmoteView.Keyboard/_keyboardToggle");
    // The keyboard scrolls: its last row may be out of view, but it is bound.
    auto cells = Lists::Filter(FindAll<EmoteListItem>("BattleEmoteView.Keyboard"),
                               [](const Ref<EmoteListItem>& cell) { return cell->IsVisible(); });
    std::ranges::stable_sort(cells, {}, &EmoteListItem::ListItemDataIndex);
    EXPECT_THAT(Lists::Transform(cells, &EmoteListItem::EmoteId), ElementsAreArray(deck));
}

// A deck with empty slots shows only its emotes, since an empty slot has nothing to play; while a slot is
// chosen for an emote, each of the five shows, the empty ones as empty cards, and the request names every
// slot, the empty ones as 0.
TEST_F(EmoteDeck, AShortDeckOffersItsEmptySlotsOnlyToPutAnEmoteIn) {
    Server().Edit([](World& world) {
        Sandbox::Grant(world, nullptr, CROWN_EMOTE);
        Sandbox::Grant(world, nullptr, PONDER_EMOTE);
        world.Player().clear_emote_deck();
        world.Player().add_emote_deck(WAVE_EMOTE);
        world.Player().add_emote_deck(0);
        world.Player().add_emote_deck(CHEER_EMOTE);
    });
    OpenFromTheArenaHub();
    EXPECT_THAT(Deck(), ElementsAre(WAVE_EMOTE, CHEER_EMOTE)) << "an empty slot shows no card to tap";
    // By their names' keys.
    EXPECT_THAT(Grid(), ElementsAre(CROWN_EMOTE, LAUGH_EMOTE, OOPS_EMOTE, PONDER_EMOTE, THUMBS_EMOTE));
    PhotographAtEveryShape("EmoteInventoryViewShortDeck");

    Tap(Cell(CROWN_EMOTE));
    WaitUntil([this] { return IsShowing("EmoteInventoryView.SelectedWidget"); }, "the chosen emote");
    Tap("EmoteInventoryView.SelectedWidget._equipButton");
    WaitUntil([this] { return View<EmoteInventoryView>()->IsPickingSlot(); }, "the slots to pick");
    EXPECT_THAT(Deck(), ElementsAre(WAVE_EMOTE, 0, CHEER_EMOTE, 0, 0)) << "each slot may take it";
    Tap("EmoteInventoryView.CancelEquipButton");
    EXPECT_THAT(Deck(), ElementsAre(WAVE_EMOTE, CHEER_EMOTE));

    Equip(CROWN_EMOTE, 1);
    EXPECT_THAT(Server().LastRequest<serverproto::EquipEmoteRequest>("equip_emote").emote_deck(),
                ElementsAre(WAVE_EMOTE, CROWN_EMOTE, CHEER_EMOTE, 0, 0));
    EXPECT_THAT(ServerDeck(), ElementsAre(WAVE_EMOTE, CROWN_EMOTE, CHEER_EMOTE, 0, 0));
    EXPECT_THAT(Deck(), ElementsAre(WAVE_EMOTE, CROWN_EMOTE, CHEER_EMOTE));
    Equip(PONDER_EMOTE, 4);
    EXPECT_THAT(ServerDeck(), ElementsAre(WAVE_EMOTE, CROWN_EMOTE, CHEER_EMOTE, 0, PONDER_EMOTE));
    EXPECT_THAT(Deck(), ElementsAre(WAVE_EMOTE, CROWN_EMOTE, CHEER_EMOTE, PONDER_EMOTE));
    EXPECT_THAT(Grid(), ElementsAre(LAUGH_EMOTE, OOPS_EMOTE, THUMBS_EMOTE));
}

// An empty deck takes its first emote in any of its slots.
TEST_F(EmoteDeck, AnEmptyDeckTakesAnEmoteInAnySlot) {
    Server().Edit([](World& world) {
        world.Player().clear_emote_deck();
        for (int slot = 0; slot < 5; ++slot) {
            world.Player().add_emote_deck(0);
        }
    });
    OpenFromTheArenaHub();
    EXPECT_TRUE(Deck().empty());
    Equip(WAVE_EMOTE, 2);
    EXPECT_THAT(ServerDeck(), ElementsAre(0, 0, WAVE_EMOTE, 0, 0));
    EXPECT_THAT(Deck(), ElementsAre(WAVE_EMOTE));
}

// On a slow network the answer to an equip may never come, though the server changed the deck: the tab reads
// the deck again and shows it as the server has it, so that the next change starts from it.
TEST_F(EmoteDeck, AnEquipWhoseAnswerIsLostShowsTheDeckTheServerKeeps) {
    Server().Edit([](World& world) { Sandbox::Grant(world, nullptr, CROWN_EMOTE); });
    OpenFromTheArenaHub();
    ExpectError("Failed to equip emote");
    LoseTheAnswer({.Call = "equip_emote"}, [&] { Equip(CROWN_EMOTE, 2); });
    const std::vector<uint64_t> deck{WAVE_EMOTE, CHEER_EMOTE, CROWN_EMOTE, OOPS_EMOTE, LAUGH_EMOTE};
    ASSERT_EQ(ServerDeck(), deck);
    EXPECT_THAT(Deck(), ElementsAreArray(deck));
    EXPECT_THAT(Grid(), ElementsAre(THUMBS_EMOTE, PONDER_EMOTE));

    Equip(THUMBS_EMOTE, 0);
    EXPECT_THAT(ServerDeck(), ElementsAre(THUMBS_EMOTE, CHEER_EMOTE, CROWN_EMOTE, OOPS_EMOTE, LAUGH_EMOTE))
        << "the next change keeps the one whose answer was lost";
}

TEST_F(EmoteDeck, AFailedEquipLeavesTheDeckAsItWasAndSaysWhy) {
    Server().Edit([](World& world) { Sandbox::Grant(world, nullptr, CROWN_EMOTE); });
    OpenFromTheArenaHub();
    Server().Inject("equip_emote", Fault::Fail(Serverproto::BadRequest));
    ExpectError("Failed to equip emote");
    Equip(CROWN_EMOTE, 0);
    EXPECT_THAT(Deck(), ElementsAre(WAVE_EMOTE, CHEER_EMOTE, THUMBS_EMOTE, OOPS_EMOTE, LAUGH_EMOTE));
    EXPECT_THAT(ServerDeck(), ElementsAre(WAVE_EMOTE, CHEER_EMOTE, THUMBS_EMOTE, OOPS_EMOTE, LAUGH_EMOTE));
    EXPECT_THAT(Grid(), ElementsAre(CROWN_EMOTE, PONDER_EMOTE));
    EXPECT_FALSE(View<EmoteInventoryView>()->IsPickingSlot());
    EXPECT_FALSE(View("LoadingScrimView"));
    // The player hears why the emote did not go into the deck.
    EXPECT_TRUE(Shows("That cannot be done right now."));
}

}  // namespace
}  // namespace Taviolo
