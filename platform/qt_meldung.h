/*
 * Shows a text modally, under a title read from version data that must outlive it.
 */
#pragma once
// The real message box.

#include "platform/plattform.h"

class QtMeldung final : public Meldung {
public:
    explicit QtMeldung(const Versionsangaben &version) : m_version(version) {}
    void zeige(QWidget *eltern, const QString &text) override;

private:
    const Versionsangaben &m_version;
};
