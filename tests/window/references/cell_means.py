#!/usr/bin/env python3
"""Writes the cell means of a screenshot (8-bit RGB or RGBA PNG) the way the window look test
reads them: the mean colour of every 20 x 20 pixel cell, a row of cells per line, top row first.
Usage: cell_means.py SHOT.png > LEVEL.txt"""
import struct
import sys
import zlib

CELL = 20


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "only 8-bit RGB or RGBA"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def main():
    width, height, channels, rows = read_png(sys.argv[1])
    for cy in range(height // CELL):
        cells = []
        for cx in range(width // CELL):
            total = [0, 0, 0]
            for y in range(cy * CELL, (cy + 1) * CELL):
                line = rows[y]
                for x in range(cx * CELL, (cx + 1) * CELL):
                    for k in range(3):
                        total[k] += line[x * channels + k]
            cells.append(" ".join(str(round(t / (CELL * CELL))) for t in total))
        print(" ".join(cells))


main()
