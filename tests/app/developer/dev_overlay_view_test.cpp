/*
 * Checks the exact text that the developer overlay writes into its labels. The fixture loads the
 * real view template from the source tree, so a label renamed or unbound there can fail these
 * tests as well. Each test passes figures through the view's setters and reads the labels straight
 * back, with no step between.
 */
#include "app/developer/dev_overlay_view.h"

#include "engine/core/files.h"
#include "framework/controls/label.h"
#include "support/framework/screen_fixture.h"

namespace Taviolo {
namespace {

class DevOverlay : public ScreenFixture {
protected:
    DevOverlay() {
        // The template must be registered under the view's name before the view is loaded; the
        // tests expect the view to exist one step later.
        AddViewTemplate("DevOverlayView",
                        Files::Read(TAVIOLO_SOURCE_DIR "/content/views/developer/DevOverlayView.xml"));
        Get<ViewController>()->Load<DevOverlayView>(nullptr);
        Step();
    }

    // Dereferences the view unchecked, which is why each test first asserts that the view is
    // there.
    const DevOverlayView::SerializedFields& Fields() const { return View<DevOverlayView>()->Fields(); }
};

TEST_F(DevOverlay, ShowsEachFigureInItsOwnForm) {
    const Ref<DevOverlayView> overlay = View<DevOverlayView>();
    ASSERT_TRUE(overlay);
    // Memory arrives in bytes and is shown in units of 1024 * 1024: 157286400 / 1048576 = 150.00.
    // The frame rate keeps one decimal, so 59.94 becomes 59.9.
    overlay->SetPerfMetrics(157286400, 59.94f);
    EXPECT_EQ(Fields().PerfMetricsLabel->Text(), "fps: 59.9, engine mem: 150.00");
    overlay->SetBattleMetrics(0, 1.5f, 2.25f, 300, 4.5f);
    EXPECT_EQ(Fields().BattleMetricsLabel->Text(),
              "battle lib\nmem: 0.00\nms-last: 1.50\nms-avg: 2.25\nbytes-last: 300\nkB-total: 4.50\n\n");
    // Uploaded bytes are divided by 1024: 5120 gives 5.0 kB.
    overlay->SetRenderMetrics({.drawCalls = 42,
                               .programBinds = 3,
                               .textureBinds = 17,
                               .vertices = 12345,
                               .bufferUploads = 2,
                               .textureUploads = 1,
                               .uploadedBytes = 5120});
    EXPECT_EQ(
        Fields().RenderMetricsLabel->Text(),
        "draws: 42, programs: 3, textures: 17, vertices: 12345\nuploads: 2 buffers, 1 textures, 5.0 kB");
}

TEST_F(DevOverlay, ShowsEachVersionAndTheServersTimeInItsCaption) {
    const Ref<DevOverlayView> overlay = View<DevOverlayView>();
    ASSERT_TRUE(overlay);
    // Until a time is set the label holds a single space.
    EXPECT_EQ(Fields().SyncTimeLabel->Text(), " ");
    overlay->SetVersion("1.4.2", "b77");
    overlay->SetGamedataVersion("gd-19");
    // The braces must come out as they went in: a version is data, and must not be read as a
    // format placeholder.
    overlay->SetAssetVersion("a{0}");
    overlay->SetEngineVersion("");
    overlay->SetInterstitialDetails(0.5f, 12.25f, 3, -1);
    overlay->SetSyncTime(DateTime(2027, 1, 3, 9, 5, 7));
    const auto text = [](const Ref<Label>& label) { return std::string(label->Text()); };
    EXPECT_EQ(text(Fields().VersionLabel),
              "<color=#FFFFFF88>Version: 1.4.2 </color><color=#FFFFFFBB>(b77)</color>");
    EXPECT_EQ(text(Fields().GamedataVersionLabel),
              "<color=#FFFFFF88>GD: </color><color=#FFFFFFBB>(gd-19)</color>");
    EXPECT_EQ(text(Fields().AssetVersionLabel),
              "<color=#FFFFFF88>Asset: </color><color=#FFFFFFBB>(a{0})</color>");
    EXPECT_EQ(text(Fields().EngineVersionLabel),
              "<color=#FFFFFF88>Engine Version: </color><color=#FFFFFFBB>()</color>");
    EXPECT_EQ(text(Fields().InterstitialLabel),
              "<color=#FFFFFF88>i: </color><color=#FFFFFFBB>(0.5)</color> <color=#FFFFFF88> s: </color>"
              "<color=#FFFFFFBB>(12.25)</color> <color=#FFFFFF88> m: </color><color=#FFFFFFBB>(3)</color> "
              "<color=#FFFFFF88> c: </color><color=#FFFFFFBB>(-1)</color>");
    EXPECT_EQ(text(Fields().SyncTimeLabel), "2027-01-03 09:05:07");
}

TEST_F(DevOverlay, WritesTheAudioFiguresOnlyWhileTheyAreSwitchedOn) {
    const Ref<DevOverlayView> overlay = View<DevOverlayView>();
    ASSERT_TRUE(overlay);
    // The figures are off to begin with, so the first call must leave the template's text alone.
    const std::string before = Fields().AudioMetricsLabel->Text();
    overlay->SetAudioMetrics(3, 1);
    EXPECT_EQ(Fields().AudioMetricsLabel->Text(), before);
    overlay->ToggleAudioMetrics();
    overlay->SetAudioMetrics(3, 1);
    EXPECT_EQ(Fields().AudioMetricsLabel->Text(), "Active Audio: 3\nActive Music: 1");
    overlay->ToggleAudioMetrics();
    EXPECT_FALSE(Fields().AudioMetricsLabel->IsEnabled());
    // Switching off disables the label but keeps its last text, and later figures are dropped.
    overlay->SetAudioMetrics(5, 0);
    EXPECT_EQ(Fields().AudioMetricsLabel->Text(), "Active Audio: 3\nActive Music: 1");
}

}  // namespace
}  // namespace Taviolo
