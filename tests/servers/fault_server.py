#!/usr/bin/python3
"""Loopback peers that do what real servers will not: replies split at chosen bytes,
chunked bodies, body-text redirects, stalls, cuts mid-body, garbage, oversized replies,
and an FTP server whose replies all come in one piece and whose passive reply names
another machine. The scenario is chosen by the request path (HTTP) or the file name
asked for (FTP). Each request is saved as requests/<scenario> for the tests to compare.

usage: fault_server.py HTTP_PORT FTP_PORT STATE_DIR
"""
import os
import socket
import socketserver
import sys
import threading
import time

HTTP_PORT, FTP_PORT, STATE = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
REQUESTS = os.path.join(STATE, "requests")
os.makedirs(REQUESTS, exist_ok=True)


def payload(size, seed=7):
    """Deterministic bytes that the tests rebuild the same way (see the C++ twin)."""
    out = bytearray(size)
    x = seed
    for i in range(size):
        x = (x * 1103515245 + 12345) & 0x7FFFFFFF
        out[i] = (x >> 16) & 0xFF
    return bytes(out)


SMALL = payload(26 * 1000, 3)
CUT = payload(100000, 5)


def head(status, length=None, extra=b""):
    text = b"HTTP/1.1 " + status + b"\r\nServer: fault\r\n" + extra
    if length is not None:
        text += b"Content-Length: " + str(length).encode() + b"\r\n"
    return text + b"\r\n"


def partial(data, start):
    """A 206 for the bytes of `data` from `start` on, as real servers send it."""
    return head(b"206 Partial Content", len(data) - start,
                b"Content-Range: bytes %d-%d/%d\r\n" % (start, len(data) - 1, len(data)))


def chunked(data, size):
    out = b""
    for i in range(0, len(data), size):
        piece = data[i:i + size]
        out += b"%x\r\n" % len(piece) + piece + b"\r\n"
    return out + b"0\r\n\r\n"


def redirect_page(body):
    return [head(b"200 OK", len(body), b"Content-Type: text/html\r\n") + body]


def pieces_split_at(data, cuts):
    out, last = [], 0
    for c in cuts:
        out.append(data[last:c])
        last = c
    return out + [data[last:]]


CHUNKED_SMALL = chunked(SMALL, 4000)
CHUNKED_HEAD = head(b"200 OK", None, b"Transfer-Encoding: chunked\r\n")
CHUNKED_REPLY = CHUNKED_HEAD + CHUNKED_SMALL
_h = len(CHUNKED_HEAD)
# Inside the empty line, inside the size line "fa0", between the data and its CR,
# between that CR and its LF, inside the next size line.
CHUNKED_CUTS = [_h - 1, _h + 1, _h + 2, _h + 5 + 4000, _h + 5 + 4001, _h + 5 + 4002 + 2]
# Scenario -> function(request, range_start) -> list of actions: bytes to send, or
# ("sleep", seconds), or ("close",) to cut the connection there.
def scenarios():
    base = f"http://127.0.0.1:{HTTP_PORT}"
    ok_small = head(b"200 OK", len(SMALL)) + SMALL
    return {
        "small": lambda r, s: ([partial(SMALL, s) + SMALL[s:]] if s else [ok_small]),
        "split-status": lambda r, s: pieces_split_at(ok_small, [6, 11]),
        "split-header-end": lambda r, s: pieces_split_at(ok_small, [ok_small.index(b"\r\n\r\n") + 1,
                                                                    ok_small.index(b"\r\n\r\n") + 3]),
        "split-headers-each-byte": lambda r, s: pieces_split_at(ok_small, list(range(1, 80))),
        "bare-lf-length": lambda r, s: [b"HTTP/1.0 200 OK\nContent-Length: 5000\n\n" + SMALL[:5000]],
        "chunked-split": lambda r, s: pieces_split_at(CHUNKED_REPLY, CHUNKED_CUTS),
        "chunked-cut": lambda r, s: [head(b"200 OK", None, b"Transfer-Encoding: chunked\r\n")
                                     + CHUNKED_SMALL[:9000], ("close",)],
        "no-length": lambda r, s: [head(b"200 OK") + SMALL],
        "no-length-cut": lambda r, s: [head(b"200 OK") + SMALL[:100], ("sleep", 30)],
        "redirect-has-moved": lambda r, s: redirect_page(
            b'<html><h1>Document has moved</h1><a href="' + base.encode() + b'/small">here</a></html>'),
        "redirect-refresh": lambda r, s: redirect_page(
            b'<meta http-equiv="refresh" content="0; url=' + base.encode() + b'/small">'),
        "redirect-frame": lambda r, s: redirect_page(b'<frameset><frame name=wsg_top src="/small"></frameset>'),
        "redirect-object-moved": lambda r, s: redirect_page(
            b'<head><title>Object moved</title></head><a HREF="' + base.encode() + b'/small">x</a>'),
        "redirect-loop": lambda r, s: redirect_page(
            b'<p>has moved <a href="' + base.encode() + b'/redirect-loop">again</a>'),
        "redirect-ftp": lambda r, s: redirect_page(
            b'<p>has moved <a href="ftp://127.0.0.1/small">there</a>'),
        "stall": lambda r, s: [head(b"200 OK", len(SMALL)) + SMALL[:1000], ("sleep", 30)],
        "stall10": lambda r, s: [head(b"200 OK", len(SMALL)) + SMALL[:1000], ("sleep", 10),
                                 SMALL[1000:]],
        # At most 30000 bytes per connection, honouring Range: four connections in all.
        "cut": lambda r, s: [(partial(CUT, s) if s else head(b"200 OK", len(CUT))) + CUT[s:s + 30000],
                             ("close",)],
        "ignore-range": lambda r, s: [ok_small],
        "slow-body": lambda r, s: [head(b"200 OK", len(SMALL))] + pieces_split_at(SMALL, [6500, 13000, 19500]),
        "garbage": lambda r, s: [b"\x00\xffgarbage without a status\r\n\r\n" + SMALL[:500]],
        "oversized": lambda r, s: [b"HTTP/1.1 200 OK\r\nX-Fill: " + b"x" * 70000, b"\r\n\r\n" + SMALL],
        "status-500": lambda r, s: [head(b"500 Internal Server Error", 5) + b"oops!"],
        "head-redirect": lambda r, s: [head(b"302 Found", 0, b"Location: " + base.encode() + b"/head-final\r\n")],
        "head-loop": lambda r, s: [head(b"307 Temporary Redirect", 0,
                                        b"Location: " + base.encode() + b"/head-loop\r\n")],
        "head-final": lambda r, s: [head(b"200 OK", 0, b"Last-Modified: Tue, 15 Nov 1994 08:12:31 GMT\r\n")],
        "head-stall": lambda r, s: [("sleep", 30)],
        "post": lambda r, s: [head(b"200 OK", None) + b"posted:" + r.split(b"\n\n", 1)[-1]],
    }


SCENARIOS = scenarios()


def read_request(conn):
    conn.settimeout(5)
    data = b""
    while b"\n\n" not in data and b"\r\n\r\n" not in data and len(data) < 65536:
        piece = conn.recv(65536)
        if not piece:
            break
        data += piece
    if data.startswith(b"POST"):
        conn.settimeout(0.5)
        try:
            while True:
                piece = conn.recv(65536)
                if not piece:
                    break
                data += piece
        except socket.timeout:
            pass
    return data


class HttpHandler(socketserver.BaseRequestHandler):
    def handle(self):
        conn = self.request
        try:
            request = read_request(conn)
            line = request.split(b"\n", 1)[0].decode("latin-1").split(" ")
            path = line[1] if len(line) > 1 else "/"
            name = path.strip("/").split("?")[0]
            start = 0
            for header in request.split(b"\n"):
                if header.lower().startswith(b"range: bytes="):
                    start = int(header[13:].split(b"-")[0])
            with open(os.path.join(REQUESTS, name.replace("/", "_") or "root"), "wb") as f:
                f.write(request)
            actions = SCENARIOS.get(name, lambda r, s: [head(b"404 Not Found", 0)])(request, start)
            if request.startswith(b"HEAD") and name not in ("head-stall",):
                actions = [a.split(b"\r\n\r\n", 1)[0] + b"\r\n\r\n" if isinstance(a, bytes) else a
                           for a in actions[:1]]
            for action in actions:
                if isinstance(action, bytes):
                    conn.sendall(action)
                    time.sleep(0.02)  # each piece its own arrival
                elif action[0] == "sleep":
                    time.sleep(action[1])
                elif action[0] == "close":
                    break
        except OSError:
            pass


class FtpHandler(socketserver.BaseRequestHandler):
    """Answers the launcher's whole script in one write, as pipelining allows, with a
    passive reply that names another machine; the data port listens on loopback only."""

    def handle(self):
        conn = self.request
        conn.settimeout(5)
        try:
            conn.sendall(b"220 fault ftp\r\n")
            script = b""
            while b"retr " not in script or not script.endswith(b"\n"):
                piece = conn.recv(4096)
                if not piece:
                    return
                script += piece
            with open(os.path.join(REQUESTS, "ftp-script"), "wb") as f:
                f.write(script)
            with open(os.path.join(REQUESTS, "ftp-logins"), "ab") as f:
                f.write(script.split(b"\n")[0] + b"\n")
            rest = int(script.split(b"rest ")[1].split(b"\n")[0])
            name = script.split(b"retr ")[1].split(b"\n")[0].decode("latin-1").strip("/")
            data = {"small": SMALL, "cut": SMALL}.get(name)
            # "cut" needs the login joe/pw and sends at most 10000 bytes per connection.
            if name == "cut" and b"USER joe\nPASS pw\n" not in script:
                conn.sendall(b"331 ok\r\n530 Login incorrect.\r\n")
                return
            if data is None:
                conn.sendall(b"331 ok\r\n230 ok\r\n200 ok\r\n550 Failed to open file.\r\n")
                return
            listener = socket.socket()
            listener.bind(("127.0.0.1", 0))
            listener.listen(1)
            listener.settimeout(5)
            port = listener.getsockname()[1]
            conn.sendall(b"331 Please specify the password.\r\n230 Login successful.\r\n"
                         b"200 Switching to Binary mode.\r\n"
                         b"227 Entering Passive Mode (10,255,255,1,%d,%d).\r\n" % (port // 256, port % 256)
                         + b"350 Restart position accepted (%d).\r\n" % rest
                         + b"150 Opening BINARY mode data connection for /%s (%d bytes).\r\n"
                         % (name.encode(), len(data)))
            data_conn, _ = listener.accept()
            data_conn.sendall(data[rest:rest + 10000] if name == "cut" else data[rest:])
            data_conn.close()
            listener.close()
            conn.sendall(b"226 Transfer complete.\r\n")
            conn.recv(100)
        except OSError:
            pass


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


http = Server(("127.0.0.1", HTTP_PORT), HttpHandler)
ftp = Server(("127.0.0.1", FTP_PORT), FtpHandler)
threading.Thread(target=ftp.serve_forever, daemon=True).start()
with open(os.path.join(STATE, "ready"), "w") as f:
    f.write("ready\n")
http.serve_forever()
