/*
 * Runs the squad screen from its opening context to the squad that is written back into it.
 * Initialize resolves the restrictions, fills the squad from the context and then queues the
 * loading of dialogs, scene and view; when these are done the slots are laid out, and
 * FinishFeatureInitialization shows the result. Changes of the player's records may arrive at any
 * time, so they are held back in _judgeOnceFilled until the slots are filled and judged directly
 * afterwards. The squad lists keep a null for an empty slot, and the slot counts given to the view
 * are an upper limit from then on.
 */
#include "battle/squad/squad_select_controller.h"

#include <algorithm>
#include <span>
#include <utility>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "battle/model/battle_restriction_evaluator.h"
#include "battle/squad/squad_select_scene.h"
#include "battle/squad/squad_select_view.h"
#include "engine/core/lists.h"
#include "framework/jobs/job_executor.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_config.h"
#include "net/services/player_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/hub/social_game_state.h"
#include "social/pvp/friendly/social_pvp_mode_game_state.h"
#include "social/pvp/services/social_pvp_battle_invite_message_controller.h"

namespace Taviolo {

// Makes the type known by name to the engine's registry.
REGISTER_TYPE(SquadSelectController);

class HomeGameState;

using State = SquadSelectGameState;

namespace {

/// The definition ids of a squad's slots, 0 for an empty one.
template <class Record>
std::vector<uint64_t> SquadIds(const std::vector<Record>& slots) {
    // Ids are compared instead of records, so a member whose record was merely replaced by a newer
    // one does not count as a change of squad.
    return Lists::Transform(slots, [](const Record& record) { return record ? record->definition_id() : 0; });
}

/// Moves each member from a slot at or past `slots` into the first empty slot before it, where there is one.
template <class Record>
void CloseUpPast(std::vector<Record>& squad, int slots) {
    // With 2 slots and a squad of A, empty, C, the member C at index 2 moves to index 1. If both
    // slots were taken, C would stay where it is. A count below zero is treated as 0, as the
    // search would otherwise end before the list begins. The list must have at least `slots`
    // entries.
    for (size_t index = static_cast<size_t>(std::max(slots, 0)); index < squad.size(); ++index) {
        const auto empty = std::find(squad.begin(), squad.begin() + std::max(slots, 0), Record());
        if (squad[index] && empty != squad.begin() + std::max(slots, 0)) {
            std::swap(*empty, squad[index]);
        }
    }
}

}  // namespace

// Restrictions come first because filling the units and spells reads them. Nothing past the
// context check may run without a context, so a context of the wrong type ends the initialization
// there.
void SquadSelectController::Initialize(const Ref<GameStateTransitionContext>& context, Action completed) {
    AFeatureController::Initialize(context);
    _startGuard = Scope().Instantiate<UnansweredCallGuard>();
    _context = Cast<State::AContext>(context);
    if (Is<State::ClubDungeonContext>(_context)) {
        // Only a club dungeon gives the guard a read of its own; it holds this controller weakly.
        _startGuard->SetRead({Weak{this}, &SquadSelectController::ReadDungeonAgain});
    }
    if (!_context) {
        FeatureInitializeFailed("The squad screen needs a squad context");
        return;
    }
    InitializeBattleRestrictions();
    InitializeUnits();
    InitializeSpells();

    const auto jobs = New<AsyncJobExecutor>();
    AddInitializeAsyncJobs(*jobs);
    jobs->Execute({this, [this, completed] { OnInitializeAsyncJobsFinished(completed); }});
}

// An id of 0 leaves the pointer as it is, and the later steps take a null restriction as none.
void SquadSelectController::InitializeBattleRestrictions() {
    if (_context->BattleRestrictionId != 0) {
        _battleRestriction = _gamedataDc->GetBattleRestriction(_context->BattleRestrictionId);
    }
    if (_context->UnitBonusRestrictionId != 0) {
        _unitRecommendation = _gamedataDc->GetUnitRecommendation(_context->UnitBonusRestrictionId);
    }
}

// Turns the context's excluded ids into the player's own records. Ids that the player has no unit
// for are skipped, and a repeated id is entered once.
void SquadSelectController::SeedIneligibleUnits() {
    for (const uint64_t unitId : _context->ExcludedUnits) {
        if (const OwnedUnit unit = _playerDC->GetUnit(unitId);
            unit && !Lists::Contains(*_ineligibleUnits, unit)) {
            _ineligibleUnits->push_back(unit);
        }
    }
}

void SquadSelectController::SeedIneligibleSpells() {
    for (const uint64_t spellId : _context->ExcludedSpells) {
        if (const OwnedSpell spell = _playerDC->GetSpell(spellId);
            spell && !Lists::Contains(*_ineligibleSpells, spell)) {
            _ineligibleSpells->push_back(spell);
        }
    }
}

// Fills the squad from the context's ids, then works out the slot count and the leader. The
// excluded units have to be seeded first, since the offered units and the check of each member
// depend on them.
void SquadSelectController::InitializeUnits() {
    SeedIneligibleUnits();
    InitializeAvailableUnits();

    // Only the first ids count, kept or not: a later id never moves into a slot that an earlier one left.
    const auto& unitIds = _context->SquadUnitIds();
    for (const uint64_t unitId : std::span(unitIds).first(std::min<size_t>(unitIds.size(), MAX_UNITS))) {
        const OwnedUnit unit = _playerDC->GetUnit(unitId);
        if (unit && BattleRestrictionEvaluator::IsUnitAllowed(unit, _battleRestriction) &&
            CanAssignToSquad(unit, nullptr, false) && !Lists::Contains(*_ineligibleUnits, unit)) {
            // Accepted units are appended, so they close up: if the second of three ids is
            // refused, the third unit lands in the second slot. The resize below fills the rest
            // with nulls, and later code can index every slot up to MAX_UNITS.
            _squadUnits->push_back(unit);
        }
    }
    _squadUnits->resize(MAX_UNITS);

    // Lists the owned units that fit the recommendation's restriction. Without a recommendation,
    // or if its restriction is not found, the list is left alone.
    if (_unitRecommendation != nullptr) {
        if (const auto* restriction =
                _gamedataDc->GetBattleRestriction(_unitRecommendation->UnitRestriction())) {
            *_unitsWithActiveBonus =
                BattleRestrictionEvaluator::GetAllowedUnits(_playerDC->GetUnitInventory(), restriction);
        }
    }

    // The same test as in UnitSlotsToFill: the context's own text is used only where its cap is
    // tighter than a normal squad.
    if (_context->RestrictUnitCount() && _context->MaxUnitCount - _context->CurrentUnitCount < MAX_UNITS) {
        _noUnitAvailableLocKey = _context->RestrictUnitCountLocKey;
    }
    // Both counts start out equal. Later the first may shrink and grow again with the records,
    // while the second remembers what the view was built for.
    _maxUnitsInSquad = UnitSlotsToFill();
    _unitSlotsLaidOut = _maxUnitsInSquad;

    // The context's leader may have been refused above or never chosen, in which case a default
    // one is picked.
    if (!TrySelectLeaderUnit(_context->SquadLeaderUnitId(), false)) {
        SelectDefaultLeaderUnit();
    }
}

void SquadSelectController::InitializeAvailableUnits() {
    *_availableUnits = BattleRestrictionEvaluator::GetAllowedUnits(
        _playerDC->GetUnitInventory(), _battleRestriction, _ineligibleUnits.get());
}

// Follows the same order as the units: excluded spells, then the offered ones, then the squad,
// then the slot count.
void SquadSelectController::InitializeSpells() {
    SeedIneligibleSpells();
    InitializeAvailableSpells();

    const auto& spellIds = _context->SquadSpellIds();
    for (const uint64_t spellId : std::span(spellIds).first(std::min<size_t>(spellIds.size(), MAX_SPELLS))) {
        const OwnedSpell spell = _playerDC->GetSpell(spellId);
        if (spell && BattleRestrictionEvaluator::IsSpellAllowed(spell, _battleRestriction) &&
            CanAssignToSquad(spell, nullptr, false) && !Lists::Contains(*_ineligibleSpells, spell)) {
            _squadSpells->push_back(spell);
        }
    }
    _squadSpells->resize(MAX_SPELLS);

    _maxSpellsInSquad = SpellSlotsToFill();
    _spellSlotsLaidOut = _maxSpellsInSquad;
}

// The number of units that a full squad needs. With a maximum of 10 and 8 in use the cap is 2, so
// 7 assignable units give 2 slots and a single one gives 1, as long as MAX_UNITS is above 2. With
// nothing assignable the result is 1, whatever the cap. The result can be 0 or less when the cap
// is used up, which CloseUpPast allows for.
int SquadSelectController::UnitSlotsToFill() {
    const int assignable = static_cast<int>(Lists::Count(
        *_availableUnits, [this](const OwnedUnit& unit) { return CanAssignToSquad(unit, nullptr, false); }));
    int cap = MAX_UNITS;
    if (_context->RestrictUnitCount() && _context->MaxUnitCount - _context->CurrentUnitCount < MAX_UNITS) {
        cap = _context->MaxUnitCount - _context->CurrentUnitCount;
    }
    // A unit-count cap that is used up leaves no slot at all, even when units are left.
    return assignable < 1 ? 1 : std::min(assignable, cap);
}

// A player who owns fewer spells than a squad takes gets one slot for each owned spell, even if
// some cannot be used here. Otherwise the count follows the assignable spells, but never drops
// below 1.
int SquadSelectController::SpellSlotsToFill() {
    const int assignable = static_cast<int>(Lists::Count(*_availableSpells, [this](const OwnedSpell& spell) {
        return CanAssignToSquad(spell, nullptr, false);
    }));
    const int owned = static_cast<int>(_playerDC->GetSpellInventory().size());
    return owned < MAX_SPELLS ? owned : std::clamp(assignable, 1, MAX_SPELLS);
}

void SquadSelectController::InitializeAvailableSpells() {
    *_availableSpells = BattleRestrictionEvaluator::GetAllowedSpells(
        _playerDC->GetSpellInventory(), _battleRestriction, _ineligibleSpells.get());
}

void SquadSelectController::HandleDispatchAction(DPlayerChangeProcessedAction) {
    JudgeTheRecordsAgain();
}

// Deltas that bring neither units nor spells, such as a change of items alone, cannot alter the
// squad and are ignored.
void SquadSelectController::HandleDispatchAction(DInventoryDeltaProcessedAction action) {
    if (action.Delta && (action.Delta->units_size() > 0 || action.Delta->spells_size() > 0)) {
        JudgeTheRecordsAgain();
    }
}

// Brings the open screen in line with changed records: the members are looked up again, the slot
// counts adjusted and the views refreshed. The friend in a challenge hears of it only if the ids
// in the slots differ afterwards, so a mere level change is not announced from here.
void SquadSelectController::JudgeTheRecordsAgain() {
    // A bolstered challenge fights with the server's maxed records, which no change of the player's touches.
    if (IsShutdown() || _isSocialPvpBolsterApplied) {
        return;
    }
    // Until the slots are filled there is nothing to show: the screen judges again when it lays them out, or
    // once they are filled.
    if (!_isFilled) {
        _judgeOnceFilled = true;
        return;
    }
    const std::vector<uint64_t> idsBefore = SquadIds(*_squadUnits);
    const std::vector<uint64_t> spellIdsBefore = SquadIds(*_squadSpells);
    TakeTheRecordsAsTheyStand();
    // A full squad asks for as many members as can now be found, within the slots that the screen laid out;
    // a member left past them moves into the first empty slot.
    _maxUnitsInSquad = std::min(_unitSlotsLaidOut, UnitSlotsToFill());
    _maxSpellsInSquad = std::min(_spellSlotsLaidOut, SpellSlotsToFill());
    CloseUpPast(*_squadUnits, _maxUnitsInSquad);
    CloseUpPast(*_squadSpells, _maxSpellsInSquad);
    RefreshUnits();
    RefreshSpells();
    if (SquadIds(*_squadUnits) != idsBefore || SquadIds(*_squadSpells) != spellIdsBefore) {
        SquadChangedForTheFriend();
    }
}

// Catches up on changes that came in while the scene and view were loading. Unlike
// JudgeTheRecordsAgain it may also raise the slot counts, because the view has not been given them
// yet. The flag is cleared even if a bolster makes the rest unnecessary.
void SquadSelectController::LayOutTheSlotsAsTheRecordsStand() {
    if (!std::exchange(_judgeOnceFilled, false) || _isSocialPvpBolsterApplied) {
        return;
    }
    const std::vector<uint64_t> idsBefore = SquadIds(*_squadUnits);
    const std::vector<uint64_t> spellIdsBefore = SquadIds(*_squadSpells);
    TakeTheRecordsAsTheyStand();
    _maxUnitsInSquad = UnitSlotsToFill();
    _unitSlotsLaidOut = _maxUnitsInSquad;
    _maxSpellsInSquad = SpellSlotsToFill();
    _spellSlotsLaidOut = _maxSpellsInSquad;
    CloseUpPast(*_squadUnits, _maxUnitsInSquad);
    CloseUpPast(*_squadSpells, _maxSpellsInSquad);
    if (SquadIds(*_squadUnits) != idsBefore || SquadIds(*_squadSpells) != spellIdsBefore) {
        SquadChangedForTheFriend();
    }
}

// Rebuilds the ineligible and offered lists, then the squad itself. The ineligible lists are
// cleared before seeding so that entries for old records do not linger, and they must be ready
// before the members are checked against them.
void SquadSelectController::TakeTheRecordsAsTheyStand() {
    _ineligibleUnits->clear();
    SeedIneligibleUnits();
    InitializeAvailableUnits();
    _ineligibleSpells->clear();
    SeedIneligibleSpells();
    InitializeAvailableSpells();

    // Each member as the player's record now holds it, kept in its slot where a squad opened afresh would
    // take it in; the old records would keep the old levels, and never be the same as the offered ones.
    const Units unitsBefore = std::exchange(*_squadUnits, Units(_squadUnits->size()));
    for (size_t slot = 0; slot < unitsBefore.size(); ++slot) {
        const OwnedUnit unit =
            unitsBefore[slot] ? _playerDC->GetUnit(unitsBefore[slot]->definition_id()) : OwnedUnit();
        if (unit && BattleRestrictionEvaluator::IsUnitAllowed(unit, _battleRestriction) &&
            CanAssignToSquad(unit, nullptr, false) && !Lists::Contains(*_ineligibleUnits, unit)) {
            (*_squadUnits)[slot] = unit;
        }
    }
    const Spells spellsBefore = std::exchange(*_squadSpells, Spells(_squadSpells->size()));
    for (size_t slot = 0; slot < spellsBefore.size(); ++slot) {
        const OwnedSpell spell =
            spellsBefore[slot] ? _playerDC->GetSpell(spellsBefore[slot]->definition_id()) : OwnedSpell();
        if (spell && BattleRestrictionEvaluator::IsSpellAllowed(spell, _battleRestriction) &&
            CanAssignToSquad(spell, nullptr, false) && !Lists::Contains(*_ineligibleSpells, spell)) {
            (*_squadSpells)[slot] = spell;
        }
    }
}

// Queues what has to be there before the view can be set up. For a challenge that is already
// accepted, the squad is sent to the other player as a further job. Acceptance may be known from
// the context or from the invite controller, which can be null.
void SquadSelectController::AddInitializeAsyncJobs(AJobExecutor& executor) {
    executor.Add({Weak{this}, [this](Action finished) { _dialogManager->Initialize(finished); }});
    executor.Add({Weak{this}, [this](Action finished) { LoadScene(finished); }});
    executor.Add({Weak{this}, [this](Action finished) { LoadAndRegisterView(finished); }});
    const auto social = Cast<State::SocialPvpContext>(_context);
    const bool isAccepted =
        social && (social->IsChallengeAccepted ||
                   (_socialPvpBattleInviteMessageController &&
                    _socialPvpBattleInviteMessageController->IsBattleInviteAccpted(social->ChallengeId)));
    if (isAccepted) {
        executor.Add({Weak{this}, [this, social](Action finished) {
                          // These are taken from the context because CreateContext writes them
                          // back from the members; left unset, a resumed challenge would lose its
                          // accepted and bolstered state.
                          _isSocialPvpChallengeAccepted = true;
                          _isSocialPvpBolsterApplied = social->IsBolsterApplied;
                          // The battle's count-down is known from the context until a push brings it anew.
                          _socialPvpBattleCountDownTimer = social->BattleStartCountDownExpiryTimeStamp;
                          SendSquadToSocialPvpPlayer(social->ChallengeId, finished);
                      }});
    }
}

// Battles against other players' squads ask the server for a lobby scene, the remaining ones use
// the default. If the lobby call or the loading of its scene fails, the default scene is loaded
// instead, so `finished` is still reached by that way.
void SquadSelectController::LoadScene(Action finished) {
    const bool showsLobby = Is<State::PvpContext>(_context) || Is<State::KothContext>(_context) ||
                            Is<State::KothDefenseContext>(_context) ||
                            Is<State::KothChallengeContext>(_context) ||
                            Is<State::SocialPvpContext>(_context);
    if (!showsLobby) {
        LoadDefaultScene(finished);
        return;
    }
    const auto lobbyLoaded = [this, finished](const Message<Serverproto::PvpLobbyResponse>& response) {
        _pvpLobbyResponse = response;
        std::string assetId = response->lobbyasset();
        // An empty asset id in the response selects the lobby scene named in the game's constants.
        if (assetId.empty()) {
            assetId = std::string(Str(_gamedataDc->Constants().PvpLobbyScene()));
        }
        const auto loaded = [this, finished](const Ref<SquadSelectScene>& scene) {
            _squadScene = scene;
            finished();
        };
        const auto failed = [this, finished, assetId] {
            LogWarning("Failed to load pvp scene {0} for squad select.  Falling back to default", assetId);
            LoadDefaultScene(finished);
        };
        LoadAndRegisterScene<SquadSelectScene>(assetId, {this, loaded}, {this, failed}, false);
    };
    _playerService->PvpLobby(NewMessage<Serverproto::PvpLobbyRequest>(),
                             {.success = {this, lobbyLoaded},
                              .failure = {this, [this, finished] { LoadDefaultScene(finished); }},
                              .silence = {this, &SquadSelectController::IsShutdown}});
}

// Nothing is left to fall back on here: a failure ends the feature's initialization, and
// `finished` is not called.
void SquadSelectController::LoadDefaultScene(Action finished) {
    const std::string sceneName = DefaultSceneName();
    const auto loaded = [this, finished](const Ref<SquadSelectScene>& scene) {
        _squadScene = scene;
        finished();
    };
    const auto failed = [this, sceneName] {
        LogError("Failed to load the squad scene {0}", sceneName);
        FeatureInitializeFailed();
    };
    LoadAndRegisterScene<SquadSelectScene>(sceneName, {this, loaded}, {this, failed}, false);
}

void SquadSelectController::LoadAndRegisterView(Action finished) {
    AFeatureController::LoadAndRegisterView<SquadSelectView>(
        {this,
         [this, finished](const Ref<SquadSelectView>& view) {
             _view = view;
             finished();
         }},
        false);
}

// Without both view and scene nothing can be laid out, and `completed` is not passed on.
void SquadSelectController::OnInitializeAsyncJobsFinished(Action completed) {
    if (!_view || !_squadScene) {
        return;
    }
    // Has to come before the view is initialized, which receives the slot counts that may still
    // change here.
    LayOutTheSlotsAsTheRecordsStand();
    _view->Initialize(_maxUnitsInSquad, _maxSpellsInSquad, _context->ActionMode, _context->GameMode,
                      _squadScene->WorldSlotMarkers(), completed);
    _dispatchSystem->Dispatch(
        DKelvoSdkShowVgp{.Placement = "squad_select", .AllowGameStateRedirection = true});
}

// Puts the squad, the costs and the opponent on screen once the view has its slots. It may be
// reached after a shutdown, hence the check at the start.
void SquadSelectController::FinishFeatureInitialization() {
    if (IsShutdown() || !_view) {
        return;
    }
    // Set before the call below, which would otherwise only note the change again and return. The
    // flag can be set here if records changed after the slots were laid out.
    _isFilled = true;
    if (std::exchange(_judgeOnceFilled, false)) {
        JudgeTheRecordsAgain();
    }
    // A squad that the player left unsaved is shown again as it was; filling it up would undo
    // slots left empty on purpose.
    if (!_context->SquadIsAsLeft) {
        TryAutoAutoFillSquad();
    }
    uint64_t entryCostItemId = 0;
    GetEntryCostFromContext(entryCostItemId, _entryCostCount);
    ShowHud(DHudConfig::Default(), entryCostItemId);
    if (entryCostItemId != 0) {
        _entryCostItem = _gamedataDc->GetInventoryItem(entryCostItemId);
    }
    _view->SetUnits(*_squadUnits, _squadLeaderUnitId, _context->UnitsBattleInfo, false);
    _view->SetSpells(*_squadSpells);
    _view->SetCanBattle(CanBattle() == CanBattleResult::Okay);
    _view->ShowEntryCost(_entryCostItem, _entryCostCount);
    _view->ShowInviteFriendButton(IsCoopBattleContext(_context.Get()));
    UpdateBattleRequirementsUi();
    UpdateUnitCountRestrictionUi();
    ShowOpponentPreview();

    _squadScene->Show(true);
    _view->Show(true);
    _view->InitializeUnitPositions();
    FeatureInitializeFinish(_context);
    FinishSocialPvpStart();
}

// Picks the opponent's data by context type and passes on only what that battle knows: a rank for
// a Koth lobby opponent, unit states for a club war squad. Contexts without an opponent show
// nothing.
void SquadSelectController::ShowOpponentPreview() {
    if (const auto koth = Cast<State::KothContext>(_context); koth && koth->Opponent) {
        const Serverproto::KothLobbyOpponent& opponent = *koth->Opponent;
        _view->ShowOpponentPreview(opponent.profile().username(), ShareAll(opponent.units()),
                                   ShareAll(opponent.spells()), opponent.leader_unit_id(), opponent.rank(),
                                   nullptr);
    } else if (const auto clubWar = Cast<State::ClubWarContext>(_context);
               clubWar && clubWar->OpponentSquad) {
        const Serverproto::ClubWarSquad& squad = *clubWar->OpponentSquad;
        _view->ShowOpponentPreview(squad.profile().username(), ShareAll(squad.units()),
                                   ShareAll(squad.spells()), squad.leader_unit_id(), std::nullopt,
                                   ShareAll(squad.unit_states()));
    } else if (const auto challenge = Cast<State::KothChallengeContext>(_context)) {
        _view->ShowOpponentPreview(challenge->OpponentUsername, challenge->OpponentUnits,
                                   challenge->OpponentSpells, challenge->OpponentLeaderId, std::nullopt,
                                   nullptr);
    } else if (const auto social = Cast<State::SocialPvpContext>(_context)) {
        // Both are switched off first, since the friend's squad may not have arrived. They are
        // only replaced by a preview once a name and at least one unit are known.
        _view->EnableBolsteredLabel(false);
        _view->EnableOpponentSquadPreview(false);
        if (!_socialPvpBattleInviteMessageController) {
            return;
        }
        const DSocialPvpSquadUpdateDynamicMessage squad =
            _socialPvpBattleInviteMessageController->GetOpponentsSquad(social->ChallengeId);
        if (!squad.Username.empty() && !squad.Units.empty()) {
            _view->ShowOpponentPreview(social->OpponentProfile ? social->OpponentProfile->username() : "",
                                       squad.Units, squad.Spells, squad.LeaderUnit, std::nullopt, nullptr);
            _view->EnableBolsteredLabel(squad.IsBolsterApplied);
            _view->SlideInOpponentContainer();
        }
    }
}

// Decides how a friendly challenge goes on when the screen opens. One that is no longer valid is
// reported as rejected, and one still waiting only needs a check that its invitation has not run
// out. For an accepted one, the time left until the battle decides. Without an invite controller
// the challenge is taken as valid.
void SquadSelectController::FinishSocialPvpStart() {
    const auto social = Cast<State::SocialPvpContext>(_context);
    if (!social) {
        return;
    }
    const auto& challenges = _socialPvpBattleInviteMessageController;
    const bool isValid = !challenges || challenges->IsValidChallenge(social->ChallengeId);
    // The player's own accept, or a resume that found the challenge accepted, is pushed to the other side
    // only: the context knows it.
    const bool isAccepted =
        social->IsChallengeAccepted || (challenges && challenges->IsBattleInviteAccpted(social->ChallengeId));
    if (!isValid) {
        ShowRejectErrorDialog();
        return;
    }
    if (!isAccepted) {
        if (TimeReaminingTill(social->InviteExpiryTimeStamp) <= 1) {
            ShowDialog();
        }
        return;
    }
    const auto jobs = New<AsyncJobExecutor>();
    Action finalStep;
    const int64_t remaining = TimeReaminingTill(social->BattleStartCountDownExpiryTimeStamp);
    // Less than 2 left means that the count-down is practically over. If it ended too long ago, a
    // dialog is shown instead of a battle. With a timeout of 10, a remainder of -12 shows the
    // dialog, while -3 starts the battle after the jobs. A remainder of 30 sets no final step.
    if (remaining < 2) {
        if (std::abs(remaining) >=
            static_cast<int64_t>(_gamedataDc->Constants().SocialPvpMatchRpcTimeout())) {
            jobs->Execute({this, &SquadSelectController::ShowDialog});
            return;
        }
        finalStep = {this, [this] {
                         _view->SetCanBattle(false);
                         StartBattle();
                     }};
    }
    // The maxed records are queued ahead of the sending, so that the friend is sent the squad that
    // will fight.
    if (social->IsBolsterApplied) {
        jobs->Add({this, [this](Action finished) { GetMaxedUnitsAndSpells(finished); }});
        jobs->Add({this, [this, social](Action finished) {
                       SendSquadToSocialPvpPlayer(social->ChallengeId, finished);
                   }});
    }
    // Execute gets a callable in either case: the start of the battle, or a step that does
    // nothing.
    jobs->Execute(finalStep ? finalStep : Action{this, [] {}});
}

// Both results are zeroed first, so a battle without a cost, or a campaign node that is not in the
// game data, yields 0 and 0. Campaign costs are looked up in the game data, while events and tower
// events carry theirs in the context. For an expedition only a battle room has a cost.
void SquadSelectController::GetEntryCostFromContext(uint64_t& entryCostItemId,
                                                    uint64_t& entryCostCount) const {
    entryCostItemId = 0;
    entryCostCount = 0;
    if (const auto campaign = Cast<State::CampaignContext>(_context)) {
        if (const Gamedata::BattleNode* node =
                _gamedataDc->GetCampaignBattleNode(*campaign->CampaignIdentifier)) {
            entryCostItemId = node->EntryCostId();
            entryCostCount = node->EntryCostCount();
        }
    } else if (const auto event = Cast<State::EventContext>(_context)) {
        entryCostItemId = event->EntryCostItemId;
        entryCostCount = event->EntryCostCount;
    } else if (const auto towerEvent = Cast<State::TowerEventContext>(_context)) {
        entryCostItemId = towerEvent->EntryCostItemId;
        entryCostCount = towerEvent->EntryCostCount;
    } else if (const auto raid = Cast<State::RaidContext>(_context)) {
        entryCostItemId = raid->Tier().entry_cost_id();
        entryCostCount = raid->Tier().entry_cost_count();
    } else if (const auto expedition = Cast<State::ExpBattleContext>(_context)) {
        if (expedition->BattleRoomData) {
            entryCostItemId = expedition->BattleRoomData->energy_item();
            entryCostCount =
                static_cast<uint64_t>(static_cast<int64_t>(expedition->BattleRoomData->energy_cost()));
        }
    }
}

// Works on its own copy of the config. The grand campaign and PvE energies have flags of their
// own, so they are kept out of the custom items, where they would appear a second time.
void SquadSelectController::ShowHud(DHudConfig config, uint64_t entryCostItemId) {
    const Gamedata::EnergyIds& energyIds = OrEmpty(_gamedataDc->Constants().EnergyIds());
    const uint64_t grandCampaignId = OrEmpty(energyIds.GrandCampaign()).ItemId();
    const uint64_t pveId = OrEmpty(energyIds.Pve()).ItemId();
    if (Is<State::TowerEventContext>(_context)) {
        if (const auto* item = _gamedataDc->GetInventoryItem(OrEmpty(energyIds.TowerEvent()).ItemId())) {
            config.AppendCustomData(item);
        }
    }
    if (entryCostItemId != 0 && entryCostItemId != grandCampaignId && entryCostItemId != pveId) {
        if (const auto* item = _gamedataDc->GetInventoryItem(entryCostItemId)) {
            config.AppendCustomData(item);
        }
    }
    config.GrandCampaignEnergy = entryCostItemId == grandCampaignId;
    config.PveEnergy = entryCostItemId == pveId;
    AFeatureController::ShowHud(config);
}

// A challenge goes back to the social screen even if another state lies in between. If the
// previous state is a squad screen too, the player is taken home rather than from one squad screen
// to the next. Everything else takes the normal way back.
void SquadSelectController::HandleBackButton(const Ref<UI::AView>& view) {
    const bool hasPrevious = _stateHistoryTracker->GetHasPreviousState();
    const Type previous = hasPrevious ? _stateHistoryTracker->GetPreviousState().StateType : Type();
    if (Is<State::SocialPvpContext>(_context) && hasPrevious && previous != TypeOf<SocialGameState>()) {
        _stateHistoryTracker->NavigateBackTo<SocialGameState>(
            New<SocialPvpModeGameState::SocialPvpContext>());
        return;
    }
    if (hasPrevious && previous == TypeOf<SquadSelectGameState>()) {
        EnterState<HomeGameState>();
        return;
    }
    AFeatureController::HandleBackButton(view);
}

// Writes the squad as it now stands into the context it was opened with, so that returning to this
// state restores it. Empty slots are written as 0, which keeps the positions: A, empty, C becomes
// A's id, 0, C's id.
Ref<GameStateTransitionContext> SquadSelectController::CreateContext() {
    if (!_context) {
        return nullptr;
    }
    const auto idOf = [](const auto& record) -> uint64_t { return record ? record->definition_id() : 0; };
    _context->UpdateUnits(Lists::Transform(*_squadUnits, idOf));
    _context->UpdateSpells(Lists::Transform(*_squadSpells, idOf));
    _context->UpdateLeader(_squadLeaderUnitId);
    // Once the squad is saved for this mode it no longer counts as left, and
    // FinishFeatureInitialization may fill it up automatically again.
    _context->SquadIsAsLeft = !_squadSavedForMode;
    if (const auto social = Cast<State::SocialPvpContext>(_context)) {
        social->IsChallengeAccepted = _isSocialPvpChallengeAccepted;
        social->IsBolsterApplied = _isSocialPvpBolsterApplied;
    }
    return _context;
}

void SquadSelectController::TickUpdate() {
    AFeatureController::TickUpdate();
    _dialogManager->TickUpdate();
    // Ticks can arrive while the view is still loading.
    if (_view) {
        _view->TickUpdate();
    }
}

// The guard exists only once Initialize has run, so it is checked. The holds are given up by hand
// before the base shuts down, because calls that are silenced by IsShutdown no longer reach the
// code that would end them.
void SquadSelectController::Shutdown() {
    if (_startGuard) {
        _startGuard->Shutdown();
    }
    _dialogManager->Shutdown();
    // An answer silenced by the shutdown never lifts the scrim.
    _startScrim.Release();
    _maxedScrim.Release();
    _invitationsHeldForStart.Release();
    AFeatureController::Shutdown();
}

}  // namespace Taviolo
