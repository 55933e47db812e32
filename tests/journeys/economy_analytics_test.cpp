// The analytics events of the economy and the player's snapshots, as the phone's plug-ins receive them.

#include "player/model/player_domain_controller.h"
#include "sdk/json/json_parser.h"
#include "sdk/kelvo_sdk_actions.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using namespace testing;
using Plosk::JsonResult;
using Plosk::NativeArguments;

/// One analytics event as the plug-in was given it.
struct SentEvent {
    // The order of the fields is part of the contract: `Events` fills them by position from the
    // call's arguments 0 to 6, and `FieldsAre` matches them by position too.
    std::string Name;
    std::string St1;
    std::string St2;
    std::string St3;
    std::string Val;
    std::string RefId;
    JsonResult Data;
};

/// What came after the first `count`.
template <class T>
std::vector<T> After(std::vector<T> all, size_t count) {
    // Clamped, since erasing past the end is undefined: of five entries a count of 3 leaves the
    // last two, and a count of 7 leaves none.
    all.erase(all.begin(), all.begin() + static_cast<ptrdiff_t>(std::min(count, all.size())));
    return all;
}

// Starting the app may send events of its own, so a test notes the size of a list once it is at
// home, dispatches its action, and passes the list read again through `After`.
class EconomyAnalytics : public Journey {
protected:
    std::vector<SentEvent> Events() {
        std::vector<SentEvent> events;
        for (const NativeArguments& call : Plugins().Analytics->CallsOf("logEvent")) {
            const auto text = [&call](size_t index) { return call.at(index).As<std::string>(); };
            // The seventh argument is JSON text, parsed here so that a test can look up single
            // keys.
            events.push_back(
                {text(0), text(1), text(2), text(3), text(4), text(5), Plosk::AJson::ParseString(text(6))});
        }
        return events;
    }
    /// The app-tracking events that carry extra values, with them.
    std::vector<std::pair<std::string, JsonResult>> TrackedWithExtra() {
        std::vector<std::pair<std::string, JsonResult>> events;
        for (const NativeArguments& call : Plugins().AppTracking->CallsOf("logEvent")) {
            // Calls with a name alone are left out, so a position in this list is not the position
            // of the call.
            if (call.size() == 2) {
                events.emplace_back(call[0].As<std::string>(),
                                    Plosk::AJson::ParseString(call[1].As<std::string>()));
            }
        }
        return events;
    }
    int64_t Count(uint64_t itemId) { return Get<PlayerDomainController>()->GetItemCount(itemId); }
};

TEST_F(EconomyAnalytics, AnInventoryDeltaIsOneEconomyEventAndOneCurrencyEventPerItem) {
    StartAtHome();
    auto delta = NewMessage<Serverproto::InventoryDelta>();
    auto* gold = delta->add_items();
    gold->set_id(Sample::GOLD);
    gold->set_count(50);
    auto* gems = delta->add_items();
    gems->set_id(Sample::GEMS);
    // The sign does not reach the reported value: -20 is expected as "20", with the spending told
    // by the `_SINK` suffix and the name of the tracked event.
    gems->set_count(-20);
    const size_t eventsBefore = Events().size();
    const size_t trackedBefore = TrackedWithExtra().size();
    Dispatch(
        DKelvoSdkLogInventoryDeltaAction{.ReferenceId = 7001,
                                         .Name = "PROBE",
                                         .St3 = "STORE",
                                         .Delta = delta,
                                         .Data = {{"HC_BAL", int64_t{-1}}, {"OFFER", std::string("o1")}}});

    const std::vector<SentEvent> events = After(Events(), eventsBefore);
    // Asserted rather than expected, as the loop below indexes both lists up to 1.
    ASSERT_THAT(events, SizeIs(2));
    const auto tracked = After(TrackedWithExtra(), trackedBefore);
    ASSERT_THAT(tracked, SizeIs(2));

    // In the order of the delta's items, because the loop pairs events, tracked calls and these
    // rows by index.
    const struct {
        uint64_t Item;
        const char* Value;
        const char* Suffix;
        const char* Tracked;
    } expected[] = {{Sample::GOLD, "50", "_SOURCE", "earn_virtual_currency"},
                    {Sample::GEMS, "20", "_SINK", "spend_virtual_currency"}};
    for (size_t index = 0; index < 2; ++index) {
        const SentEvent& event = events[index];
        const auto& [trackedName, currency] = tracked[index];
        EXPECT_EQ(event.Name, "PROBE");
        EXPECT_EQ(event.St1, "ECO");
        EXPECT_EQ(event.St3, "STORE");
        EXPECT_EQ(event.Val, expected[index].Value);
        EXPECT_EQ(event.RefId, "7001");
        EXPECT_EQ(event.Data["ITEM"].AsInt64(), static_cast<int64_t>(expected[index].Item));
        EXPECT_EQ(event.Data["OFFER"].AsString(), "o1");
        // The player's context replaces what the caller gave under its keys.
        EXPECT_EQ(event.Data["HC_BAL"].AsInt64(), Count(Sample::GEMS));
        // The caller gave no `SC_BAL`, so this value can come from the player's context alone.
        EXPECT_EQ(event.Data["SC_BAL"].AsInt64(), Count(Sample::GOLD));

        EXPECT_EQ(trackedName, expected[index].Tracked);
        EXPECT_EQ(currency["value"].AsString(), expected[index].Value);
        // Ties the two plug-ins together: the currency name sent to app tracking, plus the suffix,
        // must be the `St2` of the analytics event.
        EXPECT_EQ(event.St2, *currency["virtual_currency_name"].AsString() + expected[index].Suffix);
    }
    // Only the spending names what it went to, and takes that from the action's `St3`.
    EXPECT_FALSE(tracked[0].second["item_name"].HasValue());
    EXPECT_EQ(tracked[1].second["item_name"].AsString(), "STORE");
}

TEST_F(EconomyAnalytics, ASnapshotIsTwoEventsOfOneReferenceWithoutThePlayersContext) {
    StartAtHome();
    const size_t before = Events().size();
    Dispatch(DKelvoSdkLogPlayerSnapshotAction{"DAILY"});
    const std::vector<SentEvent> events = After(Events(), before);
    ASSERT_THAT(events, SizeIs(2));
    EXPECT_THAT(events[0], FieldsAre("DAILY", "PROG", "SNAPSHOT", "PLAYER", "", _, _));
    // The reference is not known beforehand, so the first event's may be anything and the second
    // must repeat it.
    EXPECT_THAT(events[1], FieldsAre("DAILY", "PROG", "SNAPSHOT", "THAUMAR_STONE", "", events[0].RefId, _));
    EXPECT_FALSE(events[0].Data["SC_BAL"].HasValue());
    EXPECT_EQ(events[0].Data["player_level"].AsInt64(), Get<PlayerDomainController>()->Player()->level());
    // Either list may be empty on its own; the snapshot must hold at least one entry across both.
    EXPECT_GT(events[0].Data["characters"].Count() + events[0].Data["wip.chars"].Count(), 0);
    EXPECT_TRUE(events[1].Data["stones"].IsArray());
}

}  // namespace
}  // namespace Taviolo
