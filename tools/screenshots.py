#!/usr/bin/python3
"""Draws the README's pictures: the real program played on a pseudo-terminal
of 80 x 25, its screen read back by a terminal emulator (pyte) and drawn in
the PC text palette with DejaVu Sans Mono. Run by tools/screenshots."""

import os
import pty
import select
import sys
import time

import pyte
from PIL import Image, ImageDraw, ImageFont

ROWS, COLUMNS = 25, 80
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
CELL_W, CELL_H, FONT_SIZE = 10, 20, 16
# The PC palette; ANSI names, and the bright half for bold (SGR 90-97).
PALETTE = {
    "black": ((0, 0, 0), (85, 85, 85)), "blue": ((0, 0, 170), (85, 85, 255)),
    "green": ((0, 170, 0), (85, 255, 85)), "cyan": ((0, 170, 170), (85, 255, 255)),
    "red": ((170, 0, 0), (255, 85, 85)), "magenta": ((170, 0, 170), (255, 85, 255)),
    "brown": ((170, 85, 0), (255, 255, 85)), "white": ((170, 170, 170), (255, 255, 255)),
}


class Game:
    def __init__(self, binary):
        self.screen = pyte.Screen(COLUMNS, ROWS)
        self.stream = pyte.ByteStream(self.screen)
        pid, self.fd = pty.fork()
        if pid == 0:
            os.execve(binary, [binary, "--charset", "utf-8"],
                      {"TERM": "xterm", "LANG": "C.UTF-8", "LINES": "25", "COLUMNS": "80"})
        import fcntl, struct, termios
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))

    def text(self):
        return "\n".join(self.screen.display)

    def wait_for(self, words, patience=10.0):
        deadline = time.time() + patience
        while words not in self.text():
            if time.time() > deadline:
                sys.exit(f"screenshots: the screen never showed {words!r}")
            ready, _, _ = select.select([self.fd], [], [], 0.1)
            if ready:
                self.stream.feed(os.read(self.fd, 65536))
        time.sleep(0.2)  # the rest of the frame
        while select.select([self.fd], [], [], 0.1)[0]:
            self.stream.feed(os.read(self.fd, 65536))

    def type(self, keys):
        os.write(self.fd, keys.encode())


def colour(name, bright, fallback):
    if name not in PALETTE:
        return PALETTE[fallback][0]
    return PALETTE[name][1 if bright else 0]


def draw(screen, path):
    font = ImageFont.truetype(FONT, FONT_SIZE)
    image = Image.new("RGB", (COLUMNS * CELL_W, ROWS * CELL_H), (0, 0, 0))
    pen = ImageDraw.Draw(image)
    for r in range(ROWS):
        for c in range(COLUMNS):
            cell = screen.buffer[r][c]
            x, y = c * CELL_W, r * CELL_H
            pen.rectangle([x, y, x + CELL_W - 1, y + CELL_H - 1], fill=colour(cell.bg, False, "black"))
            if cell.data != " ":
                pen.text((x, y + 1), cell.data, font=font, fill=colour(cell.fg, cell.bold, "white"))
    image.save(path, optimize=True)
    print("wrote", path)


def main():
    binary, out = sys.argv[1], sys.argv[2]
    game = Game(binary)
    game.wait_for("==>")
    draw(game.screen, os.path.join(out, "terminal-title.png"))
    game.type("C\r")
    game.wait_for("( J, K, R )")
    game.type("J\r")
    game.wait_for(") : ")
    draw(game.screen, os.path.join(out, "terminal-scene.png"))


if __name__ == "__main__":
    main()
