#pragma once
// What a report prints besides the evaluation's own words: the value read
// with its unit, and the moment of the reading as page 1 shows it.
#include "comum/i_report.h"

#include <QDateTime>
#include <QHash>
#include <QString>

namespace resumoRelatorio {

// The table as the report prints it: in the second column ("valorlido") a
// value that is a number is followed by a space and the unit its row's
// parameter (first cell) has; the header, texts ("ON", "-", "N/A") and rows
// without a unit are left as they are.
TabelaRelatorio comUnidades(TabelaRelatorio tabela, const QHash<QString, QString> &unidades);

// The moment of the reading in local time: "MM/dd/yyyy hh:mm:ss AP" for
// "en", "dd/MM/yyyy HH:mm:ss" for any other language.
QString textoDataLeitura(const QDateTime &momento, const QString &lingua);

} // namespace resumoRelatorio
