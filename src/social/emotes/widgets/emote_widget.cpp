/*
 * Loads an emote's icon and its frame data, shows the icon at rest and draws the frames while
 * playing. LoadEmote clears the widget and then loads both parts; a Play that comes before the
 * data is remembered and carried out when the loading ends. TickUpdate moves the play time on and
 * either restarts or stops at the end. Stop goes through ResetEmote, which brings the icon back.
 * Began and ended plays are dispatched together with the owner's identifier, so listeners can tell
 * widgets apart.
 */
#include "social/emotes/widgets/emote_widget.h"

#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/audio/audio_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/jobs/job_executor.h"
#include "framework/time/chronos.h"
#include "social/emotes/widgets/emote_data.h"

namespace Taviolo {

REGISTER_TYPE(EmoteWidget);

void EmoteWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                             Ref<Object> ownerIdentifier) {
    _dispatch = dependencies->DispatchSystem();
    _emoteDataRegistry = dependencies->CreateNewSingleAssetRegistry();
    _emoteIconRegistry = dependencies->CreateNewSingleAssetRegistry();
    _ownerIdentifier = std::move(ownerIdentifier);
    // Forgetting the item makes IsCurrent refuse answers to loads begun before this call.
    _currentItem = nullptr;
    ResetEmote();
}

uint64_t EmoteWidget::CurrentItemId() const {
    return _currentItem ? _currentItem->Id() : 0;
}

// Calls finished only when the load ends with its item still current; a null item, a missing
// registry or an overtaken load leaves it uncalled.
void EmoteWidget::LoadIcon(const Gamedata::InventoryItem* item, Action finished) {
    _currentItem = item;
    // The icon of the emote shown before is not this one's, also when this one's cannot be had.
    _icon = nullptr;
    if (!item || !_emoteIconRegistry) {
        return;
    }
    // The id is captured by value for the comparison in the callback, where _currentItem may
    // already be another item or null.
    const uint64_t itemId = item->Id();
    AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(item->Icon()), _emoteIconRegistry, _image, 1.0f,
                                            {this, [this, itemId, finished] {
                                                 if (!IsCurrent(itemId)) {
                                                     return;
                                                 }
                                                 // Kept apart from the image, whose texture the
                                                 // frames replace during a play, so that ResetEmote
                                                 // can restore it.
                                                 _icon = _image->GetTexture();
                                                 _image->GetSceneObject()->SetActive(true);
                                                 ResetEmote();
                                                 if (finished) {
                                                     finished();
                                                 }
                                             }});
}

void EmoteWidget::LoadEmoteData(const Gamedata::InventoryItem* item, Action finished) {
    const auto* subData = item ? item->SubData_as<Gamedata::EmoteSubData>() : nullptr;
    if (!subData || !_emoteDataRegistry) {
        return;
    }
    const uint64_t itemId = item->Id();
    _emoteDataRegistry->GetAsset(Gamedata::Str(subData->Template()), false,
                                 {this, [this, itemId, finished](const Ref<AssetHandle>& handle) {
                                      if (!IsCurrent(itemId)) {
                                          return;
                                      }
                                      // A failed load leaves the data null but still counts as
                                      // finished.
                                      _data = handle ? handle->GetAsset<EmoteData>() : nullptr;
                                      finished();
                                  }});
}

void EmoteWidget::LoadEmote(const Gamedata::InventoryItem* item) {
    // Clears a remembered Play as well, through Stop. A Play meant for the new item therefore has
    // to come after this call.
    UnloadEmote();
    _currentItem = item;
    const auto jobs = New<SyncJobExecutor>();
    jobs->Add(AnonymousJob::Work{this, [this, item](Action finished) { LoadIcon(item, finished); }});
    jobs->Add(AnonymousJob::Work{this, [this, item](Action finished) { LoadEmoteData(item, finished); }});
    jobs->Execute({this, [this] {
                       // The request is cleared before Play runs, because Play raises it again if
                       // there is still no data.
                       if (std::exchange(_playAfterLoad, false)) {
                           Play(_loop);
                       }
                   }});
}

void EmoteWidget::Play(bool loop) {
    // Must come before the two flags are set, since Stop clears both _loop and _playAfterLoad.
    Stop();
    _loop = loop;
    if (!Data()) {
        _playAfterLoad = true;
        return;
    }
    if (Data()->Audio && _dispatch) {
        _dispatch->Dispatch(DAudioEventPlayAction{Data()->Audio});
    }
    ShowFrame();
    // ResetEmote makes the image transparent when there is no icon, so a play has to make it
    // visible again.
    _image->SetAlpha(1.0f);
    _isPlaying = true;
    if (_dispatch) {
        _dispatch->Dispatch(DEmoteWidgetAction{DEmoteWidgetAction::Type::Played, _ownerIdentifier});
    }
}

void EmoteWidget::Play(const Ref<EmoteData>& data) {
    // Ends the running play before the new data is stored, because Stop drops _tempData. The
    // second Stop, inside Play(false), then finds nothing playing and returns before that line, so
    // the data survives. Null data falls back to the loaded emote.
    Stop();
    _tempData = data;
    Play(false);
}

void EmoteWidget::Stop() {
    _playAfterLoad = false;
    _loop = false;
    // With nothing playing, the call still cancels a remembered Play but dispatches nothing.
    if (!_isPlaying) {
        return;
    }
    // Comes before _tempData is dropped: afterwards Data() would answer with the loaded emote, and
    // its audio would be named instead.
    if (Data() && Data()->Audio && _dispatch) {
        _dispatch->Dispatch(DAudioEventStopAction{Data()->Audio});
    }
    _tempData = nullptr;
    if (_dispatch) {
        _dispatch->Dispatch(DEmoteWidgetAction{DEmoteWidgetAction::Type::Stopped, _ownerIdentifier});
    }
    ResetEmote();
}

void EmoteWidget::ResetEmote() {
    _image->SetTexture(_icon);
    // With an icon the alpha is left as it is; without one the empty image is hidden.
    if (!_icon) {
        _image->SetAlpha(0.0f);
    }
    _playTimeS = 0.0f;
    _isPlaying = false;
}

void EmoteWidget::ShowFrame() {
    _image->SetTexture(Data()->GetTexture(_playTimeS));
}

void EmoteWidget::TickUpdate() {
    if (!_isPlaying || !Data()) {
        return;
    }
    _playTimeS += Chronos::UnscaledDeltaTimeS();
    // Time past the end is not carried over: with a duration of 2 s, a play time of 2.01 s
    // restarts at 0.
    if (_playTimeS >= Data()->DurationS) {
        if (_loop) {
            // Each pass goes through Stop and Play in full, so the audio starts anew and listeners
            // get Stopped and then Played.
            Play(true);
        } else {
            Stop();
        }
        return;
    }
    ShowFrame();
}

void EmoteWidget::UnloadEmote() {
    // Stop comes first, while the data can still name its audio, and it puts the icon back on the
    // image, which the next line then clears.
    Stop();
    _image->SetTexture(nullptr);
    _image->SetAlpha(0.0f);
    _currentItem = nullptr;
    // The references held here are let go before the registry that supplied them unloads.
    _data = nullptr;
    if (_emoteDataRegistry) {
        _emoteDataRegistry->Unload();
    }
    _icon = nullptr;
    if (_emoteIconRegistry) {
        _emoteIconRegistry->Unload();
    }
}

void EmoteWidget::Shutdown() {
    // Has to run while the dispatch and the registries are still set, since it uses all three.
    UnloadEmote();
    _dispatch = nullptr;
    _emoteDataRegistry = nullptr;
    _emoteIconRegistry = nullptr;
    _ownerIdentifier = nullptr;
}

}  // namespace Taviolo
