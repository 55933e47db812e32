/*
 * Runs the saved squads popup from loading to shutdown. Initialize prepares the dialog manager and
 * the view, then fills the view and shows it. Taps on a row come back as actions, which open the
 * store, ask for a save or a load, or open the details of a unit or spell. Saving and loading are
 * only requested by dispatch, and a change notice then makes UpdateSquadData read every slot
 * again. Slots are numbered from 0, the free ones before the VIP ones.
 */
#include "battle/squad/saved/saved_squads_popup_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "battle/squad/saved/saved_squads_popup_view.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "store/screen/store_game_state.h"
#include "units/details/unit_details_game_state.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Taviolo {

REGISTER_TYPE(SavedSquadsPopupController);

void SavedSquadsPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // The context may be null; UpdateSquadData then passes on no battle info, exclusions or
    // cooldowns.
    _context = Cast<Context>(context);
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action loaded) { _dialogManager->Initialize(loaded); }});
    jobs->Add({this, [this](Action loaded) {
                   LoadView<SavedSquadsPopupView>({this,
                                                   [this, loaded](const Ref<SavedSquadsPopupView>& view) {
                                                       // Stored before loaded is called, because the step
                                                       // that follows the jobs tests this member.
                                                       _savedSquadsView = view;
                                                       loaded();
                                                   }},
                                                  false);
               }});
    jobs->Execute({this, [this, completed] {
                       if (!_savedSquadsView) {
                           return;
                       }
                       // Must come before the data, since rows take the view's owner when they are
                       // initialized. The handlers below ignore actions from rows with another
                       // owner.
                       _savedSquadsView->SetDispatchOwner(this);
                       UpdateSquadData();
                       _savedSquadsView->Show(true);
                       completed();
                   }});
}

void SavedSquadsPopupController::UpdateSquadData() {
    // A change notice can arrive before the view has loaded.
    if (!_savedSquadsView) {
        return;
    }
    _numFreeSquads = _gamedataDc->GetSavedSquadsFreeCount();
    const uint32_t vipSquads = _gamedataDc->GetSavedSquadsVipCount();
    std::vector<Message<Serverproto::PlayerSquadSelection>> squads;
    // The position in the vector is the slot number, and the view relies on that. With 3 free and
    // 2 VIP slots, slots 0 to 4 are read. The sum is made in 64 bits so that it cannot wrap.
    for (uint64_t slot = 0; slot < static_cast<uint64_t>(_numFreeSquads) + vipSquads; ++slot) {
        squads.push_back(_playerDc->GetSquadSelection(Gamedata::GameMode::GAME_MODE_SAVED_SQUADS, slot));
    }
    _savedSquadsView->SetSquads(squads, _numFreeSquads, _context ? _context->UnitsBattleInfo : nullptr,
                                _context ? _context->ExcludedSpells : std::nullopt,
                                _context ? _context->UnitCooldowns : std::nullopt);
}

void SavedSquadsPopupController::HandleDispatchAction(DSavedSquadListItemAction action) {
    if (action.OwnerIdentifier != this) {
        return;
    }
    using Type = DSavedSquadListItemAction::Type;
    Type type = action.ActionType;
    // Whatever was tapped, a slot past the free ones leads a player without VIP to the offer. With
    // 3 free slots, slot 2 keeps its action and slot 3 becomes Vip; for a VIP player both keep
    // theirs.
    if (action.SquadSlot >= static_cast<int64_t>(_numFreeSquads) && !_playerDc->IsVip()) {
        type = Type::Vip;
    }
    // A plain copy for the save callback, which may run after this method has returned.
    const int slot = action.SquadSlot;
    switch (type) {
        case Type::Vip:
            if (const Gamedata::VipPerks* perks = _gamedataDc->GetVipPerks()) {
                EnterState<StoreGameState>(
                    New<StoreGameState::DeepLinkToItemContext>(perks->UpgradePreviewDeepLinkStoreDefId()));
            } else {
                LogError("No VIP perks to offer for a saved squad slot");
            }
            break;
        case Type::Save: {
            const auto saved = _playerDc->GetSquadSelection(Gamedata::GameMode::GAME_MODE_SAVED_SQUADS,
                                                            static_cast<uint64_t>(slot));
            // Built once for both paths: run at once for an empty slot, or handed to the dialog to
            // run on confirmation.
            const Action save{
                this, [this, slot] {
                    _dispatchSystem->Dispatch(DSavedSquadAction{DSavedSquadAction::Type::Save, slot});
                }};
            // A slot is empty only with neither units nor spells, so a squad of spells alone still
            // asks before it is overwritten.
            if (!saved || (saved->unit_ids().empty() && saved->spell_ids().empty())) {
                save();
            } else {
                _dialogManager->Confirm(_lm->Localize("SAVED_SQUADS_POPUP_CONFIRM_TEXT"),
                                        _lm->Localize("DIALOG_OK"), save);
            }
            break;
        }
        case Type::Load:
            _dispatchSystem->Dispatch(DSavedSquadAction{DSavedSquadAction::Type::Load, slot});
            // Loading ends the popup, while saving leaves it open so that the changed row can be
            // seen.
            Close();
            break;
        case Type::None:
            break;
    }
}

void SavedSquadsPopupController::HandleDispatchAction(DUnitListItemAction action) {
    if (action.OwnerIdentifier != this || action.Type != DUnitListItemAction::ActionType::Clicked) {
        return;
    }
    // The record is read only once there is a player.
    const std::string playerId = _playerDc->Player() ? _playerDc->Record().id() : std::string();
    EnterState<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(playerId, action.UnitDefinitionId));
}

void SavedSquadsPopupController::HandleDispatchAction(DSpellListItemAction action) {
    if (action.OwnerIdentifier == this) {
        EnterState<SpellUpgradeGameState>(
            New<SpellUpgradeGameState::Context>(action.SpellDefinitionId, true, -1));
    }
}

void SavedSquadsPopupController::HandleDispatchAction(DSavedSquadsChangedAction) {
    UpdateSquadData();
}

void SavedSquadsPopupController::TickUpdate() {
    APopupController::TickUpdate();
    _dialogManager->TickUpdate();
    // Ticks can come while the view is still loading.
    if (_savedSquadsView) {
        _savedSquadsView->TickUpdate();
    }
}

void SavedSquadsPopupController::Shutdown() {
    // Ends what the first job in Initialize started, before the base class shuts down.
    _dialogManager->Shutdown();
    APopupController::Shutdown();
}

}  // namespace Taviolo
