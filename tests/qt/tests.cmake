# The Qt backend's own tests and the Linux program's, included by tests/CMakeLists.txt (paths from tests/).

# The Qt backend's own facts: window flags, the toolkit's keys and layouts, faces, scales and screens.
parukemu2_test(qt_window_test qt/qt_window_test.cpp qt/qt_keys_test.cpp qt/fonts_test.cpp)
target_link_libraries(qt_window_test PRIVATE window_inspect_qt)
# Start-up on Linux: StartUp runs in child processes, before any toolkit object exists.
add_executable(start_up_test qt/start_up_test.cpp)
target_include_directories(start_up_test PRIVATE ${PROJECT_SOURCE_DIR}/window/qt/linux)
target_link_libraries(start_up_test PRIVATE window GTest::gtest_main)
gtest_discover_tests(start_up_test NO_PRETTY_VALUES PROPERTIES TIMEOUT 120 DISCOVERY_TIMEOUT 60)
parukemu2_test(icon_test qt/icon_test.cpp)
target_link_libraries(icon_test PRIVATE seven_segment_icon)
add_test(NAME web_icons COMMAND ${CMAKE_COMMAND} -DICON=$<TARGET_FILE:icon> -DXPM=${PROJECT_SOURCE_DIR}/resources/parukemu2.xpm
         -DWEB=${PROJECT_SOURCE_DIR}/packaging/web -DICO=${PROJECT_SOURCE_DIR}/resources/parukemu2.ico
         -DOUT=${CMAKE_CURRENT_BINARY_DIR}/web_icons
         -P ${CMAKE_CURRENT_SOURCE_DIR}/docs/web_icons.cmake)
parukemu2_scaled_test(high_density_test 2)
# Two screens side by side, of ratios 1 and 2.
add_executable(screen_change_test qt/screen_change_test.cpp support/test_main.cpp)
target_link_libraries(screen_change_test PRIVATE test_support window_inspect_qt)
gtest_discover_tests(screen_change_test NO_PRETTY_VALUES
                     PROPERTIES ENVIRONMENT "PARUKEMU2_TEST_SCREENS=${CMAKE_CURRENT_SOURCE_DIR}/support/two_screens.json"
                     TIMEOUT 300 DISCOVERY_TIMEOUT 60)
parukemu2_scaled_test(fractional_scale_test 0.25 0.33 0.5 0.75 0.9 1 1.1 1.25 1.5 1.75 2 3)

# Not a test: writes the README's pictures from real seeded games.
add_executable(render_pictures ${PROJECT_SOURCE_DIR}/tools/render_pictures.cpp)
target_link_libraries(render_pictures PRIVATE test_support window_inspect_qt)

# The real program on the desktops, and its package: they need the desktop test stack
# (scripts/install-deps test), which scripts/test switches on.
option(PARUKEMU2_DESKTOP_TESTS "Also build the tests of the real program: X11, Wayland, desktops, package" OFF)
if(NOT PARUKEMU2_DESKTOP_TESTS)
  message(STATUS "The tests of the real program (X11, Wayland, desktops, package) are off: "
                 "-DPARUKEMU2_DESKTOP_TESTS=ON turns them on")
  return()
endif()


# Pixels of screenshots, the real program as a child process, and the sessions it runs in.
add_library(test_pixels STATIC support/game_screen.cpp support/game_process.cpp support/title_bar.cpp
            support/child_process.cpp support/session.cpp)
target_include_directories(test_pixels PUBLIC support)
target_link_libraries(test_pixels PUBLIC Qt6::Gui game_facts)
add_executable(child_process_test support/child_process_test.cpp)
target_link_libraries(child_process_test PRIVATE test_pixels GTest::gtest_main)
gtest_discover_tests(child_process_test NO_PRETTY_VALUES PROPERTIES TIMEOUT 60)

# The real program under Xvfb, driven through XTEST. The packages are those of scripts/install-deps test.
if(NOT X11_FOUND OR NOT X11_Xtst_FOUND)
  message(FATAL_ERROR "The real-window tests need Xlib and XTEST (packages libx11-dev and libxtst-dev): "
                      "run scripts/install-deps test, or configure with -DPARUKEMU2_DESKTOP_TESTS=OFF")
endif()
add_executable(real_window_test real/real_window_test.cpp real/x_session.cpp)
target_link_libraries(real_window_test PRIVATE x_window test_pixels game_facts GTest::gtest_main)
target_compile_definitions(real_window_test PRIVATE
  PARUKEMU2_EXE="$<TARGET_FILE:parukemu2>"
  PARUKEMU2_ICON="${PROJECT_SOURCE_DIR}/resources/parukemu2.xpm"
  PARUKEMU2_VALGRIND_SUPPRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/valgrind/toolkit.supp")
add_dependencies(real_window_test parukemu2)
gtest_discover_tests(real_window_test NO_PRETTY_VALUES PROPERTIES RUN_SERIAL TRUE TIMEOUT 180 LABELS real_window)
# Again under a window manager that reparents and decorates, as desktops do.
gtest_discover_tests(real_window_test NO_PRETTY_VALUES TEST_SUFFIX "@openbox"
                     PROPERTIES RUN_SERIAL TRUE TIMEOUT 180 LABELS real_window ENVIRONMENT PARUKEMU2_TEST_WM=openbox)
# Placement under a window manager that neither reparents nor draws frames, and floats fixed-size windows.
gtest_discover_tests(real_window_test NO_PRETTY_VALUES TEST_SUFFIX "@dwm"
                     TEST_FILTER "RealWindow.OpensCentred*:RealWindow.StaysWhereItIsMoved:RealWindow.LargerThanTheScreen*"
                     PROPERTIES RUN_SERIAL TRUE TIMEOUT 180 LABELS real_window ENVIRONMENT PARUKEMU2_TEST_WM=dwm)
# KDE's and Xfce's window managers: where the window opens, its caption, the GAME OVER box over the game
# with its whole title, also at the densities where KDE's title font grows; the box kept with its game on
# both, and on Xfce's a box dragged aside.
# A discovered test's property takes one value: the density rides in the same variable, after an @.
foreach(desktop IN ITEMS kwin_x11@96 kwin_x11@100 kwin_x11@120 xfwm4@96)
  set(filter "RealWindow.OpensCentred*:RealWindow.AGameToItsEndAndTheNext:RealWindow.NotInFront")
  if(desktop STREQUAL "kwin_x11@96" OR desktop MATCHES "^xfwm4")
    string(APPEND filter ":RealWindow.TheBoxStaysWithItsGame")
  endif()
  if(desktop MATCHES "^xfwm4")
    string(APPEND filter ":RealWindow.RegressionABoxDraggedAsideStaysThere")
  endif()
  gtest_discover_tests(real_window_test NO_PRETTY_VALUES TEST_SUFFIX "@${desktop}dpi" TEST_FILTER "${filter}"
                       PROPERTIES RUN_SERIAL TRUE TIMEOUT 180 LABELS desktop ENVIRONMENT PARUKEMU2_TEST_WM=${desktop})
endforeach()

# The real program natively on Wayland, in a headless sway, driven by wtype.
add_executable(wayland_window_test wayland/wayland_window_test.cpp wayland/sway_session.cpp)
target_link_libraries(wayland_window_test PRIVATE test_pixels game_facts Qt6::Gui GTest::gtest_main)
target_compile_definitions(wayland_window_test PRIVATE PARUKEMU2_EXE="$<TARGET_FILE:parukemu2>")
add_dependencies(wayland_window_test parukemu2)
gtest_discover_tests(wayland_window_test NO_PRETTY_VALUES PROPERTIES RUN_SERIAL TRUE TIMEOUT 180 LABELS real_window)

# The installed files and the Debian package.
add_test(NAME install_and_package
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check_install.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
set_tests_properties(install_and_package PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)

# The real program on GNOME Shell and on KDE's KWin, each headless on its own compositor with XWayland.
enable_language(C)  # the protocol code wayland-scanner writes
find_program(WAYLAND_SCANNER wayland-scanner)
find_package(PlasmaWaylandProtocols QUIET)
if(NOT WAYLAND_SCANNER OR NOT PlasmaWaylandProtocols_FOUND)
  message(FATAL_ERROR "The desktop tests need wayland-scanner and KDE's Wayland protocols (packages libwayland-dev "
                      "and plasma-wayland-protocols): run scripts/install-deps test, or configure with "
                      "-DPARUKEMU2_DESKTOP_TESTS=OFF")
endif()
set(fake_input_xml "${PLASMA_WAYLAND_PROTOCOLS_DIR}/fake-input.xml")
add_custom_command(
  OUTPUT fake-input-client-protocol.h fake-input-protocol.c
  COMMAND ${WAYLAND_SCANNER} client-header ${fake_input_xml} fake-input-client-protocol.h
  COMMAND ${WAYLAND_SCANNER} private-code ${fake_input_xml} fake-input-protocol.c
  DEPENDS ${fake_input_xml})
add_executable(kwin_keys desktops/kwin_keys.cpp ${CMAKE_CURRENT_BINARY_DIR}/fake-input-protocol.c)
target_include_directories(kwin_keys PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
pkg_check_modules(wayland_client REQUIRED IMPORTED_TARGET wayland-client)
target_link_libraries(kwin_keys PRIVATE PkgConfig::wayland_client)

add_executable(desktop_window_test desktops/desktop_window_test.cpp desktops/desktop.cpp desktops/gnome_shell.cpp
               desktops/kwin.cpp)
target_link_libraries(desktop_window_test PRIVATE test_pixels x_window game_facts GTest::gtest_main)
target_compile_definitions(desktop_window_test PRIVATE
  PARUKEMU2_EXE="$<TARGET_FILE:parukemu2>" PARUKEMU2_KWIN_KEYS="$<TARGET_FILE:kwin_keys>")
add_dependencies(desktop_window_test parukemu2 kwin_keys)
gtest_discover_tests(desktop_window_test NO_PRETTY_VALUES PROPERTIES RUN_SERIAL TRUE TIMEOUT 300 LABELS desktop)
