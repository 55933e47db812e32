#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui_component.h"

namespace Engine {

/// Says that its object, and what lies below it, is meant to lie over others: a badge on a corner, a count
/// on an icon, a picture behind its caption. A template gives it with `overlaps="Name Other"`, the names of
/// the objects it may cover, or `overlaps="*"` for any. The layout check takes it at its word.
class OverlapAllowance final : public UiComponent {
public:
    const std::vector<std::string>& Names() const { return _names; }
    void SetNames(std::vector<std::string> names) { _names = std::move(names); }

    /// Whether the object may lie over one of this name, or over any.
    bool Allows(std::string_view name) const;

    /// Whether the template of one of the two, or of an object above one, lets them overlap.
    static bool AllowOverlap(const Transform& one, const Transform& other);

private:
    SERIALIZED(std::vector<std::string>, _names);
};

}  // namespace Engine
