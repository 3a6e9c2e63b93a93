#pragma once
#include <QString>

// `verificar REPORT.pdf LOG.csv`: whether the log's SHA-256 is the one the
// report printed. Exit 0 when it is, 1 when it is not (or the report names
// no log), 2 when a file cannot be read or is not a regular file (a pipe, a
// device, a folder) or is larger than a report (64 MB) or a readings log
// (its 50 MB limit) can be.
int verificarRegistro(const QString &relatorio, const QString &registro);
