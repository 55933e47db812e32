// Loading and indexing 20 MB of game data should take at most three times as long as verifying it.

#include <benchmark/benchmark.h>

#include "engine/di/container.h"
#include "framework/dispatch/dispatch_system.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_file.h"

namespace Taviolo {
namespace {

// A lower bound: the size is checked before each unit, so the file ends up larger by part of the
// last unit and its items, the closing vectors and the root.
constexpr size_t FILE_SIZE = 20'000'000;
constexpr int ITEMS_PER_UNIT = 20;
constexpr int ABILITIES_PER_UNIT = 5;
constexpr int LEVELS_PER_ABILITY = 8;

using Builder = flatbuffers::FlatBufferBuilder;

// Calls `make` `count` times, then writes a vector of the resulting offsets. FlatBuffers does not
// allow nesting, so `make` must finish its own table, and no other table may be open in the
// builder during the call.
template <class Make>
auto Repeat(Builder& builder, int count, Make make) {
    std::vector<decltype(make())> tables;
    std::generate_n(std::back_inserter(tables), count, make);
    return builder.CreateVector(tables);
}

auto AddItem(Builder& builder, uint64_t id) {
    return Gamedata::CreateInventoryItemDirect(builder, id, Gamedata::InventoryItemType::UnitGear,
                                               "ITEM_NAME", "ITEM_DESCRIPTION", "icons_items/item");
}

auto AddAbilityLevel(Builder& builder) {
    const auto ingredients =
        Repeat(builder, 2, [&] { return Gamedata::CreateUnitAbilityRecipeIngredient(builder, 1, 10); });
    const auto recipe = Gamedata::CreateUnitAbilityRecipe(builder, ingredients);
    const auto description = builder.CreateString("ABILITY_DESCRIPTION");
    // The recipe and the string are written before this line because nothing else can be created
    // while a table is being built; `AddAbility` and `AddUnit` prepare their vectors first for the
    // same reason.
    Gamedata::UnitAbilityLevelBuilder level(builder);
    level.add_Recipe(recipe);
    level.add_Description(description);
    return level.Finish();
}

auto AddAbility(Builder& builder) {
    const auto levels = Repeat(builder, LEVELS_PER_ABILITY, [&] { return AddAbilityLevel(builder); });
    Gamedata::UnitAbilityBuilder ability(builder);
    ability.add_Levels(levels);
    return ability.Finish();
}

auto AddUnit(Builder& builder, uint64_t id) {
    const auto abilities = Repeat(builder, ABILITIES_PER_UNIT, [&] { return AddAbility(builder); });
    Gamedata::UnitBuilder unit(builder);
    unit.add_Id(id);
    unit.add_PromotionMaterial(id);
    unit.add_Abilities(abilities);
    // `GamedataLookup` derives the number of items from the count of obtainable units, so it
    // relies on this being set for each unit.
    unit.add_Obtainable(true);
    return unit.Finish();
}

std::string GenerateFile() {
    Builder builder;
    std::vector<flatbuffers::Offset<Gamedata::Unit>> units;
    std::vector<flatbuffers::Offset<Gamedata::InventoryItem>> items;
    while (builder.GetSize() < FILE_SIZE) {
        // Ids follow the vector's size, so they run from 1 without gaps; three units take 1 to 3
        // and their items 1 to 60.
        units.push_back(AddUnit(builder, units.size() + 1));
        for (int count = 0; count < ITEMS_PER_UNIT; ++count) {
            items.push_back(AddItem(builder, items.size() + 1));
        }
    }

    const auto unitVector = builder.CreateVector(units);
    const auto itemVector = builder.CreateVector(items);
    const auto constants = Repeat(builder, 1, [&] { return Gamedata::CreateConstants(builder); });
    Gamedata::StaticGamedataBuilder root(builder);
    root.add_Unit(unitVector);
    root.add_InventoryItem(itemVector);
    root.add_Constants(constants);
    builder.Finish(root.Finish());
    // Copies the bytes out, since the builder frees its buffer on return. The explicit size keeps
    // zero bytes from ending the string early.
    return {reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize()};
}

const std::string& LargeFile() {
    // Generated on the first call and then shared by the benchmarks, which reach it outside their
    // timed sections.
    static const std::string file = GenerateFile();
    return file;
}

/// One run of the app, as far as the game data goes.
class AppRun {
public:
    AppRun() { _container->Bind<DispatchSystem>(); }

    ~AppRun() {
        // The order matters: the container is disposed while still referenced, then the reference
        // is dropped so that the collection can reclaim it, and the statics are reset last, ready
        // for the next run.
        _container->Dispose();
        _container.Reset();
        CollectGarbage();
        ResetAppStatics();
    }

    // Takes the bytes by value, so a caller can move a prepared copy in and keep the copying out
    // of the measurement.
    Ref<GamedataDomainController> Load(std::string bytes) {
        const auto gamedata = _container->Instantiate<GamedataDomainController>();
        gamedata->SetGamedata(Gamedata::OpenFile(std::move(bytes)));
        return gamedata;
    }

private:
    Ref<Container> _container = New<Container>();
};

void GamedataVerify(benchmark::State& state) {
    const std::string& file = LargeFile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Gamedata::IsSoundFile(file));
    }
}
BENCHMARK(GamedataVerify)->Unit(benchmark::kMillisecond);

void GamedataLoadAndIndex(benchmark::State& state) {
    std::optional<AppRun> run;
    for (auto _ : state) {
        state.PauseTiming();
        // Replacing the run destroys the previous one, including its garbage collection, so this
        // happens while the timer is paused, as does copying the file.
        run.emplace();
        std::string file = LargeFile();
        state.ResumeTiming();
        run->Load(std::move(file));
    }
}
BENCHMARK(GamedataLoadAndIndex)->Unit(benchmark::kMillisecond);

void GamedataLookup(benchmark::State& state) {
    AppRun run;
    const Ref<GamedataDomainController> gamedata = run.Load(LargeFile());
    const uint64_t itemCount = gamedata->GetObtainableUnitCount() * ITEMS_PER_UNIT;
    uint64_t id = 0;
    for (auto _ : state) {
        // Cycles through the valid ids: with 60 items, counts 0 to 59 give ids 1 to 60, and 60
        // starts again at 1. Each lookup therefore finds an existing item.
        benchmark::DoNotOptimize(gamedata->GetInventoryItem(id++ % itemCount + 1));
    }
}
BENCHMARK(GamedataLookup);

}  // namespace
}  // namespace Taviolo
