# The game for browsers, built with emscripten by scripts/web: the engine with the browser's
# backends (src/platform/web) in place of the desktop's SDL/EGL ones, Bullet and SQLite from
# CRASHWAVE_WEB_DEPS, the game and app in one program, the content (and the font) preloaded.
# The build-time tools run under node.
set(CRASHWAVE_WEB_DEPS "" CACHE PATH "Bullet, SQLite and header links built for emscripten by scripts/web")
if(NOT EXISTS "${CRASHWAVE_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "CRASHWAVE_WEB_DEPS (${CRASHWAVE_WEB_DEPS}) has no emscripten Bullet: build with scripts/web")
endif()

# C++ exceptions carry content errors to their message, as on the desktop.
add_compile_options(-Wall -Wextra -fexceptions -Wno-deprecated-experimental-coroutine -Wno-potentially-evaluated-expression)
add_link_options(-fexceptions)

file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/(SDL|EGL)[^/]*\\.cpp$|/render/(Window|GLContext)\\.cpp$")
add_library(platform STATIC ${PLATFORM_SOURCES})
target_include_directories(platform PUBLIC src)
target_include_directories(platform SYSTEM PUBLIC ${CRASHWAVE_WEB_DEPS}/include ${CRASHWAVE_WEB_DEPS}/include/bullet)
target_compile_definitions(platform PUBLIC GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
foreach(lib BulletDynamics BulletCollision LinearMath sqlite3)
  target_link_libraries(platform PUBLIC ${CRASHWAVE_WEB_DEPS}/lib/lib${lib}.a)
endforeach()

# The tools link engine areas by name; here every area is the one library.
add_library(cw_render ALIAS platform)
add_subdirectory(tools)
foreach(tool soundgen fontbake)
  # On the real files; compiled at once (node has fetch, but not for files).
  target_link_options(${tool} PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1)
endforeach()
add_custom_target(content ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content
  COMMENT "Copying content")
add_dependencies(content generated_audio generated_font)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS src/game/*.cpp)
file(GLOB APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
add_executable(crashwave ${GAME_SOURCES} ${APP_SOURCES})
add_dependencies(crashwave content)
# Types register explicitly (the host's RegisterXTypes, main's RegisterGameTypes).
target_link_libraries(crashwave PRIVATE platform)
# The page's content is preloaded beside the program; there is no installed layout.
target_compile_definitions(crashwave PRIVATE CRASHWAVE_INSTALLED_CONTENT="content")
set(font_dir /usr/share/fonts/truetype/dejavu)
target_link_options(crashwave PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -lopenal -lidbfs.js -sEXIT_RUNTIME=0
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/content@/content"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
