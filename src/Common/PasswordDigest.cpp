#include "Common/PasswordDigest.h"

#include <QMessageAuthenticationCode>
#include <QStringList>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
const int kMinIterations = 1000;
const int kMaxIterations = 10000000;

struct Digest {
  int iterations = 0;
  QByteArray salt;
  QByteArray key;
};

bool parse(const QString &text, Digest &digest) {
  const QStringList parts = text.trimmed().split(QLatin1Char('$'));
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  bool ok = false;
  digest.iterations = parts[1].toInt(&ok);
  if (!ok || digest.iterations < kMinIterations || digest.iterations > kMaxIterations) return false;
  const auto decode = [](const QString &part, QByteArray &out) {
    const auto result =
        QByteArray::fromBase64Encoding(part.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    out = result.decoded;
    return result.decodingStatus == QByteArray::Base64DecodingStatus::Ok && !out.isEmpty();
  };
  return decode(parts[2], digest.salt) && decode(parts[3], digest.key) && digest.key.size() >= 16;
}

}  // namespace

QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations,
                        int length) {
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
  QByteArray derived;
  for (quint32 block = 1; derived.size() < length; ++block) {
    QByteArray blockIndex(4, '\0');
    blockIndex[0] = char(block >> 24);
    blockIndex[1] = char(block >> 16);
    blockIndex[2] = char(block >> 8);
    blockIndex[3] = char(block);
    mac.reset();
    mac.addData(salt);
    mac.addData(blockIndex);
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
      mac.reset();
      mac.addData(u);
      u = mac.result();
      for (int k = 0; k < t.size(); ++k) t[k] = char(t[k] ^ u[k]);
    }
    derived += t;
  }
  return derived.left(length);
}

QString MakePasswordDigest(const QString &password, const QByteArray &salt, int iterations) {
  const QByteArray key = Pbkdf2Sha256(password.toUtf8(), salt, iterations, 32);
  return kScheme + u'$' + QString::number(iterations) + u'$' +
         QString::fromLatin1(salt.toBase64()) + u'$' + QString::fromLatin1(key.toBase64());
}

QString PasswordDigestProblem(const QString &digest) {
  Digest parsed;
  if (parse(digest, parsed)) return QString();
  return QStringLiteral(
             "serve l'impronta della password nella forma %1$<iterazioni>$<sale>$<chiave> "
             "(iterazioni da %2 a %3, sale e chiave in base64)")
      .arg(kScheme)
      .arg(kMinIterations)
      .arg(kMaxIterations);
}

bool PasswordMatchesDigest(const QString &password, const QString &digest) {
  Digest parsed;
  if (!parse(digest, parsed)) return false;
  const QByteArray key =
      Pbkdf2Sha256(password.toUtf8(), parsed.salt, parsed.iterations, int(parsed.key.size()));
  unsigned char difference = 0;
  for (int i = 0; i < key.size(); ++i) difference |= uchar(key[i] ^ parsed.key[i]);
  return difference == 0;
}
