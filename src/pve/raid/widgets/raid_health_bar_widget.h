#pragma once

#include <vector>

#include "engine/ui/image.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

/// The health that is left in a raid, divided into its stages.
class RaidHealthBarWidget : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    virtual void Shutdown() {}
    /// Without `drawDividers`, the dividers stay as they are.
    virtual void SetData(float health, int segments, bool drawDividers);

protected:
    void SetNumDividers(int count);
    const Ref<Image>& HealthBarFill() const { return _fill; }

private:
    SERIALIZED(Ref<Image>, _fill);
    SERIALIZED(Ref<SceneObject>, _dividerTemplate);
    std::vector<Ref<SceneObject>> _dividers;
};

}  // namespace Taviolo
