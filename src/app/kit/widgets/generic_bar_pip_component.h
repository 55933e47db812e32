#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Divides a bar by evenly spaced marks, each one whole pixel wide.
class GenericBarPipComponent final : public Component {
public:
    /// With 0, the one mark that is always there stands at the bar's end.
    void SetPipSize(uint32_t totalPips);
    /// Takes room for up to `totalPips` marks ahead of their first showing.
    void ReservePips(uint32_t totalPips) { _pips.reserve(std::max<uint32_t>(totalPips, 1)); }

private:
    struct PipInfo {
        Ref<RectTransform> Transform;
        /// From 0 to 1 along the bar.
        float Anchor = 0.0f;
    };

    void OnUpdate() override;
    void AddPip(const Ref<SceneObject>& object, float anchor);
    static void LayOut(const PipInfo& pip);

    /// The first mark, of which the others are copies.
    SERIALIZED(Ref<SceneObject>, _pipItem);
    SERIALIZED(Ref<Transform>, _pipParent);
    std::vector<PipInfo> _pips;
    Vector3 _lastPosition;
};

}  // namespace Taviolo
