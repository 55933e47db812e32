/*
 * Only the message reaches the clipboard; the subject and the chooser title are left out.
 */
#include "engine/device/sharing_service.h"

#include "engine/device/device.h"

namespace Engine {

void SharingService::ShareText(const std::string& message, const std::string& subject,
                               const std::string& chooserTitle) {
    Device::Clipboard().SetText(message);
}

}  // namespace Engine
