#pragma once

#include "app/kit/pressed/pressed_popup_view.h"
#include "battle/model/battle_buff_icon_ui_data.h"
#include "engine/ui/image.h"

namespace Taviolo {

/// A note with the icon, the name and the description of one status effect.
class BattleBuffIconPressedPopupView final : public APressedPopupView {
public:
    VIEW_FIELDS(APressedPopupView) {
        SERIALIZED(Ref<BattleBuffIconUiData>, BuffIconUiData);
        SERIALIZED(Ref<Image>, BuffIcon);
        SERIALIZED(Ref<Label>, BuffName);
        SERIALIZED(Ref<Label>, BuffDescription);
    };

    /// Does nothing when no effect has that name.
    void ShowBuff(std::string_view locKeyName);
};

}  // namespace Taviolo
