/*
 * Fills the stat popup from a server message or from a definition record. Each SetUnit overload
 * writes its values into _stats and the labels that differ, then calls SetCommon for the rest,
 * which also gives the scroll list its row count. The list asks for its rows through BindRow,
 * which reads _stats. Names, descriptions, icons and number types are set once when the asset
 * loads; afterwards only StatValue changes.
 */
#include "units/stats/unit_stats_view.h"

#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "units/model/unit_stats_actions.h"
#include "units/widgets/unit_role_detail_controller.h"

namespace Taviolo {

REGISTER_VIEW(UnitStatsView);

namespace {

using NumberType = UnitStatListItem::DData::NumberType;

/// The rows in the order of the list.
enum StatRow : size_t {
    Offense,
    Defense,
    Health,
    Recovery,
    CritChance,
    CritPower,
    Speed,
    Potency,
    Tenacity,
    Accuracy,
    Evasion,
};

// The fixed part of one row. Texture is a pointer to a member and not a sprite, because the table
// is a compile-time constant while the sprites belong to each view's own fields; it is resolved
// with fields.*row.Texture.
struct StatRowDefinition {
    std::string_view NameKey;
    std::string_view DescriptionKey;
    NumberType Type;
    Ref<Sprite> UnitStatsView::SerializedFields::* Texture;
};

using Fields = UnitStatsView::SerializedFields;

// Position alone ties a row to its number: the entry at index 4, crit chance, shows values[4] of
// either SetUnit overload. Adding or moving a stat means changing this table and both value arrays
// alike. The array bound rejects a surplus entry at compile time, but a forgotten one would be
// zero-filled without an error, with empty keys and a null texture member.
constexpr StatRowDefinition STAT_ROWS[UnitStatsView::STAT_COUNT] = {
    {"UNIT_STAT_OFFENSE", "UNIT_STAT_OFFENSE_DESC", NumberType::Integer, &Fields::OffenseTexture},
    {"UNIT_STAT_DEFENSE", "UNIT_STAT_DEFENSE_DESC", NumberType::Integer, &Fields::DefenseTexture},
    {"UNIT_STAT_HEALTH", "UNIT_STAT_HEALTH_DESC", NumberType::Integer, &Fields::HealthTexture},
    {"UNIT_STAT_RECOVERY", "UNIT_STAT_RECOVERY_DESC", NumberType::Integer, &Fields::RecoveryTexture},
    {"UNIT_STAT_CRIT_CHANCE", "UNIT_STAT_CRIT_CHANCE_DESC", NumberType::Percentage,
     &Fields::CritChanceTexture},
    {"UNIT_STAT_CRIT_POWER", "UNIT_STAT_CRIT_POWER_DESC", NumberType::Percentage, &Fields::CritPowerTexture},
    {"UNIT_STAT_SPEED", "UNIT_STAT_SPEED_DESC", NumberType::Integer, &Fields::SpeedTexture},
    {"UNIT_STAT_POTENCY", "UNIT_STAT_POTENCY_DESC", NumberType::Percentage, &Fields::PotencyTexture},
    {"UNIT_STAT_TENACITY", "UNIT_STAT_TENACITY_DESC", NumberType::Percentage, &Fields::TenacityTexture},
    {"UNIT_STAT_ACCURACY", "UNIT_STAT_ACCURACY_DESC", NumberType::Percentage, &Fields::AccuracyTexture},
    {"UNIT_STAT_EVASION", "UNIT_STAT_EVASION_DESC", NumberType::Percentage, &Fields::EvasionTexture},
};

}  // namespace

void UnitStatsView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // The list learns here how to create and bind rows, and gets its count only in SetCommon, when
    // there are values to show.
    fields.StatsScrollRect->Initialize<UnitStatListItem>({this, &UnitStatsView::BindRow},
                                                         {this, &UnitStatsView::InitializeRow});
    for (size_t index = 0; index < STAT_COUNT; ++index) {
        const StatRowDefinition& row = STAT_ROWS[index];
        // This replaces the whole entry, its StatValue included, so SetUnit has to come after the
        // asset is loaded. The controller keeps that order by filling the view from the LoadView
        // callback.
        _stats[index] = UnitStatListItem::DData(_lm->Localize(row.NameKey), _lm->Localize(row.DescriptionKey),
                                                fields.*row.Texture, row.Type);
    }
    fields.RolePressHandler->OnPress.Add({this, &UnitStatsView::RolePressed});
}

// Undoes ViewAssetLoaded while the fields are still in use by this class, and leaves the base
// class for last.
void UnitStatsView::ViewShuttingDown() {
    SerializedFields& fields = Fields();
    fields.RolePressHandler->OnPress.Clear();
    fields.StatsScrollRect->Shutdown();
    APopupView::ViewShuttingDown();
}

void UnitStatsView::SetUnit(const Serverproto::Unit& unit) {
    // Must follow the order of STAT_ROWS. The casts bring the message's number types to the one
    // type the rows take.
    const double values[STAT_COUNT] = {
        static_cast<double>(unit.offense()),     static_cast<double>(unit.defense()),
        static_cast<double>(unit.health()),      static_cast<double>(unit.recovery()),
        static_cast<double>(unit.crit_chance()), static_cast<double>(unit.crit_power()),
        static_cast<double>(unit.speed()),       static_cast<double>(unit.potency()),
        static_cast<double>(unit.tenacity()),    static_cast<double>(unit.accuracy()),
        static_cast<double>(unit.evasion()),
    };
    for (size_t index = 0; index < STAT_COUNT; ++index) {
        _stats[index].StatValue = values[index];
    }
    SerializedFields& fields = Fields();
    fields.UnitRarityWidget->SetRarity(unit.rarity());
    TextUtil::SetNumber(fields.UnitPowerLabel, unit.power_rating());
    fields.LevelLabel->SetText(_lm->Localize("UNIT_DETAILS_LEVEL", unit.level()));
    fields.GearColorImage->SetColor(_gamedataDC->GetGearTierColor(unit.gear_tier()));
    // The definition comes from the message's own id. The message goes along with it, as the name
    // and the icon are chosen from both.
    SetCommon(_gamedataDC->GetUnitDefinition(unit.definition_id()), &unit);
}

void UnitStatsView::SetUnit(const Gamedata::Unit* unitDef) {
    // OrEmpty is applied twice because either the definition or its base stats may be absent; the
    // rows then show an empty record's values.
    const Gamedata::UnitStats& stats = OrEmpty(OrEmpty(unitDef).BaseStats());
    const double values[STAT_COUNT] = {
        static_cast<double>(stats.Offense()),    static_cast<double>(stats.Defense()),
        static_cast<double>(stats.Health()),     static_cast<double>(stats.Recovery()),
        static_cast<double>(stats.CritChance()), static_cast<double>(stats.CritPower()),
        static_cast<double>(stats.Speed()),      static_cast<double>(stats.Potency()),
        static_cast<double>(stats.Tenacity()),   static_cast<double>(stats.Accuracy()),
        static_cast<double>(stats.Evasion()),
    };
    for (size_t index = 0; index < STAT_COUNT; ++index) {
        _stats[index].StatValue = values[index];
    }
    SerializedFields& fields = Fields();
    // Held at 0 before the cast to unsigned: an unlock rarity of -1 would otherwise turn into
    // 18446744073709551615 stars.
    fields.UnitRarityWidget->SetRarity(static_cast<uint64_t>(std::max(OrEmpty(unitDef).UnlockRarity(), 0)));
    // Without a player's record there is no power, level or gear tier to read, so the popup shows
    // 0, 1 and 1.
    TextUtil::SetNumber(fields.UnitPowerLabel, 0);
    fields.LevelLabel->SetText(_lm->Localize("UNIT_DETAILS_LEVEL", 1));
    fields.GearColorImage->SetColor(_gamedataDC->GetGearTierColor(1));
    SetCommon(unitDef, nullptr);
}

void UnitStatsView::SetCommon(const Gamedata::Unit* unitDef, const Serverproto::Unit* unit) {
    SerializedFields& fields = Fields();
    // Kept for RolePressed, which runs later with no unit at hand.
    _unitDefinitionId = OrEmpty(unitDef).Id();
    fields.UnitNameLabel->SetText(_lm->Localize(GamedataExtensions::GetNameKey(unitDef, unit)));
    // Comes after the overloads have written _stats, so rows bound from here on read the new
    // unit's values.
    fields.StatsScrollRect->SetDataCount(static_cast<int>(STAT_COUNT));
    AssetUtil::LoadTextureAssetIntoRawImage(GamedataExtensions::GetIcon(unitDef, unit), _assetRegistry,
                                            fields.UnitImage, 1.0f, nullptr, true);

    // The text stays empty for a null definition or one without categories, and setting it then
    // clears what an earlier unit left in the label.
    std::string categories;
    if (unitDef != nullptr && unitDef->Categories() != nullptr) {
        const std::string separator = _lm->Localize("LIST_SEPARATOR");
        for (const uint64_t categoryId : *unitDef->Categories()) {
            const Gamedata::UnitCategory* category = _gamedataDC->GetUnitCategory(categoryId);
            if (category == nullptr) {
                continue;
            }
            // The separator is tied to the text so far and not to the position in the list, so a
            // skipped category leaves no gap: for A, an unknown id and B, the label reads A,
            // separator, B.
            if (!categories.empty()) {
                categories += separator;
            }
            categories += _lm->Localize(Str(category->NameKey()));
        }
    }
    fields.CategoriesLabel->SetText(categories);
    UnitRoleDetailView::ShowRole(_gamedataDC->GetUnitRole(unitDef), *fields.UnitRoleSpriteLookup, *_lm,
                                 *fields.RoleIcon, *fields.RoleLabel);
}

void UnitStatsView::InitializeRow(const Ref<UnitStatListItem>& row) {
    row->Initialize(WidgetDependencies());
}

void UnitStatsView::BindRow(const Ref<UnitStatListItem>& row, int index) {
    // An index outside 0 to 10 leaves the row as it was.
    if (index >= 0 && static_cast<size_t>(index) < STAT_COUNT) {
        row->SetStatData(_stats[static_cast<size_t>(index)]);
    }
}

void UnitStatsView::RolePressed() {
    // Sends the id stored by the last SetCommon, which is 0 before any unit was set.
    _dispatchSystem->Dispatch(DUnitRoleDetailAction{_unitDefinitionId});
}

}  // namespace Taviolo
