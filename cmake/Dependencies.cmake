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
