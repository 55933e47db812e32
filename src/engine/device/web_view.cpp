#include "engine/device/web_view.h"

#include "engine/device/device.h"

namespace Engine {

REGISTER_TYPE(WebView);

void WebView::Load(const std::string& url) {
    _url = url;
    const int load = ++_latestLoad;
    Device::Browser().LoadPage(url,
                               {this, [this, load](const std::string& error) { OnLoaded(load, error); }});
}

void WebView::ClearCache() {
    Device::Browser().ClearPageCache();
}

void WebView::RequestClose() {
    if (!ShouldClose || ShouldClose()) {
        Hide();
    }
}

void WebView::OnLoaded(int load, const std::string& error) {
    if (load != _latestLoad) {
        return;
    }
    if (error.empty()) {
        PageFinished();
    } else {
        PageFailed(error);
    }
}

}  // namespace Engine
