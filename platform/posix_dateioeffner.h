#pragma once
// Opens term files with POSIX calls: regular files only, judged on what was
// opened rather than on the name.

#include "platform/plattform.h"

class PosixDateiOeffner final : public DateiOeffner {
public:
    Ergebnis oeffne(const QString &pfad) override;
    std::unique_ptr<DateiOeffner> kopie() const override { return std::make_unique<PosixDateiOeffner>(); }
};

// An error number of an open or a read in the reader's own kinds.
Lesefehler::Ursache ursacheVon(int fehlernummer);
