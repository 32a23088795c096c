#pragma once
// QTest with QTRY_VERIFY and QTRY_COMPARE that compile without warnings on
// every Qt: from Qt 6.7 they count their timeout in std::chrono and narrow it to
// int inside the macro, which -Wconversion reports at our line although Qt's
// headers are system headers. Only that expansion is exempt, not the test.

#include <QTest>

#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
#define WORTOLINO_OHNE_QT_VERENGUNG(anweisung) \
    do { \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wconversion\"") \
        anweisung; \
        _Pragma("GCC diagnostic pop") \
    } while (false)
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) WORTOLINO_OHNE_QT_VERENGUNG(QTRY_VERIFY_WITH_TIMEOUT(expr, 5s))
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) WORTOLINO_OHNE_QT_VERENGUNG(QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 5s))
#endif
