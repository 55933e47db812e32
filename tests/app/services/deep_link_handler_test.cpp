#include "app/services/deep_link_handler.h"

#include <gmock/gmock.h>

#include "events/model/event_domain_controller.h"
#include "store/model/store_actions.h"
#include "store/model/store_domain_controller.h"
#include "support/timed_content_fixture.h"

namespace Taviolo {
namespace {

using Location = Gamedata::DeepLinkLocation;

constexpr const char* STORE = "tabs {id: 30001 items {id: 31001}} tabs {id: 30002 items {id: 31002}}";
constexpr const char* SCHEDULE =
    "event_groups {content_id: 700} scheduled_events {content_id: 701} tower_events {content_id: 702}";

class LinkTargets : public TimedContentFixture {
protected:
    LinkTargets() {
        _container->Bind<DeepLinkHandler>();
        _links = _container->Resolve<DeepLinkHandler>();
        Start<StoreDomainController>();
        Start<EventDomainController>();
        SignIn("unit_inventory {definition_id: 1001 level: 1}");
    }

    void ReadTheStore() {
        _dispatch->Dispatch(DStoreResponseAction{FromText<Serverproto::StoreResponse>(STORE)});
    }

    Ref<DeepLinkHandler> _links;
};

// What a whole link names is there or not: in the game data, among the player's units for the stones' screen,
// in the store and the schedule as last read.
TEST_F(LinkTargets, ALinkLeadsSomewhereOnlyWhereWhatItNamesIsThere) {
    ReadTheStore();
    Schedule(SCHEDULE);
    const struct {
        Location Where;
        const char* SubLocation;
        const char* Missing;
    } cases[] = {
        {Location::UnitDetails, "1001", nullptr},
        {Location::UnitDetails, "1002", nullptr},  // a unit the player does not own has details too
        {Location::UnitDetails, "987654", "unit"},
        {Location::UnitAbilityUpgrade, "1001:1", nullptr},
        {Location::UnitAbilityUpgrade, "987654:1", "unit"},
        {Location::ThaumarStone, "1001", nullptr},
        {Location::ThaumarStone, "1002", "owned unit"},
        {Location::ThaumarStone, "987654", "owned unit"},
        {Location::SpellUpgrade, "3001", nullptr},
        {Location::SpellUpgrade, "987654", "spell"},
        {Location::Campaign, "", nullptr},
        {Location::Campaign, "10001:next:next", nullptr},
        {Location::Campaign, "10011", nullptr},  // a group of campaigns
        {Location::Campaign, "987654:0", "campaign"},
        {Location::Store, "", nullptr},
        {Location::Store, "31002", nullptr},
        {Location::Store, "987654", "offer"},
        {Location::StoreTab, "30002", nullptr},
        {Location::StoreTab, "987654", "store tab"},
        {Location::ScheduledEvents, "", nullptr},
        {Location::ScheduledEvents, "701", nullptr},
        {Location::ScheduledEvents, "702", nullptr},  // a tower's event
        {Location::ScheduledEvents, "987654", "event"},
        {Location::ScheduledEvents, "event_group:700", nullptr},
        {Location::ScheduledEvents, "event_group:987654", "group of events"},
        // Places that hold no id of their own name nothing missing.
        {Location::DailyEvents, "987654", nullptr},
        {Location::Home, "987654", nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(Gamedata::EnumNameDeepLinkLocation(test.Where)) + " " + test.SubLocation);
        const char* missing = _links->WhatIsMissing(test.Where, test.SubLocation);
        EXPECT_STREQ(missing, test.Missing);
        EXPECT_EQ(_links->LeadsSomewhere(test.Where, test.SubLocation), test.Missing == nullptr);
    }
    // A link that is not whole leads nowhere, whatever it names.
    EXPECT_FALSE(_links->LeadsSomewhere(Location::UnitDetails, ""));
    EXPECT_FALSE(_links->LeadsSomewhere(Location::ThaumarTome, "1001"));
}

// Before the store or the schedule has been read, no offer, tab or event is taken to be missing: the screen
// that the link opens reads them afresh.
TEST_F(LinkTargets, AStoreOrAScheduleNotReadYetLacksNothing) {
    for (const auto& [where, sub] : {std::pair{Location::Store, "987654"},
                                     {Location::StoreTab, "987654"},
                                     {Location::ScheduledEvents, "987654"},
                                     {Location::ScheduledEvents, "event_group:987654"}}) {
        SCOPED_TRACE(sub);
        EXPECT_TRUE(_links->LeadsSomewhere(where, sub));
    }
    ReadTheStore();
    Schedule(SCHEDULE);
    EXPECT_FALSE(_links->LeadsSomewhere(Location::Store, "987654"));
    EXPECT_FALSE(_links->LeadsSomewhere(Location::ScheduledEvents, "987654"));
}

}  // namespace
}  // namespace Taviolo
