// Shader sources and program building.
#include "engine/sdl/gl_shaders.h"

#include <vector>

namespace engine {

namespace {

// Meshes: colour x texture x vertex colour, Lambert light from one directional light with a
// filtered shadow map, plus emission. Built in variants by what a draw needs (TEXTURED, LIT,
// SHADOWED): on a software rasteriser every texture tap and every varying costs on each pixel,
// whether a uniform switches it off or not. The light is worked out per vertex for the same
// reason; the faces are small or flat, so it looks as per pixel.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;  // scale xy, offset zw
uniform vec4 uColor;
uniform vec4 uEmission;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vAmbient;  // the colour under the ambient light (and its emission, untextured)
out float vAlpha;
#ifdef LIT
out vec3 vDirect;  // what the directional light adds where nothing shadows it
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWED
out vec3 vShadow;  // shadow map coordinates and depth
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec4 base = uColor * aColor;
  vAlpha = base.a;
#ifdef LIT
  float diffuse = max(dot(normalize(uNormalMatrix * aNormal), -uLightDirection), 0.0);
  vAmbient = base.rgb * uAmbient;
  vDirect = base.rgb * uLightColor * diffuse;
#else
  vAmbient = base.rgb;
#endif
#ifdef TEXTURED
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#else
  vAmbient += uEmission.rgb;
#endif
#ifdef SHADOWED
  vec4 light = uLightViewProjection * world;
  vShadow = light.xyz / light.w * 0.5 + 0.5;
#endif
  gl_Position = uViewProjection * world;
}
)";

// Build it with the vertex stage's defines: an input read here that the vertex stage does not
// write fails to link. SHADOWED also needs LIT, because the shadow scales vDirect alone and leaves
// ambient light. Emission is added after the texture multiply so that the texture does not tint
// it. Points outside the shadow map return 1.0, fully lit. The four taps sit half a texel to
// either side, so two lit and two dark ones give 2 * 0.25 = 0.5.
const char* kLitFragment = R"(
in vec3 vAmbient;
in float vAlpha;
#ifdef LIT
in vec3 vDirect;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uEmission;
#endif
#ifdef SHADOWED
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#endif
layout(location = 0) out vec4 fragColor;

#ifdef SHADOWED
float Shadow() {
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.002;
#ifdef ONE_SHADOW_TAP
  // One filtered tap (a 2x2 comparison): on a software rasteriser every tap costs.
  return texture(uShadowMap, vec3(p.xy, p.z - bias));
#endif
  // Four filtered taps (each a 2x2 comparison in hardware): soft edges at a quarter of the cost.
  float sum = 0.0;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      sum += texture(uShadowMap, vec3(p.xy + (vec2(float(x), float(y)) - 0.5) * uShadowTexel, p.z - bias));
  return sum * 0.25;
}
#endif

void main() {
  vec3 rgb = vAmbient;
#if defined(SHADOWED)
  rgb += vDirect * Shadow();
#elif defined(LIT)
  rgb += vDirect;
#endif
  float alpha = vAlpha;
#ifdef TEXTURED
  vec4 t = texture(uTexture, vUv);
  rgb = rgb * t.rgb + uEmission.rgb;
  alpha *= t.a;
#endif
  fragColor = vec4(rgb, alpha);
}
)";

// Reads attribute 0 alone, so it can draw from the same interleaved buffers as the lit shader; the
// stride skips the normals, coordinates and colours.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Distance-field text: face, outline straddling the edge, and an underlay (shadow) sampled at an
// offset, dilated and softened. Distances are 0.5 at the glyph edge, 1 inside, 0 outside.
const char* kTextVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// An outline width of 0.4 gives half_outline 0.1: the outline colour shows from 0.4 to 0.6 and the
// face above that. The floor on aa keeps the smoothstep edges apart where the distance is
// constant, since equal edges are undefined. The underlay is blended beneath: glyph alpha 0.5 over
// underlay alpha 0.8 gives 0.5 + 0.8 * 0.5 = 0.9. Dividing by that sum brings the colour back to
// unpremultiplied form.
const char* kTextFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uFaceColor;
uniform vec4 uOutlineColor;
uniform float uOutlineWidth;   // 0..1 of the distance range
uniform int uUnderlay;
uniform vec4 uUnderlayColor;
uniform vec2 uUnderlayOffset;  // in texture coordinates
uniform float uUnderlayDilate;
uniform float uUnderlaySoftness;
layout(location = 0) out vec4 fragColor;
void main() {
  float d = texture(uTexture, vUv).r;
  float aa = max(fwidth(d) * 0.75, 0.001);
  float half_outline = clamp(uOutlineWidth, 0.0, 1.0) * 0.25;
  float inner = smoothstep(0.5 + half_outline - aa, 0.5 + half_outline + aa, d);
  float outer = smoothstep(0.5 - half_outline - aa, 0.5 - half_outline + aa, d);
  vec4 face = uFaceColor * vColor;
  vec4 glyph = mix(uOutlineColor, face, inner);
  float glyphAlpha = glyph.a * outer;
  vec3 rgb = glyph.rgb;
  float alpha = glyphAlpha;
  if (uUnderlay == 1) {
    float u = texture(uTexture, vUv - uUnderlayOffset).r;
    float edge = 0.5 - clamp(uUnderlayDilate, -1.0, 1.0) * 0.25;
    float soft = max(aa, clamp(uUnderlaySoftness, 0.0, 1.0) * 0.5);
    float underAlpha = smoothstep(edge - soft, edge + soft, u) * uUnderlayColor.a;
    alpha = glyphAlpha + underAlpha * (1.0 - glyphAlpha);
    rgb = alpha > 0.0 ? (glyph.rgb * glyphAlpha + uUnderlayColor.rgb * underAlpha * (1.0 - glyphAlpha)) / alpha : rgb;
  }
  if (alpha <= 0.002) discard;
  fragColor = vec4(rgb, alpha);
}
)";

// Particles: camera-facing quads with a texture, or a soft round spot without one.
const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With uSoftSpot at 1 the texture is not used: r is 0 at the quad's middle and 1 at the middle of
// each side, and alpha falls as 1 - r * r, to 0.75 at r = 0.5. Corners lie beyond 1, where the
// clamp holds alpha at 0. Discarded fragments write neither colour nor depth.
const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uSoftSpot;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = vColor * uColor;
  if (uSoftSpot == 1) {
    float r = length(vUv - vec2(0.5)) * 2.0;
    c.a *= clamp(1.0 - r * r, 0.0, 1.0);
  } else {
    c *= texture(uTexture, vUv);
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// A full-screen copy of a colour texture (keeps earlier cameras' pixels under a multisampled one).
const char* kCopyVertex = R"(
layout(location = 0) in vec3 aPosition;
out vec2 vUv;
void main() {
  vUv = aPosition.xy * 0.5 + 0.5;
  gl_Position = vec4(aPosition.xy, 0.0, 1.0);
}
)";

// Alpha is copied too. The vertex stage maps -1..1 to 0..1, so the quad must span -1 to 1 to cover
// the whole texture.
const char* kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)";

// Returns a shader the caller must delete, or 0 with the stage name and the driver's log in error.
// The source must already begin with its version line.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The extra zeroed char keeps this a terminated string even when the driver reports a log
    // length of 0.
    std::vector<char> log(static_cast<std::size_t>(len) + 1);
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// GLSL wants #version ahead of everything else, so a variant's #define lines belong between this
// header and the body. The ES text sets precisions because ES fragment shaders have no default for
// float, and neither stage has one for sampler2DShadow.
std::string ShaderHeader(bool es) {
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
            : "#version 330 core\n";
}

// The pointers are to string literals and are not to be freed. Lit without defines is the plain
// variant: no texture, light or shadow.
const char* ShaderSource(ShaderKind kind, bool fragment) {
  switch (kind) {
    case ShaderKind::Lit: return fragment ? kLitFragment : kLitVertex;
    case ShaderKind::Depth: return fragment ? kDepthFragment : kDepthVertex;
    case ShaderKind::Text: return fragment ? kTextFragment : kTextVertex;
    case ShaderKind::Particle: return fragment ? kParticleFragment : kParticleVertex;
    case ShaderKind::Copy: return fragment ? kCopyFragment : kCopyVertex;
  }
  return "";
}

// Deleting needs the GL context still current, so a program has to go before its context does.
GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

// Both stages get the same header, then compile in turn and link. The first failure ends the
// build, and error holds that step's log.
bool GlProgram::Build(const std::string& vertex, const std::string& fragment, bool es, std::string& error) {
  const std::string header = ShaderHeader(es);
  GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // While attached, the shaders are only marked for deletion and GL frees them with the program;
  // this covers the failed link below as well.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(len) + 1);
    glGetProgramInfoLog(id_, len, nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

// Locations belong to the linked program, so ask only after Build has succeeded. A -1 is cached
// like any other answer, so a uniform that a variant lacks costs one GL query. glUniform calls
// ignore -1, so callers may set it anyway.
GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(std::string_view(name));
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace engine
