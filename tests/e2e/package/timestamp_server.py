"""A loopback RFC 3161 time-stamp server for the packaging scenario.

    timestamp_server.py OPENSSL_TS_CONFIG PORT_FILE SECONDS

Listens on 127.0.0.1 at a port the system picks, writes that port to PORT_FILE, answers each
POSTed time-stamp query with `openssl ts -reply` under the given configuration, and stops
after SECONDS (or when it is killed).
"""
import http.server
import os
import subprocess
import sys
import tempfile
import time

MAX_QUERY_BYTES = 64 * 1024


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        try:
            length = int(self.headers.get("Content-Length", "0"))
        except ValueError:
            length = -1
        if not 0 < length <= MAX_QUERY_BYTES:
            self.answer(400, b"")
            return
        query = self.rfile.read(length)
        with tempfile.TemporaryDirectory() as work:
            query_file = os.path.join(work, "query")
            reply_file = os.path.join(work, "reply")
            with open(query_file, "wb") as f:
                f.write(query)
            made = subprocess.run(
                ["openssl", "ts", "-reply", "-config", self.server.config, "-queryfile", query_file,
                 "-out", reply_file],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30).returncode == 0
            if not made:
                self.answer(400, b"")
                return
            with open(reply_file, "rb") as f:
                self.answer(200, f.read())

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    config, port_file, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    server.config = config
    server.timeout = 0.5
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file + ".tmp", port_file)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        server.handle_request()


if __name__ == "__main__":
    main()
