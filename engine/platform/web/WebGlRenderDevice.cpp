/*
 * Draws batches of textured, coloured triangles through the GL ES 2 API onto one canvas. `open`
 * makes the context, the constructor sizes the canvas, and makeProgram then sets the lasting GL
 * state: program, both buffers, attribute layout and blending. Later calls rely on that state
 * staying bound, so drawTriangles only refills the buffers and picks a texture. Each frame starts
 * with beginFrame, followed by clip and draw calls. Callers hold textures as slot numbers into
 * textures_, where 0 means none.
 */
#include "engine/platform/web/WebGlRenderDevice.h"

#include "engine/core/Log.h"
#include "engine/platform/web/WebImages.h"

#include <GLES2/gl2.h>
#include <cmath>
#include <emscripten/html5.h>

namespace engine {

namespace {

// Positions arrive in canvas pixels counted from the top left, and the last line maps them to clip
// space. On an 800x600 screen (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1).
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform vec2 screen;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
})";

// The precision line is required: fragment shaders in GL ES have no default precision for floats
// and would not compile without it.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(picture, vUv) * vColor; })";

// Two floats of position, two of uv, four of colour. The attribute offsets in makeProgram and the
// packing order in drawTriangles must change together with this.
constexpr int kFloatsPerVertex = 8;

// A shader that fails is logged but still returned; the link then fails too, and makeProgram
// reports it to `open`.
unsigned compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log("RENDER: a WebGL shader did not compile: ", text);
    }
    return shader;
}

// A texture made and bound, its pixels still to come.
unsigned newBoundTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // WebGL 1 samples a texture whose sides are not powers of two only without mipmaps and with
    // clamped edges, so these filters and wraps are needed for pictures of free size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

unsigned makeTexture(int width, int height, const uint8_t* rgba) {
    const unsigned id = newBoundTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

} // namespace

std::unique_ptr<WebGlRenderDevice> WebGlRenderDevice::open(const std::string& selector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = true;
    attributes.premultipliedAlpha = false;
    // Version 2 is tried first. The same attributes serve the second try, and majorVersion
    // afterwards tells which one succeeded.
    attributes.majorVersion = 2;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        attributes.majorVersion = 1;
        context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    }
    if (context <= 0) {
        log("PLATFORM: this browser cannot draw with WebGL (", static_cast<int>(context), ")");
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    // drawTriangles sends GL_UNSIGNED_INT indices. Version 2 has them built in; version 1 accepts
    // them only once this extension is enabled.
    if (attributes.majorVersion == 1 &&
        !emscripten_webgl_enable_extension(context, "OES_element_index_uint")) {
        log("PLATFORM: this browser's WebGL lacks 32-bit indices");
        emscripten_webgl_destroy_context(context);
        return nullptr;
    }
    // From here the device owns the context, so when makeProgram fails the destructor destroys it.
    std::unique_ptr<WebGlRenderDevice> device(new WebGlRenderDevice(selector, static_cast<int>(context)));
    if (!device->makeProgram()) return nullptr;
    log("RENDER: WebGL ", attributes.majorVersion);
    return device;
}

WebGlRenderDevice::WebGlRenderDevice(std::string selector, int context)
    : selector_(std::move(selector)), context_(context) {
    fitCanvas();
}

// The textures, buffers and program belong to the context and go with it, so they are not deleted
// one by one.
WebGlRenderDevice::~WebGlRenderDevice() {
    emscripten_webgl_destroy_context(context_);
}

bool WebGlRenderDevice::makeProgram() {
    program_ = glCreateProgram();
    glAttachShader(program_, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program_, compile(GL_FRAGMENT_SHADER, kFragmentShader));
    // Attribute locations take effect at the next link, so they must be bound before
    // glLinkProgram.
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "uv");
    glBindAttribLocation(program_, 2, "color");
    glLinkProgram(program_);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        log("RENDER: the WebGL program did not link");
        return false;
    }
    glUseProgram(program_);
    screenUniform_ = glGetUniformLocation(program_, "screen");
    // Uniforms are set on the program in use, so this has to follow glUseProgram. The value is
    // texture unit 0, the default active unit.
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    glGenBuffers(1, &buffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Each pointer remembers the buffer bound to GL_ARRAY_BUFFER at this moment. The last argument
    // is a byte offset into it: 0, 8 and 16 within a stride of 32.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, white);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque canvas stays opaque: alpha 0.5 over 1.0
    // gives 0.5 + 0.5 = 1.0, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return true;
}

// A canvas of 375x667 CSS pixels at ratio 2 gets a 750x1334 buffer. The minimum of 1 keeps the
// shader from dividing by zero when the canvas has no size.
void WebGlRenderDevice::fitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Setting a canvas's size clears it even when the size is the same, and this runs every frame,
    // so an unchanged size must stop here.
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(selector_.c_str(), w, h);
}

TextureId WebGlRenderDevice::createTexture(int width, int height, const uint8_t* rgba) {
    return keep(makeTexture(width, height, rgba));
}

TextureId WebGlRenderDevice::createImageTexture(const Image& image) {
    if (image.platformImage == 0) return createTexture(image.width, image.height, image.rgba.data());
    GLuint id = newBoundTexture();
    if (WebImages::uploadToBoundTexture(image.platformImage)) return keep(id);
    // The upload failed, so the empty texture is given back; the caller gets 0, which draws as
    // white.
    glDeleteTextures(1, &id);
    return 0;
}

// Takes the first free slot, else adds one. With slots {5, 0, 7} the new texture gets id 2; with
// {5, 6, 7} it gets id 4. An id must not be used after destroyTexture, as its slot may be given
// out again.
TextureId WebGlRenderDevice::keep(unsigned id) {
    for (size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i] == 0) {
            textures_[i] = id;
            return static_cast<TextureId>(i + 1);
        }
    textures_.push_back(id);
    return static_cast<TextureId>(textures_.size());
}

void WebGlRenderDevice::updateTexture(TextureId texture, const PixelRect& area, const uint8_t* rgba) {
    if (texture == 0 || texture > textures_.size() || textures_[texture - 1] == 0) return;
    glBindTexture(GL_TEXTURE_2D, textures_[texture - 1]);
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba);
}

void WebGlRenderDevice::destroyTexture(TextureId texture) {
    if (texture == 0 || texture > textures_.size() || textures_[texture - 1] == 0) return;
    glDeleteTextures(1, &textures_[texture - 1]);
    // The slot is zeroed rather than erased, because the other ids are positions in this list.
    textures_[texture - 1] = 0;
}

void WebGlRenderDevice::beginFrame(Color clearColor) {
    // Viewport and screen size are set anew each frame because fitCanvas may have changed them.
    glViewport(0, 0, width_, height_);
    glUniform2f(screenUniform_, static_cast<float>(width_), static_cast<float>(height_));
    // glClear obeys the scissor, so a clip left from the last frame would leave part of the canvas
    // uncleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void WebGlRenderDevice::drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                      const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    packed_.resize(static_cast<size_t>(vertexCount) * kFloatsPerVertex);
    float* out = packed_.data();
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        *out++ = v.position.x;
        *out++ = v.position.y;
        *out++ = v.uv.x;
        *out++ = v.uv.y;
        *out++ = v.color.r;
        *out++ = v.color.g;
        *out++ = v.color.b;
        *out++ = v.color.a;
    }
    // Indices outside the vertices are left out, since they would point past the uploaded data.
    indices_.clear();
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] >= 0 && indices[i] < vertexCount)
            indices_.push_back(static_cast<uint32_t>(indices[i]));
    // Trims to whole triangles: 8 indices become 6.
    indices_.resize(indices_.size() / 3 * 3);
    const bool known = texture != 0 && texture <= textures_.size() && textures_[texture - 1] != 0;
    glBindTexture(GL_TEXTURE_2D, known ? textures_[texture - 1] : white_);
    // Both buffers get a new store per draw, so batches may differ in size.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed_.size() * sizeof(float)), packed_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
}

// `clip` counts from the top left. At height 600, a clip with y 100 and height 50 starts at 600 -
// 100 - 50 = 450. Negative sizes are a GL error, so they become 0 and nothing is drawn.
void WebGlRenderDevice::setClipRect(std::optional<PixelRect> clip) {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // The scissor's origin is the bottom left.
    glScissor(clip->x, height_ - clip->y - clip->height, std::max(clip->width, 0), std::max(clip->height, 0));
}

// Nothing to swap: the browser shows the canvas by itself once the frame callback returns.
void WebGlRenderDevice::endFrame() {}

// GL delivers the bottom row first, while the caller gets the top row first: at height 3, output
// row 0 is copied from row 2.
bool WebGlRenderDevice::readPixels(std::vector<uint8_t>& rgba) {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> flipped(row * static_cast<size_t>(height_));
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    rgba.resize(flipped.size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(flipped.data() + static_cast<size_t>(height_ - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    return true;
}

} // namespace engine
