#!/usr/bin/env python3
"""Draws the sample promotion images of the embedded ad file (plain PNG, standard library only).

Run from anywhere: python3 data/ads/promo/make_images.py
"""
import os
import struct
import zlib

SIZE = 256


def png(path, pixel):
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(SIZE)) for y in range(SIZE))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def beach_run(x, y):
    # Sky, sea and sand in bands, with a sun.
    if (x - 190) ** 2 + (y - 60) ** 2 < 30 ** 2:
        return (255, 214, 64, 255)
    if y < 120:
        return (110, 180, 240, 255)
    if y < 170:
        return (20, 110, 190, 255)
    return (232, 206, 150, 255)


def jungle_jump(x, y):
    # Stripes of leaf greens over dark soil, with a round hut roof.
    if (x - 128) ** 2 + (y - 150) ** 2 < 50 ** 2 and y < 150:
        return (150, 95, 40, 255)
    if y > 200:
        return (70, 45, 25, 255)
    shade = 90 + ((x // 16 + y // 24) % 3) * 40
    return (30, shade, 40, 255)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    png(os.path.join(here, "beach_run.png"), beach_run)
    png(os.path.join(here, "jungle_jump.png"), jungle_jump)
