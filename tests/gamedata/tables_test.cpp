#include <gmock/gmock.h>

#include <cstring>
#include <limits>

#include "gamedata/gamedata_file.h"
#include "support/sample_gamedata.h"

namespace Gamedata {
namespace {

using Taviolo::CompileGamedata;
using Taviolo::GamedataFromJson;
using testing::ElementsAre;

constexpr std::string_view SMALL_FILE = R"({
    battle_script: [1, 2, 3],
    constants: [{hard_refresh_costs: [10, 20], profanity_white_list: ["a", ""], expedition_start_energy_count: -4}],
    inventory_item: [
        {id: 1, type: Emote, sub_data_type: EmoteSubData, sub_data: {template: "emotes/wave"}},
        {id: 18446744073709551615, sub_data_type: ResourceBoostSubData, sub_data: {boost_items: [7], game_mode: Raid}}],
    variant_static: [{id: 9, data: {unit: [{id: 5, abilities: [{exclusion_game_mode: [GAME_MODE_RAID]}]}]}}]
})";

constexpr int FieldId(int vtableOffset) {
    return (vtableOffset - 4) / 2;
}

// Fields that follow retired ids or unions, where a slip in the schema would shift everything after it.
static_assert(FieldId(StaticGamedata::VT_PASSPORTSEASON) == 14);
static_assert(FieldId(StaticGamedata::VT_STREAKREWARD) == 46);
static_assert(FieldId(Constants::VT_UNITHEALTHCOLORHIGH) == 162);
static_assert(FieldId(Constants::VT_HYPERDRIVEEXCLUDECMSFROMAUTOCOMPLETE) == 188);
static_assert(FieldId(InventoryItem::VT_SUBDATA) == 10);
static_assert(FieldId(UnitFilter::VT_CATEGORIES) == 5);
static_assert(FieldId(StoreItemDef::VT_ORIGINALSTOREITEM) == 60);
static_assert(FieldId(RaidDefinition::VT_RAIDXPICON) == 33);
static_assert(FieldId(TowerMap::VT_NODES) == 1);

TEST(GamedataFile, IsVerifiedAndReadBack) {
    const StaticGamedata* root = OpenFile(CompileGamedata(SMALL_FILE));

    EXPECT_THAT(List(root->BattleScript()), ElementsAre(1, 2, 3));
    EXPECT_EQ(List(root->Constants())[0]->ExpeditionStartEnergyCount(), -4);
    EXPECT_THAT(List(List(root->Constants())[0]->ProfanityWhiteList()), ElementsAre("a", ""));

    const auto items = List(root->InventoryItem());
    EXPECT_EQ(Str(items[0]->SubData_as<EmoteSubData>()->Template()), "emotes/wave");
    EXPECT_EQ(items[0]->SubData_as<ProfileFrameSubData>(), nullptr);
    EXPECT_EQ(items[1]->Id(), UINT64_MAX);
    EXPECT_EQ(items[1]->SubData_as<ResourceBoostSubData>()->GameMode(), BoostRewardCategory::Raid);

    const Unit* unit = List(List(root->VariantStatic())[0]->Data()->Unit())[0];
    EXPECT_THAT(List(List(unit->Abilities())[0]->ExclusionGameMode()), ElementsAre(GameMode::GAME_MODE_RAID));
}

TEST(GamedataFile, IsKeptOnceHoweverOftenItIsOpened) {
    const std::string bytes = CompileGamedata(SMALL_FILE);
    const StaticGamedata* first = OpenFile(bytes);

    EXPECT_NE(OpenFile(CompileGamedata("{constants: [{}]}")), first);
    EXPECT_EQ(OpenFile(bytes), first);
}

TEST(GamedataFile, IsRefusedWhenDamaged) {
    const std::string bytes = CompileGamedata(SMALL_FILE);
    for (const std::string& damaged :
         {std::string(), bytes.substr(0, 3), bytes.substr(0, bytes.size() / 2),
          "\xff\xff\xff\x7f" + bytes.substr(4), std::string("<html>Not found</html>")}) {
        EXPECT_THROW(OpenFile(damaged), DamagedFileError) << damaged.size() << " bytes";
    }
}

// A length inside the file that runs past its end: of a vector, of a string, of the root's own offset.
TEST(GamedataFile, IsRefusedWhenALengthInsideItRunsPastItsEnd) {
    const std::string bytes = CompileGamedata(SMALL_FILE);
    const StaticGamedata* written = GetStaticGamedata(bytes.data());
    const auto lengthOf = [&](const void* stored) {
        return static_cast<size_t>(static_cast<const char*>(stored) - bytes.data()) - sizeof(uint32_t);
    };
    const auto* constants = List(written->Constants())[0];
    const size_t lengths[] = {
        lengthOf(written->BattleScript()->Data()),
        lengthOf(List(constants->ProfanityWhiteList())[0].data()),
        lengthOf(constants->HardRefreshCosts()->Data()),
    };
    for (const size_t at : lengths) {
        for (const uint32_t length : {uint32_t{0x7fffffff}, static_cast<uint32_t>(bytes.size())}) {
            std::string damaged = bytes;
            std::memcpy(damaged.data() + at, &length, sizeof(length));
            EXPECT_THROW(OpenFile(damaged), DamagedFileError) << "length at " << at << ": " << length;
        }
    }
}

/// A file whose constants are `entries` times the one table, which holds `texts` times the one text.
std::string FileOfSharedConstants(int entries, int texts) {
    flatbuffers::FlatBufferBuilder builder;
    const auto text = builder.CreateString("shared");
    const auto list = builder.CreateVector(std::vector(static_cast<size_t>(texts), text));
    ConstantsBuilder constants(builder);
    constants.add_ProfanityWhiteList(list);
    const auto table = constants.Finish();
    const auto all = builder.CreateVector(std::vector(static_cast<size_t>(entries), table));
    StaticGamedataBuilder root(builder);
    root.add_Constants(all);
    builder.Finish(root.Finish());
    return {reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize()};
}

// The library's check walks a table again wherever it is reached: a file of a few hundred kilobytes whose
// entries all lead to one table of thousands of texts would keep the loading screen up for hours. A writer
// may share a table, so a few that are shared are taken.
TEST(GamedataFile, IsRefusedWhenItsTablesAreReachedOverAndOverAgain) {
    EXPECT_THROW(OpenFile(FileOfSharedConstants(3000, 3000)), DamagedFileError);
    EXPECT_THROW(OpenFile(FileOfSharedConstants(40'000, 40'000)), DamagedFileError);

    const StaticGamedata* shared = OpenFile(FileOfSharedConstants(3, 20));
    ASSERT_EQ(List(shared->Constants()).size(), 3);
    EXPECT_EQ(List(shared->Constants())[0], List(shared->Constants())[2]);
    EXPECT_EQ(List(List(shared->Constants())[2]->ProfanityWhiteList()).back(), "shared");
}

TEST(GamedataFile, ValuesThatOnlyANewerSchemaNamesAreReadAsTheyStand) {
    std::string bytes = CompileGamedata(R"({
        constants: [{}],
        unit: [{id: 5, unit_type: Boss, mystery_details: true}],
        inventory_item: [{id: 1, type: Emote, sub_data_type: EmoteSubData, sub_data: {template: "emotes/wave"}}]
    })");
    // Where the three values lie, found before the file is opened; then they are given numbers that this
    // client has no names for, as a server with a newer schema may send.
    const StaticGamedata* written = GetStaticGamedata(bytes.data());
    const auto at = [&](const void* table, flatbuffers::voffset_t field) {
        const auto* address = static_cast<const flatbuffers::Table*>(table)->GetAddressOf(field);
        return static_cast<size_t>(reinterpret_cast<const char*>(address) - bytes.data());
    };
    const size_t unitType = at(List(written->Unit())[0], Unit::VT_UNITTYPE);
    const size_t mystery = at(List(written->Unit())[0], Unit::VT_MYSTERYDETAILS);
    const size_t subDataType = at(List(written->InventoryItem())[0], InventoryItem::VT_SUBDATA_TYPE);
    bytes[unitType] = 9;
    bytes[mystery] = 2;
    bytes[subDataType] = 7;

    const StaticGamedata* root = OpenFile(bytes);
    const Unit* unit = List(root->Unit())[0];
    EXPECT_EQ(static_cast<int>(unit->UnitType()), 9);
    EXPECT_TRUE(unit->MysteryDetails());
    const InventoryItem* item = List(root->InventoryItem())[0];
    EXPECT_EQ(static_cast<int>(item->SubData_type()), 7);
    EXPECT_EQ(item->SubData_as<EmoteSubData>(), nullptr) << "a member of another type is never read as one";
}

TEST(GamedataTables, AbsentFieldsReadAsEmpty) {
    const Unit& unit = OrEmpty<Unit>(nullptr);

    EXPECT_EQ(unit.Id(), 0u);
    EXPECT_EQ(Str(unit.NameKey()), "");
    EXPECT_EQ(OrEmpty(unit.BaseStats()).Health(), 0);
    EXPECT_THAT(List(unit.Skins()), ElementsAre());
    EXPECT_EQ(List(unit.Skins()).Find(&UnitSkin::SkinItemId, 0), nullptr);
    EXPECT_EQ(List(unit.Categories()).AtClamped(3), 0u);
    EXPECT_THROW(List(unit.Skins()).back(), std::out_of_range);
}

TEST(GamedataTables, IndexesAreChecked) {
    const auto costs = List(List(GamedataFromJson(SMALL_FILE)->Constants())[0]->HardRefreshCosts());

    EXPECT_THROW(costs[2], std::out_of_range);
    EXPECT_THROW(costs[-1], std::out_of_range);
    EXPECT_THROW(costs[int64_t{1} << 32], std::out_of_range);
    EXPECT_EQ(costs.AtOrDefault(2), 0u);
    EXPECT_EQ(costs.AtClamped(-1), 10u);
    EXPECT_EQ(costs.AtClamped(2), 20u);
    // A level from the server past any signed number is past the last row, not before the first.
    EXPECT_EQ(costs.AtClamped(uint64_t{1} << 63), 20u);
    EXPECT_EQ(costs.AtClamped(std::numeric_limits<uint64_t>::max()), 20u);
    EXPECT_EQ(costs.AtClamped(std::numeric_limits<int64_t>::min()), 10u);
}

}  // namespace
}  // namespace Gamedata
