#pragma once

#include "tools/preview/vossel_controller.h"

namespace Tessark::Vossel {

/// The settings panel, whose one command starts the tool again with the asset server's latest content.
class SettingsController final : public AVosselController {
public:
    void Initialize(Action finished, const Ref<SceneObject>& previewContainer) override;
};

}  // namespace Tessark::Vossel
