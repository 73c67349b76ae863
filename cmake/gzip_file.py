#!/usr/bin/env python3
"""gzip_file.py SOURCE OUTPUT: writes SOURCE gzip-compressed at the highest
level, with no file name and a zero timestamp in the header, so the same file
always gives the same bytes."""
import gzip
import os
import sys

source, output = sys.argv[1:3]
with open(source, "rb") as f:
    packed = gzip.compress(f.read(), compresslevel=9, mtime=0)
os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
with open(output + ".part", "wb") as f:
    f.write(packed)
os.replace(output + ".part", output)
