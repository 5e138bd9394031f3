# The page in build-web/site/: the program (hueville.js, hueville.wasm), the assets packed once into
# hueville.data with their loader hueville-data.js (all but the music, which the page fetches after
# the first screen), the page itself, the web app manifest, the service worker and the icons.
#
# The build with threads (HUEVILLE_WEB_THREADS) makes only its program, hueville-threads.js with
# its .wasm and .worker.js, in its own site/; scripts/build-web puts it beside the other, and the
# page loads it where it is cross-origin isolated. Both programs read the same hueville.data.
set(HUEVILLE_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB BROWSER_SOURCES CONFIGURE_DEPENDS src/app/browser/*.cpp)
add_executable(hueville ${BROWSER_SOURCES})
target_link_libraries(hueville PRIVATE hueville_app)
hueville_warnings(hueville)
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(program hueville)
if(HUEVILLE_WEB_THREADS)
  set(program hueville-threads)
endif()
set_target_properties(hueville PROPERTIES OUTPUT_NAME ${program} SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${HUEVILLE_SITE})
set_property(TARGET hueville APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
target_link_options(hueville PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=48MB -sMAXIMUM_MEMORY=1GB
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sFULL_ES2=0
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  # What SDL's audio on Web Audio calls into (a file: the names begin with a dollar sign).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_hv_page_hidden,_hv_page_back,_hv_page_resized,_hv_page_assets_arrived,_hv_page_run_script]
  # ccall for the page; the rest for the assets' loader (hueville-data.js).
  -sEXPORTED_RUNTIME_METHODS=[ccall,FS_createPath,FS_createDataFile,FS_createPreloadedFile,addRunDependency,removeRunDependency]
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)
set(program_files ${program}.js ${program}.wasm)
if(HUEVILLE_WEB_THREADS)
  # The job queue's workers (up to four) are started with the page, so none waits for its worker
  # to load; a worker given up at its deadline is replaced by a new one.
  target_link_options(hueville PRIVATE -sENVIRONMENT=web,worker -sPTHREAD_POOL_SIZE=4 -sPTHREAD_POOL_SIZE_STRICT=0
    -Wno-pthreads-mem-growth)
  list(APPEND program_files ${program}.worker.js)
else()
  target_link_options(hueville PRIVATE -sENVIRONMENT=web)
endif()

# Precompressed copies for servers that send them as they are (nginx's gzip_static).
add_custom_command(TARGET hueville POST_BUILD
  COMMAND gzip -9 -k -f ${program_files}
  WORKING_DIRECTORY ${HUEVILLE_SITE} VERBATIM)

if(HUEVILLE_WEB_THREADS)
  return()
endif()

# The assets, packed once for both programs, beside the assets the catalogues and the cut fonts
# (where an installed game has them, app/asset_location.h).
file(GLOB_RECURSE HUEVILLE_PACKED_ASSETS CONFIGURE_DEPENDS assets/*)
add_custom_command(OUTPUT ${HUEVILLE_SITE}/hueville.data ${HUEVILLE_SITE}/hueville-data.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HUEVILLE_SITE}
  COMMAND ${Python3_EXECUTABLE} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${HUEVILLE_SITE}/hueville.data
    --preload ${CMAKE_SOURCE_DIR}/assets@/assets ${HUEVILLE_GENERATED_DIR}/locale@/assets/locale
      ${HUEVILLE_GENERATED_DIR}/fonts@/assets/fonts
    --exclude */music/*.wav */catalogue/* */icons/*
    --js-output=${HUEVILLE_SITE}/hueville-data.js --no-node
  COMMAND gzip -9 -k -f hueville.data hueville-data.js
  WORKING_DIRECTORY ${HUEVILLE_SITE}
  DEPENDS ${HUEVILLE_PACKED_ASSETS} ${generated_files}
  COMMENT "Packing the page's assets"
  VERBATIM)
add_custom_target(hueville_site_data ALL DEPENDS ${HUEVILLE_SITE}/hueville.data)
add_dependencies(hueville hueville_site_data)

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
