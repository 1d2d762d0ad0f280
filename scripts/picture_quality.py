#!/usr/bin/python3
"""Measures kiosk-picture against ImageMagick: colour error and speed, in one run.

Quality: each test picture is made 640 x 480 first (so that both converters start from the
same pixels and only their quantising differs), then converted by kiosk-picture (with nothing
reserved, and reserving the main menu's and the greeting page's colours) and by ImageMagick's
-colors 256 with and without -dither FloydSteinberg, writing PCX. Each PCX is decoded by
Pillow and shown as the kiosk shows it (6 bits a component); the figure is the mean CIE76
colour difference (Delta E*ab, D65) from the 640 x 480 source.

Speed: a 4000 x 3000 JPEG to a screen, kiosk-picture against ImageMagick's convert doing
resize, crop, 256 colours and PCX; the best of several runs each, taken in turns.

Usage: scripts/picture_quality.py [--bin KIOSK_PICTURE] [--runs N] [PHOTO...]
Without photos it makes photo-like test pictures; photos given are measured as well.
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image, ImageFilter, ImageOps

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_BIN = os.path.join(HERE, "..", "build", "release", "src", "app", "kiosk-picture")
CONVERT = "/usr/bin/convert"


def srgb_to_lab(rgb):
    """8-bit sRGB (..., 3) to CIE L*a*b* under D65."""
    c = rgb.astype(np.float64) / 255.0
    linear = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    m = np.array([[0.4124564, 0.3575761, 0.1804375],
                  [0.2126729, 0.7151522, 0.0721750],
                  [0.0193339, 0.1191920, 0.9503041]])
    xyz = linear @ m.T / np.array([0.95047, 1.0, 1.08883])
    e, k = 216 / 24389, 24389 / 27
    f = np.where(xyz > e, np.cbrt(xyz), (k * xyz + 16) / 116)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]),
                     200 * (f[..., 1] - f[..., 2])], axis=-1)


def check_lab():
    """Published L*a*b* values of the sRGB primaries and white (D65)."""
    published = {
        (255, 0, 0): (53.2408, 80.0925, 67.2032),
        (0, 255, 0): (87.7347, -86.1827, 83.1793),
        (0, 0, 255): (32.2970, 79.1875, -107.8602),
        (255, 255, 255): (100.0, 0.0, 0.0),
        (128, 128, 128): (53.5850, 0.0, 0.0),
    }
    for rgb, lab in published.items():
        got = srgb_to_lab(np.array(rgb, dtype=np.uint8))
        if np.max(np.abs(got - np.array(lab))) > 0.01:
            sys.exit(f"L*a*b* of {rgb} is {got}, published {lab}")


def mean_delta_e(a, b):
    return float(np.mean(np.linalg.norm(srgb_to_lab(a) - srgb_to_lab(b), axis=-1)))


def shown(path):
    """A 256-colour PCX as the kiosk shows it: each palette component cut to the DAC's 6 bits."""
    im = Image.open(path)
    if im.mode != "P":
        sys.exit(f"{path} is not a 256-colour picture (Pillow mode {im.mode})")
    palette = np.array((im.getpalette() + [0] * 768)[:768], dtype=np.uint8).reshape(256, 3)
    level = palette >> 2
    palette = (level << 2) | (level >> 4)
    return palette[np.asarray(im)]


def smooth(rng, w, h, cell, lo, hi):
    small = rng.integers(lo, hi + 1, size=(h // cell + 2, w // cell + 2, 3), dtype=np.uint8)
    return np.asarray(Image.fromarray(small).resize((w, h), Image.BICUBIC), dtype=np.float64)


def photo_like(seed, w, h, lo=0, hi=255, blur=0):
    rng = np.random.default_rng(seed)
    im = 0.55 * smooth(rng, w, h, 150, lo, hi) + 0.3 * smooth(rng, w, h, 40, lo, hi) + \
        0.15 * smooth(rng, w, h, 8, lo, hi)
    out = Image.fromarray(im.clip(0, 255).astype(np.uint8))
    return out.filter(ImageFilter.GaussianBlur(blur)) if blur else out


def sea_scene(seed, w, h):
    """Sky over sea: vertical gradients, a sun, waves of texture, film grain."""
    rng = np.random.default_rng(seed)
    y = np.linspace(0, 1, h)[:, None, None]
    sky = np.array([70, 130, 210]) * (1 - y) + np.array([230, 200, 170]) * y
    sea = np.array([20, 70, 110]) * (y - 0.55) / 0.45 + np.array([40, 110, 150]) * (1 - (y - 0.55) / 0.45)
    im = np.where(y < 0.55, sky, sea) * np.ones((1, w, 1))
    yy, xx = np.mgrid[0:h, 0:w]
    sun = np.exp(-(((xx - 0.7 * w) ** 2 + (yy - 0.35 * h) ** 2) / (0.004 * w * w)))
    im += sun[..., None] * np.array([120, 100, 50])
    waves = smooth(rng, w, h, 12, 0, 60) - 30
    im += np.where(yy[..., None] > 0.55 * h, waves, 0)
    im += rng.normal(0, 4, im.shape)
    return Image.fromarray(im.clip(0, 255).astype(np.uint8))


def fit_screen(image):
    """The middle 4:3 of the image at 640 x 480, by Pillow's Lanczos filter."""
    return ImageOps.fit(image, (640, 480), Image.LANCZOS)


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default=DEFAULT_BIN)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--no-speed", action="store_true", help="measure only the colour error")
    parser.add_argument("photos", nargs="*")
    args = parser.parse_args()
    check_lab()
    kiosk_picture = os.path.abspath(args.bin)
    work = tempfile.mkdtemp(prefix="picture-quality-")

    sources = {
        "photo-like": photo_like(1, 1600, 1200),
        "sea": sea_scene(2, 1600, 1200),
        "misty": photo_like(3, 1600, 1200, 80, 150, blur=2),
    }
    for path in args.photos:
        sources[os.path.basename(path)] = Image.open(path).convert("RGB")

    variants = [
        ("kiosk-picture --dither 0", ["--dither", "0"]),
        ("kiosk-picture --dither 0 --screen MainMenu", ["--dither", "0", "--screen", "MainMenu"]),
        ("kiosk-picture --dither 0 --screen GreetingPage",
         ["--dither", "0", "--screen", "GreetingPage"]),
        ("kiosk-picture", []),
        ("kiosk-picture --screen MainMenu", ["--screen", "MainMenu"]),
        ("kiosk-picture --screen GreetingPage", ["--screen", "GreetingPage"]),
        ("ImageMagick -colors 256 (no dither)", None),
        ("ImageMagick -colors 256 -dither FloydSteinberg", None),
    ]
    print("Mean CIE76 Delta E from the 640 x 480 source (lower is better)")
    print("%-50s" % "" + "".join("%12s" % name for name in sources))
    rows = {name: [] for name, _ in variants}
    for name, image in sources.items():
        src = os.path.join(work, name + ".png")
        fit_screen(image).save(src)
        source = np.asarray(Image.open(src).convert("RGB"))
        for variant, extra in variants:
            out = os.path.join(work, "out.pcx")
            if extra is not None:
                command = [kiosk_picture, "--fit", "stretch", *extra, src, out]
            else:
                dither = ["-dither", "FloydSteinberg"] if "Floyd" in variant else ["+dither"]
                command = [CONVERT, src, *dither, "-colors", "256", "PCX:" + out]
            subprocess.run(command, check=True)
            rows[variant].append(mean_delta_e(source, shown(out)))
    for variant, values in rows.items():
        print("%-50s" % variant + "".join("%12.2f" % v for v in values))

    if args.no_speed:
        subprocess.run(["rm", "-rf", work], check=True)
        return
    big = os.path.join(work, "big.jpg")
    photo_like(4, 4000, 3000).save(big, quality=90)
    ours = [kiosk_picture, "--screen", "MainMenu", big, os.path.join(work, "ours.pcx")]
    theirs = [CONVERT, big, "-resize", "640x480^", "-gravity", "center", "-extent", "640x480",
              "-colors", "256", "PCX:" + os.path.join(work, "theirs.pcx")]
    best_ours, best_theirs = float("inf"), float("inf")
    for _ in range(args.runs):
        best_ours = min(best_ours, timed(ours))
        best_theirs = min(best_theirs, timed(theirs))
    print()
    print("4000 x 3000 JPEG to a 640 x 480 screen, best of %d runs each" % args.runs)
    print("  kiosk-picture --screen MainMenu            %6.3f s" % best_ours)
    print("  convert -resize -extent -colors 256 PCX:   %6.3f s" % best_theirs)
    subprocess.run(["rm", "-rf", work], check=True)


if __name__ == "__main__":
    main()
