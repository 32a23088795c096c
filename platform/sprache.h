#pragma once
// German for everything the player reads, Qt's own dialogs included.

// Qt's file dialog formats dates and sizes with Qt's system locale, not the
// program's default one, and Qt reads the system locale from LC_ALL, LC_TIME,
// LANG and the rest once, at its first use. This makes that one reading German
// and then restores the environment, so that the C library and every program
// started see the user's own. Call it first in main, before any QLocale is
// asked for the system's. Qt 6.4 and 6.8 alike (tst_dateidialog's
// spaltenSprechenDeutsch).
void setzeSystemspracheDeutsch();

// Once the application exists: Qt's buttons and labels in German, and German
// as the program's default locale.
void installiereDeutscheTexte();
