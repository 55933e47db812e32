/*
 * Declares the view that lists the difficulties: SetData reaches into the loaded fields unchecked
 * and so has to wait for the asset, while TickUpdate may come earlier.
 */
#pragma once

#include <vector>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The difficulties of an expedition, one row each, from the easiest down.
class ExpeditionDifficultySelectView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) { SERIALIZED(Ref<WrappedScrollRect>, ScrollRect); };

    void SetData(const Serverproto::ExpeditionDefinition& definition);
    void TickUpdate();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void InitData(const Ref<WrappedScrollRectListItem>& row);
    void BindData(const Ref<WrappedScrollRectListItem>& row, int index);

    // The view's own copy, in row order, so binding a row later does not depend on the caller's
    // definition.
    std::vector<Serverproto::ExpeditionDifficultyLevel> _content;
};

}  // namespace Taviolo
