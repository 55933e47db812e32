/*
 * Loads the stamps view, fills it with the reward info and serves it while it is up. The number of
 * HUD items decides whether the view shows, and a reward's details action becomes a server request
 * whose item opens in a details popup. The load and the request both ask _isShutdown whether to
 * stay silent, so a late result doesn't reach a controller that has shut down.
 */
#include "store/stamps/stamps_controller.h"

#include "framework/dialogs/scrim_actions.h"
#include "framework/popups/popup_actions.h"
#include "framework/views/view_controller.h"
#include "home/services/hud_controller.h"
#include "net/services/store_service.h"
#include "store/details/store_item_details_controller.h"
#include "store/model/store_data.h"
#include "store/model/store_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(StampsController);

void StampsController::Initialize(Action finished,
                                  const Message<Serverproto::StoreStampRewardInfo>& stampReward) {
    _viewController->Load<StampsView>({this,
                                       [this, finished, stampReward](const Ref<StampsView>& view) {
                                           _view = view;
                                           _view->SetData(stampReward);
                                           _dispatchSystem->Register(this);
                                           // Count messages sent before the registration above
                                           // were missed, so the current count is read directly
                                           // once.
                                           IsShowView(_hudController->GetHudShownItemsCount());
                                           finished();
                                       }},
                                      {this, [this] { return _isShutdown; }});
}

void StampsController::IsShowView(int hudItemsCount) {
    if (_view) {
        // The limit itself already hides the view: it shows only while the count is below it.
        _view->Show(hudItemsCount < MAX_HUD_ITEMS);
    }
}

void StampsController::HandleDispatchAction(DHudItemsCount action) {
    IsShowView(action.ItemsCount);
}

void StampsController::HandleDispatchAction(DStampRewardDetailsAction action) {
    // Taken before the request goes out, so the scrim covers the wait. Each way out has to release
    // it: a failure, an answer without an item, the opened popup, and Shutdown for an answer that
    // is silenced.
    _detailsScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::StoreItemInfoRequest>();
    request->set_store_item_id(action.RewardId);
    _storeService->StoreItemInfo(
        request, {.success = {this,
                              [this](const Message<Serverproto::StoreItemInfoResponse>& response) {
                                  const auto item = Share(response->item());
                                  if (!item) {
                                      _detailsScrim.Release();
                                      return;
                                  }
                                  // Cleared before the item is wrapped, so the details popup gets
                                  // it as one that isn't free.
                                  item->set_is_free(false);
                                  _dispatchSystem->Dispatch(DPopupRequestAction{
                                      TypeOf<StoreItemDetailsController>(),
                                      New<StoreItemDetailsController::StoreContext>(
                                          New<StoreItemData>(item), this, _storeDC->LastStoreChangedTime(),
                                          false, true, 0)});
                                  // The details' start holds the scrim from here.
                                  _detailsScrim.Release();
                              }},
                  .failure = {this,
                              [this](int64_t code) {
                                  LogError(" Couldn't find store item : error code {0} ", code);
                                  _detailsScrim.Release();
                              }},
                  .silence = {this, [this] { return _isShutdown; }}});
}

void StampsController::TickUpdate() {
    if (_view) {
        _view->TickUpdate();
    }
}

void StampsController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _detailsScrim.Release();
    // Set before the view is released, so a load or an answer that finishes from here on is
    // dropped.
    _isShutdown = true;
    // The exchange empties _view before Release runs, so a tick or a HUD count that comes in
    // meanwhile finds null and skips the view.
    _viewController->Release(std::exchange(_view, nullptr));
    _dispatchSystem->Unregister(this);
}

}  // namespace Taviolo
