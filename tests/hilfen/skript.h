#pragma once
// What every fake answers with: the answers a test scripted, in order. A
// call that finds none left fails the running test instead of inventing one.

#include <QQueue>
#include <QTest>

#include <utility>

template <typename T> class Skript {
public:
    using Melder = void (*)(const char *);
    static void imTest(const char *text) { QTest::qFail(text, __FILE__, __LINE__); }

    // A fake called off the test's thread passes a melder that hands the
    // failure over to it.
    explicit Skript(const char *wofuer, Melder melde = &imTest) : m_wofuer(wofuer), m_melde(melde) {}

    Skript &operator<<(T antwort)
    {
        m_antworten.enqueue(std::move(antwort));
        return *this;
    }
    Skript &mehrmals(int anzahl, const T &antwort)
    {
        for (int i = 0; i < anzahl; ++i)
            m_antworten.enqueue(antwort);
        return *this;
    }
    bool isEmpty() const { return m_antworten.isEmpty(); }
    qsizetype offen() const { return m_antworten.size(); }

    // The next answer; with none scripted the test fails and the caller gets
    // the fallback, so the program under test goes on to a defined end.
    T naechste(T ersatz = T())
    {
        ++m_aufrufe;
        if (m_antworten.isEmpty()) {
            m_melde(m_wofuer);
            return ersatz;
        }
        return m_antworten.dequeue();
    }
    int aufrufe() const { return m_aufrufe; }

private:
    const char *m_wofuer;
    Melder m_melde;
    QQueue<T> m_antworten;
    int m_aufrufe = 0;
};
