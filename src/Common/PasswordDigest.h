#pragma once
// Passwords the installation checks (the download password of the
// archives) are kept as a digest, never as themselves:
//
//   pbkdf2-sha256$<iterations>$<salt, base64>$<derived key, base64>
//
// PBKDF2 with HMAC-SHA-256 (RFC 8018). A digest for a new password is made
// with MakePasswordDigest or with any PBKDF2 tool (see the comment of
// [Archivi] in config/vekinstall.conf).
#include <QByteArray>
#include <QString>

QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations,
                        int length);

// The digest of a password (UTF-8) with the salt and iteration count.
QString MakePasswordDigest(const QString &password, const QByteArray &salt,
                           int iterations = 100000);

// Empty when the text is a digest of the form above; otherwise what is
// wrong with it (never any part of the text).
QString PasswordDigestProblem(const QString &digest);

// True when the password gives the digest (compared in constant time); false
// for any other password and for a text that is not a digest.
bool PasswordMatchesDigest(const QString &password, const QString &digest);
