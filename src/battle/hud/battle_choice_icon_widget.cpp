/*
 * Keeps the details of one accepted choice in a ready-made action: SetData fills in the texts and
 * icon, UpdateStatus the progress, and a press dispatches the whole.
 */
#include "battle/hud/battle_choice_icon_widget.h"

namespace Taviolo {

REGISTER_TYPE(BattleChoiceIconWidget);

void BattleChoiceIconWidget::SetData(const BattleUpdate::BattleChoiceAccepted& choice) {
    _id = choice.id();
    _details.Position = GetComponent<RectTransform>();
    _details.AssetId = choice.icon();
    _details.NameKey = choice.name();
    _details.DescriptionKey = choice.description();
    _details.ProgressDescription = choice.progress_description();
    _details.ExpireDurationRemainingDescription = choice.expire_duration_remaining_description();
    LoadIcon(choice.icon());
}

// Changes only the stored details, so new numbers go out with the next press. SetData leaves these
// three fields alone, so both calls are needed for complete details.
void BattleChoiceIconWidget::UpdateStatus(uint32_t progressCurrent, uint32_t progressGoal,
                                          uint32_t expireDurationRemaining) {
    _details.ProgressCurrent = progressCurrent;
    _details.ProgressGoal = progressGoal;
    _details.ExpireDurationRemaining = expireDurationRemaining;
}

void BattleChoiceIconWidget::OnPointerDown(PointerEvent&) {
    _dispatchSystem->Dispatch(_details);
}

}  // namespace Taviolo
