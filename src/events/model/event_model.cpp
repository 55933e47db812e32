/*
 * Flattens an event's tiers into display rows, so a row's index differs from its tier's index once
 * an earlier tier has a chest.
 */
#include "events/model/event_model.h"

namespace Taviolo {

EventModel::EventModel(const Message<Serverproto::Event>& event) : AEventRecordModel(event) {
    for (const auto& tier : ShareAll(event->tiers())) {
        EventTierModels.push_back(New<EventTierModel>(tier));
        if (tier->has_reward_chest()) {
            EventTierModels.push_back(New<EventTierRewardChestModel>(Share(tier->reward_chest())));
        }
    }
}

}  // namespace Taviolo
