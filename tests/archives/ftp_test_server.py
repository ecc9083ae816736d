"""FTP server of the archive tests: serves a folder on 127.0.0.1 and a free
port, which it prints as "PORT <n>" once it listens.

  ftp_test_server.py ROOT USER PASSWORD [--drop NAME] [--tls FOLDER]

--drop NAME  sends the first half of every file called NAME, then closes the
             connection without ending the transfer.
--tls FOLDER offers TLS (not required) with a new self-signed certificate
             for 127.0.0.1, written to FOLDER/cert.pem.
"""
import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class HalfThenDrop:
    """Producer that yields the first half of a file, then breaks off."""

    def __init__(self, handler, data):
        self.handler = handler
        self.data = data
        self.sent = False

    def more(self):
        if not self.sent:
            self.sent = True
            return self.data[: len(self.data) // 2]
        self.handler.close()
        return b""


def handler_class(base, drop_name):
    class Handler(base):
        def ftp_RETR(self, file):
            if drop_name and os.path.basename(file) == drop_name:
                with open(file, "rb") as source:
                    data = source.read()
                self.push_dtp_data(HalfThenDrop(self, data), isproducer=True, cmd="RETR")
                return file
            return super().ftp_RETR(file)

    return Handler


def self_signed(folder):
    from OpenSSL import crypto

    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(-60)
    cert.gmtime_adj_notAfter(24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    cert_path = os.path.join(folder, "cert.pem")
    key_path = os.path.join(folder, "key.pem")
    with open(cert_path, "wb") as out:
        out.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    with open(key_path, "wb") as out:
        out.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
    return cert_path, key_path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("user")
    parser.add_argument("password")
    parser.add_argument("--drop")
    parser.add_argument("--tls")
    args = parser.parse_args()
    logging.basicConfig(level=logging.ERROR)

    base = FTPHandler
    if args.tls:
        from pyftpdlib.handlers import TLS_FTPHandler

        base = TLS_FTPHandler
    handler = handler_class(base, args.drop)
    if args.tls:
        handler.certfile, handler.keyfile = self_signed(args.tls)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elr")
    handler.authorizer = authorizer
    # A refused login answers at once (the default waits three seconds).
    handler.auth_failed_timeout = 0
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT", server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
