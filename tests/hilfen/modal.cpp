#include "hilfen/modal.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace Hilfen {

void beiModalemFenster(QObject &kontext, std::function<bool(QWidget *)> tue, std::chrono::milliseconds frist)
{
    auto *warten = new QTimer(&kontext);
    warten->setInterval(0);
    const QDeadlineTimer ende(frist);
    QObject::connect(warten, &QTimer::timeout, warten, [warten, tue = std::move(tue), ende] {
        if (ende.hasExpired()) {
            warten->deleteLater();
            warten->stop();
            QTest::qFail("no modal window came up in time", __FILE__, __LINE__);
            return;
        }
        QWidget *fenster = QApplication::activeModalWidget();
        if (!fenster)
            return;
        // Stopped first: what it does may run a nested loop of its own.
        warten->stop();
        if (tue(fenster))
            warten->deleteLater();
        else
            warten->start();
    });
    warten->start();
}

} // namespace Hilfen
