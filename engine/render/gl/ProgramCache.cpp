/*
 * Finds, compiles and feeds the shader variants. A lookup packs the material's macros into bits,
 * which with the shader and the traits of the pass name one variant; a new one is compiled from
 * the same macros written out as defines. While being built, a program lists its uniforms by name,
 * and each use fills them from the material, then from the globals, then with zeros or white.
 */
#include "engine/render/gl/ProgramCache.h"

#include "engine/base/Log.h"
#include "engine/render/Environment.h"

namespace Drovik::Engine {
namespace {

// Stands in for the material's own shader in passes that need depth alone. The colour it returns
// is of no account; only the holes of cutout materials have to be kept.
const Shader ShadowCaster({.Name = "Shadow Caster", .FragmentStage = R"(
uniform sampler2D _MainTex;
uniform float _Cutoff;

vec4 Shade() {
#ifdef CUTOUT
    if (texture(_MainTex, v_TexCoord).a < _Cutoff)
        discard;
#endif
    return vec4(0);
})"});

/// Calls `visit(prefix, name, isDefined)` for each macro that a material has a say in.
template <class Visit>
void ForEachMacro(const ShaderSource& source, const Material& material, Visit visit) {
    // Both the key and the defines come from this walk, so a macro added here reaches both. The
    // key has 32 bits, which leaves 29 for keywords and optional textures together.
    visit("", "CUTOUT", material.Surface() == SurfaceKind::Cutout);
    visit("", "TRANSPARENT", material.Surface() == SurfaceKind::Transparent);
    visit("", "TWO_SIDED", material.IsTwoSided());
    for (const std::string_view keyword : source.Keywords)
        visit("", keyword, material.HasKeyword(keyword));
    // `_MainTex`, for one, gives `HAS_MainTex`.
    for (const std::string_view texture : source.OptionalTextures)
        visit("HAS", texture, material.GetTexture(texture) != nullptr);
}

std::string Defines(const ShaderSource& source, const Material& material, const PassTraits& traits) {
    // The numbers are written even when 0, so a shader can compare them without asking whether
    // they are defined.
    std::string defines = fmt::format("#define CASCADES {}\n#define LIGHTS {}\n{}", traits.Cascades, traits.Lights,
                                      traits.IsSky ? "#define SKY\n" : "");
    ForEachMacro(source, material, [&](std::string_view prefix, std::string_view name, bool isDefined) {
        if (isDefined)
            defines += fmt::format("#define {}{}\n", prefix, name);
    });
    return defines;
}

const Texture& WhiteTexture(bool isCube) {
    static const Texture flat(Image({1, 1}, Image::Pixel(255)));
    // Nothing is drawn into it here; the resource cache fills each new cube with white when it
    // uploads it.
    static const std::shared_ptr<Texture> cube = Texture::CreateCube(1);
    return isCube ? *cube : flat;
}

void SetNumbers(GLint location, GLenum type, GLint count, std::span<const float> numbers) {
    // The constants for two to four floats follow one another, so GL_FLOAT_VEC3 gives 1 + 2 = 3.
    const int width = type == GL_FLOAT ? 1 : static_cast<int>(type - GL_FLOAT_VEC2) + 2;
    std::vector<float> padded;
    // OpenGL reads width * count floats whatever the span holds, so a short one is padded with
    // zeros. Two numbers for a vec4 become (x, y, 0, 0), and a value set nowhere becomes all
    // zeros.
    if (std::ssize(numbers) < width * count) {
        padded.assign(numbers.begin(), numbers.end());
        padded.resize(static_cast<size_t>(width) * count);
        numbers = padded;
    }
    std::array{glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv}[width - 1](location, count, numbers.data());
}

} // namespace

Program::Program(const ShaderSource& source, std::string_view defines)
    : m_Program(CompleteVertexStage(source, defines), CompleteFragmentStage(source, defines)) {
    const GLuint id = m_Program.Id();
    // Setting a uniform acts on the current program, so this must come before the calls below.
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "u_ShadowMap"), ShadowMapUnit);
    // This is -1 for a variant that doesn't use the lights; OpenGL ignores values sent there.
    m_Lights = glGetUniformLocation(id, "u_Lights");

    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 128> name{};
        Uniform uniform;
        glGetActiveUniform(id, i, name.size(), nullptr, &uniform.Count, &uniform.Type, name.data());
        // Arrays are reported as `name[0]`, while materials know them by the bare name.
        uniform.Name = Text::Split(name.data(), '[').front();
        uniform.Location = glGetUniformLocation(id, name.data());
        // Names with this prefix don't take their values from materials. They leave before the
        // check of types, so they may be of other types too.
        if (uniform.Name.starts_with("u_"))
            continue;

        if (uniform.Type == GL_SAMPLER_2D || uniform.Type == GL_SAMPLER_CUBE) {
            // The first sampler gets unit 1, the second 2, clear of the shadow map. The program
            // remembers its units, so this is done once.
            uniform.Unit = ShadowMapUnit + 1 + static_cast<GLint>(m_Samplers.size());
            glUniform1i(uniform.Location, uniform.Unit);
            m_Samplers.push_back(std::move(uniform));
        } else if (uniform.Type == GL_FLOAT || (uniform.Type >= GL_FLOAT_VEC2 && uniform.Type <= GL_FLOAT_VEC4)) {
            m_Numbers.push_back(std::move(uniform));
        } else {
            // The lookup catches this and logs it like a failure to compile.
            throw Error("The uniform {} is neither made of floats nor a sampler", uniform.Name);
        }
    }
}

void Program::Use(const Material& material, ResourceCache& resources) const {
    const ShaderValues& globals = Environment::Current().Globals;
    glUseProgram(m_Program.Id());
    // Materials share programs, and a program keeps its last values, so each one is set again,
    // even those that this material lacks.
    for (const Uniform& uniform : m_Numbers) {
        const std::span<const float> own = material.GetFloats(uniform.Name);
        SetNumbers(uniform.Location, uniform.Type, uniform.Count, own.empty() ? globals.GetFloats(uniform.Name) : own);
    }
    for (const Uniform& sampler : m_Samplers) {
        std::shared_ptr<Texture> texture = material.GetTexture(sampler.Name);
        if (!texture)
            texture = globals.GetTexture(sampler.Name);
        const bool isCube = sampler.Type == GL_SAMPLER_CUBE;
        glActiveTexture(GL_TEXTURE0 + sampler.Unit);
        // A flat sampler can't read a cube nor the reverse, so a texture of the wrong kind gives
        // way to white.
        resources.Bind(texture && texture->IsCube() == isCube ? *texture : WhiteTexture(isCube));
    }
}

void Program::SetLights(std::span<const LightUniforms> lights) const {
    // The structures are sent as one run of vec4, so they must consist of whole ones without gaps.
    // There must be at least one light, as `front` needs it.
    glUniform4fv(m_Lights, static_cast<GLsizei>(lights.size_bytes() / sizeof(Vector4)), &lights.front().Offset.x);
}

const Program* ProgramCache::Find(const Material& material, const PassTraits& traits) {
    const Shader& shader = traits.IsDepthOnly ? ShadowCaster : material.GetShader();
    const ShaderSource& source = shader.Source();
    uint32_t macros = 0;
    // A two-sided cutout material without keywords or optional textures gives 0b101, which is 5.
    ForEachMacro(source, material, [&](auto, auto, bool isDefined) { macros = macros << 1 | isDefined; });

    const auto [entry, isNew] = m_Programs.try_emplace({&shader, macros, traits});
    if (isNew) {
        try {
            entry->second = std::make_unique<Program>(source, Defines(source, material, traits));
        } catch (const Error& error) {
            // The null entry stays in the map, so the variant isn't compiled and logged again at
            // each draw.
            Log::Error("Shader \"{}\": {}", source.Name, error.what());
        }
    }
    return entry->second.get();
}

} // namespace Drovik::Engine
