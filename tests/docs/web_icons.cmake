# The page's icons, kept in packaging/web, are the game's icon as the icon tool draws it today.
#   cmake -DICON=<icon tool> -DXPM=<window icon> -DWEB=<packaging/web> -DOUT=<scratch folder> -P web_icons.cmake
file(MAKE_DIRECTORY ${OUT})
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${ICON} svg ${OUT}/icon.svg COMMAND_ERROR_IS_FATAL ANY)
foreach(size 192 512)
  execute_process(COMMAND ${ICON} ${size} ${XPM} ${OUT}/icon-${size}.png COMMAND_ERROR_IS_FATAL ANY)
endforeach()
foreach(file icon.svg icon-192.png icon-512.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${file} ${WEB}/${file} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${WEB}/${file} is not the icon the tool draws: write it again with `icon` (tools/icon.cpp)")
  endif()
endforeach()
