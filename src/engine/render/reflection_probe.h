#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/serialized.h"
#include "engine/render/gpu_resource.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Engine {

/// A picture of the world all round its place, for the materials in its box that have a "_Reflectivity". It
/// is taken only in frames that show such a material.
class ReflectionProbe final : public Component {
public:
    /// Baked takes the picture once; Realtime as Refresh says.
    enum class ProbeMode { Baked, Realtime };
    enum class RefreshMode { OnWake, EveryFrame, ViaScripting };
    /// IndividualFaces renews one of the picture's six sides a frame; the others renew all.
    enum class TimeSlicingMode { AllFacesAtOnce, IndividualFaces, NoTimeSlicing };

    static constexpr int FACE_COUNT = 6;

    static const std::vector<ReflectionProbe*>& All();

    /// Asks for a new picture.
    void RenderProbe() { _staleFaces = FACE_COUNT; }

    /// For the drawing code: the sides to renew in this frame, and the picture.
    std::vector<int> TakeStaleFaces();
    /// Whether the next frame that shows a reflective material renews a side.
    bool IsStale() const {
        return _staleFaces > 0 || (Mode == ProbeMode::Realtime && Refresh == RefreshMode::EveryFrame);
    }
    std::unique_ptr<GpuResource>& Gpu() { return _gpu; }

    SERIALIZED(ProbeMode, Mode, ProbeMode::Baked);
    SERIALIZED(RefreshMode, Refresh, RefreshMode::OnWake);
    SERIALIZED(TimeSlicingMode, TimeSlicing, TimeSlicingMode::NoTimeSlicing);
    SERIALIZED(int, Resolution, 128);
    SERIALIZED(LayerMask, CullingMask);
    SERIALIZED(Vector3, Size, 100, 100, 100);

private:
    void OnEnable() override;
    void OnDisable() override;

    int _staleFaces = FACE_COUNT;
    int _nextFace = 0;
    std::unique_ptr<GpuResource> _gpu;
};

}  // namespace Engine
