#include <algorithm>
#include <string>

#include "engine/core/strings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/pointer_module.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_graphic.h"
#include "fuzz/targets/fuzz_targets.h"

namespace Taviolo::Fuzz {

using namespace Engine;

namespace {

/// A focused field on a canvas, which the frame loop hands the pasted text to.
struct PasteField {
    Runtime Frames;
    Ref<TextField> Field;

    PasteField() {
        const Ref<SceneObject> input = SceneObject::Create("EventSystem");
        input->AddComponent<EventSystem>();
        input->AddComponent<PointerModule>();
        const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        const Ref<SceneObject> object = SceneObject::Create("Field", canvas->GetTransform());
        object->AddComponent<RectTransform>();
        Field = object->AddComponent<TextField>();
        const Ref<SceneObject> text = SceneObject::Create("Text", object->GetTransform());
        text->AddComponent<RectTransform>();
        Field->SetTextComponent(text->AddComponent<TextGraphic>());
        Frames.Step();  // which enables the components
    }
};

}  // namespace

// Text pasted from the system's clipboard into a field, whose first byte chooses the kind of field. What the
// field keeps is UTF-8, within its limit, and of its kind.
void PastedText(std::string_view input) {
    PasteField paste;
    const Ref<TextField>& field = paste.Field;
    const uint8_t kind = input.empty() ? 0 : static_cast<uint8_t>(input.front());
    input.remove_prefix(input.empty() ? 0 : 1);
    const auto type = static_cast<TextField::ContentType>(kind % 3);
    const int limit = kind / 3 % 20;
    field->SetContentType(type);
    field->SetCharacterLimit(limit);
    field->SetMultiLine(kind & 0x80);
    field->SetText("");
    field->Focus();
    Input::Text(input);
    paste.Frames.Step();

    const std::string& kept = field->Text();
    if (Strings::FromUtf16(Strings::ToUtf16(kept)) != kept ||
        (limit > 0 && Strings::Utf16Length(kept) > limit)) {
        __builtin_trap();
    }
    const bool isPlain =
        std::ranges::all_of(input, [](char character) { return character >= 'a' && character <= 'z'; });
    if (type == TextField::ContentType::Standard && limit == 0 && isPlain && kept != input) {
        __builtin_trap();  // the paste never reached the field
    }
    if (type == TextField::ContentType::IntegerNumber &&
        kept.find_first_not_of("-0123456789") != std::string::npos) {
        __builtin_trap();
    }
}

}  // namespace Taviolo::Fuzz
