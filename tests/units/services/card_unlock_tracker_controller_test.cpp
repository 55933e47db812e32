/*
 * Drives a CardUnlockTrackerController with inventory deltas, sign-ins and dispatched view
 * actions, then checks what it reports as new. Each test begins with a player already signed in,
 * so a delta is judged against the holdings of that record. Results are read in three places: the
 * tracker's own queries, the per-player preferences where its marks are stored as text, and a log
 * of the "processed" actions it sends. Signing in without an id, or as p1, means the same player,
 * while p2 stands for another account on the device.
 */
#include "units/services/card_unlock_tracker_controller.h"

#include "framework/prefs/account_prefs.h"
#include "player/model/badge_actions.h"
#include "social/emotes/model/emote_actions.h"
#include "social/pins/model/pin_actions.h"
#include "support/action_log.h"
#include "support/player_fixture.h"
#include "units/model/unit_details_actions.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// These ids must match the inventory_item rows that the fixture's constructor loads. FRAME is
// there as an item that is neither an emote nor a pin.
constexpr uint64_t EMOTE = 21901;
constexpr uint64_t LIMITED_PIN = 21902;
constexpr uint64_t PASSPORT_PIN = 21903;
constexpr uint64_t FRAME = 21904;

class CardUnlockTracking : public PlayerFixture {
protected:
    // The order matters: the item rows are loaded before the tracker starts and the player signs
    // in, and the log is registered last, so it holds only what a test itself causes.
    CardUnlockTracking() {
        _gamedata->SetGamedata(
            SampleGamedataWith("{inventory_item: [{id: 21901, type: Emote, sub_data_type: EmoteSubData, "
                               "sub_data: {template: \"emotes/wave\"}}, {id: 21902, type: LimitedPin},"
                               "{id: 21903, type: SeasonalPassportPin}, {id: 21904, type: ProfileFrame}]}"));
        _tracker->Initialize();
        SignIn("level: 10 item_inventory {id: 1 count: 5000}");
        _dispatch->Register(_log.Get());
    }

    // Shuts down whichever tracker is current; after Restart that is the new one, the old one
    // having been shut down there.
    ~CardUnlockTracking() override { _tracker->Shutdown(); }

    /// The same player after a restart: what is kept in memory is gone.
    void Restart() {
        _tracker->Shutdown();
        // A new instance is needed, since the fixture's first tracker still has its marks in
        // memory. The container stays, and with it the stored preferences.
        _tracker = _container->Instantiate<CardUnlockTrackerController>();
        _tracker->Initialize();
        SignIn("id: 'p1' level: 10 item_inventory {id: 1 count: 5000}");
    }

    // Reads under the signed-in player's own key, so the same key can give different text after
    // signing in as another id.
    std::string Pref(std::string_view key) {
        return _container->Resolve<AccountPrefs>()->GetPlayerString(key);
    }

    Ref<CardUnlockTrackerController> _tracker = _container->Resolve<CardUnlockTrackerController>();
    Ref<ActionLog<DUnitSkinsViewedProcessedAction, DNewEmoteViewedProcessedAction,
                  DNewPinViewedProcessedAction>>
        _log = New<ActionLog<DUnitSkinsViewedProcessedAction, DNewEmoteViewedProcessedAction,
                             DNewPinViewedProcessedAction>>();
};

TEST_F(CardUnlockTracking, AUnitIsQueuedOnceWhenItsShardsSufficeAndNeverAgain) {
    ApplyDelta("items {id: 2004 count: 9}");
    EXPECT_FALSE(_tracker->HasNewUnlocks()) << "one shard short";

    ApplyDelta("items {id: 2004 count: 1}");
    // The tenth shard (9 + 1) completes the unit; an eleventh must not add a second entry.
    EXPECT_THAT(_tracker->NewUnlockableUnitIds(), ElementsAre(Sample::PASK));
    ApplyDelta("items {id: 2004 count: 1}");
    EXPECT_THAT(_tracker->NewUnlockableUnitIds(), ElementsAre(Sample::PASK));
    EXPECT_TRUE(_container->Resolve<AccountPrefs>()->GetPlayerBool("CARD_UNLOCK_TRACKER_CARD_SHOWN_1004"));

    Restart();
    ApplyDelta("items {id: 2004 count: 1}");
    EXPECT_FALSE(_tracker->HasNewUnlocks());
}

TEST_F(CardUnlockTracking, OwnedUnitsLeaveTheQueue) {
    ApplyDelta("items {id: 2004 count: 10} items {id: 2007 count: 10}");
    EXPECT_THAT(_tracker->NewUnlockableUnitIds(), ElementsAre(Sample::PASK, Sample::VASK));

    ApplyDelta("units {definition_id: 1004 level: 1 rarity: 1 gear_tier: 1}");
    EXPECT_THAT(_tracker->NewUnlockableUnitIds(), ElementsAre(Sample::VASK));

    // Owned by a record that came with the player, not with a delta.
    SignIn("level: 10 unit_inventory {definition_id: 1007 level: 1 rarity: 1 gear_tier: 1}");
    EXPECT_FALSE(_tracker->HasNewUnlocks());
    EXPECT_THAT(_tracker->NewUnlockableUnitIds(), IsEmpty());
}

TEST_F(CardUnlockTracking, EveryDeltaLooksForSpellsThatCanBeUnlocked) {
    SignIn("level: 10 item_inventory {id: 1 count: 5000} item_inventory {id: 4002 count: 10}");
    // The ten shards of item 4002 came with the sign-in. This delta touches only item 1, yet the
    // spell must be found, so the search can't be limited to the items a delta names.
    ApplyDelta("items {id: 1 count: 1}");
    EXPECT_THAT(_tracker->NewUnlockableSpellIds(), ElementsAre(Sample::SPRING_RAIN));
    EXPECT_TRUE(_tracker->HasNewUnlocks());

    ApplyDelta("spells {definition_id: 3002 level: 1}");
    EXPECT_THAT(_tracker->NewUnlockableSpellIds(), IsEmpty());
}

TEST_F(CardUnlockTracking, SkinsAreNewOnlyWhenTheyWereShortBeforeTheDelta) {
    ApplyDelta("items {id: 2501 count: 1}");
    EXPECT_TRUE(_tracker->UnitHasUnviewedSkins(Sample::BRINDLE));
    EXPECT_EQ(Pref("NEW_UNIT_SKIN_UNIT_IDS"), "1001");

    _dispatch->Dispatch(DUnitSkinsViewedAction{Sample::BRINDLE});
    EXPECT_FALSE(_tracker->UnitHasUnviewedSkins(Sample::BRINDLE));
    EXPECT_EQ(Pref("NEW_UNIT_SKIN_UNIT_IDS"), "");
    EXPECT_TRUE(_log->IsSequence<DUnitSkinsViewedProcessedAction>());

    // The first delta took item 2501 from 0 to 1, which was enough for the skin. Going from 1 to 2
    // unlocks nothing, so no mark comes back.
    ApplyDelta("items {id: 2501 count: 1}");
    EXPECT_FALSE(_tracker->UnitHasUnviewedSkins(Sample::BRINDLE)) << "the one needed was there already";
    _dispatch->Dispatch(DUnitSkinsViewedAction{Sample::BRINDLE});
    // The log keeps its earlier entry, so a sequence of exactly one action shows that the second
    // view sent none.
    EXPECT_TRUE(_log->IsSequence<DUnitSkinsViewedProcessedAction>()) << "nothing was new";
}

TEST_F(CardUnlockTracking, EmotesAndPinsAreMarkedByTheirType) {
    ApplyDelta(
        "items {id: 21901 count: 1} items {id: 21902 count: 1} items {id: 21903 count: 1}"
        "items {id: 21904 count: 1}");
    // A second copy of the emote: new emotes are counted by id, so the number stays 1.
    ApplyDelta("items {id: 21901 count: 1}");
    EXPECT_EQ(_tracker->GetNumNewEmotes(), 1);
    EXPECT_TRUE(_tracker->EmoteIsNew(EMOTE));
    EXPECT_EQ(_tracker->GetNumNewPins(), 2);
    EXPECT_TRUE(_tracker->PinIsNew(LIMITED_PIN));
    EXPECT_FALSE(_tracker->PinIsNew(FRAME));
    EXPECT_EQ(Pref("NEW_PINS"), "21902;21903");

    // With false the mark is removed and stored at once, but no processed action follows; with
    // true, as for the second pin, it does.
    _dispatch->Dispatch(DPinViewedAction{LIMITED_PIN, false});
    EXPECT_EQ(Pref("NEW_PINS"), "21903");
    EXPECT_TRUE(_log->IsSequence<>()) << "the badges wait";
    _dispatch->Dispatch(DPinViewedAction{PASSPORT_PIN, true});
    _dispatch->Dispatch(DEmoteInventoryItemSelectAction{.EmoteItemId = EMOTE});
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_TRUE((_log->IsSequence<DNewPinViewedProcessedAction, DNewEmoteViewedProcessedAction>()));
    EXPECT_EQ(Pref("NEW_EMOTES"), "");
}

// A second copy of an emote, or one already held when the player signed in, is nothing new to look at.
TEST_F(CardUnlockTracking, AnEmoteIsNewOnlyToAPlayerWhoHeldNoneOfIt) {
    ApplyDelta("items {id: 21901 count: 1}");
    EXPECT_TRUE(_tracker->EmoteIsNew(EMOTE));
    _dispatch->Dispatch(DEmoteInventoryItemSelectAction{.EmoteItemId = EMOTE});
    ApplyDelta("items {id: 21901 count: 1}");
    EXPECT_FALSE(_tracker->EmoteIsNew(EMOTE)) << "a second copy";
    EXPECT_EQ(Pref("NEW_EMOTES"), "");

    SignIn("id: 'p2' level: 10 item_inventory {id: 21901 count: 1}");
    ApplyDelta("items {id: 21901 count: 2}");
    EXPECT_EQ(_tracker->GetNumNewEmotes(), 0) << "held from the start";
    // The holding goes 1 + 2 - 3 = 0; a negative count must not be taken for a gain.
    ApplyDelta("items {id: 21901 count: -3}");
    EXPECT_EQ(_tracker->GetNumNewEmotes(), 0) << "taken away";
}

TEST_F(CardUnlockTracking, TheMarksAreReadAgainOnlyForAnotherPlayer) {
    ApplyDelta("items {id: 21902 count: 1}");
    const auto prefs = _container->Resolve<AccountPrefs>();
    // Written behind the tracker's back while the first player is signed in, so it lands under
    // that player's key. Memory still holds just 21902, which makes a fresh read visible through
    // 21903.
    prefs->SetPlayerString("NEW_PINS", "21903;junk;;21902");
    SignIn("level: 10");
    EXPECT_FALSE(_tracker->PinIsNew(PASSPORT_PIN)) << "the same player keeps what is in memory";

    SignIn("id: 'p2' level: 3");
    EXPECT_EQ(_tracker->GetNumNewPins(), 0);
    // Coming back from p2 forces a read of the stored text; "junk" and the empty part are skipped
    // and both pins are found.
    SignIn("id: 'p1' level: 3");
    EXPECT_TRUE(_tracker->PinIsNew(PASSPORT_PIN));
    EXPECT_TRUE(_tracker->PinIsNew(LIMITED_PIN));
}

// Cards and abilities new to one account are never shown to another that takes the device over; the same
// account read again keeps them.
TEST_F(CardUnlockTracking, WhatWasNewToOneAccountIsNotShownToTheNext) {
    ApplyDelta("items {id: 2004 count: 10}");
    _dispatch->Dispatch(
        DUnitGearTierUpAction{FromText<Serverproto::Unit>("definition_id: 1001 ability_level: [1, 0]"),
                              FromText<Serverproto::Unit>("definition_id: 1001 ability_level: [1, 1]")});
    // This record has no 2004 shards, yet the card stays queued: for the same player the queue is
    // kept, not worked out again from the holdings.
    SignIn("level: 10 item_inventory {id: 1 count: 5000}");
    EXPECT_THAT(_tracker->NewUnlockableUnitIds(), ElementsAre(Sample::PASK));
    EXPECT_TRUE(_tracker->IsAnyAbilityRecentlyUnlockedForUnit(Sample::BRINDLE));

    SignIn("id: 'p2' level: 10 item_inventory {id: 1 count: 5000}");
    EXPECT_FALSE(_tracker->HasNewUnlocks());
    EXPECT_FALSE(_tracker->IsAnyAbilityRecentlyUnlockedForUnit(Sample::BRINDLE));
}

TEST_F(CardUnlockTracking, AGearTierNotesTheAbilitiesThatItUnlocked) {
    const auto oldUnit = FromText<Serverproto::Unit>("definition_id: 1001 ability_level: [1, 1, 0, 0]");
    const auto newUnit = FromText<Serverproto::Unit>("definition_id: 1001 ability_level: [1, 2, 0, 1]");
    // Levels are compared by index: 1 goes from 1 to 2, 2 stays at 0, and 3 goes from 0 to 1, so
    // index 3 alone is an unlock.
    _dispatch->Dispatch(DUnitGearTierUpAction{oldUnit, newUnit});

    EXPECT_TRUE(_tracker->IsAnyAbilityRecentlyUnlockedForUnit(Sample::BRINDLE));
    EXPECT_FALSE(_tracker->GetAndConsumeNewAbilityUnlockForUnit(Sample::BRINDLE, 1)) << "it only went up";
    EXPECT_TRUE(_tracker->GetAndConsumeNewAbilityUnlockForUnit(Sample::BRINDLE, 3));
    EXPECT_FALSE(_tracker->GetAndConsumeNewAbilityUnlockForUnit(Sample::BRINDLE, 3));
    EXPECT_FALSE(_tracker->IsAnyAbilityRecentlyUnlockedForUnit(Sample::BRINDLE));

    // Records too short for the definition's abilities are read only as far as they go.
    _dispatch->Dispatch(
        DUnitGearTierUpAction{FromText<Serverproto::Unit>("definition_id: 1001"),
                              FromText<Serverproto::Unit>("definition_id: 1001 ability_level: 1")});
    EXPECT_FALSE(_tracker->IsAnyAbilityRecentlyUnlockedForUnit(Sample::BRINDLE));
}

TEST_F(CardUnlockTracking, StoredIdsReadBackWhatParses) {
    // "-4" must be dropped rather than wrapped to a huge id, while the largest 64-bit value is
    // kept.
    const std::pair<std::string_view, std::set<uint64_t>> cases[] = {
        {"", {}},
        {"7", {7}},
        {"3;1;2", {1, 2, 3}},
        {"1;;x;-4;18446744073709551615", {1, 18446744073709551615u}},
    };
    for (const auto& [text, ids] : cases) {
        EXPECT_EQ(CardUnlockTrackerController::ParseIds(text), ids) << text;
    }
    // The ids are joined in numeric order; sorted as text, 1000 would come first.
    EXPECT_EQ(CardUnlockTrackerController::JoinIds({30, 4, 1000}), "4;30;1000");
}

}  // namespace
}  // namespace Taviolo
