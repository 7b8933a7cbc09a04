/*
 * Compiles and links two shader stages into one program that lives as long as the object, and
 * turns a failed link into an Error that carries both stages' logs.
 */
#include "engine/platform/GlProgram.h"

#include "engine/base/Error.h"

#include <epoxy/gl.h>

namespace Drovik::Engine {

GlProgram::GlProgram(std::string_view vertexSource, std::string_view fragmentSource) : m_Id(glCreateProgram()) {
    std::string messages;
    std::array<char, 2048> message{};
    for (const auto& [stage, source] :
         {std::pair(GL_VERTEX_SHADER, vertexSource), {GL_FRAGMENT_SHADER, fragmentSource}}) {
        const GLuint shader = glCreateShader(stage);
        const char* text = source.data();
        const auto length = static_cast<GLint>(source.size());
        // The length goes along because a string_view needn't end in a zero.
        glShaderSource(shader, 1, &text, &length);
        glCompileShader(shader);
        // The compile status isn't asked for: a stage that failed makes the link fail.
        glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
        messages += message.data();
        glAttachShader(m_Id, shader);
        glDeleteShader(shader); // it goes with the program
    }

    glLinkProgram(m_Id);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_Id, GL_LINK_STATUS, &linked);
    if (!linked) {
        glGetProgramInfoLog(m_Id, message.size(), nullptr, message.data());
        // The destructor doesn't run when the constructor throws.
        glDeleteProgram(m_Id);
        throw Error("A shader doesn't compile: {}{}", messages, message.data());
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(m_Id);
}

} // namespace Drovik::Engine
