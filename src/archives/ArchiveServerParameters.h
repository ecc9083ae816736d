#pragma once
// The publisher's FTP server as the archive's parameters (PARAMETRI) give
// it: F001 the address (host, or host:port), F002 the account, F003 the
// password, each stored encoded. They are read at every connection.
#include "archives/FtpClient.h"

class TDmVek;

// The three parameters read with GetParametro (no default) and decoded.
FtpSettings ReadFtpSettings(TDmVek &dmVek, int readTimeoutMs);
