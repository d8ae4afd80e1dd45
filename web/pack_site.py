#!/usr/bin/python3
"""Finishes the page's folder once its files are built: draws the app icons,
stamps one build version (a hash of every file the page runs) into the page
and its offline cache, and writes a .gz and a .br beside each file that they
make smaller, for servers that send those as they are.

    pack_site.py SOURCE_DIR SITE_DIR
"""

import brotli
import gzip
import hashlib
import json
import struct
import sys
import zlib
from pathlib import Path

# What the page runs, hashed for the build version, cached for offline play.
RUN_FILES = ["index.html", "page.js", "page_keys.js", "page_run_log.js", "page_screen.js", "page_teller.js", "page.css", "pavis3.js", "pavis3.wasm", "cp437.woff2",
             "manifest.webmanifest", "icon-192.png", "icon-512.png"]
STAMPED = ["index.html", "sw.js"]  # written from SOURCE_DIR with the version in

# The icon: "P3" in light cyan on the PC's blue, a cell of the screen each
# pixel of these rows.
ICON = [
    "................",
    "................",
    "................",
    "..#####..#####..",
    "..##..##.....##.",
    "..##..##.....##.",
    "..##..##.....##.",
    "..#####....###..",
    "..##.........##.",
    "..##.........##.",
    "..##.........##.",
    "..##.....#####..",
    "................",
    "................",
    "................",
    "................",
]
BLUE = (0x00, 0x00, 0xAA)
CYAN = (0x55, 0xFF, 0xFF)


def png(size):
    scale = size // len(ICON)
    rows = []
    for y in range(size):
        line = ICON[min(y // scale, len(ICON) - 1)]
        pixels = b"".join(bytes(CYAN if line[min(x // scale, len(line) - 1)] == "#" else BLUE)
                          for x in range(size))
        rows.append(b"\x00" + pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def build_version(site, source):
    digest = hashlib.sha256()
    for name in RUN_FILES:
        path = source / name if name == "index.html" else site / name
        digest.update(name.encode() + b"\0" + path.read_bytes() + b"\0")
    return digest.hexdigest()[:16]


def stamp(source, site, version):
    files = ["./"] + RUN_FILES
    for name in STAMPED:
        text = (source / name).read_text(encoding="utf-8")
        text = text.replace("@BUILD@", version).replace("@FILES@", json.dumps(files))
        (site / name).write_text(text, encoding="utf-8")


def compress(site):
    for path in sorted(site.iterdir()):
        if not path.is_file() or path.suffix in (".gz", ".br"):
            continue
        data = path.read_bytes()
        for suffix, packed in ((".gz", gzip.compress(data, 9, mtime=0)),
                               (".br", brotli.compress(data, quality=11))):
            target = path.with_name(path.name + suffix)
            if len(packed) < len(data):
                target.write_bytes(packed)
            else:
                target.unlink(missing_ok=True)  # the file goes as it is


def main():
    source, site = Path(sys.argv[1]), Path(sys.argv[2])
    (site / "icon-192.png").write_bytes(png(192))
    (site / "icon-512.png").write_bytes(png(512))
    (site / "manifest.webmanifest").write_bytes((source / "manifest.webmanifest").read_bytes())
    stamp(source, site, build_version(site, source))
    compress(site)


if __name__ == "__main__":
    main()
