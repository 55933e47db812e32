#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle/model/battle_restriction_evaluator.h"
#include "framework/controls/label.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class SpellSorter;
class UnitSorter;

/// Puts a battle restriction into words. A null restriction has no lines.
class BattleRestrictionUtility final : public Object {
public:
    static constexpr std::string_view GEAR_TIER_0_COLOR = "#faf9f5";
    static constexpr std::string_view GEAR_TIER_1_COLOR = "#b8e986";
    static constexpr std::string_view GEAR_TIER_2_COLOR = "#b8e986";
    static constexpr std::string_view GEAR_TIER_3_COLOR = "#b8e986";
    static constexpr std::string_view GEAR_TIER_4_COLOR = "#4a90e2";
    static constexpr std::string_view GEAR_TIER_5_COLOR = "#4a90e2";
    static constexpr std::string_view GEAR_TIER_6_COLOR = "#b94eff";
    static constexpr std::string_view GEAR_TIER_7_COLOR = "#b94eff";
    static constexpr std::string_view GEAR_TIER_8_COLOR = "#b94eff";
    // The top tiers' colours are written in full: a colour short of a digit is no colour to the text, which
    // then shows its tag as letters.
    static constexpr std::string_view GEAR_TIER_9_COLOR = "#ffb008";
    static constexpr std::string_view GEAR_TIER_10_COLOR = "#ffb008";
    static constexpr std::string_view GEAR_TIER_11_COLOR = "#ffb008";
    static constexpr std::string_view GEAR_TIER_12_COLOR = "#ff8e8e";
    /// The colour of each gear tier, from tier 0 up.
    static constexpr std::array<std::string_view, 13> GEAR_TIER_COLORS{
        GEAR_TIER_0_COLOR,  GEAR_TIER_1_COLOR,  GEAR_TIER_2_COLOR, GEAR_TIER_3_COLOR, GEAR_TIER_4_COLOR,
        GEAR_TIER_5_COLOR,  GEAR_TIER_6_COLOR,  GEAR_TIER_7_COLOR, GEAR_TIER_8_COLOR, GEAR_TIER_9_COLOR,
        GEAR_TIER_10_COLOR, GEAR_TIER_11_COLOR, GEAR_TIER_12_COLOR};

    using Restriction = BattleRestrictionEvaluator::Restriction;
    using Units = BattleRestrictionEvaluator::Units;
    using Spells = BattleRestrictionEvaluator::Spells;

    /// A panel with a label for each kind of rule: `<RestrictionLabels record="RestrictionLabels"/>`.
    struct Labels {
        SERIALIZED(Ref<Label>, RequiredUnitsLabel);
        SERIALIZED(Ref<Label>, RequiredUnitFilterLabel);
        SERIALIZED(Ref<Label>, AllowedUnitCategoriesLabel);
        SERIALIZED(Ref<Label>, FullSquadLabel);
        SERIALIZED(Ref<Label>, RarityLabel);
        SERIALIZED(Ref<Label>, UnitLevelLabel);
        SERIALIZED(Ref<Label>, GearTierLabel);
        SERIALIZED(Ref<Label>, RequiredSpellsLabel);
        SERIALIZED(Ref<Label>, RequiredSpellFilterLabel);
        SERIALIZED(Ref<Label>, AllowedSpellCategoriesLabel);
        SERIALIZED(Ref<Label>, SpellLevelLabel);
        SERIALIZED(Ref<Label>, ExcludedUnitsLabel);
    };

    /// One finished line of a restriction.
    struct RestrictionStatus {
        explicit RestrictionStatus(std::string message) : Message(std::move(message)) {}

        /// Shows the label with the line in it.
        void CopyTo(const Ref<Label>& label) const;
        /// Appends the line and a line break.
        void CopyTo(std::string& builder) const;

        std::string Message;
    };
    /// None where the restriction has no rule of that kind.
    using OptionalStatus = std::optional<RestrictionStatus>;

    struct Restrictions {
        OptionalStatus RequiredUnit;
        OptionalStatus RequiredUnitFilter;
        OptionalStatus AllowedUnitCategories;
        OptionalStatus FullSquad;
        OptionalStatus Rarity;
        OptionalStatus UnitLevel;
        OptionalStatus GearTier;
        OptionalStatus RequiredSpells;
        OptionalStatus RequiredSpellsFilter;
        OptionalStatus AllowedSpellCategories;
        OptionalStatus SpellLevelLabel;
        OptionalStatus ExcludedUnits;
    };

    /// What goes between the minimums of a filter line.
    enum class ListSeparatorType : int32_t {
        LocalizedCharacter = 0,
        NewLine = 1,
    };

    // The rules, with those marked that the player's collection cannot meet.
    Restrictions GetRestrictions(Restriction restriction) const;
    void SetLabelText(const Labels& labels, Restriction restriction) const;

    /// The units and spells that a battle's rules allow, of all that can be had, each sorted as the player's
    /// collection is: all of them where there are no rules.
    struct Allowed {
        std::vector<const Gamedata::Unit*> Units;
        std::vector<const Gamedata::Spell*> Spells;
    };
    /// A battle tier's rules as its row shows them: in words on the labels, with their headers shown exactly
    /// where there are rules; gives what they allow, for the row's lists of units and spells.
    Allowed ShowTierRules(const Labels& labels, const std::vector<Ref<SceneObject>>& headers,
                          Restriction restriction, const UnitSorter& unitSorter,
                          const SpellSorter& spellSorter) const;
    std::string GetRestrictionText(Restriction restriction) const;

    /// All that a squad must have, whether it has it or not.
    std::string GetSquadFailsRestrictionText(Restriction restriction) const;
    /// How far a squad, whose empty slots are null, meets each rule. Empty when there is nothing to show.
    std::string GetSquadRequirementStatusText(const Units& units, const Spells& spells,
                                              Restriction restriction) const;

    static std::set<uint64_t> GetAllRestrictedUnitCategoryIds(Restriction restriction);
    /// None for a tier without a colour.
    static std::optional<std::string_view> GetGearTierColorString(int64_t gearTierLevel);

    /// Appends the filter's categories, then its minimums, each set apart by a separator of the given type.
    void BuildRequiredUnitFilterLine(const Gamedata::UnitFilter* requiredUnitFilter,
                                     std::string& stringBuilder, ListSeparatorType listSeparatorType) const;
    void BuildRequiredSpellFilterLine(const Gamedata::SpellFilter* requiredSpellFilter,
                                      std::string& stringBuilder, ListSeparatorType listSeparatorType) const;

private:
    using Names = std::vector<std::string>;

    void AddSeparator(std::string& stringBuilder, ListSeparatorType type) const;

    void DescribeUnitRules(Restriction restriction, Restrictions& lines) const;
    void DescribeSpellRules(Restriction restriction, Restrictions& lines) const;
    std::string UnitStatusText(const Units& units, Restriction restriction) const;
    std::string SpellStatusText(const Spells& spells, Restriction restriction) const;

    /// The names of those that the game data has.
    Names UnitNames(Gamedata::ListView<uint64_t> ids) const;
    Names SpellNames(Gamedata::ListView<uint64_t> ids) const;
    Names CategoryNames(const Gamedata::UnitFilter* filter) const;
    Names CategoryNames(const Gamedata::SpellFilter* filter) const;
    Names Minimums(const Gamedata::UnitFilter* filter) const;
    Names Minimums(const Gamedata::SpellFilter* filter) const;
    /// The filter line, through the second builder.
    std::string FilterLine(const Gamedata::UnitFilter* filter) const;
    std::string FilterLine(const Gamedata::SpellFilter* filter) const;
    /// Appends a row of a required filter to the first builder.
    template <class Filter>
    void AppendRequiredFilterRow(int eligible, uint32_t required, const Filter* filter) const;
    void AppendMinimum(std::string& stringBuilder, size_t lineStart, ListSeparatorType type,
                       std::string_view key, uint32_t minimum) const;
    std::string FullSquadLine(std::string_view unitsKey, int units, int spells) const;
    std::string MarkedName(const std::string& name, bool passes) const;
    std::string MemberStatus(const std::string& name, bool isInSquad) const;
    OptionalStatus ListLine(std::string_view titleKey, const Names& names) const;
    OptionalStatus MinimumLine(std::string_view key, uint32_t minimum) const;

    Inject<LocalizationManager> _lm{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    // Reused by every call; an instance builds one text at a time.
    mutable std::string _stringBuilder;
    mutable std::string _stringBuilder2;
};

}  // namespace Taviolo
