#include "Plinvar/PauseAlert.h"

#include <QCoreApplication>

PauseAlert::~PauseAlert() {
    delete m_box;
}

void PauseAlert::show() {
    if (!m_box) {
        m_box = new QMessageBox();
        m_box->setAttribute(Qt::WA_DeleteOnClose);
        m_box->setIcon(QMessageBox::Information);
        m_box->setWindowTitle(QStringLiteral("Plinvar"));
        m_box->setText(
            QCoreApplication::translate("Plinvar", "Stravent’s notch is on, so Plinvar is paused."));
        m_box->setInformativeText(
            QCoreApplication::translate("Plinvar", "Turn off Notch in Stravent to use Plinvar."));
        m_box->setStandardButtons(QMessageBox::Ok);
        // Modal for the user, but without a nested event loop: the companion watcher and the
        // reopen socket keep being served while the alert shows.
        m_box->setWindowModality(Qt::ApplicationModal);
    }
    m_box->show();
    m_box->raise();
    m_box->activateWindow();
}
