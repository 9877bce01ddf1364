# The face a platform without ＭＳ Ｐゴシック draws in: IPA P Gothic cut by hb-subset to the characters the
# game may draw (its texts, the captions and printable ASCII) and named anew, as the IPA Font Licence asks
# of a derived font; and that licence's text as IPA publishes it.
set(PARUKEMU2_IPA_FONT /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf CACHE FILEPATH "IPA P Gothic, which the shipped face is cut from")
set(PARUKEMU2_IPA_COPYRIGHT /usr/share/doc/fonts-ipafont-gothic/copyright CACHE FILEPATH "Its licence, in Debian's copyright file")
set(PARUKEMU2_FACE_TOOLS ${CMAKE_CURRENT_LIST_DIR}/../packaging/face)

# parukemu2_shipped_face(OUT_TTF [HINTED] [CSS OUT.css LOCAL_FACE...]): the face at OUT_TTF; HINTED keeps
# its hinting (Windows' GDI uses it at the game's sizes, browsers leave it aside); CSS also writes a style
# sheet with the face inside, behind the device's own faces named.
function(parukemu2_shipped_face out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "HINTED" "" "CSS")
  find_program(PARUKEMU2_HB_SUBSET hb-subset REQUIRED)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  file(GLOB game_texts ${PROJECT_SOURCE_DIR}/game/src/*.cpp ${PROJECT_SOURCE_DIR}/game/include/game/*.h
       ${PROJECT_SOURCE_DIR}/window/include/window/*.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${game_texts})
  set(characters "${PARUKEMU2_CAPTION}${PARUKEMU2_HELP_CAPTION}${PARUKEMU2_BACK_CAPTION}")
  foreach(code RANGE 32 126)
    string(ASCII ${code} character)
    string(APPEND characters "${character}")
  endforeach()
  foreach(file IN LISTS game_texts)
    file(READ ${file} text)
    string(APPEND characters "${text}")
  endforeach()
  get_filename_component(name ${out} NAME_WE)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name})
  file(WRITE ${work}/characters.txt "${characters}")

  set(hinting --no-hinting)
  if(arg_HINTED)
    set(hinting "")
  endif()
  set(outputs ${out})
  set(css_arguments "")
  if(arg_CSS)
    list(GET arg_CSS 0 css)
    list(APPEND outputs ${css})
    set(css_arguments ${arg_CSS})
  endif()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${PARUKEMU2_HB_SUBSET} ${hinting} --drop-tables+=GSUB,GPOS,GDEF,vhea,vmtx,VORG
            --text-file=${work}/characters.txt --output-file=${work}/subset.ttf ${PARUKEMU2_IPA_FONT}
    COMMAND Python3::Interpreter ${PARUKEMU2_FACE_TOOLS}/make_face.py ${work}/subset.ttf
            "${PARUKEMU2_SHIPPED_FACE}" ${out} ${css_arguments}
    DEPENDS ${work}/characters.txt ${PARUKEMU2_FACE_TOOLS}/make_face.py ${PARUKEMU2_IPA_FONT}
    COMMENT "Cutting the shipped face from IPA P Gothic" VERBATIM)
endfunction()

# parukemu2_ipa_licence(OUT [CRLF]): the IPA Font License Agreement's text, as IPA wrote it.
function(parukemu2_ipa_licence out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "CRLF" "" "")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(newline "")
  if(arg_CRLF)
    set(newline crlf)
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND Python3::Interpreter ${PARUKEMU2_FACE_TOOLS}/licence_text.py ${PARUKEMU2_IPA_COPYRIGHT} IPA-1 ${out} ${newline}
    DEPENDS ${PARUKEMU2_FACE_TOOLS}/licence_text.py ${PARUKEMU2_IPA_COPYRIGHT} VERBATIM)
endfunction()
