/*
 * Puts the raid and its chosen tier on the details view once that view has loaded, and draws it
 * again when a filter row is tapped. The tier index is kept by the raid domain controller, so a
 * tap writes it there and the redraw reads it back.
 */
#include "events/raid/details/raid_details_details_controller.h"

#include "events/raid/details/raid_details_details_view.h"
#include "events/raid/model/raid_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(RaidDetailsDetailsController);

void RaidDetailsDetailsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<RaidDetailsGameState::RaidDetailsTransitionContext>(context);
    if (!_context || !_context->RaidDefinition) {
        FeatureInitializeFailed("The raid's details need a raid");
        return;
    }
    LoadAndRegisterView<RaidDetailsDetailsView>({this, [this](const Ref<RaidDetailsDetailsView>& view) {
                                                     _view = view;
                                                     ShowSelectedTier();
                                                     FeatureInitializeFinish(_context);
                                                 }});
}

// Returns the context object it was given, marked with this tab, because the game state opens on
// the tab that its context names. The result is null if Initialize got no raid details context.
Ref<GameStateTransitionContext> RaidDetailsDetailsController::CreateContext() {
    if (_context) {
        _context->Tab = RaidDetailsGameState::Tabs::Details;
    }
    return _context;
}

void RaidDetailsDetailsController::ShowSelectedTier() {
    const auto status = _raidDC->GetStatusForRaid(_context->RaidDefinition);
    _view->SetData(_context->RaidDefinition, status, _raidDC->GetSelectedTierIndex(status));
}

void RaidDetailsDetailsController::HandleDispatchAction(DRaidDetailsDetailsFilterListItemAction action) {
    // Until the view has loaded there is nothing to redraw, and the tap is dropped without storing
    // its tier.
    if (!_view || !_context) {
        return;
    }
    _raidDC->SetSelectedTierIndex(action.Index);
    ShowSelectedTier();
}

}  // namespace Taviolo
