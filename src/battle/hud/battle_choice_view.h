#pragma once

#include <string_view>

#include "engine/ui/raw_image.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

/// An offer in the middle of a battle, with what accepting and declining it mean.
class BattleChoiceView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, DescriptionLabel);
        SERIALIZED(Ref<Label>, AcceptDescriptionLabel);
        SERIALIZED(Ref<Label>, DeclineDescriptionLabel);
        SERIALIZED(Ref<RawImage>, Image);
        SERIALIZED(Ref<Button>, AcceptButton);
        SERIALIZED(Ref<Button>, RejectButton);
    };

    void SetData(uint64_t choiceId, std::string_view description, std::string_view acceptDescription,
                 std::string_view declineDescription, std::string_view image);

    /// An offer may come with a hint that holds every tap for its own target, which the offer then covers:
    /// its answers must be open to taps, or neither could be met.
    bool OverridesContextualMessageInput() const override { return true; }

private:
    void ViewAssetLoaded() override;
    void Decide(bool accepted);

    uint64_t _choiceId = 0;
};

}  // namespace Taviolo
