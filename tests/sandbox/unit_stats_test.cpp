// What the screens preview of a unit's stats is what the server then holds, over every unit of the game data
// in every state worth trying: rarities, levels and gear tiers inside and past the data, with each stone.

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/strings.h"
#include "engine/device/folders.h"
#include "engine/scene/runtime.h"
#include "framework/controls/label.h"
#include "framework/localization/localization_manager.h"
#include "sandbox/server.h"
#include "support/hostile_gamedata.h"
#include "support/player_fixture.h"
#include "support/stat_pairs.h"
#include "units/model/unit_stat_calculator.h"
#include "units/services/ability_description_format_util.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

class HeldStats : public PlayerFixture {
protected:
    std::vector<std::string> Disagreements() {
        std::vector<std::string> found;
        _server->Edit(
            [&](Sandbox::World& world) { found = DisagreeingStats(world, *_gamedata, *_calculator); });
        return found;
    }

    /// Both sides read the one damaged file, in place, for as long as the case runs.
    void ReadOnBothSides(const HostileGamedataKind& kind) {
        _file = kind.File();
        _gamedata->SetGamedata(Gamedata::GetStaticGamedata(_file.data()));
        _server->SetGamedata(_file);
    }

    std::optional<Sandbox::Server> _server{std::in_place, Folders::Data(), TAVIOLO_BUILD_DIR};
    Ref<UnitStatCalculator> _calculator = _container->Resolve<UnitStatCalculator>();
    std::string _file;
};

TEST_F(HeldStats, TheServerHoldsWhatTheClientPreviews) {
    EXPECT_THAT(Disagreements(), IsEmpty());
    // Rarities and gear tiers past the data are logged by the client.
    TakeErrors();
}

/// A description that shows each of an ability's numbers, one after another.
struct NumbersText final : Object, ILocalizationService {
    void GetLocalization(GameLanguage, const std::string&, const std::string&, TextLoaded finished,
                         Action) override {
        std::string numbers = "NUMBERS|";
        for (int index = 0; index < AbilityDescriptionFormatUtil::MAX_BALANCE_VAR_TOKENS; ++index) {
            numbers += "{" + std::to_string(index) + ":R};";
        }
        finished(numbers);
    }

    void GetFallback(GameLanguage, TextLoaded finished) override { finished(""); }
};

class DescribedAbilities : public HeldStats {
protected:
    DescribedAbilities() {
        _container->BindInstance<ILocalizationService>(New<NumbersText>());
        _container->BindInstance(_texts);
        _texts->LoadLocalization("url", "1", false, {Unowned, [](FetchContentResult) {}});
    }

    /// What the unit's screens show of its ability, the unit being the player's only one.
    std::vector<float> Described(const serverproto::Unit& unit, const Gamedata::UnitAbility& ability) {
        const auto record = NewMessage<Serverproto::Player>();
        record->set_id("p1");
        *record->add_unit_inventory() = unit;
        _dispatch->Dispatch(DPlayerChangeAction{record});
        const auto util = _container->Resolve<AbilityDescriptionFormatUtil>();
        util->SetUnitAbilityDescription(_label, "NUMBERS", unit.definition_id(), ability.Id());
        std::vector<float> numbers;
        for (const std::string& number : Strings::Split(std::string(_label->Text()), ';')) {
            if (!number.empty()) {
                numbers.push_back(std::stof(number));
            }
        }
        return numbers;
    }

    std::vector<std::string> AbilityDisagreements() {
        std::vector<std::string> found;
        _server->Edit([&](Sandbox::World& world) {
            found = DisagreeingAbilityNumbers(
                world, [this](const auto& unit, const auto& ability) { return Described(unit, ability); });
        });
        return found;
    }

    Runtime _runtime;
    Ref<LocalizationManager> _texts = _container->Instantiate<LocalizationManager>();
    Ref<Label> _label = SceneObject::Create("Description")->AddComponent<Label>();
};

// The battle tells each ability's numbers as the unit's screens described them.
TEST_F(DescribedAbilities, TheBattleTellsTheNumbersThatTheScreensDescribe) {
    EXPECT_THAT(AbilityDisagreements(), IsEmpty());
    TakeErrors();
}

/// Whether a run plays the damaged file: CI plays those named, `scripts/soak` every file with
/// HOSTILE_UNIT_STATS=all.
bool IsPlayed(std::string_view name, std::initializer_list<std::string_view> played) {
    const char* all = std::getenv("HOSTILE_UNIT_STATS");
    return (all != nullptr && std::string_view(all) == "all") ||
           std::ranges::find(played, name) != played.end();
}

class HostileDescribedAbilities : public DescribedAbilities,
                                  public testing::WithParamInterface<HostileGamedataKind> {};

// CI plays the file whose lists have lost every second row, as an ability with fewer values than levels.
TEST_P(HostileDescribedAbilities, TheBattleTellsTheNumbersThatTheScreensDescribe) {
    if (!IsPlayed(GetParam().Name, {"every list inside a row has gaps"})) {
        GTEST_SKIP() << "soak plays this file: HOSTILE_UNIT_STATS=all";
    }
    ReadOnBothSides(GetParam());
    EXPECT_THAT(AbilityDisagreements(), IsEmpty());
    TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Gamedata, HostileDescribedAbilities, testing::ValuesIn(HostileGamedataKinds()),
                         [](const testing::TestParamInfo<HostileGamedataKind>& info) {
                             return CaseNameOf(info.param);
                         });

class HostileHeldStats : public HeldStats, public testing::WithParamInterface<HostileGamedataKind> {};

// Both sides read the one damaged file: whatever the damage, the stats they work out agree. CI plays the
// files whose numbers are the ends of their types and whose units lack their tables.
TEST_P(HostileHeldStats, TheServerHoldsWhatTheClientPreviews) {
    if (!IsPlayed(GetParam().Name,
                  {"every number is the largest of its type", "every number is the smallest of its type"})) {
        GTEST_SKIP() << "soak plays this file: HOSTILE_UNIT_STATS=all";
    }
    ReadOnBothSides(GetParam());
    EXPECT_THAT(Disagreements(), IsEmpty());
    TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Gamedata, HostileHeldStats, testing::ValuesIn(HostileGamedataKinds()),
                         [](const testing::TestParamInfo<HostileGamedataKind>& info) {
                             return CaseNameOf(info.param);
                         });

}  // namespace
}  // namespace Taviolo
