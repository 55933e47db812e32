/*
 * Presents one map of a tower event through the general event interface, by forwarding to two
 * records. Ids, times and shipment come from the event, so maps of the same event share them,
 * while texts, images and showcase items come from the map.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "events/model/event_extensions.h"
#include "events/model/i_event_model.h"

namespace Taviolo {

/// One map of a tower event, as an entry of its event group.
class TowerMapEventModel final : public IEventModel {
public:
    TowerMapEventModel(Message<Serverproto::TowerEvent> towerEvent,
                       Message<Serverproto::TowerEventMap> towerEventMap)
        : TowerEvent(std::move(towerEvent)), TowerEventMap(std::move(towerEventMap)) {}

    uint64_t ContentId() const override { return TowerEvent->content_id(); }
    uint64_t EventGroupId() const override { return TowerEvent->event_group_id(); }
    std::string Name() const override { return TowerEventMap->name(); }
    std::string Description() const override { return TowerEventMap->description(); }
    // Maps sort by their id. The saturating cast keeps an id beyond the signed range at the top of
    // the order instead of letting it wrap to a negative number.
    int64_t SortOrder() const override { return Saturating::Cast<int64_t>(TowerEventMap->id().map_id()); }
    std::string Image() const override { return TowerEventMap->image(); }
    std::string PreviewText() const override { return TowerEventMap->preview_text(); }
    std::string BannerImage() const override { return {}; }
    std::string BannerText() const override { return {}; }
    std::vector<uint64_t> ShowcaseItems() const override {
        return Lists::ToVector(TowerEventMap->showcase_items());
    }
    uint64_t BeginTimestamp() const override { return TowerEvent->begin_timestamp(); }
    uint64_t EndTimestamp() const override { return TowerEvent->end_timestamp(); }
    uint64_t ShipmentDefId() const override { return TowerEvent->shipment_def_id(); }
    bool HasBegun() const override { return EventExtensions::HasBegun(*TowerEvent); }
    bool HasEnded(uint64_t bufferWindowS = 0) const override {
        return EventExtensions::HasEnded(*TowerEvent, bufferWindowS);
    }

    // Both records must be set, since the accessors dereference them without a check.
    Message<Serverproto::TowerEvent> TowerEvent;
    Message<Serverproto::TowerEventMap> TowerEventMap;
};

}  // namespace Taviolo
