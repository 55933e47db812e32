/*
 * Presents an arena to the events screen through the common event group interface. Names, texts
 * and order are read straight from the definition, which must not be null. The timer range and its
 * wording come from flags set in the constructor, so a row that lives past a closing or reopening
 * keeps the old ones until a new model is made.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "events/model/i_event_group_model.h"

namespace Taviolo {

class EventDomainController;

/// An arena as a row of the events screen. What its timer counts down to is decided when it is made.
class LimitedTimeArenaModel final : public IEventGroupModel {
public:
    LimitedTimeArenaModel(Message<Serverproto::LimitedTimeArena> definition,
                          const EventDomainController& eventDc);

    const Message<Serverproto::LimitedTimeArena>& Definition() const { return _definition; }
    /// Null when the player had none.
    const Message<Serverproto::LimitedTimeArenaStatus>& Status() const { return _status; }
    /// Whether the leaderboard is hidden now.
    bool IsHidden() const;

    uint64_t ContentId() const override { return _definition->definition_id(); }
    EventGroupTypes LayoutType() const override { return EventGroupTypes::LimitedTimeArena; }
    std::string NameKey() const override { return _definition->name_key(); }
    std::string DescriptionKey() const override { return _definition->description_key(); }
    std::string ImagePath() const override { return _definition->event_visual_asset(); }
    int64_t SortOrder() const override { return _definition->event_group_sort_order(); }
    DHudConfig GetHudConfig(const GamedataDomainController&, const CustomHudDataCache&) const override {
        return DHudConfig::NoCurrencyAndEnergy();
    }

    std::pair<DateTime, DateTime> GetStartAndEndDateRanges() const override { return _timerRange; }
    bool IsComplete() const override;
    bool ShowTimer() const override { return !IsComplete(); }
    // Never given together with the closed or the ended key, as a coming closing rules out both
    // flags.
    std::string EndsInLocKey() const override { return _ltaWillClose ? "LTA_PVP_MODE_CLOSING_IN" : ""; }
    std::string StartsInLocKey() const override { return _ltaClosed ? "LTA_PVP_MODE_ACTIVE_IN" : ""; }
    std::string EndedLocKey() const override { return _ltaInCelebration ? "LTA_PVP_MODE_EVENT_ENDED" : ""; }

private:
    // Must stay declared before `_status`: members are initialized in this order, and the status
    // is looked up by the id in `_definition`, the constructor's argument having been moved from
    // by then.
    Message<Serverproto::LimitedTimeArena> _definition;
    Message<Serverproto::LimitedTimeArenaStatus> _status;
    std::pair<DateTime, DateTime> _timerRange;
    bool _ltaClosed = false;
    bool _ltaWillClose = false;
    bool _ltaInCelebration = false;
};

}  // namespace Taviolo
