/*
 * Builds the combined view of a group of events: its dates, order, HUD, remaining rewards and
 * activation. Most answers are worked out afresh from the event list on each call, so they follow
 * the clock and the list's present contents. Questions about completion, instant battles and
 * pending activation are passed to the event utility, which reads player and event data.
 * Activation is the one asynchronous path: it holds a scrim, sends a request, and on success marks
 * the group as activated.
 */
#include "events/model/event_group_model.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "events/model/event_actions.h"
#include "events/model/event_extensions.h"
#include "events/model/event_model.h"
#include "events/model/event_utility.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/event_service.h"
#include "player/model/player_domain_controller.h"
#include "pve/tower/model/tower_map_event_model.h"

namespace Taviolo {

// The body reads the member, not the parameter, because the parameter has already been moved from.
EventGroupModel::EventGroupModel(Message<Serverproto::EventGroup> group) : Group(std::move(group)) {
    ShowcaseItems = Lists::ToVector(Group->showcase_items());
}

// The first tower map in list order decides; zero stands for a group without one.
uint64_t EventGroupModel::MilestoneRewardTableId() const {
    for (const auto& event : Events) {
        if (const auto towerMap = Cast<TowerMapEventModel>(event)) {
            return towerMap->TowerEvent->milestone_reward_table_id();
        }
    }
    return 0;
}

DHudConfig EventGroupModel::GetHudConfig(const GamedataDomainController& gamedataDC,
                                         const CustomHudDataCache& customHudDataCache) const {
    bool hasTower = false;
    bool needsTowerEnergy = false;
    Ref<HudItemData> customItem;
    for (const auto& event : Events) {
        hasTower = hasTower || Cast<TowerMapEventModel>(event);
        needsTowerEnergy = needsTowerEnergy || (hasTower && event->IsActive());
        // The first event with a cached item wins, so the order of the list matters when several
        // have one.
        if (!customItem) {
            customItem = Lists::ValueOr(customHudDataCache, event->ContentId());
        }
    }

    // The premium currency is switched on and the PvE energy off after either preset, so those two
    // settings don't depend on the group having a tower.
    DHudConfig config = hasTower ? DHudConfig::NoCurrencyAndEnergy() : DHudConfig::Default();
    config.PremiumCurrency = true;
    config.PveEnergy = false;
    // The energy is added before the custom item is placed, because the item takes the second slot
    // if the first is already filled.
    if (needsTowerEnergy) {
        if (const auto* energy =
                gamedataDC.GetInventoryItem(OrEmpty(gamedataDC.EnergyIds().TowerEvent()).ItemId())) {
            config.AppendCustomData(energy);
        }
    }
    (config.CustomItem1 ? config.CustomItem2 : config.CustomItem1) = customItem;
    return config;
}

// Spans from the earliest beginning to the latest end. With no events the starting values remain:
// the start is clamped to the last second a date can hold and the end is time zero, so the start
// lies after the end.
std::pair<DateTime, DateTime> EventGroupModel::GetStartAndEndDateRanges() const {
    uint64_t start = std::numeric_limits<uint64_t>::max();
    uint64_t end = 0;
    for (const auto& event : Events) {
        start = std::min(start, event->BeginTimestamp());
        end = std::max(end, event->EndTimestamp());
    }
    return {EventExtensions::ToDateTime(start), EventExtensions::ToDateTime(end)};
}

bool EventGroupModel::IsComplete() const {
    return _eventUtility->IsLifetimeEventGroupComplete(this);
}

bool EventGroupModel::Contains(uint64_t childContentId) const {
    return Lists::Any(Events, [&](const auto& event) { return event->ContentId() == childContentId; });
}

// The buffer delays expiry: an event ending at second 1000 counts as expired from second 1002.
bool EventGroupModel::HasExpiredChildren() const {
    return Lists::Any(
        Events, [](const auto& event) { return event->HasEnded(EventExtensions::DEFAULT_BUFFER_WINDOW_S); });
}

bool EventGroupModel::CanInstantWin() const {
    return _eventUtility->HasAnyEventTierAvailableToInstantBattle(Events);
}

// Tuples compare from left to right and false sorts before true, hence the negated flags. At time
// 200, with A ending at 500, B ending at 300 and C beginning at 250, the order is B, A, C; if C
// has priority it is C, B, A. The sort order field only breaks ties in time.
void EventGroupModel::Sort(uint64_t highestPriorityId) {
    Lists::SortBy(Events, [&](const auto& event) {
        const bool hasBegun = event->HasBegun();
        const uint64_t nextChange = hasBegun ? event->EndTimestamp() : event->BeginTimestamp();
        return std::tuple(event->ContentId() != highestPriorityId, !hasBegun, nextChange, event->SortOrder());
    });
}

// Adds to the caller's list without clearing it. Info events and tower maps are left out by the
// cast.
void EventGroupModel::GetActiveEventIDs(std::vector<uint64_t>& ids) const {
    for (const auto& event : Events) {
        if (Cast<EventModel>(event) && event->IsActive()) {
            ids.push_back(event->ContentId());
        }
    }
}

// No value means that no event with a status offers the item, while zero means that it is offered
// and fully earned. Goals of 10 and 5 with counts of 4 and 7 leave 6 + 0 = 6.
std::optional<uint64_t> EventGroupModel::GetRemainingPersistentRewards(uint64_t itemId) const {
    std::optional<uint64_t> remaining;
    for (const auto& event : Events) {
        const auto status = _playerDC->GetEventStatus(event->ContentId());
        if (!status) {
            continue;
        }
        for (const auto& reward : status->persistent_rewards()) {
            if (reward.item_id() == itemId) {
                // A count past its goal leaves nothing, where the plain difference would wrap round.
                remaining =
                    remaining.value_or(0) + reward.goal() - std::min(reward.goal(), reward.reward_count());
            }
        }
    }
    return remaining;
}

bool EventGroupModel::RequiresActivation() const {
    return _eventUtility->EventGroupRequiresActivation(ContentId());
}

// The handler is captured by value because the answer can arrive after this call has returned. The
// view may be null, which skips just the celebration, and the rewards handler runs only if the
// response carries an inventory delta.
void EventGroupModel::ActivateGroup(const Ref<IEventGroupActivationView>& view,
                                    RewardsHandler handleActivationRewards) {
    const auto activated = [this, view, handleActivationRewards](
                               const Message<Serverproto::ActivateEventGroupResponse>& response) {
        _dispatchSystem->Dispatch(DEventGroupActivatedAction{ContentId()});
        SetIsActivated(true);
        if (view) {
            view->CelebrateEventGroupActivation(ContentId());
        }
        if (response->has_inventory_delta()) {
            handleActivationRewards(Share(response->inventory_delta()));
        }
    };
    const auto failed = [this](int64_t code) {
        Log::Error(LogCategory::Ui, "Failed to activate event group {0}", ContentId());
        _dispatchSystem->Dispatch(DEventGroupActivationFailedAction{ContentId(), code});
    };

    const auto request = NewMessage<Serverproto::ActivateEventGroupRequest>();
    request->set_event_group_id(ContentId());
    // Taken before the request goes out, so that the release in the done callback can't come ahead
    // of it.
    _activationScrim.Take(_dispatchSystem.Get());
    _eventService->ActivateEventGroup(request, {.success = {this, activated},
                                                .failure = {this, failed},
                                                .done = {this, [this] { _activationScrim.Release(); }},
                                                .silence = {this, &EventGroupModel::IsShutdown}});
}

}  // namespace Taviolo
