/*
 * Checks what the raid select list shows: the row of a raid, the row of the expedition, and which
 * pending rewards are kept beside the known statuses. Raid rows are built from a player, a
 * definition, an optional status, the loaded texts and a fixed time, then read through their
 * getters. The fixture loads a small text table before a row is made. It has texts for two keys
 * only, so expected values such as RAID_JOIN_CLUB are bare keys.
 */
#include <gtest/gtest.h>

#include <google/protobuf/text_format.h>
#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "events/raid/select/raid_select_controller.h"
#include "events/raid/select/raid_select_list_item.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"

namespace Taviolo {
namespace {

using States = RaidSelectListItem::States;

// A text that does not parse is printed and the test goes on, so a mistake in one case of a table
// does not hide the cases after it.
template <class T>
Message<T> FromText(const std::string& text) {
    const Message<T> message = NewMessage<T>();
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, message.Get())) << text;
    return message;
}

// Both calls finish before they return, so the texts are in place as soon as LoadLocalization is
// back.
struct HubTexts final : Object, ILocalizationService {
    void GetLocalization(GameLanguage, const std::string&, const std::string&, TextLoaded finished,
                         Action) override {
        // One entry stands on each line, with the key before the bar and the text after it; {0}
        // takes the number of the tier.
        finished("RAID_TIER_N|Tier {0}\nELDER|Elder Grove");
    }

    void GetFallback(GameLanguage, TextLoaded finished) override { finished(""); }
};

class RaidSelectRules : public testing::Test {
protected:
    RaidSelectRules() {
        container->BindInstance<ILocalizationService>(New<HubTexts>());
        container->BindInstance(texts);
        // The load comes last because it needs the service bound above.
        texts->LoadLocalization("url", "1", false, {Unowned, [](FetchContentResult) {}});
    }

    ~RaidSelectRules() override { container->Dispose(); }

    // Declared first, so it is built before the container and the texts and destroyed after them.
    // The texts are made by the container and therefore have to follow it.
    Runtime runtime;
    Ref<Container> container = New<Container>();
    Ref<LocalizationManager> texts = container->Instantiate<LocalizationManager>();
};

// The start and end times in the cases are set around this moment, so moving it alone would change
// which raids are upcoming.
constexpr int64_t NOW_S = 1'800'000'000;

DateTime At(int64_t seconds) {
    return Chronos::FromServerTimestampS(seconds);
}

TEST_F(RaidSelectRules, ARaidRowTakesItsStateFromTheStartTheStatusAndTheClub) {
    struct Case {
        const char* Name;
        std::string Definition;
        const char* Status;  // Empty for none.
        bool InClub;
        States State;
        // No value means that the row has no end. An end of 0 is a value of its own, as the raid
        // that is cooling down shows.
        std::optional<int64_t> End;
        const char* BottomText;
        const char* TierText;
    };
    // Only the tier at index 1 has a title. Index 2 falls back to its number, counted from one,
    // which gives "Tier 3"; index 9 is past the list and gives no text.
    const std::string tiers = " tiers {} tiers { title_override: 'ELDER' } tiers {}";
    // This start is 3600 seconds after NOW_S and the one below 10,000 before it; both raids end
    // 90,000 seconds after it.
    const std::string later = "start_timestamp: 1800003600 end_timestamp: 1800090000" + tiers;
    const std::string open = "start_timestamp: 1799990000 end_timestamp: 1800090000" + tiers;
    // A start still ahead wins over the status, unless the raid is permanent. Upcoming and
    // unstarted raids take their end from the definition, running and finished ones from the
    // status. An end of 0 counts as none while the raid runs.
    const Case cases[] = {
        {"upcoming, even with a status", later, "current_state: IN_PROGRESS", true, States::Preview,
         1800090000, "RAID_EARN_GEAR", ""},
        {"upcoming without an end", "start_timestamp: 1800003600", "", false, States::Preview, std::nullopt,
         "RAID_EARN_GEAR", ""},
        {"a permanent raid is never upcoming", "permanent: true " + later, "", false, States::Unstarted,
         1800090000, "RAID_JOIN_CLUB", ""},
        {"unstarted", open, "current_state: UNSTARTED", true, States::Unstarted, 1800090000, "", ""},
        {"running, named by its title", open,
         "current_state: IN_PROGRESS currently_active_tier_index: 1 end_time: 1800050000", true,
         States::InProgress, 1800050000, "", "Elder Grove"},
        {"running, named by its number, no end", open,
         "current_state: IN_PROGRESS currently_active_tier_index: 2 end_time: 0", true, States::InProgress,
         std::nullopt, "", "Tier 3"},
        {"running in a tier the raid does not list", open,
         "current_state: IN_PROGRESS currently_active_tier_index: 9", true, States::InProgress, std::nullopt,
         "", ""},
        {"cooling down keeps even an end of 0", open, "current_state: FINISHED end_time: 0", true,
         States::CantJoin, 0, "", ""},
        {"no status", open, "", false, States::Unstarted, 1800090000, "RAID_JOIN_CLUB", ""},
    };
    for (const Case& c : cases) {
        const auto player =
            FromText<Serverproto::Player>(c.InClub ? "club_id: 'c' club_role: MEMBER_ROLE" : "");
        const auto definition = FromText<Serverproto::RaidDefinition>("id: 501 " + c.Definition);
        // A case without a status hands the row a null message, not one with default fields.
        const auto status =
            *c.Status ? FromText<Serverproto::RaidStatus>(c.Status) : Message<Serverproto::RaidStatus>();
        const auto row = New<RaidSelectRaidContentItem>(player, definition, status, *texts, At(NOW_S));
        EXPECT_EQ(row->State(), c.State) << c.Name;
        EXPECT_EQ(row->EndTime(), c.End ? std::optional(At(*c.End)) : std::nullopt) << c.Name;
        EXPECT_EQ(row->BottomText(), c.BottomText) << c.Name;
        EXPECT_EQ(row->BottomLeftText(), c.TierText) << c.Name;
        // Visibility follows the club alone: the first case has a bottom text, yet a club member
        // does not see it.
        EXPECT_EQ(row->BottomTextVisible(), !c.InClub) << c.Name;
        // The health follows the status and not the row's state, so the upcoming raid with a
        // running status has it while its state is Preview.
        EXPECT_EQ(row->ShowHealth(), status && status->current_state() == Serverproto::IN_PROGRESS) << c.Name;
        EXPECT_EQ(row->ContentId(), 501u) << c.Name;
    }
}

TEST_F(RaidSelectRules, TheExpeditionRowStandsAlsoWithoutAnExpedition) {
    // Player, definition and status are all null: the row must still be built, ask the player to
    // join a club and show the picture it was given.
    const auto none = New<RaidSelectExpeditionItem>(nullptr, nullptr, nullptr, "ui_raids/expedition_preview");
    EXPECT_EQ(none->BottomText(), "CLUB_EXPEDITION_JOIN_CLUB");
    EXPECT_EQ(none->EndTime(), std::nullopt);
    EXPECT_TRUE(none->BottomTextVisible());
    EXPECT_EQ(none->State(), States::InProgress);
    EXPECT_EQ(none->ImagePaths(), std::vector<std::string>{"ui_raids/expedition_preview"});
    EXPECT_EQ(none->ContentId(), 0u);

    // Club membership and a definition are enough to drop the request to join and to give an end;
    // the status is still null.
    const auto season = New<RaidSelectExpeditionItem>(
        FromText<Serverproto::Player>("club_id: 'c' club_role: MEMBER_ROLE"),
        FromText<Serverproto::ExpeditionDefinition>("start_time: 1799990000 end_time: 1800090000"), nullptr,
        "");
    EXPECT_EQ(season->BottomText(), "");
    EXPECT_EQ(season->EndTime(), At(1800090000));
    EXPECT_FALSE(season->BottomTextVisible());
}

// The filter is called on the class itself, so this runs without the fixture and its container.
TEST(RaidSelectPendingRewards, OnlyRewardsOfRaidsWithoutAStatusAreKept) {
    const auto reply = FromText<Serverproto::GetPendingRewardsResponse>(
        "pending_rewards { raid_id: 501 } pending_rewards { raid_id: 502 } pending_rewards { raid_id: 503 }");
    const std::vector<Message<Serverproto::RaidStatus>> statuses = {
        FromText<Serverproto::RaidStatus>("raid_id: 502")};

    const auto kept = RaidSelectController::RewardsWithoutStatus(reply->pending_rewards(), &statuses);
    // ASSERT stops here on a wrong size, so that the two reads below stay within the list.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]->raid_id(), 501u);
    EXPECT_EQ(kept[1]->raid_id(), 503u);

    // A null list of statuses filters nothing, so all three rewards come back.
    EXPECT_EQ(RaidSelectController::RewardsWithoutStatus(reply->pending_rewards(), nullptr).size(), 3u);
}

}  // namespace
}  // namespace Taviolo
