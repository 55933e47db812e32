/*
 * Writes either the failure text or the search's own words into the note and then activates it;
 * hiding it again is the caller's part.
 */
#include "app/kit/input/search_note.h"

#include "framework/controls/label.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo::SearchNote {

void Show(Tessark::UI::Label& note, std::string_view noneFoundKey, bool failed,
          Tessark::LocalizationManager& localization) {
    note.SetText(localization.Localize(failed ? FAILED_KEY : noneFoundKey));
    note.GetSceneObject()->SetActive(true);
}

}  // namespace Taviolo::SearchNote
