# The libraries of a library-only build (VEXORINE_LIBRARY_ONLY, and every Android build), as
# CMake targets and never through pkg-config. Each is taken as the caller made it, when the
# target exists already (an NDK build adds SDL's, SDL_image's, SDL_mixer's and libzip's source
# trees with add_subdirectory before this project), else from the installed CMake package
# (find_package(... CONFIG), as Debian's multiarch packages give them to the arm64 cross build).
#   SDL2::SDL2  SDL2_image::SDL2_image  SDL2_mixer::SDL2_mixer  libzip::zip
#   nlohmann_json::nlohmann_json  pugixml::pugixml
function(vexorine_require target package)
  if(NOT TARGET ${target})
    find_package(${package} ${ARGN} REQUIRED CONFIG)
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "${package} gave no ${target} target: make one (an ALIAS of what its build made) before this project")
  endif()
endfunction()

vexorine_require(SDL2::SDL2 SDL2)
vexorine_require(SDL2_image::SDL2_image SDL2_image)
vexorine_require(SDL2_mixer::SDL2_mixer SDL2_mixer)
vexorine_require(libzip::zip libzip)
vexorine_require(nlohmann_json::nlohmann_json nlohmann_json 3)
vexorine_require(pugixml::pugixml pugixml)
set(VEXORINE_SDL_LIBRARIES SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer)

# GLES 2 for the renderer that draws on the host's context: the NDK's libGLESv2 on Android, the
# toolchain's own elsewhere (Debian's libgles-dev for the cross build).
if(NOT TARGET vexorine_gles2)
  find_library(VEXORINE_GLESV2_LIBRARY GLESv2 REQUIRED)
  add_library(vexorine_gles2 INTERFACE IMPORTED)
  set_target_properties(vexorine_gles2 PROPERTIES INTERFACE_LINK_LIBRARIES ${VEXORINE_GLESV2_LIBRARY})
endif()
set(VEXORINE_GLES_LIBRARIES vexorine_gles2)
