#pragma once

#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/tessark.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/timer_label.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class CostController;
class GamedataDomainController;

/// The status block of one event: the battles used of its limit, the time to the next battle and to the
/// limit's reset, and the button that buys a refresh of the limit.
class EventStatusComponent final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();
    /// `status` may be null.
    void SetStatus(const Message<Serverproto::Event>& eventData,
                   const Message<Serverproto::EventStatus>& status);
    void TickUpdate();

private:
    void SetupTimerLabels();
    void BattleRefreshClicked();

    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatch;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<CostController> _costController;
    Ref<SingleAssetRegistry> _refreshCostItemImageAssetRegistry;
    Message<Serverproto::Event> _eventData;
    Message<Serverproto::EventStatus> _status;
    Ref<TimerLabel> _battleCooldownTimerLabel;
    Ref<TimerLabel> _battleRefreshTimerLabel;
    Ref<SceneObject> _battleCooldownLabelParent;
    Ref<SceneObject> _battleRefreshLabelParent;

    SERIALIZED(Ref<SceneObject>, _battlesRemainingContainer);
    SERIALIZED(Ref<Label>, _battlesRemainingLabel);
    SERIALIZED(Ref<Label>, _battleCooldownLabel);
    SERIALIZED(Ref<Label>, _battleRefreshPrefixLabel);
    SERIALIZED(Ref<Label>, _battleRefreshLabel);
    SERIALIZED_OPTIONAL(Ref<CostButton>, _battleRefreshButton);
};

}  // namespace Taviolo
