#include "framework/views/point_at_field.h"

#include "engine/core/reflection.h"
#include "engine/ui/rect_transform.h"

namespace Tessark::UI {

Ref<RectTransform> PointAtField(Object& owner, std::string_view fieldName) {
    if (fieldName.empty()) {
        return nullptr;
    }
    const std::optional<Field> field = FindField(owner, fieldName);
    if (!field || field->value.Kind() != ValueKind::Reference) {
        return nullptr;
    }
    // A plain transform is no target, so that the owner's own answer holds for a container.
    const Ref<Component> component = Cast<Component>(field->value.GetReference());
    if (!component || Is<Transform>(component)) {
        return nullptr;
    }
    return Cast<RectTransform>(component->GetTransform());
}

}  // namespace Tessark::UI
