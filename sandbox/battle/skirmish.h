#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "sandbox/battle/combatant.h"

namespace Taviolo::Sandbox {

/// A message that the battle's script raises for the player at the start of one of their turns, such as the
/// first battle's guidance. The script names it on a line of its own:
///
///     hint BATTLE_ID TURN MESSAGE_ID [foe|own]
///
/// `TURN` counts the player's own turns from 1; `foe` points it at an enemy other than the one that the
/// player targets from the start, where there is another, and `own` at the unit whose turn it is.
struct ScriptedHint {
    enum class Target { None, Foe, Own };

    uint64_t BattleId = 0;
    int Turn = 0;
    uint64_t MessageId = 0;
    Target PointAt = Target::None;
};

/// The hints of the script's lines that name `battleId`. Lines that are not hints, or that cannot be read,
/// are passed over.
std::vector<ScriptedHint> HintsOf(std::string_view script, uint64_t battleId);

/// The battle activity tracker that counts the enemies that a player's units defeat: a player handed one in
/// the set-up hears of its value as each enemy falls, and the end tells it again.
inline constexpr uint64_t ENEMIES_DEFEATED_TRACKER_ID = 26001;
/// The tracker of a challenge's score: it starts at the points that the player holds in the challenge, and
/// each enemy that their units defeat earns `POINTS_PER_DEFEAT` more.
inline constexpr uint64_t CHALLENGE_SCORE_TRACKER_ID = 26002;
inline constexpr uint64_t POINTS_PER_DEFEAT = 25;

/// An offer that an encounter's set-up lists is put to a human player at the first of their turns in it. One
/// accepted is a dare: so many enemies to defeat within so many of the player's turns. Its progress and its
/// turns left are told as they change, and its end once it is met or its turns have run out.
inline constexpr uint32_t DARE_DEFEATS = 2;
inline constexpr uint32_t DARE_TURNS = 6;

/// The sample rules of battle, behind both the battle library and the battle server. Units take turns by
/// speed to hit, heal or shield; abilities and spells gain a charge a turn; a spell does not use up the turn.
/// The same set-up and input always give the same battle.
///
/// It keeps no time of its own. Each `Advance` plays one whole step, with results timed for their replay.
class Skirmish {
public:
    using Results = BattleLib_UpdateResultList;
    using Outcome = BattleLib_UpdateResult::BattleEnded;

    /// Throws `std::invalid_argument` for a set-up that cannot be played.
    explicit Skirmish(BattleLib_Bootstrap setup, std::vector<ScriptedHint> hints = {});
    Skirmish(const Skirmish&) = delete;

    void Receive(uint32_t playerId, const BattleLib_PlayerMessage& message);
    void Forfeit(uint32_t playerId);
    /// Chooses for the player, if turn number `turn` still waits for them.
    void ExpireTurn(int turn) { _expiredTurn = std::max(_expiredTurn, turn); }
    /// Makes the next step show the battle as it stands, to a client that has joined anew.
    void Rejoin();

    /// Empty while it waits for a player, and after the end.
    Results Advance();
    /// Reports `extra` with the next step's results, at the time and in the busy state that the battle has
    /// reached, as its script would; also after the end.
    void Report(const BattleLib_UpdateResult& extra);

    /// The time of the last result it has played.
    float ClockS() const { return _clockS; }
    /// Lets its clock run on to `clockS`, past results that others told its clients meanwhile.
    void RunClockTo(float clockS) { _clockS = std::max(_clockS, clockS); }

    const BattleLib_Bootstrap& Setup() const { return _setup; }
    /// The number of the turn that waits for a player's cast, if one does.
    std::optional<int> WaitingTurn() const;
    /// None until the battle has ended.
    const std::optional<Outcome>& Ending() const { return _outcome; }

private:
    using Cast = BattleLib_PlayerMessage::Cast;

    enum class Phase { WaveDue, Rejoining, AwaitingIntro, TurnDue, AwaitingCast, AwaitingExit, Over };
    /// The codes of `battle_ability_codes` in the game data.
    enum class Verdict { Accepted, NotYourTurn, NotCharged, BadTarget };

    struct Side {
        const BattleLib_Bootstrap::Player* Data = nullptr;
        bool IsOnAuto = false;
        uint32_t PreferredTarget = NO_ID;
        std::vector<Move> Spells{};
        std::map<uint32_t, uint32_t> DamageBySpell{};
        /// What the set-up handed the player to count, as counted so far.
        std::vector<BattleLib_ActivityTracker> Trackers{};
    };

    /// An encounter's offer, from the moment it is put to a player.
    struct Dare {
        const BattleLib_Bootstrap::BattleChoice* Choice = nullptr;
        uint32_t PlayerId = 0;
        bool IsRunning = false;
        uint32_t Defeats = 0;
        uint32_t TurnsLeft = DARE_TURNS;
    };

    // The course of the battle
    BattleLib_UpdateResult& Emit(float afterS, bool isBusy = true);
    void EnterWave();
    void Enlist(const BattleLib_Bootstrap::Player& owner, const BattleLib_Bootstrap::Squad& squad);
    void ShowWave(size_t firstNewUnit);
    void StartTurn();
    void PickActor();
    void ReportTurn(BattleLib_UpdateResult& result);
    void ReportSpells(BattleLib_UpdateResult& result, const Side& side) const;
    void RaiseHints(BattleLib_UpdateResult& result);
    // The encounter's offer
    void Offer(BattleLib_UpdateResult& result);
    void Decide(uint32_t playerId, const BattleLib_PlayerMessage::BattleChoiceDecided& decision);
    void ReportDare(BattleLib_UpdateResult& result) const;
    void EndDare(BattleLib_UpdateResult& result, bool success);
    void CheckWave();
    void End(uint32_t winningTeam, Outcome::Reason reason);
    std::vector<Combatant*> Living(std::optional<uint32_t> teamId = {});
    bool HasUnitsIn(int encounterIndex) const;

    // Casting
    void PlayTurn();
    void Answer(uint32_t playerId, const Cast& cast);
    Verdict TryCast(uint32_t playerId, const Cast& cast);
    void Choose();
    Combatant* ChooseTarget(const Move& move);
    void Perform(Move& move, bool isSpell, Combatant& target);
    void ShowCast(const Move& move, bool isSpell, const std::vector<Combatant*>& targets);
    void Land(BattleLib_UpdateResult& result, const Move& move, bool isSpell, Combatant& target);
    /// Counts an enemy of the acting unit's player defeated, and tells that player.
    void CountDefeat(BattleLib_UpdateResult& result);

    const BattleLib_Bootstrap _setup;
    const std::vector<ScriptedHint> _hints;
    Random _dice;
    std::map<uint32_t, Side> _sides;
    /// By id, the fallen too.
    std::deque<Combatant> _units;
    Phase _phase = Phase::WaveDue;
    int _encounter = 0;
    int _introsDone = -1;
    int _exitsDone = -1;
    int _turn = 0;
    int _expiredTurn = 0;
    /// The turns that the human players have had.
    int _ownTurns = 0;
    /// The unit whose turn it is; null between two turns.
    Combatant* _actor = nullptr;
    std::deque<std::pair<uint32_t, Cast>> _requests;
    std::deque<std::pair<uint32_t, BattleLib_PlayerMessage::BattleChoiceDecided>> _decisions;
    std::optional<Dare> _dare;
    /// The encounters whose offer has been put.
    int _offersMade = 0;
    std::optional<uint32_t> _forfeitingTeam;
    uint32_t _castId = 0;
    float _clockS = 0.0f;
    Results _results;
    /// As the last result said.
    bool _isBusy = false;
    std::optional<Outcome> _outcome;
};

}  // namespace Taviolo::Sandbox
