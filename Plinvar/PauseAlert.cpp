#include "Plinvar/PauseAlert.h"

#include <QCoreApplication>

PauseAlert::~PauseAlert() {
    delete box;
}

void PauseAlert::show() {
    if (!box) {
        box = new QMessageBox();
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setIcon(QMessageBox::Information);
        box->setWindowTitle(QStringLiteral("Plinvar"));
        box->setText(QCoreApplication::translate("Plinvar", "Stravent’s notch is on, so Plinvar is paused."));
        box->setInformativeText(
            QCoreApplication::translate("Plinvar", "Turn off Notch in Stravent to use Plinvar."));
        box->setStandardButtons(QMessageBox::Ok);
        // Modal for the user, but without a nested event loop: the companion watcher and the
        // reopen socket keep being served while the alert shows.
        box->setWindowModality(Qt::ApplicationModal);
    }
    box->show();
    box->raise();
    box->activateWindow();
}
