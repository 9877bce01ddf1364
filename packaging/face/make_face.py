#!/usr/bin/env python3
"""Names a subset of IPA P Gothic anew, as the IPA Font Licence asks of a derived font, and writes it; for
the page also as a style sheet with the face inside (a page opened from a folder on disk may not load a font file beside it),
behind the device's own faces that the game prefers.

make_face.py SUBSET.ttf FAMILY OUT.ttf [OUT.css [LOCAL_FACE...]]
"""
import base64
import math
import struct
import sys


def checksum(data):
    data = data + b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def name_table(family, copyright_text):
    # Windows, Unicode BMP, US English: what every browser reads.
    records = [(0, copyright_text), (1, family), (2, "Regular"), (3, family + " Regular"), (4, family),
               (5, "Version 1.0"), (6, family.replace(" ", "-"))]
    strings, entries = b"", b""
    for name_id, text in records:
        encoded = text.encode("utf-16-be")
        entries += struct.pack(">6H", 3, 1, 0x409, name_id, len(encoded), len(strings))
        strings += encoded
    return struct.pack(">3H", 0, len(records), 6 + 12 * len(records)) + entries + strings


def read_name(font, tables, name_id):
    offset, _ = tables[b"name"]
    _, count, strings = struct.unpack_from(">3H", font, offset)
    for i in range(count):
        platform, encoding, language, nid, length, at = struct.unpack_from(">6H", font, offset + 6 + 12 * i)
        if nid == name_id and platform == 3 and language == 0x409:
            return font[offset + strings + at:offset + strings + at + length].decode("utf-16-be")
    return ""


def renamed(font, family):
    version, count = struct.unpack_from(">IH", font, 0)
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", font, 12 + 16 * i)
        tables[tag] = (offset, length)
    data = {tag: font[offset:offset + length] for tag, (offset, length) in tables.items()}
    data[b"name"] = name_table(family, read_name(font, tables, 0))
    head = bytearray(data[b"head"])
    head[8:12] = b"\0\0\0\0"
    data[b"head"] = bytes(head)

    tags = sorted(data)
    search = 1
    while search * 2 <= len(tags):
        search *= 2
    header = struct.pack(">IHHHH", version, len(tags), search * 16, int(math.log2(search)), len(tags) * 16 - search * 16)
    offset = 12 + 16 * len(tags)
    directory, body = b"", b""
    for tag in tags:
        table = data[tag]
        directory += struct.pack(">4sIII", tag, checksum(table), offset + len(body), len(table))
        body += table + b"\0" * (-len(table) % 4)
    out = bytearray(header + directory + body)
    head_at = 12 + 16 * len(tags) + sum(len(data[t]) + (-len(data[t]) % 4) for t in tags[:tags.index(b"head")])
    struct.pack_into(">I", out, head_at + 8, (0xB1B0AFBA - checksum(bytes(out))) & 0xFFFFFFFF)
    return bytes(out)


def main():
    subset, family, out_ttf = sys.argv[1:4]
    with open(subset, "rb") as f:
        font = renamed(f.read(), family)
    with open(out_ttf, "wb") as f:
        f.write(font)
    if len(sys.argv) < 5:
        return
    out_css = sys.argv[4]
    local = "".join('local("%s"), ' % name for name in sys.argv[5:])
    with open(out_css, "w", encoding="utf-8") as f:
        f.write('@font-face {\n  font-family: "%s";\n  src: %surl(data:font/ttf;base64,%s) format("truetype");\n}\n'
                % (family, local, base64.b64encode(font).decode("ascii")))


if __name__ == "__main__":
    main()
