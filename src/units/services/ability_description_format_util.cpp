/*
 * Fills a label with the localized text of an ability or spell, its placeholders replaced by
 * balance variables. The unit and spell calls look up the definition and the player's own copy,
 * use its level to pick from each variable's values, and keep the finished text under a key that
 * includes the ids. Battle abilities bring their values along and are formatted at each call. All
 * three go through Describe, which logs and blanks a text with a bad placeholder, while the
 * upgrade preview returns no text for one.
 */
#include "units/services/ability_description_format_util.h"

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "framework/controls/label.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/owned_records.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {
namespace {

/// Keeps the label's line, which the empty text would not.
constexpr const char* NO_DESCRIPTION = " ";

/// The variable at a level, scaled by each stat that it names. A unit that is not owned has its base stats.
float GetBalanceVarValue(const Gamedata::UnitAbilityLevelBalanceVar& variable, int64_t levelIndex,
                         const Message<Serverproto::Unit>& unit, const Gamedata::UnitStats& base) {
    float value = List(variable.Values()).AtOrDefault(levelIndex);
    const auto scale = [&](bool isNamed, auto ownedStat, auto baseStat) {
        // Named stats multiply one after another: a value of 0.5 that names offense and speed, at
        // 200 and 100, gives 0.5 * 200 * 100 = 10000. One that names no stat stays 0.5.
        if (isNamed) {
            value *= unit ? static_cast<float>(std::invoke(ownedStat, *unit)) : static_cast<float>(baseStat);
        }
    };
    using Serverproto::Unit;
    scale(variable.Offense(), &Unit::offense, base.Offense());
    scale(variable.Defense(), &Unit::defense, base.Defense());
    scale(variable.Health(), &Unit::health, base.Health());
    scale(variable.Recovery(), &Unit::recovery, base.Recovery());
    scale(variable.CritChance(), &Unit::crit_chance, base.CritChance());
    scale(variable.CritPower(), &Unit::crit_power, base.CritPower());
    scale(variable.Speed(), &Unit::speed, base.Speed());
    scale(variable.Potency(), &Unit::potency, base.Potency());
    scale(variable.Tenacity(), &Unit::tenacity, base.Tenacity());
    scale(variable.Accuracy(), &Unit::accuracy, base.Accuracy());
    scale(variable.Evasion(), &Unit::evasion, base.Evasion());
    return value;
}

/// `Format` leaves a placeholder that it cannot fill as it is, so any brace but an escaped one is a fault.
bool HasBadPlaceholder(std::string_view pattern, std::span<const FormatArg> tokens) {
    // Escaped braces are taken out first, or the search would count them as faults: "{{x}}"
    // becomes "x" and passes, while "{3}" with two tokens is left standing and fails.
    const std::string withoutEscapes = Strings::Replace(Strings::Replace(pattern, "{{", ""), "}}", "");
    return FormatList(withoutEscapes, tokens).find_first_of("{}") != std::string::npos;
}

}  // namespace

void AbilityDescriptionFormatUtil::SetUnitAbilityDescription(const Ref<Label>& label,
                                                             std::string_view descriptionKey, uint64_t unitId,
                                                             int abilityId) {
    const Gamedata::Unit* unitDef = _gamedataDC->GetUnitDefinition(unitId);
    const auto* ability =
        unitDef != nullptr ? GamedataExtensions::GetAbilityById(unitDef, abilityId) : nullptr;
    // An unknown unit and an ability that the unit does not have both end here, before anything is
    // cached.
    if (ability == nullptr) {
        label->SetText(NO_DESCRIPTION);
        return;
    }
    // Abilities and spells share their texts, as every strike does: a text is kept for each ability of each
    // unit, and for each spell, or one's numbers would show as another's, as the screens cycle through them.
    const std::string cacheKey = Format("{0}|unit {1} ability {2}", descriptionKey, unitId, abilityId);
    if (ShowCached(*label, cacheKey)) {
        return;
    }
    const Message<Serverproto::Unit> unit = _playerDC->GetUnit(unitId);
    const auto level = static_cast<int64_t>(unit ? Serverproto::GetAbilityLevel(*unit, ability) : 0);
    const auto values = Lists::Transform(List(ability->BalanceVars()), [&](const auto* variable) {
        // Levels count from 1 and values from 0, so level 3 reads index 2. Level 0, as for a unit
        // that is not owned, is held at index 0 and shows the first value.
        return GetBalanceVarValue(*variable, std::max<int64_t>(level - 1, 0), unit,
                                  OrEmpty(unitDef->BaseStats()));
    });
    const std::string subject = Format("Unit [{0}] abilityId [{1}]", unitId, abilityId);
    const std::string text = Describe(descriptionKey, values, subject, "ability description");
    _cachedDescriptions.emplace(cacheKey, text);
    label->SetText(text);
}

void AbilityDescriptionFormatUtil::SetSpellDescription(const Ref<Label>& label,
                                                       std::string_view descriptionKey, uint64_t spellId) {
    const Gamedata::Spell* spellDef = _gamedataDC->GetSpellDefinition(spellId);
    const std::string cacheKey = Format("{0}|spell {1}", descriptionKey, spellId);
    if (ShowCached(*label, cacheKey)) {
        return;
    }
    const Message<Serverproto::Spell> spell = _playerDC->GetSpell(spellId);
    // Level 4 reads index 3, and a spell that the player does not have reads index 0. Unlike an
    // ability's variables, these values are not scaled by stats.
    const auto levelIndex = static_cast<int64_t>(spell ? spell->level() - 1 : 0);
    const auto values = Lists::Transform(List(OrEmpty(spellDef).BalanceVars()), [&](const auto* variable) {
        return List(variable->Values()).AtOrDefault(levelIndex);
    });
    const std::string text = Describe(descriptionKey, values, Format("Spell [{0}]", spellId), "description");
    _cachedDescriptions.emplace(cacheKey, text);
    label->SetText(text);
}

void AbilityDescriptionFormatUtil::SetBattleAbilityDescription(
    const Ref<Label>& label, const Serverproto::BattleLib_Bootstrap::Ability* ability) {
    if (ability == nullptr) {
        label->SetText(NO_DESCRIPTION);
        return;
    }
    // The values come with the ability itself, so no definition, level or stat is looked up, and
    // the text is not cached.
    label->SetText(Describe(ability->desc_key(), Lists::ToVector(ability->balance_vars()),
                            Format("Ability [{0}]", ability->desc_key()), "ability description"));
}

std::optional<std::string> AbilityDescriptionFormatUtil::FormatPreviewUpgradeDescription(
    std::string_view previewKey, std::span<const float> previewVars) const {
    if (previewKey.empty()) {
        return std::string();
    }
    const std::string pattern = _lm->Localize(previewKey);
    if (previewVars.empty()) {
        // Returned as it stands, without formatting or a check of its placeholders.
        return pattern;
    }
    // There are only as many tokens as variables, without the empty slots that Describe adds: with
    // two variables, a "{2}" rejects the whole text instead of showing nothing.
    std::vector<FormatArg> tokens(previewVars.begin(), previewVars.end());
    if (HasBadPlaceholder(pattern, tokens)) {
        return std::nullopt;
    }
    return FormatList(pattern, tokens);
}

bool AbilityDescriptionFormatUtil::ShowCached(Label& label, std::string_view descriptionKey) const {
    // Callers pass the full cache key, ids included, not the bare text key. The label is touched
    // only on a hit.
    const auto cached = _cachedDescriptions.find(descriptionKey);
    if (cached != _cachedDescriptions.end()) {
        label.SetText(cached->second);
    }
    return cached != _cachedDescriptions.end();
}

std::string AbilityDescriptionFormatUtil::Describe(std::string_view descriptionKey,
                                                   const std::vector<float>& values,
                                                   const std::string& subject, std::string_view kindOfText) {
    // Every description starts from empty slots: a placeholder that this ability has no variable for shows
    // nothing, rather than a number left behind by whichever description was formatted before it.
    std::vector<FormatArg> tokens(MAX_BALANCE_VAR_TOKENS, FormatArg(""));
    // Position links the two: the first variable fills {0}, the second {1}. A variable beyond the
    // slots is logged and dropped, and the text is still made from the rest.
    for (size_t index = 0; index < values.size(); ++index) {
        if (index < tokens.size()) {
            tokens[index] = values[index];
        } else {
            Log::Error(LogCategory::Common, "{0} exceeds balance var token count {1}", subject,
                       MAX_BALANCE_VAR_TOKENS);
        }
    }
    const std::string pattern = _lm->Localize(descriptionKey);
    if (HasBadPlaceholder(pattern, tokens)) {
        Log::Error(LogCategory::Common, "{0} {1} exception [Bad placeholder in: {2}]", subject, kindOfText,
                   pattern);
        // The unit and spell calls cache this blank like any other text, so a later hit on the
        // same key skips Describe and does not log the fault again.
        return NO_DESCRIPTION;
    }
    return FormatList(pattern, tokens);
}

}  // namespace Taviolo
