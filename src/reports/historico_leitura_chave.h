#pragma once
// The reading that says most about a part in each test (the NOx the probe
// read, the catalyst's efficiency, the particulate current, the quantity
// dosed...), picked from a record's table rows so a part's past can be
// read and charted at a glance. The rows are stored as printed, in the
// language of that report: the row is recognised in any of the five.
#include "historico/registro_historico.h"

#include <QList>
#include <QString>
#include <optional>

namespace leituraChave {

struct LeituraChave {
    QString item;                // the row's item as printed, without a closing colon ("NOx")
    QString lido;                // the value as printed ("120 ppm")
    std::optional<double> valor; // its number, when it starts with one
    QString unidade;             // what follows the number ("ppm")
};

// The key row of a test's record (`teste`: the catalogue key of its title);
// nothing when the test has no single key reading (the OBD record) or its
// table lacks the row. An unknown test takes its first numeric row.
std::optional<LeituraChave> daLinhas(const QString &teste, const QList<historico::LinhaHistorico> &linhas);

// "120 ppm" as 120 and "ppm"; "31,5 %" as 31.5 and "%"; "-" as nothing.
std::optional<double> numeroDe(const QString &lido, QString *unidade = nullptr);

} // namespace leituraChave
