#include "windows/widgets/DesktopAlert.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QFont alertFont(bool bold) {
  QFont font(QStringLiteral("Segoe UI"), 12);
  font.setBold(bold);
  return font;
}

}  // namespace

DesktopAlert::DesktopAlert(const QString &text)
    : QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("DesktopAlert"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(48, 48, 48));
  pal.setColor(QPalette::WindowText, QColor(240, 240, 240));
  setPalette(pal);

  header_ = new QLabel(QStringLiteral("Info"), this);
  header_->setFont(alertFont(true));
  text_ = new QLabel(text, this);
  text_->setFont(alertFont(false));
  text_->setWordWrap(true);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 10, 14, 12);
  layout->addWidget(header_);
  layout->addWidget(text_);
  setMinimumWidth(320);
  setMaximumWidth(420);
  adjustSize();
  placeNearNotificationArea();
  QTimer::singleShot(kShowMs, this, &QWidget::close);
}

DesktopAlert *DesktopAlert::show(const QString &text) {
  auto *alert = new DesktopAlert(text);
  alert->QFrame::show();
  return alert;
}

QString DesktopAlert::header() const {
  return header_->text();
}
QString DesktopAlert::text() const {
  return text_->text();
}

void DesktopAlert::placeNearNotificationArea() {
  const QScreen *screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  move(area.right() - width() - kMargin, area.bottom() - height() - kMargin);
}
