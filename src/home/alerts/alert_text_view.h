#pragma once

#include <array>

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/views/view.h"
#include "home/model/alert_text_actions.h"

namespace Taviolo {

/// A line of text over everything, which rises a little and fades.
class AlertTextView final : public AView {
public:
    /// The name by which a screen's template lets the line pass over a part of it (`overlaps`).
    static constexpr const char* TEMPLATE_NAME = "AlertTextView";
    /// Where the line may stand besides its template's height, in shares of the screen's height from its
    /// foot, in the order tried: under a popup's window, and over the upper part of a screen, below the top
    /// bar.
    static constexpr std::array<float, 2> OTHER_HEIGHTS = {0.09f, 0.7f};
    /// Where none of those is clear, the line may stand at any height between these, in steps of this share.
    static constexpr float SEARCH_LOWEST = 0.06f;
    static constexpr float SEARCH_HIGHEST = 0.9f;
    static constexpr float SEARCH_STEP = 0.01f;

    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<Engine::CanvasGroup>, CanvasGroup);
        SERIALIZED(Ref<Label>, AlertLabelDefault);
        SERIALIZED(Ref<Label>, AlertLabelBattleCinematic);
        SERIALIZED(Ref<RectTransform>, AlertRootRect);
        SERIALIZED(std::vector<Ref<SceneObject>>, Backgrounds);
        SERIALIZED(float, FadeOutDelay, 1.0f);
        SERIALIZED(float, FadeOutDuration, 0.6f);
        SERIALIZED(float, MoveSpeed, 30.0f);
        SERIALIZED(Ref<Audio::AudioClipGroup>, DefaultAudio);
        SERIALIZED(Ref<Audio::AudioClipGroup>, BattleFinalEncounterAudio);
        SERIALIZED(Ref<Audio::AudioClipGroup>, NegativeAudio);
    };

    ViewDepth Depth() const override { return ViewDepth::Message; }
    bool CanTriggerContextualMessages() const override { return false; }
    bool WillHandleBackButton() const override { return false; }

    /// `number`, if there is one, fills the text's placeholder.
    void SetText(const std::string& text, std::optional<float> number, DAlertTextViewConfig config);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override { KillTween(_alertTween); }
    void PlaySound(AlertTextAudioType audioType);
    /// Stands the line in the place that the screen beneath means for it (`AlertPlace`), where that is
    /// clear; else at the template's height, unless it would lie there, at any point of its rise, over what
    /// the screen beneath shows, a button, a word or a unit of its world, as a popup's Accept button, or its
    /// band over a place that the screen keeps clear for what comes back meanwhile, as a battle's hand; then
    /// at the first of `OTHER_HEIGHTS` that lies over none of them, or else at the clear height nearest the
    /// template's; where none is clear, at the template's.
    void Place();

    Ref<Tween> _alertTween;
    /// The template's height of the line's middle, as a share of the screen's from its foot, where its middle
    /// stands across the screen, as a share of its width from its left, and its band's width, which a place
    /// that the screen beneath means for it may narrow.
    float _restHeight = 0.0f;
    float _restAcross = 0.0f;
    float _restWidth = 0.0f;
};

}  // namespace Taviolo
