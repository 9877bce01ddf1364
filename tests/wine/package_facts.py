#!/usr/bin/python3
"""The Windows packages as Windows shows them: the names, version and copyright line of the program and
its installer, the installer's icon, the read-me, the files of the zip and their sizes.

package_facts.py ICO PROGRAM.exe ZIP [SETUP.exe | UNINSTALL.exe ...]
"""
import io
import struct
import sys
import zipfile

import pefile

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def version_strings(path):
    pe = pefile.PE(path)
    strings = {}
    for info in getattr(pe, "FileInfo", [[]])[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return strings


def icon_images(pe_path):
    """The images of the program's icon resources, as their bytes."""
    pe = pefile.PE(pe_path)
    images = []
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id == pefile.RESOURCE_TYPE["RT_ICON"]:
            for entry in kind.directory.entries:
                for language in entry.directory.entries:
                    data = language.data.struct
                    images.append(pe.get_data(data.OffsetToData, data.Size))
    return images


def ico_images(path):
    data = open(path, "rb").read()
    _, _, count = struct.unpack_from("<3H", data)
    images = []
    for i in range(count):
        size, offset = struct.unpack_from("<2I", data, 6 + 16 * i + 8)
        images.append(data[offset:offset + size])
    return images


def main():
    ico, program, archive = sys.argv[1:4]
    others = sys.argv[4:]

    # The name Task Manager and Properties show, with the copyright line.
    for path in [program] + [p for p in others if p.endswith("setup.exe")]:
        strings = version_strings(path)
        check(strings.get("ProductName") == "ぱるけむ2", "%s: ProductName %r" % (path, strings.get("ProductName")))
        check(strings.get("FileDescription", "").startswith("ぱるけむ2"),
              "%s: FileDescription %r" % (path, strings.get("FileDescription")))
        check(strings.get("CompanyName"), "%s: no CompanyName" % path)
        check(strings.get("LegalCopyright", "").startswith("Copyright © 2026 "),
              "%s: LegalCopyright %r" % (path, strings.get("LegalCopyright")))

    # The installer and the uninstaller show the game's icon, every image of it.
    wanted = ico_images(ico)
    for path in others:
        images = icon_images(path)
        for image in wanted:
            check(image in images, "%s: an image of the game's icon is missing (%d bytes)" % (path, len(image)))

    # The zip: the program stands alone, with its read-me and licences.
    with zipfile.ZipFile(archive) as z:
        names = sorted(n.split("/", 1)[1] for n in z.namelist() if not n.endswith("/"))
        check(names == ["IPA_Font_License_Agreement_v1.0.txt", "LICENSE.txt", "README.txt", "parukemu2.exe"],
              "the zip holds %s" % names)
        def member(name):
            found = [n for n in z.namelist() if n.endswith("/" + name)]
            return z.read(found[0]) if found else b""
        readme = member("README.txt")
        licence = member("IPA_Font_License_Agreement_v1.0.txt")
        exe_size = len(member("parukemu2.exe"))
    check(exe_size <= 500 * 1024, "parukemu2.exe is %d bytes, over 500 KiB" % exe_size)
    zip_size = len(open(archive, "rb").read())
    check(zip_size <= 1024 * 1024, "the zip is %d bytes, over 1 MiB" % zip_size)

    # The read-me as Notepad opens it: UTF-8 with a byte-order mark, CRLF, Japanese and English.
    check(readme.startswith(b"\xef\xbb\xbf"), "README.txt has no byte-order mark")
    check(b"\n" not in readme.replace(b"\r\n", b""), "README.txt has a line not ended by CRLF")
    text = readme.decode("utf-8-sig")
    for words in ["1703", "More info", "Run anyway", "詳細情報", "「実行」", "writes no files", "ファイルもレジストリも書きません",
                  "IPA_Font_License_Agreement_v1.0.txt"]:
        check(words in text, "README.txt does not say %r" % words)
    # The licence as IPA publishes it: its text alone, nothing of the Debian package's.
    licence = licence.decode("utf-8")
    check(licence.startswith("IPAフォントライセンスv1.0\r\n"), "the licence starts %r" % licence[:40])
    check("debian" not in licence.lower() and "Files:" not in licence, "the licence carries Debian's copyright file")

    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("the packages are as Windows shows them")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
