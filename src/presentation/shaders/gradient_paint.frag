#version 440
// The coverage (alpha) of `source` painted with a horizontal gradient from
// startColor at the left edge to endColor at `gradientEnd` (a fraction of
// the item's width); past it, endColor. Colours arrive premultiplied.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 startColor;
    vec4 endColor;
    float gradientEnd;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    float coverage = texture(source, qt_TexCoord0).a;
    float t = clamp(qt_TexCoord0.x / max(gradientEnd, 0.0001), 0.0, 1.0);
    fragColor = mix(startColor, endColor, t) * coverage * qt_Opacity;
}
