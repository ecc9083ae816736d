/*
 * Reads the three server parameters afresh on each call, decodes them and adds the caller's
 * time-out, without checking that the address is usable.
 */
#include "archives/ArchiveServerParameters.h"

#include "Common/TextCodec.h"
#include "data/TDmVek.h"

FtpSettings ReadFtpSettings(TDmVek &dmVek, int readTimeoutMs) {
  FtpSettings settings;
  settings.address = DecodeText(dmVek.GetParametro(QStringLiteral("F001")));
  settings.user = DecodeText(dmVek.GetParametro(QStringLiteral("F002")));
  settings.password = DecodeText(dmVek.GetParametro(QStringLiteral("F003")));
  settings.readTimeoutMs = readTimeoutMs;
  return settings;
}
