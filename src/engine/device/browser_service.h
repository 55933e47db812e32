#pragma once

#include <string>

#include "engine/core/callback.h"

namespace Engine {

/// Web pages, in the system's browser and behind a `WebView`. A desktop shows both in the system's browser.
class BrowserService {
public:
    virtual ~BrowserService() = default;

    /// Hands a link to the program that the system has for it, never through a shell. Links come from the
    /// servers, so anything but a web, mail or app store link is refused with a warning.
    bool OpenUrl(const std::string& url);

    /// Loads a page for a web view. The answer is empty when the page has loaded, else what went wrong.
    virtual void LoadPage(const std::string& url, Callback<void(const std::string& error)> answer);
    virtual void ClearPageCache() {}

protected:
    virtual bool Launch(const std::string& url);
};

}  // namespace Engine
