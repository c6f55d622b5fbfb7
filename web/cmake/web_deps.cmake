# The web build's libraries: SDL2, SDL2_image, SDL2_mixer, zlib and pugixml as scripts/web-deps.sh
# built them for emscripten, under the targets the native build gets from pkg-config and CMake's
# own find modules, so the engine's CMakeLists need not know which it has. Linked by path: a
# -lSDL2_mixer flag sends emcc to its network ports, which are frozen here.
if(NOT SPARKLE_WEB_PREFIX OR NOT EXISTS ${SPARKLE_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "SPARKLE_WEB_PREFIX must name scripts/web-deps.sh's prefix (run scripts/build-web.sh)")
endif()
set(p ${SPARKLE_WEB_PREFIX})

add_library(PkgConfig::SPARKLE_SDL INTERFACE IMPORTED)
set_target_properties(PkgConfig::SPARKLE_SDL PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${p}/include/SDL2;${p}/include"
  INTERFACE_LINK_LIBRARIES "${p}/lib/libSDL2_mixer.a;${p}/lib/libSDL2_image.a;${p}/lib/libSDL2.a")
add_library(pugixml::pugixml INTERFACE IMPORTED)
set_target_properties(pugixml::pugixml PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${p}/include" INTERFACE_LINK_LIBRARIES "${p}/lib/libpugixml.a")
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${p}/include" INTERFACE_LINK_LIBRARIES "${p}/lib/libz.a")

# The bridge is compiled against the JDK's jni.h on every platform but Android (only its headers:
# no VM is linked). The cross toolchain's find rules hide the JDK, so it is named here.
find_program(SPARKLE_JAVAC javac NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(REAL_PATH ${SPARKLE_JAVAC} javac_real)
get_filename_component(jdk_home ${javac_real} DIRECTORY)
get_filename_component(jdk_home ${jdk_home} DIRECTORY)
set(JAVA_INCLUDE_PATH ${jdk_home}/include CACHE PATH "")
set(JAVA_INCLUDE_PATH2 ${jdk_home}/include/linux CACHE PATH "")
set(JAVA_AWT_INCLUDE_PATH ${jdk_home}/include CACHE PATH "")
set(JAVA_JVM_LIBRARY ${jdk_home}/lib/server/libjvm.so CACHE FILEPATH "")
set(JAVA_AWT_LIBRARY ${jdk_home}/lib/libjawt.so CACHE FILEPATH "")
