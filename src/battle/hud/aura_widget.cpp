/*
 * Shows an aura's icon and, when pressed, dispatches the aura with its origin and the widget's own
 * rectangle.
 */
#include "battle/hud/aura_widget.h"

#include "battle/model/battle_hud_actions.h"

namespace Taviolo {

REGISTER_TYPE(AuraWidget);

void AuraWidget::Initialize(const Gamedata::Aura* aura, const Ref<WidgetDependencyContainer>& dependencies,
                            Message<BattleBootstrap::Unit> unit, int32_t abilityId) {
    APressableIconWidget::Initialize(dependencies);
    // All three are replaced, as AuraListView may initialize its template again for another aura.
    _aura = aura;
    _unit = std::move(unit);
    _abilityId = abilityId;
    LoadIcon(Str(Require(aura).AssetId()));
}

void AuraWidget::OnPointerDown(PointerEvent&) {
    _dispatchSystem->Dispatch(DShowAuraAction{_aura, GetComponent<RectTransform>(), _unit, _abilityId});
}

}  // namespace Taviolo
