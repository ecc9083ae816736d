#pragma once
// Transient alert near the notification area: a dark panel (RGB 48, 48, 48)
// with the header "Info" and a message in light text, shown for 3 seconds
// near the bottom-right corner of the screen, without buttons. It frees
// itself when it closes.
#include <QFrame>

class QLabel;

class DesktopAlert : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kShowMs = 3000;
  static constexpr int kMargin = 16;

  // Creates and shows an alert; the pointer is valid until it closes.
  static DesktopAlert *show(const QString &text);

  QString header() const;
  QString text() const;

 private:
  explicit DesktopAlert(const QString &text);
  void placeNearNotificationArea();

  QLabel *header_ = nullptr;
  QLabel *text_ = nullptr;
};
