#pragma once

#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// One difficulty of an expedition: its name, whom it suits, what it holds, and the button that chooses it.
class DifficultySelectListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const Serverproto::ExpeditionDifficultyLevel& level);
    void Shutdown() override;

private:
    void SelectDifficulty();

    Serverproto::ExpeditionDifficultyLevel _data;
    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatch;

    SERIALIZED(Ref<Label>, _title);
    SERIALIZED(Ref<Label>, _recommended);
    SERIALIZED(Ref<Label>, _description);
    SERIALIZED(Ref<Label>, _select);
    SERIALIZED(Ref<Button>, _button);
};

}  // namespace Taviolo
