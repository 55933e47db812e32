#pragma once

#include <string>

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The title, description and picture of a bonus that a dungeon's battles carry for a time.
class BattleNodeOverrideDetailsPopupController final : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(const Serverproto::BattleNodeOverrideDescriptor& descriptor)
            : TitleKey(descriptor.title_key()),
              DescriptionKey(descriptor.description_key()),
              Image(descriptor.description_image()) {}

        std::string TitleKey;
        std::string DescriptionKey;
        /// A texture's asset id.
        std::string Image;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    Ref<Context> _context;
};

}  // namespace Taviolo
