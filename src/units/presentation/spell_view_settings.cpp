/*
 * Registers the component's type; its data is declared in the header.
 */
#include "units/presentation/spell_view_settings.h"

namespace Taviolo {

REGISTER_TYPE(SpellViewSettings);

}  // namespace Taviolo
