# The Win32 backend's own tests, included by tests/CMakeLists.txt (paths from tests/).

# A test program of the Win32 backend's own: it sees the backend's headers and Windows' own.
function(parukemu2_win32_test name)
  add_executable(${name} ${ARGN} support/test_main.cpp)
  target_link_libraries(${name} PRIVATE test_support user32 gdi32 winmm imm32)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/window/common ${PROJECT_SOURCE_DIR}/window/win32)
  target_compile_definitions(${name} PRIVATE UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
endfunction()

# The Win32 backend's own facts: window styles and sizes at several densities, the timer, the box.
parukemu2_win32_test(win32_window_test win32/win32_window_test.cpp)
foreach(dpi 96 120 144 192)
  gtest_discover_tests(win32_window_test NO_PRETTY_VALUES ${discovery} TEST_SUFFIX "@${dpi}dpi"
                       PROPERTIES ENVIRONMENT PARUKEMU2_WINE_DPI=${dpi} TIMEOUT 120 DISCOVERY_TIMEOUT 60)
endforeach()

# The program outside the game: its face, its input method, its command line.
parukemu2_win32_test(win32_program_test win32/program_test.cpp)
target_include_directories(win32_program_test PRIVATE ${CMAKE_BINARY_DIR}/app)  # the program's table of keys
gtest_discover_tests(win32_program_test NO_PRETTY_VALUES ${discovery} PROPERTIES TIMEOUT 120 DISCOVERY_TIMEOUT 60)

# A stand-in for ＭＳ Ｐゴシック, by its English name: the program's own face, named so.
set(shipped ${CMAKE_BINARY_DIR}/window/win32/parukemu2-gothic.ttf)
set(stand_in ${CMAKE_CURRENT_BINARY_DIR}/ms-pgothic-stand-in.ttf)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${stand_in}
  COMMAND Python3::Interpreter ${PARUKEMU2_FACE_TOOLS}/make_face.py ${shipped} "MS PGothic" ${stand_in}
  DEPENDS ${shipped} VERBATIM)
parukemu2_win32_test(win32_face_choice_test win32/face_choice_test.cpp ${stand_in})
target_compile_definitions(win32_face_choice_test PRIVATE PARUKEMU2_STAND_IN="Z:${stand_in}")
gtest_discover_tests(win32_face_choice_test NO_PRETTY_VALUES ${discovery} PROPERTIES TIMEOUT 60 DISCOVERY_TIMEOUT 60)

add_executable(wine_desktop_keeper WIN32 wine/desktop_keeper.cpp)
target_link_libraries(wine_desktop_keeper PRIVATE user32)
add_executable(window_texts wine/window_texts.cpp)
target_link_options(window_texts PRIVATE -municode)
target_link_libraries(window_texts PRIVATE user32)

# The real program under Wine, driven as a player would by the Linux build's real-window tests, under
# openbox. Left out: what Wine does in Windows' place (keys under a Cyrillic layout, which Wine's mapping
# of the X keyboard garbles; another X client destroying a window of Wine's), what Windows' modal rule
# forbids (closing a window whose box is open: the box has its own close), and the toolkit's own scaling
# and memory checks.
# The test programs' emulator, over a runner of its own: no Wine.
add_test(NAME test_programs_emulator COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wine/run_test_program_test.sh)
# The installer and uninstaller, after the target windows_packages.
add_test(NAME installer_round_trip COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wine/install_round_trip.sh ${CMAKE_BINARY_DIR})
set_tests_properties(installer_round_trip PROPERTIES RUN_SERIAL TRUE TIMEOUT 180)
# The packages' files as Windows shows them, read on the build's host (Debian's Python, which has pefile).
find_program(PARUKEMU2_HOST_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_test(NAME windows_package_facts COMMAND ${PARUKEMU2_HOST_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/wine/package_facts.py
         ${PROJECT_SOURCE_DIR}/resources/parukemu2.ico $<TARGET_FILE:parukemu2>
         ${CMAKE_BINARY_DIR}/parukemu2-${PROJECT_VERSION}-windows-x64.zip
         ${CMAKE_BINARY_DIR}/parukemu2-${PROJECT_VERSION}-setup.exe)
# A window that cannot be made is said so and ends the program with a failure, not a program that
# waits unseen for ever: Wine with no display to draw on makes none.
add_test(NAME NoWindowEndsWithAFailure COMMAND sh -c "unset DISPLAY; timeout 30 \"$0\" \"$1\"; test $? -eq 1"
         ${CMAKE_BINARY_DIR}/wine-run $<TARGET_FILE:parukemu2>)
set_tests_properties(NoWindowEndsWithAFailure PROPERTIES TIMEOUT 60)

set(PARUKEMU2_HOST_TESTS "" CACHE PATH "The Linux build's tests folder, whose real_window_test drives the Windows program")
if(PARUKEMU2_HOST_TESTS)
  foreach(test OpensCentredFixedAndNamedWithItsIcon StaysWhereItIsMoved TitleScreenAndHelpScreen
               PlayFallsMovesSwapsAndDrops AGameToItsEndAndTheNext
               RegressionXHeldThroughTheBoxClosedWithTheMouseStartsNoGame NotInFront
               AKeyReleasedWhileTheFocusWasAwayAMomentIsReleased TheBoxStaysWithItsGame
               RegressionTheFirstReturnAfterComingBackClosesTheBox RegressionABoxDraggedAsideStaysThere
               ClosingMidFallEndsCleanlyAndWritesNoFile)
    add_test(NAME RealWindow.${test}@wine COMMAND ${PARUKEMU2_HOST_TESTS}/real_window_test --gtest_filter=RealWindow.${test})
    set_tests_properties(RealWindow.${test}@wine PROPERTIES RUN_SERIAL TRUE TIMEOUT 180 LABELS real_window
      ENVIRONMENT "PARUKEMU2_TEST_PROGRAM=$<TARGET_FILE:parukemu2>;PARUKEMU2_TEST_WRAPPER=${CMAKE_BINARY_DIR}/wine-run;PARUKEMU2_TEST_WM=openbox")
  endforeach()
endif()
