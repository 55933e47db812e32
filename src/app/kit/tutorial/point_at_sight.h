#pragma once

#include <optional>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/views/view.h"

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {

/// Whether the player sees what a pointer is to point at, and whether it has come to rest, so that the
/// pointer never aims where the target is not.
class PointAtSight {
public:
    /// Where the pointer stands for the target: the middle of a rectangle, or a point in the world through
    /// its camera.
    static Vector3 ScreenPoint(const Ref<RectTransform>& target, const Ref<Camera>& camera);
    /// Active, on the screen, in front of its camera, and inside the lists that it scrolls in.
    static bool IsInSight(const Ref<RectTransform>& target, const Ref<Camera>& camera);
    /// A press in its middle reaches `view`, the target's own: no other screen, bar or panel stands over it.
    /// Views that cannot show guidance, as a scrim that holds the input while something loads, hide nothing.
    static bool IsUncovered(const Ref<RectTransform>& target, const Ref<Camera>& camera, const AView& view,
                            const ViewController& views);

    /// True once the target stands where it stood when last asked, or after a moment for one that never
    /// stops, as a unit that breathes.
    bool IsAtRest(const Ref<RectTransform>& target, const Ref<Camera>& camera);
    /// The next target is measured afresh.
    void Forget() { _lastAt.reset(); }
    /// Since when the target has been waited for.
    float WaitedFromS() const { return _waitFromS; }

    static constexpr float LONGEST_WAIT_S = 0.5f;

private:
    Ref<RectTransform> _target;
    std::optional<Vector3> _lastAt;
    float _waitFromS = 0;
};

}  // namespace Taviolo
