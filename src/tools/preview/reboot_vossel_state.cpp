#include "tools/preview/reboot_vossel_state.h"

#include "engine/assets/scene_loader.h"
#include "tools/preview/vossel_installer.h"

namespace Tessark::Vossel {

void RebootVosselState::Entering([[maybe_unused]] const Ref<ITransitionContext>& context) {
    // Loading tears down the container that holds this state, so it waits for the next frame.
    SceneLoader::LoadAsync(VosselInstaller::SCENE_NAME, SceneLoadMode::Single);
}

}  // namespace Tessark::Vossel
