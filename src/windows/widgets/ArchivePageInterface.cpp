#include "windows/widgets/ArchivePageInterface.h"

#include "windows/widgets/ArchivePage.h"

ArchivePageInterface::ArchivePageInterface(ArchivePage &shell) : QObject(&shell), shell_(shell) {}
