# Writes the service worker from IN into PAGE: FILES (in PAGE; the page as index.html) with their contents'
# hashes, and a release name made from them all. The program's file is found by its pattern, as its name
# carries its own hash.
file(GLOB program RELATIVE ${PAGE} ${PAGE}/parukemu2-*.wasm)
list(LENGTH program programs)
if(NOT programs EQUAL 1)
  message(FATAL_ERROR "${PAGE} holds ${programs} programs (${program}), not one")
endif()
string(REPLACE "," ";" FILES "${FILES}")  # the tests' way of passing the list
set(hashes "")
set(entries "")
foreach(file IN LISTS FILES program)
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND hashes "${hash}")
  set(name ${file})
  if(file STREQUAL "index.html")
    set(name "./")  # the page as its folder's address names it
  endif()
  list(APPEND entries "\"${name}\": \"${hash}\"")
endforeach()
string(SHA256 PARUKEMU2_PAGE_HASH "${hashes}")
string(SUBSTRING ${PARUKEMU2_PAGE_HASH} 0 16 PARUKEMU2_PAGE_HASH)
list(JOIN entries ", " PARUKEMU2_PAGE_FILES)
configure_file(${IN} ${PAGE}/sw.js @ONLY)
