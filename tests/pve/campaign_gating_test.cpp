/*
 * Checks which campaign battles a player may enter, how the campaign list is ordered and how stars
 * are counted. Each test runs on the small game data below: SignIn supplies a player written as
 * protobuf text, and the rules are then asked about that player. Progress and activities are built
 * from text snippets that can be joined in any number. The last test also covers addresses and
 * star levels too large for 32 bits.
 */
#include <gmock/gmock.h>

#include "app/services/feature_lock_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/model/campaign_extensions.h"
#include "pve/campaign/model/campaign_modifier_controller.h"
#include "pve/campaign/model/campaign_progress.h"
#include "pve/campaign/model/campaign_utility.h"
#include "pve/campaign/selector/campaign_selector_controller.h"
#include "pve/pve_installer.h"
#include "support/player_fixture.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

constexpr uint64_t CAMPAIGN = 10;

/// Two maps: a reward after node 1 of map 0 and a reward of map 0 itself.
constexpr const char* CAMPAIGNS = R"({
    constants: [{hard_refresh_cost_item: 1}],
    inventory_item: [{id: 1}, {id: 2}],
    campaign_group: [{id: 8, sort_order: 5}, {id: 9, sort_order: 2}],
    campaign: [
        {id: 10, star_type: 2, campaign_group: 9, sort_order: 2,
         maps: [{reward_player_activity_id: 502,
                 nodes: [{battles: [{}]}, {battles: [{}, {}], reward_activity_id: 501}, {battles: [{}]}]},
                {nodes: [{battles: [{}]}]}]},
        {id: 11, campaign_group: 9, sort_order: 1, locking_info: {completed_campaigns: [10]}},
        {id: 12, campaign_group: 9, sort_order: 3, locking_info: {always_preview: true}},
        {id: 13, campaign_group: 8, sort_order: 1},
        {id: 14, sort_order: 1}]})";

class CampaignGating : public PlayerFixture {
protected:
    // Puts the game data and the campaign services in place before a test signs a player in. The
    // clock stands at 1000 seconds.
    CampaignGating() {
        _gamedata->SetGamedata(GamedataFromJson(CAMPAIGNS));
        InstallPve(*_container);
        _container->Resolve<CampaignModifierController>()->Initialize();
        SetServerTime(1000);
    }

    // One progress entry for campaign 10, with a leading space so that entries can be joined by +.
    // Doubled braces come out of Format as single ones. With stars left at 0 the battle still has
    // a progress entry, which is what IsOpen depends on.
    static std::string Open(int map, int node, int battle, int stars = 0) {
        return Format(
            " campaign_progress {{campaign_identifier {{campaign_id: 10 map_index: {0} node_index: {1} "
            "battle_index: {2}}} star_level: {3}}}",
            map, node, battle, stars);
    }

    // An activity is ready to claim once done reaches required, as in 3 of 3. One already claimed
    // is simply absent from the player's text.
    static std::string Activity(uint64_t id, int done, int required) {
        return Format(" activities {{definition_id: {0} current_value: {1} required_value: {2}}}", id, done,
                      required);
    }

    // Looks up the progress of the player signed in at the time of the call, so SignIn has to come
    // first.
    bool IsOpen(int map, int node, int battle) {
        const DCampaignAddress address{CAMPAIGN, map, node, battle};
        return CampaignExtensions::IsBattleUnlocked(address, _playerDc->GetCampaignProgress(address),
                                                    *_gamedata, *_playerDc);
    }

    // Initialised before the constructor body runs, so it is resolved from the base fixture's
    // container before the game data above is set.
    Ref<PlayerDomainController> _playerDc = _container->Resolve<PlayerDomainController>();
};

TEST_F(CampaignGating, AClaimableRewardClosesOnlyTheBattlesBeyondIt) {
    // Only the first battles of nodes 0 and 1 are won. The three battles asked about below have an
    // entry but no stars, so the reward activities alone decide whether they are open.
    const std::string everythingOpen =
        Open(0, 0, 0, 3) + Open(0, 1, 0, 3) + Open(0, 1, 1) + Open(0, 2, 0) + Open(1, 0, 0);
    const std::tuple<std::string, bool, bool, bool> steps[] = {
        // Nothing to claim yet: every battle with progress is open.
        {Activity(501, 1, 3) + Activity(502, 0, 5), true, true, true},
        // The node's own reward leaves its battles open, and closes the next node and the next map.
        {Activity(501, 3, 3) + Activity(502, 0, 5), true, false, false},
        // Once claimed (gone), the map's reward is what stands in the way of the next map alone.
        {Activity(502, 5, 5), true, true, false},
        {"", true, true, true},
    };
    // The second battle of node 1 lies before the node's reward 501, node 2 lies beyond it, and
    // map 1 lies beyond both 501 and the map's reward 502. Each step signs in anew, so the
    // activities of the step before must not linger.
    for (const auto& [activities, nodeOne, nodeTwo, nextMap] : steps) {
        SignIn("level: 1" + everythingOpen + activities);
        EXPECT_EQ(IsOpen(0, 1, 1), nodeOne) << activities;
        EXPECT_EQ(IsOpen(0, 2, 0), nodeTwo) << activities;
        EXPECT_EQ(IsOpen(1, 0, 0), nextMap) << activities;
    }
    // Even the very first battle is closed when the player has no progress entry for it.
    SignIn("level: 1");
    EXPECT_FALSE(IsOpen(0, 0, 0)) << "without progress";
}

TEST_F(CampaignGating, OnlyABossIndexAmongTheEnemiesMakesABoss) {
    // With three enemies the valid indices are 0 to 2, so -1 and 3 fall just outside at either
    // end.
    const std::pair<int32_t, bool> cases[] = {{-1, false}, {0, true}, {2, true}, {3, false}};
    for (const auto& [index, isBoss] : cases) {
        Serverproto::BattleNode node;
        node.set_override_boss_index(index);
        for (int enemy = 0; enemy < 3; ++enemy) {
            node.add_possible_enemies();
        }
        EXPECT_EQ(CampaignExtensions::IsBossNode(&node), isBoss) << index;
    }
    // A missing node is accepted and counts as no boss.
    EXPECT_FALSE(CampaignExtensions::IsBossNode(nullptr));
}

TEST_F(CampaignGating, TheListOrdersGroupsAndPutsPreviewsBeforeOpenAndLockedCampaigns) {
    SignIn("level: 1");
    const auto starTracker = New<CampaignProgress>(*_playerDc, *_gamedata);
    const std::vector<CampaignGroupModel> groups =
        CampaignSelectorController::BuildGroups(*_gamedata, *_container->Instantiate<FeatureLockController>(),
                                                *_container->Resolve<CampaignUtility>(), starTracker);
    // Campaign 14 names no group, so only groups 9 and 8 remain. Group 9 comes first because its
    // sort order 2 is below 5.
    ASSERT_EQ(groups.size(), 2u) << "a campaign without a group is left out";
    EXPECT_EQ(groups[0].Group->Id(), 9u);
    EXPECT_EQ(groups[1].Group->Id(), 8u);
    std::vector<uint64_t> order;
    for (const Ref<CampaignModel>& campaign : groups[0].Campaigns) {
        order.push_back(campaign->Campaign->Id());
    }
    // By sort order alone group 9 would read 11, 10, 12. State goes first: 12 is a preview, 10 is
    // open, and 11 is locked until 10 is completed.
    EXPECT_THAT(order, testing::ElementsAre(12, 10, 11));
}

TEST_F(CampaignGating, AStarLevelOrAnIndexPast32BitsCountsNoStarsItCannotHold) {
    const auto progressAt = [](const std::string& map, const std::string& stars) {
        return Format(
            " campaign_progress {{campaign_identifier {{campaign_id: 10 map_index: {0} node_index: 0 "
            "battle_index: 0}} star_level: {1}}}",
            map, stars);
    };
    const struct {
        std::string Record;
        int Stars;
    } cases[] = {
        {progressAt("0", "2"), 2},
        {progressAt("0", "3") + progressAt("1", "3"), 6},
        // A battle holds at most three stars, and a level cut to 32 bits could read as negative.
        {progressAt("0", "5"), 3},
        {progressAt("0", "2147483648"), 3},
        {progressAt("0", "4294967295"), 3},
        {progressAt("0", "4294967298"), 3},
        // An index 2^32 past a map's names none rather than the first.
        {progressAt("4294967296", "3"), 0},
        {progressAt("4294967297", "3"), 0},
    };
    for (const auto& c : cases) {
        SignIn("level: 1" + c.Record);
        const auto progress = New<CampaignProgress>(*_playerDc, *_gamedata);
        EXPECT_EQ(progress->GetStarsForCampaign(CAMPAIGN).Current, c.Stars) << c.Record;
        // Map 0 has 1 + 2 + 1 battles and map 1 has one, so five battles at three stars each give
        // 15, whatever the player's record says.
        EXPECT_EQ(progress->GetStarsForCampaign(CAMPAIGN).Max, 15) << c.Record;
    }
    // Cut to 32 bits, the map index would be 0 and the battle index -1. Both are held at
    // INT32_MAX, while the node index 1 is in range and stays as it is.
    const DCampaignAddress far = DCampaignAddress::FromProto(
        *FromText<Serverproto::CampaignIdentifier>("campaign_id: 10 map_index: 4294967296 node_index: 1 "
                                                   "battle_index: 18446744073709551615"));
    EXPECT_EQ(far, (DCampaignAddress{CAMPAIGN, INT32_MAX, 1, INT32_MAX}));

    // The stage addresses of the game data are read by the same rule.
    const auto* stages = GamedataFromJson(R"({campaign: [{id: 10, stage_ids: [
        {normal: {campaign_id: 10, map_index: 4294967296, node_index: 1, battle_index: 18446744073709551615},
         hard: {campaign_id: 10, map_index: 1, node_index: 4294967298, battle_index: 2}}]}]})");
    const auto* stage = List(List(stages->Campaign())[0]->StageIds())[0];
    EXPECT_EQ(DCampaignAddress::FromGamedata(*stage->Normal()),
              (DCampaignAddress{CAMPAIGN, INT32_MAX, 1, INT32_MAX}));
    // Here the node index is the one out of range: 2^32 + 2 would be cut to 2, a believable node.
    // Map 1 and battle 2 pass unchanged.
    EXPECT_EQ(DCampaignAddress::FromGamedata(*stage->Hard()), (DCampaignAddress{CAMPAIGN, 1, INT32_MAX, 2}));
}

}  // namespace
}  // namespace Taviolo
