/*
 * Runs a battle between two teams as a state machine that Advance moves on by one step a call.
 * What players send is only noted; Advance takes up a forfeit first, then decisions, then casts,
 * and only then what the phase asks for. A wave enters and waits for its intro, and turns follow
 * until a side has fallen, when the next wave comes or the battle ends. Each step writes into the
 * results that Advance hands over. Sides, units and offers point into the set-up held here, so it
 * must not change while the battle runs.
 */
#include "sandbox/battle/skirmish.h"

#include <stdexcept>

#include "engine/core/lists.h"
#include "engine/core/strings.h"

namespace Taviolo::Sandbox {

namespace {

constexpr float PAUSE_S = 0.2f;
constexpr float WAVE_PAUSE_S = 0.8f;
/// Two sides that only heal would otherwise never finish.
constexpr int MAX_TURNS = 500;
constexpr int MAX_STARS = 3;

const auto& Encounters(const BattleLib_Bootstrap& setup) {
    return setup.environments(0).map().encounters();
}

/// The team's spawn points on the stage that the encounter is fought on.
std::vector<BattleLib_Bootstrap::SpawnPoint> SpawnPoints(const BattleLib_Bootstrap& setup, int encounter,
                                                         uint32_t teamId) {
    // The last stage repeats for later encounters, and one without a map uses the nearest before
    // it that has one. The walk back ends at 0 at the latest, as the constructor refuses a set-up
    // whose first stage has no encounters, which are read from its map.
    int index = std::min(encounter, setup.environments_size() - 1);
    while (!setup.environments(index).has_map()) {
        --index;
    }
    return Lists::Filter(setup.environments(index).spawn_points(),
                         [&](const auto& point) { return point.team_id() == teamId; });
}

template <class Report>
Report& Identify(Report& report, uint32_t entityId, uint32_t playerId, uint32_t teamId) {
    report.set_entity_id(entityId);
    report.set_player_id(playerId);
    report.set_team_id(teamId);
    return report;
}

/// The engine's id of no unit, in a message that points at none.
constexpr uint32_t NO_UNIT_TO_POINT_AT = 255;
constexpr size_t HINT_WORDS = 4;

// No word means no target, but an unknown word gives nullopt, which makes HintsOf drop the whole
// line.
std::optional<ScriptedHint::Target> TargetNamed(std::string_view word) {
    if (word.empty()) {
        return ScriptedHint::Target::None;
    }
    if (word == "foe") {
        return ScriptedHint::Target::Foe;
    }
    if (word == "own") {
        return ScriptedHint::Target::Own;
    }
    return std::nullopt;
}

}  // namespace

std::vector<ScriptedHint> HintsOf(std::string_view script, uint64_t battleId) {
    std::vector<ScriptedHint> hints;
    for (const std::string& line : Strings::SplitLines(script)) {
        const std::vector<std::string> words = Strings::SplitAtAny(line, " \t", Strings::EmptyPieces::Drop);
        // The target is optional, so four or five words pass: "hint 7 2 1501 foe" shows message
        // 1501 on turn 2 of battle 7 and points at a foe. Other lines are passed over without an
        // error.
        if (words.size() < HINT_WORDS || words.size() > HINT_WORDS + 1 || words[0] != "hint") {
            continue;
        }
        const auto battle = Strings::Parse<uint64_t>(words[1]);
        const auto turn = Strings::Parse<int>(words[2]);
        const auto message = Strings::Parse<uint64_t>(words[3]);
        const auto target = TargetNamed(words.size() > HINT_WORDS ? words[HINT_WORDS] : "");
        if (battle == battleId && turn && *turn > 0 && message && target) {
            hints.push_back({*battle, *turn, *message, *target});
        }
    }
    return hints;
}

// The dice are seeded from the member, as the parameter has been moved from by then; _setup must
// therefore be declared before _dice.
Skirmish::Skirmish(BattleLib_Bootstrap setup, std::vector<ScriptedHint> hints)
    : _setup(std::move(setup)), _hints(std::move(hints)), _dice(_setup.battle_id()) {
    if (_setup.environments().empty() || Encounters(_setup).empty()) {
        throw std::invalid_argument("the battle has no encounter");
    }
    for (const BattleLib_Bootstrap::Player& player : _setup.players()) {
        if (player.team_id() > 1) {
            throw std::invalid_argument("a battle has two teams");
        }
        _sides[player.player_id()] = {.Data = &player,
                                      .IsOnAuto = !player.is_human(),
                                      .Spells = Lists::Transform(player.spells(), &Move::OfSpell),
                                      .Trackers = Lists::ToVector(player.activity_trackers())};
    }
    // Encounters at the start that nobody has units for are skipped. With none left, the
    // constructor throws, so the first wave has a squad to enter.
    while (!HasUnitsIn(_encounter)) {
        if (++_encounter == Encounters(_setup).size()) {
            throw std::invalid_argument("the battle has no units");
        }
    }
}

void Skirmish::Receive(uint32_t playerId, const BattleLib_PlayerMessage& message) {
    Side* side = Lists::ValueOrNull(_sides, playerId);
    if (side == nullptr) {
        return;
    }
    for (const Cast& cast : message.casts()) {
        _requests.emplace_back(playerId, cast);
    }
    if (message.has_auto_battle()) {
        side->IsOnAuto = message.auto_battle().enabled();
        side->PreferredTarget = message.auto_battle().preferred_target();
    }
    if (message.has_cinematic_done()) {
        // The highest wins, so that a late message about an earlier encounter does not undo a
        // newer one.
        _introsDone = std::max<int>(_introsDone, message.cinematic_done().encounterindex());
    }
    if (message.has_encounter_end_cinematic_done()) {
        _exitsDone = message.encounter_end_cinematic_done().encounter_index();
    }
    if (message.has_battle_choice_decided()) {
        _decisions.emplace_back(playerId, message.battle_choice_decided());
    }
}

// Only notes the team. The next Advance gives the battle to the other one, unless there is an
// outcome by then.
void Skirmish::Forfeit(uint32_t playerId) {
    if (const Side* side = Lists::ValueOrNull(_sides, playerId)) {
        _forfeitingTeam = side->Data->team_id();
    }
}

// Casts still queued are dropped, while decisions stay. Once units have entered, the next Advance
// shows the living again and waits for the intro anew. An actor whose turn was running is kept, so
// StartTurn resumes that turn.
void Skirmish::Rejoin() {
    _requests.clear();
    if (!_units.empty()) {
        _phase = Phase::Rejoining;
    }
}

std::optional<int> Skirmish::WaitingTurn() const {
    return _phase == Phase::AwaitingCast ? std::optional(_turn) : std::nullopt;
}

Skirmish::Results Skirmish::Advance() {
    if (_forfeitingTeam && !_outcome) {
        End(1 - *_forfeitingTeam, Outcome::Forfeit);
    } else if (!_decisions.empty() && !_outcome) {
        const auto [playerId, decision] = _decisions.front();
        _decisions.pop_front();
        Decide(playerId, decision);
    } else if (!_requests.empty() && !_outcome) {
        const auto [playerId, cast] = _requests.front();
        _requests.pop_front();
        Answer(playerId, cast);
    } else if (_phase == Phase::WaveDue) {
        EnterWave();
    } else if (_phase == Phase::Rejoining) {
        ShowWave(0);
    } else if (_phase == Phase::TurnDue || (_phase == Phase::AwaitingIntro && _introsDone >= _encounter)) {
        StartTurn();
    } else if (_phase == Phase::AwaitingCast) {
        PlayTurn();
    } else if (_phase == Phase::AwaitingExit && _exitsDone == _encounter) {
        ++_encounter;
        EnterWave();
    }
    return std::exchange(_results, {});
}

// Each result moves the battle's clock on by afterS and sets the busy flag that Report repeats.
// Fill in the returned result before Advance gives _results away.
BattleLib_UpdateResult& Skirmish::Emit(float afterS, bool isBusy) {
    BattleLib_UpdateResult& result = *_results.add_results();
    result.set_clock_s(_clockS += afterS);
    result.set_battle_busy(_isBusy = isBusy);
    return result;
}

void Skirmish::Report(const BattleLib_UpdateResult& extra) {
    BattleLib_UpdateResult& result = Emit(0.0f, _isBusy);
    // The merge overwrites the clock and the busy flag where extra sets them, so both are put back
    // after it. An extra result could otherwise turn the clock back.
    result.MergeFrom(extra);
    result.set_clock_s(_clockS);
    result.set_battle_busy(_isBusy);
}

// An index past the last encounter gives false, so CheckWave can ask about the next one without a
// test of its own. Squads name their encounter by id, not by index.
bool Skirmish::HasUnitsIn(int encounterIndex) const {
    return encounterIndex < Encounters(_setup).size() &&
           Lists::Any(
               _setup.players(),
               [&](const auto& player) {
                   return Lists::Any(player.squads(), [&](const auto& squad) {
                       return !squad.units().empty() &&
                              squad.encounter() == Encounters(_setup)[encounterIndex].id();
                   });
               });
}

std::vector<Combatant*> Skirmish::Living(std::optional<uint32_t> teamId) {
    std::vector<Combatant*> living;
    for (Combatant& unit : _units) {
        if (unit.IsAlive() && unit.TeamId == teamId.value_or(unit.TeamId)) {
            living.push_back(&unit);
        }
    }
    return living;
}

void Skirmish::EnterWave() {
    // Ids are places in _units, and the fallen stay in it, so whatever has an id from here on is
    // new.
    const size_t firstNewUnit = _units.size();
    for (const BattleLib_Bootstrap::Player& player : _setup.players()) {
        for (const BattleLib_Bootstrap::Squad& squad : player.squads()) {
            if (squad.encounter() == Encounters(_setup)[_encounter].id()) {
                Enlist(player, squad);
            }
        }
    }
    ShowWave(firstNewUnit);
}

/// Each unit takes the first free spawn point of its team. Those that find none stay out.
void Skirmish::Enlist(const BattleLib_Bootstrap::Player& owner, const BattleLib_Bootstrap::Squad& squad) {
    const auto points = SpawnPoints(_setup, _encounter, owner.team_id());
    // These pointers are kept while _units grows, so its elements must not move when one is added.
    std::vector<Combatant*> enlisted;
    float leaderBonus = 0.0f;
    for (const BattleLib_Bootstrap::Unit& data : squad.units()) {
        Combatant unit(static_cast<uint32_t>(_units.size()), owner, data);
        // Only the living hold a point, so a later wave fills those of the fallen: with 0 and 2
        // held, the next unit takes 1.
        while (Lists::Any(Living(unit.TeamId),
                          [&](auto* other) { return other->SpawnIndex == unit.SpawnIndex; })) {
            ++unit.SpawnIndex;
        }
        // An id of 255 means none in the messages, so no unit may get it. A leader turned away
        // here gives the squad no bonus.
        if (!unit.IsAlive() || unit.SpawnIndex >= points.size() || unit.Id == NO_ID) {
            continue;
        }
        unit.X = points[unit.SpawnIndex].x();
        unit.Y = points[unit.SpawnIndex].y();
        if (data.unit_slot_type() == static_cast<uint32_t>(Gamedata::UnitSlotType::Leader)) {
            leaderBonus = unit.Trait(Gamedata::UnitAbilityType::Leader);
        }
        enlisted.push_back(&_units.emplace_back(std::move(unit)));
    }
    // Set after the loop, as the leader may stand behind others in the squad. The leader gets the
    // bonus too.
    for (Combatant* unit : enlisted) {
        unit->LeaderBonus = leaderBonus;
    }
}

void Skirmish::ShowWave(size_t firstNewUnit) {
    BattleLib_UpdateResult& result = Emit(PAUSE_S);
    for (const Combatant* unit : Living()) {
        if (unit->Id >= firstNewUnit) {
            unit->ReportSpawn(result);
        }
    }
    result.add_encounters_started(_encounter);
    // Makes the intro outstanding again, also for a wave shown a second time; the turn waits until
    // _introsDone reaches _encounter.
    _introsDone = _encounter - 1;
    _phase = Phase::AwaitingIntro;
    // A player who rejoins after the end sees the units and then the same outcome again.
    if (_outcome) {
        *Emit(PAUSE_S).mutable_battle_ended() = *_outcome;
        _phase = Phase::Over;
    }
}

void Skirmish::StartTurn() {
    _phase = Phase::TurnDue;
    CheckWave();
    if (_phase != Phase::TurnDue) {
        return;
    }
    BattleLib_UpdateResult& result = Emit(PAUSE_S, false);
    // A turn that a lost connection broke off is taken up again.
    if (_actor == nullptr) {
        PickActor();
        // Healing is reported as negative damage. A unit at full health, or without a passive
        // ability, heals 0 and gets no entry.
        if (const int healed = _actor->Heal(WholePoints(_actor->Trait(Gamedata::UnitAbilityType::Passive)))) {
            result.add_damage()->set_unit_id(_actor->Id);
            result.mutable_damage(0)->set_amount(-healed);
        }
    }
    ++_turn;
    ReportTurn(result);
    RaiseHints(result);
    Offer(result);
    _phase = Phase::AwaitingCast;
    PlayTurn();
}

// Jumps to the moment when the next bar fills. With bars of 0.5 and 0.2 and speeds of 100 and 200,
// the waits are 0.005 and 0.004: the second unit acts, and the first one's bar rises by 0.4 to
// 0.9. On a tie, the unit that entered first acts. At least one unit must be alive, which
// CheckWave sees to.
void Skirmish::PickActor() {
    const std::vector<Combatant*> living = Living();
    _actor = *std::ranges::min_element(living, {}, &Combatant::TimeToTurn);
    const float wait = _actor->TimeToTurn();
    for (Combatant* unit : living) {
        unit->SpeedBar = unit == _actor ? 1.0f : std::min(unit->SpeedBar + wait * unit->Speed(), 1.0f);
    }
    // Counted on the bearer's own turns: a shield of 2 turns lasts through its next turn and goes
    // at the start of the one after. One with 0 is not counted and stays until blows use it up.
    if (_actor->ShieldTurns > 0 && --_actor->ShieldTurns == 0) {
        _actor->Shield = 0;
    }
    std::ranges::for_each(_actor->Moves, &Move::Recharge);
    // The player's spells gain a charge on the turn of each of its units, not once a round, so
    // more units charge them faster.
    std::ranges::for_each(_sides.at(_actor->PlayerId).Spells, &Move::Recharge);
}

void Skirmish::ReportTurn(BattleLib_UpdateResult& result) {
    std::vector<Combatant*> order = Living();
    // false sorts before true, so the actor leads even where another unit's bar is full as well.
    Lists::SortBy(order,
                  [&](const Combatant* unit) { return std::pair(unit != _actor, unit->TimeToTurn()); });
    for (const Combatant* unit : order) {
        BattleLib_UpdateResult::UnitTurnInfo& info = *result.add_unit_turn_info();
        info.set_unit_id(unit->Id);
        info.set_speed_bar_percent(unit->SpeedBar);
        info.set_turn_order(result.unit_turn_info_size() - 1);
        unit->ReportHealth(result);
    }
    BattleLib_UpdateResult::UnitTurnStarted& started = *result.mutable_unit_turn_started();
    started.set_unit_id(_actor->Id);
    started.set_player_id(_actor->PlayerId);
    started.set_turn_expire_duration_s(static_cast<float>(_setup.turn_duration_s()));
    _actor->ReportEffects(result);
    _actor->ReportHand(result);
    ReportSpells(result, _sides.at(_actor->PlayerId));
}

void Skirmish::ReportSpells(BattleLib_UpdateResult& result, const Side& side) const {
    const uint32_t playerId = side.Data->player_id();
    BattleLib_UpdateResult::SpellHand& hand = *result.add_spell_hands();
    hand.set_player_id(playerId);
    for (const Move& spell : side.Spells) {
        DescribeCard(*hand.add_spells(), PLAYER_SOURCE, playerId, spell.Id, spell.Cost);
        BattleLib_UpdateResult::PlayerSpellCharge& charge = *result.add_spell_charge();
        charge.set_player_id(playerId);
        charge.set_ability_id(spell.Id);
        charge.set_current_charge(static_cast<float>(spell.Charge));
        charge.set_charge_max(spell.Cost);
    }
}

void Skirmish::RaiseHints(BattleLib_UpdateResult& result) {
    if (!_sides.at(_actor->PlayerId).Data->is_human()) {
        return;
    }
    ++_ownTurns;
    for (const ScriptedHint& hint : _hints) {
        if (hint.Turn != _ownTurns) {
            continue;
        }
        BattleLib_UpdateResult::BattleMessage& message = *result.add_messages();
        message.set_content_id(hint.MessageId);
        message.set_point_at_unit_id(NO_UNIT_TO_POINT_AT);
        if (hint.PointAt == ScriptedHint::Target::Own) {
            message.set_point_at_unit_id(_actor->Id);
        } else if (hint.PointAt == ScriptedHint::Target::Foe) {
            // A player's side targets the first foe from the start: a hint to choose one that pointed there
            // would ask for a tap that changes nothing. The last is another, where there are two or more.
            const std::vector<Combatant*> foes = Living(1 - _actor->TeamId);
            if (!foes.empty()) {
                message.set_point_at_unit_id(foes.back()->Id);
            }
        }
    }
}

void Skirmish::Offer(BattleLib_UpdateResult& result) {
    if (!_sides.at(_actor->PlayerId).Data->is_human()) {
        return;
    }
    if (_dare && _dare->IsRunning && _dare->PlayerId == _actor->PlayerId) {
        // A dare counts the player's turns after the one in which it was taken.
        if (--_dare->TurnsLeft == 0) {
            // Ending it clears _dare, so an encounter that has put no offer yet can do so in the
            // same result.
            EndDare(result, false);
        } else {
            ReportDare(result);
        }
    }
    // An open offer or a running dare holds back the next one. The encounter is not marked as done
    // then, so its offer can still come on a later turn.
    if (_offersMade > _encounter || _dare) {
        return;
    }
    // Marked even without choices, so each encounter is looked at once. Of several choices, only
    // the first is offered.
    _offersMade = _encounter + 1;
    const auto& choices = Encounters(_setup)[_encounter].battle_choices();
    if (choices.empty()) {
        return;
    }
    _dare = Dare{.Choice = &choices[0], .PlayerId = _actor->PlayerId};
    BattleLib_UpdateResult::BattleChoiceTriggered& offer = *result.mutable_battle_choice_triggered();
    offer.set_id(_dare->Choice->id());
    offer.set_offer_description(_dare->Choice->offer_description());
    offer.set_offer_image(_dare->Choice->offer_image());
    offer.set_offer_description_accept(_dare->Choice->offer_description_accept());
    offer.set_offer_description_decline(_dare->Choice->offer_description_decline());
}

void Skirmish::Decide(uint32_t playerId, const BattleLib_PlayerMessage::BattleChoiceDecided& decision) {
    // Only the open offer's own player answers it, and only once.
    if (!_dare || _dare->IsRunning || _dare->Choice == nullptr || _dare->PlayerId != playerId ||
        decision.id() != _dare->Choice->id()) {
        return;
    }
    // No time passes, and a battle that waits for a cast stays open to one.
    BattleLib_UpdateResult& result = Emit(0.0f, _phase != Phase::AwaitingCast);
    if (!decision.accepted()) {
        EndDare(result, false);
        return;
    }
    _dare->IsRunning = true;
    const BattleLib_Bootstrap::BattleChoice& choice = *_dare->Choice;
    BattleLib_UpdateResult::BattleChoiceAccepted& accepted = *result.mutable_battle_choice_accepted();
    accepted.set_id(choice.id());
    accepted.set_icon(choice.offer_accepted_info_icon());
    accepted.set_name(choice.offer_accepted_info_name());
    accepted.set_description(choice.offer_accepted_info_description());
    accepted.set_progress_description(choice.progress_description());
    accepted.set_expire_duration_remaining_description(choice.expire_duration_remaining_description());
    ReportDare(result);
}

void Skirmish::ReportDare(BattleLib_UpdateResult& result) const {
    BattleLib_UpdateResult::BattleChoiceStatusUpdated& status =
        *result.mutable_battle_choice_status_updated();
    status.set_id(_dare->Choice->id());
    status.set_progress_current(_dare->Defeats);
    status.set_progress_goal(DARE_DEFEATS);
    status.set_expire_duration_remaining(_dare->TurnsLeft);
}

// Clears _dare, so callers must not read it afterwards.
void Skirmish::EndDare(BattleLib_UpdateResult& result, bool success) {
    BattleLib_UpdateResult::BattleChoiceEnded& ended = *result.mutable_battle_choice_ended();
    ended.set_id(_dare->Choice->id());
    ended.set_success(success);
    // The offer is spent: the next encounter may put its own.
    _dare.reset();
}

/// Team 1 may have further waves.
void Skirmish::CheckWave() {
    // The order decides: where both teams have fallen, team 1 wins.
    if (Living(0).empty()) {
        End(1, Outcome::Default);
    } else if (Living(1).empty() && HasUnitsIn(_encounter + 1)) {
        BattleLib_UpdateResult& result = Emit(WAVE_PAUSE_S);
        result.add_encounters_ended(_encounter);
        result.mutable_start_encounter_exit_cinematic()->set_encounter_index(_encounter);
        _phase = Phase::AwaitingExit;
        // Otherwise StartTurn would take up this unit's turn again in the next wave.
        _actor = nullptr;
    } else if (Living(1).empty()) {
        End(0, Outcome::Default);
    } else if (_turn >= MAX_TURNS) {
        // Reached only while both teams still stand, so a victory on the last turn allowed still
        // counts. At the limit, team 1 wins.
        End(1, Outcome::TurnLimitReached);
    }
}

// Keeping the outcome stops Advance from taking up further casts, decisions or forfeits, and lets
// ShowWave repeat it.
void Skirmish::End(uint32_t winningTeam, Outcome::Reason reason) {
    Outcome& outcome = _outcome.emplace();
    outcome.set_winning_team(winningTeam);
    outcome.set_reason(reason);
    int stars = MAX_STARS;
    for (const Combatant& unit : _units) {
        BattleLib_UpdateResult::UnitResult& result = *outcome.add_unit_results();
        result.set_persistent_id(unit.Data->persistent_id());
        result.set_is_alive(unit.IsAlive());
        result.set_health_percent(unit.HealthShare());
        const uint32_t id = unit.Data->bootstrap_unique_id();
        Identify(*outcome.add_unit_damage_reports(), id, unit.PlayerId, unit.TeamId)
            .set_damage(unit.DamageDealt);
        if (!unit.IsAlive()) {
            Identify(*outcome.add_unit_death_reports(), id, unit.PlayerId, unit.TeamId);
            // Only the winner's fallen units cost stars, over all waves. Two fallen leave one star
            // of three; four would leave -1, which is raised to 1 below. The losing team gets 0.
            stars -= unit.TeamId == winningTeam && unit.Data->affects_star_rating() ? 1 : 0;
        }
    }
    for (const auto& [playerId, side] : _sides) {
        BattleLib_UpdateResult::PlayerResult& result = *outcome.add_player_results();
        result.set_player_id(playerId);
        for (const BattleLib_ActivityTracker& tracker : side.Trackers) {
            *result.add_activity_trackers() = tracker;
        }
        for (const auto& [spellId, damage] : side.DamageBySpell) {
            Identify(*outcome.add_spell_damage_reports(), spellId, playerId, side.Data->team_id())
                .set_damage(damage);
        }
    }
    for (const uint32_t teamId : {0u, 1u}) {
        BattleLib_UpdateResult::TeamResult& result = *outcome.add_team_results();
        result.set_team_id(teamId);
        result.set_star_count(teamId == winningTeam ? std::max(stars, 1) : 0);
    }
    *Emit(WAVE_PAUSE_S).mutable_battle_ended() = outcome;
    _phase = Phase::Over;
}

}  // namespace Taviolo::Sandbox
