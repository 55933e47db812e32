#pragma once

#include <string>

#include "engine/core/rect.h"
#include "framework/views/view.h"

namespace Engine {
class RectTransform;
class WebView;
}  // namespace Engine

namespace Taviolo {

struct DInAppBrowserAction {
    enum class Type { FinishedLoading, HadError };

    Type ActionType{};
};

/// Holds the place of a web page, which the platform draws over the game.
class InAppBrowserPlaceholderView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Label>, MessageLabel);
        /// The part of the screen that the page covers.
        SERIALIZED_OPTIONAL(Ref<RectTransform>, BrowserRect);
    };

    static constexpr float SHOW_DURATION_S = 0.4f;

    /// In native pixels from the top left; the factors are 1 while any size is unknown.
    static Rect FrameOf(Vector2 topLeft, Vector2 bottomRight, Vector2 screenSize, Vector2 nativeSize);

    void Navigate(const std::string& url);
    /// A web page lies above the game's views, so it makes way for system dialogs.
    void ShowWebView(bool show);
    /// Follows the placeholder when its rectangle changes.
    void TickUpdate();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void PlaceWebView();
    void StopListening();
    void PageFinished();
    void PageFailed(const std::string& error);

    Ref<WebView> _webView;
    Rect _placedFrame;
    bool _hasResult = false;
};

}  // namespace Taviolo
