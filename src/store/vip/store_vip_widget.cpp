/*
 * Writes the texts and numbers of the VIP list once, in Initialize, and slides the list into place
 * when the widget is first enabled. The slide uses none of the resolved services, so OnEnable
 * works whether it runs before or after Initialize.
 */
#include "store/vip/store_vip_widget.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/controls/label.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "store/vip/vip_values.h"

namespace Taviolo {

REGISTER_TYPE(StoreVipWidget);

void StoreVipWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    _lm = dependencies->LocManager();
    for (const auto& field : _autoLocalizedFields) {
        if (field.Label && !field.LocKey.empty()) {
            field.Label->SetText(_lm->Localize(field.LocKey));
        }
    }
    // The labels go in by position, so their order must match the fields of VipValueLabels.
    FillVipValues({EliteNodeCountVip, EnergyRefreshGrandCountVip, EnergyRefreshPvECountVip,
                   EnergyRefreshExpeditionCountVip, DungeonRetriesCountVip, DailyLoginBonusCountVip},
                  *_gamedataDc, *_playerDc, *_lm);
}

void StoreVipWidget::OnEnable() {
    // Shutdown does not reset the flag, so a widget that is initialized again does not slide a
    // second time.
    if (_scrollInAnimationPlayed || !ScrollContent) {
        return;
    }
    // Heights count from where the template puts the list.
    Vector3 position = ScrollContent->LocalPosition();
    const float restY = position.y;
    // With a resting height of -20 the list starts at 330 and moves back to -20.
    position.y = restY + VIP_INFO_SCROLL_MOVEMENT;
    ScrollContent->SetLocalPosition(position);
    Tweens::LocalMoveY(ScrollContent, restY, VIP_INFO_SCROLL_DURATION);
    _scrollInAnimationPlayed = true;
}

void StoreVipWidget::Shutdown() {
    _gamedataDc = nullptr;
    _playerDc = nullptr;
    _lm = nullptr;
}

}  // namespace Taviolo
