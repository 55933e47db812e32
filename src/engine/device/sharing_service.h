#pragma once

#include <string>

namespace Engine {

/// The share sheet. A desktop has none, so the message goes to the clipboard.
class SharingService {
public:
    virtual ~SharingService() = default;

    virtual void ShareText(const std::string& message, const std::string& subject,
                           const std::string& chooserTitle);
};

}  // namespace Engine
