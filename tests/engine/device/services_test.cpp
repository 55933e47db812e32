#include <gmock/gmock.h>

#include "engine/device/application.h"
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
