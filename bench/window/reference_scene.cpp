// The reference program's GL: a box mesh, two small shaders, a 1024 shadow map.
#include "bench/window/reference_scene.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/sdl/gl.h"

namespace window_bench {

namespace {

// Opens an SDL window with an OpenGL 3.3 core context and draws a moving board of boxes in it, two
// passes a frame. Open makes the window and context, then Build fills the GL objects that Frame
// reuses and the destructor frees. Frame first draws the boxes' depth as the light sees them into
// a texture, then draws them again from the camera, looking up that texture for shadow. Both
// passes take their matrices from BoxModel with the same time, so shadows match the boxes.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel, uViewProjection, uLight;
out vec3 vNormal;
out vec4 vShadow;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vNormal = mat3(uModel) * aNormal;
  vShadow = uLight * world;
  gl_Position = uViewProjection * world;
})";
// The four shadow lookups sit half a texel either side of the point, and their sum is scaled by
// 0.25: with two of four lit, shade is 2 and half the diffuse light remains. Taking 0.002 off the
// depth keeps a surface from shadowing itself through rounding.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec3 uColor;
out vec4 fragColor;
void main() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  float shade = 0.0;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      shade += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) / 1024.0, p.z - 0.002));
  float diffuse = max(dot(normalize(vNormal), normalize(vec3(0.3, 0.5, -1.0))), 0.0);
  fragColor = vec4(uColor * (0.45 + diffuse * shade * 0.25), 1.0);
})";
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel, uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); })";
const char* kDepthFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0); })";

// Compiles and links one program. A failed compile shows only in error, which the caller must
// check, since a program name is returned either way.
unsigned Program(const char* vs, const char* fs, std::string& error) {
  auto stage = [&](GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) error = "reference shader does not compile";
    return s;
  };
  GLuint p = glCreateProgram(), v = stage(GL_VERTEX_SHADER, vs), f = stage(GL_FRAGMENT_SHADER, fs);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader only marks it, so it lives until its program is deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  return p;
}

// A unit box: six faces, two triangles each, flat normals.
std::vector<float> BoxVertices() {
  std::vector<float> v;
  // Each face gives 6 vertices of 6 floats, position then normal: 36 vertices in all, the count
  // Frame draws and the stride Build sets.
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f), u(0.0f), w(0.0f);
      n[axis] = sign;
      u[(axis + 1) % 3] = 1.0f;
      w[(axis + 2) % 3] = 1.0f;
      const glm::vec3 c = n * 0.5f;
      // Both signs of an axis use the same corner order, so opposite faces wind opposite ways seen
      // from outside. That is harmless only while face culling stays off.
      const glm::vec3 corners[6] = {c - u * 0.5f - w * 0.5f, c + u * 0.5f - w * 0.5f, c + u * 0.5f + w * 0.5f,
                                    c - u * 0.5f - w * 0.5f, c + u * 0.5f + w * 0.5f, c - u * 0.5f + w * 0.5f};
      for (const glm::vec3& p : corners) v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
  return v;
}

// Where box i stands: a 13 x 22 board of tiles, tall boxes here and there.
glm::mat4 BoxModel(int i, float time) {
  const int col = i % 13, row = i / 13;
  // Every seventh box rises and sinks, its lift between 0.3 and 0.9, with i as phase so they don't
  // move together.
  const float lift = (i % 7 == 0) ? 0.6f + 0.3f * std::sin(time + static_cast<float>(i)) : 0.0f;
  // Moving the centre by half the lift holds the far face at z 0.15, so a box grows only towards
  // the camera, which sits at negative z. Scaling along the axes keeps the directions of the box
  // normals, which the lit shader relies on.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3((col - 6) * 1.1f, (row - 10.5f) * 1.1f, -lift * 0.5f));
  return glm::scale(m, glm::vec3(1.0f, 1.0f, 0.3f + lift));
}

}  // namespace

std::unique_ptr<ReferenceScene> ReferenceScene::Open(int width, int height, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<ReferenceScene> s(new ReferenceScene);
  s->width_ = width;
  s->height_ = height;
  // The attributes must be set before the window is created, or they don't apply to it.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  s->window_ = SDL_CreateWindow("Reference", 0, 0, width, height, SDL_WINDOW_OPENGL);
  if (!s->window_ || !(s->context_ = SDL_GL_CreateContext(s->window_))) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);
  // On failure the unique_ptr runs the destructor, which copes with a half-built scene.
  if (!s->Build(error)) return nullptr;
  return s;
}

// GL names still 0 are ignored by the delete calls. The objects go while their context exists, and
// the context before its window.
ReferenceScene::~ReferenceScene() {
  if (context_) {
    glDeleteProgram(lit_);
    glDeleteProgram(depth_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
}

bool ReferenceScene::Build(std::string& error) {
  lit_ = Program(kLitVertex, kLitFragment, error);
  depth_ = Program(kDepthVertex, kDepthFragment, error);
  // Any text already in error counts as a failure here, so callers pass an empty string.
  if (!error.empty()) return false;
  const std::vector<float> box = BoxVertices();
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(box.size() * sizeof(float)), box.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1024, 1024, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // The default minifying filter expects mipmaps, and this texture has a single level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Makes lookups return the result of the depth comparison, as sampler2DShadow needs.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // There is no colour attachment, so colour output is turned off for this framebuffer.
  glDrawBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void ReferenceScene::Frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  // Time counts frames, not the clock, so each run draws the same sequence however fast it goes.
  const float time = static_cast<float>(++frame_) / 60.0f;
  const glm::mat4 light = glm::ortho(-9.0f, 9.0f, -14.0f, 14.0f, 0.0f, 40.0f) *
                          glm::lookAt(glm::vec3(-6.0f, -10.0f, -20.0f), glm::vec3(0.0f), glm::vec3(0, 1, 0));
  const glm::mat4 camera = glm::perspective(glm::radians(50.0f), static_cast<float>(width_) / height_, 0.5f, 100.0f) *
                           glm::lookAt(glm::vec3(0.0f, 0.0f, -30.0f), glm::vec3(0.0f), glm::vec3(0, 1, 0));
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(vao_);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  // The viewport isn't part of the framebuffer binding, so each pass sets its own.
  glViewport(0, 0, 1024, 1024);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(depth_);
  glUniformMatrix4fv(glGetUniformLocation(depth_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(light));
  const GLint depthModel = glGetUniformLocation(depth_, "uModel");
  for (int i = 0; i < kBoxes; ++i) {
    glUniformMatrix4fv(depthModel, 1, GL_FALSE, glm::value_ptr(BoxModel(i, time)));
    glDrawArrays(GL_TRIANGLES, 0, 36);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  glClearColor(0.55f, 0.6f, 0.7f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(lit_);
  glUniformMatrix4fv(glGetUniformLocation(lit_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(camera));
  glUniformMatrix4fv(glGetUniformLocation(lit_, "uLight"), 1, GL_FALSE, glm::value_ptr(light));
  // uShadowMap is never set and so reads texture unit 0, the unit active here.
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  const GLint model = glGetUniformLocation(lit_, "uModel"), colour = glGetUniformLocation(lit_, "uColor");
  for (int i = 0; i < kBoxes; ++i) {
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(BoxModel(i, time)));
    // Red steps through 0.5, 0.7 and 0.9, blue from 0.8 down to 0.5 in five steps; box 4 gets 0.7
    // and 0.5.
    glUniform3f(colour, 0.5f + 0.4f * static_cast<float>(i % 3) / 2.0f, 0.6f, 0.8f - 0.3f * static_cast<float>(i % 5) / 4.0f);
    glDrawArrays(GL_TRIANGLES, 0, 36);
  }
  SDL_GL_SwapWindow(window_);
  glFinish();
}

}  // namespace window_bench
