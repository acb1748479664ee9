"""Serves build-web/ over HTTP with the precompressed copies scripts/build-web.sh writes beside each
file (NAME.br, NAME.gz): a browser that accepts one gets it with its Content-Encoding, the original's
Content-Type and Vary: Accept-Encoding. Used by scripts/serve-web.sh and the browser test.

  python3 web/serve_web.py --directory build-web [--port 8080] [--bind 0.0.0.0]
"""

import argparse
import http.server
import os
import re

# Best first: brotli where the browser offers it (Chromium does over HTTPS), else gzip.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    names = set()
    for part in (header or "").split(","):
        m = re.match(r"\s*([\w*-]+)\s*(?:;\s*q\s*=\s*([\d.]+))?", part)
        if m and (m.group(2) is None or float(m.group(2)) > 0):
            names.add(m.group(1).lower())
    return names


class PrecompressedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        offered = accepted(self.headers.get("Accept-Encoding"))
        variants = [(name, path + suffix) for name, suffix in ENCODINGS if os.path.isfile(path + suffix)]
        chosen = next(((name, p) for name, p in variants if name in offered or "*" in offered), (None, path))
        try:
            f = open(chosen[1], "rb")
        except OSError:
            return super().send_head()
        size = os.fstat(f.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(size))
        if chosen[0]:
            self.send_header("Content-Encoding", chosen[0])
        if variants:
            self.send_header("Vary", "Accept-Encoding")
        # The service worker keeps the build; the browser asks again each time so a new build is seen.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--directory", default="build-web")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="0.0.0.0")
    args = parser.parse_args()
    handler = lambda *a, **k: PrecompressedHandler(*a, directory=args.directory, **k)  # noqa: E731
    http.server.ThreadingHTTPServer((args.bind, args.port), handler).serve_forever()


if __name__ == "__main__":
    main()
