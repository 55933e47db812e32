#pragma once

#include "engine/ui/toggle.h"
#include "events/raid/tier_select/raid_tier_select_list_item.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "framework/widgets/timer_label.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The tiers of a raid side by side, with toggles for what each card shows, and a countdown while the raid
/// has not opened yet.
class RaidTierSelectView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, TierScrollRect);
        SERIALIZED(Ref<Label>, OpenInLabel);
        SERIALIZED(Ref<SceneObject>, OpenInContent);
        SERIALIZED(Ref<Toggle>, InfoToggle);
        SERIALIZED(Ref<Toggle>, UnitsToggle);
        SERIALIZED(Ref<Toggle>, SpellsToggle);
        SERIALIZED(Ref<Toggle>, RewardsToggle);
    };

    /// `status` may be null; the tier statuses are matched to the tiers by position.
    void SetData(const Message<Serverproto::RaidDefinition>& definition,
                 const Message<Serverproto::RaidStatus>& status,
                 const Message<Serverproto::RaidTiersStatus>& tiersStatus);
    void ShowPanel(RaidTierSelectListItem::Panel panel);
    /// Holds for cards bound later too.
    void SetSelectButton(bool interactable);
    void TickUpdate();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void BindTier(const Ref<RaidTierSelectListItem>& card, int index);

    Message<Serverproto::RaidDefinition> _raidDefinition;
    Message<Serverproto::RaidTiersStatus> _tiersStatus;
    Ref<TimerLabel> _opensInTimer;
    RaidTierSelectListItem::Panel _panel = RaidTierSelectListItem::Panel::Info;
    bool _selectButtonActive = true;
};

}  // namespace Taviolo
