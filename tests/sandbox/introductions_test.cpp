// The tips that introduce the features, unlocked as a player earns the level of each.

#include <gmock/gmock.h>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/home/tips.h"
#include "sandbox/server.h"

namespace Taviolo::Sandbox {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint64_t TOP_BAR = 19001;
constexpr uint64_t BATTLE = 19002;
constexpr uint64_t STORE = 19003;
constexpr uint64_t INBOX = 19004;
constexpr uint64_t DAILY_EVENTS = 19005;
constexpr uint64_t SHIPMENTS = 19006;
constexpr uint64_t CLUBS = 19007;

class Introductions : public testing::Test {
protected:
    /// Grants the experience that takes the player to `level`, as battles do.
    void EarnLevel(uint64_t level) {
        _server.Edit([level](World& world) {
            const Gamedata::PlayerLevelTable& table = OrEmpty(world.Constants().PlayerLevelTable());
            int64_t xp = 0;
            for (uint64_t next = world.Player().level() + 1; next <= level; ++next) {
                xp += List(table.Levels())[static_cast<int64_t>(next)]->XpRequired();
            }
            InventoryDelta delta;
            Grant(world, &delta, table.XpInventoryItem(), xp);
        });
        ASSERT_EQ(_server.Player().level(), level);
    }
    std::vector<uint64_t> Unlocked() {
        const auto ids = _server.Player().unlocked_contextual_message_group_ids();
        return {ids.begin(), ids.end()};
    }

    SteppedClock _clock;
    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
};

TEST_F(Introductions, EachLevelEarnedUnlocksItsOwnOnceAndInTheGameDatasOrder) {
    EXPECT_THAT(Unlocked(), IsEmpty());
    EarnLevel(2);
    EXPECT_THAT(Unlocked(), ElementsAre(TOP_BAR, BATTLE, STORE));
    EarnLevel(3);
    EXPECT_THAT(Unlocked(), ElementsAre(TOP_BAR, BATTLE, STORE, INBOX));

    // One dismissed does not come back at a later level, and two levels at once bring both of theirs.
    DismissContextualMessageResponse response;
    DismissContextualMessageRequest dismiss;
    dismiss.set_message_group_id(STORE);
    _server.Edit([&](World& world) { Answer(world, "dismiss_contextual_message", dismiss, response); });
    EarnLevel(6);
    EXPECT_THAT(Unlocked(), ElementsAre(TOP_BAR, BATTLE, INBOX, DAILY_EVENTS, SHIPMENTS, CLUBS));
}

TEST_F(Introductions, ALevelSetByHandOrAPlayerWhoHasHadThemAllUnlocksNone) {
    _server.Edit([](World& world) { world.Player().set_level(5); });
    EXPECT_THAT(Unlocked(), IsEmpty());

    _server.Edit(&MarkIntroductionsGiven);
    EarnLevel(6);
    EXPECT_THAT(Unlocked(), IsEmpty());
}

}  // namespace
}  // namespace Taviolo::Sandbox
