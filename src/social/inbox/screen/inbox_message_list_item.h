#pragma once

#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/tessark.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class InboxMessageEntry;

/// A message of the inbox: its subject, the day it came, and whether it has been read.
class InboxMessageListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(Ref<DispatchSystem> dispatch, Ref<LocalizationManager> lm);
    void SetData(const Ref<InboxMessageEntry>& message);
    void Shutdown() override;

private:
    SERIALIZED(Ref<Button>, _backgroundButton);
    SERIALIZED(Ref<Label>, _previewLabel);
    SERIALIZED(Ref<Label>, _receivedLabel);
    SERIALIZED(Ref<Label>, _statusLabel);
    SERIALIZED(Ref<SceneObject>, _badgeObject);

    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
};

}  // namespace Taviolo
