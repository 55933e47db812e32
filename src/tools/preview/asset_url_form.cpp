/*
 * Builds a small form in code, with a title, an error line, an address field with its button, and
 * a loading scrim, and reports the typed text when the button is clicked. Initialize must come
 * first, since it creates the controls that ShowLoading and ShowErrorMessage use. From then on
 * each update fits the dialog's height to its content and, while the scrim shows, moves the dots
 * of the loading text. Shutdown takes the click handlers off again.
 */
#include "tools/preview/asset_url_form.h"

#include "engine/scene/time.h"
#include "engine/text/font.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_graphic.h"
#include "framework/util/engine_util.h"

namespace Tessark::Vossel {

REGISTER_TYPE(AssetUrlForm);

namespace {

constexpr Vector2 REFERENCE_RESOLUTION{800, 600};
// The dialog spans 0.2 to 0.8 of the canvas's width, 480 of its 800 units, and 0.3 to 0.6 of its
// height.
constexpr Vector2 DIALOG_ANCHOR_MIN{0.2f, 0.3f};
constexpr Vector2 DIALOG_ANCHOR_MAX{0.8f, 0.6f};
constexpr Padding DIALOG_PADDING{.Left = 20, .Right = 20, .Top = 10, .Bottom = 10};
constexpr float TITLE_HEIGHT = 40;
constexpr float TITLE_MIN_HEIGHT = 32;
constexpr float TITLE_FONT_SIZE = 28;
constexpr float ERROR_HEIGHT = 30;
constexpr float ERROR_FONT_SIZE = 20;
constexpr int ERROR_MAX_LINES = 3;
constexpr float ROW_SPACING = 12;
constexpr float INPUT_HEIGHT = 40;
constexpr float INPUT_FLEXIBLE_WIDTH = 2.5f;
constexpr float INPUT_FONT_SIZE = 18;
constexpr float INPUT_TEXT_INSET = 10;
constexpr float BUTTON_HEIGHT = 40;
constexpr float BUTTON_WIDTH = 120;
constexpr float BUTTON_FONT_SIZE = 18;
constexpr float LOADING_FONT_SIZE = 30;
// The loading text is aligned to the top of its rect, so ending the rect at 0.9 starts the text a
// tenth of the height below the screen's upper edge.
constexpr Vector2 LOADING_TEXT_ANCHOR_MAX{1, 0.9f};
constexpr const char* LOADING = "Loading";
/// A change of the dialog's size below this is none.
constexpr float LAYOUT_TOLERANCE = 0.5f;

/// A new control under `parent`, laid out in its parent's space.
template <class T>
Ref<T> CreateControl(std::string name, const Ref<Transform>& parent) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name));
    // Added before the parent and the control itself, because Stretch and SetHeight take the rect
    // transform for granted.
    object->GetOrAddComponent<RectTransform>();
    object->GetTransform()->SetParent(parent, Keep::Local);
    return object->AddComponent<T>();
}

void Stretch(const Ref<Component>& control, Vector2 anchorMin = Vector2::Zero(),
             Vector2 anchorMax = Vector2::One()) {
    const Ref<RectTransform> rect = control->GetComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    // A size delta of zero makes the rect exactly as large as the span of its anchors; with the
    // default anchors it fills the parent.
    rect->SetSizeDelta(Vector2::Zero());
}

void SetHeight(const Ref<Component>& control, float height) {
    // Both heights are needed: a layout that sizes its children goes by the preferred height,
    // while the input row leaves its children's heights alone and so shows the rect's own.
    control->GetComponent<RectTransform>()->SetHeight(height);
    control->GetSceneObject()->GetOrAddComponent<LayoutElement>()->SetPreferredHeight(height);
}

Ref<TextGraphic> CreateText(std::string name, const Ref<Transform>& parent, float fontSize, const char* color,
                            Alignment alignment) {
    const Ref<TextGraphic> text = CreateControl<TextGraphic>(std::move(name), parent);
    text->SetFontSize(fontSize);
    text->SetColor(EngineUtil::ConvertColor(color));
    text->SetAlignment(alignment);
    return text;
}

}  // namespace

void AssetUrlForm::Initialize(FormSubmitted submitted) {
    // Must come before the next line, which needs the button. Each call builds a whole set of
    // controls, so call it once per form.
    BuildForm();
    // The field is read at the moment of the click, so the callback gets the text as it then
    // stands.
    _submitButton->Clicked.Add({this, [this, submitted] { submitted(_assetUrlInputField->Text()); }});
}

void AssetUrlForm::ShowLoading(bool show) {
    _loadingScrim->SetActive(show);
}

void AssetUrlForm::ShowErrorMessage(const std::string& errorMessage) {
    // The line starts out inactive, and the first message turns it on. If the dialog then needs
    // more room, the next update lets it grow.
    _errorText->SetText(errorMessage);
    _errorText->GetSceneObject()->SetActive(true);
}

void AssetUrlForm::Shutdown() {
    // There is no button before Initialize, so an early Shutdown does nothing.
    if (_submitButton) {
        _submitButton->Clicked.Clear();
    }
}

void AssetUrlForm::OnUpdate() {
    FitDialogToItsContent();
    // The checks here and in FitDialogToItsContent let updates run before the form is built.
    if (_loadingScrim && _loadingScrim->IsActiveInHierarchy()) {
        AnimatedLoadingText();
    }
}

// The canvas matches the screen's width, so on a wide screen its band of the height is too short for the
// title, an error of one line or two and the input row: it then grows about its middle, and never shrinks
// below the band.
void AssetUrlForm::FitDialogToItsContent() {
    if (!_dialog) {
        return;
    }
    const Ref<RectTransform> canvas = GetComponent<RectTransform>();
    // The height that the anchors alone give the dialog. On a screen of 1600 by 900 the canvas is
    // 800 by 450 units, so the band is 450 * 0.3 = 135.
    const float band = canvas->Size().y * (DIALOG_ANCHOR_MAX.y - DIALOG_ANCHOR_MIN.y);
    // If the content would like 160 units against a band of 135, the growth is 25; content that
    // fits gives 0.
    const float growth = std::max(0.0f, Layout::PreferredHeight(*_dialog) - band);
    // Since the anchors already span the band, the size delta's y is just the growth beyond it.
    // Small differences are passed over, so that rounding does not resize the dialog on every
    // frame.
    if (std::abs(_dialog->SizeDelta().y - growth) > LAYOUT_TOLERANCE) {
        _dialog->SetSizeDelta({0.0f, growth});
    }
}

void AssetUrlForm::BuildForm() {
    const Ref<Transform> canvas = CreateCanvas();
    // The order of creation is the order on screen: title, error and input row follow one another
    // in the dialog's column, and the scrim comes after the dialog so that it lies over it.
    const Ref<Transform> dialog = CreateDialog(canvas);
    CreateTitle(dialog);
    const Ref<TextGraphic> errorText = CreateErrorText(dialog);
    const Ref<Transform> inputRow = CreateAssetUrlInputContainer(dialog);
    _assetUrlInputField = CreateUrlInputField(inputRow);
    _submitButton = CreateSubmitButton(inputRow);
    const Ref<Transform> loadingScrim = CreateLoadingScrim(canvas);
    const Ref<TextGraphic> loadingText = CreateLoadingText(loadingScrim);
    _errorText = errorText;
    _loadingScrim = loadingScrim->GetSceneObject();
    _loadingText = loadingText;
}

// The canvas sits on the form's own object, and that is why FitDialogToItsContent can read the
// canvas size from this component's rect transform.
Ref<Transform> AssetUrlForm::CreateCanvas() {
    GetSceneObject()->GetOrAddComponent<RectTransform>();
    GetSceneObject()->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    const Ref<CanvasScaler> scaler = GetSceneObject()->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution(REFERENCE_RESOLUTION);
    // Zero matches the width alone: the canvas is always 800 units wide and its height follows the
    // screen's shape. A screen of 1600 by 900 is scaled by 2, which gives a height of 450.
    scaler->MatchWidthOrHeight(0);
    GetSceneObject()->AddComponent<GraphicRaycaster>();
    return GetTransform();
}

Ref<Transform> AssetUrlForm::CreateDialog(const Ref<Transform>& parent) {
    const Ref<Image> dialog = CreateControl<Image>("Dialog", parent);
    Stretch(dialog, DIALOG_ANCHOR_MIN, DIALOG_ANCHOR_MAX);
    dialog->SetColor(EngineUtil::ConvertColor(DIALOG_COLOR));
    const Ref<ColumnLayout> layout = dialog->GetSceneObject()->AddComponent<ColumnLayout>();
    layout->SetChildAlignment(Alignment::MiddleCenter);
    layout->SetPadding(DIALOG_PADDING);
    // Each line of the dialog spans its width, so that the texts aligned to the left stand at its left.
    layout->SetExpandsChildren(Axis::Horizontal, true);
    // Kept for FitDialogToItsContent, which does nothing until this is set.
    _dialog = dialog->GetComponent<RectTransform>();
    return dialog->GetTransform();
}

Ref<TextGraphic> AssetUrlForm::CreateTitle(const Ref<Transform>& parent) {
    const Ref<TextGraphic> title =
        CreateText("Title", parent, TITLE_FONT_SIZE, TEXT_COLOR, Alignment::MiddleLeft);
    SetHeight(title, TITLE_HEIGHT);
    // Lets the layout press the title from 40 down to 32 units when the dialog is short of room,
    // but no further.
    title->GetSceneObject()->GetOrAddComponent<LayoutElement>()->SetMinHeight(TITLE_MIN_HEIGHT);
    title->SetText("Asset Url");
    return title;
}

Ref<TextGraphic> AssetUrlForm::CreateErrorText(const Ref<Transform>& parent) {
    const Ref<TextGraphic> error =
        CreateText("Error Text", parent, ERROR_FONT_SIZE, ERROR_TEXT_COLOR, Alignment::MiddleLeft);
    error->GetSceneObject()->SetActive(false);
    // At least its height, and the lines that an address takes, up to a few: an address of any length leaves
    // the input row on the screen, to be mended there.
    error->GetComponent<RectTransform>()->SetHeight(ERROR_HEIGHT);
    // Unlike the title, the error gets no preferred height here, so the lines of its own text can
    // count for more than this minimum.
    error->GetSceneObject()->GetOrAddComponent<LayoutElement>()->SetMinHeight(ERROR_HEIGHT);
    error->SetMaxLines(ERROR_MAX_LINES);
    // What goes beyond the three lines ends in an ellipsis.
    error->SetOverflow(TextOverflow::Ellipsis);
    return error;
}

Ref<Transform> AssetUrlForm::CreateAssetUrlInputContainer(const Ref<Transform>& parent) {
    const Ref<RectTransform> row = CreateControl<RectTransform>("Asset Url", parent);
    Stretch(row);
    const Ref<RowLayout> layout = row->GetSceneObject()->AddComponent<RowLayout>();
    layout->SetChildAlignment(Alignment::MiddleCenter);
    // The row leaves its children's heights as SetHeight made them, 40 for both the field and the
    // button.
    layout->SetControlsChildSize(Axis::Vertical, false);
    layout->SetSpacing(ROW_SPACING);
    return row;
}

Ref<TextField> AssetUrlForm::CreateUrlInputField(const Ref<Transform>& parent) {
    const Ref<Image> background = CreateControl<Image>("Asset Url Input", parent);
    background->SetColor(EngineUtil::ConvertColor(INPUT_FIELD_COLOR));
    SetHeight(background, INPUT_HEIGHT);
    // The field takes its width as a share of the row's spare room, whereas the button asks for a
    // preferred width of 120.
    background->GetSceneObject()->GetOrAddComponent<LayoutElement>()->SetFlexibleWidth(INPUT_FLEXIBLE_WIDTH);
    const Ref<TextField> field = background->GetSceneObject()->AddComponent<TextField>();
    // The image behind the text is the graphic that stands for the field, as it is for the submit
    // button.
    field->SetTargetGraphic(background);

    const Ref<TextGraphic> text = CreateText("Text", background->GetTransform(), INPUT_FONT_SIZE,
                                             INPUT_TEXT_COLOR, Alignment::MiddleLeft);
    Stretch(text);
    // The placeholder below has the same insets, so typed text begins where the hint stood.
    text->SetMargin({.Left = INPUT_TEXT_INSET, .Right = INPUT_TEXT_INSET});
    field->SetTextComponent(text);

    const Ref<TextGraphic> placeholder =
        CreateText("Placeholder", background->GetTransform(), INPUT_FONT_SIZE, PLACEHOLDER_TEXT_COLOR,
                   Alignment::MiddleLeft);
    Stretch(placeholder);
    placeholder->SetMargin({.Left = INPUT_TEXT_INSET, .Right = INPUT_TEXT_INSET});
    placeholder->SetFont(Font::Default());
    placeholder->SetText("Enter Asset Url...");
    field->SetPlaceholder(placeholder);
    return field;
}

Ref<Button> AssetUrlForm::CreateSubmitButton(const Ref<Transform>& parent) {
    const Ref<Image> background = CreateControl<Image>("Submit Button", parent);
    background->SetColor(EngineUtil::ConvertColor(BUTTON_COLOR));
    SetHeight(background, BUTTON_HEIGHT);
    background->GetSceneObject()->GetOrAddComponent<LayoutElement>()->SetPreferredWidth(BUTTON_WIDTH);
    const Ref<Button> button = background->GetSceneObject()->AddComponent<Button>();
    button->SetTargetGraphic(background);
    const Ref<TextGraphic> label = CreateText("Text", background->GetTransform(), BUTTON_FONT_SIZE,
                                              INPUT_TEXT_COLOR, Alignment::MiddleCenter);
    Stretch(label);
    label->SetText("Submit");
    return button;
}

Ref<Transform> AssetUrlForm::CreateLoadingScrim(const Ref<Transform>& parent) {
    const Ref<Image> scrim = CreateControl<Image>("Loading Scrim", parent);
    // Hidden until ShowLoading; OnUpdate leaves the loading text alone while the scrim is
    // inactive.
    scrim->GetSceneObject()->SetActive(false);
    Stretch(scrim);
    scrim->SetColor(EngineUtil::ConvertColor(LOADING_SCRIM_COLOR));
    return scrim->GetTransform();
}

Ref<TextGraphic> AssetUrlForm::CreateLoadingText(const Ref<Transform>& parent) {
    const Ref<TextGraphic> text =
        CreateText("Loading Text", parent, LOADING_FONT_SIZE, LOADING_TEXT_COLOR, Alignment::UpperCenter);
    Stretch(text, Vector2::Zero(), LOADING_TEXT_ANCHOR_MAX);
    return text;
}

void AssetUrlForm::AnimatedLoadingText() {
    // Counts from 1 up to the limit and starts over, one step a second. With a limit of 3, a clock
    // at 7.4 s gives 7 % 3 + 1 = 2. Unscaled time keeps the dots moving when the scene's time is
    // slowed or stopped.
    const int dots = static_cast<int>(Time::UnscaledNowS()) % MAX_LOADING_DOTS + 1;
    // The method runs on every frame, but the text is set only when the number of dots changes.
    if (dots == _currentNumLoadingDots) {
        return;
    }
    _currentNumLoadingDots = dots;
    std::string text = LOADING;
    for (int index = 0; index < MAX_LOADING_DOTS; ++index) {
        // Spaces fill the places of the missing dots, so the centred text has the same number of
        // characters at each step: two dots of three read "Loading.. " with one space at the end.
        text += index < dots ? '.' : ' ';
    }
    _loadingText->SetText(text);
}

}  // namespace Tessark::Vossel
