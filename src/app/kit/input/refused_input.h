#pragma once

#include <string>

#include "framework/tessark.h"

namespace Engine {
class TextField;
}

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
}  // namespace Tessark

/// Tells the player why a text field turned away what they typed. A field takes no letter that its filter
/// refuses; without a word, a player who types a name sees another one saved and never learns why.
namespace Taviolo::RefusedInput {

/// The text key that names why a character was turned away.
using Reason = const char* (*)(char32_t refused);

/// Said of a character that the field's font cannot draw, or that no text of this kind takes.
inline constexpr const char* ANY_CHARACTER_KEY = "INPUT_REFUSED_CHARACTER";

const char* AnyCharacter(char32_t refused);

/// Flashes the reason for the first character that each typing turned away, as a negative alert text.
void Tell(TextField& field, Object* owner, const Ref<DispatchSystem>& dispatch,
          const Ref<LocalizationManager>& localization, Reason reason = &AnyCharacter);

}  // namespace Taviolo::RefusedInput
