#pragma once

#include "engine/ui/rect_transform.h"

namespace Engine {

/// The base of components that need a rectangle: adding one gives its object a `RectTransform`. Whoever
/// overrides a hook of a UI class (`OnEnable`, `OnDisable`, `OnAttached`...) calls the base's as well.
class UiComponent : public Component {
public:
    Ref<RectTransform> GetRectTransform() const;

    void OnAttached() override;

protected:
    /// The rectangle without a count, for hot paths.
    RectTransform& HostRect() const;

    /// Stores the value, and tells whether it differs from the former one.
    template <class T>
    static bool Change(T& field, const std::type_identity_t<T>& value) {
        if (field == value) {
            return false;
        }
        field = value;
        return true;
    }
};

}  // namespace Engine
