#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Marks a framed box that a template means to leave room in, or the row or column whose background it is, as
/// the panel of a club's description, which holds the longest description a club may write however short
/// this one is. Its empty stretch is the point: the layout check does not name it as left empty. A box inside
/// it is judged on its own.
///
/// A box that keeps its room for rows that a player may lack, as a login streak's calendar, which opens after
/// its first week and holds up to a month, names the part that holds them
/// (`LeavesRoom.kept-for="#Calendar"`): that part counts as full, as a list's window does, whatever it shows,
/// and the rest of the box is judged as any other's, so that a box that full rows would still leave empty is
/// named.
class LeavesRoom final : public Component {
public:
    /// Null where all the box's room is meant.
    const Ref<RectTransform>& KeptFor() const { return _keptFor; }
    void KeepFor(const Ref<RectTransform>& part) { _keptFor = part; }

private:
    SERIALIZED_OPTIONAL(Ref<RectTransform>, _keptFor);
};

}  // namespace Taviolo
