#pragma once
// The opening screen: title, version and maker of the program beside the logo,
// shown once at start-up until the player types a character or clicks the frame.

#include <QDialog>

class QFrame;
class QLabel;
struct Versionsangaben;

class frm_eroeffnung final : public QDialog {
    Q_OBJECT

public:
    explicit frm_eroeffnung(const Versionsangaben &version, QWidget *eltern = nullptr);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void showEvent(QShowEvent *ereignis) override;
    void paintEvent(QPaintEvent *ereignis) override;

private:
    void Form_Load();
    void Form_KeyPress();
    void Frame1_Click();

    QLabel *neuesLabel(const QString &name, const QString &entwurf, int links, int oben,
                       int breite, int hoehe, qreal punkte, bool fett);
    void passeAn(QLabel *label, Qt::Alignment ausrichtung);
    int twipsX(int twips) const;
    int twipsY(int twips) const;

    const Versionsangaben &m_version;
    QFrame *Frame1 = nullptr;
    QLabel *imgLogo = nullptr;
    QLabel *lblCopyright = nullptr;
    QLabel *lblCompany = nullptr;
    QLabel *lblWarning = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblPlatform = nullptr;
    QLabel *lblProductName = nullptr;
    QLabel *lblCompanyProduct = nullptr;
    QLabel *lblLicenseTo = nullptr;
    bool m_rahmenGedrueckt = false;
};
