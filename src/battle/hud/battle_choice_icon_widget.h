#pragma once

#include "battle/hud/pressable_icon_widget.h"
#include "battle/model/battle_hud_actions.h"

namespace Taviolo {

/// The icon of a deal that the player has accepted, for as long as it runs.
class BattleChoiceIconWidget final : public APressableIconWidget {
public:
    uint64_t Id() const { return _id; }
    /// The progress and the time left stay as they are until the next status.
    void SetData(const BattleUpdate::BattleChoiceAccepted& choice);
    void UpdateStatus(uint32_t progressCurrent, uint32_t progressGoal, uint32_t expireDurationRemaining);

    void OnPointerDown(PointerEvent& event) override;

private:
    uint64_t _id = 0;
    DShowBattleChoiceIconAction _details;
};

}  // namespace Taviolo
