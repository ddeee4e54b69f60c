"""The servers of the download and mail tests. See servers.h.

Usage: servers.py KIND FOLDER [CERTIFICATE KEY]

Serves FOLDER/files on a free port of loopback, writes that port to FOLDER/port, and tells what its
clients do in FOLDER/log.
"""

import os
import socket
import ssl
import subprocess
import sys
import threading
import time

kind, folder, *identity = sys.argv[1:]
files = os.path.join(folder, "files")
USER, PASSWORD = "u", "p"
listener = socket.create_server(("127.0.0.1", 0))
port = listener.getsockname()[1]


def path(name):
    return os.path.join(folder, name)


def log(text):
    with open(path("log"), "a", newline="") as file:
        file.write(text + "\n")


def ready():
    with open(path("port"), "w") as file:
        print(port, file=file)


def fault():
    try:
        with open(path("fault")) as file:
            return file.read()
    except FileNotFoundError:
        return ""


def interrupt():
    """Called in the middle of a transfer. Returns whether to cut it."""
    if fault() == "stall":
        log("stalled")
        threading.Event().wait()
    return fault() == "cut"


def size_of(name):
    """The size of a file, or "missing"."""
    try:
        return os.path.getsize(name)
    except OSError:
        return "missing"


def tls_context():
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(*identity)
    return context


def serve_http():
    import http.server
    import urllib.parse
    import zlib

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            log("\n".join([f"GET {self.path}"] + [f"{k}: {v}" for k, v in self.headers.items()]))
            name = files + urllib.parse.unquote(self.path.partition("?")[0])
            if os.path.isfile(name + ".head"):
                with open(name + ".head") as file:
                    self.wfile.write(f"HTTP/1.0 {file.read()}\r\n\r\n".encode())
            elif os.path.isfile(name):
                with open(name, "rb") as file:
                    self.send_file(file.read())
            else:
                self.send_error(404)

        def send_file(self, content):
            tag, size, start = f'"{zlib.crc32(content)}"', len(content), 0
            if self.headers["Range"] and self.headers["If-Range"] in (None, tag):
                start = int(self.headers["Range"].removeprefix("bytes=").rstrip("-"))
            self.send_response(206 if start else 200)
            if start:
                self.send_header("Content-Range", f"bytes {start}-{size - 1}/{size}")
            self.send_header("Content-Length", size - start)
            self.send_header("ETag", tag)
            self.end_headers()
            middle = (start + size) // 2
            self.wfile.write(content[start:middle])
            if not interrupt():
                self.wfile.write(content[middle:])

    server = http.server.ThreadingHTTPServer(None, Handler, bind_and_activate=False)
    server.socket = tls_context().wrap_socket(listener, True) if identity else listener
    ready()
    server.serve_forever()


def serve_ftp():
    import io
    from pyftpdlib import authorizers, filesystems, handlers, servers

    class File(io.FileIO):
        def read(self, size):
            if self.tell() > os.path.getsize(self.name) // 2 and interrupt():
                raise OSError(5, "cut")
            return super().read(min(size, 4096))

    class Folder(filesystems.AbstractedFS):
        def open(self, name, mode):
            return File(name)

    class SecureData(handlers.TLS_DTPHandler):
        def readable(self):
            # A client may begin its handshake before it sends the command; that is no hang-up.
            return self._ssl_accepting or super().readable()

    class Handler(handlers.TLS_FTPHandler if identity else handlers.FTPHandler):
        abstracted_fs = Folder
        dtp_handler = SecureData if identity else handlers.DTPHandler
        authorizer = authorizers.DummyAuthorizer()
        auth_failed_timeout = 0
        use_sendfile = False
        certfile, keyfile = identity or (None, None)
        tls_control_required = tls_data_required = True

        def pre_process_command(self, line, command, argument):
            log(line)
            if command == "DELE" and os.path.isfile(path("watched")):
                with open(path("watched")) as file:
                    log(f"WATCHED {size_of(file.read())}")
            if command == "DELE" and fault() == "refuse":
                self.respond("550 Not allowed.")
            else:
                super().pre_process_command(line, command, argument)

    Handler.authorizer.add_user(USER, PASSWORD, files, perm="elrd")
    Handler.authorizer.add_anonymous(files)
    server = servers.FTPServer(listener, Handler)
    ready()
    server.serve_forever()


def serve_smtp():
    import asyncio
    from aiosmtpd import smtp

    class Handler:
        async def handle_DATA(self, server, session, envelope):
            interrupt()
            if fault() == "refuse":
                return "554 Not wanted"
            recipients = "".join(f"RCPT TO:<{to}>\n" for to in envelope.rcpt_tos)
            log(f"MAIL FROM:<{envelope.mail_from}>\n{recipients}{envelope.content.decode()}END")
            return "250 OK"

    def authenticate(server, session, envelope, mechanism, login):
        given = login.login.decode(), login.password.decode()
        log(" ".join(["AUTH", mechanism, *given]))
        return smtp.AuthResult(success=given == (USER, PASSWORD), handled=False)

    def connect():
        log("CONNECT")
        with open(path("connected"), "a") as file:
            print(time.monotonic(), file=file)
        return smtp.SMTP(Handler(), hostname="localhost", authenticator=authenticate,
                         auth_require_tls=False,
                         tls_context=tls_context() if kind == "smtp-starttls" else None)

    async def serve():
        server = await asyncio.get_running_loop().create_server(
            connect, sock=listener, ssl=tls_context() if kind == "smtps" else None)
        ready()
        await server.serve_forever()

    asyncio.run(serve())


def serve_sftp():
    # sshd never runs as root, which would need folders of the system. It finds its one account,
    # with the password, in a file of ours.
    nobody = 65534
    as_user = {"user": nobody, "group": nobody, "extra_groups": []} if os.getuid() == 0 else {}
    uid, gid = (nobody, nobody) if as_user else (os.getuid(), os.getgid())
    hashed = subprocess.check_output(["openssl", "passwd", "-6", PASSWORD], text=True).strip()
    subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", path("host_key")],
                   check=True)
    for name, text in {"passwd": f"{USER}:{hashed}:{uid}:{gid}::{files}:/bin/sh\n",
                       "group": f"{USER}:x:{gid}:\n", "log": ""}.items():
        with open(path(name), "w") as file:
            file.write(text)
    environment = {"LD_PRELOAD": "libnss_wrapper.so", "NSS_WRAPPER_PASSWD": path("passwd"),
                   "NSS_WRAPPER_GROUP": path("group")}

    def relay(client):
        for parent, _, names in os.walk(folder):
            for name in [""] + names:
                os.chown(os.path.join(parent, name), uid, gid)
        options = ["StrictModes no", "LogLevel DEBUG",
                   "AuthorizedKeysFile " + path("authorized_keys"),
                   "Subsystem sftp internal-sftp" + (" -R" if fault() == "refuse" else "")]
        ours, theirs = socket.socketpair()
        subprocess.Popen(["/usr/sbin/sshd", "-i", "-f", os.devnull, "-h", path("host_key"), "-E",
                          path("log")] + ["-o" + option for option in options],
                         stdin=theirs, stdout=theirs, env=environment, **as_user)
        theirs.close()
        threading.Thread(target=pump, args=(client, ours)).start()
        pump(ours, client)

    def pump(source, sink):
        login_bytes, passed = 20000, 0
        try:
            while (piece := source.recv(4096)) and not (passed > login_bytes and interrupt()):
                sink.sendall(piece)
                passed += len(piece)
            sink.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    ready()
    while True:
        threading.Thread(target=relay, args=(listener.accept()[0],)).start()


{"htt": serve_http, "ftp": serve_ftp, "smt": serve_smtp, "sft": serve_sftp}[kind[:3]]()
