/*
 * Passes a text to the device's sharing service or, in the editor variant, replaces the
 * clipboard's text with the message and logs it; there the subject and the chooser title go
 * unused.
 */
#include "framework/device/native_message_sharing.h"

#include "engine/core/log.h"
#include "engine/device/device.h"

namespace Tessark {

void AndroidNativeMessageSharing::ShareText(const std::string& message, const std::string& subject,
                                            const std::string& chooserTitle) {
    Device::Sharing().ShareText(message, subject, chooserTitle);
}

void EditorNativeMessageSharing::ShareText(const std::string& message, const std::string& subject,
                                           const std::string& chooserTitle) {
    Device::Clipboard().SetText(message);
    LogInfo("Copied to clipboard: " + message);
}

}  // namespace Tessark
