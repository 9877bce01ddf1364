#!/usr/bin/env python3
"""Writes one licence's text out of a Debian copyright file, as its author wrote it.

licence_text.py COPYRIGHT NAME OUT [crlf]
"""
import sys


def main():
    source, name, out = sys.argv[1:4]
    newline = "\r\n" if sys.argv[4:] == ["crlf"] else "\n"
    # The licence's own paragraph: its License line opens it, and its text follows, each line indented.
    lines, inside, previous = [], False, ""
    with open(source, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            opens = previous == "" and line == "License: " + name
            previous = line
            if opens:
                inside = True
                continue
            if inside:
                if not line.startswith(" "):
                    break
                text = line[1:]
                lines.append("" if text == "." else text)
    if not lines:
        sys.exit("no licence named %s in %s" % (name, source))
    with open(out, "w", encoding="utf-8", newline=newline) as f:
        f.write("\n".join(lines).rstrip("\n") + "\n")


if __name__ == "__main__":
    main()
