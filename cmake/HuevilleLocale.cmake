# The message catalogues and the fonts they need, made at build time into HUEVILLE_GENERATED_DIR:
#   hueville.pot           the messages of src/ (xgettext), which every po/CODE.po translates
#   locale/CODE.mo         each translation compiled (msgfmt --check)
#   locale/languages.tsv   the languages shipped and their own names
#   fonts/                 Debian's Noto faces cut down to the characters of the catalogues
set(HUEVILLE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
find_program(XGETTEXT xgettext REQUIRED)
find_program(MSGFMT msgfmt REQUIRED)
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(HUEVILLE_NOTO_SANS /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf CACHE FILEPATH "Noto Sans Bold (fonts-noto-core)")
set(HUEVILLE_NOTO_CJK /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc CACHE FILEPATH "Noto Sans CJK Bold (fonts-noto-cjk)")

file(STRINGS ${CMAKE_SOURCE_DIR}/po/languages.tsv language_lines REGEX "^[a-zA-Z_]+\t")
set(HUEVILLE_LANGUAGES "")
foreach(line ${language_lines})
  string(REGEX REPLACE "\t.*" "" code "${line}")
  if(NOT code STREQUAL "en")
    list(APPEND HUEVILLE_LANGUAGES ${code})
  endif()
endforeach()

# Msg, MsgC, MsgN and MsgNC (engine/i18n/message.h) mark the texts.
file(GLOB_RECURSE message_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(SORT message_sources)
set(pot ${HUEVILLE_GENERATED_DIR}/hueville.pot)
add_custom_command(OUTPUT ${pot}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HUEVILLE_GENERATED_DIR}
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword= --keyword=Msg:1 --keyword=MsgC:1c,2
          --keyword=MsgN:1,2 --keyword=MsgNC:1c,2,3 --add-comments=TRANSLATORS: --package-name=Hueville
          --sort-by-file --omit-header -o ${pot} ${message_sources}
  DEPENDS ${message_sources}
  COMMENT "Extracting the game's messages"
  VERBATIM)

set(generated_files ${pot} ${HUEVILLE_GENERATED_DIR}/locale/languages.tsv)
add_custom_command(OUTPUT ${HUEVILLE_GENERATED_DIR}/locale/languages.tsv
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/po/languages.tsv ${HUEVILLE_GENERATED_DIR}/locale/languages.tsv
  DEPENDS ${CMAKE_SOURCE_DIR}/po/languages.tsv
  VERBATIM)
set(po_files "")
foreach(code ${HUEVILLE_LANGUAGES})
  set(mo ${HUEVILLE_GENERATED_DIR}/locale/${code}.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HUEVILLE_GENERATED_DIR}/locale
    COMMAND ${MSGFMT} --check -o ${mo} ${CMAKE_SOURCE_DIR}/po/${code}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${code}.po
    COMMENT "Compiling the ${code} catalogue"
    VERBATIM)
  list(APPEND generated_files ${mo})
  list(APPEND po_files ${CMAKE_SOURCE_DIR}/po/${code}.po)
endforeach()

set(font_outputs "")
foreach(font NotoSans-Bold-Subset.ttf NotoSansCJKjp-Bold-Subset.otf NotoSansCJKkr-Bold-Subset.otf NotoSansCJKsc-Bold-Subset.otf)
  list(APPEND font_outputs ${HUEVILLE_GENERATED_DIR}/fonts/${font})
endforeach()
add_custom_command(OUTPUT ${font_outputs}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/fonts/subset_fonts.py
          --po-dir ${CMAKE_SOURCE_DIR}/po --catalogue ${CMAKE_SOURCE_DIR}/assets/catalogue/catalogue.json
          --out ${HUEVILLE_GENERATED_DIR}/fonts --pyftsubset ${PYFTSUBSET}
          --noto-sans ${HUEVILLE_NOTO_SANS} --noto-cjk ${HUEVILLE_NOTO_CJK}
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-noto-core/copyright ${HUEVILLE_GENERATED_DIR}/fonts/Noto-LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-noto-cjk/copyright ${HUEVILLE_GENERATED_DIR}/fonts/NotoCJK-LICENSE.txt
  DEPENDS ${po_files} ${CMAKE_SOURCE_DIR}/po/languages.tsv ${CMAKE_SOURCE_DIR}/assets/catalogue/catalogue.json
          ${CMAKE_SOURCE_DIR}/tools/fonts/subset_fonts.py
  COMMENT "Cutting the Noto fonts down to the catalogues' characters"
  VERBATIM)
list(APPEND generated_files ${font_outputs})

add_custom_target(hueville_locale ALL DEPENDS ${generated_files})
# Beside the assets in both layouts (see the install rules of CMakeLists.txt).
install(DIRECTORY ${HUEVILLE_GENERATED_DIR}/locale ${HUEVILLE_GENERATED_DIR}/fonts
        DESTINATION ${CMAKE_INSTALL_DATADIR}/hueville COMPONENT prefix-layout)
install(DIRECTORY ${HUEVILLE_GENERATED_DIR}/locale ${HUEVILLE_GENERATED_DIR}/fonts
        DESTINATION ${CMAKE_INSTALL_DATADIR}/games/hueville COMPONENT debian EXCLUDE_FROM_ALL)
