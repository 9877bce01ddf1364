# The game's facts, each written once. The build makes from here the game's header <game/facts.h>, the
# page's HTML, style and touch controls, --help, the manual page, the Windows boxes and read-me, and
# facts.json, which the page tests and the README's check read.

# The window's caption.
set(PARUKEMU2_CAPTION "ぱるけむ2 ver${PROJECT_VERSION}")

# Form1 as laid out at start-up, in its pixels: its client area; the panels title, card(1) and card(2),
# and Command1 on title with its caption, each "x y width height". The game's handlers move them from there.
set(PARUKEMU2_WIDTH 205)
set(PARUKEMU2_HEIGHT 273)
set(PARUKEMU2_TITLE_PANEL "0 0 209 273")
set(PARUKEMU2_CARD1_PANEL "25 -50 25 25")
set(PARUKEMU2_CARD2_PANEL "50 -50 25 25")
set(PARUKEMU2_COMMAND1 "144 200 57 25")
set(PARUKEMU2_HELP_CAPTION "遊び方")
set(PARUKEMU2_BACK_CAPTION "戻る")

# The period Timer1 really ticks at, in milliseconds, whatever shorter period the game asks for.
set(PARUKEMU2_TICK_PERIOD_MS 16)

# The keys the game acts on, "name|virtual-key code|the touch control's face|its name for a screen reader".
set(PARUKEMU2_GAME_KEYS
  "Left|37|←|左"
  "Right|39|→|右"
  "Z|90|Z|交換"
  "X|88|X|急降下")

# The keys as a player reads them, "key|what it does" a row: --help, the manual page and the README.
set(PARUKEMU2_KEYS
  "Left, Right|move the pair one column"
  "Z|swap the two cards"
  "X (held)|drop the pair fast"
  "any key|start a game from the title screen")

# What each key does in Japanese, row for row, for the Windows program's boxes and read-me.
set(PARUKEMU2_KEYS_JA
  "2枚のカードを1列動かす"
  "2枚のカードを入れ替える"
  "押している間、速く落とす"
  "タイトル画面からゲームを始める")

# The table of keys as text: a line a row, `line` with @key@, @padding@ (spaces to 13 columns after the
# key), @does@ and @does_ja@ filled in.
function(parukemu2_key_table out line)
  set(text "")
  foreach(row does_ja IN ZIP_LISTS PARUKEMU2_KEYS PARUKEMU2_KEYS_JA)
    string(REPLACE "|" ";" cells "${row}")
    list(GET cells 0 key)
    list(GET cells 1 does)
    string(LENGTH "${key}" length)
    math(EXPR spaces "13 - ${length}")
    string(REPEAT " " ${spaces} padding)
    string(CONFIGURE "${line}" filled @ONLY)
    string(APPEND text "${filled}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The game's keys as text: a line a key, `line` with @name@, @code@, @face@ and @label@ filled in.
function(parukemu2_game_keys out line)
  set(text "")
  foreach(row IN LISTS PARUKEMU2_GAME_KEYS)
    string(REPLACE "|" ";" cells "${row}")
    list(GET cells 0 name)
    list(GET cells 1 code)
    list(GET cells 2 face)
    list(GET cells 3 label)
    string(CONFIGURE "${line}" filled @ONLY)
    string(APPEND text "${filled}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A rectangle of the layout, "x y width height", as a list in C++ or JSON: "{x, y, width, height}".
function(parukemu2_listed out rect open close)
  string(REPLACE " " ", " listed "${rect}")
  set(${out} "${open}${listed}${close}" PARENT_SCOPE)
endfunction()
