#pragma once

#include "battle/model/battle_buff_icon_ui_data.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"

namespace Taviolo {

/// One status effect with its name and description, in the glossary or among a unit's details.
class BattleBuffIconGlossaryListItem final : public WrappedScrollRectListItem {
public:
    /// One that is not `selected` is dimmed.
    void SetData(const BattleBuffIconUiDatum& datum, bool isPermanent, uint32_t duration, bool selected,
                 LocalizationManager& lm);
    void SetEmpty();

private:
    SERIALIZED(Ref<SceneObject>, _root);
    SERIALIZED(Ref<Image>, _icon);
    SERIALIZED(Ref<Label>, _name);
    SERIALIZED(Ref<Label>, _description);
    SERIALIZED(Ref<Label>, _durationLabel);
    SERIALIZED(Ref<Image>, _bg);
    SERIALIZED(Ref<SceneObject>, _unselectedContainer);
    SERIALIZED(Color, _oddBgColor);
    SERIALIZED(Color, _evenBgColor);
};

}  // namespace Taviolo
