#include "reports/relatorio_teste.h"

#include "comum/log.h"
#include "reports/relatorio_utils.h"
#include "reports/report_table_teste.h"

#include <QDateTime>

using ombrelux::logar;

DadosForm GeradorRelatorioTeste::dadosTeste()
{
    DadosForm d;
    d.nomeCliente = QStringLiteral("Cliente Teste");
    d.nomeTecnico = QStringLiteral("Técnico Teste");
    d.ordemServico = QStringLiteral("OS-TESTE");
    d.serialEquipamento = QStringLiteral("EQUIP-TESTE");
    d.semAvarias = QStringLiteral("Sem avarias");
    d.danosFisicos = QStringLiteral("Nenhum");
    d.terminaisAmassados = QStringLiteral("Não");
    d.sinaisViolacao = QStringLiteral("Não");
    d.fiacaoRompida = QStringLiteral("Não");
    d.conectorQuebrado = QStringLiteral("Não");
    d.outrasAvarias = QStringLiteral("Nenhum");
    d.serialNumber = QStringLiteral("SN-TESTE");
    d.partNumber = QStringLiteral("PN-TESTE");
    d.observacoes = QStringLiteral("Relatório de Teste");
    return d;
}

QString GeradorRelatorioTeste::tituloTeste()
{
    return QStringLiteral("Relatório de Teste (Primeira Execução)");
}

void GeradorRelatorioTeste::verificarEExecutar(const EscritorRelatorio &writer, const ArmazenamentoSeguro &store,
                                               std::function<void(bool)> concluido,
                                               std::function<void(const QString &)> avisar)
{
    const QString chave = ChavesArmazenamento::alreadyLaunched;
    try {
        if (store.ler(chave)) {
            if (concluido)
                concluido(false);
            return;
        }
    } catch (const ErroArmazenamento &e) {
        logar(QStringLiteral("Erro ao ler 'alreadyLaunched': ") + QString::fromUtf8(e.what()));
        try {
            store.apagar(chave);
        } catch (const std::exception &) {
            // A store that cannot even delete will fail the counter too; the
            // generation reports that.
        }
    } catch (const std::exception &e) {
        logar(QStringLiteral("Erro inesperado ao ler 'alreadyLaunched': ") + QString::fromUtf8(e.what()));
    }

    logar(QStringLiteral("Primeira execução! Gerando relatório de teste..."));
    // Without a store that takes the flag, a test report would be written at
    // every start; and one whose number cannot be kept is not written at all.
    try {
        store.verificarGravacao();
    } catch (const std::exception &e) {
        const QString motivo = QString::fromUtf8(e.what());
        logar(QStringLiteral("Relatório de teste não gerado: o armazenamento não pode ser gravado (") + motivo
              + QLatin1Char(')'));
        if (avisar)
            avisar(motivo);
        if (concluido)
            concluido(false);
        return;
    }

    // Start-up creates the folder without waiting for it; make sure it is
    // there before the very first report is written.
    RelatorioUtils::criarPasta();
    const QString caminho = RelatorioUtils::caminhoRelatorioTeste(QDateTime::currentDateTime());
    ReportDataValidacaoTeste formulario;
    writer(tituloTeste(), dadosTeste(), std::make_shared<ReportTableTeste>(), formulario, caminho, store,
           [store, chave, concluido](const ResultadoRelatorio &r) {
               // Only a written report marks the installation as launched;
               // otherwise the next start tries again.
               bool escrito = false;
               if (r.ok) {
                   try {
                       store.escrever(chave, QStringLiteral("true"));
                       escrito = true;
                   } catch (const std::exception &e) {
                       logar(QStringLiteral("Erro ao gravar 'alreadyLaunched': ") + QString::fromUtf8(e.what()));
                   }
               }
               if (concluido)
                   concluido(escrito);
           });
}
