/*
 * Checks which battle sets off the request for a rating, by comparing a trigger from the game data
 * with a battle's campaign, map, node and battle index. A table of cases changes one part of a
 * matching pair at a time, and a single loop builds both sides and asks the controller.
 */
#include "app/services/app_rating_controller.h"

#include <gmock/gmock.h>

namespace Taviolo {
namespace {

constexpr uint64_t ORCHARD = 10001;

// The indexes are signed bytes, so -1 can mean that the trigger names none.
struct Trigger {
    uint64_t Campaign = ORCHARD;
    int8_t Map = 0;
    int8_t Node = 2;
    int8_t Battle = 1;
};

// A battle's indexes are unsigned and 64 bits wide. By default the two sides match, yet Triggers
// is false, so matching rows must set it.
struct Case {
    const char* Name;
    Trigger Rating;
    uint64_t Campaign = ORCHARD;
    uint64_t Map = 0;
    uint64_t Node = 2;
    uint64_t Battle = 1;
    bool Triggers = false;
};

TEST(AppRatingTrigger, OnlyTheBattleThatTheGameDataNamesAsksForARating) {
    // Widened to 64 unsigned bits, -1 becomes UINT64_MAX, so a bare comparison would take the
    // largest index for a match. Zero, in contrast, is a real index and must match.
    const Case cases[] = {
        {.Name = "the battle itself", .Triggers = true},
        {.Name = "another campaign", .Campaign = ORCHARD + 1},
        {.Name = "another map", .Map = 1},
        {.Name = "another node", .Node = 3},
        {.Name = "the next battle of the node", .Battle = 2},
        {.Name = "a battle of a trigger without a map", .Rating = {.Map = -1}, .Map = 0},
        {.Name = "the largest index, against a trigger without a battle",
         .Rating = {.Battle = -1},
         .Battle = UINT64_MAX},
        {.Name = "the first battle of the first node",
         .Rating = {.Node = 0, .Battle = 0},
         .Node = 0,
         .Battle = 0,
         .Triggers = true},
    };
    for (const Case& test : cases) {
        flatbuffers::FlatBufferBuilder builder;
        Gamedata::AppRatingDataBuilder rating(builder);
        rating.add_Campaign(test.Rating.Campaign);
        rating.add_Map(test.Rating.Map);
        rating.add_Node(test.Rating.Node);
        rating.add_Battle(test.Rating.Battle);
        builder.Finish(rating.Finish());
        // The root points into the builder's buffer, so the builder has to live until the check is
        // done.
        const auto& trigger = *flatbuffers::GetRoot<Gamedata::AppRatingData>(builder.GetBufferPointer());

        Serverproto::CampaignIdentifier battle;
        battle.set_campaign_id(test.Campaign);
        battle.set_map_index(test.Map);
        battle.set_node_index(test.Node);
        battle.set_battle_index(test.Battle);
        EXPECT_EQ(AppRatingController::CampaignIdentifierTriggersAppRating(trigger, battle), test.Triggers)
            << test.Name;
    }
}

}  // namespace
}  // namespace Taviolo
