#pragma once

#include <string>
#include <vector>

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// What can still be won, such as an event chest or a tower's progression rewards.
class ItemRewardsPreviewController final : public APopupController {
public:
    struct Context : ITransitionContext {
        Context(std::vector<Message<Serverproto::ItemCountRange>> rewards, std::string titleKey,
                std::string descriptionKey)
            : Rewards(std::move(rewards)),
              TitleKey(std::move(titleKey)),
              DescriptionKey(std::move(descriptionKey)) {}

        std::vector<Message<Serverproto::ItemCountRange>> Rewards;
        // Either may be empty.
        std::string TitleKey;
        std::string DescriptionKey;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
};

}  // namespace Taviolo
