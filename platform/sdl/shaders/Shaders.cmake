# The renderer's GLSL, compiled into whichever target builds GlShaders.cpp. A new shader file is
# a line here and a declaration in GlShaders.cpp.
include(${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake)

function(oatvale_embed_shaders target)
  set(dir ${CMAKE_SOURCE_DIR}/platform/sdl/shaders)
  oatvale_embed_file(${target} ${dir}/mesh.vert.glsl platform::shader_text::MeshVertex)
  oatvale_embed_file(${target} ${dir}/mesh.frag.glsl platform::shader_text::MeshFragment)
  oatvale_embed_file(${target} ${dir}/patch.vert.glsl platform::shader_text::PatchVertex)
  oatvale_embed_file(${target} ${dir}/patch.frag.glsl platform::shader_text::PatchFragment)
  oatvale_embed_file(${target} ${dir}/areas.vert.glsl platform::shader_text::AreasVertex)
  oatvale_embed_file(${target} ${dir}/edge.glsl platform::shader_text::Edge)
  oatvale_embed_file(${target} ${dir}/edge-mark.frag.glsl platform::shader_text::EdgeMarkFragment)
  oatvale_embed_file(${target} ${dir}/edge-filter.frag.glsl platform::shader_text::EdgeFilterFragment)
  oatvale_embed_file(${target} ${dir}/copy.frag.glsl platform::shader_text::CopyFragment)
  oatvale_embed_file(${target} ${dir}/ui.vert.glsl platform::shader_text::UiVertex)
  oatvale_embed_file(${target} ${dir}/ui.frag.glsl platform::shader_text::UiFragment)
endfunction()
