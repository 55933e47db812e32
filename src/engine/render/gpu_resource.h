#pragma once

namespace Engine {

/// The copy that the graphics driver keeps of a texture or mesh, made when that is first drawn.
class GpuResource {
public:
    virtual ~GpuResource() = default;
};

}  // namespace Engine
