/*
 * Sets up one slot of a stamp card and plays its stamping. Initialize takes one of two paths: an
 * empty or earlier stamped slot gets its final look and scales in, while a slot stamped just now
 * is prepared with its stamp oversized and invisible. StampIt then brings that stamp down to
 * normal size. _stampImage links the two, as only the second path sets it.
 */
#include "store/stamps/stamp_slot_widget.h"

#include "engine/tween/tween_sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/text/text_util.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "store/stamps/stamps_view.h"

namespace Taviolo {

REGISTER_TYPE(StampSlotWidget);

void StampSlotWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                 const Gamedata::StampSet& set, Serverproto::StampType stampType,
                                 bool progressed, int index, bool isRefresh) {
    _dispatchSystem = dependencies->DispatchSystem();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _stampType = stampType;
    const auto slots = Gamedata::List(set.Slots());
    // index has to be a valid position in the set's slot list, since it is used as it is.
    const Gamedata::StampSlot& slot = *slots[index];
    _rewardId = slot.SlotReward();
    _slotButton->Clicked.Add({this, &StampSlotWidget::Clicked});
    // Only a slot with a reward of its own has details to open: the others are only shown and take no tap.
    _slotButton->SetEnabled(_rewardId != 0);
    // Both start hidden because the code below only ever switches them on; a slot stamped just now
    // keeps them off.
    _rewardImage->GetSceneObject()->SetActive(false);
    _rewardCount->GetSceneObject()->SetActive(false);

    const auto typeIndex = static_cast<size_t>(stampType);
    const bool isEmpty = stampType == Serverproto::STAMPTYPE_INVALID;
    const auto transform = GetTransform();
    if (isEmpty || progressed) {
        // In this branch a slot that isn't progressed is an empty one, so special means empty with
        // a reward of its own.
        const bool special = !progressed && _rewardId != 0;
        _specialSlot->SetActive(special);
        for (size_t type = 0; type < _stampTypes.size(); ++type) {
            // At most one entry is on: entry 0 for an empty slot, entry 2 for a progressed slot
            // whose type has the value 2, and none when the special slot takes their place.
            _stampTypes[type]->SetActive(!special && type == (isEmpty ? 0 : typeIndex));
        }
        if (const Gamedata::InventoryItem* token =
                _gamedataDC->GetInventoryItem(set.CumulativeReward(), false)) {
            _rewardImage->GetSceneObject()->SetActive(true);
            AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(token->Icon()), _assetRegistry,
                                                    _rewardImage);
        }
        // The token icon above also appears on slots stamped before, but the amount only on empty
        // ones that grant tokens.
        if (isEmpty && slot.CumulativeRewardTokens() != 0) {
            _rewardCount->GetSceneObject()->SetActive(true);
            TextUtil::SetAbbreviatedNumber(_rewardCount, slot.CumulativeRewardTokens(),
                                           AbbreviationLevel::Thousands);
        }
        // On a refresh the slots grow one after another: index 3 starts at 0.13 * 4 = 0.52 s and
        // is full size at 0.65 s, when index 4 starts. Otherwise start and length are both 0, and
        // the slot is at full size at once.
        const float step = isRefresh ? REFRESH_SCALE_IN_DELAY_S : 0.0f;
        transform->SetLocalScale({0, 0, 0});
        _tweenInitStamps = Tweens::Sequence(this)->Keep();
        _tweenInitStamps->Insert(step * static_cast<float>(index + 1),
                                 Tweens::Scale(transform, 1.0f, step)->SetEase(Ease::InCirc));
        return;
    }
    // Stamped by this purchase: the stamp waits, large and clear, for its turn.
    transform->SetLocalScale({1, 1, 1});
    _specialSlot->SetActive(false);
    for (size_t type = 0; type < _stampTypes.size(); ++type) {
        // Every entry is active, but those after the first are made transparent, so the empty slot
        // shows and raising the alpha is enough to reveal a stamp.
        _stampTypes[type]->SetActive(true);
        if (type != 0) {
            if (const auto image = _stampTypes[type]->GetComponent<RawImage>()) {
                image->SetAlpha(0.0f);
            }
        }
    }
    // A type beyond the list leaves _stampImage null, and StampIt then does nothing.
    if (typeIndex < _stampTypes.size()) {
        _stampImage = _stampTypes[typeIndex]->GetComponent<RawImage>();
    }
    if (_stampImage) {
        _stampImage->SetAlpha(0.0f);
        _stampImage->GetTransform()->SetLocalScale({STAMP_START_SCALE, STAMP_START_SCALE, STAMP_START_SCALE});
    }
}

void StampSlotWidget::StampIt(float duration, float delay) {
    if (!_stampImage) {
        return;
    }
    const Ref<RawImage> stamp = _stampImage;
    _tweenPlayStamping = Tweens::Sequence(this)->Keep();
    _tweenPlayStamping->Insert(delay,
                               Tweens::Scale(stamp->GetTransform(), 1.0f, duration)->SetEase(Ease::InCirc));
    // Revealed at the moment the shrinking starts. With a delay of 1 and a duration of 0.2, the
    // stamp is unseen until 1, appears at scale 2.5 and lands at scale 1 at 1.2.
    _tweenPlayStamping->InsertCallback(delay, {this, [stamp] { stamp->SetAlpha(1.0f); }});
}

void StampSlotWidget::Clicked() {
    if (_rewardId != 0) {
        _dispatchSystem->Dispatch(DStampRewardDetailsAction{_rewardId});
    }
}

void StampSlotWidget::ShutDown() {
    for (const auto& sequence : {_tweenInitStamps, _tweenPlayStamping, _tweenFadeSlotColor}) {
        if (sequence) {
            sequence->Kill();
        }
    }
    if (_assetRegistry) {
        _assetRegistry->Unload();
    }
    // Removes every handler of the button, including the one that Initialize added.
    _slotButton->Clicked.Clear();
}

}  // namespace Taviolo
