#pragma once
// Where a saved report meets the test history: its record is made from what
// the report prints (on the UI thread, with the catalogue in force), carried
// in the PDF's metadata, and handed to the history once the file is whole,
// at the moment the report counter moves. A failed report records nothing.
#include "historico/historico.h"
#include "historico/registro_historico.h"

#include <QString>

struct ConteudoPdf;
struct ResultadoRelatorio;

namespace historicoRelatorio {

// `historico.db` in the reports' parent folder (~/TalvoranRel,
// C:\TalvoranRel on Windows).
QString caminhoBanco();

// The workstation's history, created at its first use for the folders in
// force (a test that moves the home folder gets a new one). The user is told
// through the standard alert when it cannot be written, once, and when its
// file was unreadable and was built anew. It is given the chain's central
// server when the settings name one (central_relatorio.h).
historico::Historico *historico();

// The record of the report `c` describes, but for its file's name and digest.
// `veiculo`: the vehicle chosen in the test's selector (the OBD table's
// vehicle row when empty).
historico::RegistroHistorico montar(const ConteudoPdf &c, const QString &veiculo);

// The report is whole on disk: its record goes to the history (the call only
// hands it over).
void aoSalvar(historico::RegistroHistorico r, const ResultadoRelatorio &salvo);

} // namespace historicoRelatorio
