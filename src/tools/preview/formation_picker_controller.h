#pragma once

#include <vector>

#include "tools/preview/vossel_controller.h"
#include "tools/preview/vossel_map_layout.h"

namespace Tessark::Vossel {

class FormationPickerView;

/// The formation picker: the spawn-point layouts of the loaded scenes, and "Reset" for none.
class FormationPickerController final : public AVosselController {
public:
    void Initialize(Action finished, const Ref<SceneObject>& previewContainer) override;

    /// Entry 0 is none, the "Reset".
    const std::vector<Ref<Taviolo::VosselMapLayout>>& Layouts() const { return _layouts; }

private:
    void LoadLayouts();

    Ref<FormationPickerView> _view;
    std::vector<Ref<Taviolo::VosselMapLayout>> _layouts;
};

}  // namespace Tessark::Vossel
