"""Writes the game's WebAssembly into a script, for the page opened from disk, where a browser fetches no file.

    program_script.py PROGRAM.wasm OUT.js
"""
import base64
import sys

program, out = sys.argv[1:3]
with open(program, "rb") as source:
    text = base64.b64encode(source.read()).decode("ascii")
with open(out, "w", encoding="ascii", newline="\n") as script:
    script.write("// The game's WebAssembly, for the page opened from disk (see its start-up script).\n")
    script.write(f'var Parukemu2Wasm = "{text}";\n')
