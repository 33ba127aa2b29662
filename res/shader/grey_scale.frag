// Draws a picture in its own brightness only, for what cannot be used yet.
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texcoord;
varying vec4 v_color;

void main() {
  vec4 texel = texture2D(u_texture, v_texcoord) * v_color;
  float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(vec3(grey), texel.a);
}
