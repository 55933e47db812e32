/*
 * Declares the controller of the drop info popup and the two kinds of context it accepts. The
 * context type alone decides how the title and image are chosen, so a caller selects the
 * presentation by the struct it builds.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/popups/popup_controller.h"
#include "player/model/item_actions.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// What a chest or a reward tier can drop, with chances and what the player owns.
class LootTableInfoPopupController final : public APopupController,
                                           public Handles<DClubRewardChestInfoItemDetailsDropListItemAction> {
public:
    // The title is not passed in: the view composes it from the rank and this tier key, which must
    // be a localization key and not finished text.
    struct ClubWarChestInfoContext : ITransitionContext {
        ClubWarChestInfoContext(std::vector<Message<Serverproto::ItemCountRange>> itemList,
                                std::string tierNameLocKey, int32_t currentRankReward)
            : ItemList(std::move(itemList)),
              TierNameLocKey(std::move(tierNameLocKey)),
              CurrentRankReward(currentRankReward) {}

        std::vector<Message<Serverproto::ItemCountRange>> ItemList;
        std::string TierNameLocKey;
        /// 1, 2 or 3.
        int32_t CurrentRankReward;
    };

    // Carries a finished title, unlike the club war context, and has no rank, so no ranked chest
    // image is switched on.
    struct ChestInfoContext : ITransitionContext {
        ChestInfoContext(std::vector<Message<Serverproto::ItemCountRange>> itemList, std::string title,
                         std::string openChestAsset)
            : ItemList(std::move(itemList)),
              Title(std::move(title)),
              OpenChestAsset(std::move(openChestAsset)) {}

        std::vector<Message<Serverproto::ItemCountRange>> ItemList;
        /// Already localized.
        std::string Title;
        /// May be empty.
        std::string OpenChestAsset;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DClubRewardChestInfoItemDetailsDropListItemAction action) override;

    // Held as the base type because either context may be in use.
    Ref<ITransitionContext> _context;
};

}  // namespace Taviolo
