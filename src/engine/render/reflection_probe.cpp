/*
 * Lists the enabled probes and tells the drawing code which sides of a probe's picture are due,
 * from a count of stale sides and a place in the ring of six.
 */
#include "engine/render/reflection_probe.h"

#include "engine/render/instance_list.h"

namespace Engine {

REGISTER_TYPE(ReflectionProbe);

const std::vector<ReflectionProbe*>& ReflectionProbe::All() {
    return InstanceList<ReflectionProbe>();
}

void ReflectionProbe::OnEnable() {
    InstanceList<ReflectionProbe>().push_back(this);
}

void ReflectionProbe::OnDisable() {
    std::erase(InstanceList<ReflectionProbe>(), this);
}

std::vector<int> ReflectionProbe::TakeStaleFaces() {
    // This refills the count on each call, so with slicing it never runs out, and _nextFace alone
    // moves the work round: 0, 1, up to 5, then 0 again.
    if (Mode == ProbeMode::Realtime && Refresh == RefreshMode::EveryFrame) {
        RenderProbe();
    }
    const bool isSliced = Mode == ProbeMode::Realtime && TimeSlicing == TimeSlicingMode::IndividualFaces;
    std::vector<int> faces;
    while (_staleFaces > 0 && (faces.empty() || !isSliced)) {
        faces.push_back(_nextFace);
        _nextFace = (_nextFace + 1) % FACE_COUNT;
        --_staleFaces;
    }
    return faces;
}

}  // namespace Engine
