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
import struct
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
    return head(b"200 OK", len(body), b"Content-Type: text/html\r\n") + body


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
CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cases")


def load_case(path):
    """A case file: reply action lines (send: EXPR, sleep: SECONDS, close, reset), optionally a
    second list after "when-ranged:" used for requests with a Range line; the other lines are
    the tests' expectations. EXPR is a Python expression over the names of reply_names()."""
    plain, ranged, current = [], None, None
    current = plain
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\n")
            if line == "when-ranged:":
                ranged = current = []
            elif line.startswith("send: "):
                current.append(("send", line[6:]))
            elif line.startswith("sleep: "):
                current.append(("sleep", float(line[7:])))
            elif line in ("close", "reset"):
                current.append((line,))
    return plain, ranged


def reply_names(request, start):
    return {"SMALL": SMALL, "CUT": CUT, "OK_SMALL": head(b"200 OK", len(SMALL)) + SMALL,
            "CHUNKED_HEAD": CHUNKED_HEAD, "CHUNKED_SMALL": CHUNKED_SMALL, "CHUNKED_REPLY": CHUNKED_REPLY,
            "CHUNKED_CUTS": CHUNKED_CUTS, "BASE": f"http://127.0.0.1:{HTTP_PORT}".encode(),
            "REQUEST": request, "start": start, "head": head, "partial": partial,
            "pieces_split_at": pieces_split_at, "redirect_page": redirect_page}


def actions_for(name, request, start):
    path = os.path.join(CASES, name + ".case")
    if "/" in name or not os.path.isfile(path):
        return [head(b"404 Not Found", 0)]
    plain, ranged = load_case(path)
    names = reply_names(request, start)
    out = []
    for action in (ranged if ranged is not None and start else plain):
        if action[0] != "send":
            out.append(action)
            continue
        value = eval(action[1], {"__builtins__": {"len": len, "list": list, "range": range}}, names)
        out += value if isinstance(value, list) else [value]
    return out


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
            actions = actions_for(name, request, start)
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
                elif action[0] == "reset":
                    # A linger of 0 makes the close a reset (RST), as a dropped connection looks.
                    conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                    conn.close()  # now: the server's own shutdown would send a FIN first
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
            # Also kept per login name, for a test that runs beside others using this server.
            login = script.split(b"\n")[0].split(b" ")[-1].strip()
            login = "".join(c for c in login.decode("latin-1") if c.isalnum())
            for name in ("ftp-script", "ftp-script-" + login):
                with open(os.path.join(REQUESTS, name), "wb") as f:
                    f.write(script)
            with open(os.path.join(REQUESTS, "ftp-logins"), "ab") as f:
                f.write(script.split(b"\n")[0] + b"\n")
            rest = int(script.split(b"rest ")[1].split(b"\n")[0])
            name = script.split(b"retr ")[1].split(b"\n")[0].decode("latin-1").strip("/")
            data = {"small": SMALL, "cut": SMALL, "nosize": SMALL}.get(name)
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
                         + (b"150 Opening BINARY mode data connection for /nosize.\r\n" if name == "nosize"
                            else b"150 Opening BINARY mode data connection for /%s (%d bytes).\r\n"
                            % (name.encode(), len(data))))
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
