#include "battle/authoring/battle_map_json.h"
#include "battle/authoring/battle_map_editable_data.h"

#include <gtest/gtest.h>

namespace Taviolo {
namespace {

using Gamedata::Json::BattleMap;
using Gamedata::Json::BattleMapEncounterLoc;

TEST(BattleMapJson, TilesAreTwoUnitsAndAPartOfOneCountsWhole) {
    struct Case {
        float Width;
        uint32_t Tiles;
    };
    for (const auto [width, tiles] : {Case{5, 3}, Case{4, 2}, Case{0.5f, 1}, Case{0, 0}}) {
        BattleMap map;
        map.SetWidth(width);
        map.SetHeight(width);
        EXPECT_EQ(map.NumTilesX(), tiles) << width;
        EXPECT_EQ(map.NumTilesY(), tiles) << width;
    }
}

TEST(BattleMapJson, AnEncountersFootprintGrowsByItsLanesAndTheGapsBetweenThem) {
    struct Case {
        uint8_t Lanes;
        uint8_t Gap;
        float Depth;
    };
    // Without lanes there is nothing between them: no gap is counted, rather than one below zero.
    for (const auto [lanes, gap, depth] :
         {Case{1, 0, 6}, Case{1, 4, 6}, Case{2, 1, 14}, Case{3, 2, 26}, Case{0, 3, 0}}) {
        BattleMapEncounterLoc encounter;
        encounter.SetNumLanes(lanes);
        encounter.SetGridGap(gap);
        const Engine::Vector3 size = encounter.Size();
        EXPECT_EQ(size.x, 20.0f);
        EXPECT_EQ(size.z, depth) << int{lanes} << " lanes, gap " << int{gap};
    }
}

TEST(BattleMapJson, OnlyAMapWithAnIdIsBeingEdited) {
    const auto data = SceneObject::Create("Map")->AddComponent<BattleMapEditableData>();
    BattleMap map;
    map.SetWidth(4);
    data->SetMapData(map);
    EXPECT_EQ(data->Map(), nullptr);
    EXPECT_FALSE(data->CreateGizmos());

    map.id = "meadow";
    map.SetObstructions({{.x_start = 1, .x_end = 2, .y = 0}});
    data->SetMapData(map);
    ASSERT_NE(data->Map(), nullptr);
    EXPECT_EQ(data->MapId(), "meadow");
    EXPECT_EQ(data->Map()->Obstructions().size(), 1u);
    data->SetMapData(std::nullopt);
    EXPECT_EQ(data->Map(), nullptr);
    EXPECT_EQ(data->MapId(), "");
}

// A map of 3 by 2 tiles: four lines along x and four along z, then one box for each run of obstructed tiles,
// covering its tiles exactly, odd runs included.
TEST(BattleMapJson, GizmosDrawTheGridAndABoxOverEachObstructedRun) {
    struct Case {
        Gamedata::Json::BattleMapObstruction Run;
        Engine::Vector3 Centre;
        float Width;
    };
    const Case cases[] = {
        {{.x_start = 1, .x_end = 2, .y = 1}, {4, 0, 3}, 4},
        {{.x_start = 1, .x_end = 1, .y = 0}, {3, 0, 1}, 2},
        {{.x_start = 0, .x_end = 2, .y = 1}, {3, 0, 3}, 6},
    };
    for (const Case& each : cases) {
        const auto data = SceneObject::Create("Map")->AddComponent<BattleMapEditableData>();
        BattleMap map;
        map.id = "meadow";
        map.SetWidth(5);
        map.SetHeight(4);
        map.SetObstructions({each.Run});
        data->SetMapData(map);
        const Ref<SceneObject> gizmos = data->CreateGizmos();
        ASSERT_TRUE(gizmos);
        const auto& parts = gizmos->GetTransform()->Children();
        ASSERT_EQ(parts.size(), 3U + 4U + 1U);
        // The rows' lines span the whole width, the columns' the whole depth.
        EXPECT_EQ(parts[0]->LocalScale().x, 6.0f);
        EXPECT_EQ(parts[2]->Position().z, 4.0f);
        EXPECT_EQ(parts[3]->LocalScale().z, 4.0f);
        EXPECT_EQ(parts[6]->Position().x, 6.0f);
        const Ref<Transform>& box = parts.back();
        EXPECT_EQ(box->Position(), each.Centre) << each.Run.x_start << ".." << each.Run.x_end;
        EXPECT_EQ(box->LocalScale(), (Engine::Vector3{each.Width, 0.2f, 2.0f}));
        gizmos->Destroy();
    }
}

}  // namespace
}  // namespace Taviolo
