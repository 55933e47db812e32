#pragma once

#include "app/kit/pressed/pressed_popup_controller.h"
#include "proto/serverproto.h"
#include "pve/mini_details/mini_unit_details_view.h"

namespace Taviolo {

/// A long press on an enemy of a battle node shows it.
struct DMiniUnitDetailsShowEnemyPreview {
    Message<Serverproto::EnemyUnitPreview> EnemyUnitPreview{};
    Message<Serverproto::UnitStatOverride> UnitStatOverride{};
};

/// Shows an enemy while it is held. Each screen that lists enemies has its own.
class MiniUnitDetailsController final : public APressedPopupController<MiniUnitDetailsView>,
                                        public Handles<DMiniUnitDetailsShowEnemyPreview> {
private:
    void HandleDispatchAction(DMiniUnitDetailsShowEnemyPreview action) override;
};

}  // namespace Taviolo
