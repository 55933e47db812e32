/*
 * Runs fades and tints on an image and checks that they move its tint alone, and that killing them
 * leaves the tint where it stands. The image gets a colour of its own with no part at 0 or 1, so a
 * tween that wrote its end values there would show.
 */
#include "framework/util/tween_extensions.h"

#include <gmock/gmock.h>

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "support/engine/motion_test.h"

namespace Tessark {
namespace {

class TweenExtensionsTest : public MotionTest {
protected:
    TweenExtensionsTest() { _image->SetColor({0.2f, 0.4f, 0.6f, 0.8f}); }

    Ref<Image> _image = _root->AddComponent<Image>();
};

// The graphic's own colour stays; what is drawn is that colour times the tint.
TEST_F(TweenExtensionsTest, FadesAndTintsLeaveTheGraphicsColourAsItIs) {
    TweenExtensions::DOAlpha(_image, 0, 1);
    Run(0.5f);
    EXPECT_GT(_image->TintAlpha(), 0);
    EXPECT_LT(_image->TintAlpha(), 1);
    Run(1);
    EXPECT_EQ(_image->TintAlpha(), 0);
    EXPECT_EQ(_image->Tint().r, 1) << "A fade keeps the tint's colour";

    TweenExtensions::DoColor(_image, {1, 0, 0.5f, 1}, 0.5f);
    Run(1);
    EXPECT_EQ(_image->Tint(), Color(1, 0, 0.5f, 1));
    EXPECT_EQ(_image->GetColor(), Color(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST_F(TweenExtensionsTest, StoppingTheGraphicsTweensStopsThem) {
    TweenExtensions::DOAlpha(_image, 0, 1);
    TweenExtensions::DoColor(_image, {0, 0, 1, 1}, 1);
    Run(0.25f);
    ASSERT_TRUE(Tweens::IsTweening(_image));
    Tweens::KillAll(_image);
    const Color stopped = _image->Tint();
    Run(1);
    EXPECT_EQ(_image->Tint(), stopped);
    // Killing at 0.25 s of 1 s keeps the value reached by then; it does not jump to the end of the
    // tween.
    EXPECT_NE(stopped, Color(0, 0, 1, 1));
}

}  // namespace
}  // namespace Tessark
