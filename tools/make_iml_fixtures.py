#!/usr/bin/env python3
"""Writes the packed image-list blocks in tests/data/iml/ that hold an image with no pixels.

A block is a zlib stream of, per image, width and height as little-endian 16-bit numbers and then
width x height pixels of bytes b, g, r, a. Written here with Python's zlib, apart from the
program's own packer. Each file holds the empty image first and a 2 x 1 image after it:
pixels (b, g, r, a) = (1, 2, 3, 255) and (40, 50, 60, 128).
Usage: tools/make_iml_fixtures.py [output folder]
"""
import os
import struct
import sys
import zlib

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "tests", "data", "iml")
after = struct.pack("<HH", 2, 1) + bytes([1, 2, 3, 255, 40, 50, 60, 128])
for name, (width, height) in {"zero_width.bin": (0, 3), "zero_height.bin": (4, 0)}.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(zlib.compress(struct.pack("<HH", width, height) + after, 9))
