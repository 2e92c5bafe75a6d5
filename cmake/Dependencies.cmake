# All third-party libraries come from Debian packages (scripts/setup installs them).
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
if(ROTWAVE_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Debian's Bullet config package is broken; CMake's own FindBullet works.
find_package(Bullet REQUIRED)
add_library(rotwave_bullet INTERFACE)
target_include_directories(rotwave_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(rotwave_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ship no CMake config.
find_path(RECAST_INCLUDE_DIR recastnavigation/DetourCrowd.h REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(rotwave_recast INTERFACE)
target_include_directories(rotwave_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(rotwave_recast INTERFACE
  ${RECAST_DetourTileCache_LIBRARY} ${RECAST_DetourCrowd_LIBRARY}
  ${RECAST_Detour_LIBRARY} ${RECAST_Recast_LIBRARY})

# The window (`rotwave window`) is built only when its libraries are found; the headless
# program and the tests need none of them. Dear ImGui's Debian package ships its SDL2 and
# OpenGL 3 backends as sources under its documentation folder.
find_package(PkgConfig)
set(ROTWAVE_WINDOW OFF)
if(PkgConfig_FOUND)
  pkg_check_modules(ROTWAVE_SDL2 QUIET IMPORTED_TARGET sdl2)
  pkg_check_modules(ROTWAVE_EPOXY QUIET IMPORTED_TARGET epoxy)
  pkg_check_modules(ROTWAVE_IMGUI QUIET IMPORTED_TARGET imgui)
  pkg_check_modules(ROTWAVE_STB QUIET IMPORTED_TARGET stb)
endif()
find_path(ROTWAVE_IMGUI_BACKENDS imgui_impl_opengl3.cpp PATHS /usr/share/doc/libimgui-dev/examples/backends NO_DEFAULT_PATH)
find_file(ROTWAVE_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
if(ROTWAVE_SDL2_FOUND AND ROTWAVE_EPOXY_FOUND AND ROTWAVE_IMGUI_FOUND AND ROTWAVE_STB_FOUND AND ROTWAVE_IMGUI_BACKENDS)
  set(ROTWAVE_WINDOW ON)
  message(STATUS "rotwave window: on")
else()
  message(STATUS "rotwave window: off (needs SDL2, libepoxy, Dear ImGui and stb; see scripts/setup)")
endif()
