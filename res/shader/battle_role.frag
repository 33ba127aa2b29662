// A role's colour is light that is added to its picture: black leaves it as it is, white is a full flash.
precision mediump float;
uniform sampler2D u_texture;
varying highp vec2 v_texcoord;
varying vec3 v_flash;
varying float v_opacity;

void main() {
  vec4 pixel = texture2D(u_texture, v_texcoord);
  gl_FragColor = vec4(pixel.rgb + v_flash, pixel.a * v_opacity);
}
