#pragma once

#include <string_view>

namespace Drovik::Engine {

/// A linked OpenGL program. Main thread only, and only while the window lives.
class GlProgram {
public:
    /// Whole sources, version line included. Throws the compiler's message.
    GlProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned Id() const { return m_Id; }

private:
    unsigned m_Id = 0;
};

} // namespace Drovik::Engine
