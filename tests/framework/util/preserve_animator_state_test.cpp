#include "framework/util/preserve_animator_state.h"

#include "engine/animation/animator.h"
#include "support/engine/motion_test.h"

namespace Tessark {
namespace {

class PreservedAnimator : public Engine::MotionTest {
protected:
    PreservedAnimator() {
        _controller->States = {{.Name = "idle", .Clip = ClipOf("Root", "scale", "0:1 8:1")},
                               {.Name = "cheer", .Clip = ClipOf("Root", "scale", "0:1 8:2")}};
        _animator->Controller = _controller;
    }

    bool IsIn(const char* state) const { return _animator->CurrentState().Is(state); }

    Ref<AnimatorController> _controller = New<AnimatorController>();
    Ref<Animator> _animator = _root->AddComponent<Animator>();
};

// An animator alone starts again from its first state; with the component beside it, it comes back in the
// state in which it was deactivated, and a first activation changes nothing.
TEST_F(PreservedAnimator, ComesBackInTheStateItWasDeactivatedIn) {
    Run(0.1f);
    _animator->Play("cheer");
    Run(0.1f);
    _root->SetActive(false);
    _root->SetActive(true);
    Run(0.1f);
    EXPECT_TRUE(IsIn("idle")) << "without the component";

    _root->AddComponent<PreserveAnimatorState>();
    Run(0.1f);
    EXPECT_TRUE(IsIn("idle")) << "its first activation plays nothing";
    _animator->Play("cheer");
    Run(0.1f);
    _root->SetActive(false);
    Run(0.1f);
    _root->SetActive(true);
    Run(0.1f);
    EXPECT_TRUE(IsIn("cheer"));

    _animator->Play("idle");
    _root->SetActive(false);
    _root->SetActive(true);
    Run(0.1f);
    EXPECT_TRUE(IsIn("idle")) << "the state of the latest deactivation";
}

}  // namespace
}  // namespace Tessark
