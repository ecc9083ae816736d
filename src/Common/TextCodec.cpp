#include "Common/TextCodec.h"

#include <array>
#include <memory>

#include "Common/VekError.h"
#include "Common/Windows1252.h"

namespace {

// The required characters, in the canonical order used for validation.
QString requiredCharacters() {
  QString s(QLatin1Char(' '));
  for (char c = '!'; c <= '~'; ++c) s += QLatin1Char(c);
  s += QString::fromUtf8("àèéìòù°");
  return s;
}

// An alphabet with the index of each character, ready for coding.
struct Table {
  QString alphabet;
  std::array<int, 256> indexOf{};  // 0-based index in the alphabet, -1 when absent
  int blankIndex = 0;

  explicit Table(const QString &a) : alphabet(a) {
    indexOf.fill(-1);
    for (int i = 0; i < a.size(); ++i) indexOf[a.at(i).unicode()] = i;
    blankIndex = indexOf[' '];
  }
  int index(QChar c) const { return c.unicode() < 256 ? indexOf[c.unicode()] : -1; }
};

std::shared_ptr<const Table> &currentTable() {
  static std::shared_ptr<const Table> table;
  return table;
}

std::shared_ptr<const Table> checkedTable(const QString &alphabet) {
  const QString problem = CodecAlphabetProblem(alphabet);
  if (!problem.isEmpty())
    throw VekError(QStringLiteral("Alfabeto del codec non valido: ") + problem);
  return std::make_shared<const Table>(alphabet);
}

const Table &processTable() {
  const auto &table = currentTable();
  if (!table) throw VekError(QStringLiteral("Alfabeto del codec non impostato."));
  return *table;
}

int base(int p) {
  return (p % 3) * 32 + 32;
}

// 1-based index in the window of position p of the alphabet character at
// 0-based alphabet index a.
int windowIndex(int p, int a) {
  if (p >= kCodecAlphabetLength) return a + 1;
  return (a - p % kCodecAlphabetLength + kCodecAlphabetLength) % kCodecAlphabetLength + 1;
}

// Alphabet character at 1-based index d of the window of position p.
QChar windowChar(const Table &t, int p, int d) {
  if (p >= kCodecAlphabetLength) return t.alphabet.at(d - 1);
  return t.alphabet.at((p + d - 1) % kCodecAlphabetLength);
}

QString encode(const QString &plain, const Table &t) {
  QString out;
  out.reserve(plain.size());
  for (int p = 1; p <= plain.size(); ++p) {
    int a = t.index(plain.at(p - 1));
    if (a < 0) a = t.blankIndex;
    out += QChar(base(p) + windowIndex(p, a));
  }
  return out;
}

// The byte a stored character stands for: its code point, or the byte of a
// Windows-1252 character as the server's driver returns it.
int storedByte(QChar c) {
  const int byte = Windows1252Byte(c);
  return byte >= 0 ? byte : int(c.unicode());
}

QString decode(const QString &stored, const Table &t) {
  QString out;
  out.reserve(stored.size());
  for (int p = 1; p <= stored.size(); ++p) {
    const int d = storedByte(stored.at(p - 1)) - base(p);
    if (d >= 1 && d <= kCodecAlphabetLength)
      out += windowChar(t, p, d);
    else
      out.clear();  // only what follows the last invalid character counts
  }
  return out;
}

}  // namespace

QString CodecAlphabetProblem(const QString &alphabet) {
  if (alphabet.size() != kCodecAlphabetLength)
    return QStringLiteral("servono esattamente %1 caratteri, ce ne sono %2")
        .arg(kCodecAlphabetLength)
        .arg(alphabet.size());
  const QString required = requiredCharacters();
  std::array<bool, 256> seen{};
  for (int i = 0; i < alphabet.size(); ++i) {
    const QChar c = alphabet.at(i);
    if (c.unicode() >= 256 || !required.contains(c))
      return QStringLiteral("il carattere in posizione %1 non è ammesso").arg(i + 1);
    if (seen[c.unicode()])
      return QStringLiteral("il carattere in posizione %1 è ripetuto").arg(i + 1);
    seen[c.unicode()] = true;
  }
  return QString();
}

void SetCodecAlphabet(const QString &alphabet) {
  currentTable() = checkedTable(alphabet);
}

QString CodecAlphabet() {
  const auto &table = currentTable();
  return table ? table->alphabet : QString();
}

QString EncodeText(const QString &plain) {
  return encode(plain, processTable());
}
QString DecodeText(const QString &stored) {
  return decode(stored, processTable());
}

QString EncodeText(const QString &plain, const QString &alphabet) {
  return encode(plain, *checkedTable(alphabet));
}

QString DecodeText(const QString &stored, const QString &alphabet) {
  return decode(stored, *checkedTable(alphabet));
}

QString StoredFormsForServer(const QString &statement) {
  QString out = statement;
  for (QChar &c : out)
    if (c.unicode() >= 0x80 && c.unicode() <= 0x9F) c = Windows1252Char(uchar(c.unicode()));
  return out;
}
