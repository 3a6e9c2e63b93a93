#pragma once
#include "reports/armazenamento_seguro.h"
#include "reports/dados_form.h"
#include "comum/i_report.h"
#include "reports/report_data_validacao.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// How a generation ended: the path actually written (a taken name gets a
// " (n)" ending) or the reason it failed; on failure no file was written.
struct ResultadoRelatorio {
    bool ok = false;
    QString caminho;
    QString erro;
    QString sha256; // of the file as saved
};

using ConclusaoRelatorio = std::function<void(const ResultadoRelatorio &)>;

// The report writer as the first-run check and the form call it: the
// arguments of Relatorio::gerarRelatorio, then what to call when it ends.
using EscritorRelatorio = std::function<void(
    const QString &titulo, const DadosForm &dados, std::shared_ptr<const IReportTable> tabela,
    const ReportDataValidacao &formulario, const QString &caminho, const ArmazenamentoSeguro &store,
    ConclusaoRelatorio pronto)>;

// Writes one finished test as a PDF: page 1 the workshop data, page 2 the
// test's table and conclusion, page 3 (when photographs were chosen) up to
// four photographs. Advances the report counter.
// Tests put a device between a report and its file (one that fails a write);
// the report owns what it returns.
class QIODevice;
using EnvoltorioSaida = std::function<QIODevice *(QIODevice *arquivo)>;

class Relatorio {
public:
    // Everything on the calling thread: counter, texts, drawing, writing.
    ResultadoRelatorio gerarRelatorio(const QString &titulo, const DadosForm &dados, const IReportTable &tabela,
                                      const ReportDataValidacao &formulario, const QString &caminho,
                                      const ArmazenamentoSeguro &store);

    // The counter, the table and every text are taken now, on the calling
    // (UI) thread; photographs, drawing and writing run on a worker thread;
    // `pronto` is called on the thread of `contexto` when the file is whole
    // (not at all if `contexto` is gone by then).
    static void gerarRelatorioEmSegundoPlano(const QString &titulo, const DadosForm &dados,
                                             std::shared_ptr<const IReportTable> tabela,
                                             const ReportDataValidacao &formulario, const QString &caminho,
                                             const ArmazenamentoSeguro &store, QObject *contexto,
                                             ConclusaoRelatorio pronto);

    // The writer used by the application: generation in the background,
    // completion on the calling thread.
    static EscritorRelatorio escritorPadrao();
    static void definirEnvoltorioSaidaParaTestes(EnvoltorioSaida envoltorio);
};
