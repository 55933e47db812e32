#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "support/battle_ways.h"

namespace Taviolo {

namespace Sandbox {
class World;
}
class StoreItemWidget;

/// The ways into the collection's, the unit screens' and the store's states that a player takes from home,
/// by taps, and the states of the player and of the server that some of their parts show in: a VIP, an
/// answer that comes late. Each way starts where the one before it ends, as a player goes deeper.
class CollectionWays : public BattleWays {
public:
    /// Makes the player a VIP until a day after now, with the VIP's feature open.
    static void MakeVip(Sandbox::World& world);

protected:
    /// A player of level 30 with the sample collection and its upgrades, and gold and gems to spare, at home;
    /// `also` changes the player on the server before the start.
    void StartAsCollector(const std::function<void(Sandbox::World&)>& also = {});

    /// From home, the collection, on its heroes' tab.
    void OpenTheCollection();
    /// In the collection, the filter and the order of those names chosen, and the window closed.
    void ChooseFilterAndSort(std::string_view filter, std::string_view sort);
    /// In the collection, the unit's card: its details, once its model has come in.
    void OpenTheUnit(uint64_t unitId);
    /// From the collection, home first when it shows not: the unit's details.
    void OpenTheUnitFromHome(uint64_t unitId);
    /// From the collection, its pins' tab: the pin book.
    void OpenThePinBook();
    /// In the pin book, the filter of that collection's name chosen, and the window closed.
    void ChooseThePinsFilter(std::string_view filter);
    /// In a unit's details, the gear slot of that index: the gear screen.
    void OpenTheGearSlot(int slot);
    /// In a unit's details, its stone's button: the stones.
    void OpenTheStones();
    /// In a unit's details, the ability of the list's row of that index: its upgrade.
    void OpenTheAbility(int row);
    /// In a unit's details, its Train button: the training.
    void OpenTheTraining();

    /// From home, the store, on the tab of that index.
    void OpenTheStore(int tab = 0);
    /// In the store, the tab of that index.
    void ChooseTheStoreTab(int tab);
    /// In the store, the tab of the bar that shows the store's tab of that id, the bar dragged to its end
    /// first.
    void ChooseTheStoreTabOf(uint64_t tabId);
    /// From home, the shipments.
    void OpenTheShipments();
    /// In the store, on a tab that lists it, the tile of the offer of that id, its list moved to bring it
    /// into sight; null when no list of the tab holds it.
    Ref<StoreItemWidget> TheStoresTileOf(uint64_t itemId);
    /// In the store, the offer of that id bought by the button that its tile offers, a price in gold or gems
    /// confirmed by a second tap as the button asks; the reveal that follows, waited for.
    void BuyInTheStore(uint64_t itemId);
    /// In the store, the first stamp card filled by two hero chests, each bought and opened, and the card's
    /// own chest opened in its turn: back in the store, which goes on to the weekly card that follows.
    void FillTheFirstStampCard();
    /// In the reveal, every card turned, what the grant became of what the player had closed, and the
    /// summary's Continue: back in the store.
    void OpenThePackAndGoBackToTheStore();
    /// Closes the offer of a card to unlock, where it shows over the screen, as it does once a screen shows
    /// after the collection has gathered enough for one.
    void CloseTheUnlockTracker();

    /// On the top bar, the counter of the item, tapped.
    void TapTheTopBarsItem(uint64_t itemId);

    /// The next answer to `call` comes `seconds` late: what waits for it shows meanwhile.
    void HoldTheAnswerTo(std::string_view call, float seconds = HELD_ANSWER_S);
    /// Long enough for a layout check of every shape to be taken while an answer is held, and well within the
    /// client's patience for one.
    static constexpr float HELD_ANSWER_S = 4.0f;

    /// How long a unit's details take to bring in its model and settle their panels.
    static constexpr float UNIT_SETTLES_S = 1.5f;
};

}  // namespace Taviolo
