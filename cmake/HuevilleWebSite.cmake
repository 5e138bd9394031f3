# The page: the program (hueville.js, hueville.wasm), its assets packed into hueville.data (all
# but the music, which the page fetches after the first screen), the page itself, the web app
# manifest, the service worker and the icons, all in build-web/site/.
set(HUEVILLE_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB BROWSER_SOURCES CONFIGURE_DEPENDS src/app/browser/*.cpp)
add_executable(hueville ${BROWSER_SOURCES})
target_link_libraries(hueville PRIVATE hueville_app)
hueville_warnings(hueville)
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_target_properties(hueville PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${HUEVILLE_SITE})
file(GLOB_RECURSE HUEVILLE_PACKED_ASSETS CONFIGURE_DEPENDS assets/*)
set_property(TARGET hueville APPEND PROPERTY LINK_DEPENDS ${HUEVILLE_PACKED_ASSETS} ${generated_files}
  ${CMAKE_SOURCE_DIR}/web/pre.js ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/index.html)
target_link_options(hueville PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=48MB -sMAXIMUM_MEMORY=1GB
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sFULL_ES2=0
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  # What SDL's audio on Web Audio calls into (a file: the names begin with a dollar sign).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_hv_page_hidden,_hv_page_back,_hv_page_resized,_hv_page_assets_arrived,_hv_page_run_script]
  -sEXPORTED_RUNTIME_METHODS=[ccall]
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  # Beside the assets, as an installed game has them (app/asset_location.h).
  "SHELL:--preload-file ${HUEVILLE_GENERATED_DIR}/locale@/assets/locale"
  "SHELL:--preload-file ${HUEVILLE_GENERATED_DIR}/fonts@/assets/fonts"
  "SHELL:--exclude-file */music/*.wav" "SHELL:--exclude-file */catalogue/*" "SHELL:--exclude-file */icons/*")

# Precompressed copies for servers that send them as they are (nginx's gzip_static).
add_custom_command(TARGET hueville POST_BUILD
  COMMAND gzip -9 -k -f hueville.js hueville.wasm hueville.data
  WORKING_DIRECTORY ${HUEVILLE_SITE} VERBATIM)

# The page's own files, the music and the icons the manifest names, beside the program.
foreach(f index.html manifest.webmanifest)
  configure_file(web/${f} ${HUEVILLE_SITE}/${f} COPYONLY)
endforeach()
# The service worker's cache is named after what it keeps, so an update replaces the cached copy.
add_custom_command(TARGET hueville POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${HUEVILLE_SITE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
    -P ${CMAKE_SOURCE_DIR}/cmake/HuevilleServiceWorker.cmake VERBATIM)
file(GLOB music_files CONFIGURE_DEPENDS assets/music/*.wav)
file(COPY ${music_files} DESTINATION ${HUEVILLE_SITE}/music)
foreach(size 192 512)
  file(GLOB icon assets/icons/hicolor/${size}x${size}/apps/*.png)
  configure_file(${icon} ${HUEVILLE_SITE}/icons/icon-${size}.png COPYONLY)
endforeach()
