// Small owners of OpenGL ES objects: programs, textures and render targets. Each frees its
// object when it goes, so a renderer made and dropped in a test leaves nothing behind.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace md {

/// A compiled and linked shader program; throws GlError with the compiler's log on a fault.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const char* vertexSource, const char* fragmentSource);
    GlProgram(GlProgram&& other) noexcept : id(other.id) { other.id = 0; }
    GlProgram& operator=(GlProgram&& other) noexcept;
    ~GlProgram();
    GLuint Id() const { return id; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }
    void Use() const { glUseProgram(id); }

private:
    GLuint id = 0;
};

class GlTexture {
public:
    GlTexture() = default;
    /// RGBA8 pixels (or none), nearest or linear sampling, clamped at the edges.
    GlTexture(glm::ivec2 size, const void* rgba, bool linear);
    GlTexture(GlTexture&& other) noexcept : id(other.id), size(other.size) { other.id = 0; }
    GlTexture& operator=(GlTexture&& other) noexcept;
    ~GlTexture();
    GLuint Id() const { return id; }
    glm::ivec2 Size() const { return size; }
    void Upload(glm::ivec2 at, glm::ivec2 extent, const void* rgba);

private:
    GLuint id = 0;
    glm::ivec2 size{0, 0};
};

/// A framebuffer with one or more RGBA8 colour attachments.
class GlTarget {
public:
    GlTarget() = default;
    /// With `stencil`, the target also keeps a stencil buffer (shadows use it).
    GlTarget(glm::ivec2 size, int attachments, bool linear, bool stencil = false);
    GlTarget(GlTarget&& other) noexcept;
    GlTarget& operator=(GlTarget&& other) noexcept;
    ~GlTarget();
    GLuint Framebuffer() const { return framebuffer; }
    glm::ivec2 Size() const { return size; }
    const GlTexture& Colour(int index = 0) const { return colours[index]; }
    void Bind() const;

private:
    GLuint framebuffer = 0;
    GLuint stencilBuffer = 0;
    glm::ivec2 size{0, 0};
    std::vector<GlTexture> colours;
};

class GlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace md
