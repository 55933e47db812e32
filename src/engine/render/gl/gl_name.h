/*
 * Generates a driver object when its C++ owner is made and deletes it when the owner goes, so the
 * context must be current at both moments.
 */
#pragma once

#include <GLES3/gl3.h>

#include "engine/render/gl/gl_state.h"

namespace Engine::Gl {

/// Owns one object of the driver, and converts to its number.
template <auto Generate, auto Delete>
class Name {
public:
    Name() { Generate(1, &_name); }
    ~Name() { Delete(1, &_name); }
    // A copy would delete the same number twice. Declaring these also leaves the class without a
    // move.
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;

    operator GLuint() const { return _name; }

private:
    GLuint _name = 0;
};

using BufferName = Name<glGenBuffers, glDeleteBuffers>;
using FramebufferName = Name<glGenFramebuffers, glDeleteFramebuffers>;
using RenderbufferName = Name<glGenRenderbuffers, glDeleteRenderbuffers>;
using TextureName = Name<glGenTextures, State::DeleteTextures>;
using VertexArrayName = Name<glGenVertexArrays, glDeleteVertexArrays>;

inline void SetCapability(GLenum capability, bool isOn) {
    isOn ? glEnable(capability) : glDisable(capability);
}

}  // namespace Engine::Gl
