#pragma once

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/views/widget_dependency_container.h"
#include "pve/raid/model/important_mutator_data.h"

namespace Taviolo {

/// The icon of one modifier, lit while it is in force.
class RaidImportantMutatorWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

    void SetData(const ImportantMutatorData& data);
    void SetData(std::string_view iconPath);
    void SetActive(bool active);

private:
    SERIALIZED(Ref<RawImage>, _icon);
    SERIALIZED(Ref<Image>, _outline);
    SERIALIZED(Ref<SceneObject>, _arrow);
    SERIALIZED(Ref<Image>, _glow);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _glowEffect);
    SERIALIZED(Color, _inactiveColor);
    SERIALIZED(Color, _inactiveIconTint);
    SERIALIZED(Color, _activeColor);
    Ref<SingleAssetRegistry> _iconRegistry;
};

/// Shows the entries in the first of the widgets, and hides the rest.
void ShowMutators(const std::vector<Ref<RaidImportantMutatorWidget>>& widgets,
                  const std::vector<ImportantMutatorData>& entries);

}  // namespace Taviolo
