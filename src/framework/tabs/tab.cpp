#include "framework/tabs/tab.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/lockable_feature.h"
#include "framework/input/ui_input_squish.h"
#include "framework/util/engine_util.h"

namespace Tessark::UI {

REGISTER_TYPE(Tab);

void Tab::OnFieldsLoaded() {
    EngineUtil::DefaultToOwn(_button, *this);
    EngineUtil::DefaultToOwn(_lockableFeature, *this);
    EngineUtil::DefaultToOwn(_inputSquish, *this);
}

void Tab::SetSelected(bool selected, bool immediate) {
    if (_inputSquish) {
        _inputSquish->SetSelected(selected, immediate);
    }
    Ref<Graphic> tinted = _image;
    if (!tinted && _button) {
        tinted = _button->TargetGraphic();
    }
    if (tinted) {
        tinted->SetColor(selected ? _selectedColor : _unselectedColor);
    }
    EngineUtil::SetActive(_glow, selected);
}

}  // namespace Tessark::UI
