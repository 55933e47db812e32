/*
 * Shows the benefits of VIP status as a component of a larger view, which has to call Initialize
 * with its dependencies and Shutdown when it is done. OnEnable is driven by the engine and handles
 * nothing but the entrance of the list.
 */
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/tessark.h"
#include "framework/views/view_component.h"
#include "framework/views/widget_dependency_container.h"

namespace Engine {
class RectTransform;
}

namespace Tessark::UI {
class Label;
class WidgetDependencyContainer;
}  // namespace Tessark::UI

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

/// What VIP status gives, on the store's VIP tab. The list slides in the first time it is shown.
class StoreVipWidget final : public Component {
public:
    static constexpr float VIP_INFO_SCROLL_DURATION = 1.0f;
    // Added to the resting height to get the starting height, so a negative value would bring the
    // list in from the other side.
    static constexpr float VIP_INFO_SCROLL_MOVEMENT = 350.0f;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

protected:
    void OnEnable() override;

private:
    // Belongs to this object, so a newly created widget plays the slide again.
    bool _scrollInAnimationPlayed = false;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<PlayerDomainController> _playerDc;
    Ref<LocalizationManager> _lm;

    // Each entry pairs a label with the key of its text; Initialize passes over entries that lack
    // either.
    SERIALIZED(std::vector<ViewSerializedFields::AutoLocalizedLabel>, _autoLocalizedFields);
    SERIALIZED(Ref<Label>, EliteNodeCountVip);
    SERIALIZED(Ref<Label>, EnergyRefreshGrandCountVip);
    SERIALIZED(Ref<Label>, EnergyRefreshPvECountVip);
    SERIALIZED_OPTIONAL(Ref<Label>, EnergyRefreshExpeditionCountVip);
    SERIALIZED(Ref<Label>, DungeonRetriesCountVip);
    SERIALIZED(Ref<Label>, DailyLoginBonusCountVip);
    SERIALIZED(Ref<RectTransform>, ScrollContent);
};

}  // namespace Taviolo
