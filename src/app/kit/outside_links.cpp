/*
 * Hands an address to the device's browser, and dispatches an alert when the address is empty or
 * the browser does not take it.
 */
#include "app/kit/outside_links.h"

#include "engine/device/browser_service.h"
#include "engine/device/device.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "home/model/alert_text_actions.h"

namespace Taviolo {

bool OutsideLinks::Open(const std::string& url) {
    if (!url.empty() && Device::Browser().OpenUrl(url)) {
        return true;
    }
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(LINK_CANNOT_OPEN_KEY)});
    return false;
}

}  // namespace Taviolo
