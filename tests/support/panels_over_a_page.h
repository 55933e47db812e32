#pragma once

// What stands over a page without dimming it: a panel that drops down over its top, as the store's stamp card
// over its heading and its bar of tabs. Of the page beneath, a text or an icon that such a panel cuts across
// its edge reads as a clash, part of it beside the panel and part under it, as a heading cut to its first
// letters; what the panel hides wholly is under it, out of sight.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/views/view.h"
#include "support/layout_fixture.h"

namespace Taviolo::PanelsOverAPage {

/// Whether the view drops over the page beneath it without dimming it, as a panel that folds down from the
/// top: a popup's depth, and no scrim of its own.
bool DropsOverThePage(const Ref<AView>& view, const Ref<AView>& page, bool hasScrim);

/// The solid faces that the view lays over the page: its pictures that nothing of the page shows through.
std::vector<Element> SolidFaces(const Ref<AView>& view,
                                const std::function<std::string(const Ref<Component>&)>& nameOf);

/// Each text or icon of the page that a face cuts across its edge, and the face; what one of the faces holds
/// wholly is hidden under them.
std::vector<std::pair<const Element*, const Element*>> CutByFaces(const std::vector<Element>& placed,
                                                                  const std::vector<Element>& faces);

}  // namespace Taviolo::PanelsOverAPage
