#pragma once
// Small images of the lookup lists, drawn at run time.
#include <QIcon>

// The organic-farming mark: a green leaf.
QIcon OrganicIcon();
