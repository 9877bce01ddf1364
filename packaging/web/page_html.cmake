# Writes the page (IN, configured into OUT) with its style sheets and the program's script inside, so that
# nothing but the WebAssembly is asked for before the title screen: FACE and STYLE are style sheets,
# PROGRAM the program's script (Emscripten's, defining the factory the start-up script calls).
file(READ ${FACE} PARUKEMU2_FACE_CSS)
file(READ ${STYLE} PARUKEMU2_PAGE_CSS)
file(READ ${PROGRAM} PARUKEMU2_PROGRAM_JS)
# Inside a script element the parser ends the script at "</script" and treats "<!--" specially; written as
# "<\/" they mean the same to JavaScript.
string(REPLACE "</" "<\\/" PARUKEMU2_PROGRAM_JS "${PARUKEMU2_PROGRAM_JS}")
string(FIND "${PARUKEMU2_PROGRAM_JS}" "<!--" comment_open)
if(NOT comment_open EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} holds \"<!--\", which a script inside the page may not")
endif()
configure_file(${IN} ${OUT} @ONLY)
