#!/usr/bin/env python3
"""Writes the fuzz seeds that stand for a class of input each: the font files on both sides of
every size rule (fuzz/corpus/font_loaders) and the hostile kinds of PCX file
(fuzz/corpus/picture_loader), a small picture in every format kiosk-picture reads
(fuzz/corpus/image_reader), lines of every kind of the event log (fuzz/corpus/event_log),
kiosk-tour command lines (fuzz/corpus/tour_command_line) and booth texts files
(fuzz/corpus/booth_file; its seed built-in-texts is `kiosk-text --export`'s file after a zero
byte, written by hand when the built-in texts change). Run from the top of the checkout;
the files are committed. Findings kept as regressions (named after what they found) are
committed beside them. The input layouts are described at the top of each fuzz/<name>.cpp."""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# ---- font_loaders: [choices][size change, int16 LE, with bit 3][file bytes]
HSPE, SPECIAL, HANJA, ALL = 0, 1, 2, 3
HEADER, SIZED = 4, 8

# Bytes of the file, repeated; the first 63 also name Hanja codes (lead, second) to look up:
# ordinary ones, the header's glyph number -1 and the last glyph 4887.
PATTERN = bytes([0, 0x31, 0, 0x91, 25, 0xFE, 3, 0x40, 0x55, 0xAA, 0xFF, 0x00]) * 4


def font(choices, change=None, body=PATTERN):
    data = bytes([choices])
    if choices & SIZED:
        data += struct.pack("<h", change)
    return data + body


def special(n, change):
    return font(SPECIAL | SIZED | n << 4, change)


FONTS = {
    # HSpe.Fnt takes exactly 4,096 bytes of data, after a header or not.
    "symbols-4095": font(HSPE | SIZED, -1),
    "symbols-4096": font(HSPE | SIZED, 0),
    "symbols-4097": font(HSPE | SIZED, 1),
    "symbols-4096-header": font(HSPE | SIZED | HEADER, 0),
    "symbols-4095-header": font(HSPE | SIZED | HEADER, -1),
    # Special.Fnt takes 37,792 bytes or more and keeps at most 65,535 of them.
    "special-37791": special(0, -1),
    "special-37792": special(0, 0),
    "special-37792-header": font(SPECIAL | SIZED | HEADER, 0),
    "special-65535": special(13, 65535 - 37792 - 13 * 2048),
    "special-65536": special(13, 65536 - 37792 - 13 * 2048),
    "special-past-64k": special(15, 0),
    # HanJa.Fnt takes exactly 156,416 bytes (4,888 glyphs); only its name is kept.
    "hanja-156415": font(HANJA | SIZED, -1),
    "hanja-156416": font(HANJA | SIZED, 0),
    "hanja-156417": font(HANJA | SIZED, 1),
    "hanja-156416-header": font(HANJA | SIZED | HEADER, 0),
    "all-three-accepted": font(ALL | SIZED | HEADER, 0),
    # Under 32 bytes the header read fails (padded here); exactly a header: no data at all.
    "short-file": font(HSPE, body=b"abcde"),
    "header-only": font(HANJA | HEADER, body=b""),
}

# ---- picture_loader: [choices][12 bytes of arguments with bit 6][file bytes]
APPLY, GRAY, REMAP, SETNEW, ARGS = 1, 2, 4, 8, 0x40
FREE_16 = 3 << 4


def header(bpp, planes, bytes_per_line, xmax, ymax, colormap=b""):
    h = bytearray(128)
    h[0:4] = bytes([0x0A, 5, 1, bpp])
    struct.pack_into("<4H", h, 4, 0, 0, xmax, ymax)
    h[16:16 + len(colormap)] = colormap[:48]
    h[65] = planes
    struct.pack_into("<H", h, 66, bytes_per_line)
    return bytes(h)


def palette(seed):
    return bytes([0x0C]) + bytes((i * seed + i // 3 * 7) & 0xFF for i in range(768))


def run(count, value):
    return bytes([0xC0 | count, value])


def args(x, y, first_col, first_row, last_col, last_row):
    return struct.pack("<6h", x, y, first_col, first_row, last_col, last_row)


def rows_of_runs(rows, bytes_per_line, value=1):
    out = bytearray()
    for r in range(rows):
        left = bytes_per_line
        while left > 0:
            n = min(63, left)
            out += run(n, (value + r) & 0xBF)
            left -= n
    return bytes(out)


def window_edge_data():
    # Literals, and runs from index 1016 + w of window w on (a window starts 1,021 data bytes
    # after the one before), so that runs start at each of the last code indices and the
    # window moves on under them.
    out = bytearray()
    while len(out) < 5 * 1021:
        w, at = divmod(len(out), 1021)
        out += run(40, 0x22 + w) if at >= 1016 + w else bytes([0x11 + w])
    return bytes(out)


PICTURES = {
    # Rows longer than the 1,024-byte line buffer.
    "long-line": bytes([APPLY]) + header(8, 1, 1500, 1499, 2) +
                 rows_of_runs(3, 1500) + palette(3),
    # Runs across the window's last indices, three windows long.
    "window-edge-runs": bytes([APPLY]) + header(8, 1, 640, 639, 479) +
                        window_edge_data() + palette(5),
    # A 256-colour file shorter than its palette: the palette read ends the program.
    "shorter-than-palette": bytes([APPLY]) + header(8, 1, 64, 63, 3) + rows_of_runs(2, 64),
    # Runs of length 0 (C0h) put nothing in the line.
    "zero-length-runs": bytes([APPLY]) + header(8, 1, 16, 15, 3) +
                        (run(0, 9) * 5 + run(16, 9)) * 4 + palette(7),
    # Sixteen colours whose four planes pass the line buffer (4 x 300 bytes).
    "colours16-wide-planes": bytes([GRAY]) + header(1, 4, 300, 2399, 1, bytes(range(48))) +
                             rows_of_runs(2, 1200, 3),
    # Monochrome rows wider than the pixel buffer (8 x 200 pixels).
    "mono-wide": bytes([0]) + header(1, 1, 200, 1599, 1) + rows_of_runs(2, 200, 0x15),
    # Negative placement: left of and above the screen, lastRow -1 (only the screen ends it).
    "negative-args": bytes([APPLY | ARGS]) + args(-100, -50, -5, 3, 700, -1) +
                     header(8, 1, 64, 63, 40000) + rows_of_runs(8, 64) + palette(9),
    # Placed at the screen's far corner and beyond it.
    "off-screen": bytes([APPLY | ARGS]) + args(630, 470, 0, 0, 639, 479) +
                  header(8, 1, 32, 31, 31) + rows_of_runs(32, 32) + palette(11),
    "far-off-screen": bytes([APPLY | ARGS]) + args(32767, 32767, 0, 0, 32767, 32767) +
                      header(8, 1, 32, 31, 3) + rows_of_runs(4, 32) + palette(13),
    # Remapping into the current colours from entry 16 on, the new entries set in the DAC.
    "remap-new-colours": bytes([APPLY | REMAP | SETNEW | FREE_16]) + header(8, 1, 32, 31, 3) +
                         rows_of_runs(4, 32) + palette(17),
    # Picture size fields at their largest; the data ends long before.
    "largest-size-fields": bytes([APPLY]) + header(8, 1, 65535, 65535, 65535) +
                           rows_of_runs(1, 3000) + palette(19),
}


# ---- image_reader: [choices: format, read whole (16), named .tga (32)][file bytes]
READ, TGA_NAME = 16, 32
PNG, JPEG, GIF, BMP, TGA, TIFF, WEBP, PCX, PNM, QOI = range(10)


def png_1x1():
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    ihdr = struct.pack(">IIBBBBB", 2, 1, 8, 2, 0, 0, 0)
    idat = zlib.compress(bytes([0, 200, 30, 40, 0, 10, 20, 30]))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat) + chunk(b"IEND", b"")


GIF_2x1 = (b"GIF89a" + struct.pack("<HHBBB", 2, 1, 0x80, 0, 0) + bytes([0, 0, 0, 255, 255, 255]) +
           b"\x2c" + struct.pack("<HHHHB", 0, 0, 2, 1, 0) + bytes([2, 2, 0x4C, 0x01, 0]) + b"\x3b")
BMP_1x1 = (b"BM" + struct.pack("<IHHI", 58, 0, 0, 54) +
           struct.pack("<IiiHHIIiiII", 40, 1, 1, 1, 24, 0, 4, 2835, 2835, 0, 0) + bytes([40, 30, 200, 0]))
TGA_2x1 = bytes([0, 0, 2]) + bytes(5) + struct.pack("<HHHHBB", 0, 0, 2, 1, 24, 0) + bytes(range(6))
TGA_RLE = bytes([0, 0, 10]) + bytes(5) + struct.pack("<HHHHBB", 0, 0, 4, 1, 24, 0) + bytes([0x83, 9, 8, 7])
TIFF_1x1 = (b"II*\x00" + struct.pack("<I", 8) + struct.pack("<H", 6) +
            struct.pack("<HHII", 256, 3, 1, 1) + struct.pack("<HHII", 257, 3, 1, 1) +
            struct.pack("<HHII", 258, 3, 1, 8) + struct.pack("<HHII", 262, 3, 1, 1) +
            struct.pack("<HHII", 273, 4, 1, 8 + 2 + 6 * 12 + 4) + struct.pack("<HHII", 279, 4, 1, 1) +
            struct.pack("<I", 0) + bytes([128]))
PCX_2x1 = (bytes([10, 5, 1, 8]) + struct.pack("<HHHH", 0, 0, 1, 0) + bytes(53) + bytes([1]) +
           struct.pack("<H", 2) + bytes(60) + bytes([0xC2, 7]) +
           bytes([12]) + bytes(range(256)) * 3)
PPM_1x1 = b"P6\n# one\n1 1\n255\n" + bytes([200, 30, 40])
QOI_1x1 = b"qoif" + struct.pack(">IIBB", 1, 1, 3, 0) + bytes([0xFE, 200, 30, 40]) + bytes(7) + b"\x01"
# The smallest JPEG-like run of segments: a frame header and the end marker, no image data.
JPEG_FRAME = (b"\xff\xd8\xff\xe1" + struct.pack(">H", 2 + 6 + 8 + 2 + 12) + b"Exif\x00\x00" +
              b"MM\x00\x2a" + struct.pack(">I", 8) + struct.pack(">H", 1) +
              struct.pack(">HHIHH", 0x0112, 3, 1, 6, 0) +
              b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, 1, 1, 1) + bytes([1, 0x11, 0]) + b"\xff\xd9")
WEBP_HEADER = b"RIFF" + struct.pack("<I", 22) + b"WEBPVP8L" + struct.pack("<I", 10) + b"\x2f" + struct.pack("<I", 0) + bytes(5)

IMAGES = {
    "png": bytes([PNG | READ]) + png_1x1(),
    "gif": bytes([GIF | READ]) + GIF_2x1,
    "bmp": bytes([BMP | READ]) + BMP_1x1,
    "tga": bytes([TGA | READ | TGA_NAME]) + TGA_2x1,
    "tga-rle": bytes([TGA | READ | TGA_NAME]) + TGA_RLE,
    "tiff": bytes([TIFF | READ]) + TIFF_1x1,
    "pcx": bytes([PCX | READ]) + PCX_2x1,
    "ppm": bytes([PNM | READ]) + PPM_1x1,
    "qoi": bytes([QOI | READ]) + QOI_1x1,
    "jpeg-exif-frame": bytes([JPEG | READ]) + JPEG_FRAME,
    "webp-lossless-header": bytes([WEBP | READ]) + WEBP_HEADER,
}

# ---- event_log: one line of each kind the log writes.
EVENT_LINES = {
    "mode": '{"t":0,"event":"mode","index":4}',
    "screen": '{"t":12,"clock":"2027-01-02T10:00:00","event":"screen","name":"MainMenu","picture":"SEA.PCX"}',
    "picture": '{"t":20,"event":"picture","name":"SEA.PCX","opened":1}',
    "line": '{"t":30,"event":"line","record":3,"fg":15,"bg":60,"x":-2,"y":100,"bytes":24,"blink":0}',
    "key-wait-begin": '{"t":40,"event":"key-wait-begin","wait":"ticks","units":18}',
    "key-wait-end": '{"t":50,"event":"key-wait-end","wait":"menu","key":49}',
    "tone": '{"t":60,"event":"tone","hz":3000,"ms":100}',
    "fade-out": '{"t":70,"event":"fade-out","phase":"begin","steps":64}',
    "notice": '{"t":80,"event":"notice","phase":"shown"}',
    "key-typed": '{"t":90,"event":"key-typed","key":"Ctrl+Alt+Del\\u0001\\"q\\""}',
    "limit": '{"t":100,"event":"limit","seconds":1800}',
}

# ---- tour_command_line: the arguments, apart by zero bytes.
COMMAND_LINES = {
    "keys-and-waits": ["--dir", "demo", "--limit", "60", "1", "1", "Space", "wait=2.5", "Esc"],
    "every-and-shots": ["--shots", "s", "--every", "1e8", "tap=320,240", "Ctrl+Alt+Del"],
    "check": ["--check", "--log", "x.jsonl", "--time", "23:59:59"],
    "random": ["--random-keys", "7", "--limit", "1e8", "--no-vesa"],
    # Found by the fuzzer: --help ended the process from inside the parser.
    "help-before-other-options": ["--help", "t?s", "s", "--every", "9e8a=20tel"],
}

# ---- booth_file: [flags: bit 0, Special.Fnt is there][the file]
BOOTH_SMALL = """# a comment
menu prompt = "번호를 누르세요"
[MainMenu]
picture = SEA.PCX
title = 0 0 15 80 30 0 "  누리샘  "
item 1 Page = 20 6 15 1 0 0 "(1) 똠방각하 "
item 2 Menu = 20 8 15 1 0 0 "(2) More"
line = 20 20 10 1 0 0 "안녕"
[Page]
picture = Logo.PCX
prompt = 15 200
line = 9 2 0 60 20 150 "Hello, 누리샘"
[Menu]
picture = Screen00.PCX
item 1 Inner = 20 6 15 1 0 0 "(1) ※ ①"
[Inner]
picture = S0000001.PCX
line = 9 2 0 60 20 150 "ㄱㄴㄷ abc"
"""
BOOTH_FILES = {
    "small-tree": b"\x01" + BOOTH_SMALL.encode(),
    "small-tree-no-specials": b"\x00" + BOOTH_SMALL.encode(),
    "crlf-and-bom": b"\x00\xef\xbb\xbf" + BOOTH_SMALL.replace("\n", "\r\n").encode(),
    "faults": b"\x00" + "[MainMenu]\npicture = ../X.PCX\nline = 1 1 300 0 0 \"𝄞\"\n".encode(),
}


def write(folder, files):
    path = os.path.join(HERE, "corpus", folder)
    os.makedirs(path, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(path, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    write("font_loaders", FONTS)
    write("picture_loader", PICTURES)
    write("image_reader", IMAGES)
    write("event_log", {k: v.encode() for k, v in EVENT_LINES.items()})
    write("booth_file", BOOTH_FILES)
    write("tour_command_line", {k: b"\0".join(a.encode() for a in v) for k, v in COMMAND_LINES.items()})
