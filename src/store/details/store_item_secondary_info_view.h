#pragma once

#include <string_view>

#include "framework/controls/label_button.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

struct DStoreItemSecondaryInfoViewAction {
    enum class Type { Close };

    Type ActionType{};
};

/// One more word on an offer, with a button that closes it.
class StoreItemSecondaryInfoView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, DescriptionLabel);
        SERIALIZED(Ref<LabelButton>, CloseButton);
    };

    void SetData(std::string_view descLocKey, std::string_view buttonKey);

private:
    void ViewAssetLoaded() override;
};

}  // namespace Taviolo
