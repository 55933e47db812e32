#pragma once

#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

/// One mutator of a room: its icon and name; a tap opens its description.
class ExpBattleMutatorListItem final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const Serverproto::BattleMutator& mutator, Action clicked);
    void SetIcon(std::string_view assetId);
    void Shutdown();

private:
    Ref<SingleAssetRegistry> _dataIconAssetRegistry;
    Ref<LocalizationManager> _lm;

    SERIALIZED(Ref<Label>, _mutatorLabel);
    SERIALIZED(Ref<RawImage>, _dataIcon);
    SERIALIZED(Ref<Image>, _defaultIcon);
    SERIALIZED(Ref<Button>, _button);
};

}  // namespace Taviolo
