/*
 * Checks the sentences that a battle's restriction rules are turned into for the player. A test
 * writes a rule as a JSON fragment, Rule parses it into a gamedata record, and the utility builds
 * its text from that record, in one test together with a chosen squad. Plain then reduces the
 * colour markup so that a red part shows as a "!" in the expected string. The last test leaves the
 * wording aside and puts the gear tier colours through the rich text parser.
 */
#include "battle/services/battle_restriction_utility.h"

#include <gmock/gmock.h>

#include "engine/core/strings.h"
#include "engine/text/rich_text.h"
#include "player/model/player_domain_controller.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;

/// Over the real English texts, and a new player's collection.
class RestrictionTexts : public Journey {
protected:
    void SetUp() override { StartAtHome(); }

    // The fields land inside a list of exactly one record, so front() is that record. Empty fields
    // still give a record, one with nothing set, which is a different case from passing a null
    // rule.
    static const Gamedata::BattleRestriction* Rule(const std::string& fields) {
        return List(GamedataFromJson("{battle_restriction: [{" + fields + "}]}")->BattleRestriction())
            .front();
    }

    /// Drops the colours, but marks what is red with a "!".
    static std::string Plain(std::string text) {
        // The red opening tag has to become "!" and not be stripped with the others, as it is the
        // one trace of a missing item. "<color=#ff7a70>Morrel</color><br>" ends as "!Morrel" and a
        // line break. A colour that is not named here stays in the text and fails the comparison.
        text = Strings::Replace(Strings::Replace(text, "<br>", "\n"), "<color=#ff7a70>", "!");
        for (const char* tag : {"<color=#ffd45e>", "<color=#8be36f>", "</color>"}) {
            text = Strings::Replace(text, tag, "");
        }
        return text;
    }
};

TEST_F(RestrictionTexts, DescribeTheRulesAndMarkWhatTheCollectionLacks) {
    // Brindle is plain in the second row but marked in the third, where the same hero must also
    // pass the unit filter. In the fourth row the mark stands before the whole line, since it is
    // the count that is not reached and no single name.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"squad_requirement: {units: [1001, 1008]}, excluded_units: [1002]",
         "Required heroes: Brindle, !Morrel\nBarred: Tolla\n"},
        {"squad_requirement: {units: [1001]}, unit_filter: {level: 9, rarity: 2}",
         "Required heroes: !Brindle\nStars: 2+\nHero level: 9+\n"},
        {"squad_requirement: {required_unit_filters: [{unit_filter: {categories: [101]}, min_unit_count: 2}, "
         "{unit_filter: {categories: [101, 102], rarity: 7}, min_unit_count: 1}]}",
         "At least 2: Hero\n!At least 1: Hero, Villain, 7+ stars\n\n"},
        {"spell_filter: {level: 3}", "Spell level: 3+\n"},
    };
    for (const auto& [rule, text] : cases) {
        EXPECT_EQ(Plain(Get<BattleRestrictionUtility>()->GetRestrictionText(Rule(rule))), text) << rule;
    }
    EXPECT_EQ(Get<BattleRestrictionUtility>()->GetRestrictionText(nullptr), "");

    // The ids come from three places: the unit filter, the single required filter and the list of
    // required filters. The 0 is dropped, and ElementsAre checks the order as well as the
    // contents.
    EXPECT_THAT(BattleRestrictionUtility::GetAllRestrictedUnitCategoryIds(Rule(
                    "unit_filter: {categories: [0, 101]}, squad_requirement: {required_unit_filter: "
                    "{categories: [102]}, required_unit_filters: [{unit_filter: {categories: [111]}}]}")),
                ElementsAre(101, 102, 111));
    EXPECT_FALSE(BattleRestrictionUtility::GetGearTierColorString(13));
}

TEST_F(RestrictionTexts, FollowAChosenSquad) {
    const auto utility = Get<BattleRestrictionUtility>();
    // The null entry stands for an empty place in the squad. It must be passed over and not
    // counted, which is why one hero is reported below.
    const BattleRestrictionUtility::Units squad{Get<PlayerDomainController>()->GetUnit(Sample::BRINDLE),
                                                nullptr};
    const auto* rule = Rule(
        "requires_full_squad: true, unit_filter: {categories: [101, 102], level: 4}, squad_requirement: "
        "{units: [1001, 1002], required_spell_filters: [{spell_filter: {categories: [141], level: 2}, "
        "min_spell_count: 1}]}");

    // One hero of five, as the null is not counted, and no spells of two, as the spell list is
    // empty. Brindle is in the squad and stays plain, while Tolla is not and turns red.
    EXPECT_EQ(Plain(utility->GetSquadRequirementStatusText(squad, {}, rule)),
              "Requirements\nFull squad: !1/5 heroes !0/2 spells\nBrindle\n!Tolla\n"
              "Allowed heroes: Hero, Villain\nLevel 4+\nSky, Spell level 2+ spells: !0/1\n");
    // This text is built from the rule alone, without a squad, so nothing is marked and Tolla
    // reads the same as Brindle.
    EXPECT_EQ(Plain(utility->GetSquadFailsRestrictionText(rule)),
              "This battle calls for:\nFive heroes and two spells\n• Brindle • Tolla \n"
              "Spells (1): Sky, Spell level 2+\nHeroes (2): Hero, Villain, Level 4+\n");
    // A full squad as the sole demand gives no status text, not even the heading, though this
    // squad is four heroes short.
    EXPECT_EQ(utility->GetSquadRequirementStatusText(squad, {}, Rule("requires_full_squad: true")), "");
}

TEST_F(RestrictionTexts, WriteAFilterLineWithEitherSeparator) {
    using enum BattleRestrictionUtility::ListSeparatorType;
    const auto utility = Get<BattleRestrictionUtility>();
    struct Case {
        const char* filter;
        BattleRestrictionUtility::ListSeparatorType separator;
        const char* line;
    };
    // The separator goes between kinds of condition, while categories keep their comma with either
    // choice: "Hero, Villain" stays on one line under NewLine. Conditions that are not set leave
    // no separator behind.
    const Case unitCases[] = {
        {"{categories: [101, 102], rarity: 7}", LocalizedCharacter, "Hero, Villain, 7+ stars"},
        {"{categories: [101, 102], rarity: 7}", NewLine, "Hero, Villain\n7+ stars"},
        {"{categories: [101, 102]}", NewLine, "Hero, Villain"},
        {"{level: 9}", LocalizedCharacter, "Level 9+"},
        {"{rarity: 2, level: 3, gear_tier: 4}", LocalizedCharacter, "2+ stars, Level 3+, Gear tier 4+"},
        {"{rarity: 2, level: 3, gear_tier: 4}", NewLine, "2+ stars\nLevel 3+\nGear tier 4+"},
        {"{categories: []}", LocalizedCharacter, ""},
        {"{}", NewLine, ""},
    };
    for (const auto& [filter, separator, line] : unitCases) {
        // Whatever the builder already holds, the line starts without a separator.
        std::string builder = "At least 2: ";
        utility->BuildRequiredUnitFilterLine(Rule(std::string("unit_filter: ") + filter)->UnitFilter(),
                                             builder, separator);
        // A scoped enum has no stream output of its own, hence the cast in the failure message.
        EXPECT_EQ(builder, std::string("At least 2: ") + line) << filter << static_cast<int>(separator);
    }
    const Case spellCases[] = {
        {"{categories: [141], level: 2}", LocalizedCharacter, "Sky, Spell level 2+"},
        {"{categories: [141], level: 2}", NewLine, "Sky\nSpell level 2+"},
        {"{level: 5}", NewLine, "Spell level 5+"},
        {"{}", LocalizedCharacter, ""},
    };
    for (const auto& [filter, separator, line] : spellCases) {
        std::string builder;
        utility->BuildRequiredSpellFilterLine(Rule(std::string("spell_filter: ") + filter)->SpellFilter(),
                                              builder, separator);
        EXPECT_EQ(builder, line) << filter << static_cast<int>(separator);
    }
    std::string builder = "kept";
    // A null filter leaves the builder as it was, neither cleared nor given a separator.
    utility->BuildRequiredUnitFilterLine(nullptr, builder, NewLine);
    EXPECT_EQ(builder, "kept");
}

TEST_F(RestrictionTexts, KeepSpellCategoriesAndRequiredSpellFiltersApart) {
    // Category 141 stands in both filters on purpose: one says which spells may come, the other
    // how many must. Each has to end up in its own line.
    const auto lines = Get<BattleRestrictionUtility>()->GetRestrictions(
        Rule("spell_filter: {categories: [141]}, squad_requirement: {required_spell_filters: [{spell_filter: "
             "{categories: [141], level: 2}, min_spell_count: 1}]}"));
    ASSERT_TRUE(lines.AllowedSpellCategories && lines.RequiredSpellsFilter);
    EXPECT_EQ(Plain(lines.AllowedSpellCategories->Message), "Allowed spells: Sky");
    EXPECT_EQ(Plain(lines.RequiredSpellsFilter->Message), "!At least 1: Sky, Spell level 2+\n");
    // The level 2 belongs to the required filter, so it must not bring up the general spell level
    // label.
    EXPECT_FALSE(lines.RequiredUnit || lines.RequiredUnitFilter || lines.SpellLevelLabel || lines.FullSquad);

    const auto none = Get<BattleRestrictionUtility>()->GetRestrictions(nullptr);
    EXPECT_FALSE(none.RequiredUnit || none.ExcludedUnits || none.AllowedUnitCategories || none.GearTier);
}

// Each band of tiers has its colour, and every one is a colour that a text draws, so that the tag around the
// tier's name never shows as letters.
TEST_F(RestrictionTexts, ColourEachGearTier) {
    // The tiers are picked near the edges of the bands: 3 and 4 differ, 9 and 11 share a colour,
    // and 13 is the first without one.
    const std::pair<int64_t, std::optional<std::string_view>> cases[] = {
        {0, "#faf9f5"},  {3, "#b8e986"},  {4, "#4a90e2"},     {8, "#b94eff"},     {9, "#ffb008"},
        {11, "#ffb008"}, {12, "#ff8e8e"}, {13, std::nullopt}, {40, std::nullopt},
    };
    for (const auto& [tier, colour] : cases) {
        EXPECT_EQ(BattleRestrictionUtility::GetGearTierColorString(tier), colour) << tier;
    }
    TextStyle style;
    style.richText = true;
    for (int64_t tier = 0; tier < 13; ++tier) {
        // A tier without a colour would give the tag "<color=>" and a readable failure, where
        // reading an empty optional would be undefined.
        const std::string colour(BattleRestrictionUtility::GetGearTierColorString(tier).value_or(""));
        const RichText text = RichText::Parse("<color=" + colour + ">Gear tier</color>", style);
        EXPECT_EQ(text.PlainText(), "Gear tier") << colour;
        // The next line takes the first character, so an empty text has to end the test here.
        ASSERT_FALSE(text.characters.empty()) << colour;
        EXPECT_TRUE(text.styles.at(text.characters.front().style).color.has_value()) << colour;
    }
}

}  // namespace
}  // namespace Taviolo
