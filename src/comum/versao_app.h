#pragma once
#include <QString>

// The application's version: shown in the status bars and the about box and
// compared with the published version document. Nothing changes it at run time.
inline const QString versaoApp = QStringLiteral("1.1.9");
