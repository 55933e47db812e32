/*
 * Owns the search panel and decides when it opens and closes, from polled keys on each tick or
 * from a dispatched request. Both routes do nothing until the view has loaded, which is also when
 * the controller registers for requests.
 */
#include "tools/preview/search_controller.h"

#include "engine/ui/input.h"
#include "tools/preview/search_view.h"

namespace Tessark::Vossel {

void SearchController::Initialize(Action finished,
                                  [[maybe_unused]] const Ref<SceneObject>& previewContainer) {
    LoadView<SearchView>({this,
                          [this, finished](const Ref<SearchView>& view) {
                              _searchView = view;
                              finished();
                              // Until now there was nothing to show.
                              _dispatch->Register(this);
                          }},
                         false);
}

void SearchController::Shutdown() {
    AVosselController::Shutdown();
    _dispatch->Unregister(this);
}

void SearchController::TickUpdate() {
    if (!_searchView) {
        return;
    }
    // The two cases exclude each other within a tick: Escape matters only while the panel shows,
    // and Tab only while it is hidden.
    if (_searchView->IsShowing() && Input::IsHeld(Key::Escape)) {
        _searchView->Show(false);
    } else if (!_searchView->IsShowing() && Input::WasPressed(Key::Tab)) {
        _searchView->Show(true);
    }
}

void SearchController::HandleDispatchAction(DShowSearchAction) {
    if (_searchView) {
        _searchView->Show(true);
    }
}

}  // namespace Tessark::Vossel
