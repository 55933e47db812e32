#include "app/developer/dev_overlay_view.h"

#include "engine/core/files.h"
#include "framework/controls/label.h"
#include "support/framework/screen_fixture.h"

namespace Taviolo {
namespace {

class DevOverlay : public ScreenFixture {
protected:
    DevOverlay() {
        AddViewTemplate("DevOverlayView",
                        Files::Read(TAVIOLO_SOURCE_DIR "/content/views/developer/DevOverlayView.xml"));
        Get<ViewController>()->Load<DevOverlayView>(nullptr);
        Step();
    }

    const DevOverlayView::SerializedFields& Fields() const { return View<DevOverlayView>()->Fields(); }
};

TEST_F(DevOverlay, ShowsEachFigureInItsOwnForm) {
    const Ref<DevOverlayView> overlay = View<DevOverlayView>();
    ASSERT_TRUE(overlay);
    overlay->SetPerfMetrics(157286400, 59.94f);
    EXPECT_EQ(Fields().PerfMetricsLabel->Text(), "fps: 59.9, engine mem: 150.00");
    overlay->SetBattleMetrics(0, 1.5f, 2.25f, 300, 4.5f);
    EXPECT_EQ(Fields().BattleMetricsLabel->Text(),
              "battle lib\nmem: 0.00\nms-last: 1.50\nms-avg: 2.25\nbytes-last: 300\nkB-total: 4.50\n\n");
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

TEST_F(DevOverlay, WritesTheAudioFiguresOnlyWhileTheyAreSwitchedOn) {
    const Ref<DevOverlayView> overlay = View<DevOverlayView>();
    ASSERT_TRUE(overlay);
    const std::string before = Fields().AudioMetricsLabel->Text();
    overlay->SetAudioMetrics(3, 1);
    EXPECT_EQ(Fields().AudioMetricsLabel->Text(), before);
    overlay->ToggleAudioMetrics();
    overlay->SetAudioMetrics(3, 1);
    EXPECT_EQ(Fields().AudioMetricsLabel->Text(), "Active Audio: 3\nActive Music: 1");
    overlay->ToggleAudioMetrics();
    EXPECT_FALSE(Fields().AudioMetricsLabel->IsEnabled());
    overlay->SetAudioMetrics(5, 0);
    EXPECT_EQ(Fields().AudioMetricsLabel->Text(), "Active Audio: 3\nActive Music: 1");
}

}  // namespace
}  // namespace Taviolo
