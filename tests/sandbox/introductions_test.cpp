// The tips that introduce the features, unlocked as a player earns the level of each.

#include <map>
#include <optional>

#include <gmock/gmock.h>

#include "engine/core/stepped_clock.h"
#include "engine/core/strings.h"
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
constexpr uint64_t VILLAIN_CAMPAIGN = 19008;
constexpr uint64_t INSTANT_BATTLE = 19009;
constexpr uint64_t SAVED_SQUADS = 19010;
constexpr uint64_t ARENA = 19011;
/// The level at which a player first comes home, where the tips of home itself show.
constexpr uint64_t FIRST_HOME_LEVEL = 2;

class Introductions : public testing::Test {
protected:
    /// The level that a requirement of the game data asks for; none for one of another kind.
    static std::optional<uint64_t> LevelRequired(std::string_view requirement) {
        constexpr std::string_view LEVEL = "player_level>=";
        return requirement.starts_with(LEVEL) ? Strings::Parse<uint64_t>(requirement.substr(LEVEL.size()))
                                              : std::nullopt;
    }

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
    EXPECT_THAT(Unlocked(), ElementsAre(TOP_BAR, BATTLE, STORE, INBOX, VILLAIN_CAMPAIGN));

    // One dismissed does not come back at a later level, and two levels at once bring both of theirs.
    DismissContextualMessageResponse response;
    DismissContextualMessageRequest dismiss;
    dismiss.set_message_group_id(STORE);
    _server.Edit([&](World& world) { Answer(world, "dismiss_contextual_message", dismiss, response); });
    EarnLevel(6);
    EXPECT_THAT(Unlocked(), ElementsAre(TOP_BAR, BATTLE, INBOX, VILLAIN_CAMPAIGN, DAILY_EVENTS, SHIPMENTS,
                                        CLUBS, INSTANT_BATTLE, SAVED_SQUADS));
}

TEST_F(Introductions, EachFeaturesIntroductionComesAtTheLevelThatOpensIt) {
    using Feature = Gamedata::LockableFeature;
    // What each tip introduces; none for those of home itself, which come on the first arrival there.
    const std::map<uint64_t, std::optional<Feature>> introduces = {
        {TOP_BAR, std::nullopt},
        {BATTLE, std::nullopt},
        {STORE, Feature::Store},
        {INBOX, Feature::Inbox},
        {DAILY_EVENTS, Feature::DailyEvents},
        {SHIPMENTS, Feature::Shipments},
        {CLUBS, Feature::Clubs},
        {VILLAIN_CAMPAIGN, Feature::VillainCampaign},
        {INSTANT_BATTLE, Feature::InstantBattle},
        {SAVED_SQUADS, Feature::SavedSquads},
        {ARENA, Feature::Pvp},
    };
    _server.Edit([&](World& world) {
        const auto levelOf = [&](Feature feature) -> std::optional<uint64_t> {
            for (const Gamedata::LockableFeatures* features : List(world.Data().LockableFeatures())) {
                if (const auto* entry = List(features->LockableFeaturesList())
                                            .Find(&Gamedata::LockableFeatureEntry::Feature, feature)) {
                    return LevelRequired(Str(entry->UnlockRequirement()));
                }
            }
            return std::nullopt;
        };
        for (const Gamedata::ContextualMessageGroup* group : List(world.Data().ContextualMessageGroup())) {
            SCOPED_TRACE(group->Id());
            const auto found = introduces.find(group->Id());
            ASSERT_NE(found, introduces.end()) << "a tip that says nothing of what it introduces";
            const std::optional<uint64_t> level = LevelRequired(Str(group->UnlockRequirement()));
            ASSERT_TRUE(level) << "a tip that no level brings";
            EXPECT_EQ(*level, found->second ? levelOf(*found->second) : FIRST_HOME_LEVEL)
                << (found->second ? Gamedata::EnumNameLockableFeature(*found->second) : "home");
        }
    });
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
