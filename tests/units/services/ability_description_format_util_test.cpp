#include "units/services/ability_description_format_util.h"

#include <gmock/gmock.h>

#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "framework/controls/label.h"
#include "framework/localization/localization_manager.h"
#include "support/player_fixture.h"

namespace Taviolo {
namespace {

struct PreviewTexts final : Object, ILocalizationService {
    void GetLocalization(GameLanguage, const std::string&, const std::string&, TextLoaded finished,
                         Action) override {
        // Each line of the answer is a key, a bar and its text. The answer is given within the
        // call, so the texts have arrived once LoadLocalization returns.
        finished("PLAIN|Strikes twice\nONE|{0:P0} stronger\nTWO|{0} now, {1:0.#} later\nBRACES|{{0}} stays");
    }

    void GetFallback(GameLanguage, TextLoaded finished) override { finished(""); }
};

class PreviewText : public testing::Test {
protected:
    PreviewText() {
        // The members below are created before this body runs, so the manager exists before its
        // service is bound. The binding has to be in place before LoadLocalization, which needs
        // the service.
        container->BindInstance<ILocalizationService>(New<PreviewTexts>());
        container->BindInstance(texts);
        texts->LoadLocalization("url", "1", false, {Unowned, [](FetchContentResult) {}});
    }

    ~PreviewText() override { container->Dispose(); }

    // Declared first, so it is destroyed last, after the container and what was created from it.
    Runtime runtime;
    Ref<Container> container = New<Container>();
    Ref<LocalizationManager> texts = container->Instantiate<LocalizationManager>();
    Ref<AbilityDescriptionFormatUtil> util = container->Instantiate<AbilityDescriptionFormatUtil>();
};

TEST_F(PreviewText, TakesItsValuesInOrderAndRefusesAPlaceholderBeyondThem) {
    struct Case {
        const char* key;
        std::vector<float> vars;
        // No value means that the text was refused, which is not the same as an empty text.
        std::optional<std::string> expected;
    };
    // Without values the text is returned as it is, placeholders included. With some values but
    // too few, the whole text is refused. Spare values are ignored, P0 turns 0.25 into 25%, and
    // doubled braces come out as single ones.
    const Case cases[] = {
        {"", {}, ""},
        {"", {0.5f}, ""},
        {"PLAIN", {}, "Strikes twice"},
        {"ONE", {}, "{0:P0} stronger"},
        {"ONE", {0.25f}, "25% stronger"},
        {"ONE", {0.25f, 7.0f}, "25% stronger"},
        {"TWO", {3.0f, 4.5f}, "3 now, 4.5 later"},
        {"TWO", {3.0f}, std::nullopt},
        {"BRACES", {1.0f}, "{0} stays"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(util->FormatPreviewUpgradeDescription(test.key, test.vars), test.expected)
            << test.key << " with " << test.vars.size() << " values";
    }
}

struct DescriptionTexts final : Object, ILocalizationService {
    void GetLocalization(GameLanguage, const std::string&, const std::string&, TextLoaded finished,
                         Action) override {
        // Index 19 is the last slot and 20 the first one beyond it. UNCLOSED and BEYOND are faulty
        // on purpose, for the test of blanks.
        finished(
            "HITS|Hits for {0}\nBOTH|{0} and {1}\nSLOT_3|{0} then {3}\nTWENTY|{0}, {19}\n"
            "UNCLOSED|Hits for {0\nBEYOND|Hits for {20}\nSPELL|Heals {0:0.#}");
    }

    void GetFallback(GameLanguage, TextLoaded finished) override { finished(""); }
};

constexpr uint64_t STRIKER = 1901;
constexpr uint64_t MENDER = 3901;

/// A unit whose ability 0 scales by offense, and whose ability 1 has 22 variables.
std::string StrikerData() {
    std::string manyVariables;
    // Each variable's value is its own index, so a number in the finished text tells which slot it
    // came from.
    for (int index = 0; index < 22; ++index) {
        manyVariables += (index > 0 ? "," : "") + std::string("{values: [") + std::to_string(index) + "]}";
    }
    // In ability 0 the first variable has a value for each of its three levels and is multiplied
    // by offense. The second is a plain 4. The base offense of 7 counts while the unit is not
    // owned.
    return R"({unit: [{id: 1901, base_stats: {offense: 7},
                       abilities: [{id: 0, levels: [{}, {}, {}],
                                    balance_vars: [{values: [10, 20, 30], offense: true}, {values: [4]}]},
                                   {id: 1, balance_vars: [)" +
           manyVariables + R"(]}]}],
               spell: [{id: 3901, balance_vars: [{values: [1.5, 2.5]}]}]})";
}

class AbilityDescription : public PlayerFixture {
protected:
    AbilityDescription() {
        _container->BindInstance<ILocalizationService>(New<DescriptionTexts>());
        _container->BindInstance(_texts);
        _texts->LoadLocalization("url", "1", false, {Unowned, [](FetchContentResult) {}});
        _gamedata->SetGamedata(SampleGamedataWith(StrikerData()));
    }

    std::string Describe(std::string_view key, int abilityId = 0) {
        _util->SetUnitAbilityDescription(_label, key, STRIKER, abilityId);
        // The formatter writes to the label and not to a return value, so the text is read back
        // from there.
        return std::string(_label->Text());
    }

    Runtime _runtime;
    Ref<LocalizationManager> _texts = _container->Instantiate<LocalizationManager>();
    Ref<AbilityDescriptionFormatUtil> _util = _container->Resolve<AbilityDescriptionFormatUtil>();
    Ref<Label> _label = SceneObject::Create("Description")->AddComponent<Label>();
};

TEST_F(AbilityDescription, AVariableTakesTheValueOfTheAbilityLevelTimesTheStatsItNames) {
    struct Case {
        const char* Unit;  // Empty for a unit that is not owned.
        const char* Expected;
    };
    // Level 2 takes the second value, 20, times 150. Without the unit, the first value, 10, is
    // multiplied by the base offense of 7. Level 9 is held at the third value, 30, times 2.
    const Case cases[] = {
        {"ability_level: 2 offense: 150", "Hits for 3000"},
        {"", "Hits for 70"},                                 // the first level and the base offense
        {"ability_level: 0 offense: 150", "Hits for 1500"},  // level 0 reads as the first
        {"ability_level: 9 offense: 2", "Hits for 60"},      // beyond the levels: the last
    };
    for (const Case& test : cases) {
        SignIn(test.Unit[0] != 0 ? "unit_inventory {definition_id: 1901 " + std::string(test.Unit) + "}"
                                 : "");
        // Each case uses the same key, unit and ability, so without this the first text would be
        // shown for all of them.
        _util->ClearCachedDescriptions();
        EXPECT_EQ(Describe("HITS"), test.Expected) << test.Unit;
        // Errors logged by a case are dropped, since this test judges the text alone.
        TakeErrors();
    }
}

TEST_F(AbilityDescription, ADescriptionIsKeptByItsKeyUntilTheCacheIsCleared) {
    SignIn("unit_inventory {definition_id: 1901 ability_level: 1 offense: 2}");
    EXPECT_EQ(Describe("HITS"), "Hits for 20");
    SignIn("unit_inventory {definition_id: 1901 ability_level: 3 offense: 2}");
    // Level 3 would give 30 times 2, but signing in again does not clear the cache, so the old 20
    // is still shown.
    EXPECT_EQ(Describe("HITS"), "Hits for 20");
    _util->ClearCachedDescriptions();
    EXPECT_EQ(Describe("HITS"), "Hits for 60");
}

// Abilities and spells share their texts, as every unit's strike does: a text kept for one ability or spell
// is never shown for another.
TEST_F(AbilityDescription, ADescriptionKeptForOneUnitOrSpellIsNotShownForAnother) {
    // The same key has to give three texts: 10 times 2 for the first unit, 10 times 5 for the
    // second, and 30 times 2 for the first unit's other ability. The cache must tell them apart by
    // unit and ability as well.
    _gamedata->SetGamedata(SampleGamedataWith(R"({unit: [
        {id: 1901, abilities: [{id: 0, balance_vars: [{values: [10], offense: true}]},
                               {id: 1, balance_vars: [{values: [30], offense: true}]}]},
        {id: 1902, abilities: [{id: 0, balance_vars: [{values: [10], offense: true}]}]}],
        spell: [{id: 3901, balance_vars: [{values: [1.5]}]}, {id: 3902, balance_vars: [{values: [4]}]}]})"));
    SignIn("unit_inventory {definition_id: 1901 offense: 2} unit_inventory {definition_id: 1902 offense: 5}");
    EXPECT_EQ(Describe("HITS"), "Hits for 20");
    _util->SetUnitAbilityDescription(_label, "HITS", 1902, 0);
    EXPECT_EQ(_label->Text(), "Hits for 50");
    // Asked again to show that the second unit's text did not replace the first one's.
    EXPECT_EQ(Describe("HITS"), "Hits for 20");
    EXPECT_EQ(Describe("HITS", 1), "Hits for 60");

    _util->SetSpellDescription(_label, "SPELL", 3901);
    EXPECT_EQ(_label->Text(), "Heals 1.5");
    _util->SetSpellDescription(_label, "SPELL", 3902);
    EXPECT_EQ(_label->Text(), "Heals 4");
}

TEST_F(AbilityDescription, OnlyTwentyVariablesAreFilledAndEachOneMoreIsLogged) {
    // Ability 1 has 22 variables. Slots 0 to 19 are filled, and variables 20 and 21 log one error
    // each.
    EXPECT_EQ(Describe("TWENTY", 1), "0, 19");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Unit [1901] abilityId [1] exceeds"),
                                                   testing::HasSubstr("Unit [1901] abilityId [1] exceeds")));
}

TEST_F(AbilityDescription, APlaceholderWithoutAVariableOfItsOwnShowsNothingOfAnEarlierDescription) {
    // Slot 3 was filled by the longer ability; this one has two variables, and must not show its number.
    EXPECT_EQ(Describe("TWENTY", 1), "0, 19");
    TakeErrors();
    // The 70 is 10 times the base offense of 7. Slot 3 is within the twenty, so an unused one is
    // empty text and not an error, unlike the {20} of BEYOND.
    EXPECT_EQ(Describe("SLOT_3"), "70 then ");
}

TEST_F(AbilityDescription, AFaultyTextOrAMissingAbilityShowsABlank) {
    for (const char* key : {"UNCLOSED", "BEYOND"}) {
        // A blank is a single space and not an empty text.
        EXPECT_EQ(Describe(key), " ") << key;
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(
                                      "Unit [1901] abilityId [0] ability description exception")));
    }
    // The unit has no ability 7, and the label must not keep the text of an earlier call.
    _util->SetUnitAbilityDescription(_label, "HITS", STRIKER, 7);
    EXPECT_EQ(_label->Text(), " ");
}

TEST_F(AbilityDescription, ASpellTakesTheValueOfItsLevelAndABattleAbilityIsFormattedEachTime) {
    _util->SetSpellDescription(_label, "SPELL", MENDER);
    // The spell is not owned yet, so the first value is used.
    EXPECT_EQ(_label->Text(), "Heals 1.5");
    SignIn("spell_inventory {definition_id: 3901 level: 2}");
    // The key and the spell stay the same, so the text for the first level would otherwise be
    // shown again.
    _util->ClearCachedDescriptions();
    _util->SetSpellDescription(_label, "SPELL", MENDER);
    EXPECT_EQ(_label->Text(), "Heals 2.5");

    Serverproto::BattleLib_Bootstrap::Ability ability;
    ability.set_desc_key("BOTH");
    // A battle ability brings its own values in the message, so neither the game data nor the
    // inventory is needed for them.
    ability.add_balance_vars(1);
    ability.add_balance_vars(2);
    _util->SetBattleAbilityDescription(_label, &ability);
    EXPECT_EQ(_label->Text(), "1 and 2");
    // Changes the second value from 2 to 5. The new number appears without clearing the cache, so
    // this text is not kept.
    ability.set_balance_vars(1, 5);
    _util->SetBattleAbilityDescription(_label, &ability);
    EXPECT_EQ(_label->Text(), "1 and 5");
    // A missing ability gives the same blank as a faulty text.
    _util->SetBattleAbilityDescription(_label, nullptr);
    EXPECT_EQ(_label->Text(), " ");
}

}  // namespace
}  // namespace Taviolo
