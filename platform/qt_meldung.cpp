#include "platform/qt_meldung.h"

#include "platform/versionsangaben.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

namespace {

// Qt wraps plain text only where a line may break, so a long path or word
// would run past the box's edge and be cut off. A zero-width space after each
// character of such a run lets it wrap anywhere; shorter words stay as they are.
QString mitUmbruchstellen(const QString &text)
{
    constexpr qsizetype langesWort = 30;
    constexpr QChar umbruch(0x200B);
    QString ergebnis;
    ergebnis.reserve(text.size());
    qsizetype anfang = 0;
    const auto uebernimm = [&](qsizetype ende) {
        const QStringView lauf = QStringView(text).sliced(anfang, ende - anfang);
        if (lauf.size() <= langesWort) {
            ergebnis += lauf;
            return;
        }
        for (const QChar zeichen : lauf) {
            ergebnis += zeichen;
            if (!zeichen.isHighSurrogate())
                ergebnis += umbruch;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isSpace()) {
            uebernimm(i);
            ergebnis += text.at(i);
            anfang = i + 1;
        }
    }
    uebernimm(text.size());
    return ergebnis;
}

// The widest a box may be and stay on the screen: Qt's own limit for message
// boxes, less room for the box's margins and the window frame.
int groessteBreite(const QWidget *eltern)
{
    const QScreen *bildschirm = eltern ? eltern->screen() : QGuiApplication::primaryScreen();
    if (!bildschirm)
        return 1000;
    const int verfuegbar = bildschirm->availableGeometry().width();
    const int grenze = verfuegbar > 1024 ? std::min(verfuegbar - 480, 1000) : verfuegbar;
    return grenze - 60;
}

} // namespace

void QtMeldung::zeige(QWidget *eltern, const QString &text)
{
    QMessageBox box(eltern);
    box.setObjectName(QStringLiteral("meldung"));
    box.setWindowTitle(m_version.anwendungstitel);
    box.setIcon(QMessageBox::NoIcon);
    // Texts from a term file are shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    QString zeilen = text;
    zeilen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(mitUmbruchstellen(zeilen));
    box.setStandardButtons(QMessageBox::Ok);
    if (auto *raster = qobject_cast<QGridLayout *>(box.layout())) {
        // A short verdict would make a box so narrow that its caption is cut off;
        // a long text gets the width it needs, as far as the screen has it, so it
        // wraps into as few lines as it can.
        const QFontMetrics masse = box.fontMetrics();
        int zeile = 0;
        for (const QString &z : zeilen.split(QLatin1Char('\n')))
            zeile = std::max(zeile, masse.horizontalAdvance(z));
        const int breite = std::max(masse.horizontalAdvance(m_version.anwendungstitel) * 3,
                                    std::min(zeile, groessteBreite(eltern)));
        raster->addItem(new QSpacerItem(breite, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), raster->rowCount(), 0,
                        1, raster->columnCount());
    }
    box.exec();
}
