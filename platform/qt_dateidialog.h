#pragma once
// The real file-open dialog.

#include "platform/plattform.h"

class QtDateiDialog final : public DateiDialog {
public:
    QString oeffnen(QWidget *eltern) override;
};
