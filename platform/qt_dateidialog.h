#pragma once
// The real file-open dialog. Making one turns Qt's per-user settings off for
// the whole program, so that the dialog leaves nothing behind on the disk.

#include "platform/plattform.h"

class QtDateiDialog final : public DateiDialog {
public:
    // Process-wide: every QSettings in the user's scope writes nowhere from then on.
    QtDateiDialog();
    QString oeffnen(QWidget *eltern) override;
};
