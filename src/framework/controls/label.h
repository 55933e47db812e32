#pragma once

#include <string>
#include <string_view>

#include "engine/ui/text_graphic.h"
#include "framework/tessark.h"

namespace Tessark {
class LocalizationManager;
}

namespace Tessark::UI {

/// The text of every view. It shows the current language's font, whichever its template names.
class Label : public TextGraphic {
public:
    void SetTextProperty(std::string_view text) { SetText(text); }
    bool IsEmpty() const { return Text().empty(); }
    void ValidateFont();

    /// Shows the text of the key that the template gave this label, the first time only. A view does this for
    /// its labels as it loads; any other label does it on waking, unless it has a text by then.
    void LocalizeKey(LocalizationManager& localization);

protected:
    void OnWake() override;

private:
    InjectOptional<LocalizationManager> _lm{this};
    SERIALIZED(std::string, _key);
};

}  // namespace Tessark::UI
