#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/rect.h"
#include "engine/scene/component.h"

namespace Engine {

/// A web page drawn over the game, by way of `Device::Browser()`. It starts hidden.
class WebView final : public Component {
public:
    struct Settings {
        bool ScriptsMayOpenWindows = true;
        bool HasTransparentBackground = false;
        bool IsZoomEnabled = true;
        bool HasHorizontalScrollBar = true;
        bool OpensLinksInSystemBrowser = false;
    };

    /// Raises `PageFinished` or `PageFailed` in a later frame, unless another load has begun by then.
    void Load(const std::string& url);
    void ClearCache();

    void Show(float fadeS = 0) { _isShown = true; }
    void Hide() { _isShown = false; }
    bool IsShown() const { return _isShown; }
    const std::string& Url() const { return _url; }

    /// For the platform, when the page or the back key asks to close. It closes unless `ShouldClose` refuses.
    void RequestClose();

    Settings Options;

    /// In native pixels from the top left.
    Rect Frame;

    Event<> PageFinished;
    Event<const std::string&> PageFailed;
    Predicate ShouldClose;

private:
    void OnLoaded(int load, const std::string& error);

    std::string _url;
    int _latestLoad = 0;
    bool _isShown = false;
};

}  // namespace Engine
