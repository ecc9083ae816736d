#pragma once
// "Link Usi Emergenza": the publisher's page of the emergency uses granted
// in a year.
#include <QString>

// The site address (trailing '/' dropped) followed by "/usi-emergenza-" and
// the year in four digits.
QString EmergencyUsesAddress(const QString &publisherSite, int year);
