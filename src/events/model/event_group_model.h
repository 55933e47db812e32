#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "events/model/i_event_group_model.h"
#include "events/model/i_event_model.h"
#include "framework/dialogs/scrim_hold.h"

namespace Serverproto {
class EventService;
}

namespace Tessark {
class DispatchSystem;
}  // namespace Tessark

namespace Taviolo {

class EventUtility;
class PlayerDomainController;

/// An ordinary group of events. The events screen fills `Events` and then calls `Sort`.
class EventGroupModel final : public IEventGroupModel {
public:
    explicit EventGroupModel(Message<Serverproto::EventGroup> group);

    uint64_t ContentId() const override { return Group->content_id(); }
    EventGroupTypes LayoutType() const override { return EventGroupTypes::Normal; }
    std::string NameKey() const override { return Group->name(); }
    std::string DescriptionKey() const override { return Group->description(); }
    std::string ImagePath() const override { return Group->image(); }
    std::string VfxPath() const override { return Group->vfx_asset(); }
    int64_t SortOrder() const override { return Group->sort_order(); }
    std::optional<int64_t> UnlockLevel() const override { return Group->unlock_level(); }
    uint64_t StoreDeepLinkTabId() const override { return Group->store_deep_link_tab_id(); }
    uint64_t MilestoneRewardTableId() const override;
    DHudConfig GetHudConfig(const GamedataDomainController& gamedataDC,
                            const CustomHudDataCache& customHudDataCache) const override;
    Message<Serverproto::Color> DataPanelColor() const override { return Share(Group->panel_color()); }
    Message<Serverproto::Color> DataFrameColor() const override { return Share(Group->frame_color()); }

    std::pair<DateTime, DateTime> GetStartAndEndDateRanges() const override;
    bool IsComplete() const override;
    bool ShowTimer() const override { return !Group->disable_timer(); }
    bool ComingSoon() const override { return Events.empty(); }

    bool IsEmpty() const override { return Events.empty(); }
    bool Contains(uint64_t childContentId) const override;
    bool HasExpiredChildren() const override;
    bool CanInstantWin() const override;
    /// The given event first, then those that have begun by their end, then the others by their beginning.
    void Sort(uint64_t highestPriorityId) override;
    void GetActiveEventIDs(std::vector<uint64_t>& ids) const override;
    std::optional<uint64_t> GetRemainingPersistentRewards(uint64_t itemId) const override;

    bool IsActivated() const override { return Group->has_player_activated(); }
    void SetIsActivated(bool isActivated) override { Group->set_has_player_activated(isActivated); }
    bool RequiresActivation() const override;
    void ActivateGroup(const Ref<IEventGroupActivationView>& view,
                       RewardsHandler handleActivationRewards) override;
    void Shutdown() override {
        _isShutdown = true;
        // An answer silenced by the shutdown never lifts the scrim.
        _activationScrim.Release();
    }
    bool IsShutdown() const { return _isShutdown; }

    /// Shared with the event domain.
    const Message<Serverproto::EventGroup> Group;
    std::vector<Ref<IEventModel>> Events;

private:
    Inject<EventUtility> _eventUtility{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<Serverproto::EventService> _eventService{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    bool _isShutdown = false;
    /// Holds the player's taps from the activation's tap to its answer, whatever opens meanwhile.
    ScrimHold _activationScrim;
};

}  // namespace Taviolo
