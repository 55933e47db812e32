/*
 * Anchors its rectangle to the screen's safe area on waking and again whenever that area changes.
 * In the editor the area counts as empty, so the anchors stay as they were.
 */
#include "framework/widgets/safe_area.h"

#include "engine/device/application.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "framework/util/engine_util.h"

namespace Tessark::UI {

REGISTER_TYPE(SafeArea);

Rect SafeArea::GetSafeArea() {
    return Application::IsEditor() ? Rect{} : Screen::SafeArea();
}

void SafeArea::SizeToSafeArea() {
    const Rect area = GetSafeArea();
    if (!area.IsEmpty()) {
        // Anchors are fractions: an area that starts 100 up a screen 2000 high gives 0.05.
        HostRect().SetAnchors(EngineUtil::DivideComponents(area.Min(), Screen::Size()),
                              EngineUtil::DivideComponents(area.Max(), Screen::Size()));
    }
}

void SafeArea::OnWake() {
    _nativeSafeArea = Screen::SafeArea();
    SizeToSafeArea();
}

void SafeArea::OnUpdate() {
    if (Change(_nativeSafeArea, Screen::SafeArea())) {
        SizeToSafeArea();
    }
}

}  // namespace Tessark::UI
