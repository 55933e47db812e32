#pragma once

#include "engine/ui/text_field.h"
#include "framework/tessark.h"

namespace Tessark::UI {

/// A text field that shows the current language's font.
class InputLabel : public TextField {
public:
    void ValidateFont();

protected:
    void OnWake() override;
};

}  // namespace Tessark::UI
