# Writes the page (IN, configured into OUT) with its style sheets and the program's script inside, so that
# nothing but the WebAssembly is asked for before the title screen: FACE and STYLE are style sheets,
# PROGRAM the program's script (Emscripten's, defining the factory the start-up script calls), EARLY the
# head's first script. The WebAssembly (WASM) goes beside the page under a name made from its contents,
# so that no cache anywhere can pair the page with another release's program.
file(SHA256 ${WASM} program_hash)
string(SUBSTRING ${program_hash} 0 16 program_hash)
get_filename_component(page ${OUT} DIRECTORY)
file(GLOB stale ${page}/parukemu2-*.wasm ${page}/parukemu2.wasm)
if(stale)
  file(REMOVE ${stale})
endif()
set(PARUKEMU2_PROGRAM_FILE parukemu2-${program_hash}.wasm)
file(COPY_FILE ${WASM} ${page}/${PARUKEMU2_PROGRAM_FILE})
file(READ ${EARLY} early)
string(CONFIGURE "${early}" PARUKEMU2_EARLY_JS @ONLY)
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
