#pragma once

#include <string>

#include "framework/controls/label.h"
#include "framework/popups/popup_controller.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

/// The texts of a challenge's detailed rules.
struct LeaderboardChallengeInfoPopup {
    std::string TitleKey{};
    std::string DescriptionKey{};
    std::string EventMilestoneInfoKey{};
};

/// The rules popup sends nothing of its own; its close is the popup's.
struct DLeaderboardChallengeInfoPopupViewAction {
    enum class Type {};

    Type ActionType{};
};

/// The detailed rules of a challenge and of its milestone rewards.
class LeaderboardChallengeInfoPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, Title);
        SERIALIZED(Ref<Label>, Body);
        SERIALIZED(Ref<Label>, EventMilestoneInfoBody);
    };
};

/// Shows the rules popup of the challenge that opened it.
class LeaderboardChallengeInfoPopupController final
    : public APopupController,
      public Handles<DLeaderboardChallengeInfoPopupViewAction> {
public:
    struct TransitionContext : GameStateTransitionContext {
        explicit TransitionContext(LeaderboardChallengeInfoPopup data) : Data(std::move(data)) {}

        LeaderboardChallengeInfoPopup Data;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DLeaderboardChallengeInfoPopupViewAction) override {}

    Inject<LocalizationManager> _lm{this};
};

}  // namespace Taviolo
