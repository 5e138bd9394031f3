# cmake -DSITE=DIR -DTEMPLATE=web/sw.js -P cmake/HuevilleServiceWorker.cmake
# Writes SITE/sw.js with its cache named after the program and assets it keeps, so a new build is
# a new cache and replaces the old copy on the next visit, while an unchanged one keeps it.
# Both programs where the one with threads is there (scripts/build-web runs this again once it is).
file(GLOB programs RELATIVE ${SITE} ${SITE}/hueville*.js ${SITE}/hueville*.wasm)
list(SORT programs)
set(content "")
foreach(file ${programs} hueville.data index.html manifest.webmanifest)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND content "${hash}")
endforeach()
string(SHA256 HUEVILLE_BUILD_ID "${content}")
string(SUBSTRING "${HUEVILLE_BUILD_ID}" 0 16 HUEVILLE_BUILD_ID)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
