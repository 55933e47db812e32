// The marquee: what runs now, one entry at a time, its picture on the scene's billboard.

#include <algorithm>

#include "app/services/feature_lock_controller.h"
#include "engine/render/texture.h"
#include "events/model/event_domain_controller.h"
#include "framework/assets/asset_collection.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/asset_registry.h"
#include "framework/time/chronos.h"
#include "home/screen/home_controller.h"
#include "home/screen/home_scene.h"
#include "home/screen/home_view.h"
#include "home/screen/marquee_group.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"

namespace Taviolo {

using Feature = Gamedata::LockableFeature;

// Rebuilds the list from its three sources, then picks the current entry and requests the
// pictures. The first build waits until both reports are in; once s_hasBuiltMarquee is true,
// either report alone is enough to rebuild.
void HomeController::SetMarqueeEventGroups() {
    const bool hasBothReports = _eventsLoaded && _leaderboardChallengesLoaded;
    if (!hasBothReports && !*s_hasBuiltMarquee) {
        return;
    }
    if (hasBothReports) {
        s_hasBuiltMarquee = true;
    }
    _marqueeEventGroups.clear();
    for (const Message<Serverproto::EventGroup>& group : _eventDC->GetScheduledEventGroups()) {
        if (!group->marquee_image().empty()) {
            _marqueeEventGroups.push_back(New<MarqueeEventGroup>(*group, *_eventDC));
        }
    }
    for (const auto& challenge : _leaderboardChallengeDC->GetDefinitions()) {
        if (!challenge->portal_image().empty()) {
            _marqueeEventGroups.push_back(New<MarqueeLeaderboardGroup>(*challenge));
        }
    }
    if (_featureLockController->IsUnlocked(Feature::LimitedTimeArena, false)) {
        for (const auto& [id, arena] : _eventDC->LimitedTimeArenas()) {
            if (!arena->marquee_visual_asset().empty()) {
                _marqueeEventGroups.push_back(New<MarqueeLimitedTimeArenaGroup>(*arena));
            }
        }
    }
    // The sort is stable: entries of equal SortOrder stay as they were added, scheduled events
    // first, then leaderboard challenges, then limited time arenas.
    std::ranges::stable_sort(_marqueeEventGroups, {}, &MarqueeGroup::SortOrder);
    // The index outlives the list it was chosen from: with three entries an index of 4 goes back
    // to 0, while 2 is kept and the rotation goes on from there. An empty list also ends at 0,
    // which SetCurrentMarqueeEvent rejects by its own size check.
    if (*s_currentMarqueeEventIndex < 0 ||
        static_cast<size_t>(*s_currentMarqueeEventIndex) >= _marqueeEventGroups.size()) {
        s_currentMarqueeEventIndex = 0;
    }
    _showNextMarqueeEventTime = Chronos::SyncedRealTimeUtc() + MARQUEE_EVENTS_CYCLE_TIME;
    // The entry is shown before its new picture is there; MarqueeImagesLoaded calls this again
    // once the images arrive.
    SetCurrentMarqueeEvent();

    std::vector<std::string> images;
    images.reserve(_marqueeEventGroups.size());
    for (const Ref<MarqueeGroup>& group : _marqueeEventGroups) {
        images.push_back(group->MarqueeImage);
    }
    _marqueeEventsRegistry->Unload();
    // Cleared together with the unload, so that until the new images arrive SetCurrentMarqueeEvent
    // finds no collection and does not look into the old one.
    _marqueeEventsAssetCollection = nullptr;
    _marqueeEventsRegistry->GetAssets(images, {this, &HomeController::MarqueeImagesLoaded});
}

void HomeController::MarqueeImagesLoaded(const Ref<AssetCollection>& images) {
    _marqueeEventsAssetCollection = images;
    SetCurrentMarqueeEvent();
}

void HomeController::SetCurrentMarqueeEvent() {
    Ref<MarqueeGroup> group;
    Ref<Texture> texture;
    const int32_t index = *s_currentMarqueeEventIndex;
    // With the feature locked or the index out of range, group and texture both stay null, and the
    // scene and view below are still told, which replaces what they were given before.
    if (_featureLockController->IsUnlocked(Feature::ScheduledEvents, false) && index >= 0 &&
        static_cast<size_t>(index) < _marqueeEventGroups.size()) {
        group = _marqueeEventGroups[static_cast<size_t>(index)];
        if (_marqueeEventsAssetCollection) {
            if (const Ref<AssetHandle> handle =
                    _marqueeEventsAssetCollection->GetUnpooledHandle(group->MarqueeImage)) {
                texture = handle->GetAsset<Texture>();
            }
        }
    }
    if (_homeScene) {
        _homeScene->SetActiveEventTexture(texture);
    }
    if (_view) {
        _view->SetMarqueeEventGroup(group);
    }
}

void HomeController::ShowNextMarqueeEvent() {
    // Wraps at the end of the list: with three entries, index 2 gives (2 + 1) % 3 = 0.
    s_currentMarqueeEventIndex =
        (*s_currentMarqueeEventIndex + 1) % static_cast<int32_t>(_marqueeEventGroups.size());
    SetCurrentMarqueeEvent();
    _showNextMarqueeEventTime = Chronos::SyncedRealTimeUtc() + MARQUEE_EVENTS_CYCLE_TIME;
}

void HomeController::HandleDispatchAction(DScheduledEventDomainUpdatedAction) {
    _eventsLoaded = true;
    SetMarqueeEventGroups();
}

void HomeController::HandleDispatchAction(DLeaderboardChallengesUpdatedAction) {
    _leaderboardChallengesLoaded = true;
    SetMarqueeEventGroups();
}

}  // namespace Taviolo
