#pragma once

#include <vector>

#include "app/kit/action_popup/generic_action_popup_view_controller.h"
#include "engine/tween/tweens.h"
#include "engine/ui/linear_layout.h"
#include "framework/controls/label_button.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

/// A column of buttons with an arrow that points at the entry they are about.
class GenericActionPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<ColumnLayout>, LayoutGroup);
        SERIALIZED(Ref<RectTransform>, PopupTransform);
        SERIALIZED(Ref<RectTransform>, PopupArrowTransform);
        /// The heights at which the arrow may stand.
        SERIALIZED(Ref<RectTransform>, PopupArrowSafeZoneTransform);
        SERIALIZED(float, RevealTweenDuration);
        SERIALIZED(Ease, RevealTweenEase, Ease::OutQuad);
        SERIALIZED(float, PunchTweenDuration);
        SERIALIZED(float, PunchTweenMagnitude);
        SERIALIZED(Ref<LabelButton>, StandardButtonTemplate);
        SERIALIZED(Ref<LabelButton>, ActionButtonTemplate);
        SERIALIZED(Ref<LabelButton>, NegativeButtonTemplate);
        SERIALIZED(std::vector<Ref<LabelButton>>, StandardButtonPool);
        SERIALIZED(std::vector<Ref<LabelButton>>, ActionButtonPool);
        SERIALIZED(std::vector<Ref<LabelButton>>, NegativeButtonPool);
    };

    /// The buttons stand in the template's order, and those beyond its pools after them.
    void ConfigureButtons(const std::vector<DGenericActionPopupButtonConfig>& configs);
    void SetPosition(const RectTransform& popper, GenericActionPopupViewDirection direction,
                     const Ref<RectTransform>& bounds);
    void PlayRevealAnimation() { _revealSequence->Restart(); }

private:
    void ViewAssetLoaded() override;
    void ViewHidden() override;

    Ref<LabelButton> GetButtonInstance(DGenericActionPopupButtonConfig::ButtonType type);
    Ref<LabelButton> TakeButton(const std::vector<Ref<LabelButton>>& pool, const Ref<LabelButton>& archetype);
    void PointArrowAt(float worldY, bool isOnLeftEdge);

    Ref<TweenSequence> _revealSequence;
};

}  // namespace Taviolo
