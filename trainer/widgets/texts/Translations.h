#pragma once
// The trainer's texts and Qt's own (standard dialogs) in the language of QLocale(), which is the
// system's unless set otherwise. English, the source language, needs no file.

#include <QObject>

// Installs what exists for that language; the translators are children of parent. Returns
// whether the trainer's own translation was found.
bool InstallTranslations(QObject* parent);
