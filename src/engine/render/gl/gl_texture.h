#pragma once

namespace Engine {
class Texture;
}

namespace Engine::Gl {

/// Binds the texture, or white for null, to the first unit. It is uploaded if it is new or has changed.
/// Every texture but a distance field has its alpha multiplied in.
void BindTexture(const Texture* texture);

}  // namespace Engine::Gl
