// The home screen's previews: the daily activity or the collection hint, and the carousel.

#include <algorithm>
#include <utility>

#include "app/services/feature_lock_controller.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "home/screen/home_controller.h"
#include "home/screen/home_view.h"
#include "net/services/store_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_controller.h"
#include "store/model/store_actions.h"
#include "store/model/store_data.h"
#include "store/model/store_domain_controller.h"
#include "units/model/card_progress_tracker_utility.h"
#include "units/model/card_progress_trackers.h"

namespace Taviolo {

namespace {

/// The completed fraction; an activity that requires nothing has none done.
float Progress(const Serverproto::PlayerActivity& activity) {
    // Guards the division below. Otherwise 3 done of 4 gives 0.75; the casts keep it from being
    // cut to 0 by integer division.
    if (activity.required_value() == 0) {
        return 0.0f;
    }
    return static_cast<float>(activity.current_value()) / static_cast<float>(activity.required_value());
}

// The lower sort_order comes first; on a tie, the activity nearer completion does, so 0.75 goes
// before 0.5. Equal in both, neither precedes the other, as a sort's comparison requires.
bool IsPreviewedFirst(const Message<Serverproto::PlayerActivity>& first,
                      const Message<Serverproto::PlayerActivity>& second) {
    if (first->sort_order() != second->sort_order()) {
        return first->sort_order() < second->sort_order();
    }
    return Progress(*first) > Progress(*second);
}

}  // namespace

// Shows either the daily activities or, when none qualify, the card progress hint. It uses _view
// without a check, so a caller must make sure there is one, as the DPlayerChangeProcessedAction
// handler does.
void HomeController::RefreshActivitiesOrPromotionWidgets() {
    const bool hasTutorialActivities = _playerDC->HasAnyTutorialActivities();
    std::vector<Message<Serverproto::PlayerActivity>> previews;
    for (const Message<Serverproto::PlayerActivity>& activity : _playerDC->GetDailyPlayerActivities()) {
        const Serverproto::PlayerActivityType type = activity->type();
        if (type == Serverproto::DAILY_PLAYER_ACTIVITY || type == Serverproto::TUTORIAL_PLAYER_ACTIVITY ||
            (type == Serverproto::DAILY_COMPLETE_ALL && !hasTutorialActivities)) {
            previews.push_back(activity);
        }
    }
    // Sorting has to come before the cut below, or the entries dropped would be the last in the
    // record's order rather than the last in preview order.
    std::ranges::stable_sort(previews, &IsPreviewedFirst);
    if (previews.size() > NUM_DAILY_ACTIVITY_PREVIEWS) {
        previews.resize(NUM_DAILY_ACTIVITY_PREVIEWS);
    }
    if (!previews.empty()) {
        _view->SetDailyActivities(std::move(previews));
        // Drawn again for a new day's record, the activities take back the place of a hint shown before.
        _view->HideCardProgressTracker();
        _view->ShowDailyActivityButton(true);
        return;
    }
    // Without a tracker the view's hint is left as it was; the activity button is hidden either
    // way.
    if (const Ref<ACardProgressTracker> tracker = _cardProgressTrackerUtility->GetTracker()) {
        _view->SetCardProgressTracker(tracker);
    }
    _view->ShowDailyActivityButton(false);
}

// The activities' sign and count are the record's: a record of a new day, read by a popup over home, brings
// the new day's, which home shows at once rather than on the next visit.
void HomeController::HandleDispatchAction(DPlayerChangeProcessedAction action) {
    if (!_view || action.PlayerAccountChanged) {
        return;
    }
    // The order of the test matters: before initialization the exchange is not evaluated, so a due
    // read stays due. Afterwards the flag is cleared in the same step that reads it, and one due
    // read leads to one ReadHome.
    if (_featureInitialized && std::exchange(_isHomeReadDue, false)) {
        ReadHome();
    }
    RefreshActivitiesOrPromotionWidgets();
    _view->RefreshDailyActivityCount();
}

void HomeController::HandleDispatchAction(DReloadHomeCarouselAction) {
    SetCarouselContent();
}

void HomeController::HandleDispatchAction(DStoreDataChangedAction) {
    SetCarouselContent();
}

// Empties the carousel and fills it anew: the active passport season goes in at once, the store
// and custom items when the reply arrives. Both store actions above come here, so requests can
// overlap.
void HomeController::SetCarouselContent() {
    if (!_view) {
        return;
    }
    _view->ClearCarousel();
    if (const Gamedata::PassportSeason* season = _passportSeasonUtility->GetCurrentActivePassportSeason()) {
        _view->AddCarouselItem(season);
    }
    // An earlier request's reply would add its entries again to the carousel that has just been emptied.
    const uint64_t requestNumber = ++_carouselRequestNumber;
    const auto arrived = [this, requestNumber](const Message<Serverproto::CarouselItemsResponse>& response) {
        CarouselItemsArrived(requestNumber, response);
    };
    // The round is captured when the request is made, so HomeReadFailed gets the round this
    // request belonged to even if _homeReadRound has changed since. An outdated request still
    // reports its failure there, but only the newest may mark the carousel as loaded.
    const auto failed = [this, requestNumber, round = _homeReadRound](int64_t code) {
        if (requestNumber == _carouselRequestNumber && _view) {
            _view->AllCarouselItemsLoaded();
        }
        HomeReadFailed(round, code);
    };
    _storeService->GetCarouselItems(NewMessage<Serverproto::CarouselItemsRequest>(),
                                    {.success = {this, arrived},
                                     .failure = {this, failed},
                                     .silence = {this, &HomeController::IsShutdown}});
}

void HomeController::CarouselItemsArrived(uint64_t requestNumber,
                                          const Message<Serverproto::CarouselItemsResponse>& response) {
    // If request 2 went out before reply 1 came, 1 != 2 and the reply is dropped whole; reply 2
    // fills the carousel.
    if (requestNumber != _carouselRequestNumber || !_view) {
        return;
    }
    const auto storeData = New<StoreData>(
        _storeDC->Store(),
        StoreData::IapValidityChecker{this, [this](const std::string& productId) {
                                          return _kelvoSdkController->IsIapProductValid(productId);
                                      }});
    for (const Serverproto::CarouselStoreItem& entry : response->store_items()) {
        // An id that the store data does not yield is logged and skipped, and the remaining
        // entries are still added.
        const Ref<StoreItemData> item = storeData->GetItem(entry.store_item_id());
        if (!item) {
            LogInfo("Tried to load store item with id \"{0}\" but couldn't find it.", entry.store_item_id());
            continue;
        }
        const bool isOfferWall =
            item->Item->store_pack_type() == static_cast<uint32_t>(Gamedata::StorePackType::OfferWall);
        // An offer wall needs both the SDK's consent and the unlocked ad reward feature; other
        // packs pass without either check.
        if (isOfferWall &&
            !(_kelvoSdkController->ShowOfferWallAndRV() &&
              _featureLockController->IsUnlocked(Gamedata::LockableFeature::StoreAdReward, false))) {
            continue;
        }
        _view->AddCarouselItem(item, entry.priority());
    }
    for (const Serverproto::CarouselCustomItem& custom : response->custom_items()) {
        _view->AddCarouselItem(custom);
    }
    // Reached even when the reply held no entries or all were skipped, so the view learns that
    // nothing more is coming.
    _view->AllCarouselItemsLoaded();
}

}  // namespace Taviolo
