#pragma once
// Where the main window opens: maximized the first time, then with the size
// and position it had when it last closed (normal size, and whether it was
// maximized), kept in the settings file under [Finestra].
#include <QRect>

class IniFile;

struct WindowPlacement {
  bool stored = false;  // the file holds a placement
  QRect geometry;       // the normal (not maximized) geometry
  bool maximized = true;

  bool operator==(const WindowPlacement &) const = default;
};

// A missing or malformed placement is not stored (the window opens
// maximized).
WindowPlacement ReadWindowPlacement(const IniFile &settings);
void WriteWindowPlacement(IniFile &settings, const WindowPlacement &placement);
