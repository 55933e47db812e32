#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/lists.h"
#include "events/model/event_extensions.h"
#include "events/model/i_event_model.h"

namespace Taviolo {

/// One row of an event's list of tiers.
class IEventTierModel : public Object {
public:
    /// Set by the screen.
    Color PanelColor = Color::Clear();
};

class EventTierModel final : public IEventTierModel {
public:
    explicit EventTierModel(Message<Serverproto::EventTier> tier) : EventTier(std::move(tier)) {}

    const Message<Serverproto::EventTier> EventTier;
};

class EventTierRewardChestModel final : public IEventTierModel {
public:
    explicit EventTierRewardChestModel(Message<Serverproto::EventRewardChest> chest)
        : RewardChest(std::move(chest)) {}

    const Message<Serverproto::EventRewardChest> RewardChest;
};

/// Answers from the fields that scheduled events and info events have in common.
template <class TEvent>
class AEventRecordModel : public IEventModel {
public:
    explicit AEventRecordModel(Message<TEvent> record) : _record(std::move(record)) {}

    uint64_t ContentId() const override { return _record->content_id(); }
    uint64_t EventGroupId() const override { return _record->event_group_id(); }
    std::string Name() const override { return _record->name(); }
    std::string Description() const override { return _record->description(); }
    int64_t SortOrder() const override { return _record->sort_order(); }
    std::string Image() const override { return _record->image(); }
    std::string PreviewText() const override { return _record->preview_text(); }
    std::string BannerImage() const override { return _record->banner_image(); }
    std::string BannerText() const override { return _record->banner_text(); }
    std::vector<uint64_t> ShowcaseItems() const override {
        return Lists::ToVector(_record->showcase_items());
    }
    uint64_t BeginTimestamp() const override { return _record->begin_timestamp(); }
    uint64_t EndTimestamp() const override { return _record->end_timestamp(); }
    bool HasBegun() const override { return EventExtensions::HasBegun(*_record); }
    bool HasEnded(uint64_t bufferWindowS = 0) const override {
        return EventExtensions::HasEnded(*_record, bufferWindowS);
    }

protected:
    const Message<TEvent> _record;
};

/// A daily or scheduled event, with the rows of its tiers.
class EventModel final : public AEventRecordModel<Serverproto::Event> {
public:
    explicit EventModel(const Message<Serverproto::Event>& event);

    const Message<Serverproto::Event>& Event() const { return _record; }
    uint64_t ShipmentDefId() const override { return _record->shipment_def_id(); }

    /// Each tier, followed by its reward chest if it has one.
    std::vector<Ref<IEventTierModel>> EventTierModels;
};

/// An entry without battles, which leads elsewhere in the game.
class InfoEventModel final : public AEventRecordModel<Serverproto::InfoEvent> {
public:
    using AEventRecordModel::AEventRecordModel;

    const Message<Serverproto::InfoEvent>& InfoEvent() const { return _record; }
    uint64_t ShipmentDefId() const override { return 0; }
};

}  // namespace Taviolo
