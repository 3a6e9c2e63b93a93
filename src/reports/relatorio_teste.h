#pragma once
#include "reports/armazenamento_seguro.h"
#include "reports/dados_form.h"
#include "reports/relatorio.h"

#include <functional>

// The first-run test report: on the first start of an installation one report
// with fixed contents is written, so the folder, the PDF builder and the
// counter are exercised before the first real test.
class GeradorRelatorioTeste {
public:
    // Checks "alreadyLaunched"; when absent, writes the test report through
    // `writer` and then stores "true". Returns at once when the writer runs in
    // the background; `concluido` is called when the check is over (with
    // whether a report was written). A store that cannot be written gets no
    // report: `avisar` is told why, once per start.
    static void verificarEExecutar(const EscritorRelatorio &writer = Relatorio::escritorPadrao(),
                                   const ArmazenamentoSeguro &store = ArmazenamentoSeguro::padrao(),
                                   std::function<void(bool escrito)> concluido = {},
                                   std::function<void(const QString &motivo)> avisar = {});

    static DadosForm dadosTeste();
    static QString tituloTeste();
};
