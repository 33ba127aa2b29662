// Repeats a whole texture sideways along a rectangle that is wider than it, whatever its size.
precision highp float;
uniform sampler2D u_texture;
varying vec2 v_texcoord;
varying vec4 v_color;

void main() {
  gl_FragColor = texture2D(u_texture, vec2(fract(v_texcoord.x), v_texcoord.y)) * v_color;
}
