#!/usr/bin/python3
"""Makes the third-party PCX corpus for the loader's tests.

Every file is written by an encoder that is not ours (netpbm's ppmtopcx, ImageMagick's
convert, Pillow) and decoded by Pillow, and, where it gives colours that can be compared,
by netpbm's pcxtoppm. The loader's screen and DAC are then compared with those decodings.

Usage: make_oracle_corpus.py OUTPUT_DIR
       make_oracle_corpus.py --decode OUTPUT_DIR FILE.pcx...
The first form makes the corpus; the second only decodes the given files (the demo
pictures), writing NAME.idx and NAME.pal and a manifest of them into OUTPUT_DIR.
Writes OUTPUT_DIR/manifest.txt with one line a file:
  name kind mode width height
kind is one of colours256, colours16, mono, rgbplanes (the loader's view of the header);
mode is Pillow's mode of the decoded image. Beside each NAME.pcx: NAME.idx (Pillow's pixel
bytes, row after row), NAME.pal (Pillow's palette, 768 bytes, for modes P and L) and, for
8-bit and 16-colour files, NAME.ppm from pcxtoppm.
"""
import os
import random
import subprocess
import sys

from PIL import Image, ImageDraw

CONVERT = "/usr/bin/convert"
PPMTOPCX = "/usr/bin/ppmtopcx"
PCXTOPPM = "/usr/bin/pcxtoppm"


def picture_256(width, height, seed):
    """A busy RGB picture: bands, discs and noise, quantized to 256 colours."""
    rng = random.Random(seed)
    im = Image.new("RGB", (width, height))
    px = im.load()
    for y in range(height):
        for x in range(width):
            px[x, y] = ((x * 255) // max(1, width - 1), (y * 255) // max(1, height - 1),
                        (x * 3 + y * 5) & 255)
    draw = ImageDraw.Draw(im)
    for _ in range(12):
        cx, cy = rng.randrange(width), rng.randrange(height)
        r = rng.randrange(1, max(2, min(width, height) // 3 + 2))
        colour = tuple(rng.randrange(256) for _ in range(3))
        draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=colour)
    # Speckle so that long runs and single literal bytes at or above C0h both occur.
    for _ in range(width * height // 8):
        px[rng.randrange(width), rng.randrange(height)] = tuple(
            rng.randrange(256) for _ in range(3))
    return im.quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


def picture_16(width, height, seed):
    rng = random.Random(seed)
    im = Image.new("P", (width, height))
    palette = []
    for i in range(16):
        palette += [(i * 37 + 11) & 255, (i * 91 + 40) & 255, (255 - i * 13) & 255]
    im.putpalette(palette + [0] * (768 - len(palette)))
    draw = ImageDraw.Draw(im)
    for y in range(height):
        draw.line((0, y, width, y), fill=(y // 3) % 16)
    for _ in range(10):
        cx, cy = rng.randrange(width), rng.randrange(height)
        r = rng.randrange(1, max(2, min(width, height) // 4 + 2))
        draw.rectangle((cx - r, cy - r, cx + r, cy + r), fill=rng.randrange(16))
    for _ in range(width * height // 16):
        im.putpixel((rng.randrange(width), rng.randrange(height)), rng.randrange(16))
    return im


def picture_mono(width, height, seed):
    rng = random.Random(seed)
    im = Image.new("1", (width, height), 0)
    draw = ImageDraw.Draw(im)
    for _ in range(8):
        cx, cy = rng.randrange(width), rng.randrange(height)
        r = rng.randrange(1, max(2, min(width, height) // 3 + 2))
        draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=255)
    for _ in range(width * height // 10):
        im.putpixel((rng.randrange(width), rng.randrange(height)), rng.randrange(2) * 255)
    return im


def run(args, stdout=None):
    subprocess.run(args, check=True, stdout=stdout, stderr=subprocess.DEVNULL)


def kind_of(path):
    with open(path, "rb") as f:
        header = f.read(70)
    bits, planes = header[3], header[65]
    if bits == 8:
        return "rgbplanes" if planes == 3 else "colours256"
    if bits == 1 and planes == 4:
        return "colours16"
    if bits == 1 and planes == 1:
        return "mono"
    return "other"


def record(out, name, manifest, path=None):
    path = path or os.path.join(out, name + ".pcx")
    kind = kind_of(path)
    im = Image.open(path)
    im.load()
    with open(os.path.join(out, name + ".idx"), "wb") as f:
        # A 1-bit image as one byte a pixel, 0 or 255.
        f.write((im.convert("L") if im.mode == "1" else im).tobytes())
    if im.mode == "P":
        palette = im.getpalette() or []
        palette = (palette + [0] * 768)[:768]
        with open(os.path.join(out, name + ".pal"), "wb") as f:
            f.write(bytes(palette))
    elif im.mode == "L":
        with open(os.path.join(out, name + ".pal"), "wb") as f:
            f.write(bytes(v for i in range(256) for v in (i, i, i)))
    if kind in ("colours256", "colours16"):
        with open(os.path.join(out, name + ".ppm"), "wb") as f:
            run([PCXTOPPM, path], stdout=f)
    manifest.append(f"{name} {kind} {im.mode} {im.width} {im.height}")


def decode_only(out, files):
    os.makedirs(out, exist_ok=True)
    manifest = []
    for path in files:
        name = os.path.splitext(os.path.basename(path))[0]
        record(out, name, manifest, path)
    with open(os.path.join(out, "manifest.txt"), "w") as f:
        f.write("\n".join(manifest) + "\n")


def main():
    if sys.argv[1] == "--decode":
        decode_only(sys.argv[2], sys.argv[3:])
        return
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    manifest = []
    sizes = [("screen", 640, 480), ("w1", 1, 37), ("w3", 3, 29), ("w641", 641, 23),
             ("tall", 96, 600), ("small", 320, 200)]
    for seed, (label, w, h) in enumerate(sizes):
        # 256 colours.
        im = picture_256(w, h, seed)
        src_png = os.path.join(out, f"src_{label}_256.png")
        src_ppm = os.path.join(out, f"src_{label}_256.ppm")
        im.save(src_png)
        im.convert("RGB").save(src_ppm)
        im.save(os.path.join(out, f"pil_{label}_256.pcx"))
        record(out, f"pil_{label}_256", manifest)
        run([CONVERT, src_png, os.path.join(out, f"im_{label}_256.pcx")])
        record(out, f"im_{label}_256", manifest)
        with open(os.path.join(out, f"np_{label}_256.pcx"), "wb") as f:
            run([PPMTOPCX, "-8bit", src_ppm], stdout=f)
        record(out, f"np_{label}_256", manifest)
        # 16 colours in four planes: only ppmtopcx -planes 4 writes that kind.
        im = picture_16(w, h, seed + 100)
        src_ppm = os.path.join(out, f"src_{label}_16.ppm")
        im.convert("RGB").save(src_ppm)
        with open(os.path.join(out, f"np_{label}_16.pcx"), "wb") as f:
            run([PPMTOPCX, "-planes", "4", src_ppm], stdout=f)
        record(out, f"np_{label}_16", manifest)
        # Monochrome, from netpbm and from Pillow.
        im = picture_mono(w, h, seed + 200)
        src_pbm = os.path.join(out, f"src_{label}_mono.pbm")
        im.save(src_pbm)
        with open(os.path.join(out, f"np_{label}_mono.pcx"), "wb") as f:
            run([PPMTOPCX, src_pbm], stdout=f)
        record(out, f"np_{label}_mono", manifest)
        im.save(os.path.join(out, f"pil_{label}_mono.pcx"))
        record(out, f"pil_{label}_mono", manifest)
    # Three 8-bit planes, which the loader takes line by line as rows of their own.
    im = picture_256(200, 60, 300).convert("RGB")
    src_ppm = os.path.join(out, "src_rgb.ppm")
    im.save(src_ppm)
    run([CONVERT, src_ppm, os.path.join(out, "im_rgb_planes.pcx")])
    record(out, "im_rgb_planes", manifest)
    # A grayscale picture, whose linear palette Pillow reads as mode L.
    im = picture_256(64, 48, 400).convert("L")
    im.save(os.path.join(out, "pil_gray.pcx"))
    record(out, "pil_gray", manifest)

    with open(os.path.join(out, "manifest.txt"), "w") as f:
        f.write("\n".join(manifest) + "\n")


if __name__ == "__main__":
    main()
