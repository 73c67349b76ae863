#!/usr/bin/env python3
"""Checks of scripts/web_serve.py over raw sockets: what each request gets,
byte for byte as a client would read it.

    web_serve_test.py PATH/TO/web_serve.py [TestCase ...]
"""

import gzip
import os
import re
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SCRIPT = sys.argv[1]
TIMEOUT = 1.0

PAGE = (b'<!doctype html>\n<meta http-equiv="Content-Security-Policy" '
        b'content="default-src &#39;self&#39;; img-src data:">\n<title>top</title>\n')
COPY = b'<!doctype html>\n<meta http-equiv="Content-Security-Policy" content="default-src \'none\'">\n'
SCRIPT_JS = b"// a script\n" + b"console.log('the same line again');\n" * 200
SOUND = bytes(range(256)) * 8


class Server:
    """web_serve.py on a free port over a small site: a page, a script, a
    sound, and a copy of the page one folder down with a policy of its own."""

    def __init__(self):
        self.dir = tempfile.TemporaryDirectory()
        site = os.path.join(self.dir.name, "site")
        os.makedirs(os.path.join(site, "copy"))
        for rel, data in (("index.html", PAGE), ("vk.js", SCRIPT_JS), ("clip.ogg", SOUND),
                          ("copy/index.html", COPY), ("copy/sw.js", SCRIPT_JS)):
            with open(os.path.join(site, rel), "wb") as f:
                f.write(data)
        self.log = os.path.join(self.dir.name, "answers.log")
        self.process = subprocess.Popen(
            [sys.executable, SCRIPT, "--port", "0", "--timeout", str(TIMEOUT), "--log", self.log, site],
            stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        m = re.match(r"serving http://127\.0\.0\.1:(\d+)/", line)
        if not m:
            self.stop()
            raise RuntimeError(f"web_serve.py printed {line!r}")
        self.port = int(m.group(1))

    def connect(self):
        return socket.create_connection(("127.0.0.1", self.port), timeout=10)

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()
        self.dir.cleanup()


def read_all(sock):
    data = b""
    while True:
        chunk = sock.recv(65536)
        if not chunk:
            return data
        data += chunk


def parse(data):
    """(status, {header: value}, body) of one answer; the body exactly its
    Content-Length."""
    head, sep, rest = data.partition(b"\r\n\r\n")
    if not sep:
        raise AssertionError(f"no whole answer in {data[:200]!r}")
    lines = head.decode("latin-1").split("\r\n")
    status = int(lines[0].split()[1])
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    length = int(headers.get("content-length", "0"))
    return status, headers, rest[:length], rest[length:]


def get(path, *headers, method="GET"):
    lines = [f"{method} {path} HTTP/1.1", "Host: 127.0.0.1", "Connection: close", *headers]
    return ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1")


class Answers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def exchange(self, raw):
        with self.server.connect() as s:
            try:
                s.sendall(raw)
            except (BrokenPipeError, ConnectionResetError):
                pass  # the server answered before reading it all
            return parse(read_all(s))

    def test_the_files_and_their_headers(self):
        tag = None
        cases = [
            # (request, status, headers that must be so, body)
            (get("/"), 200, {"content-type": "text/html; charset=utf-8"}, PAGE),
            (get("/index.html"), 200, {}, PAGE),
            (get("/vk.js?seed=3"), 200, {"content-type": "text/javascript; charset=utf-8"}, SCRIPT_JS),
            (get("/copy/"), 200, {"content-security-policy": "default-src 'none'"}, COPY),
            (get("/nothing.js"), 404, {"connection": "close"}, None),
            (get("/../../etc/passwd"), 404, {}, None),
        ]
        for raw, status, want, body in cases:
            with self.subTest(request=raw.split(b"\r\n")[0]):
                got, headers, got_body, extra = self.exchange(raw)
                self.assertEqual(got, status)
                for name, value in want.items():
                    self.assertEqual(headers.get(name), value, name)
                if body is not None:
                    self.assertEqual(got_body, body)
                self.assertEqual(extra, b"", "nothing after the body")
                if raw == get("/vk.js?seed=3"):
                    tag = headers["etag"]
        got, headers, body, _ = self.exchange(get("/vk.js", f"If-None-Match: {tag}"))
        self.assertEqual((got, body), (304, b""))
        self.assertEqual(headers["etag"], tag)

    def test_each_file_carries_the_policy_of_its_page(self):
        cases = [
            ("/", "default-src 'self'; img-src data:"),
            ("/vk.js", "default-src 'self'; img-src data:"),
            ("/clip.ogg", "default-src 'self'; img-src data:"),
            ("/copy/index.html", "default-src 'none'"),
            ("/copy/sw.js", "default-src 'none'"),
        ]
        for path, policy in cases:
            with self.subTest(path=path):
                status, headers, _, _ = self.exchange(get(path))
                self.assertEqual(status, 200)
                self.assertEqual(headers.get("content-security-policy"), policy)

    def test_accept_encoding_is_weighed(self):
        cases = [
            # (Accept-Encoding, path, gzip-compressed)
            (None, "/vk.js", False),
            ("gzip", "/vk.js", True),
            ("GZIP", "/vk.js", True),
            ("gzip, deflate, br", "/vk.js", True),
            ("br, gzip;q=0.5", "/vk.js", True),
            ("x-gzip", "/vk.js", True),
            ("gzip;q=0", "/vk.js", False),
            ("gzip; q=0.000", "/vk.js", False),
            ("gzip;q=0, *;q=1", "/vk.js", False),
            ("gzip;q=nonsense", "/vk.js", False),
            ("gzip;q=2", "/vk.js", False),
            ("*", "/vk.js", True),
            ("*;q=0", "/vk.js", False),
            ("identity", "/vk.js", False),
            ("br", "/vk.js", False),
            ("", "/vk.js", False),
            ("gzip", "/clip.ogg", False),
        ]
        plain = {"/vk.js": SCRIPT_JS, "/clip.ogg": SOUND}
        for value, path, packed in cases:
            with self.subTest(accept=value, path=path):
                status, headers, body, _ = self.exchange(
                    get(path, *([f"Accept-Encoding: {value}"] if value is not None else [])))
                self.assertEqual(status, 200)
                self.assertEqual(headers.get("vary"), "Accept-Encoding")
                self.assertEqual(headers.get("content-encoding"), "gzip" if packed else None)
                self.assertEqual(gzip.decompress(body) if packed else body, plain[path])
                self.assertEqual(int(headers["content-length"]), len(body))

    def test_a_range_gets_its_bytes_or_the_whole_file(self):
        n = len(SCRIPT_JS)
        _, first, _, _ = self.exchange(get("/vk.js"))
        tag = first["etag"]
        self.assertEqual(first.get("accept-ranges"), "bytes")
        cases = [
            # (headers, status, (first, last) of the bytes or None for the whole)
            (["Range: bytes=0-9"], 206, (0, 9)),
            (["Range: bytes=10-19", "Accept-Encoding: gzip"], 206, (10, 19)),
            (["Range: bytes=100-"], 206, (100, n - 1)),
            (["Range: bytes=-25"], 206, (n - 25, n - 1)),
            (["Range: bytes=-999999"], 206, (0, n - 1)),
            (["Range: bytes=5-999999"], 206, (5, n - 1)),
            ([f"Range: bytes={n - 1}-{n - 1}"], 206, (n - 1, n - 1)),
            (["Range: bytes=0-9", f"If-Range: {tag}"], 206, (0, 9)),
            (["Range: bytes=0-9", 'If-Range: "an older file"'], 200, None),
            (["Range: bytes=0-1,5-6"], 200, None),
            (["Range: items=0-9"], 200, None),
            (["Range: bytes=9-0"], 200, None),
            (["Range: bytes=a-b"], 200, None),
            (["Range: bytes=-"], 200, None),
            (["Range: bytes=0-9"], 200, None, "HEAD"),
            ([f"Range: bytes={n}-"], 416, None),
            (["Range: bytes=-0"], 416, None),
        ]
        for case in cases:
            headers, status, span = case[:3]
            method = case[3] if len(case) > 3 else "GET"
            with self.subTest(headers=headers, method=method):
                got, answer, body, _ = self.exchange(get("/vk.js", *headers, method=method))
                self.assertEqual(got, status)
                if status == 206:
                    self.assertEqual(answer.get("content-range"), f"bytes {span[0]}-{span[1]}/{n}")
                    self.assertIsNone(answer.get("content-encoding"), "a range is of the plain bytes")
                    self.assertEqual(body, SCRIPT_JS[span[0]:span[1] + 1])
                elif status == 416:
                    self.assertEqual(answer.get("content-range"), f"bytes */{n}")
                    self.assertEqual(body, b"")
                else:
                    self.assertIsNone(answer.get("content-range"))
                    self.assertEqual(body, b"" if method == "HEAD" else SCRIPT_JS)

    def test_whatever_is_refused_gets_its_status(self):
        many = "".join(f"X-Header-{i}: {i}\r\n" for i in range(200))
        cases = [
            # (what, raw request, status, Allow)
            ("POST", get("/", "Content-Length: 5", method="POST") + b"hello", 405, "GET, HEAD"),
            ("PUT", get("/index.html", "Content-Length: 0", method="PUT"), 405, "GET, HEAD"),
            ("DELETE", get("/index.html", method="DELETE"), 405, "GET, HEAD"),
            ("OPTIONS", get("*", method="OPTIONS"), 405, "GET, HEAD"),
            ("an unknown method", get("/", method="BREW"), 501, None),
            ("a 70 KB request line", get("/" + "a" * 70000), 414, None),
            ("a 70 KB header", get("/", "X-Long: " + "b" * 70000), 431, None),
            ("200 headers", get("/")[:-2] + many.encode() + b"\r\n", 431, None),
            ("a NUL in the path", b"GET /index.html\x00.js HTTP/1.1\r\nHost: x\r\n\r\n", 400, None),
            ("a control character in the path", b"GET /\x01 HTTP/1.1\r\nHost: x\r\n\r\n", 400, None),
            ("a path of no file", get("*"), 400, None),
            ("an absolute address", get("http://elsewhere/"), 400, None),
            ("HTTP/2.0", b"GET / HTTP/2.0\r\n\r\n", 505, None),
            ("a bad version", b"GET / HTTP/1.x\r\n\r\n", 400, None),
            ("no path", b"GET\r\n\r\n", 400, None),
            ("four words", b"GET / / HTTP/1.1\r\n\r\n", 400, None),
            ("HTTP/0.9 POST", b"POST /\r\n\r\n", 400, None),
        ]
        for what, raw, status, allow in cases:
            with self.subTest(what):
                got, headers, body, extra = self.exchange(raw)
                self.assertEqual(got, status)
                self.assertEqual(headers.get("connection"), "close")
                self.assertEqual(headers.get("allow"), allow)
                self.assertIn(str(status).encode(), body, "a page naming the status")
                self.assertEqual(extra, b"", "the connection closed after the answer")
        with open(self.server.log, encoding="utf-8") as f:
            statuses = {line.split()[-2] for line in f}
        self.assertLessEqual({"405", "414", "431", "400", "501", "505"}, statuses, "refusals are in the log")

    def test_a_refusal_ends_a_kept_alive_connection(self):
        # A POST's body left unread must not be read as the next request.
        raw = (b"GET /vk.js HTTP/1.1\r\nHost: x\r\n\r\n"
               b"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 40\r\n\r\n"
               b"GET /index.html HTTP/1.1\r\nHost: x\r\n\r\n")
        with self.server.connect() as s:
            s.sendall(raw)
            data = read_all(s)
        status, _, body, rest = parse(data)
        self.assertEqual((status, body), (200, SCRIPT_JS))
        status, headers, _, rest = parse(rest)
        self.assertEqual((status, headers.get("connection")), (405, "close"))
        self.assertEqual(rest, b"", "nothing answered after the refusal")


class Timeouts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_idle_and_half_sent_requests_are_dropped(self):
        cases = [
            ("nothing sent", b""),
            ("half a request line", b"GET /ind"),
            ("headers not ended", b"GET / HTTP/1.1\r\nHost: x\r\n"),
            ("after a whole answer", b"GET /vk.js HTTP/1.1\r\nHost: x\r\n\r\n"),
        ]
        for what, raw in cases:
            with self.subTest(what):
                with self.server.connect() as s:
                    start = time.monotonic()
                    s.sendall(raw)
                    data = read_all(s)
                    took = time.monotonic() - start
                # Dropped after about the timeout, not at once, not never.
                self.assertGreaterEqual(took, TIMEOUT * 0.8)
                self.assertLess(took, TIMEOUT + 4)
                if raw.endswith(b"\r\n\r\n"):
                    status, _, body, _ = parse(data)
                    self.assertEqual((status, body), (200, SCRIPT_JS))
                else:
                    self.assertEqual(data, b"", "a request never finished gets no answer")

    def test_an_idle_connection_holds_up_no_other(self):
        with self.server.connect() as idle:
            idle.sendall(b"GET / HTTP/1.1\r\n")
            start = time.monotonic()
            with self.server.connect() as s:
                s.sendall(get("/index.html"))
                status, _, body, _ = parse(read_all(s))
            self.assertEqual((status, body), (200, PAGE))
            self.assertLess(time.monotonic() - start, TIMEOUT * 0.8)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:])
