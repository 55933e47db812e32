// What the screens preview of a unit's stats is what the server then holds, over every unit of the game data
// in every state worth trying: rarities, levels and gear tiers inside and past the data, with each stone.

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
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

    std::optional<Sandbox::Server> _server{std::in_place, Folders::Data(), TAVIOLO_BUILD_DIR};
    Ref<UnitStatCalculator> _calculator = _container->Resolve<UnitStatCalculator>();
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

/// CI plays the file whose lists have lost every second row, as an ability with fewer values than levels;
/// `scripts/soak` plays every file: HOSTILE_UNIT_STATS=all.
bool IsAbilitySampled(std::string_view name) {
    const char* all = std::getenv("HOSTILE_UNIT_STATS");
    return (all != nullptr && std::string_view(all) == "all") || name == "every list inside a row has gaps";
}

class HostileDescribedAbilities : public DescribedAbilities,
                                  public testing::WithParamInterface<HostileGamedataKind> {
protected:
    std::string _file;
};

TEST_P(HostileDescribedAbilities, TheBattleTellsTheNumbersThatTheScreensDescribe) {
    if (!IsAbilitySampled(GetParam().Name)) {
        GTEST_SKIP() << "soak plays this file: HOSTILE_UNIT_STATS=all";
    }
    _file = GetParam().File();
    _gamedata->SetGamedata(Gamedata::GetStaticGamedata(_file.data()));
    _server->SetGamedata(_file);
    EXPECT_THAT(AbilityDisagreements(), IsEmpty());
    TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Gamedata, HostileDescribedAbilities, testing::ValuesIn(HostileGamedataKinds()),
                         [](const testing::TestParamInfo<HostileGamedataKind>& info) {
                             return CaseNameOf(info.param);
                         });

/// CI plays the files whose numbers are the ends of their types and whose units lack their tables;
/// `scripts/soak` plays every file: HOSTILE_UNIT_STATS=all.
bool IsSampled(std::string_view name) {
    const char* all = std::getenv("HOSTILE_UNIT_STATS");
    return (all != nullptr && std::string_view(all) == "all") ||
           name == "every number is the largest of its type" ||
           name == "every number is the smallest of its type";
}

class HostileHeldStats : public HeldStats, public testing::WithParamInterface<HostileGamedataKind> {
protected:
    /// The client reads the file in place, for as long as the case runs.
    std::string _file;
};

// Both sides read the one damaged file: whatever the damage, the stats they work out agree.
TEST_P(HostileHeldStats, TheServerHoldsWhatTheClientPreviews) {
    if (!IsSampled(GetParam().Name)) {
        GTEST_SKIP() << "soak plays this file: HOSTILE_UNIT_STATS=all";
    }
    _file = GetParam().File();
    _gamedata->SetGamedata(Gamedata::GetStaticGamedata(_file.data()));
    _server->SetGamedata(_file);
    EXPECT_THAT(Disagreements(), IsEmpty());
    TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Gamedata, HostileHeldStats, testing::ValuesIn(HostileGamedataKinds()),
                         [](const testing::TestParamInfo<HostileGamedataKind>& info) {
                             return CaseNameOf(info.param);
                         });

}  // namespace
}  // namespace Taviolo
