/*
 * Derives PBKDF2 keys and checks them against known results, then follows a password through its
 * stored form. MakePasswordDigest writes a text whose parts are split by '$', beginning with the
 * scheme and the round count; PasswordDigestProblem judges the form of such a text, and
 * PasswordMatchesDigest tries a password against it.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "Common/PasswordDigest.h"

TEST(PasswordDigest, Pbkdf2Sha256GivesTheKnownKeys) {
  // Known PBKDF2-HMAC-SHA256 results (also what Python's hashlib gives).
  EXPECT_EQ(Pbkdf2Sha256("password", "salt", 1, 32).toHex(),
            "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
  // With 4096 rounds each round feeds on the one before, which the single round above cannot show.
  EXPECT_EQ(Pbkdf2Sha256("password", "salt", 4096, 32).toHex(),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
  // Forty bytes exceed one SHA-256 output of 32, so a second block is derived and only its first 8
  // bytes are kept.
  EXPECT_EQ(
      Pbkdf2Sha256("passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40)
          .toHex(),
      "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9");
}

TEST(PasswordDigest, OnlyThePasswordMatchesItsDigest) {
  const QString digest =
      MakePasswordDigest(QStringLiteral("Più-sicura 1"), "0123456789abcdef", 2000);
  EXPECT_TRUE(digest.startsWith("pbkdf2-sha256$2000$"));
  EXPECT_FALSE(digest.contains("sicura"));
  EXPECT_TRUE(PasswordDigestProblem(digest).isEmpty());
  EXPECT_TRUE(PasswordMatchesDigest(QStringLiteral("Più-sicura 1"), digest));
  // Each differs slightly from the password: first letter's case, missing ending, nothing at all,
  // one blank more. Matching therefore neither folds case nor trims.
  for (const char *other : {"più-sicura 1", "Più-sicura", "", "Più-sicura 1 "})
    EXPECT_FALSE(PasswordMatchesDigest(QString::fromUtf8(other), digest)) << other;
}

TEST(PasswordDigest, TextsThatAreNotDigestsMatchNothing) {
  const QString good = MakePasswordDigest("x", "salt-salt", 1000);
  // Most entries spoil one part of the good digest and keep the rest: section('$', 3) takes
  // everything from the fourth part on, section('$', 2, 2) the third part alone.
  const QStringList bad = {"trevamuso",
                           "",
                           "pbkdf2-sha1$1000$c2FsdA==$" + good.section('$', 3),
                           "pbkdf2-sha256$10$" + good.section('$', 2),
                           "pbkdf2-sha256$mille$" + good.section('$', 2),
                           "pbkdf2-sha256$1000$***$" + good.section('$', 3),
                           "pbkdf2-sha256$1000$" + good.section('$', 2, 2) + "$c2hvcnQ=",
                           good + "$extra"};
  for (const QString &text : bad) {
    const QString problem = PasswordDigestProblem(text);
    EXPECT_FALSE(problem.isEmpty()) << text.toStdString();
    // The message names the form, never what was written.
    for (const QString &part : {text, text.section('$', 2)})
      if (!part.isEmpty()) EXPECT_FALSE(problem.contains(part)) << text.toStdString();
    EXPECT_FALSE(PasswordMatchesDigest("x", text)) << text.toStdString();
    // The text is also tried as its own password: a plain word stored in place of a digest must
    // not let that word in, nor an empty text the empty password.
    EXPECT_FALSE(PasswordMatchesDigest(text, text)) << text.toStdString();
  }
}
