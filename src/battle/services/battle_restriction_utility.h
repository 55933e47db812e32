#pragma once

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

/// Puts a battle restriction into words. A null restriction has no lines.
class BattleRestrictionUtility final : public Object {
public:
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

    /// None where the restriction has no rule of that kind.
    using RestrictionStatus = std::optional<std::string>;

    struct Restrictions {
        RestrictionStatus RequiredUnit;
        RestrictionStatus ExcludedUnits;
        RestrictionStatus RequiredUnitFilter;
        RestrictionStatus AllowedUnitCategories;
        RestrictionStatus FullSquad;
        RestrictionStatus Rarity;
        RestrictionStatus UnitLevel;
        RestrictionStatus GearTier;
        RestrictionStatus RequiredSpells;
        RestrictionStatus RequiredSpellsFilter;
        RestrictionStatus AllowedSpellCategories;
        RestrictionStatus SpellLevelLabel;
    };

    // The rules, with those marked that the player's collection cannot meet.
    Restrictions GetRestrictions(Restriction restriction) const;
    void SetLabelText(const Labels& labels, Restriction restriction) const;
    std::string GetRestrictionText(Restriction restriction) const;

    /// All that a squad must have, whether it has it or not.
    std::string GetSquadFailsRestrictionText(Restriction restriction) const;
    /// How far a squad, whose empty slots are null, meets each rule. Empty when there is nothing to show.
    std::string GetSquadRequirementStatusText(const Units& units, const Spells& spells,
                                              Restriction restriction) const;

    static std::set<uint64_t> GetAllRestrictedUnitCategoryIds(Restriction restriction);
    /// None for a tier without a colour.
    static std::optional<std::string_view> GetGearTierColorString(int64_t gearTierLevel);

private:
    using Names = std::vector<std::string>;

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
    template <class Filter>
    std::string FilterLine(const Filter* filter) const;
    std::string RequiredFilterRow(int eligible, uint32_t required, const std::string& filterLine) const;
    std::string FullSquadLine(std::string_view unitsKey, int units, int spells) const;
    std::string MarkedName(const std::string& name, bool passes) const;
    std::string MemberStatus(const std::string& name, bool isInSquad) const;
    RestrictionStatus ListLine(std::string_view titleKey, const Names& names) const;
    RestrictionStatus MinimumLine(std::string_view key, uint32_t minimum) const;

    Inject<LocalizationManager> _lm{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
};

}  // namespace Taviolo
