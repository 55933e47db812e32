/*
 * Declares the popup's view: three serialized widgets and one call that fills them all.
 */
#pragma once

#include <string_view>

#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

/// A bonus event's title, description and picture.
class BattleNodeOverrideDetailsPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, Title);
        SERIALIZED(Ref<Label>, Description);
        SERIALIZED(Ref<RawImage>, Image);
    };

    // Takes localization keys rather than finished text. The caller's strings must stay alive
    // during the call.
    void SetData(std::string_view titleKey, std::string_view descriptionKey, std::string_view image);
};

}  // namespace Taviolo
