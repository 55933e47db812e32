#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Engine {
class Canvas;
class Font;
}  // namespace Engine

namespace Tessark::Audio {
class AudioClipGroup;
}

namespace Tessark::UI {

class Label;

/// What the template of every view fills in. A view adds its own fields with `VIEW_FIELDS`.
struct ViewSerializedFields {
    struct AutoLocalizedLabel {
        SERIALIZED_OPTIONAL(Ref<UI::Label>, Label);
        SERIALIZED(std::string, LocKey);
    };

    virtual ~ViewSerializedFields() = default;

    /// The first canvas of the template, unless it names another.
    SERIALIZED_OPTIONAL(Ref<Canvas>, MainCanvas);
    /// Localized as the view loads, as are all labels with a key of their own.
    SERIALIZED_OPTIONAL(std::vector<AutoLocalizedLabel>, AutoLocalizedFields);
    /// The template's fonts that give way to the font of the current language.
    SERIALIZED_OPTIONAL(std::vector<Ref<Font>>, FontsForBundledFallbackInjection);
};

/// The root of a view's template. It holds the view's fields, and lets the template's buttons and animations
/// play sounds.
class AViewComponent : public Component {
public:
    Event<Ref<Audio::AudioClipGroup>> PlayAudioEvent;
    Event<Ref<Audio::AudioClipGroup>> StopAudioEvent;
    Event<Ref<Audio::AudioClipGroup>> PlayAudioMusicEvent;

    virtual ViewSerializedFields& GetSerializedFields() = 0;
    virtual bool UseFontMapping() const { return true; }

    void PlayAudio(const Ref<Audio::AudioClipGroup>& group) { PlayAudioEvent(group); }
    void StopAudio(const Ref<Audio::AudioClipGroup>& group) { StopAudioEvent(group); }
    virtual void PlayMusic(const Ref<Audio::AudioClipGroup>& group) { PlayAudioMusicEvent(group); }

private:
    CALLABLE_BY_NAME(PlayAudio);
    CALLABLE_BY_NAME(StopAudio);
    CALLABLE_BY_NAME(PlayMusic);
};

/// The component of the view `View`, whose fields are its own. `REGISTER_VIEW` derives the class that the
/// template names; derive it by hand, as "<View>Component" with a `REGISTER_TYPE`, only to add behaviour.
template <class View>
class ViewComponent : public AViewComponent, public View::SerializedFields {
public:
    ViewSerializedFields& GetSerializedFields() final { return *this; }
};

}  // namespace Tessark::UI

/// Written once, in the view's source file and namespace: lets a template say `view="View"`.
#define REGISTER_VIEW(View)                                                     \
    class View##Component final : public ::Tessark::UI::ViewComponent<View> {}; \
    REGISTER_TYPE(View##Component)
