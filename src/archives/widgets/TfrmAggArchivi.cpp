#include "archives/widgets/TfrmAggArchivi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "Common/InstallConfig.h"
#include "archives/ArchiveFolders.h"
#include "archives/widgets/OffUiThread.h"
#include "windows/MessageSeam.h"

// Carries what the update tells from its thread to the window's.
class TfrmAggArchivi::Observer : public ArchiveUpdateObserver {
 public:
  explicit Observer(TfrmAggArchivi *window) : window_(window) {}

  void archiveStarted(int archive, int count) override {
    post([archive, count](TfrmAggArchivi *w) {
      w->bar(archive)->setRange(0, std::max(1, count));
      w->bar(archive)->setValue(0);
      w->status(archive)->clear();
      w->status(archive)->show();
    });
  }
  void fileStarting(const ArchiveUpdateStep &step) override {
    post([step](TfrmAggArchivi *w) {
      w->status(step.archive)
          ->setText(QStringLiteral("File %1 di %2").arg(step.file).arg(step.count));
    });
    hook(step);
  }
  void transferProgress(const ArchiveUpdateStep &step) override { hook(step); }
  void fileDone(const ArchiveUpdateStep &step) override {
    post([step](TfrmAggArchivi *w) { w->bar(step.archive)->setValue(step.file); });
  }
  void archiveDone(int archive) override {
    post([archive](TfrmAggArchivi *w) {
      w->status(archive)->clear();
      w->status(archive)->hide();
    });
  }

 private:
  void post(std::function<void(TfrmAggArchivi *)> change) {
    TfrmAggArchivi *window = window_;
    QMetaObject::invokeMethod(
        window, [window, change = std::move(change)] { change(window); }, Qt::QueuedConnection);
  }
  void hook(const ArchiveUpdateStep &step) {
    if (window_->stepHook) window_->stepHook(step);
  }

  TfrmAggArchivi *window_;
};

TfrmAggArchivi::TfrmAggArchivi(FtpSettings settings, const QString &pathArchivi, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      update_(std::move(settings), pathArchivi) {
  setObjectName(QStringLiteral("frmAggArchivi"));
  const QString site =
      InstallConfig::hasCurrent() ? InstallConfig::current().publisherSite : QString();
  setWindowTitle(QStringLiteral("Aggiornamento archivi da ") + site);

  const auto makeBar = [this](const char *name) {
    auto *bar = new QProgressBar(this);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 1);
    bar->setValue(0);
    bar->setMinimumWidth(320);
    return bar;
  };
  const auto makeStatus = [this](const char *name) {
    auto *label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(110);
    // The window keeps its size when a row's status comes and goes.
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    label->hide();
    return label;
  };
  pbCataloghi = makeBar("pbCataloghi");
  pbDisciplinari = makeBar("pbDisciplinari");
  pbEtichette = makeBar("pbEtichette");
  lbStatoCat = makeStatus("lbStatoCat");
  lbStatoDisc = makeStatus("lbStatoDisc");
  lbStatoEtic = makeStatus("lbStatoEtic");
  btnInterrompi = new QPushButton(QStringLiteral("Interrompi"), this);
  btnInterrompi->setObjectName(QStringLiteral("btnInterrompi"));
  connect(btnInterrompi, &QPushButton::clicked, this, &TfrmAggArchivi::Interrompi);

  auto *rows = new QGridLayout;
  for (int a = 0; a < int(ArchiveDownloads().size()); ++a) {
    rows->addWidget(new QLabel(ArchiveDownloads()[size_t(a)].caption, this), a, 0);
    rows->addWidget(bar(a), a, 1);
    rows->addWidget(status(a), a, 2);
  }
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(rows);
  layout->addWidget(btnInterrompi, 0, Qt::AlignRight);
  setFixedSize(sizeHint());
}

TfrmAggArchivi::~TfrmAggArchivi() = default;

QProgressBar *TfrmAggArchivi::bar(int archive) const {
  return archive == 0 ? pbCataloghi : archive == 1 ? pbDisciplinari : pbEtichette;
}

QLabel *TfrmAggArchivi::status(int archive) const {
  return archive == 0 ? lbStatoCat : archive == 1 ? lbStatoDisc : lbStatoEtic;
}

void TfrmAggArchivi::Interrompi() {
  update_.interrupt();
}

void TfrmAggArchivi::closeEvent(QCloseEvent *event) {
  if (running_) {
    Interrompi();
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

ArchiveUpdateResult TfrmAggArchivi::execute() {
  show();
  running_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Observer observer(this);
  ArchiveUpdateResult result;
  RunOffUiThread([&] { result = update_.run(observer); }, QEventLoop::AllEvents,
                 [this] { update_.interrupt(); });
  // The window shows the last steps before the outcome.
  QCoreApplication::sendPostedEvents(this);
  QApplication::restoreOverrideCursor();
  running_ = false;
  switch (result.outcome) {
    case ArchiveUpdateOutcome::Completed:
      MsgInformazione(result.message);
      break;
    case ArchiveUpdateOutcome::Interrupted:
      MsgAttenzione(result.message);
      break;
    case ArchiveUpdateOutcome::ConnectionFailed:
    case ArchiveUpdateOutcome::Failed:
      MsgErrore(result.message);
      break;
  }
  close();
  return result;
}

ArchiveUpdateResult TfrmAggArchivi::Run(FtpSettings settings, const QString &pathArchivi,
                                        QWidget *parent) {
  const auto window = std::make_unique<TfrmAggArchivi>(std::move(settings), pathArchivi, parent);
  return window->execute();
}
