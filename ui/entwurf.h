#pragma once
// The main window's design values that more than the window needs: the
// checker measures descriptions against the box the window shows them in.

#include <QString>
#include <QStringList>

#include <memory>

class QFont;
class QLineEdit;
class QWidget;

// The first face of the list that is installed; the list itself where none
// is, so that the system's fallback applies.
QStringList installierteSchriften(const QStringList &wunsch);

// The designed face at 12 points, or where it is missing the first sans-serif the set-up installs.
QFont schrift12(bool fett);

struct Twipsrechteck {
    int links, oben, breite, hoehe;
};

inline constexpr Twipsrechteck umschreibungsfeld{120, 600, 6375, 615};

// Places a widget by its design values, at the screen's logical DPI.
void platziere(QWidget *w, const Twipsrechteck &r);

// Makes a box display-only: disabled for good, yet yellow with black text
// under every style, not greyed.
void machAnzeigefeld(QLineEdit *feld);

// Whether a description shows whole in txt_Umschreibung, measured in a box
// made as the window makes it. Needs a QApplication.
class Umschreibungsmass {
public:
    Umschreibungsmass();
    ~Umschreibungsmass();
    Umschreibungsmass(const Umschreibungsmass &) = delete;
    Umschreibungsmass &operator=(const Umschreibungsmass &) = delete;
    bool passt(const QString &text) const;

private:
    std::unique_ptr<QLineEdit> m_feld;
    int m_breite = 0;
};
