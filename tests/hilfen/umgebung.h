#pragma once
// Environment variables changed for a scope: each one is put back as it was,
// set or not, however the test leaves the scope.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QtGlobal>

#include <optional>

namespace Hilfen {

class Umgebung {
public:
    Umgebung() = default;
    ~Umgebung()
    {
        for (auto it = m_vorher.crbegin(); it != m_vorher.crend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }
    Umgebung(const Umgebung &) = delete;
    Umgebung &operator=(const Umgebung &) = delete;

    void setze(const QByteArray &name, const QByteArray &wert)
    {
        merke(name);
        qputenv(name.constData(), wert);
    }
    void entferne(const QByteArray &name)
    {
        merke(name);
        qunsetenv(name.constData());
    }

private:
    void merke(const QByteArray &name)
    {
        for (const auto &gemerkt : std::as_const(m_vorher))
            if (gemerkt.first == name)
                return;
        m_vorher.append({name, qEnvironmentVariableIsSet(name.constData())
                                   ? std::optional(qgetenv(name.constData()))
                                   : std::nullopt});
    }

    QList<QPair<QByteArray, std::optional<QByteArray>>> m_vorher;
};

} // namespace Hilfen
