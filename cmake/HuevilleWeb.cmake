# The browser build: the same sources and assets as the desktop game, compiled to WebAssembly by
# Debian's emscripten against the libraries of scripts/build-web-libs.
#
#   emcmake cmake -S . -B build-web -G Ninja -DHUEVILLE_WEB_LIBS=$(scripts/build-web-libs)
#
# (scripts/build-web does all of it.) The page, its code and its assets land in build-web/site/.
set(HUEVILLE_WEB_LIBS "" CACHE PATH "The prefix folder of scripts/build-web-libs")
if(NOT EXISTS "${HUEVILLE_WEB_LIBS}/lib/libSDL2.a" OR NOT EXISTS "${HUEVILLE_WEB_LIBS}/lib/libunibreak.a")
  message(FATAL_ERROR "HUEVILLE_WEB_LIBS must name the folder printed by scripts/build-web-libs")
endif()

# The page with threads (cross-origin isolated pages): every object with shared memory, the job
# queue's workers on emscripten's pthreads. Its libraries are scripts/build-web-libs --threads.
option(HUEVILLE_WEB_THREADS "Build the page's program with threads (pthreads)" OFF)
if(HUEVILLE_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()

# The game catches the JSON reader's exceptions (hostile catalogues, settings), so they are caught
# here too. Coroutines come from <experimental/coroutine> (engine/task/coroutine.h).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# nlohmann-json is headers only; the browser build takes Debian's copy without the rest of
# /usr/include, which holds the desktop's headers.
find_path(HUEVILLE_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(web_nlohmann ${CMAKE_BINARY_DIR}/nlohmann-include)
file(MAKE_DIRECTORY ${web_nlohmann})
file(CREATE_LINK ${HUEVILLE_NLOHMANN_DIR}/nlohmann ${web_nlohmann}/nlohmann SYMBOLIC)

set(L ${HUEVILLE_WEB_LIBS}/lib)
add_library(hueville_web_deps INTERFACE)
# The text libraries are called directly as on the desktop (shaping, glyphs, line breaks): their
# headers live in folders of their own, as pkg-config's harfbuzz and freetype2 name them.
target_include_directories(hueville_web_deps SYSTEM INTERFACE
  ${HUEVILLE_WEB_LIBS}/include/SDL2 ${HUEVILLE_WEB_LIBS}/include ${HUEVILLE_WEB_LIBS}/include/freetype2
  ${HUEVILLE_WEB_LIBS}/include/harfbuzz ${web_nlohmann})
# In link order: each after what uses it.
target_link_libraries(hueville_web_deps INTERFACE
  ${L}/libSDL2_mixer.a ${L}/libSDL2_ttf.a ${L}/libSDL2_image.a ${L}/libSDL2.a
  ${L}/libvorbisfile.a ${L}/libvorbis.a ${L}/libogg.a ${L}/libharfbuzz.a ${L}/libfreetype.a
  ${L}/libpng16.a ${L}/libjpeg.a ${L}/libz.a ${L}/libsqlite3.a ${L}/libgif.a ${L}/libexif.a
  ${L}/libunibreak.a)

# Desktop-only sources: curl's transfers, and what starts processes or reads the desktop's folders.
set(HUEVILLE_DESKTOP_ONLY
  ".*/src/engine/web/curl_handles\\.cpp$"
  ".*/src/engine/web/web_transfer\\.cpp$"
  ".*/src/engine/web/web_client\\.cpp$")
function(hueville_web_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
  foreach(pattern ${HUEVILLE_DESKTOP_ONLY})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

hueville_web_sources(ENGINE_SOURCES src/engine/*.cpp)
add_library(hueville_engine STATIC ${ENGINE_SOURCES})
target_include_directories(hueville_engine PUBLIC src)
target_link_libraries(hueville_engine PUBLIC hueville_web_deps)
hueville_warnings(hueville_engine)

hueville_web_sources(GAME_SOURCES src/game/*.cpp src/services/*.cpp)
add_library(hueville_game STATIC ${GAME_SOURCES})
target_link_libraries(hueville_game PUBLIC hueville_engine)
hueville_warnings(hueville_game)

hueville_web_sources(APP_SOURCES src/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/src/app/(main\\.cpp|browser/.*)$")
add_library(hueville_app STATIC ${APP_SOURCES})
target_link_libraries(hueville_app PUBLIC hueville_game)
# The message catalogues and the cut fonts, made as for the desktop and packed beside the assets
# (by the build without threads: both programs read its hueville.data).
if(NOT HUEVILLE_WEB_THREADS)
  include(GNUInstallDirs)
  include(cmake/HuevilleLocale.cmake)
  add_dependencies(hueville_app hueville_locale)
endif()
target_compile_definitions(hueville_app PUBLIC
  HUEVILLE_VERSION="${PROJECT_VERSION}"
  # The page's assets are packed into the code's file system under this folder.
  HUEVILLE_ASSET_DIR="/assets"
  HUEVILLE_ASSETS_FROM_BINARY="../share/hueville"
  HUEVILLE_DEBUG_TOOLS=0)
hueville_warnings(hueville_app)

include(cmake/HuevilleWebSite.cmake)
