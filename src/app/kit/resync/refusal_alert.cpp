/*
 * Turns the code of a failed call into a negative alert text and dispatches it.
 */
#include "app/kit/resync/refusal_alert.h"

#include "app/services/localization_extensions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/rpc/internal_service_error.h"
#include "home/model/alert_text_actions.h"

namespace Taviolo {

bool AlertRefusal(Tessark::DispatchSystem& dispatch, Tessark::LocalizationManager& lm, int64_t code) {
    // Leaves before anything is dispatched, so false means that the caller still has to deal with
    // the failure.
    if (Tessark::InternalServiceError::IsUnanswered(code)) {
        return false;
    }
    dispatch.Dispatch(DAlertTextAction{LocalizationExtensions::LocalizeErrorOrCode(lm, code),
                                       DAlertTextViewConfig::Negative});
    return true;
}

void AlertFailure(Tessark::DispatchSystem& dispatch, Tessark::LocalizationManager& lm, int64_t code,
                  const std::string& fallbackKey) {
    // Unanswered codes are not sifted out here, so an alert goes out for every code.
    dispatch.Dispatch(DAlertTextAction{LocalizationExtensions::LocalizeError(lm, code, fallbackKey),
                                       DAlertTextViewConfig::Negative});
}

}  // namespace Taviolo
