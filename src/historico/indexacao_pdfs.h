#pragma once
// The reports folder read into the history: every PDF not yet on record (by
// its file name) gets the record its metadata carries, or, for a report
// written before reports carried one, what its name and metadata tell
// (service order, date, number, readings log); another PDF kept in the
// folder, named otherwise, is left out. This rebuilds a lost
// database, fills a new one at the first start, and picks up a report whose
// record never reached the database (a crash before it was written).
#include "historico/banco_historico.h"
#include "historico/registro_historico.h"

#include <QString>
#include <optional>

namespace historico {

struct ResultadoIndexacao {
    int novos = 0;      // records written
    int ignorados = 0;  // PDFs that could not be read
    Resultado resultado;
};

ResultadoIndexacao indexarPasta(BancoHistorico &b, const QString &pasta);

// The record of one PDF file, named and digested as it lies in the folder;
// nothing (with the reason) when it cannot be read.
std::optional<RegistroHistorico> registroDoArquivo(const QString &caminho, QString *motivo = nullptr);

} // namespace historico
