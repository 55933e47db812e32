#include "battle/services/battle_restriction_utility.h"

#include <gmock/gmock.h>

#include "engine/core/strings.h"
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

    static const Gamedata::BattleRestriction* Rule(const std::string& fields) {
        return List(GamedataFromJson("{battle_restriction: [{" + fields + "}]}")->BattleRestriction())
            .front();
    }

    /// Drops the colours, but marks what is red with a "!".
    static std::string Plain(std::string text) {
        text = Strings::Replace(Strings::Replace(text, "<br>", "\n"), "<color=#ff7a70>", "!");
        for (const char* tag : {"<color=#ffd45e>", "<color=#8be36f>", "</color>"}) {
            text = Strings::Replace(text, tag, "");
        }
        return text;
    }
};

TEST_F(RestrictionTexts, DescribeTheRulesAndMarkWhatTheCollectionLacks) {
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

    EXPECT_THAT(BattleRestrictionUtility::GetAllRestrictedUnitCategoryIds(Rule(
                    "unit_filter: {categories: [0, 101]}, squad_requirement: {required_unit_filter: "
                    "{categories: [102]}, required_unit_filters: [{unit_filter: {categories: [111]}}]}")),
                ElementsAre(101, 102, 111));
    EXPECT_FALSE(BattleRestrictionUtility::GetGearTierColorString(13));
}

TEST_F(RestrictionTexts, FollowAChosenSquad) {
    const auto utility = Get<BattleRestrictionUtility>();
    const BattleRestrictionUtility::Units squad{Get<PlayerDomainController>()->GetUnit(Sample::BRINDLE),
                                                nullptr};
    const auto* rule = Rule(
        "requires_full_squad: true, unit_filter: {categories: [101, 102], level: 4}, squad_requirement: "
        "{units: [1001, 1002], required_spell_filters: [{spell_filter: {categories: [141], level: 2}, "
        "min_spell_count: 1}]}");

    EXPECT_EQ(Plain(utility->GetSquadRequirementStatusText(squad, {}, rule)),
              "Requirements\nFull squad: !1/5 heroes !0/2 spells\nBrindle\n!Tolla\n"
              "Allowed heroes: Hero, Villain\nLevel 4+\nSky, Spell level 2+ spells: !0/1\n");
    EXPECT_EQ(Plain(utility->GetSquadFailsRestrictionText(rule)),
              "This battle calls for:\nFive heroes and two spells\n• Brindle • Tolla \n"
              "Spells (1): Sky, Spell level 2+\nHeroes (2): Hero, Villain, Level 4+\n");
    EXPECT_EQ(utility->GetSquadRequirementStatusText(squad, {}, Rule("requires_full_squad: true")), "");
}

}  // namespace
}  // namespace Taviolo
