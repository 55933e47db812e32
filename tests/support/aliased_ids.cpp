/*
 * Builds battle results that each name a unit by an id the caller picks, and takes snapshots of a
 * unit to compare around them. A test runs an entry's `Add` on a `BattleUpdate` and holds the
 * `UnitLook` from before the result against the one from after it. With an id from `AliasOf`, such
 * as 259 for unit 3 (0x103, low byte 3), the two should be equal, and `PrintTo` words them where
 * they are not.
 */
#include "support/aliased_ids.h"

#include "battle/stage/battle_unit.h"

namespace Taviolo {

namespace {

constexpr uint32_t UNIT_SOURCE = 1;

}  // namespace

// The table is built on the first call and shared by every later one, so the reference stays good
// until the program ends. The entries capture nothing and can be used in any order. Most append to
// a repeated field, but "turn start" fills a single one: used twice on the same result, it keeps
// only the last id.
const std::vector<UnitNamingRecord>& UnitNamingRecords() {
    static const std::vector<UnitNamingRecord> records{
        {"death", [](BattleUpdate& result, uint32_t id, uint64_t) { result.add_deaths(id); }},
        {"flight", [](BattleUpdate& result, uint32_t id, uint64_t) { result.add_fleeing_units(id); }},
        {"damage",
         [](BattleUpdate& result, uint32_t id, uint64_t) {
             BattleUpdate::Damage& damage = *result.add_damage();
             damage.set_unit_id(id);
             damage.set_amount(40);
         }},
        {"health",
         [](BattleUpdate& result, uint32_t id, uint64_t) {
             BattleUpdate::UnitHealth& health = *result.add_health();
             health.set_unit_id(id);
             health.set_health_percent(0.1f);
             health.set_apply_immediate(true);
         }},
        {"decay",
         [](BattleUpdate& result, uint32_t id, uint64_t) {
             BattleUpdate::UnitHpDecay& decay = *result.add_hp_decay();
             decay.set_unit_id(id);
             decay.set_hp_decay(50);
         }},
        {"position",
         [](BattleUpdate& result, uint32_t id, uint64_t) {
             BattleUpdate::UnitPosition& position = *result.add_positions();
             position.set_unit_id(id);
             position.set_x(9.0f);
             position.set_y(9.0f);
             position.set_teleport(true);
         }},
        {"auto-attack target",
         [](BattleUpdate& result, uint32_t id, uint64_t) {
             BattleUpdate::AutoAttackTargetChange& change = *result.add_auto_attack_target_changes();
             change.set_unit_id(id);
             // The target is the same id as the unit, so neither end of the change names a unit
             // that fits in a byte.
             change.set_target_unit_id(id);
         }},
        {"visibility",
         [](BattleUpdate& result, uint32_t id, uint64_t) {
             BattleUpdate::UnitVisible& visibility = *result.add_unit_visibilities();
             visibility.set_unit_id(id);
             visibility.set_visible(false);
         }},
        {"effects",
         [](BattleUpdate& result, uint32_t id, uint64_t) {
             BattleUpdate::UnitEffects& effects = *result.add_unit_effects();
             effects.set_unit_id(id);
             effects.add_effects()->set_icon_type(1);
         }},
        {"cast start",
         [](BattleUpdate& result, uint32_t id, uint64_t) {
             BattleUpdate::CastStart& cast = *result.add_cast_starts();
             cast.set_source_type(UNIT_SOURCE);
             cast.set_source_id(id);
             cast.set_ability_id(1);
             // The cast takes the unit's id as its own too, so casts added for different ids stay
             // distinct within one result.
             cast.set_cast_id(id);
         }},
        {"turn start", [](BattleUpdate& result, uint32_t id,
                          uint64_t) { result.mutable_unit_turn_started()->set_unit_id(id); }},
        {"turn order",
         [](BattleUpdate& result, uint32_t id, uint64_t) {
             BattleUpdate::UnitTurnInfo& info = *result.add_unit_turn_info();
             info.set_unit_id(id);
             info.set_turn_order(0);
         }},
        {"visual on unit",
         [](BattleUpdate& result, uint32_t id, uint64_t visualId) {
             BattleUpdate::VisualOnUnit& visual = *result.add_visuals_on_units();
             // Only this entry and the camera's use `visualId`; the others ignore it.
             visual.set_visual_id(visualId);
             visual.set_caster_unit_id(id);
             visual.set_target_unit_id(id);
         }},
        {"ability camera",
         [](BattleUpdate& result, uint32_t id, uint64_t visualId) {
             BattleUpdate::AbilityCamera& camera = *result.add_ability_cameras();
             camera.set_visual_id(visualId);
             camera.set_duration(1.0f);
             camera.set_source_unit_id(id);
             camera.set_target_unit_id(id);
         }},
        {"hud element",
         [](BattleUpdate& result, uint32_t id, uint64_t) {
             BattleUpdate::HudElementData& element = *result.add_hudelementchanges();
             element.set_unit_id(id);
             element.set_spawn(true);
         }},
    };
    return records;
}

// The unit must have its scene object, which is read unchecked. `IsActiveSelf` tells the unit's
// own switch, so a hidden parent does not count as hidden here. The target is kept as a bare
// pointer, compared by identity and not owned.
UnitLook UnitLook::Of(const BattleUnit& unit) {
    const Vector3 position = unit.Position();
    return {.IsAlive = unit.IsAlive(),
            .IsShown = unit.GetSceneObject()->IsActiveSelf(),
            .X = position.x,
            .Z = position.z,
            .EffectCount = unit.Effects().size(),
            .AutoAttackTarget = unit.AutoAttackTarget().Get(),
            .IsCasting = unit.CurrentAbility().has_value()};
}

// Says only whether there is a target, so two looks that differ just in which target they hold
// print alike though they compare unequal.
void PrintTo(const UnitLook& look, std::ostream* out) {
    *out << (look.IsAlive ? "alive" : "dead") << (look.IsShown ? ", shown" : ", hidden") << ", at (" << look.X
         << ", " << look.Z << "), " << look.EffectCount << " effects, "
         << (look.AutoAttackTarget ? "a target" : "no target") << (look.IsCasting ? ", casting" : "");
}

}  // namespace Taviolo
