// GLSL sources of the renderer, without #version (GLProgram adds it). Only what GLSL ES 3.00
// also offers. Lighting runs in linear space; colours arrive linear from the CPU and leave as
// sRGB, and fog blends in sRGB so that it meets the sky's colours exactly.
#pragma once

namespace cw::gl::shaders {

// ---- lit meshes, instanced ---------------------------------------------------------------

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
layout(location = 6) in vec4 i_color;
layout(location = 7) in vec4 i_emission;  // w: receives shadows

uniform mat4 u_viewProj;

out vec3 v_worldPos;
out vec3 v_normal;
flat out vec4 v_color;
flat out vec4 v_emission;

void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = mat3(model) * a_normal;
    v_color = i_color;
    v_emission = i_emission;
    gl_Position = u_viewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
#define MAX_LIGHTS 16
in vec3 v_worldPos;
in vec3 v_normal;
flat in vec4 v_color;
flat in vec4 v_emission;

uniform vec3 u_cameraPos;
uniform vec3 u_ambient;
uniform vec3 u_sunDir;     // towards the light
uniform vec3 u_sunColor;   // times intensity; zero when there is no sun
uniform int u_shadowOn;
uniform sampler2DShadow u_shadowMap;
uniform mat4 u_shadowMatrix;
uniform vec4 u_shadowParams;  // texel (uv), strength, fade start (m), fade end (m)
uniform float u_normalOffset; // m, along the normal before the lookup
uniform int u_lightCount;
uniform vec4 u_lightPos[MAX_LIGHTS];    // xyz, w = 1 / range
uniform vec4 u_lightColor[MAX_LIGHTS];  // rgb times intensity, w = 1 for spots
uniform vec4 u_lightSpot[MAX_LIGHTS];   // travel direction, w = cos of the outer half angle
uniform float u_lightSpotInner[MAX_LIGHTS];
uniform vec3 u_fogColor;
uniform vec3 u_fog;  // start, 1 / (end - start), on

layout(location = 0) out vec4 o_color;

float Shadow(vec3 n, float dist) {
    vec4 p = u_shadowMatrix * vec4(v_worldPos + n * u_normalOffset, 1.0);
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Five filtered taps: each one already blends four texels, so the edge comes out soft.
    float t = u_shadowParams.x;
    float lit = texture(u_shadowMap, p.xyz) * 0.2;
    lit += texture(u_shadowMap, vec3(p.xy + vec2(-t, -t) * 1.2, p.z)) * 0.2;
    lit += texture(u_shadowMap, vec3(p.xy + vec2(t, -t) * 1.2, p.z)) * 0.2;
    lit += texture(u_shadowMap, vec3(p.xy + vec2(-t, t) * 1.2, p.z)) * 0.2;
    lit += texture(u_shadowMap, vec3(p.xy + vec2(t, t) * 1.2, p.z)) * 0.2;
    float fade = clamp((dist - u_shadowParams.z) / max(u_shadowParams.w - u_shadowParams.z, 0.001), 0.0, 1.0);
    return 1.0 - u_shadowParams.y * (1.0 - lit) * (1.0 - fade);
}

void main() {
    vec3 n = normalize(v_normal);
    vec3 toCamera = u_cameraPos - v_worldPos;
    float dist = length(toCamera);

    // Hemisphere ambient: faces turned up catch more sky, so shapes read even in shade.
    vec3 light = u_ambient * (0.62 + 0.38 * (0.5 + 0.5 * n.y));
    float ndl = max(dot(n, u_sunDir), 0.0);
    if (ndl > 0.0) {
        float s = (u_shadowOn != 0 && v_emission.w > 0.5) ? Shadow(n, dist) : 1.0;
        light += u_sunColor * ndl * s;
    }
    for (int i = 0; i < u_lightCount; ++i) {
        vec4 lp = u_lightPos[i];
        vec4 lc = u_lightColor[i];
        vec3 d = lp.xyz - v_worldPos;
        float len2 = dot(d, d);
        vec3 l = d * inversesqrt(max(len2, 1e-8));
        float x2 = min(len2 * lp.w * lp.w, 1.0);
        float atten = (1.0 - x2) * (1.0 - x2) / (1.0 + x2 * 8.0);
        if (lc.w > 0.5) {
            vec4 ls = u_lightSpot[i];
            atten *= smoothstep(ls.w, u_lightSpotInner[i], dot(-l, ls.xyz));
        }
        light += lc.rgb * (atten * max(dot(n, l), 0.0));
    }
    vec3 c = v_color.rgb * light + v_emission.rgb;
    // A soft shoulder keeps bright faces from clipping to flat white.
    c = c / (1.0 + max(c - 0.85, 0.0) * 1.2);
    c = pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2));
    float f = clamp((dist - u_fog.x) * u_fog.y, 0.0, 1.0) * u_fog.z;
    o_color = vec4(mix(c, u_fogColor, f), v_color.a);
}
)";

// ---- shadow casters ----------------------------------------------------------------------

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
uniform mat4 u_lightViewProj;
void main() {
    gl_Position = u_lightViewProj * mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
}
)";

// The depth pass has no colour output: the depth that rasterisation writes for each covered
// fragment is all the shadow map needs. The empty stage is still there because OpenGL ES 3.0 does
// not link a program without a fragment shader. Neither this stage nor kDepthVertex reads the
// instance colour, so a caster's alpha has no effect on its shadow. Leaving out discard also lets
// the GPU do the depth test early.
inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// ---- sky ---------------------------------------------------------------------------------

// On the far plane: drawn after the opaque meshes, it shades only the pixels they left empty.
inline constexpr const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Rebuilds the view ray of each pixel from v_ndc and the scaled camera axes, then colours it by e,
// the sine of its elevation. Both branches give u_horizon at e = 0, so no seam shows, and the test
// keeps pow away from a negative base, which GLSL leaves undefined. Above, the 0.55 power changes
// colour fastest near the horizon: e = 0.1 is already 28% of the way to u_zenith. Below, u_below
// is reached at e = -1/6, about 10 degrees down. The sun is two glows and a disc whose edge
// softens between about 2.1 and 2.8 degrees from its centre.
inline constexpr const char* kSkyFragment = R"(
in vec2 v_ndc;
uniform vec3 u_forward;  // camera axes, right and up scaled by the half-angle tangents
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
uniform vec3 u_below;
uniform vec3 u_sunDir;   // towards the light
uniform vec3 u_sunGlow;  // colour times strength
layout(location = 0) out vec4 o_color;
void main() {
    vec3 dir = normalize(u_forward + v_ndc.x * u_right + v_ndc.y * u_up);
    float e = dir.y;
    vec3 c = e >= 0.0 ? mix(u_horizon, u_zenith, pow(e, 0.55)) : mix(u_horizon, u_below, clamp(-e * 6.0, 0.0, 1.0));
    float s = max(dot(dir, u_sunDir), 0.0);
    c += u_sunGlow * (pow(s, 6.0) * 0.18 + pow(s, 48.0) * 0.35 + smoothstep(0.9988, 0.9993, s) * 0.8);
    o_color = vec4(min(c, vec3(1.0)), 1.0);
}
)";

// ---- particles ---------------------------------------------------------------------------

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 i_posSize;
layout(location = 1) in vec4 i_color;
layout(location = 2) in float i_rotation;  // radians
uniform mat4 u_viewProj;
uniform vec3 u_camRight;
uniform vec3 u_camUp;
uniform vec3 u_cameraPos;
out vec2 v_uv;
out vec4 v_color;
out float v_dist;
void main() {
    vec2 corners[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0),
                              vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));
    vec2 c = corners[gl_VertexID];
    float cs = cos(i_rotation), sn = sin(i_rotation);
    vec2 r = vec2(c.x * cs - c.y * sn, c.x * sn + c.y * cs);
    vec3 p = i_posSize.xyz + (u_camRight * r.x + u_camUp * r.y) * (0.5 * i_posSize.w);
    v_uv = c;
    v_color = i_color;
    v_dist = distance(p, u_cameraPos);
    gl_Position = u_viewProj * vec4(p, 1.0);
}
)";

// v_uv runs from -1 to 1 across the quad, so r is 1 at the middle of a side and about 1.41 in a
// corner; both circles are fully transparent from r = 1 outwards. Shape 1 uses fwidth to keep its
// edge about one pixel wide at each size, and a value other than 0 or 1 leaves the whole square
// filled. Fog dims an additive particle towards black, since adding the fog colour would brighten
// what lies behind: at f = 0.25 it keeps 75% of its colour. Other particles blend towards
// u_fogColor.
inline constexpr const char* kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_dist;
uniform int u_shape;     // 0 soft circle, 1 circle, 2 square
uniform int u_additive;
uniform vec3 u_fogColor;
uniform vec3 u_fog;
layout(location = 0) out vec4 o_color;
void main() {
    float r = length(v_uv);
    float a = 1.0;
    if (u_shape == 0) a = 1.0 - smoothstep(0.15, 1.0, r);
    else if (u_shape == 1) a = clamp((1.0 - r) / max(fwidth(r), 0.0001), 0.0, 1.0);
    float f = clamp((v_dist - u_fog.x) * u_fog.y, 0.0, 1.0) * u_fog.z;
    vec3 c = v_color.rgb;
    if (u_additive != 0) c *= 1.0 - f;
    else c = mix(c, u_fogColor, f);
    o_color = vec4(c, v_color.a * a);
    if (o_color.a <= 0.002) discard;
}
)";

// ---- 2D: rounded rectangles and distance-field text --------------------------------------

inline constexpr const char* kUIVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;      // rect: offset from its centre; text: atlas
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_params;  // rect: half size, radius, border; text: -1, edge, outline edge
layout(location = 4) in vec4 a_color2;  // border or outline colour
uniform mat4 u_transform;
out vec2 v_uv;
out vec4 v_color;  // blended across a gradient rect, the same at every corner otherwise
flat out vec4 v_params;
flat out vec4 v_color2;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_params = a_params;
    v_color2 = a_color2;
    gl_Position = u_transform * vec4(a_pos, 1.0);
}
)";

// The sign of v_params.x picks the path: a half width for rectangles, -1 for text. For rectangles
// d is the signed distance to the rounded edge, negative inside. With half size 50 by 20 and
// radius 8, the point (50, 0) gives q = (8, -12) and d = 0, so coverage is 0.5. aa is about one
// pixel in rectangle units, and the border colour fills the band from d = -border to the edge. For
// text an outline threshold below the fill threshold widens the glyph and colours the extra band;
// equal thresholds mean no outline.
inline constexpr const char* kUIFragment = R"(
in vec2 v_uv;
in vec4 v_color;
flat in vec4 v_params;
flat in vec4 v_color2;
uniform sampler2D u_atlas;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 c = v_color;
    if (v_params.x >= 0.0) {
        vec2 q = abs(v_uv) - v_params.xy + vec2(v_params.z);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_params.z;
        float aa = max(length(fwidth(v_uv)) * 0.7071, 0.0001);
        if (v_params.w > 0.0) c = mix(v_color2, v_color, clamp(0.5 - (d + v_params.w) / aa, 0.0, 1.0));
        c.a *= clamp(0.5 - d / aa, 0.0, 1.0);
    } else {
        float s = texture(u_atlas, v_uv).r;
        float w = max(fwidth(s) * 0.6, 0.0001);
        float fill = smoothstep(v_params.y - w, v_params.y + w, s);
        if (v_params.z < v_params.y) {
            c = mix(v_color2, v_color, fill);
            c.a *= smoothstep(v_params.z - w, v_params.z + w, s);
        } else {
            c.a *= fill;
        }
    }
    if (c.a <= 0.002) discard;
    o_color = c;
}
)";

}  // namespace cw::gl::shaders
