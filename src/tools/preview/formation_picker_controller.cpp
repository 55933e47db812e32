/*
 * Searches the object trees of the loaded scenes for layouts and lends the resulting list to the
 * picker's view. The view load starts in Initialize, and its callback fills _layouts before
 * passing on the list's address, because the view takes its row count at that moment.
 */
#include "tools/preview/formation_picker_controller.h"

#include "engine/scene/scene.h"
#include "tools/preview/formation_picker_view.h"

namespace Tessark::Vossel {

void FormationPickerController::Initialize(Action finished, const Ref<SceneObject>& previewContainer) {
    LoadView<FormationPickerView>({this,
                                   [this, finished, previewContainer](const Ref<FormationPickerView>& view) {
                                       finished();
                                       LoadLayouts();
                                       _view = view;
                                       _view->Initialize(&_layouts, previewContainer);
                                   }},
                                  false);
}

void FormationPickerController::LoadLayouts() {
    // Drops earlier results and keeps one null entry in front, so two layouts found give three
    // rows, with the layouts at indices 1 and 2.
    _layouts.assign(1, nullptr);
    for (const Ref<Scene>& scene : std::vector(Scene::All())) {
        if (!scene || !scene->IsLoaded()) {
            continue;
        }
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<Taviolo::VosselMapLayout>& layout :
                 root->GetComponentsInChildren<Taviolo::VosselMapLayout>()) {
                _layouts.push_back(layout);
            }
        }
    }
}

}  // namespace Tessark::Vossel
