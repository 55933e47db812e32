/*
 * Turns inventory deltas into two kinds of news: unit and spell cards that can now be unlocked,
 * queued for a popup, and badge marks for skins, emotes, pins and abilities. A processed delta
 * fills the queues, Show starts loading the popup, and the loaded view takes the queues over.
 * Viewed actions take the badge marks away again. The skin, emote and pin sets are written to the
 * account preferences as they change and read back when the player changes, while the queues and
 * ability unlocks live in memory only. No action arrives until Initialize has registered the
 * controller.
 */
#include "units/services/card_unlock_tracker_controller.h"

#include <algorithm>

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/prefs/account_prefs.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/services/contextual_message_controller.h"
#include "player/model/badge_actions.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "social/emotes/model/emote_actions.h"
#include "social/pins/model/pin_actions.h"
#include "units/card_unlock/card_unlock_tracker_view.h"
#include "units/details/unit_details_game_state.h"
#include "units/model/unit_details_actions.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Taviolo {

REGISTER_TYPE(CardUnlockTrackerController);

namespace {

using ItemType = Gamedata::InventoryItemType;

// Accepts null, so NoteItem can pass the result of its lookup straight in.
bool IsPin(const Gamedata::InventoryItem* item) {
    return item != nullptr &&
           (item->Type() == ItemType::AchievementPin || item->Type() == ItemType::LimitedPin ||
            item->Type() == ItemType::SeasonalPassportPin);
}

/// Takes out the last entry that equals the id.
void RemoveLast(std::vector<uint64_t>& ids, uint64_t id) {
    const auto found = std::find(ids.rbegin(), ids.rend(), id);
    if (found != ids.rend()) {
        // A reverse iterator's base lies one past its element, so the step by one is what makes
        // erase hit the match itself. Removing 4 from {4, 7, 4} leaves {4, 7}.
        ids.erase(std::next(found).base());
    }
}

}  // namespace

void CardUnlockTrackerController::Initialize() {
    _isShutdown = false;
    _dispatchSystem->Register(this);
}

void CardUnlockTrackerController::Shutdown() {
    // Raised before the rest because the view load polls IsShutdown to learn whether it may still
    // answer.
    _isShutdown = true;
    // A load silenced by the shutdown never answers.
    _loadScrim.Release();
    _viewIsLoading = false;
    ReleaseView();
    _dispatchSystem->Unregister(this);
}

bool CardUnlockTrackerController::HasNewUnlocks() {
    for (auto unit = _newUnlockableUnitIds.rbegin(); unit != _newUnlockableUnitIds.rend();) {
        // Erase returns the position after the removed entry, and a reverse iterator built from it
        // points at the entry before. With {5, 7, 9} and 7 owned, the walk goes on at 5.
        unit = _playerDC->GetUnit(*unit) ? decltype(unit)(_newUnlockableUnitIds.erase(std::next(unit).base()))
                                         : std::next(unit);
    }
    for (auto spell = _newUnlockableSpellIds.rbegin(); spell != _newUnlockableSpellIds.rend();) {
        spell = _playerDC->GetSpell(*spell)
                    ? decltype(spell)(_newUnlockableSpellIds.erase(std::next(spell).base()))
                    : std::next(spell);
    }
    return !_newUnlockableUnitIds.empty() || !_newUnlockableSpellIds.empty();
}

void CardUnlockTrackerController::Show() {
    // HasNewUnlocks stands first, so cards that have become owned leave the queues even when a
    // later condition stops the popup.
    if (!HasNewUnlocks() || _view || _viewIsLoading ||
        _contextualMessageController->IsCurrentMessageShowing()) {
        return;
    }
    // Set before the load starts, because both callbacks reset it; setting it afterwards could
    // undo a callback that had already run and block later popups.
    _viewIsLoading = true;
    _loadScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    _viewController->Load<CardUnlockTrackerView>(
        {this, &CardUnlockTrackerController::ViewLoaded}, {this, &CardUnlockTrackerController::IsShutdown},
        true, nullptr, {this, &CardUnlockTrackerController::ViewLoadFailed});
}

/// The popup copies the lists, so that what it shows is never queued again.
void CardUnlockTrackerController::ViewLoaded(const Ref<CardUnlockTrackerView>& view) {
    _view = view;
    // The queues are read now and not in Show, so a card queued while the view was loading is in
    // the popup too. They must be handed over before they are cleared below.
    _view->SetData(_newUnlockableUnitIds, _newUnlockableSpellIds);
    _loadScrim.Release();
    _newUnlockableUnitIds.clear();
    _newUnlockableSpellIds.clear();
    _viewIsLoading = false;
}

/// The cards stay queued for the next chance, and the scrim must not be left over the screen.
void CardUnlockTrackerController::ViewLoadFailed() {
    _viewIsLoading = false;
    _loadScrim.Release();
}

void CardUnlockTrackerController::ReleaseView() {
    if (_view) {
        // The member is emptied before the release call, so a second call finds no view to
        // release.
        _viewController->Release(std::exchange(_view, nullptr));
    }
}

bool CardUnlockTrackerController::GetAndConsumeNewAbilityUnlockForUnit(uint64_t unitId, int32_t abilityId) {
    const auto unit = _newUnitAbilityUnlocks.find(unitId);
    if (unit == _newUnitAbilityUnlocks.end()) {
        return false;
    }
    std::vector<int32_t>& abilities = unit->second;
    const auto ability = std::find(abilities.begin(), abilities.end(), abilityId);
    if (ability == abilities.end()) {
        return false;
    }
    abilities.erase(ability);
    // IsAnyAbilityRecentlyUnlockedForUnit only asks whether the unit has an entry, so an empty
    // list must not stay behind. With {2, 3} stored, consuming 2 keeps the entry and consuming 3
    // removes it.
    if (abilities.empty()) {
        _newUnitAbilityUnlocks.erase(unit);
    }
    return true;
}

// --- The popup's buttons

/// The popup goes first, inside its own click; it is gone at the end of the frame.
void CardUnlockTrackerController::HandleDispatchAction(DCardUnlockTrackerViewAction action) {
    // Any button type closes the popup, also one that leads to no state below.
    ReleaseView();
    using enum DCardUnlockTrackerViewAction::Type;
    Ref<GameStateTransitionContext> context;
    Type state;
    if (action.ActionType == Spell) {
        context = New<SpellUpgradeGameState::Context>(action.CardDefId, true, -1);
        state = TypeOf<SpellUpgradeGameState>();
    } else if (action.ActionType == Unit) {
        context = New<UnitDetailsGameState::Context>(_playerDC->Record().id(), action.CardDefId);
        state = TypeOf<UnitDetailsGameState>();
    } else {
        return;
    }
    _gameStateMachine->EnterState(state, context, DShowScrimAction::ForStateChange());
}

// --- What a delta brings

void CardUnlockTrackerController::HandleDispatchAction(DInventoryDeltaProcessedAction action) {
    if (!action.Delta) {
        return;
    }
    for (const Serverproto::InventoryItem& item : action.Delta->items()) {
        NoteItem(item.id(), item.count());
    }
    // Runs once per delta, after its items, and looks through all obtainable spells instead of
    // matching single items.
    NoteUnlockableSpells();
    // Comes after the queueing, so a card whose unit or spell arrives in this same delta is
    // dropped as well. One removal per id is enough, because an id is only queued when its list
    // does not contain it yet.
    for (const Serverproto::Unit& unit : action.Delta->units()) {
        RemoveLast(_newUnlockableUnitIds, unit.definition_id());
    }
    for (const Serverproto::Spell& spell : action.Delta->spells()) {
        RemoveLast(_newUnlockableSpellIds, spell.definition_id());
    }
}

// Sorts one item into the first kind that matches: promotion material, skin, emote or pin. The
// player's counts must already include the delta, since the count before it is computed by
// subtracting `count`.
void CardUnlockTrackerController::NoteItem(uint64_t itemId, int64_t count) {
    if (const std::optional<uint64_t> unitId = _gamedataDC->TryGetUnitDefIdFromPromotionMaterial(itemId)) {
        // MarkCardShown must stay last: it stores the mark as it answers, and a unit that is
        // owned, not yet promotable or already queued must not use up its one showing.
        if (_playerDC->GetUnit(*unitId) || !_inventoryUtility->CanPromoteUnit(*unitId) ||
            Lists::Contains(_newUnlockableUnitIds, *unitId) || MarkCardShown(*unitId)) {
            return;
        }
        _newUnlockableUnitIds.push_back(*unitId);
        return;
    }
    if (const auto skin = _gamedataDC->TryGetUnitSkinFromItemId(itemId)) {
        const int64_t countBefore = _playerDC->GetItemCount(itemId) - count;
        // With 1 required, a first copy gives 1 - 1 = 0 before the delta and counts as new; a
        // second gives 2 - 1 = 1 and does not. The mark is kept per unit, so several new skins of
        // one unit share it.
        if (countBefore < static_cast<int64_t>(skin->Skin->SkinItemRequiredCount())) {
            _newUnitSkinsByUnitId.insert(skin->UnitDef->Id());
            SaveSet(NEW_UNIT_SKINS_KEY, _newUnitSkinsByUnitId);
        }
        return;
    }
    if (_gamedataDC->TryGetEmote(itemId)) {
        // Only an emote that the player held none of is new: a copy of one held already, as a pack brings of
        // the emotes that every deck starts with, would be marked where no tap could ever mark it seen.
        const int64_t held = _playerDC->GetItemCount(itemId);
        // Holding 1 after a delta of 1 means 0 before, so the emote is new; holding 3 after a
        // delta of 2 means 1 before, so it is not. The insert comes last and limits saving to a
        // real change.
        if (held >= 1 && held - count < 1 && _newEmotes.insert(itemId).second) {
            SaveSet(NEW_EMOTES_KEY, _newEmotes);
        }
        return;
    }
    if (IsPin(_gamedataDC->GetInventoryItem(itemId))) {
        _newPins.insert(itemId);
        SaveSet(NEW_PINS_KEY, _newPins);
    }
}

void CardUnlockTrackerController::NoteUnlockableSpells() {
    for (const Gamedata::Spell* spell : _gamedataDC->GetObtainableSpellDefinitions()) {
        const uint64_t id = spell->Id();
        // The same order as for units: the storing check is reached only by a spell that would
        // otherwise be queued.
        if (_playerDC->GetSpell(id) || !_inventoryUtility->CanUpgradeSpell(spell) ||
            Lists::Contains(_newUnlockableSpellIds, id) || MarkCardShown(id)) {
            continue;
        }
        _newUnlockableSpellIds.push_back(id);
    }
}

// The mark is set when the card is queued, not when the popup opens. Units and spells share the
// prefix, so the definition id alone makes the key.
bool CardUnlockTrackerController::MarkCardShown(uint64_t definitionId) {
    const std::string key = std::string(CARD_SHOWN_KEY_PREFIX) + std::to_string(definitionId);
    if (_accountPrefs->GetPlayerBool(key)) {
        return true;
    }
    _accountPrefs->SetPlayerBool(key, true);
    return false;
}

// --- What is new for the badges

void CardUnlockTrackerController::HandleDispatchAction(DPlayerChangeAction action) {
    // A repeated change for the same player leaves queues and marks as they are.
    if (!action.Player || _lastPlayerId == action.Player->id()) {
        return;
    }
    // Another account that takes the device over is shown none of the cards and abilities that were new to
    // the one before: they are that account's, and may be nothing this one can unlock.
    if (_lastPlayerId) {
        _newUnlockableUnitIds.clear();
        _newUnlockableSpellIds.clear();
        _newUnitAbilityUnlocks.clear();
    }
    _lastPlayerId = action.Player->id();
    _newUnitSkinsByUnitId = LoadSet(NEW_UNIT_SKINS_KEY);
    _newEmotes = LoadSet(NEW_EMOTES_KEY);
    _newPins = LoadSet(NEW_PINS_KEY);
}

void CardUnlockTrackerController::HandleDispatchAction(DUnitSkinsViewedAction action) {
    // One view clears the mark for all the unit's skins. The set is updated and saved before the
    // dispatch, so a listener that asks UnitHasUnviewedSkins gets the new answer.
    if (_newUnitSkinsByUnitId.erase(action.UnitId) > 0) {
        SaveSet(NEW_UNIT_SKINS_KEY, _newUnitSkinsByUnitId);
        _dispatchSystem->Dispatch(DUnitSkinsViewedProcessedAction{});
    }
}

void CardUnlockTrackerController::HandleDispatchAction(DEmoteInventoryItemSelectAction action) {
    if (_newEmotes.erase(action.EmoteItemId) > 0) {
        SaveSet(NEW_EMOTES_KEY, _newEmotes);
        _dispatchSystem->Dispatch(DNewEmoteViewedProcessedAction{});
    }
}

void CardUnlockTrackerController::HandleDispatchAction(DPinViewedAction action) {
    if (_newPins.erase(action.PinId) == 0) {
        return;
    }
    SaveSet(NEW_PINS_KEY, _newPins);
    // The removal is saved either way; the flag decides only whether listeners hear of it now.
    if (action.ImmediatelyUpdateAllBadges) {
        _dispatchSystem->Dispatch(DNewPinViewedProcessedAction{});
    }
}

void CardUnlockTrackerController::HandleDispatchAction(DUnitGearTierUpAction action) {
    if (!action.OldUnit || !action.NewUnit) {
        return;
    }
    const Gamedata::Unit* unitDef = _gamedataDC->GetUnitDefinition(action.OldUnit->definition_id(), false);
    if (unitDef == nullptr) {
        return;
    }
    const auto& oldLevels = action.OldUnit->ability_level();
    const auto& newLevels = action.NewUnit->ability_level();
    for (const Gamedata::UnitAbility* ability : List(unitDef->Abilities())) {
        const int32_t id = ability->Id();
        // The ability id doubles as the index into both level lists, hence the range checks before
        // reading. Old levels {1, 0, 0} and new levels {1, 1, 0} record ability 1 only.
        if (id >= 0 && id < oldLevels.size() && id < newLevels.size() && oldLevels[id] == 0 &&
            newLevels[id] != 0) {
            // The entry is created with its first ability, which keeps the rule that a unit in the
            // map has at least one.
            _newUnitAbilityUnlocks[action.OldUnit->definition_id()].push_back(id);
        }
    }
}

// --- Stored sets

std::string CardUnlockTrackerController::JoinIds(const std::set<uint64_t>& ids) {
    return Strings::Join(Lists::Transform(ids, [](uint64_t id) { return std::to_string(id); }), ";");
}

// The text "12;x;3;12" gives {3, 12}: the set drops the duplicate and restores the order.
std::set<uint64_t> CardUnlockTrackerController::ParseIds(std::string_view text) {
    std::set<uint64_t> ids;
    for (const std::string& part : Strings::Split(text, ';')) {
        if (const std::optional<uint64_t> id = Strings::Parse<uint64_t>(part)) {
            ids.insert(*id);
        }
    }
    return ids;
}

void CardUnlockTrackerController::SaveSet(std::string_view key, const std::set<uint64_t>& ids) {
    _accountPrefs->SetPlayerString(key, JoinIds(ids));
}

std::set<uint64_t> CardUnlockTrackerController::LoadSet(std::string_view key) const {
    return ParseIds(_accountPrefs->GetPlayerString(key));
}

}  // namespace Taviolo
