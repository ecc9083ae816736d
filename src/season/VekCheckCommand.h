#pragma once
// vekcheck: the season check and the electronic record from the command
// line, for scripts and other programs.
//
//   vekcheck --register FILE | --pg CONNINFO  --farm NAME [--parcel NAME]
//            --season YEAR [--format text|json|csv] [--archive FILE]
//            [--record FILE.json|FILE.csv]
//
//   vekcheck --register FILE --farm NAME --parcel NAME --cosa-posso-usare
//            --date YYYY-MM-DD --adversity NAME [--product NAME ...]
//            [--format text|json|csv]
//
// Prints the findings of the farm's (or the parcel's) season; with
// --record writes the electronic record of the farm's season instead; with
// --cosa-posso-usare answers which products the parcel may take that day
// against the adversity, and why not the others (exit 0).
// Exit status: 0 no breach, 1 breaches, 2 bad input (unknown farm or
// parcel, unreadable register or archive, bad arguments), the reason on
// standard error. CONNINFO is "host=H port=P dbname=D user=U"; the password
// comes from PGPASSWORD or ~/.pgpass, never from the command line.
#include <QStringList>
#include <QTextStream>

int RunVekCheck(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The usage text printed with a bad argument.
QString VekCheckUsage();
