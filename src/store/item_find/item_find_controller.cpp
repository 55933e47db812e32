/*
 * Starts the screen in two asynchronous jobs, the view load and the module's start, and joins them
 * in `FinishInitialization`. There the view gets the item id, is shown and is handed to the
 * module, which then runs the search. The feature reports itself ready only when that search calls
 * back. After that the controller passes ticks to the view, and on the back button it clears the
 * tracked item.
 */
#include "store/item_find/item_find_controller.h"

#include "framework/jobs/job_executor.h"
#include "home/model/hud_config.h"
#include "store/item_find/item_find_view.h"
#include "store/model/store_actions.h"
#include "store/services/item_find_controller_module.h"

namespace Taviolo {

REGISTER_TYPE(ItemFindController);
void ItemFindController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<ItemFindGameState::Context>(context);
    // The cast gives null for a context of another type, and an id of 0 stands for no item. Either
    // one fails the feature before any job starts.
    if (!_context || _context->ItemId == 0) {
        FeatureInitializeFailed("ItemFind was given invalid content id");
        return;
    }
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add(AnonymousJob::Work{Weak{this}, [this](Action finished) { LoadView(finished); }});
    jobs->Add(
        AnonymousJob::Work{Weak{this}, [this](Action finished) { _itemFindModule->Initialize(finished); }});
    jobs->Execute({Weak{this}, [this] { FinishInitialization(); }});
}

void ItemFindController::LoadView(Action finished) {
    LoadAndRegisterView<ItemFindView>({this,
                                       [this, finished](const Ref<ItemFindView>& view) {
                                           // The view is stored before `finished` runs, because
                                           // `FinishInitialization` may follow at once and reads
                                           // `_view`.
                                           _view = view;
                                           finished();
                                       }},
                                      false);
}

void ItemFindController::FinishInitialization() {
    // Both jobs end asynchronously, so the screen may have been shut down in the meantime.
    if (IsShutdown() || !_view) {
        return;
    }
    DHudConfig config = DHudConfig::Default();
    config.GrandCampaignEnergy = true;
    ShowHud(config);
    // Rows copy this id when they are initialized, so it is set before the module gets the view
    // and can fill the list.
    _view->SetCurrentFindItemDefId(_context->ItemId);
    _view->Show(true);
    _itemFindModule->SetItemFindListView(_view);
    _itemFindModule->FindItem(_context->ItemId, {this, [this] {
                                                     if (!IsShutdown()) {
                                                         FeatureInitializeFinish(_context);
                                                     }
                                                 }});
}

void ItemFindController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
}

void ItemFindController::HandleBackButton(const Ref<UI::AView>& view) {
    // `ItemFindTracker` resets its id and goal to 0 on this action. `Shutdown` below does not
    // dispatch it.
    _dispatchSystem->Dispatch(DClearItemFindIdAction{});
    AFeatureController::HandleBackButton(view);
}

void ItemFindController::Shutdown() {
    _itemFindModule->Shutdown();
    AFeatureController::Shutdown();
}

}  // namespace Taviolo
