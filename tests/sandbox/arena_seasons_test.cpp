// The arena's seasons as time passes: each follows the one before on the timetable that the rewards preview
// tells, each week's end and each season's end pay the player's league through the inbox, and the score
// starts again for the next season.

#include <gmock/gmock.h>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/server.h"
#include "support/feature_calls.h"

namespace Taviolo::Sandbox {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint64_t DAY_S = 86400;
// The league expected to be paid for the score of 700 that the payout test sets.
constexpr uint64_t SILVER_RANK = 303;

// Drives a sandbox server through time. Helpers reach the world through a callback given to Edit
// and copy the result out through a captured reference, so they rely on the callback having run
// when Edit returns. Advance moves the clock, and the next helper call shows what the server made
// of the time that passed.
class ArenaSeasons : public testing::Test {
protected:
    // The player starts at the level of the Pvp feature, so that the arena is open to it.
    ArenaSeasons() {
        _server.Edit([](World& world) { PutAtLevelOf(world, Gamedata::LockableFeature::Pvp); });
    }

    // Asks by request name, as a client would, so the times come from the handler and not from the
    // server's internals.
    PvpRankRewardPreviewResponse Preview() {
        PvpRankRewardPreviewResponse preview;
        _server.Edit([&](World& world) {
            Answer(world, "pvp_rank_reward_preview", PvpRankRewardPreviewRequest(), preview);
        });
        return preview;
    }

    uint64_t Now() {
        uint64_t now = 0;
        _server.Edit([&](World& world) { now = world.Now(); });
        return now;
    }

    // Sets the high score along with the score, so that it never falls behind it.
    void SetScore(uint64_t score) {
        _server.Edit([score](World& world) {
            world.Player().mutable_pvp_score()->set_current_season_score(score);
            world.Player().mutable_pvp_score()->set_current_season_high_score(score);
        });
    }

    // Reads the player's record directly, without a request. A season's end therefore has to be
    // settled by the time the record is read, even if no arena request came since.
    PvpScore Score() {
        PvpScore score;
        _server.Edit([&](World& world) { score = world.Player().pvp_score(); });
        return score;
    }

    /// The inbox's arena messages, oldest first, by id.
    std::vector<InboxMessage> ArenaMessages() {
        InboxMessagesResponse inbox;
        _server.Edit(
            [&](World& world) { Answer(world, "get_inbox_messages", InboxMessagesRequest(), inbox); });
        std::vector<InboxMessage> arena;
        for (const InboxMessage& message : inbox.messages()) {
            // Keeps ids such as "arena-week-1-1" and "arena-season-2", and leaves out the message
            // whose id is exactly "arena-season".
            if (message.id().starts_with("arena-") && message.id() != "arena-season") {
                arena.push_back(message);
            }
        }
        return arena;
    }

    static std::vector<std::string> Ids(const std::vector<InboxMessage>& messages) {
        std::vector<std::string> ids;
        for (const InboxMessage& message : messages) {
            ids.push_back(message.id());
        }
        return ids;
    }

    // The result points into the preview passed in, so that preview has to be kept in a variable
    // for as long as the rewards are used. A missing rank is reported as a failure and answered
    // with protobuf's shared default instance, whose payouts are empty.
    const PvpRankRewardPreview& RewardsOf(const PvpRankRewardPreviewResponse& preview, uint64_t rankId) {
        for (const PvpRankRewardPreview& rewards : preview.rank_reward_previews()) {
            if (rewards.pvp_rank_id() == rankId) {
                return rewards;
            }
        }
        ADD_FAILURE() << "no rewards for rank " << rankId;
        return PvpRankRewardPreview::default_instance();
    }

    static void ExpectPays(const InboxMessage& message,
                           const google::protobuf::RepeatedPtrField<ItemCount>& payout) {
        // The sizes must agree before the loop indexes the attachments. A mismatch ends only this
        // helper, and the calling test goes on.
        ASSERT_EQ(message.attachments_size(), payout.size()) << message.id();
        for (int index = 0; index < payout.size(); ++index) {
            EXPECT_EQ(message.attachments(index).id(), payout[index].item_id()) << message.id();
            EXPECT_EQ(message.attachments(index).count(), static_cast<int64_t>(payout[index].count()))
                << message.id();
        }
    }

    void Advance(uint64_t seconds) { _clock.Advance(TimeSpan::FromSeconds(static_cast<double>(seconds))); }

    // Declared before the server, so the clock is constructed first and destroyed last.
    SteppedClock _clock;
    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
};

TEST_F(ArenaSeasons, EachSeasonFollowsTheTimetableThatThePreviewTold) {
    const uint64_t now = Now();
    const PvpRankRewardPreviewResponse first = Preview();
    // The starting moment may fall anywhere inside the season, so the times are compared with now
    // and with one another and not with fixed values.
    EXPECT_LE(first.season_start_time(), now);
    EXPECT_GT(first.season_end_time(), now);
    EXPECT_GT(first.next_payout_time(), now);
    EXPECT_LE(first.next_payout_time(), first.season_end_time());
    EXPECT_GT(first.next_season_start_time(), first.season_end_time());
    EXPECT_EQ(Score().current_season_id(), 1u);

    // The season's end: the next is announced, and no payout falls before it has begun.
    Advance(first.season_end_time() - now + 60);
    const PvpRankRewardPreviewResponse between = Preview();
    EXPECT_EQ(between.season_end_time(), first.season_end_time());
    EXPECT_EQ(between.next_season_start_time(), first.next_season_start_time());
    EXPECT_GT(between.next_payout_time(), between.next_season_start_time());

    // Adds exactly the length of the gap, which keeps the extra minute: the clock is now a minute
    // into the second season.
    Advance(first.next_season_start_time() - first.season_end_time());
    const PvpRankRewardPreviewResponse second = Preview();
    EXPECT_EQ(second.season_start_time(), first.next_season_start_time());
    EXPECT_EQ(second.season_end_time() - second.season_start_time(),
              first.season_end_time() - first.season_start_time());
    EXPECT_EQ(Score().current_season_id(), 2u);
    // The player never scored, so the first season leaves no payouts behind, only the notice of
    // the second.
    EXPECT_THAT(Ids(ArenaMessages()), ElementsAre("arena-season-2"));
}

TEST_F(ArenaSeasons, TheWeeksAndTheSeasonsEndPayTheLeagueOfTheScore) {
    const PvpRankRewardPreviewResponse preview = Preview();
    // Refers into preview, which stays alive and unchanged until the end of the test.
    const PvpRankRewardPreview& silver = RewardsOf(preview, SILVER_RANK);
    SetScore(700);
    const uint64_t now = Now();
    Advance(preview.next_payout_time() - now + 60);
    std::vector<InboxMessage> paid = ArenaMessages();
    ASSERT_THAT(Ids(paid), ElementsAre("arena-week-1-1"));
    ExpectPays(paid[0], silver.weekly_payout());
    EXPECT_EQ(paid[0].subject_key(), "INBOX_SUBJECT_ARENA_WEEKLY");
    // The message carries the time the payout was due, not the later moment at which the server
    // was asked.
    EXPECT_EQ(paid[0].sent_timestamp(), preview.next_payout_time());
    EXPECT_EQ(Score().current_season_score(), 700u) << "the week's end keeps the score";
    // The season holds two weeks, so the second week's payout falls together with the season's
    // end.
    EXPECT_EQ(Preview().next_payout_time(), preview.season_end_time());

    // The clock was already a minute past the first payout, so this lands a minute past the
    // season's end, where the second week and the season both pay.
    Advance(preview.season_end_time() - preview.next_payout_time());
    paid = ArenaMessages();
    // The first week's message is kept for a week, which has passed.
    ASSERT_THAT(Ids(paid), ElementsAre("arena-week-1-2", "arena-season-end-1"));
    ExpectPays(paid[0], silver.weekly_payout());
    ExpectPays(paid[1], silver.season_payout());
    EXPECT_EQ(paid[1].body_key(), "INBOX_BODY_ARENA_SEASON");
    EXPECT_THAT(paid[1].additional_parameters(), ElementsAre("700"));
    const PvpScore score = Score();
    // The 700 points move to the previous season's score, and the current score starts again at 0.
    EXPECT_EQ(score.current_season_score(), 0u);
    EXPECT_EQ(score.prev_season_score(), 700u);
    EXPECT_EQ(score.prev_season_id(), 1u);

    // A claim grants what the message shows, once.
    _server.Edit([&](World& world) {
        // Counts the gems before and after the claim, so that whatever the player already held
        // doesn't matter.
        const int64_t before = CountOf(world, world.GemsId());
        InboxMarkAsClaimedRequest claim;
        claim.set_message_id("arena-season-end-1");
        InboxMarkAsClaimedResponse claimed;
        Answer(world, "mark_inbox_message_as_claimed", claim, claimed);
        EXPECT_EQ(CountOf(world, world.GemsId()) - before,
                  static_cast<int64_t>(silver.season_payout(0).count()));
    });

    // The next season's weeks pay nobody who has not fought in it.
    const PvpRankRewardPreviewResponse next = Preview();
    // Runs a minute past the first payout of season 2. The score is 0 there, so no
    // "arena-week-2-1" appears, and the second week's message from season 1 has expired by now.
    Advance(next.next_payout_time() - Now() + 60);
    EXPECT_THAT(Ids(ArenaMessages()), ElementsAre("arena-season-end-1", "arena-season-2"));
}

TEST_F(ArenaSeasons, AnAbsenceOfMonthsSendsNothingWhoseDaysHavePassed) {
    SetScore(250);
    // Eighty days pass in one step, with several seasons ending unseen. The 250 points belong to
    // the first of them, so they are not the previous season's score.
    Advance(80 * DAY_S);
    const PvpScore score = Score();
    EXPECT_EQ(score.current_season_score(), 0u);
    EXPECT_EQ(score.prev_season_score(), 0u) << "the seasons missed since the first scored nothing";
    EXPECT_GT(score.current_season_id(), 5u);
    // Whatever is left must still be within its time, and the id prefix rules out the weekly
    // payouts.
    for (const InboxMessage& message : ArenaMessages()) {
        EXPECT_GT(message.expiry_timestamp(), Now()) << message.id();
        EXPECT_TRUE(message.id().starts_with("arena-season-")) << message.id();
    }
}

TEST_F(ArenaSeasons, ANewPlayerIsPaidNothingForASeasonNotFought) {
    const PvpRankRewardPreviewResponse preview = Preview();
    // A minute past the end, the next season has not begun, so there is no notice of it either and
    // the inbox holds no arena message at all.
    Advance(preview.season_end_time() - Now() + 60);
    EXPECT_THAT(ArenaMessages(), IsEmpty());
}

}  // namespace
}  // namespace Taviolo::Sandbox
