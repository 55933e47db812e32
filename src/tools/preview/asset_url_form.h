#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

namespace Engine {
class Button;
class RectTransform;
class TextField;
class TextGraphic;
class Transform;
}  // namespace Engine

namespace Tessark::Vossel {

/// Asks for the asset server's address. It comes before any template or bundle of the tool exists, so it
/// builds its screen from plain controls, and shows an error line after a failed try and a loading layer
/// while a try runs.
class AssetUrlForm final : public Component {
public:
    using FormSubmitted = Callback<void(const std::string& assetUrl)>;

    static constexpr const char* DIALOG_COLOR = "#192126FF";
    static constexpr const char* TEXT_COLOR = "#8CB5CFFF";
    static constexpr const char* ERROR_TEXT_COLOR = "#DD4A55FF";
    static constexpr const char* INPUT_TEXT_COLOR = "#EBECF0FF";
    static constexpr const char* PLACEHOLDER_TEXT_COLOR = "#192026FF";
    static constexpr const char* INPUT_FIELD_COLOR = "#484D51FF";
    static constexpr const char* BUTTON_COLOR = "#1BB0ACFF";
    static constexpr const char* LOADING_SCRIM_COLOR = "#192126AA";
    static constexpr const char* LOADING_TEXT_COLOR = "#EBECF0FF";
    static constexpr int MAX_LOADING_DOTS = 3;

    /// Builds the screen. A click on Submit hands the typed text, as it is, to `submitted`.
    void Initialize(FormSubmitted submitted);
    void ShowLoading(bool show);
    /// The error line stays from the first error until the form goes; a later one replaces its text.
    void ShowErrorMessage(const std::string& errorMessage);
    void Shutdown();

    const Ref<Button>& SubmitButton() const { return _submitButton; }
    const Ref<TextField>& AssetUrlInputField() const { return _assetUrlInputField; }
    const Ref<TextGraphic>& ErrorText() const { return _errorText; }
    const Ref<SceneObject>& LoadingScrim() const { return _loadingScrim; }
    const Ref<TextGraphic>& LoadingText() const { return _loadingText; }
    const Ref<RectTransform>& Dialog() const { return _dialog; }

private:
    void OnUpdate() override;

    void BuildForm();
    Ref<Transform> CreateCanvas();
    Ref<Transform> CreateDialog(const Ref<Transform>& parent);
    Ref<TextGraphic> CreateTitle(const Ref<Transform>& parent);
    Ref<TextGraphic> CreateErrorText(const Ref<Transform>& parent);
    Ref<Transform> CreateAssetUrlInputContainer(const Ref<Transform>& parent);
    Ref<TextField> CreateUrlInputField(const Ref<Transform>& parent);
    Ref<Button> CreateSubmitButton(const Ref<Transform>& parent);
    Ref<Transform> CreateLoadingScrim(const Ref<Transform>& parent);
    Ref<TextGraphic> CreateLoadingText(const Ref<Transform>& parent);
    void AnimatedLoadingText();
    void FitDialogToItsContent();

    Ref<Button> _submitButton;
    Ref<TextField> _assetUrlInputField;
    Ref<TextGraphic> _errorText;
    Ref<SceneObject> _loadingScrim;
    Ref<TextGraphic> _loadingText;
    int _currentNumLoadingDots = 0;
    Ref<RectTransform> _dialog;
};

}  // namespace Tessark::Vossel
