#pragma once

#include "engine/ui/image.h"
#include "framework/tessark.h"

namespace Engine {
struct SliceGrid;
}

namespace Tessark::UI {

/// A bar whose sprite keeps its border at its size, and whose middle is squeezed as the fill falls. A sprite
/// without a border shows whole, whatever the fill.
class SlicedFilledImage final : public Image {
private:
    void OnWake() override;
    void PopulateMesh(UiMesh& mesh) override;

    SliceGrid Slice(const Sprite& sprite) const;
    void AddFilledCell(UiMesh& mesh, const SliceGrid& grid, Axis axis, int column, int row) const;
};

}  // namespace Tessark::UI
