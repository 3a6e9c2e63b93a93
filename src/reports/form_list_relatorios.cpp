/*
 * Runs the list of saved reports. It opens the history database read-only, decides whether there
 * is anything to show, and carries out the row actions: open, show in folder, delete, part history
 * and CSV export. formListRelatorio connects to the history's signals and asks it for a conclusion
 * mark; the stored callback runs once, when the matching mark comes back. Searches go through the
 * active search object, and their answers land in _mostrarResposta, which keeps the selected row
 * by its id across reloads. When no list is shown and the object has no parent, it deletes itself.
 */
#include "reports/form_list_relatorios.h"

#include "comum/all_texts.h"
#include "comum/arquivo_regular.h"
#include "comum/evidencia_registro.h"
#include "comum/log.h"
#include "comum/registro_leituras.h"
#include "historico/csv_historico.h"
#include "historico/historico.h"
#include "plataforma/plataforma.h"
#include "reports/central_relatorio.h"
#include "reports/historico_busca.h"
#include "reports/historico_modelo.h"
#include "reports/historico_peca.h"
#include "reports/historico_relatorio.h"
#include "reports/relatorio_utils.h"
#include "ui/aviso_abertura.h"
#include "ui/custom_alert_dialog.h"
#include "ui/dialogo_sobreposto.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using ombrelux::logar;

namespace {
// Report file names carry this prefix, and _processarNome reads the part that follows it.
const QString kPrefixo = QStringLiteral("RelatorioOmbrelux_OS");
} // namespace

FormListRelatorios::FormListRelatorios(QObject *parent) : QObject(parent)
{
    // Opening and CSV path selection are held as function members. By default they call
    // abrirArquivo and the system save dialog.
    m_abridor = [](const QString &caminho) { return abrirArquivo(caminho); };
    m_escolherCsv = [this](const QString &sugestao) {
        return QFileDialog::getSaveFileName(m_dialogo, tr_(QStringLiteral("exportarcsv")), sugestao,
                                            QStringLiteral("CSV (*.csv)"));
    };
    // Typing waits for a pause before the search runs.
    m_atrasoBusca.setSingleShot(true);
    // The search runs 250 ms after the last keystroke, because each keystroke restarts the
    // single-shot timer.
    m_atrasoBusca.setInterval(250);
    connect(&m_atrasoBusca, &QTimer::timeout, this, &FormListRelatorios::_aplicarFiltro);
}

FormListRelatorios::~FormListRelatorios()
{
    // No answer reaches a list going away.
    delete m_buscas;
    delete m_buscasRede;
    // The guarded pointers are null once their dialogs were deleted elsewhere, so only dialogs
    // still alive are deleted here.
    if (m_confirmacao)
        delete m_confirmacao.data();
    if (m_dialogo)
        delete m_dialogo.data();
    // The model reads through the connection: it goes first.
    delete m_modelo;
}

bool FormListRelatorios::abrirArquivo(const QString &caminho)
{
    // Every failure is logged and answered with false, which lets the caller show its own notice.
    try {
        if (!QFileInfo::exists(caminho)) {
            logar(QStringLiteral("Erro ao abrir o arquivo: arquivo não encontrado: ") + caminho);
            return false;
        }
        if (!plataforma::abrirArquivo(caminho)) {
            logar(QStringLiteral("Erro ao abrir o arquivo: nenhum aplicativo abriu ") + caminho);
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        logar(QStringLiteral("Erro ao abrir o arquivo: ") + QString::fromUtf8(e.what()));
        return false;
    }
}

std::optional<FormListRelatorios::NomeLido> FormListRelatorios::_processarNome(const QString &nome)
{
    // Example: after the prefix, "12_X_01_02_03_04_05_06.pdf" splits into 8 pieces. The last six
    // give data "01/02/03 04:05:06", and the two before them give ordemServico "12 X".
    const int inicio = nome.indexOf(kPrefixo);
    if (inicio < 0) {
        logar(QStringLiteral("❌ Arquivo fora do padrão: ") + nome);
        return std::nullopt;
    }
    const int depois = inicio + kPrefixo.size();
    // A second occurrence of the prefix ends the name, so only the first report in the string is
    // read.
    const int segunda = nome.indexOf(kPrefixo, depois);
    QString resto = segunda < 0 ? nome.mid(depois) : nome.mid(depois, segunda - depois);
    // Removed before splitting, so these characters never end up inside a piece.
    for (const QChar c : {QChar('['), QChar(']'), QChar(','), QChar('\\')})
        resto.remove(c);
    QStringList pedacos = resto.trimmed().split(QLatin1Char('_'));
    for (QString &p : pedacos)
        p = p.trimmed();
    const qsizetype n = pedacos.size();
    // Six pieces are taken by date and time, so fewer than seven would leave no service order.
    if (n < 7) {
        logar(QStringLiteral("⚠️ Arquivo com formato inesperado: ") + nome);
        return std::nullopt;
    }
    QString ultimo = pedacos.at(n - 1);
    ultimo.remove(QStringLiteral(".pdf"));
    NomeLido lido;
    lido.data = pedacos.at(n - 6) + QLatin1Char('/') + pedacos.at(n - 5) + QLatin1Char('/') + pedacos.at(n - 4)
        + QLatin1Char(' ') + pedacos.at(n - 3) + QLatin1Char(':') + pedacos.at(n - 2) + QLatin1Char(':') + ultimo;
    lido.ordemServico = pedacos.mid(0, n - 6).join(QLatin1Char(' '));
    return lido;
}

FormListRelatorios::EstadoPdf FormListRelatorios::conferirPdf(const QString &caminho, const QString &sha256)
{
    // The read is capped at maiorRelatorio. A missing file and an unreadable one both count as
    // absent, and a reason is logged only when the reader gave one.
    const ombrelux::LeituraArquivo lido = ombrelux::lerArquivoRegular(caminho, ombrelux::evidencia::maiorRelatorio);
    if (!lido.lido()) {
        if (!lido.motivo.isEmpty())
            logar(QStringLiteral("PDF do histórico ilegível: ") + caminho + QStringLiteral(": ") + lido.motivo);
        return EstadoPdf::ausente;
    }
    // With no stored digest, all that can be checked is that the file reads.
    if (sha256.isEmpty())
        return EstadoPdf::confere;
    const QString atual =
        QString::fromLatin1(QCryptographicHash::hash(lido.conteudo, QCryptographicHash::Sha256).toHex());
    // toHex gives lower case, and the comparison ignores case, so a digest stored in upper case
    // still matches.
    return atual.compare(sha256, Qt::CaseInsensitive) == 0 ? EstadoPdf::confere : EstadoPdf::alterado;
}

// --- Opening ------------------------------------------------------------------

bool FormListRelatorios::_abrirLeitor(QString *motivo)
{
    // A connection that is already open is reused. A failed open clears m_banco, so later checks
    // see no database.
    if (m_banco && m_banco->aberto())
        return true;
    m_banco = std::make_unique<historico::BancoHistorico>();
    const historico::Resultado r =
        m_banco->abrirArquivo(historicoRelatorio::caminhoBanco(), historico::BancoHistorico::Modo::leitura);
    if (!r.ok()) {
        *motivo = r.motivo;
        m_banco.reset();
        return false;
    }
    return true;
}

bool FormListRelatorios::_temRelatorio()
{
    // The newest one, through the index: no count of them all.
    historico::FiltroHistorico f;
    f.limite = 1;
    // Called only after _abrirLeitor succeeded, because it dereferences m_banco.
    return !historico::buscar(*m_banco, f).isEmpty();
}

void FormListRelatorios::_pedirConclusao(std::function<void()> depois)
{
    m_aoConcluir = std::move(depois);
    // Only the latest mark is kept, so the answer to an earlier request no longer matches and is
    // ignored.
    m_marcaEsperada = historicoRelatorio::historico()->pedirConclusao();
}

void FormListRelatorios::formListRelatorio(QWidget *contexto)
{
    // The reports folder exists from the first opening on.
    QDir().mkpath(RelatorioUtils::pastaRelatorios());
    if (!m_centralDefinida)
        setConfigCentral(historicoRelatorio::configCentral());
    historico::Historico *h = historicoRelatorio::historico();
    connect(h, &historico::Historico::concluido, this, [this](quint64 marca) {
        if (marca != m_marcaEsperada || !m_aoConcluir)
            return;
        // The callback is cleared before it runs, so it runs once, and a callback that asks for a
        // new conclusion does not have its new one wiped.
        const std::function<void()> f = std::exchange(m_aoConcluir, nullptr);
        f();
    });
    // A report saved while the list is open shows in it.
    connect(h, &historico::Historico::gravado, this, [this] {
        if (m_dialogo && m_modelo)
            _recarregar();
    });
    // Reports copied into the folder by hand are looked for again.
    h->reindexar();

    QString motivo;
    if (_abrirLeitor(&motivo) && _temRelatorio()) {
        _mostrarDialog(contexto);
        // What the history's thread was still writing shows as it is done.
        _pedirConclusao([this] { _recarregar(); });
        return;
    }
    // Nothing yet, or no database yet: the history's thread may still be
    // writing or indexing; the answer waits for it, not the window.
    QPointer<QWidget> ctx(contexto);
    // tinha records whether a screen was given at all, so a null context is not taken for one that
    // was destroyed.
    _pedirConclusao([this, ctx, tinha = contexto != nullptr] {
        if (tinha && !ctx) {
            // The screen it was asked over is gone meanwhile.
            if (!parent())
                deleteLater();
            return;
        }
        _decidirMostrar(ctx);
    });
}

void FormListRelatorios::_decidirMostrar(QWidget *contexto)
{
    QString motivo;
    const bool aberto = _abrirLeitor(&motivo);
    if (!aberto)
        logar(QStringLiteral("Histórico não abriu: ") + motivo);
    if (aberto && _temRelatorio()) {
        _mostrarDialog(contexto);
        return;
    }
    logar(QStringLiteral("Nenhum relatório encontrado."));
    // The error notice appears only when the database failed to open and there is a screen to show
    // it over. An empty history is only logged.
    if (!aberto && contexto)
        CustomAlertDialog::show(contexto, false, CustomAlertDialog::iconeErro(),
                                tr_(QStringLiteral("historiconaoabriu")).arg(motivo), tr_(QStringLiteral("historico")));
    if (!parent())
        deleteLater();
}

// --- Reading ------------------------------------------------------------------

void FormListRelatorios::_aplicarFiltro()
{
    if (!m_buscas)
        return;
    // Stopping the timer keeps a delayed search from running again after this immediate one.
    // Clearing m_manterId makes a new filter start at the first row.
    m_atrasoBusca.stop();
    m_manterId.clear();
    _buscaAtiva()->pedir(filtroAtual(), ModeloHistorico::pagina);
}

void FormListRelatorios::_recarregar()
{
    if (!m_buscas || !m_modelo)
        return;
    const int linha = _linhaAtual();
    // The selected row's id is remembered so _mostrarResposta can select it again. The reload asks
    // for at least as many rows as are loaded, so rows already paged in stay.
    m_manterId = linha >= 0 ? m_modelo->item(linha)->id : QString();
    // The controls' filter: a search asked for and not yet answered is not
    // overtaken by the filter still shown.
    _buscaAtiva()->pedir(filtroAtual(), std::max(ModeloHistorico::pagina, m_modelo->rowCount()));
}

void FormListRelatorios::_mostrarResposta(qint64 total, const historico::FiltroHistorico &f,
                                          const QList<historico::ItemHistorico> &itens, const historico::Resultado &r,
                                          const historico::EstacoesRede &estacoes)
{
    if (!m_modelo)
        return;
    const int antes = _linhaAtual();
    m_modelo->aplicar(f, total, itens, r, estacoes);
    // If the remembered id is gone, the row index held before is used, clamped to the new count.
    // For example, with row 5 selected, its item gone and 3 rows left, row 2 is selected.
    int linha = m_manterId.isEmpty() ? 0 : m_modelo->linhaDoId(m_manterId);
    if (linha < 0)
        linha = std::max(0, antes);
    if (m_modelo->rowCount() > 0)
        m_tabela->setCurrentIndex(m_modelo->index(std::min(linha, m_modelo->rowCount() - 1), 0));
    m_manterId.clear();
    _atualizarAcoes();
    emit atualizado();
}

bool FormListRelatorios::buscando() const
{
    return (m_buscas && m_buscas->ocupada()) || (m_buscasRede && m_buscasRede->ocupada());
}

int FormListRelatorios::_linhaAtual() const
{
    if (!m_tabela || !m_modelo)
        return -1;
    const QModelIndex i = m_tabela->currentIndex();
    // -1 when there is no valid selection or the model holds no item at that row.
    return i.isValid() && m_modelo->item(i.row()) ? i.row() : -1;
}

QString FormListRelatorios::_caminhoDe(const historico::ItemHistorico &i) const
{
    return QDir::toNativeSeparators(RelatorioUtils::pastaRelatorios() + QLatin1Char('/') + i.arquivoPdf);
}

QStringList FormListRelatorios::caminhos() const
{
    QStringList c;
    for (int i = 0; m_modelo && i < m_modelo->rowCount(); ++i)
        c << _caminhoDe(*m_modelo->item(i));
    return c;
}

QPushButton *FormListRelatorios::botaoAbrir(int i)
{
    if (!m_modelo || !m_modelo->item(i))
        return nullptr;
    // Selects row i so the returned button acts on it. Null when the row has no item.
    m_tabela->setCurrentIndex(m_modelo->index(i, 0));
    return m_btAbrir;
}

QPushButton *FormListRelatorios::botaoExcluir(int i)
{
    if (!m_modelo || !m_modelo->item(i))
        return nullptr;
    m_tabela->setCurrentIndex(m_modelo->index(i, 0));
    return m_btExcluir;
}

QDialog *FormListRelatorios::dialogo() const
{
    return m_dialogo;
}

// --- Actions on a row ---------------------------------------------------------

void FormListRelatorios::_aviso(const QString &texto)
{
    CustomAlertDialog::show(m_dialogo, false, CustomAlertDialog::iconeErro(), texto, tr_(QStringLiteral("historico")));
}

void FormListRelatorios::_abrirOuAvisar(const QString &caminho, bool pasta)
{
    // When the opener is unset or fails, a notice shows the path instead.
    if (m_abridor && m_abridor(caminho))
        return;
    avisoAbertura::mostrar(m_dialogo, pasta ? avisoAbertura::Alvo::pasta : avisoAbertura::Alvo::arquivo, caminho);
}

void FormListRelatorios::_abrirAtual()
{
    const historico::ItemHistorico *i = m_modelo ? m_modelo->item(_linhaAtual()) : nullptr;
    if (!i)
        return;
    // Rows from another station open through the network path, with no local digest check.
    if (!_daEstacao(_linhaAtual())) {
        _abrirDaRede(*i);
        return;
    }
    const QString caminho = _caminhoDe(*i);
    switch (conferirPdf(caminho, i->sha256Pdf)) {
    case EstadoPdf::ausente:
        logar(QStringLiteral("Erro ao abrir o arquivo: arquivo não encontrado: ") + caminho);
        _aviso(tr_(QStringLiteral("pdfausente")) + QLatin1Char('\n') + caminho);
        return;
    case EstadoPdf::alterado:
        // The history indexes the file by its digest: another file under
        // that name is not the report that was saved.
        logar(QStringLiteral("PDF alterado depois de salvo (SHA-256 não confere): ") + caminho);
        _aviso(tr_(QStringLiteral("pdfalterado")) + QLatin1Char('\n') + caminho);
        return;
    case EstadoPdf::confere:
        break;
    }
    _abrirOuAvisar(caminho, false);
}

void FormListRelatorios::_mostrarNaPasta()
{
    if (_linhaAtual() < 0 || !_daEstacao(_linhaAtual()))
        return;
    _abrirOuAvisar(QDir::toNativeSeparators(RelatorioUtils::pastaRelatorios()), true);
}

void FormListRelatorios::_confirmarExclusao()
{
    const historico::ItemHistorico *i = m_modelo ? m_modelo->item(_linhaAtual()) : nullptr;
    // Removed rows and other stations' rows get no confirmation.
    if (!i || i->removidoEm || !_daEstacao(_linhaAtual()))
        return;
    const QString caminho = _caminhoDe(*i);
    const QString id = i->id;
    QString nome = QFileInfo(caminho).fileName();
    if (nome.isEmpty()) {
        logar(QStringLiteral("Erro ao obter nome do arquivo: ") + caminho);
        nome = caminho;
    }
    // Only one confirmation is kept at a time. Closing the open one deletes it, because it is
    // deleted on close.
    if (m_confirmacao)
        m_confirmacao->close();
    // The box is modal over the list, and a tap outside it refuses.
    auto *c = new DialogoSobreposto(m_dialogo ? static_cast<QWidget *>(m_dialogo) : nullptr, true);
    c->setAttribute(Qt::WA_DeleteOnClose);
    if (m_dialogo)
        c->cobrir(m_dialogo);
    auto *l = new QVBoxLayout(c->caixa());
    l->setContentsMargins(20, 16, 20, 16);
    auto *titulo = new QLabel(tr_(QStringLiteral("excluirarquivo")), c->caixa());
    titulo->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    l->addWidget(titulo);
    auto *msg = new QLabel(tr_(QStringLiteral("confirmar_exclusao")) + nome, c->caixa());
    msg->setObjectName(QStringLiteral("mensagemConfirmacao"));
    msg->setWordWrap(true);
    l->addWidget(msg);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    const auto botao = [c](const QString &texto, const char *cor) {
        auto *b = new QPushButton(texto, c->caixa());
        b->setAutoDefault(false);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:4px 10px;color:%1;font-weight:bold;}")
                             .arg(QLatin1String(cor)));
        return b;
    };
    m_btNao = botao(tr_(QStringLiteral("nao")), "#D01807");
    m_btNao->setObjectName(QStringLiteral("nao"));
    m_btSim = botao(tr_(QStringLiteral("sim")), "#104D12");
    m_btSim->setObjectName(QStringLiteral("sim"));
    botoes->addWidget(m_btNao);
    botoes->addWidget(m_btSim);
    l->addLayout(botoes);
    connect(m_btNao, &QPushButton::clicked, c, &QDialog::reject);
    connect(m_btSim, &QPushButton::clicked, c, &QDialog::accept);
    // The id and path are captured here, so the deletion acts on this row even if the selection
    // changes while the box is open.
    connect(c, &QDialog::accepted, this, [this, id, caminho] { _excluirArquivo(id, caminho); });
    c->setModal(true);
    m_confirmacao = c;
    c->open();
    // Focus starts on the refusing choice.
    m_btNao->setFocus();
}

void FormListRelatorios::_excluirArquivo(const QString &id, const QString &caminho)
{
    QFile arquivo(caminho);
    // A file already gone is not treated as a failure: the record is still marked as removed.
    if (arquivo.exists()) {
        if (!arquivo.remove()) {
            const QString erro = QStringLiteral("Erro ao excluir arquivo: ") + arquivo.errorString();
            logar(erro);
            // A short message at the bottom of the window; the list stays.
            if (m_dialogo) {
                auto *aviso = new QLabel(erro, m_dialogo->caixa());
                aviso->setObjectName(QStringLiteral("avisoExclusao"));
                aviso->setStyleSheet(QStringLiteral("color:white;background:#323232;padding:8px;border-radius:4px;"));
                m_dialogo->caixa()->layout()->addWidget(aviso);
                // The notice is its own timer context and deletes itself after 4 seconds.
                QTimer::singleShot(4000, aviso, &QObject::deleteLater);
            }
            return;
        }
        logar(QStringLiteral("Arquivo Windows excluído: ") + caminho);
    } else {
        logar(QStringLiteral("Arquivo Windows não existe: ") + caminho);
    }
    // The history keeps the record, marked as removed now.
    historicoRelatorio::historico()->marcarRemovido(id);
    // With removed rows hidden, the row is taken out at once instead of waiting for the reload.
    if (m_modelo && m_modelo->filtro().removidos == historico::Removidos::ocultar)
        m_modelo->retirar(m_modelo->linhaDoId(id));
    _atualizarAcoes();
    emit atualizado();
    _pedirConclusao([this] { _recarregar(); });
    // The last report gone: nothing left to list.
    const historico::FiltroHistorico semFiltro;
    const historico::FiltroHistorico f = filtroAtual();
    // The filter counts as active when any field differs from a default filter. An empty result
    // under a filter keeps the list open; only an unfiltered empty list closes it.
    const bool filtrado = !f.texto.trimmed().isEmpty() || !f.testes.isEmpty() || f.conclusao || f.de.isValid()
        || f.ate.isValid() || f.removidos != semFiltro.removidos;
    if (m_modelo && m_modelo->total() == 0 && !filtrado && m_dialogo)
        m_dialogo->close();
}

void FormListRelatorios::_abrirPeca()
{
    const historico::ItemHistorico *i = m_modelo ? m_modelo->item(_linhaAtual()) : nullptr;
    // The part history needs a past for the item, a local database, and a model not in network
    // mode.
    if (!i || !DialogoHistoricoPeca::temPassado(*i) || !m_banco || m_modelo->rede())
        return;
    m_peca = new DialogoHistoricoPeca(m_dialogo, *m_banco, i->serialNumber, i->placa);
    m_peca->open();
    m_peca->tabela()->setFocus();
}

void FormListRelatorios::_exportar()
{
    if (!m_banco)
        return;
    const QString sugestao = QDir::home().filePath(
        QStringLiteral("historico_%1.csv").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmm"))));
    QString caminho = m_escolherCsv ? m_escolherCsv(sugestao) : QString();
    if (caminho.isEmpty())
        return;
    // The extension is appended when missing, so a name typed without it still gets ".csv".
    if (!caminho.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        caminho += QStringLiteral(".csv");
    historico::OpcoesCsv opcoes;
    opcoes.cabecalho = textosHistorico::cabecalhoCsv();
    opcoes.textoConclusao = [](historico::Conclusao c) { return textosHistorico::conclusao(c); };
    opcoes.textoTeste = [](const historico::ItemHistorico &i) { return textosHistorico::teste(i.teste, i.titulo); };
    if (m_modelo && m_modelo->rede()) {
        _exportarRede(caminho, opcoes);
        return;
    }
    QString erro;
    const historico::FiltroHistorico f = filtroAtual();
    if (!historico::exportarCsv(*m_banco, f, caminho, &erro, opcoes)) {
        logar(QStringLiteral("CSV do histórico não exportado: ") + erro);
        _aviso(tr_(QStringLiteral("csvnaoexportado")) + erro);
        return;
    }
    // The count shown is a separate query with the same filter as the export.
    const qint64 n = historico::contar(*m_banco, f);
    logar(QStringLiteral("CSV do histórico exportado: ") + caminho);
    CustomAlertDialog::show(m_dialogo, false, {icones::Tipo::info, 35, QColor(0x10, 0x4D, 0x12)},
                            tr_(QStringLiteral("csvexportado")).arg(n) + QLatin1Char('\n') + QDir::toNativeSeparators(caminho),
                            tr_(QStringLiteral("historico")));
}
