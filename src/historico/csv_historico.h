#pragma once
// What the list shows, as a CSV file a spreadsheet opens: UTF-8 (with the
// byte-order mark spreadsheets on Windows look for), a header, one row per
// record, fields quoted where they must be.
#include "historico/consulta_historico.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace historico {

// The columns, in order: date (ISO 8601 with its offset), test, conclusion,
// customer, service order, part number, part serial, plate, VIN, vehicle,
// report number, PDF file, removed on.
QStringList colunasCsv();

// `cabecalho` names the columns (the list's own words, in the language in
// force); empty: colunasCsv(). `textoConclusao` words a conclusion; empty:
// its stored code. `textoTeste` names the test; empty: the title as printed.
struct OpcoesCsv {
    QStringList cabecalho;
    std::function<QString(Conclusao)> textoConclusao;
    std::function<QString(const ItemHistorico &)> textoTeste;
};

QByteArray csv(const QList<ItemHistorico> &itens, const OpcoesCsv &opcoes = {});

// One field: quoted when it holds a comma, a quote or a line break. A field
// a spreadsheet would run as a formula (=, +, -, @, a tab or a carriage
// return first) gets a leading apostrophe, so an exported customer name
// never becomes a command on the office computer.
QString campoCsv(const QString &texto);

// Every record the filter finds (its page size ignored) written to
// `caminho` whole or not at all. False with the reason.
bool exportarCsv(BancoHistorico &b, FiltroHistorico f, const QString &caminho, QString *erro,
                 const OpcoesCsv &opcoes = {});

} // namespace historico
