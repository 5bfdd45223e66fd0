#!/usr/bin/env python3
"""Assembles the browser build's site: the page and its files, the game's script, wasm and data, the
atlas picture, and the offline worker with the list of files to keep and a version made of their contents."""
import argparse
import hashlib
import json
import pathlib
import shutil

PAGE_FILES = ["index.html", "manifest.webmanifest", "icon.svg", "icon-512.png"]
GAME_FILES = ["tibble.js", "tibble.wasm", "tibble.data"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, type=pathlib.Path)
    parser.add_argument("--build", required=True, type=pathlib.Path)
    parser.add_argument("--atlas", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()

    args.out.mkdir(parents=True, exist_ok=True)
    digest = hashlib.sha256()
    sources = [args.page / n for n in PAGE_FILES] + [args.build / n for n in GAME_FILES] + [args.atlas]
    for source in sources:
        digest.update(source.read_bytes())
        shutil.copyfile(source, args.out / source.name)
    worker = (args.page / "sw.js").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + [s.name for s in sources]))
    (args.out / "sw.js").write_text(worker)


if __name__ == "__main__":
    main()
