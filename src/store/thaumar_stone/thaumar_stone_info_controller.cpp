#include "store/thaumar_stone/thaumar_stone_info_controller.h"

#include "framework/popups/popup_view.h"

namespace Taviolo {

/// All of its content is in its template.
class ThaumarStoneInfoView final : public APopupView {};

/// The root of the template, which holds the view's fields.
class ThaumarStoneInfoViewComponent final : public ViewComponent<ThaumarStoneInfoView> {};
REGISTER_TYPE(ThaumarStoneInfoViewComponent);
REGISTER_TYPE(ThaumarStoneInfoController);

void ThaumarStoneInfoController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    LoadView<ThaumarStoneInfoView>({this, [completed](const Ref<ThaumarStoneInfoView>&) { completed(); }});
}

}  // namespace Taviolo
