/*
 * Returns a VekError's own QString, sparing it the 8-bit round trip through what().
 */
#include "Common/VekError.h"

QString ErrorText(const std::exception &error) {
  if (const auto *vek = dynamic_cast<const VekError *>(&error)) return vek->message();
  return QString::fromLocal8Bit(error.what());
}
