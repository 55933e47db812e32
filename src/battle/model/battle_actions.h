#pragma once

// What a battle's engine, stage and HUD tell each other. The actions of its controls are in
// battle_hud_actions.h.

#include <vector>

#include "battle/model/auto_battle.h"
#include "battle/model/battle_ability_id.h"

namespace Taviolo {

class BattleStateTransitionView;
class BattleUnit;

// --- The course of a battle

/// The server has started a campaign, event or tower battle. Comes before the delta of its cost.
struct DBattleStartedAction {};

/// For the analytics of the skins that go into battle.
struct DBattleStartedLogAction {
    std::vector<Message<Serverproto::Unit>> SquadUnits{};
};

struct DBattleViewControllerAction {
    enum class ActionType { FinishedLoading };
    ActionType Action{};
};

/// The engine runs; for a remote battle, every client is ready.
struct DBattleBeginAction {};

/// Follows the spawns of the first replayed result.
struct DBattleInitialSpawnAction {};

/// The battle stands loaded and under way behind the cover of its entry, which goes now: the first begin or
/// spawn, once.
struct DBattleShownAction {};

struct DBattleEncounterAction {
    enum class Type { Started, Ended };
    Type ActionType{};
    int32_t EncounterIndex = 0;
    /// Either may be null.
    Message<BattleBootstrap::Encounter> Encounter{};
    Message<BattleBootstrap::Encounter> NextEncounter{};
};

enum class CinematicType { Intro, Boss, Event, EncounterEnded, BattleEnded };

struct DBattleCinematicAction {
    enum class Type { Started, Ended };
    Type ActionType{};
    Taviolo::CinematicType CinematicType{};
    bool ShowHud = false;
};

/// The battle has ended or was quit.
struct DBattleEndedAction {
    bool Victory = false;
    bool IsPlayingCinematic = false;
};

/// A remote battle runs fast to make up for the time that the app was paused.
struct DBattleCatchupAction {
    enum class Type { Start, End };
    Type ActionType{};
};

enum class BattleConnectionStatus { Good, Bad };

struct DBattleConnectionAction {
    BattleConnectionStatus Status{};
};

struct DBattleAutoBattleStateChangedAction {
    enum Type { EnabledChanged = 1, LocalPlayerSpeedChanged = 2, Ramp = 4, PlayerChangedUpdateSpeed = 8 };

    bool Has(Type flag) const { return (ActionType & flag) != 0; }

    /// Any of the `Type` flags.
    int ActionType = 0;
    bool Enabled = false;
    AutoBattle::Speed Speed{};
};

/// Covers the battle while its stage changes between encounters.
struct DShowBattleTransitionScrimAction {
    Action Shown{};
};

/// The next stage has loaded behind that cover, which goes.
struct DHideBattleTransitionScrimAction {};

/// A loading cover's slide. The loading screen and the versus screen each hold a cover of their own, and may
/// slide them at once: each follows only the one that `View` names.
struct DBattleStateTransitionViewAction {
    enum class Type { ShowStarted, ShowCompleted, HideCompleted };
    Type ActionType{};
    /// The cover that slid.
    Ref<BattleStateTransitionView> View;
};

// --- What the engine reports

/// One record of a replayed result, such as `DBattleMsgAction<BattleUpdate::UnitTurnStarted>`.
template <class T>
struct DBattleMsgAction {
    Message<T> Msg{};
};

struct DBattleBusyAction {
    bool IsBusy = false;
};

/// The turn queue of a replayed result. It is read during the dispatch; a handler that keeps the records
/// shares them into a list of its own.
struct DBattleTurnInfoProcessedAction {
    const google::protobuf::RepeatedPtrField<BattleUpdate::UnitTurnInfo>* UnitTurnInfos = nullptr;
};

/// Any player's cast has started, or one of the local player's was refused.
struct DBattleAbilityCastResultAction {
    bool Success = false;
    DBattleAbilityId BattleAbilityId{};
    uint32_t FailureCode = 0;
};

struct DBattleCastStatusAction {
    enum class Type { Start, End };
    Type ActionType{};
    /// At the end it names only the source.
    DBattleAbilityId BattleAbilityId{};
    uint16_t CastId = 0;
    BattleUpdate::CastEnd::Reason EndReason = BattleUpdate::CastEnd::Finished;
};

struct DBattleDamageAction {
    Ref<BattleUnit> TargetUnit{};
    /// Negative for healing.
    int32_t Amount = 0;
    bool IsCrit = false;
    BattleUpdate::Damage::Strength Strength{};
};

struct DBattleHealthAction {
    uint8_t UnitId = 0;
    float HealthPercent = 0.0f;
    float ShieldPercent = 0.0f;
    float SpeedBarPercent = 0.0f;
    bool IsCcImmune = false;
    bool ApplyImmediate = false;
};

struct DBattleHpDecayAction {
    uint8_t UnitId = 0;
    uint32_t HpDecay = 0;
};

/// The hand of a player other than the local one.
struct DBattleEnemyHandUpdateAction {
    Message<BattleUpdate::PlayerHand> Hand{};
};

struct DBattleActivityUpdateAction {
    uint64_t ActivityId = 0;
    uint64_t Value = 0;
};

struct DBattlePlayEmoteAction {
    uint32_t PlayerId = 0;
    uint64_t EmoteId = 0;
};

// --- Casting

enum class CastAttemptStatus {
    Success,
    GenericFailure,
    NotEnoughMana,
    CasterSilenced,
    CastFailed,
    AbilityOnCooldown
};

struct DCastAttemptAction {
    CastAttemptStatus Status{};
    uint8_t SourceId = 0;
    uint8_t AbilityId = 0;
    AbilitySourceType SourceType{};
    uint32_t FailureCode = 0;
    uint32_t CooldownRemaining = 0;
};

struct DBattleSelectTargetAction {
    Ref<BattleUnit> Target{};
};

// --- The stage

struct DBattleUnitsControllerAction {
    enum class ActionType { Spawn, Despawn, Release, Retrack };
    ActionType Action{};
    Ref<Taviolo::BattleUnit> BattleUnit{};
    Message<BattleBootstrap::Unit> UnitData{};
    uint32_t MaxHp = 0;
};

struct DBattleGetActiveUnitsAction {
    Engine::Callback<void(const std::vector<Ref<BattleUnit>>& units)> Callback{};
};

struct DBattleUnitEffectStatusesChangedAction {
    Ref<BattleUnit> Unit{};
};

struct DBattlePingUnitAction {
    uint8_t UnitId = 0;
};

/// Where a unit's reticle lies.
enum class ReticleModes { SpawnPoint, Center };

struct DSetReticleModeAction {
    ReticleModes ReticleMode{};
};

struct DBattleChangeEnvironmentRequestAction {
    int32_t NextEncounterIndex = 0;
    Action Finished{};
};

struct DBattleEnvironmentChangedAction {
    int32_t NewEnvironmentIndex = 0;
};

}  // namespace Taviolo
