// What the player does moves on every activity that counts it, the day's and the season's alike, and the
// saved game keeps it.

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <gmock/gmock.h>

#include "player/model/player_domain_controller.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"
#include "sandbox/events/season_pass.h"
#include "sandbox/home/activities.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/pve/tower_content.h"
#include "sandbox/social/clubs.h"
#include "sandbox/store/store_catalogue.h"
#include "sandbox/units/sample_collection.h"
#include "support/battle_journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using Sandbox::Deed;

constexpr uint64_t TIDES_GOLD_PASS = 25001;
constexpr uint64_t RICHES = 1000000;
constexpr uint64_t HERO_CAMPAIGN = 10001;

/// Answers the call as the server does, and fails the test when the call is refused.
template <class Response, class Request>
Response Ask(Sandbox::World& world, const std::string& rpc, const Request& request) {
    Response response;
    EXPECT_TRUE(Sandbox::Answer(world, rpc, request, response)) << rpc;
    return response;
}

/// Fights the campaign battle and wins it with one star.
void WinTheCampaignBattle(Sandbox::World& world, const Serverproto::CampaignIdentifier& battle) {
    Serverproto::PveBattleStartRequest start;
    *start.mutable_campaign_identifier() = battle;
    start.add_units(Sample::BRINDLE);
    Ask<Serverproto::PveBattleStartResponse>(world, "pve_battle_start", start);
    Serverproto::PveBattleEndRequest end;
    end.set_win(true);
    end.set_star_level(1);
    Ask<Serverproto::PveBattleEndResponse>(world, "pve_battle_end", end);
}

/// Wins the tutorial's battle as its end does, with every star, told as the tutorial's: on its first win by
/// a new player, or once more as the tutorial when its stars are taken back.
void WinTheTutorialsBattle(Sandbox::World& world) {
    const Serverproto::CampaignIdentifier tutorial = Sandbox::TutorialBattleId(world);
    if (Serverproto::CampaignProgress* won = Sandbox::FindProgress(world, tutorial)) {
        won->set_star_level(0);
    }
    Serverproto::PveBattleStartRequest start;
    *start.mutable_campaign_identifier() = tutorial;
    start.add_units(Sample::BRINDLE);
    Ask<Serverproto::PveBattleStartResponse>(world, "pve_battle_start", start);
    Serverproto::PveBattleEndRequest end;
    end.set_win(true);
    end.set_star_level(3);
    end.set_tutorial_campaign_id(tutorial.campaign_id());
    Ask<Serverproto::PveBattleEndResponse>(world, "pve_battle_end", end);
}

/// Wins a campaign battle past the first one's guidance, which is won first to open the next, as one not
/// won yet.
void WinACampaignBattle(Sandbox::World& world) {
    const Serverproto::CampaignIdentifier tutorial = Sandbox::TutorialBattleId(world);
    const auto open = [&]() -> Serverproto::CampaignProgress* {
        for (Serverproto::CampaignProgress& progress : *world.Player().mutable_campaign_progress()) {
            if (!Sandbox::IsSameBattle(progress.campaign_identifier(), tutorial)) {
                return &progress;
            }
        }
        return nullptr;
    };
    if (open() == nullptr) {
        WinTheCampaignBattle(world, tutorial);
    }
    Serverproto::CampaignProgress* battle = open();
    ASSERT_NE(battle, nullptr) << "no campaign battle open to win";
    battle->set_star_level(0);
    WinTheCampaignBattle(world, Serverproto::CampaignIdentifier(battle->campaign_identifier()));
}

/// Wins the heroes' first battle after the tutorial's at once, won before with every star: its entry energy
/// is spent as a fought battle's is.
void WinACampaignBattleAtOnce(Sandbox::World& world) {
    Serverproto::CampaignIdentifier battle;
    battle.set_campaign_id(HERO_CAMPAIGN);
    battle.set_node_index(1);
    Sandbox::ProgressAt(world, battle).set_star_level(3);
    Serverproto::InstantBattleRequest instant;
    *instant.mutable_campaign_identifier() = battle;
    instant.set_num_battles(1);
    Ask<Serverproto::InstantBattleResponse>(world, "instant_battle", instant);
}

void TrainAUnit(Sandbox::World& world) {
    const Serverproto::Unit& pask = Sandbox::Given(Sandbox::FindUnit(world, Sample::PASK), "unit");
    Serverproto::TrainUnitRequest train;
    train.set_unit_id(Sample::PASK);
    train.set_level(pask.level() + 1);
    Ask<Serverproto::TrainUnitResponse>(world, "train_unit", train);
}

/// Buys and puts on the gear of the first unit that has a slot to fill, as a VIP may.
void UpgradeGear(Sandbox::World& world) {
    constexpr uint64_t DAY_S = 86400;
    world.Player().set_vip_expire_timestamp(world.Now() + DAY_S);
    std::vector<uint64_t> units;
    for (const Serverproto::Unit& unit : world.Player().unit_inventory()) {
        units.push_back(unit.definition_id());
    }
    for (const uint64_t unit : units) {
        Serverproto::BuyAndEquipAllGearRequest gear;
        gear.set_unit_id(unit);
        Serverproto::BuyAndEquipAllGearResponse geared;
        try {
            if (Sandbox::Answer(world, "buy_and_equip_all_gear", gear, geared)) {
                return;
            }
        } catch (...) {
            // That unit has nothing to fill at its level: the next one may.
        }
    }
    ADD_FAILURE() << "no unit has gear to put on";
}

void OpenAPack(Sandbox::World& world) {
    Serverproto::BuyStoreItemRequest buy;
    buy.set_store_item_id(Sandbox::HERO_CHEST_ID);
    Ask<Serverproto::BuyStoreItemResponse>(world, "buy_store_item", buy);
}

void ClaimTheDaysLogin(Sandbox::World& world) {
    Ask<Serverproto::ClaimDailyLoginResponse>(world, "claim_daily_login",
                                              Serverproto::ClaimDailyLoginRequest());
}

void WinATowerBattle(Sandbox::World& world) {
    Serverproto::TowerIdentifier map;
    map.set_tower_id(Sandbox::STANDARD_TOWER_ID);
    Sandbox::OpenTowerMap(world, map);
    Serverproto::TowerBattleStartRequest start;
    *start.mutable_id() = map;
    start.add_units(Sample::BRINDLE);
    Ask<Serverproto::TowerBattleStartResponse>(world, "tower_battle_start", start);
    Serverproto::TowerBattleEndRequest end;
    end.set_win(true);
    Ask<Serverproto::TowerBattleEndResponse>(world, "tower_battle_end", end);
}

/// Fights the daily hunt's first tier and wins it.
void WinAnEventBattle(Sandbox::World& world) {
    Serverproto::EventIdentifier tier;
    tier.set_event_content_id(Sandbox::DAILY_HUNT_ID);
    tier.set_tier_index(0);
    Serverproto::EventBattleStartRequest start;
    *start.mutable_event_id() = tier;
    start.add_units(Sample::BRINDLE);
    Ask<Serverproto::EventBattleStartResponse>(world, "event_battle_start", start);
    Serverproto::EventBattleEndRequest end;
    end.set_win(true);
    end.set_star_level(3);
    Ask<Serverproto::EventBattleEndResponse>(world, "event_battle_end", end);
}

/// Unlocks, with its shards, a unit of the sample collection that the player does not have yet.
void RecruitAUnit(Sandbox::World& world) {
    constexpr uint64_t IXIE = 1009;
    ASSERT_EQ(Sandbox::FindUnit(world, IXIE), nullptr);
    Serverproto::PromoteUnitRequest unlock;
    unlock.set_unit_id(IXIE);
    Ask<Serverproto::PromoteUnitResponse>(world, "promote_unit", unlock);
}

/// A deed, as a sandbox call does it, and an activity that it counts.
struct Counting {
    Deed Done;
    const char* Name;
    uint64_t ActivityId;
    std::function<void(Sandbox::World&)> Act;
};

/// Each deed, and each activity of the sample content that it counts, but those that a battle fought on
/// the battle server counts (the arena's, played by the journeys below).
const std::vector<Counting>& Countings() {
    static const std::vector<Counting> countings{
        // The tutorial's battle first, while it is still the tutorial's.
        {Deed::CampaignWin, "the day's campaign wins by the tutorial's battle", Sandbox::WIN_BATTLES_TASK_ID,
         &WinTheTutorialsBattle},
        {Deed::CampaignWin, "the season's campaign wins by the tutorial's battle", 25301,
         &WinTheTutorialsBattle},
        {Deed::CampaignClear, "the lifetime goal of campaign battles cleared by the tutorial's battle", 9204,
         &WinTheTutorialsBattle},
        {Deed::CampaignWin, "the day's campaign wins", Sandbox::WIN_BATTLES_TASK_ID, &WinACampaignBattle},
        {Deed::CampaignWin, "the day's campaign wins by a win at once", Sandbox::WIN_BATTLES_TASK_ID,
         &WinACampaignBattleAtOnce},
        {Deed::CampaignWin, "the season's campaign wins by a win at once", 25301, &WinACampaignBattleAtOnce},
        {Deed::CampaignWin, "the season's campaign wins", 25301, &WinACampaignBattle},
        {Deed::CampaignClear, "the lifetime goal of campaign battles cleared", 9204, &WinACampaignBattle},
        {Deed::CampaignWin, "the lifetime goal of the first battle won", 9201, &WinACampaignBattle},
        {Deed::CampaignWin, "the lifetime goal of ten battles won", 9202, &WinACampaignBattle},
        {Deed::TowerWin, "the lifetime goal of ten battles won, by a tower's", 9202, &WinATowerBattle},
        {Deed::EventWin, "the lifetime goal of ten battles won, by an event's", 9202, &WinAnEventBattle},
        {Deed::CampaignStar, "the season's campaign stars", 25323, &WinACampaignBattle},
        {Deed::CampaignEnergy, "the day's energy spent", Sandbox::SPEND_ENERGY_TASK_ID, &WinACampaignBattle},
        {Deed::CampaignEnergy, "the season's energy spent", 25312, &WinACampaignBattle},
        {Deed::CampaignEnergy, "the day's energy spent on a win at once", Sandbox::SPEND_ENERGY_TASK_ID,
         &WinACampaignBattleAtOnce},
        {Deed::CampaignEnergy, "the season's energy spent on a win at once", 25312,
         &WinACampaignBattleAtOnce},
        {Deed::UnitTrained, "the day's training", Sandbox::TRAIN_UNIT_TASK_ID, &TrainAUnit},
        {Deed::UnitTrained, "the season's training", 25302, &TrainAUnit},
        {Deed::GearUpgraded, "the day's gear", 9105, &UpgradeGear},
        {Deed::GearUpgraded, "the season's gear", 25321, &UpgradeGear},
        {Deed::PackOpened, "the day's chests", 9104, &OpenAPack},
        {Deed::PackOpened, "the season's packs", 25303, &OpenAPack},
        {Deed::DailyRewardClaimed, "the season's daily rewards", 25311, &ClaimTheDaysLogin},
        {Deed::TowerWin, "the season's tower battle", 25322, &WinATowerBattle},
        {Deed::UnitRecruited, "the lifetime goal of different units", Sandbox::COLLECTOR_ID, &RecruitAUnit},
    };
    return countings;
}

/// The deeds that only a battle on the battle server does, which the journeys below play.
const std::set<Deed> ARENA_DEEDS = {Deed::ArenaWin, Deed::ArenaStar, Deed::ArenaFought};

/// A player with the sample collection, riches to spend and the season's gold pass, so that its paid tasks
/// move too.
class ActivityCounts : public BattleJourney {
protected:
    void SetUp() override {
        BattleJourney::SetUp();
        SetLevel(11);
        Server().Edit([](Sandbox::World& world) {
            Sandbox::GiveSampleCollection(world);
            Sandbox::Grant(world, nullptr, TIDES_GOLD_PASS, 1);
            Sandbox::Grant(world, nullptr, world.GoldId(), RICHES);
            Sandbox::Grant(world, nullptr, world.GemsId(), RICHES);
        });
    }

    /// What the saved game holds of the activity, or nothing when the player does not hold it.
    std::optional<uint64_t> Kept(uint64_t id) {
        std::optional<uint64_t> kept;
        Server().Edit([&kept, id](Sandbox::World& world) {
            for (const Serverproto::PlayerActivity& activity : world.Player().activities()) {
                if (activity.definition_id() == id) {
                    kept = activity.current_value();
                }
            }
        });
        return kept;
    }

    /// Puts the activity a step short of its goal, so that a deed that counts it completes it.
    void OneShort(uint64_t id) {
        Server().Edit([id](Sandbox::World& world) {
            for (Serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
                if (activity.definition_id() == id) {
                    activity.set_current_value(activity.required_value() - 1);
                }
            }
        });
    }

    uint64_t Required(uint64_t id) {
        uint64_t required = 0;
        Server().Edit([&required, id](Sandbox::World& world) {
            for (const Serverproto::PlayerActivity& activity : world.Player().activities()) {
                if (activity.definition_id() == id) {
                    required = activity.required_value();
                }
            }
        });
        return required;
    }
};

// Each deed moves the activity that counts it on by one, and the record that the player reads again holds it.
TEST_F(ActivityCounts, EachDeedMovesTheActivitiesThatCountIt) {
    for (const Counting& counting : Countings()) {
        SCOPED_TRACE(counting.Name);
        ASSERT_TRUE(Kept(counting.ActivityId)) << "the player holds the activity";
        OneShort(counting.ActivityId);
        const uint64_t before = *Kept(counting.ActivityId);
        Server().Edit(counting.Act);
        EXPECT_EQ(Kept(counting.ActivityId), before + 1);
        EXPECT_EQ(before + 1, Required(counting.ActivityId));
    }
}

// A ranked arena battle fought and won moves on the season's arena wins, and the client hears of it with the
// result.
TEST_F(ActivityCounts, ARankedWinMovesTheSeasonsArenaWins) {
    constexpr uint64_t ARENA_WINS = 25313;
    ASSERT_TRUE(Kept(ARENA_WINS));
    const uint64_t before = *Kept(ARENA_WINS);
    ASSERT_LT(before + 1, Required(ARENA_WINS));
    StartBattle({.IsRanked = true});
    FightToTheEnd();
    WaitUntil([this] { return std::ranges::count(Server().Calls(), "multiplayer_battle_result") > 0; },
              "the result");
    Settle();
    EXPECT_EQ(Kept(ARENA_WINS), before + 1);
    const auto seen = Get<PlayerDomainController>()->GetActivity(ARENA_WINS);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->current_value(), before + 1);
}

// A club member's campaign wins and arena battles count for the club's day, as its activities say: the
// player stands among the members who took part, with what they did.
TEST_F(ActivityCounts, AClubMembersBattlesCountForTheClubsActivities) {
    Server().Edit(&Sandbox::JoinFirstSampleClub);
    const auto doneToday = [this](const std::string& activity) {
        uint64_t done = 0;
        Server().Edit([&](Sandbox::World& world) {
            const auto listed = Ask<Serverproto::ClubActivitiesResponse>(
                world, "club_activities", Serverproto::ClubActivitiesRequest());
            for (const Serverproto::ClubActivity& shown : listed.activities()) {
                if (shown.tiers_size() == 0 ||
                    shown.tiers(0).name() != "CLUB_ACTIVITY_" + activity + "_NAME") {
                    continue;
                }
                for (const Serverproto::ClubActivityPlayer& member : shown.players()) {
                    if (member.public_id() == world.Player().id()) {
                        done = member.current_value();
                    }
                }
            }
        });
        return done;
    };
    EXPECT_EQ(doneToday("CAMPAIGN"), 0u);
    EXPECT_EQ(doneToday("ARENA"), 0u);
    // The tutorial's battle, won first to open the next, is a campaign win too.
    Server().Edit(&WinACampaignBattle);
    EXPECT_EQ(doneToday("CAMPAIGN"), 2u);
    StartBattle({.IsRanked = true});
    FightToTheEnd();
    WaitUntil([this] { return std::ranges::count(Server().Calls(), "multiplayer_battle_result") > 0; },
              "the result");
    EXPECT_EQ(doneToday("ARENA"), 1u);
    EXPECT_EQ(doneToday("CAMPAIGN"), 2u);
}

// The season's paid tasks move only for a holder of its gold pass, as its battles count them.
TEST_F(ActivityCounts, APaidTaskMovesOnlyWithTheGoldPass) {
    constexpr uint64_t PAID_PACKS = 25303;
    Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, TIDES_GOLD_PASS, 0); });
    OneShort(PAID_PACKS);
    const uint64_t before = *Kept(PAID_PACKS);
    Server().Edit(&OpenAPack);
    EXPECT_EQ(Kept(PAID_PACKS), before);
}

// The driver for the next activity added: every activity of the day's, the season's and the lifetime's that
// the sample content hands out is moved by a deed, or by a battle's tracker, or in a way of its own; and
// every deed is played above.
TEST_F(ActivityCounts, EveryActivityOfTheContentHasADeedThatMovesIt) {
    std::set<Deed> played = ARENA_DEEDS;
    for (const Counting& counting : Countings()) {
        played.insert(counting.Done);
    }
    for (const Deed deed : Sandbox::AllDeeds()) {
        EXPECT_TRUE(played.contains(deed)) << "deed " << static_cast<int>(deed) << " is played nowhere";
    }
    // Looking round the store is a read, which changes nothing saved: the day hands the task out done.
    constexpr uint64_t VISIT_THE_STORE = 9101;
    Server().Edit([&](Sandbox::World& world) {
        for (const Serverproto::PlayerActivity& activity : world.Player().activities()) {
            switch (activity.type()) {
                case Serverproto::DAILY_PLAYER_ACTIVITY:
                case Serverproto::DAILY_PVP_ACTIVITY:
                case Serverproto::TUTORIAL_PLAYER_ACTIVITY:
                case Serverproto::SEASONAL_PLAYER_ACTIVITY:
                case Serverproto::SEASONAL_FREE_PLAYER_ACTIVITY:
                case Serverproto::LIFETIME_PLAYER_ACTIVITY:
                    break;
                default:
                    // Doing the day's others completes the task of doing them all, watching the video
                    // completes its task, and the store's chest names its own.
                    continue;
            }
            if (activity.definition_id() == VISIT_THE_STORE ||
                Sandbox::BattleTrackerOf(activity.definition_id()) != 0) {
                continue;
            }
            EXPECT_FALSE(Sandbox::DeedsCounting(world, activity.definition_id()).empty())
                << activity.name() << " (" << activity.definition_id() << ") is moved by nothing";
        }
    });
}

}  // namespace
}  // namespace Taviolo
