#pragma once

#include <string>

#include "framework/tessark.h"

namespace Tessark {

/// Hands a text to other apps.
class INativeMessageSharing {
public:
    virtual ~INativeMessageSharing() = default;

    virtual void ShareText(const std::string& message, const std::string& subject,
                           const std::string& chooserTitle) = 0;
};

/// Through the device's share sheet. This is the one that the game binds.
class AndroidNativeMessageSharing final : public Object, public INativeMessageSharing {
public:
    void ShareText(const std::string& message, const std::string& subject,
                   const std::string& chooserTitle) override;
};

/// Through the clipboard.
class EditorNativeMessageSharing final : public Object, public INativeMessageSharing {
public:
    void ShareText(const std::string& message, const std::string& subject,
                   const std::string& chooserTitle) override;
};

/// Shares nothing in this build.
class IosNativeMessageSharing final : public Object, public INativeMessageSharing {
public:
    void ShareText(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace Tessark
