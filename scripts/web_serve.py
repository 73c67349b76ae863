#!/usr/bin/env python3
"""Serves the browser build's site on 127.0.0.1 and prints the address to open.

  web_serve.py [--port N] [--extra DIR] [--log FILE] [--timeout S] SITE

Files go out gzip-compressed to a browser that accepts it (Accept-Encoding,
its q-values weighed: `gzip;q=0` gets the plain file; all but the sounds,
which are compressed already), with the types the browser needs for the
wasm and the manifest, `no-cache` and an ETag, so that the browser and the
service worker ask again every time and a file they hold already costs a
"304 Not Modified". Each file goes out with the Content-Security-Policy
that the page of its folder (SITE's index.html, or a copy's one folder
down) states in its meta element. A Range of one span gets a 206 with those
plain bytes (a 416 past the end); several spans, another unit or an If-Range
of an older file get the whole file, a 200. Only GET and HEAD are answered:
other known methods get a 405, unknown ones a 501, and whatever the request
parser refuses its own status (414, 431, 400, 505), every refusal with
`Connection: close`. A connection idle, or part-way through a request, for
--timeout seconds (20) is dropped. --port 0 takes a free port. --extra DIR
also serves DIR's files under /extra/ (the tests' scripts). --log FILE
appends a line for each answer: the path, the status and the bytes sent,
headers included (the benchmark counts the bytes over the wire with it).
The address line is the first line printed: `serving http://127.0.0.1:PORT/`.
"""
import argparse
import gzip
import hashlib
import html
import http.server
import os
import re
import socket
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
# Methods of a site that only reads: the others are known, and refused.
REFUSED = ("POST", "PUT", "DELETE", "PATCH", "OPTIONS", "CONNECT", "TRACE")
POLICY = re.compile(r'<meta\s+http-equiv="Content-Security-Policy"\s+content="([^"]*)"', re.I)


def weights(value):
    """An Accept-Encoding value as {coding: q}; a q that is no number
    from 0 to 1 counts as 0."""
    out = {}
    for part in value.split(","):
        name, _, params = part.partition(";")
        name = name.strip().lower()
        if not name:
            continue
        q = 1.0
        for param in params.split(";"):
            key, _, number = param.partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(number.strip())
                except ValueError:
                    q = 0.0
                if not 0.0 <= q <= 1.0:
                    q = 0.0
        out[name] = q
    return out


def accepts_gzip(value):
    q = weights(value)
    for name in ("gzip", "x-gzip"):
        if name in q:
            return q[name] > 0
    return q.get("*", 0.0) > 0


def byte_range(value, size):
    """The one range of a Range value as (first, last), inclusive; None when
    the whole file is the answer (no range, another unit, several ranges,
    a malformed one); "unsatisfiable" when it lies past the end."""
    unit, _, spec = value.partition("=")
    if unit.strip().lower() != "bytes" or "," in spec:
        return None
    first, dash, last = spec.strip().partition("-")
    first, last = first.strip(), last.strip()
    if not dash or not (first.isdigit() or first == "") or not (last.isdigit() or last == ""):
        return None
    if first == "":
        if last == "":
            return None
        tail = int(last)
        if tail == 0 or size == 0:
            return "unsatisfiable"
        return max(0, size - tail), size - 1
    start = int(first)
    if last != "" and int(last) < start:
        return None
    if start >= size:
        return "unsatisfiable"
    end = size - 1 if last == "" else int(last)
    return start, min(end, size - 1)


class Site(http.server.BaseHTTPRequestHandler):
    # Keep-alive, and answers a browser's cache keeps and asks after again.
    protocol_version = "HTTP/1.1"
    # A request line without a version is answered with a status line and
    # headers too (HTTP/0.9 would send the bare body, even of a refusal).
    default_request_version = "HTTP/1.0"
    # The headers and the body go out in separate writes: with Nagle's
    # algorithm the body would wait for the browser's delayed ACK (~40 ms).
    disable_nagle_algorithm = True
    # A connection that sends nothing, or only part of a request, for this
    # long is dropped (socketserver sets it on the socket).
    timeout = 20
    roots = {}
    packed = {}
    policies = {}
    log = None
    lock = threading.Lock()
    header_bytes = 0
    refused = False

    def log_message(self, *args):
        pass

    def handle_one_request(self):
        self.header_bytes = 0
        self.path = None
        super().handle_one_request()

    def finish(self):
        super().finish()
        # After a refusal the rest of what the client sent is read and let
        # go: closing on unread bytes would reset the connection, and the
        # client could lose the answer before reading it.
        if not self.refused:
            return
        try:
            self.connection.shutdown(socket.SHUT_WR)
            self.connection.settimeout(1)
            for _ in range(64):
                if not self.connection.recv(65536):
                    break
        except OSError:
            pass

    def send_error(self, code, message=None, explain=None, allow=None):
        """Every refusal, the standard parser's among them: the status, a
        short page, and the connection closed."""
        short, long = self.responses.get(code, ("???", "???"))
        body = (self.error_message_format % {
            "code": code,
            "message": html.escape(message or short, quote=False),
            "explain": html.escape(explain or long, quote=False),
        }).encode("utf-8", "replace")
        self.close_connection = True
        self.refused = True
        self.send_response(code, message)
        if allow:
            self.send_header("Allow", allow)
        self.send_header("Connection", "close")
        self.send_header("Content-Type", self.error_content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        sent = 0
        if self.command != "HEAD":
            self.wfile.write(body)
            sent = len(body)
        self.record(code, sent)

    def refuse(self):
        self.send_error(405, allow="GET, HEAD")

    do_POST = do_PUT = do_DELETE = do_PATCH = do_OPTIONS = do_CONNECT = do_TRACE = refuse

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

    def policy(self, full):
        """The Content-Security-Policy of the page beside FULL (or above
        it, within the site), as its meta element states it: the server
        sends the page's own."""
        root = os.path.realpath(self.roots[""])
        folder = os.path.dirname(full)
        while folder.startswith(root):
            page = os.path.join(folder, "index.html")
            if os.path.isfile(page):
                stamp = (page, os.stat(page).st_mtime_ns)
                with self.lock:
                    if stamp not in self.policies:
                        with open(page, encoding="utf-8", errors="replace") as f:
                            m = POLICY.search(f.read())
                        self.policies[stamp] = html.unescape(m.group(1)) if m else None
                    return self.policies[stamp]
            if folder == root:
                break
            folder = os.path.dirname(folder)
        return None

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
            f.write(f"{self.path or '-'} {status} {self.header_bytes + len(self.requestline) + body_bytes}\n")

    def answer(self, with_body):
        # Only a path of printable characters from the root is a file's
        # name ("*" and an absolute address are not, nor a NUL).
        if not self.path.startswith("/") or any(ord(c) < 0x21 or ord(c) == 0x7F for c in self.path):
            self.send_error(400, "Bad path")
            return
        full = self.resolve()
        if full is None:
            self.send_error(404, "no such file")
            return
        ext = os.path.splitext(full)[1]
        with open(full, "rb") as f:
            body = f.read()
        tag = '"' + hashlib.sha256(body).hexdigest()[:20] + '"'
        policy = self.policy(full)
        if tag in self.headers.get("If-None-Match", ""):
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            self.record(304, 0)
            return
        # A range is of the plain bytes, and only while the file is the one
        # If-Range names; a request of several ranges gets the whole file.
        wanted = None
        if self.command == "GET" and "Range" in self.headers:
            if_range = self.headers.get("If-Range")
            if if_range is None or if_range.strip() == tag:
                wanted = byte_range(self.headers["Range"], len(body))
        if wanted == "unsatisfiable":
            self.send_response(416)
            self.send_header("Content-Range", f"bytes */{len(body)}")
            self.send_header("Content-Length", "0")
            self.send_header("ETag", tag)
            self.end_headers()
            self.record(416, 0)
            return
        status = 200
        encoding = None
        size = len(body)
        if wanted:
            status = 206
            first, last = wanted
            body = body[first:last + 1]
        elif ext not in INCOMPRESSIBLE and accepts_gzip(self.headers.get("Accept-Encoding", "")):
            stamp = (full, os.stat(full).st_mtime_ns)
            with self.lock:
                if stamp not in self.packed:
                    self.packed[stamp] = gzip.compress(body, 9, mtime=0)
                body = self.packed[stamp]
            encoding = "gzip"
        self.send_response(status)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if wanted:
            self.send_header("Content-Range", f"bytes {wanted[0]}-{wanted[1]}/{size}")
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", self.date_time_string(int(os.stat(full).st_mtime)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        if policy:
            self.send_header("Content-Security-Policy", policy)
        self.end_headers()
        if with_body:
            self.wfile.write(body)
        self.record(status, len(body) if with_body else 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--extra")
    parser.add_argument("--log")
    parser.add_argument("--timeout", type=float, default=Site.timeout)
    args = parser.parse_args()
    # The page at the top, or pages one folder down (copies of the site
    # under their own paths).
    pages = [os.path.join(args.site, "index.html")]
    if os.path.isdir(args.site):
        pages += [os.path.join(args.site, d, "index.html") for d in os.listdir(args.site)]
    if not any(os.path.isfile(p) for p in pages):
        sys.exit(f"web_serve.py: no page at {args.site}: build it first (bash scripts/web.sh)")
    Site.roots = {"": args.site}
    if args.extra:
        Site.roots["extra"] = args.extra
    Site.log = args.log
    Site.timeout = args.timeout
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
