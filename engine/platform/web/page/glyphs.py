#!/usr/bin/env python3
"""Writes every character the game can show to a file, one line, for the font subsetter: the text of
content/ (which holds the seven languages' translations), of the engine's and the game's sources
(language names), and printable ASCII. The browser build ships only those glyphs of its fonts.
Usage: glyphs.py OUT FOLDER..."""
import pathlib
import sys


def main():
    out, folders = pathlib.Path(sys.argv[1]), [pathlib.Path(f) for f in sys.argv[2:]]
    chars = {chr(c) for c in range(0x20, 0x7F)} | {"\u00a0", "\u2026", "\u2013", "\u2014", "\u00ab", "\u00bb"}
    for folder in folders:
        for file in sorted(folder.rglob("*")):
            if file.suffix in (".json", ".cpp", ".h"):
                chars |= set(file.read_text(encoding="utf-8", errors="ignore"))
    text = "".join(sorted(c for c in chars if c.isprintable() and ord(c) >= 0x20))
    out.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
