#pragma once
// The real file-open dialog.

#include "platform/plattform.h"

class QtDateiDialog final : public DateiDialog {
public:
    QtDateiDialog();
    QString oeffnen(QWidget *eltern) override;
};
