# The game for browsers, built with emscripten by scripts/web: one program of the engine, game and
# app sources, with the browser's backends (src/platform/web) in place of the desktop's SDL/EGL
# ones, Bullet and SQLite from CRASHWAVE_WEB_DEPS, and the content (and the font) preloaded.
set(CRASHWAVE_WEB_DEPS "" CACHE PATH "Bullet, SQLite and header links built for emscripten by scripts/web")
if(NOT EXISTS "${CRASHWAVE_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "CRASHWAVE_WEB_DEPS (${CRASHWAVE_WEB_DEPS}) has no emscripten Bullet: build with scripts/web")
endif()

# C++ exceptions carry content errors to their message, as on the desktop.
add_compile_options(-Wall -Wextra -fexceptions -Wno-deprecated-experimental-coroutine -Wno-potentially-evaluated-expression)
add_link_options(-fexceptions)

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp src/game/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "/(SDL|EGL)[^/]*\\.cpp$|/render/(Window|GLContext)\\.cpp$")
file(GLOB APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)

add_subdirectory(tools)
# Runs under node at build time, on the real files; compiled at once (node has fetch, but not for files).
target_link_options(soundgen PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0)
add_custom_target(content ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content
  COMMENT "Copying content")
add_dependencies(content generated_audio)

add_executable(crashwave ${WEB_SOURCES} ${APP_SOURCES})
add_dependencies(crashwave content)
target_include_directories(crashwave PRIVATE src)
target_include_directories(crashwave SYSTEM PRIVATE ${CRASHWAVE_WEB_DEPS}/include ${CRASHWAVE_WEB_DEPS}/include/bullet)
target_compile_definitions(crashwave PRIVATE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
foreach(lib BulletDynamics BulletCollision LinearMath sqlite3)
  target_link_libraries(crashwave PRIVATE ${CRASHWAVE_WEB_DEPS}/lib/lib${lib}.a)
endforeach()
set(font_dir /usr/share/fonts/truetype/dejavu)
target_link_options(crashwave PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -lopenal -lidbfs.js -sEXIT_RUNTIME=0
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/content@/content"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
