#!/usr/bin/python3
"""Makes the inputs of kiosk-picture's tests with Pillow, and Pillow's view of some of them.

Usage: make_inputs.py OUTPUT_DIR

gradient.png, noise.png, drawing.png (flat colours), transparent.png (RGBA), portrait.jpg
(stored on its side with EXIF orientation 6), one.png (1 x 1), truncated.jpg (photo.jpg cut
short), palette-alpha.png (a palette picture, entry 0 clear), progressive.jpg (the same, progressive), photo.jpg (a colourful photo-like picture), misty.jpg (a photo-like picture of few,
close colours), wide.png (2:1, red outer quarters, blue middle half), tall.png (its quarter
turn); orient-N.jpg for N = 1..8, one small picture stored for each EXIF orientation, and
orient-N.ppm, Pillow's upright decoding of it (ImageOps.exif_transpose); format-*.*, one
noisy 203 x 117 picture in every format the reader takes (written by Pillow, QOI by hand; WebP
lossy, lossless and extended with alpha; in formats.txt,
one "file width height" a line); cmyk.jpg, a JPEG of four components; big.png, 8000 x 7000
of one colour.
"""
import os
import random
import struct
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageOps


def smooth_noise(rng, width, height, cell, spread=255, base=(0, 0, 0)):
    small = Image.new("RGB", (width // cell + 2, height // cell + 2))
    small.putdata([tuple(b + rng.randrange(spread + 1) for b in base)
                   for _ in range(small.width * small.height)])
    return small.resize((width, height), Image.BICUBIC)


def photo_like(rng, width, height, spread=255, base=(0, 0, 0)):
    """Layers of smooth noise at three scales: soft shapes, texture and grain."""
    a = smooth_noise(rng, width, height, 150, spread, base)
    b = smooth_noise(rng, width, height, 40, spread, base)
    c = smooth_noise(rng, width, height, 8, spread, base)
    return Image.blend(Image.blend(a, b, 0.35), c, 0.15)


def orientation_source():
    """48 x 32, every corner a different colour, so that each turn and mirror shows."""
    im = Image.new("RGB", (48, 32), (128, 128, 128))
    draw = ImageDraw.Draw(im)
    draw.rectangle((0, 0, 15, 9), fill=(250, 20, 20))
    draw.rectangle((36, 0, 47, 13), fill=(20, 250, 20))
    draw.rectangle((0, 24, 9, 31), fill=(20, 20, 250))
    draw.rectangle((40, 26, 47, 31), fill=(250, 250, 20))
    return im


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    rng = random.Random(13)

    w, h = 800, 600
    grad = Image.new("RGB", (w, h))
    grad.putdata([(x * 255 // (w - 1), y * 255 // (h - 1), (x + y) * 255 // (w + h - 2))
                  for y in range(h) for x in range(w)])
    grad.save(os.path.join(out, "gradient.png"))

    noise = Image.new("RGB", (700, 500))
    noise.putdata([tuple(rng.randrange(256) for _ in range(3)) for _ in range(700 * 500)])
    noise.save(os.path.join(out, "noise.png"))

    drawing = Image.new("RGB", (1000, 750), (250, 245, 230))
    draw = ImageDraw.Draw(drawing)
    for _ in range(25):
        x, y = rng.randrange(1000), rng.randrange(750)
        r = rng.randrange(20, 160)
        colour = tuple(rng.randrange(256) for _ in range(3))
        if rng.random() < 0.5:
            draw.ellipse((x - r, y - r, x + r, y + r), fill=colour)
        else:
            draw.rectangle((x - r, y - r // 2, x + r, y + r // 2), fill=colour)
    drawing.save(os.path.join(out, "drawing.png"))

    transparent = Image.new("RGBA", (600, 450), (0, 0, 0, 0))
    draw = ImageDraw.Draw(transparent)
    for i in range(10):
        draw.ellipse((i * 55, i * 35, i * 55 + 150, i * 35 + 150),
                     fill=(255 - i * 20, i * 25, 128, 255 - i * 22))
    transparent.save(os.path.join(out, "transparent.png"))

    photo = photo_like(rng, 1200, 900)
    photo.save(os.path.join(out, "photo.jpg"), quality=90)
    photo.save(os.path.join(out, "progressive.jpg"), quality=90, progressive=True)
    with open(os.path.join(out, "photo.jpg"), "rb") as f:
        whole = f.read()
    with open(os.path.join(out, "truncated.jpg"), "wb") as f:
        f.write(whole[: len(whole) // 2])

    misty = photo_like(rng, 1024, 768, spread=40, base=(90, 110, 130))
    misty.filter(ImageFilter.GaussianBlur(2)).save(os.path.join(out, "misty.jpg"), quality=90)

    # A portrait photo as a camera stores it: on its side, with orientation 6 (turn it a
    # quarter clockwise to view).
    upright = photo_like(rng, 600, 900)
    exif = Image.Exif()
    exif[0x0112] = 6
    upright.transpose(Image.Transpose.ROTATE_90).save(
        os.path.join(out, "portrait.jpg"), quality=92, exif=exif)

    Image.new("RGB", (1, 1), (200, 30, 40)).save(os.path.join(out, "one.png"))

    # A palette picture whose entry 0 is clear (its tRNS chunk), on the left half.
    palette_alpha = Image.new("P", (64, 48), 1)
    palette_alpha.putpalette([0, 255, 0, 200, 100, 50] + [0] * 762)
    ImageDraw.Draw(palette_alpha).rectangle((0, 0, 31, 47), fill=0)
    palette_alpha.save(os.path.join(out, "palette-alpha.png"), transparency=bytes([0, 255]))

    wide = Image.new("RGB", (1200, 600), (230, 20, 20))
    ImageDraw.Draw(wide).rectangle((300, 0, 899, 599), fill=(20, 20, 230))
    wide.save(os.path.join(out, "wide.png"))
    wide.transpose(Image.Transpose.ROTATE_90).save(os.path.join(out, "tall.png"))

    source = orientation_source()
    for n in range(1, 9):
        exif = Image.Exif()
        exif[0x0112] = n
        path = os.path.join(out, "orient-%d.jpg" % n)
        source.save(path, quality=95, exif=exif)
        ImageOps.exif_transpose(Image.open(path)).convert("RGB").save(
            os.path.join(out, "orient-%d.ppm" % n))

    # Noise, so that no format's compression makes the pixel data short.
    noisy = Image.new("RGB", (203, 117))
    noisy.putdata([(rng.randrange(256), rng.randrange(256), rng.randrange(256))
                   for _ in range(203 * 117)])
    formats = [("format.png", "PNG", {}), ("format.gif", "GIF", {}), ("format.bmp", "BMP", {}),
               ("format.tga", "TGA", {}), ("format-rle.tga", "TGA", {"compression": "tga_rle"}),
               ("format.tif", "TIFF", {}), ("format.webp", "WEBP", {"quality": 80}),
               ("format-lossless.webp", "WEBP", {"lossless": True}), ("format.pcx", "PCX", {}),
               ("format.ppm", "PPM", {}), ("format.jpg", "JPEG", {"quality": 90})]
    with open(os.path.join(out, "formats.txt"), "w") as listing:
        for name, kind, options in formats:
            noisy.save(os.path.join(out, name), kind, **options)
            listing.write("%s %d %d\n" % (name, noisy.width, noisy.height))
        # Pillow writes no QOI: every pixel as its RGB code (FEh, r, g, b), then the end marker.
        codes = b"".join(bytes([0xFE, *pixel]) for pixel in noisy.getdata())
        with open(os.path.join(out, "format.qoi"), "wb") as qoi:
            qoi.write(b"qoif" + struct.pack(">IIBB", noisy.width, noisy.height, 3, 0) + codes +
                      bytes(7) + b"\x01")
        listing.write("format.qoi %d %d\n" % (noisy.width, noisy.height))
        # With an alpha channel Pillow writes the extended WebP (its first chunk VP8X).
        translucent = noisy.convert("RGBA")
        translucent.putalpha(200)
        translucent.save(os.path.join(out, "format-alpha.webp"), "WEBP", quality=80)
        listing.write("format-alpha.webp %d %d\n" % (noisy.width, noisy.height))
    noisy.convert("CMYK").save(os.path.join(out, "cmyk.jpg"), quality=90)
    # 56 million pixels, inside the reader's limit, in a small file.
    Image.new("RGB", (8000, 7000), (10, 200, 30)).save(os.path.join(out, "big.png"))


if __name__ == "__main__":
    main()
