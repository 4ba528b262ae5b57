/*
 * Wraps raw OpenGL names in move-only owners, where an id of 0 means nothing is owned and the
 * destructor has nothing to delete. A program is built from two shader sources, and a failed
 * compile or link surfaces as a GlError carrying the driver's log. A render target makes its
 * colour textures through GlTexture and attaches them to its own framebuffer. Building, uploading
 * and binding change the current context's state, so callers must rebind what they need
 * afterwards.
 */
#include "engine/render/Gl.h"

#include <stdexcept>
#include <utility>

namespace md {
namespace {

GLuint CompileShader(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw GlError(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // While attached, the shaders are only marked for deletion here; GL frees them together with
    // the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        // A constructor that throws never reaches its destructor, so the program has to be deleted
        // by hand.
        glDeleteProgram(id);
        id = 0;
        throw GlError(std::string("shader link: ") + log);
    }
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // The old program goes to other, whose destructor frees it, and assigning an object to itself
    // changes nothing.
    std::swap(id, other.id);
    return *this;
}

GlProgram::~GlProgram() {
    if (id) glDeleteProgram(id);
}

GlTexture::GlTexture(glm::ivec2 size, const void* rgba, bool linear) : size(size) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Null pixels reserve storage with undefined contents, which is how GlTarget makes its
    // attachments.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    // No mipmaps exist, so the default minifying filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    std::swap(id, other.id);
    std::swap(size, other.size);
    return *this;
}

GlTexture::~GlTexture() {
    if (id) glDeleteTextures(1, &id);
}

// The rectangle must lie inside the texture, and rgba must hold extent.x * extent.y * 4 bytes
// without row padding.
void GlTexture::Upload(glm::ivec2 at, glm::ivec2 extent, const void* rgba) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, extent.x, extent.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

GlTarget::GlTarget(glm::ivec2 size, int attachments, bool linear, bool stencil) : size(size) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    std::vector<GLenum> buffers;
    for (int i = 0; i < attachments; ++i) {
        colours.emplace_back(size, nullptr, linear);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, colours.back().Id(), 0);
        buffers.push_back(GL_COLOR_ATTACHMENT0 + i);
    }
    // Without this list only the first attachment would receive shader output. The framebuffer
    // remembers it, so Bind need not repeat it.
    glDrawBuffers(attachments, buffers.data());
    if (stencil) {
        glGenRenderbuffers(1, &stencilBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, stencilBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) throw GlError("render target incomplete");
    // Leaves the window's framebuffer bound, not whichever one was bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlTarget::GlTarget(GlTarget&& other) noexcept
    : framebuffer(other.framebuffer),
      stencilBuffer(other.stencilBuffer),
      size(other.size),
      colours(std::move(other.colours)) {
    // Zeroed so that the moved-from target deletes nothing; its textures have already left with
    // the vector.
    other.framebuffer = 0;
    other.stencilBuffer = 0;
}

GlTarget& GlTarget::operator=(GlTarget&& other) noexcept {
    std::swap(framebuffer, other.framebuffer);
    std::swap(stencilBuffer, other.stencilBuffer);
    std::swap(size, other.size);
    std::swap(colours, other.colours);
    return *this;
}

GlTarget::~GlTarget() {
    // The colour textures free themselves when the vector is destroyed, after this body.
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (stencilBuffer) glDeleteRenderbuffers(1, &stencilBuffer);
}

void GlTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The viewport belongs to the context, not the framebuffer, so it would otherwise keep the
    // previous target's size.
    glViewport(0, 0, size.x, size.y);
}

}  // namespace md
