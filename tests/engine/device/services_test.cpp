#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/device/application.h"
#include "engine/device/browser_service.h"
#include "engine/device/web_view.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "support/engine/test_device.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using Testing::TestDevice;

TEST(Application, TellsTheLanguageFromTheCulture) {
    using enum SystemLanguage;
    for (const auto& [culture, language] : {std::pair{"pt-BR", Portuguese},
                                            {"zh", Chinese},
                                            {"zh-TW", ChineseTraditional},
                                            {"zh-Hans-HK", ChineseSimplified},
                                            {"fi-FI", Other}}) {
        Application::Profile().CultureName = culture;
        EXPECT_EQ(Application::Language(), language) << culture;
    }
}

TEST(Browser, OpensOnlyLinks) {
    for (const char* url :
         {"HTTPS://example.com/?a=$(b)", "file:///etc/passwd", "--help", "", "https://a\nb"}) {
        Device::Browser().OpenUrl(url);
    }
    EXPECT_THAT(TestDevice::Current().Browser.OpenedUrls, ElementsAre("HTTPS://example.com/?a=$(b)"));
}

#if defined(__linux__) && !defined(__ANDROID__)
/// The browser of the desktop itself, with its way of handing a link to the system open to the test.
class DesktopBrowser : public BrowserService {
public:
    using BrowserService::Launch;
};

// A desktop without the program that opens links fails the link, as a help page tapped there must say that
// it cannot open, instead of reporting it opened while nothing shows.
TEST(Browser, ADesktopWithoutAProgramForLinksFailsThem) {
    const char* path = std::getenv("PATH");
    const std::optional<std::string> kept = path ? std::optional<std::string>(path) : std::nullopt;
    setenv("PATH", TestDevice::Current().Folder.c_str(), 1);
    DesktopBrowser browser;
    const bool opened = browser.Launch("https://example.com/help");
    if (kept) {
        setenv("PATH", kept->c_str(), 1);
    } else {
        unsetenv("PATH");
    }
    EXPECT_FALSE(opened);
}
#endif

TEST(WebView, ReportsItsLatestLoadInALaterFrame) {
    Runtime runtime;
    std::vector<std::string> results;
    const Ref<WebView> view = SceneObject::Create("Page")->AddComponent<WebView>();
    view->PageFinished.Add({Unowned, [&] { results.emplace_back("finished"); }});
    view->PageFailed.Add({Unowned, [&](const std::string& error) { results.push_back(error); }});

    view->Load("https://example.com/first");
    TestDevice::Current().Browser.PageError = "offline";
    view->Load("https://example.com/second");
    EXPECT_TRUE(results.empty());
    runtime.Step();
    EXPECT_THAT(results, ElementsAre("offline"));
}

}  // namespace
}  // namespace Engine
