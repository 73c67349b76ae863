#!/usr/bin/env python3
"""Serves the browser build's site on 127.0.0.1 and prints the address to open.

  web_serve.py [--port N] [--extra DIR] [--log FILE] SITE

Files go out gzip-compressed to a browser that accepts it (all but the
sounds, which are compressed already), with the types the browser needs for
the wasm and the manifest, `no-cache` and an ETag, so that the browser and
the service worker ask again every time and a file they hold already costs
a "304 Not Modified". --port 0 takes a free port. --extra DIR also serves
DIR's files under /extra/ (the tests' scripts). --log FILE appends a line
for each answer: the path, the status and the bytes sent, headers included
(the benchmark counts the bytes over the wire with it). The address line is
the first line printed: `serving http://127.0.0.1:PORT/`.
"""
import argparse
import gzip
import hashlib
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".ogg": "audio/ogg",
    ".wav": "audio/wav",
    ".png": "image/png",
    ".json": "application/json",
    ".txt": "text/plain; charset=utf-8",
    ".script": "text/plain; charset=utf-8",
}
INCOMPRESSIBLE = {".ogg", ".png"}


class Site(http.server.BaseHTTPRequestHandler):
    # Keep-alive, and answers a browser's cache keeps and asks after again.
    protocol_version = "HTTP/1.1"
    # The headers and the body go out in separate writes: with Nagle's
    # algorithm the body would wait for the browser's delayed ACK (~40 ms).
    disable_nagle_algorithm = True
    roots = {}
    packed = {}
    log = None
    lock = threading.Lock()

    def log_message(self, *args):
        pass

    def resolve(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        root = self.roots[""]
        if path.startswith("/extra/") and "extra" in self.roots:
            root, path = self.roots["extra"], path[len("/extra"):]
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(root, path.lstrip("/")))
        if not full.startswith(os.path.realpath(root) + os.sep) or not os.path.isfile(full):
            return None
        return full

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def send_header(self, keyword, value):
        self.header_bytes += len(f"{keyword}: {value}\r\n")
        super().send_header(keyword, value)

    def record(self, status, body_bytes):
        if not self.log:
            return
        with self.lock, open(self.log, "a", encoding="utf-8") as f:
            f.write(f"{self.path} {status} {self.header_bytes + len(self.requestline) + body_bytes}\n")

    def answer(self, with_body):
        self.header_bytes = 0
        full = self.resolve()
        if full is None:
            self.send_error(404, "no such file")
            self.record(404, 0)
            return
        ext = os.path.splitext(full)[1]
        with open(full, "rb") as f:
            body = f.read()
        tag = '"' + hashlib.sha256(body).hexdigest()[:20] + '"'
        if tag in self.headers.get("If-None-Match", ""):
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            self.record(304, 0)
            return
        encoding = None
        if ext not in INCOMPRESSIBLE and "gzip" in self.headers.get("Accept-Encoding", ""):
            stamp = (full, os.stat(full).st_mtime_ns)
            with self.lock:
                if stamp not in self.packed:
                    self.packed[stamp] = gzip.compress(body, 9, mtime=0)
                body = self.packed[stamp]
            encoding = "gzip"
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", self.date_time_string(int(os.stat(full).st_mtime)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        if with_body:
            self.wfile.write(body)
        self.record(200, len(body) if with_body else 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--extra")
    parser.add_argument("--log")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"web_serve.py: no page at {args.site}: build it first (bash scripts/web.sh)")
    Site.roots = {"": args.site}
    if args.extra:
        Site.roots["extra"] = args.extra
    Site.log = args.log
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Site)
    except OSError as e:
        sys.exit(f"web_serve.py: cannot listen on 127.0.0.1:{args.port}: {e.strerror}")
    print(f"serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
