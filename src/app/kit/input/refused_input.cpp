/*
 * Answers a field's refusal with an alert, whose text key a plain function picks from the refused
 * character.
 */
#include "app/kit/input/refused_input.h"

#include "engine/ui/text_field.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "home/model/alert_text_actions.h"

namespace Taviolo::RefusedInput {

const char* AnyCharacter(char32_t) {
    return ANY_CHARACTER_KEY;
}

void Tell(TextField& field, Object* owner, const Ref<DispatchSystem>& dispatch,
          const Ref<LocalizationManager>& localization, Reason reason) {
    // The callback runs long after Tell has returned, so it holds its own references. A char32_t
    // is a whole code point, so `refused[0]` is a full character.
    field.Refused.Add({owner, [dispatch, localization, reason](const std::u32string& refused) {
                           dispatch->Dispatch(
                               DAlertTextAction{.Text = localization->Localize(reason(refused[0])),
                                                .Config = DAlertTextViewConfig::Negative});
                       }});
}

}  // namespace Taviolo::RefusedInput
