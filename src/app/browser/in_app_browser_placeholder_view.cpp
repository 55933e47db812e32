/*
 * Lays a native web view over the placeholder's rectangle and reports how the page load ended.
 * Loading the view's assets creates the web view and its listeners, Navigate starts the page, and
 * the first result, good or bad, settles the outcome. Ticks keep the frame in step with the
 * rectangle. Shutdown removes the listeners before it destroys the web view, and the null
 * reference left behind tells later ticks that there is nothing to place.
 */
#include "app/browser/in_app_browser_placeholder_view.h"

#include "engine/device/application.h"
#include "engine/device/browser_service.h"
#include "engine/device/device.h"
#include "engine/device/web_view.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/views/view_actions.h"

namespace Taviolo {

REGISTER_VIEW(InAppBrowserPlaceholderView);

// Screen y grows upward and frame y downward, so the top edge is measured from the screen's
// height. For a 1000 by 500 screen with a native size of 2000 by 1000, corners (100, 400) and
// (300, 100) give x 200, y 200, width 400 and height 600.
Rect InAppBrowserPlaceholderView::FrameOf(Vector2 topLeft, Vector2 bottomRight, Vector2 screenSize,
                                          Vector2 nativeSize) {
    // Testing the sizes first keeps the divisions below away from zero.
    const bool isKnown = screenSize.x >= 1 && screenSize.y >= 1 && nativeSize.x >= 1 && nativeSize.y >= 1;
    const float sx = isKnown ? nativeSize.x / screenSize.x : 1.0f;
    const float sy = isKnown ? nativeSize.y / screenSize.y : 1.0f;
    return {sx * topLeft.x, sy * (screenSize.y - topLeft.y), sx * (bottomRight.x - topLeft.x),
            sy * (topLeft.y - bottomRight.y)};
}

void InAppBrowserPlaceholderView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    const Ref<RectTransform>& browserRect = Fields().BrowserRect;
    // The rectangle is optional; without it no web view is made, and placing, loading and showing
    // are skipped.
    if (!browserRect) {
        return;
    }
    _webView = browserRect->GetSceneObject()->AddComponent<WebView>();
    _webView->ClearCache();
    _webView->Options = {.ScriptsMayOpenWindows = false,
                         .HasTransparentBackground = true,
                         .IsZoomEnabled = false,
                         .HasHorizontalScrollBar = false,
                         .OpensLinksInSystemBrowser = false};
    // The screen closes by navigation, never by the page.
    _webView->ShouldClose = {this, [this] {
                                 _dispatchSystem->Dispatch(DViewAction{DViewAction::Type::Back, this});
                                 return false;
                             }};
    _webView->PageFinished.Add({this, &InAppBrowserPlaceholderView::PageFinished});
    _webView->PageFailed.Add({this, &InAppBrowserPlaceholderView::PageFailed});
    PlaceWebView();
}

void InAppBrowserPlaceholderView::ViewShuttingDown() {
    if (_webView) {
        StopListening();
        _webView->ClearCache();
        _webView->DestroyComponent();
        _webView = nullptr;
    }
    AStandardView::ViewShuttingDown();
}

void InAppBrowserPlaceholderView::StopListening() {
    _webView->PageFinished.Clear();
    _webView->PageFailed.Clear();
}

void InAppBrowserPlaceholderView::TickUpdate() {
    PlaceWebView();
}

void InAppBrowserPlaceholderView::PlaceWebView() {
    if (!_webView) {
        return;
    }
    const auto corners = Fields().BrowserRect->WorldCorners();
    const Rect frame =
        FrameOf({corners[1].x, corners[1].y}, {corners[3].x, corners[3].y},
                {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
                {static_cast<float>(Screen::NativeWidth()), static_cast<float>(Screen::NativeHeight())});
    // Writing the frame only on a change spares the web view an update on every tick.
    if (frame != _placedFrame) {
        _placedFrame = frame;
        _webView->Frame = frame;
    }
}

void InAppBrowserPlaceholderView::Navigate(const std::string& url) {
    // The editor hands the page to the browser service and reports success at once, without
    // waiting for it to load.
    if (Application::IsEditor()) {
        Fields().MessageLabel->SetText("Navigating to: " + url);
        Device::Browser().OpenUrl(url);
        _dispatchSystem->Dispatch(DInAppBrowserAction{DInAppBrowserAction::Type::FinishedLoading});
        return;
    }
    if (_webView) {
        _webView->Load(url);
    }
}

void InAppBrowserPlaceholderView::ShowWebView(bool show) {
    if (!_webView) {
        return;
    }
    if (show) {
        _webView->Show();
    } else {
        _webView->Hide();
    }
}

void InAppBrowserPlaceholderView::PageFinished() {
    // The exchange returns the old value: false the first time, which goes on, and true after
    // that, which returns.
    if (std::exchange(_hasResult, true)) {
        return;
    }
    StopListening();
    _webView->Show(SHOW_DURATION_S);
    _dispatchSystem->Dispatch(DInAppBrowserAction{DInAppBrowserAction::Type::FinishedLoading});
}

void InAppBrowserPlaceholderView::PageFailed(const std::string&) {
    if (std::exchange(_hasResult, true)) {
        return;
    }
    StopListening();
    _dispatchSystem->Dispatch(DInAppBrowserAction{DInAppBrowserAction::Type::HadError});
}

}  // namespace Taviolo
