// How a `Skirmish` judges, chooses and plays casts.

#include <cmath>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "sandbox/battle/skirmish.h"

namespace Taviolo::Sandbox {

namespace {

// The beats of a cast.
constexpr float WIND_UP_S = 0.3f;
constexpr float IMPACT_S = 0.6f;
constexpr float DEATH_S = 0.15f;
constexpr float RECOVERY_S = 0.5f;
// Runs from the end of the wind-up to the cast's end: 0.6 + 0.15 + 0.5 = 1.25 s. The visuals and
// the camera last this long.
constexpr float CAST_S = IMPACT_S + DEATH_S + RECOVERY_S;

/// The defence that halves a blow.
constexpr float HALVING_DEFENSE = 300.0f;
constexpr float STRONG_FACTOR = 1.3f;
constexpr float WEAK_FACTOR = 0.75f;
constexpr uint32_t SHIELD_TURNS = 3;
/// The computer heals only below this share of health.
constexpr float WOUNDED_SHARE = 0.7f;
/// Spells fall from this height.
constexpr float SKY_HEIGHT = 6.0f;

// A template because cast starts and cast ends are different record types with the same setters.
// `TryCast` expects the same pairing in a player's message: the player's id for a spell, the
// unit's for an ability.
template <class Record>
void NameSource(Record& record, bool isSpell, const Combatant& actor) {
    record.set_source_type(isSpell ? PLAYER_SOURCE : UNIT_SOURCE);
    record.set_source_id(isSpell ? actor.PlayerId : actor.Id);
}

void Place(BattleLib_UpdateResult::VisualPos& position, const Combatant& unit, float height) {
    position.set_x(unit.X);
    position.set_y(unit.Y);
    position.set_verticality(height);
}

}  // namespace

// Needs `_actor` to be set. Expiry is matched by turn number, so one that names an earlier turn
// has no effect on this one.
void Skirmish::PlayTurn() {
    if (_sides.at(_actor->PlayerId).IsOnAuto || _expiredTurn == _turn) {
        Choose();
    }
}

// Sends a response for a refusal alone; an accepted cast shows itself through the results of
// `Perform`.
void Skirmish::Answer(uint32_t playerId, const Cast& cast) {
    const Verdict verdict = TryCast(playerId, cast);
    if (verdict == Verdict::Accepted) {
        return;
    }
    // Takes no time on the clock, and says busy unless the battle is waiting for a cast.
    auto& response = *Emit(0.0f, _phase != Phase::AwaitingCast).add_use_ability_responses();
    response.set_player_id(playerId);
    response.set_source_type(cast.source_type());
    response.set_source_id(cast.source_id());
    response.set_ability_id(cast.ability_id());
    // The enum's order is what the client receives: 1 for `NotYourTurn`, 2 for `NotCharged`, 3 for
    // `BadTarget`. Reordering the verdicts would change the codes.
    response.set_failure_code(static_cast<uint32_t>(verdict));
}

Skirmish::Verdict Skirmish::TryCast(uint32_t playerId, const Cast& cast) {
    const bool isSpell = cast.source_type() == PLAYER_SOURCE;
    // The phase is tested first because `_actor` is null between two turns and the later tests
    // read it.
    if (_phase != Phase::AwaitingCast || _actor->PlayerId != playerId ||
        cast.source_id() != (isSpell ? playerId : _actor->Id)) {
        return Verdict::NotYourTurn;
    }
    Move* move = Lists::FindOrNull(isSpell ? _sides.at(playerId).Spells : _actor->Moves,
                                   [&](const Move& each) { return each.Id == cast.ability_id(); });
    // An id that the caster does not have gets the same verdict as a move still charging.
    if (move == nullptr || !move->IsReady()) {
        return Verdict::NotCharged;
    }
    // A unit's id is its index in `_units`, so the bound check must come before the lookup. The
    // fallen stay in the list, hence the `IsAlive` test below.
    Combatant* target = cast.target_unit() < _units.size() ? &_units[cast.target_unit()] : nullptr;
    // A hit needs a foe; a heal or shield needs a unit of the actor's own team. A heal aimed at a
    // foe gives true != false, and is refused.
    if (target == nullptr || !target->IsAlive() ||
        (target->TeamId != _actor->TeamId) != (move->What == Move::Kind::Hit)) {
        return Verdict::BadTarget;
    }
    Perform(*move, isSpell, *target);
    return Verdict::Accepted;
}

/// A spell if one is of use, else the costliest ability that is.
void Skirmish::Choose() {
    for (const bool isSpell : {true, false}) {
        Move* best = nullptr;
        for (Move& move : isSpell ? _sides.at(_actor->PlayerId).Spells : _actor->Moves) {
            // A spell leaves the turn open, so one that costs nothing could be chosen again and
            // again. A player may still cast it through `TryCast`.
            const bool isEndless = isSpell && move.Cost == 0;
            // The strict comparison keeps the earlier of two moves with equal cost.
            if (move.IsReady() && !isEndless && ChooseTarget(move) != nullptr &&
                (best == nullptr || move.Cost > best->Cost)) {
                best = &move;
            }
        }
        if (best != nullptr) {
            Perform(*best, isSpell, *ChooseTarget(*best));
            return;
        }
    }
    // With no move of use the turn is passed without a result. The speed bar is emptied as after
    // an ability.
    std::exchange(_actor, nullptr)->SpeedBar = 0.0f;
    _phase = Phase::TurnDue;
}

// Null means a heal that nobody needs, which makes `Choose` pass the move over. At least one
// candidate must be living, as both the remainder and the dereference below rely on it.
Combatant* Skirmish::ChooseTarget(const Move& move) {
    const bool isHit = move.What == Move::Kind::Hit;
    // Relies on the two teams being numbered 0 and 1.
    const std::vector<Combatant*> candidates = Living(isHit ? 1 - _actor->TeamId : _actor->TeamId);
    const Side& side = _sides.at(_actor->PlayerId);
    if (isHit && !side.Data->is_human()) {
        // The opponent spreads its blows, which keeps a fight fair.
        return candidates[_turn % candidates.size()];
    }
    // Sought among the living, so a preferred target that has fallen gives way to the weakest.
    Combatant* preferred =
        Lists::FindOrDefault(candidates, [&](auto* unit) { return unit->Id == side.PreferredTarget; });
    Combatant* weakest = *std::ranges::min_element(candidates, {}, &Combatant::HealthShare);
    if (isHit) {
        return preferred != nullptr ? preferred : weakest;
    }
    // A shield goes to the weakest even at full health. A heal is withheld when the weakest still
    // has, say, 80 of 100 points.
    return weakest->HealthShare() < WOUNDED_SHARE || move.What == Move::Kind::Shield ? weakest : nullptr;
}

// Plays a whole cast as four results, 0.3, 0.9, 1.05 and 1.55 s after the clock's time on entry.
// It checks neither charge nor target: `TryCast` and `Choose` do so beforehand.
void Skirmish::Perform(Move& move, bool isSpell, Combatant& target) {
    // The unit aimed at comes first.
    std::vector<Combatant*> targets{&target};
    // The aimed unit is among the living of its team too; adding it twice would land the move on
    // it twice.
    for (Combatant* other : move.IsArea ? Living(target.TeamId) : std::vector<Combatant*>()) {
        Lists::AddUnique(targets, other);
    }
    // Emptied before `ShowCast`, which reports the player's spells when one is cast.
    move.Charge = 0;
    // Raised before anything is shown, so that the cast's start, visuals and end share one id.
    ++_castId;
    ShowCast(move, isSpell, targets);

    BattleLib_UpdateResult& impact = Emit(IMPACT_S);
    for (Combatant* unit : targets) {
        Land(impact, move, isSpell, *unit);
    }
    BattleLib_UpdateResult& aftermath = Emit(DEATH_S);
    // The targets were all alive when the cast began, so a dead one fell to this cast and is
    // counted once.
    for (const Combatant* unit : targets) {
        if (!unit->IsAlive()) {
            aftermath.add_deaths(unit->Id);
            if (unit->TeamId != _actor->TeamId) {
                CountDefeat(aftermath);
            }
        }
    }
    BattleLib_UpdateResult::CastEnd& end = *Emit(RECOVERY_S).add_cast_ends();
    NameSource(end, isSpell, *_actor);
    end.set_cast_id(_castId);
    end.set_reason(BattleLib_UpdateResult::CastEnd::Finished);

    // An ability ends the turn, while a spell keeps `_actor` for another move. This must follow
    // the steps above, which still read `_actor`.
    if (!isSpell) {
        std::exchange(_actor, nullptr)->SpeedBar = 0.0f;
    }
    _phase = Phase::TurnDue;
}

void Skirmish::CountDefeat(BattleLib_UpdateResult& result) {
    if (_dare && _dare->IsRunning && _dare->PlayerId == _actor->PlayerId) {
        // With two defeats asked for, the first reports progress and the second ends the dare as
        // met.
        if (++_dare->Defeats >= DARE_DEFEATS) {
            EndDare(result, true);
        } else {
            ReportDare(result);
        }
    }
    // Updates carry the new total, not the gain. An area move that fells two foes takes a score of
    // 100 to 125 and then 150, as two updates in one result.
    for (BattleLib_ActivityTracker& tracker : _sides.at(_actor->PlayerId).Trackers) {
        if (tracker.tracker_id() == ENEMIES_DEFEATED_TRACKER_ID) {
            tracker.set_value(tracker.value() + 1);
        } else if (tracker.tracker_id() == CHALLENGE_SCORE_TRACKER_ID) {
            tracker.set_value(tracker.value() + POINTS_PER_DEFEAT);
        } else {
            continue;
        }
        BattleLib_UpdateResult::BattleActivityUpdate& update = *result.add_battle_activity_updates();
        update.set_player_id(_actor->PlayerId);
        update.set_activity_id(tracker.activity_id());
        update.set_value(tracker.value());
    }
}

void Skirmish::ShowCast(const Move& move, bool isSpell, const std::vector<Combatant*>& targets) {
    BattleLib_UpdateResult& result = Emit(WIND_UP_S);
    BattleLib_UpdateResult::CastStart& start = *result.add_cast_starts();
    NameSource(start, isSpell, *_actor);
    start.set_ability_id(move.Id);
    start.set_cast_id(_castId);

    const auto describe = [&](auto& visual) {
        visual.set_visual_id(move.VisualId);
        // An absolute time. The clock already stands at this result, so the visual expires just as
        // the cast's end is told.
        visual.set_expire_time(_clockS + CAST_S);
        visual.set_source_id(_castId);
    };
    for (const Combatant* target : targets) {
        if (isSpell) {
            BattleLib_UpdateResult::VisualAtPosition& visual = *result.add_visuals_at_position();
            describe(visual);
            Place(*visual.mutable_origin_pos(), *target, SKY_HEIGHT);
            Place(*visual.mutable_target_pos(), *target, -1.0f);
        } else {
            BattleLib_UpdateResult::VisualOnUnit& visual = *result.add_visuals_on_units();
            describe(visual);
            visual.set_caster_unit_id(_actor->Id);
            visual.set_target_unit_id(target->Id);
        }
    }
    // The camera is for heavy abilities, not spells, and needs its effect listed in the set-up. It
    // points at the unit aimed at, even for an area move.
    if (isSpell) {
        ReportSpells(result, _sides.at(_actor->PlayerId));
    } else if (move.VisualId == Visual::HEAVY &&
               Lists::Contains(_setup.visual_effect_ids(), Visual::CAMERA)) {
        BattleLib_UpdateResult::AbilityCamera& camera = *result.add_ability_cameras();
        camera.set_visual_id(Visual::CAMERA);
        camera.set_duration(CAST_S);
        camera.set_source_unit_id(_actor->Id);
        camera.set_target_unit_id(targets.front()->Id);
    }
}

void Skirmish::Land(BattleLib_UpdateResult& result, const Move& move, bool isSpell, Combatant& target) {
    using Damage = BattleLib_UpdateResult::Damage;
    Damage damage;
    damage.set_unit_id(target.Id);
    if (move.What == Move::Kind::Shield) {
        // Replaces what is left of an earlier shield instead of adding to it.
        target.Shield = WholePoints(move.Strength);
        target.ShieldTurns = SHIELD_TURNS;
    } else if (move.What == Move::Kind::Heal) {
        damage.set_amount(-target.Heal(WholePoints(move.Strength)));
    } else {
        // A strength of 200 deals 150 against a defence of 100, and 100 against 300.
        float amount =
            move.Strength * HALVING_DEFENSE / (HALVING_DEFENSE + static_cast<float>(target.Data->defense()));
        // Spells skip critical hits, affinity and the leader's bonus, and roll no dice. Abilities
        // roll once per target, so the order of targets affects how a battle replays.
        if (!isSpell) {
            damage.set_is_crit(_dice.Value() < _actor->Data->crit_chance());
            damage.set_strength(_actor->AffinityAgainst(target));
            // From 100, a leader bonus of 0.2 and a critical power of 1.5 give 180; a weak
            // affinity then makes it 135.
            amount *= (1.0f + _actor->LeaderBonus) * (damage.is_crit() ? _actor->Data->crit_power() : 1.0f);
            amount *= damage.strength() == Damage::Strong ? STRONG_FACTOR : 1.0f;
            amount *= damage.strength() == Damage::Weak ? WEAK_FACTOR : 1.0f;
        }
        // A hit deals at least 1 point, however high the defence.
        damage.set_amount(std::max(WholePoints(std::round(amount)), 1));
        target.Hurt(damage.amount());
        // The tally takes the full blow, even where the target had less health left. Spells are
        // tallied per player and spell, abilities per unit.
        uint32_t& dealt = isSpell ? _sides.at(_actor->PlayerId).DamageBySpell[move.Id] : _actor->DamageDealt;
        dealt = Saturating::Add<uint32_t>(dealt, damage.amount());
    }
    // A shield, or a heal that restores nothing, leaves no damage record, but health and effects
    // are still reported.
    if (damage.amount() != 0) {
        *result.add_damage() = damage;
    }
    target.ReportHealth(result);
    target.ReportEffects(result);
}

}  // namespace Taviolo::Sandbox
