// The list over the chain's central server: its own search thread and
// connection, the bay's column, a report of another bay fetched by its
// digest into a folder of ours, the chain's CSV.
#include "reports/form_list_relatorios.h"

#include "comum/all_texts.h"
#include "comum/evidencia_registro.h"
#include "comum/log.h"
#include "reports/historico_modelo.h"
#include "reports/relatorio_utils.h"
#include "ui/custom_alert_dialog.h"
#include "ui/dialogo_sobreposto.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTableView>

using ombrelux::logar;

QString FormListRelatorios::pastaCacheRede()
{
    // absolutePath of the reports folder is its parent, so the cache is a "Rede" folder beside the
    // reports folder, in native separators.
    return QDir::toNativeSeparators(QFileInfo(RelatorioUtils::pastaRelatorios()).absolutePath() + QStringLiteral("/Rede"));
}

BuscaHistorico *FormListRelatorios::_buscaAtiva() const
{
    // Returns the network worker only while the model is in network mode and that worker exists.
    // Otherwise it returns the local one, which is null before the dialog is built.
    return m_modelo && m_modelo->rede() && m_buscasRede ? m_buscasRede : m_buscas;
}

void FormListRelatorios::_alternarRede(bool ligada)
{
    // Ignored before the dialog is built. A request to turn on without an active server is turned
    // into off, so the list falls back to local.
    if (!m_modelo || !m_buscas)
        return;
    if (ligada && !m_central.ativo())
        ligada = false;
    // The network worker is made on the first switch to the chain and kept for later switches.
    if (ligada && !m_buscasRede) {
        m_buscasRede = new BuscaHistorico(m_central, this);
        m_buscasRede->aoResponder([this](const BuscaHistorico::Resposta &r) { _respostaRede(r); });
    }
    m_modelo->definirRede(ligada);
    if (ligada) {
        // The next pages come from the server too, on its thread.
        m_modelo->definirPedirMais([this](int deslocamento) {
            // Returning false tells the model that no page was asked for, either because there is
            // no worker or because it is still busy, so scrolling does not stack requests.
            if (!m_buscasRede || m_buscasRede->ocupada())
                return false;
            m_buscasRede->pedirMais(m_modelo->filtro(), deslocamento, ModeloHistorico::pagina);
            return true;
        });
    } else {
        m_modelo->definirPedirMais(nullptr);
    }
    // The buttons are refreshed first because the mode decides which rows count as this bay's.
    // _aplicarFiltro then reruns the search on the chosen source.
    _atualizarAcoes();
    _aplicarFiltro();
}

void FormListRelatorios::_respostaRede(const BuscaHistorico::Resposta &r)
{
    if (!m_modelo || !m_modelo->rede())
        return; // the list went back to this workstation meanwhile
    // Any failed answer, first page or later, drops the whole list back to local.
    if (!r.resultado.ok()) {
        _redeFalhou(r.resultado.motivo);
        return;
    }
    // An offset above zero is a later page and is appended to the rows. Offset 0 replaces the
    // list, bay names included.
    if (r.deslocamento > 0) {
        m_modelo->acrescentar(r.itens, r.resultado, r.estacoes);
        _atualizarAcoes();
        return;
    }
    _mostrarResposta(r.total, r.filtro, r.itens, r.resultado, r.estacoes);
}

void FormListRelatorios::_redeFalhou(const QString &motivo)
{
    logar(QStringLiteral("Histórico da rede inacessível: ") + motivo);
    {
        // The blocker keeps the unchecking from calling _alternarRede through toggled. The switch
        // is then made once, explicitly, and the warning is given once.
        const QSignalBlocker bloqueio(m_rede);
        m_rede->setChecked(false);
    }
    _alternarRede(false);
    _aviso(tr_(QStringLiteral("redeinacessivel")).arg(motivo));
}

bool FormListRelatorios::_daEstacao(int linha) const
{
    // In local mode every loaded row belongs here. In network mode only a row whose bay id equals
    // estacaoId belongs here, and none does when estacaoId is empty.
    if (!m_modelo || !m_modelo->item(linha))
        return false;
    if (!m_modelo->rede())
        return true;
    const historico::EstacaoRede *e = m_modelo->estacao(linha);
    return e && !m_central.estacaoId.isEmpty() && e->id == m_central.estacaoId;
}

void FormListRelatorios::_abrirDaRede(const historico::ItemHistorico &i)
{
    if (!m_buscasRede)
        return;
    // Never a name as the server gives it: ours, made of its letters.
    const QString caminho =
        QDir::toNativeSeparators(QDir(pastaCacheRede()).filePath(historico::nomeSeguroPdf(i.arquivoPdf, i.sha256Pdf)));
    // A cached file under our name that matches the recorded digest is opened without asking the
    // server. A record with an empty digest always goes to the server.
    if (!i.sha256Pdf.isEmpty() && conferirPdf(caminho, i.sha256Pdf) == EstadoPdf::confere) {
        _abrirOuAvisar(caminho, false); // fetched before
        return;
    }
    const QString sha256 = i.sha256Pdf;
    // The request carries the maiorRelatorio size limit. The cache path and digest are captured by
    // value for the callback.
    m_buscasRede->pedirArquivo(sha256, ombrelux::evidencia::maiorRelatorio,
                               [this, caminho, sha256](const historico::ArquivoCentral &a) {
                                   _arquivoRecebido(a, caminho, sha256);
                               });
}

void FormListRelatorios::_arquivoRecebido(const historico::ArquivoCentral &a, const QString &caminho,
                                          const QString &sha256)
{
    // The checks run in order: the server answered, it holds the file, and the bytes fit and
    // match. Each failure is logged and warned once, and nothing is written.
    if (!a.resultado.ok()) {
        logar(QStringLiteral("PDF da rede não lido: ") + a.resultado.motivo);
        _aviso(tr_(QStringLiteral("redeinacessivel")).arg(a.resultado.motivo));
        return;
    }
    if (!a.encontrado) {
        logar(QStringLiteral("PDF ausente do servidor central: SHA-256 ") + sha256);
        _aviso(tr_(QStringLiteral("pdfforarede")));
        return;
    }
    if (a.grandeDemais || !a.confere) {
        // The digest on record names the report that was saved; other bytes
        // under it are not that report, whatever the server says.
        logar(QStringLiteral("PDF do servidor central não confere com o SHA-256 do histórico: ") + sha256);
        _aviso(tr_(QStringLiteral("pdfredealterado")));
        return;
    }
    QDir().mkpath(pastaCacheRede());
    // The file is written only after the checks pass, through QSaveFile, so a failed write leaves
    // no partial file under the cache name for a later conferirPdf to find.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(a.conteudo) != a.conteudo.size() || !arquivo.commit()) {
        logar(QStringLiteral("PDF da rede não gravado: ") + caminho + QStringLiteral(": ") + arquivo.errorString());
        _aviso(tr_(QStringLiteral("pdfredenaogravado")).arg(caminho, arquivo.errorString()));
        return;
    }
    logar(QStringLiteral("PDF da rede conferido e guardado: ") + caminho);
    _abrirOuAvisar(caminho, false);
}

void FormListRelatorios::_exportarRede(const QString &caminho, const historico::OpcoesCsv &opcoes)
{
    if (!m_buscasRede)
        return;
    // The whole result for the current filter is asked for in one request, instead of only the
    // pages loaded.
    m_buscasRede->pedirTudo(filtroAtual(), [this, caminho, opcoes](const QList<historico::ItemHistorico> &itens,
                                                                   const historico::EstacoesRede &estacoes,
                                                                   const historico::Resultado &r) {
        // erro starts as the server's reason, and a write failure replaces it. A failed result or
        // a non-empty erro means the export failed.
        QString erro = r.motivo;
        if (r.ok()) {
            const QByteArray conteudo = historico::csvRede(itens, estacoes, tr_(QStringLiteral("colestacao")), opcoes);
            QSaveFile arquivo(caminho);
            if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
                erro = arquivo.errorString();
        }
        if (!r.ok() || !erro.isEmpty()) {
            logar(QStringLiteral("CSV da rede não exportado: ") + erro);
            _aviso(tr_(QStringLiteral("csvnaoexportado")) + erro);
            return;
        }
        logar(QStringLiteral("CSV da rede exportado: ") + caminho);
        // On success, an info alert over the list's dialog gives the row count and the file's
        // native path.
        CustomAlertDialog::show(m_dialogo, false, {icones::Tipo::info, 35, QColor(0x10, 0x4D, 0x12)},
                                tr_(QStringLiteral("csvexportado")).arg(itens.size()) + QLatin1Char('\n')
                                    + QDir::toNativeSeparators(caminho),
                                tr_(QStringLiteral("historico")));
    });
}
