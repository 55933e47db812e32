// The tips that introduce the features, unlocked as a player earns the level of each.

#include <algorithm>
#include <map>
#include <optional>

#include <gmock/gmock.h>

#include "engine/core/stepped_clock.h"
#include "engine/core/strings.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "sandbox/home/tips.h"
#include "sandbox/pve/campaign_content.h"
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
    EXPECT_THAT(Unlocked(), ElementsAre(TOP_BAR, BATTLE, STORE, INBOX));

    // One dismissed does not come back at a later level, and two levels at once bring both of theirs.
    DismissContextualMessageResponse response;
    DismissContextualMessageRequest dismiss;
    dismiss.set_message_group_id(STORE);
    _server.Edit([&](World& world) { Answer(world, "dismiss_contextual_message", dismiss, response); });
    EarnLevel(6);
    EXPECT_THAT(Unlocked(), ElementsAre(TOP_BAR, BATTLE, INBOX, DAILY_EVENTS, SHIPMENTS, CLUBS,
                                        INSTANT_BATTLE, SAVED_SQUADS));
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
        const auto requirementOf = [&](Feature feature) -> std::string_view {
            for (const Gamedata::LockableFeatures* features : List(world.Data().LockableFeatures())) {
                if (const auto* entry = List(features->LockableFeaturesList())
                                            .Find(&Gamedata::LockableFeatureEntry::Feature, feature)) {
                    return Str(entry->UnlockRequirement());
                }
            }
            return {};
        };
        for (const Gamedata::ContextualMessageGroup* group : List(world.Data().ContextualMessageGroup())) {
            SCOPED_TRACE(group->Id());
            const auto found = introduces.find(group->Id());
            ASSERT_NE(found, introduces.end()) << "a tip that says nothing of what it introduces";
            // A tip comes as what it introduces opens: at its level, or with the campaign that it opens with.
            if (found->second) {
                EXPECT_EQ(Str(group->UnlockRequirement()), requirementOf(*found->second))
                    << Gamedata::EnumNameLockableFeature(*found->second);
            } else {
                EXPECT_EQ(LevelRequired(Str(group->UnlockRequirement())), FIRST_HOME_LEVEL) << "home";
            }
        }
    });
}

// The villains' campaign opens when its own lock is met: its day over, its level, its stars and the heroes'
// campaign finished. Its feature and its tip come then, and not before, so that what the level-up and the
// guide say of it is what its card says.
TEST_F(Introductions, TheVillainsFeatureAndTipComeWithTheCampaignsOwnLock) {
    constexpr uint64_t HERO_CAMPAIGN = 10001;
    const auto villainsOpen = [this] {
        const auto features = _server.Player().unlocked_features();
        return std::ranges::find(features, static_cast<uint64_t>(
                                               Gamedata::LockableFeature::VillainCampaign)) != features.end();
    };
    const auto lockMet = [this] {
        bool met = false;
        _server.Edit([&](World& world) { met = IsCampaignLockMet(world, TIME_LOCKED_CAMPAIGN_ID); });
        return met;
    };
    const auto winHeroes = [this](uint64_t stars, size_t battles) {
        _server.Edit([&](World& world) {
            for (const serverproto::CampaignIdentifier& id : BattlesToWin(world, HERO_CAMPAIGN, battles)) {
                WinOutright(world, id, stars);
            }
        });
    };
    uint16_t level = 0;
    _server.Edit([&](World& world) {
        const auto* villains =
            List(world.Data().Campaign()).Find(&Gamedata::Campaign::Id, TIME_LOCKED_CAMPAIGN_ID);
        level = OrEmpty(OrEmpty(villains).LockingInfo()).RequiredLevel();
    });
    ASSERT_GT(level, 3U) << "the sample's lock asks for more than the first levels";

    EarnLevel(level);
    winHeroes(2, 1000);
    EXPECT_FALSE(lockMet()) << "stars short of finishing the heroes' campaign";
    EXPECT_FALSE(villainsOpen());
    EXPECT_THAT(Unlocked(), testing::Not(testing::Contains(VILLAIN_CAMPAIGN)));

    // Every battle won with all its stars: the heroes' campaign is finished, but the day is not over.
    _server.Edit([&](World& world) {
        for (CampaignProgress& progress : *world.Player().mutable_campaign_progress()) {
            if (progress.campaign_identifier().campaign_id() == HERO_CAMPAIGN) {
                progress.set_star_level(3);
            }
        }
    });
    EXPECT_FALSE(lockMet()) << "the campaign's countdown still runs";
    EXPECT_FALSE(villainsOpen());

    _clock.Advance(TimeSpan::FromDays(1));
    EXPECT_TRUE(lockMet());
    EXPECT_TRUE(villainsOpen());
    EXPECT_THAT(Unlocked(), testing::Contains(VILLAIN_CAMPAIGN));

    // Given once: dismissed, it does not come back.
    DismissContextualMessageResponse response;
    DismissContextualMessageRequest dismiss;
    dismiss.set_message_group_id(VILLAIN_CAMPAIGN);
    _server.Edit([&](World& world) { Answer(world, "dismiss_contextual_message", dismiss, response); });
    EarnLevel(level + 1);
    EXPECT_THAT(Unlocked(), testing::Not(testing::Contains(VILLAIN_CAMPAIGN)));
}

TEST_F(Introductions, ALevelSetByHandOrAPlayerWhoHasHadThemAllUnlocksNone) {
    _server.Edit([](World& world) { world.Player().set_level(5); });
    EXPECT_THAT(Unlocked(), IsEmpty());

    _server.Edit(&MarkIntroductionsGiven);
    EarnLevel(6);
    EXPECT_THAT(Unlocked(), IsEmpty());
}

// Skipping the tutorial does for the player what its tips still to come would have led them through: the
// battle tip's battles won and its hero trained, the store tip's pack given and its task claimed, the villain
// tip's unit and spell unlocked and its gear put on. A tip that the player has had already was theirs to
// follow, and its steps are left to them.
class TutorialSkip : public Introductions, public testing::WithParamInterface<bool> {};

TEST_P(TutorialSkip, DoesWhatTheTipsStillToComeWouldHaveLedThrough) {
    constexpr uint64_t TRAINED_HERO = 1001;
    constexpr uint64_t VILLAIN = 1011;
    constexpr uint64_t WARD_SPELL = 3004;
    constexpr uint64_t VISIT_STORE_TASK = 9101;
    const bool hadTheBattleTip = GetParam();
    Server& server = _server;
    {
        server.Edit([&](World& world) {
            ASSERT_EQ(FindUnit(world, VILLAIN), nullptr);
            ASSERT_EQ(FindSpell(world, WARD_SPELL), nullptr);
            EventIdentifier trial;
            trial.set_event_content_id(EMBER_TRIAL_ID);
            const EventProgress* first = FindProgress(world, trial);
            ASSERT_TRUE(first == nullptr || first->star_count() == 0) << "the trial is not won yet";
        });
        struct Before {
            uint64_t HeroLevel = 0;
            int64_t Gold = 0;
        } before;
        server.Edit([&](World& world) {
            const Gamedata::PlayerLevelTable& table = OrEmpty(world.Constants().PlayerLevelTable());
            Grant(world, nullptr, table.XpInventoryItem(), List(table.Levels())[2]->XpRequired());
            ASSERT_EQ(world.Player().level(), 2U);
            if (hadTheBattleTip) {
                DismissContextualMessageRequest dismiss;
                dismiss.set_message_group_id(BATTLE);
                DismissContextualMessageResponse dismissed;
                Answer(world, "dismiss_contextual_message", dismiss, dismissed);
            }
            before.HeroLevel = Given(FindUnit(world, TRAINED_HERO), "hero").level();
            before.Gold = CountOf(world, world.GoldId());
            SkipTutorialResponse skipped;
            Answer(world, "skip_tutorial", SkipTutorialRequest(), skipped);
        });
        server.Edit([&](World& world) {
            for (const uint64_t node : {1, 2}) {
                CampaignIdentifier battle;
                battle.set_campaign_id(10001);
                battle.set_node_index(node);
                const CampaignProgress* progress = FindProgress(world, battle);
                EXPECT_EQ(progress != nullptr && progress->star_level() > 0, !hadTheBattleTip)
                    << "node " << node;
            }
            const serverproto::Unit& hero = Given(FindUnit(world, TRAINED_HERO), "hero");
            EXPECT_EQ(hero.level(),
                      hadTheBattleTip ? before.HeroLevel : std::max<uint64_t>(before.HeroLevel, 3));
            EXPECT_GT(CountOf(world, world.GoldId()), before.Gold) << "the store tip's pack";
            EXPECT_FALSE(std::ranges::any_of(world.Player().activities(), [](const auto& activity) {
                return activity.definition_id() == VISIT_STORE_TASK;
            })) << "the store tip's task claimed";
            // The inbox tip's event battle: the trial's first tier won, and its next open.
            EventIdentifier trial;
            trial.set_event_content_id(EMBER_TRIAL_ID);
            const EventProgress* first = FindProgress(world, trial);
            EXPECT_TRUE(first != nullptr && first->star_count() > 0);
            trial.set_tier_index(1);
            EXPECT_NE(FindProgress(world, trial), nullptr);
            EXPECT_NE(FindUnit(world, VILLAIN), nullptr);
            EXPECT_NE(FindSpell(world, WARD_SPELL), nullptr);
            ASSERT_GE(hero.gear_slot_equipped_size(), 2);
            EXPECT_TRUE(hero.gear_slot_equipped(0) && hero.gear_slot_equipped(1));
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Sandbox, TutorialSkip, testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterTheBattleTip" : "BeforeAnyTip"; });

}  // namespace
}  // namespace Taviolo::Sandbox
