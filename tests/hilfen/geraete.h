#pragma once
// Devices that stand in for term files the disk cannot easily make: one that
// fails past its bytes, one whose disk fails past them, one without end, files on a mount that hangs, one
// that trickles without end and a pipe nobody writes to.
// They need Qt Core alone, so core's tests use them without the platform.

#include "core/begriffsdatei.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Serves its bytes, then fails: a reader that asks for more than it needs
// sees the failure.
class NurAnfang final : public QIODevice {
public:
    explicit NurAnfang(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_pos == m_bytes.size())
            return -1;
        const qint64 n = std::min<qint64>(maxSize, m_bytes.size() - m_pos);
        std::memcpy(data, m_bytes.constData() + m_pos, static_cast<size_t>(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_pos = 0;
};

// Serves its bytes, then fails as a disk does with a bad sector, with the
// system's cause and words.
class Plattenfehler final : public QIODevice, public Fehlerauskunft {
public:
    explicit Plattenfehler(QByteArray bytes) : m_anfang(std::move(bytes))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    Lesefehler::Ursache letzteUrsache() const override { return Lesefehler::Ursache::EinAusgabe; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = m_anfang.read(data, maxSize);
        if (n < 0)
            setErrorString(qt_error_string(EIO));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    NurAnfang m_anfang;
};

// A file that never ends: its start, then one byte repeated. Past a limit far
// above what the reader may take it fails, so a reader that keeps going ends too.
class Endlos final : public QIODevice {
public:
    Endlos(QByteArray anfang, char fuellung) : m_anfang(std::move(anfang)), m_fuellung(fuellung)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 geliefert() const { return m_geliefert; }
    static constexpr qint64 notbremse = qint64(256) * 1024 * 1024;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_geliefert >= notbremse)
            return -1;
        const qint64 n = std::min<qint64>(maxSize, 64 * 1024);
        for (qint64 i = 0; i < n; ++i, ++m_geliefert)
            data[i] = m_geliefert < m_anfang.size() ? m_anfang.at(m_geliefert) : m_fuellung;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_anfang;
    char m_fuellung;
    qint64 m_geliefert = 0;
};

// A term file on a mount that hangs: every read waits until the test lets it
// go, then it serves its bytes, and without end if told so. A test that never
// lets it go fails after a while instead of hanging.
class Schleuse {
public:
    void lassLos()
    {
        const std::lock_guard lock(m_sperre);
        m_offen = true;
        m_bedingung.notify_all();
    }
    bool leserWartet() const
    {
        const std::lock_guard lock(m_sperre);
        return m_wartend > 0;
    }
    bool fertig() const
    {
        const std::lock_guard lock(m_sperre);
        return m_fertig;
    }
    qint64 geliefert() const
    {
        const std::lock_guard lock(m_sperre);
        return m_geliefert;
    }

private:
    friend class GesperrteDatei;
    bool warte()
    {
        std::unique_lock lock(m_sperre);
        ++m_wartend;
        const bool offen = m_bedingung.wait_for(lock, std::chrono::seconds(30), [this] { return m_offen; });
        --m_wartend;
        return offen;
    }

    mutable std::mutex m_sperre;
    std::condition_variable m_bedingung;
    bool m_offen = false;
    int m_wartend = 0;
    bool m_fertig = false;
    qint64 m_geliefert = 0;
};

class GesperrteDatei final : public QIODevice {
public:
    GesperrteDatei(std::shared_ptr<Schleuse> schleuse, QByteArray bytes, bool endlos)
        : m_schleuse(std::move(schleuse)), m_bytes(std::move(bytes)), m_endlos(endlos)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~GesperrteDatei() override
    {
        const std::lock_guard lock(m_schleuse->m_sperre);
        m_schleuse->m_fertig = true;
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!m_schleuse->warte())
            return -1;
        const std::lock_guard lock(m_schleuse->m_sperre);
        qint64 n = 0;
        for (; n < maxSize; ++n, ++m_schleuse->m_geliefert) {
            const qint64 i = m_schleuse->m_geliefert;
            if (i >= m_bytes.size() && !m_endlos)
                break;
            data[n] = i < m_bytes.size() ? m_bytes.at(i) : 'x';
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::shared_ptr<Schleuse> m_schleuse;
    QByteArray m_bytes;
    bool m_endlos;
};

// A term file on a slow mount: a byte every 100 ms, without end.
class TropfendeDatei final : public QIODevice {
public:
    TropfendeDatei() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (maxSize < 1)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // A good start, then a description that never ends.
        static constexpr char anfang[] = "1\r\nLangsam\r\n";
        data[0] = m_gelesen < qint64(sizeof anfang - 1) ? anfang[m_gelesen] : 'x';
        ++m_gelesen;
        return 1;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 m_gelesen = 0;
};

// A pipe that nobody ever writes to: its read waits in the system for good.
class StummeFifo final : public QIODevice {
public:
    StummeFifo()
    {
        // Its own write end stays open, so a read waits instead of seeing the end.
        if (::pipe2(m_enden.data(), O_CLOEXEC) == 0)
            open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~StummeFifo() override
    {
        for (const int ende : m_enden) {
            if (ende >= 0)
                ::close(ende);
        }
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override { return ::read(m_enden[0], data, size_t(maxSize)); }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::array<int, 2> m_enden{-1, -1};
};
