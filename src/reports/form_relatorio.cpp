/*
 * Drives a five-page report dialog from first field to saved PDF. The constructor prefills the
 * equipment serial and the last technician and installs default callbacks for choosing photos,
 * opening files and writing the report. It then builds the widgets with _montar and paints the
 * first state with _atualizar. _proximo and _voltar move m_passo, and _atualizar is the one place
 * that brings the visible page, step markers, next button and pending line in line with m_dados.
 * On the last page the next button calls _gerarRelatorio, which hands a snapshot to m_escritor;
 * m_gerando and m_gerado, set around that asynchronous call, keep each form to one report.
 */
#include "reports/form_relatorio.h"

#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "comum/log.h"
#include "comum/tema.h"
#include "link/globais_equip.h"
#include "reports/form_relatorio_estilo.h"
#include "reports/relatorio_utils.h"
#include "plataforma/plataforma.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

using ombrelux::logar;

// Shared by every form and empty unless a caller assigns it, so the constructor normally reads the
// global serialEquip.
std::function<QString()> FormRelatorio::fonteSerialEquip;

using namespace form_relatorio_estilo;

// The callbacks and m_dados are set before _montar, so the fields it builds show the prefilled
// serial and technician. _atualizar must come after _montar because it touches widgets that only
// exist from then on.
FormRelatorio::FormRelatorio(std::shared_ptr<const IReportTable> avaliacao, const QString &tituloRelatorio,
                             QWidget *parent)
    : DialogoSobreposto(parent, false)
    , m_avaliacao(std::move(avaliacao))
    , m_titulo(tituloRelatorio)
    , m_momento(QDateTime::currentDateTime())
    , m_store(ArmazenamentoSeguro::padrao())
{
    // The serial the equipment reported; "-" (not known yet) leaves the
    // field for the technician to fill.
    const QString serial = fonteSerialEquip ? fonteSerialEquip() : serialEquip;
    m_dados.serialEquipamento = serial == QLatin1String("-") ? QString() : serial;
    // Usually the same technician writes report after report.
    m_dados.nomeTecnico = Configuracoes::ultimoTecnico();
    // Default chooser: it opens in the user's Pictures folder with the filter from filtroFotos,
    // and returns an empty list on cancel, which _adicionarFotos treats as nothing chosen;
    // setSeletorFotos replaces it.
    m_seletorFotos = [](QWidget *pai) {
        return QFileDialog::getOpenFileNames(pai, tr_(QStringLiteral("adicionarimg")),
                                             QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                             filtroFotos());
    };
    // Default opener for the saved message's buttons; setAbridor replaces it.
    m_abridor = [](const QString &caminho) { return abrirArquivo(caminho); };
    // Captures this so the background generation is given this form as its parent; setEscritor
    // replaces the whole lambda, not just the parent.
    m_escritor = [this](const QString &titulo, const DadosForm &dados, std::shared_ptr<const IReportTable> tabela,
                        const ReportDataValidacao &formulario, const QString &caminho,
                        const ArmazenamentoSeguro &store, ConclusaoRelatorio pronto) {
        Relatorio::gerarRelatorioEmSegundoPlano(titulo, dados, std::move(tabela), formulario, caminho, store, this,
                                                std::move(pronto));
    };
    _montar();
    _atualizar();
}

FormRelatorio::~FormRelatorio() = default;

// Without a context the dialog opens at the 720x640 size set by _montar, over no particular
// window.
void FormRelatorio::formRelatorio(QWidget *contexto)
{
    if (contexto) {
        QWidget *janela = contexto->window();
        // Box size is the window minus 20 on each axis, capped at 720x640: a 600x500 window gives
        // 580x480, and a 1000x900 window gives the full 720x640.
        cobrir(janela);
        // A small window gets a smaller box; the steps scroll inside it.
        caixa()->setFixedSize(qMin(720, janela->width() - 20), qMin(640, janela->height() - 20));
        // Labels follow the window they are shown over.
        const int tam = tamanhoRotulo(janela->width());
        // Only labels named rotuloCampo, the name _campo gives each field label, are resized. A
        // 600-wide window gives 14 px, since 600 lies between 450 and 605.
        for (QLabel *l : findChildren<QLabel *>(QStringLiteral("rotuloCampo"))) {
            QFont f = l->font();
            f.setPixelSize(tam);
            l->setFont(f);
        }
    }
    // The form deletes itself on close, so callers must not use the pointer after fechado. open
    // returns at once, unlike exec.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    open();
}

// Existence is checked first, so a missing path is logged as missing instead of as no application
// found. A std::exception from either step is caught and logged, and every failure returns false.
bool FormRelatorio::abrirArquivo(const QString &caminho)
{
    try {
        if (!QFileInfo::exists(caminho)) {
            logar(QStringLiteral("Erro ao abrir o arquivo: arquivo não encontrado: ") + caminho);
            return false;
        }
        if (!plataforma::abrirArquivo(caminho)) {
            logar(QStringLiteral("Nenhum aplicativo encontrado para abrir o arquivo."));
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        logar(QStringLiteral("Erro ao abrir o arquivo: ") + QString::fromUtf8(e.what()));
        return false;
    }
}

QString FormRelatorio::filtroFotos()
{
    // Upper- and lower-case extensions are both listed, so a file such as PHOTO.JPG also matches.
    return tr_(QStringLiteral("imagens")) + QStringLiteral(" (*.jpg *.jpeg *.png *.gif *.JPG *.JPEG *.PNG *.GIF)");
}

void FormRelatorio::done(int r)
{
    // Closing the saved message closes the form, and closing the form closes
    // the message: once is enough.
    if (m_fechando)
        return;
    // Set before the messages close, because their closing calls back into done and must stop at
    // the guard. fechado is then emitted only once, after QDialog::done.
    m_fechando = true;
    if (m_msgSalvo)
        m_msgSalvo->close();
    if (m_msgErro)
        m_msgErro->close();
    QDialog::done(r);
    emit fechado();
}

void FormRelatorio::keyPressEvent(QKeyEvent *e)
{
    // Enter presses a focused box as Space does (the buttons take it
    // themselves); in a field it presses nothing, so a form is never
    // sent on by accident.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Only a button inside this dialog is pressed; with a line edit focused, the key is simply
        // swallowed.
        if (auto *b = qobject_cast<QAbstractButton *>(focusWidget()); b && isAncestorOf(b))
            focoTeclado::acionarComEnter(b, e);
        // Accepted in every case, so QDialog's own Enter handling, which would press a default
        // button, never runs.
        e->accept();
        return;
    }
    // Every other key, Escape included, goes to the base dialog.
    DialogoSobreposto::keyPressEvent(e);
}

void FormRelatorio::_montar()
{
    setWindowTitle(tr_(QStringLiteral("dadosrelatorio")));
    QFrame *moldura = caixa();
    // 720x640 is the largest the box gets; formRelatorio may shrink it to fit the window.
    moldura->setFixedSize(720, 640);

    auto *raiz = new QVBoxLayout(moldura);
    raiz->setContentsMargins(20, 12, 20, 16);

    auto *topo = new QHBoxLayout;
    topo->addStretch();
    auto *fechar = new BotaoTeclado<QPushButton>(moldura);
    fechar->definirMarca(QColor(QLatin1String(kCorFechar)));
    m_btFechar = fechar;
    m_btFechar->setText(QStringLiteral("✕"));
    m_btFechar->setAutoDefault(false);
    m_btFechar->setFlat(true);
    m_btFechar->setToolTip(tr_(QStringLiteral("fechar")));
    m_btFechar->setStyleSheet(
        QStringLiteral("QPushButton{color:%1;font-size:22px;font-weight:bold;border:none;}").arg(QLatin1String(kCorFechar)));
    // The cross rejects, so done runs with QDialog::Rejected and no report is written.
    connect(m_btFechar, &QPushButton::clicked, this, &QDialog::reject);
    topo->addWidget(m_btFechar);
    raiz->addLayout(topo);

    auto *cabecalho = new QLabel(tr_(QStringLiteral("dadosrelatorio")), moldura);
    cabecalho->setAlignment(Qt::AlignCenter);
    raiz->addWidget(cabecalho);
    auto *cadastro = new QLabel(tr_(QStringLiteral("cadastro")), moldura);
    cadastro->setAlignment(Qt::AlignCenter);
    cadastro->setStyleSheet(QStringLiteral("font-size:28px;font-weight:bold;"));
    raiz->addWidget(cadastro);
    auto *divisor = new QFrame(moldura);
    divisor->setFrameShape(QFrame::HLine);
    raiz->addWidget(divisor);

    // Step indicator: display only.
    auto *indicador = new QHBoxLayout;
    indicador->addStretch();
    // One marker per page added to m_passos below, with a dash between neighbours only: five
    // markers and four dashes.
    for (int i = 0; i < 5; ++i) {
        auto *n = new QLabel(QString::number(i + 1), moldura);
        n->setAlignment(Qt::AlignCenter);
        n->setFixedSize(32, 32);
        m_indicadores << n;
        indicador->addWidget(n);
        if (i < 4) {
            auto *traco = new QFrame(moldura);
            traco->setFrameShape(QFrame::HLine);
            traco->setFixedWidth(40);
            indicador->addWidget(traco);
        }
    }
    indicador->addStretch();
    raiz->addLayout(indicador);

    // The page order here must match the m_passo numbers used by _passoValido, _proximo and
    // _atualizar (0 basic data through 4 remarks).
    m_passos = new QStackedWidget;
    m_passos->addWidget(_passoDadosBasicos());
    m_passos->addWidget(_passoPeca());
    m_passos->addWidget(_passoAvarias());
    m_passos->addWidget(_passoFotos());
    m_passos->addWidget(_passoObservacoes());
    // A fixed width, centred by the stretches on each side of the envelope; the scroll area
    // absorbs any lack of height.
    m_passos->setFixedWidth(600);
    auto *rolagem = new QScrollArea(moldura);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto *envelope = new QWidget;
    auto *le = new QHBoxLayout(envelope);
    le->addStretch();
    le->addWidget(m_passos);
    le->addStretch();
    rolagem->setWidget(envelope);
    rolagem->setMinimumHeight(380);
    // Stretch factor 1 gives the scroll area all spare height, so the buttons stay at the bottom.
    raiz->addWidget(rolagem, 1);

    // What still holds the step back, where the eye goes for the grey button.
    m_pendencias = new QLabel(moldura);
    m_pendencias->setObjectName(QStringLiteral("pendencias"));
    m_pendencias->setWordWrap(true);
    m_pendencias->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pendencias->setStyleSheet(QStringLiteral("color:#5A5A5A;"));
    raiz->addWidget(m_pendencias);

    auto *botoes = new QHBoxLayout;
    m_btVoltar = botaoTexto(tr_(QStringLiteral("voltar")), corGeral(), moldura);
    connect(m_btVoltar, &QPushButton::clicked, this, &FormRelatorio::_voltar);
    botoes->addWidget(m_btVoltar);
    botoes->addStretch();
    auto *proximo = new BotaoTeclado<QPushButton>(moldura);
    proximo->definirMarca(Qt::white, 3, 14);
    m_btProximo = proximo;
    // With autoDefault off, Enter never triggers next; keyPressEvent covers the rest.
    m_btProximo->setAutoDefault(false);
    m_btProximo->setMinimumWidth(180);
    connect(m_btProximo, &QPushButton::clicked, this, &FormRelatorio::_proximo);
    botoes->addWidget(m_btProximo);
    raiz->addLayout(botoes);

}


bool FormRelatorio::_passoValido() const
{
    // The photo and remarks pages have no check, so they fall to the default and always count as
    // valid.
    switch (m_passo) {
    case 0: return m_dados.verificarDadosBasicos();
    case 1: return m_dados.verificarDadosPeca();
    case 2: return m_dados.verificarAvarias();
    default: return true;
    }
}

void FormRelatorio::_atualizar()
{
    m_passos->setCurrentIndex(m_passo);
    for (int i = 0; i < m_indicadores.size(); ++i) {
        const bool atual = i == m_passo;
        // Only the current page's marker takes the general colour; all the others are grey.
        m_indicadores[i]->setStyleSheet(
            QStringLiteral("border-radius:16px;font-weight:bold;color:white;background:%1;")
                .arg(atual ? corGeral() : QStringLiteral("#BDBDBD")));
    }
    // Hidden on the first page, where _voltar would have nowhere to go.
    m_btVoltar->setVisible(m_passo > 0);
    const bool ultimo = m_passo == 4;
    m_btProximo->setText(tr_(ultimo ? QStringLiteral("gerarrelatorio") : QStringLiteral("proximo")));
    // Grey only while the current page's check fails, and the button stays enabled so a click
    // still runs the field checks in _proximo. The last page always takes the general colour.
    const QString fundo = (ultimo || _passoValido()) ? corGeral() : QColor(QLatin1String(kCorCinza)).name();
    m_btProximo->setProperty("corFundo", fundo);
    m_btProximo->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;font-weight:bold;border-radius:17px;min-height:34px;max-height:34px;padding:0 24px;}"
                       "QPushButton:disabled{background:%2;}")
            .arg(fundo, QLatin1String(kCorCinza)));
    // One form, one report: a saved report spends the button.
    m_btProximo->setEnabled(!(ultimo && (m_gerando || m_gerado)));

    QStringList falta;
    // No pending keys on the last page; otherwise each key is translated. Two keys, for example,
    // give one line with both names joined by ", " inside the confiraparaavancar text.
    for (const QString &chave : ultimo ? QStringList() : m_dados.pendencias(m_passo))
        falta << tr_(chave);
    const QString pendencias =
        falta.isEmpty() ? QString() : tr_(QStringLiteral("confiraparaavancar")).arg(falta.join(QStringLiteral(", ")));
    m_pendencias->setText(pendencias);
    m_pendencias->setVisible(!pendencias.isEmpty());
    // The tooltip and accessible description carry the same text, which is empty when nothing is
    // pending.
    m_btProximo->setToolTip(pendencias);
    m_btProximo->setAccessibleDescription(pendencias);

    // The list's parent is the stack built in _passoFotos, which shows the placeholder label while
    // no photo is chosen.
    if (auto *caixa = qobject_cast<QStackedWidget *>(m_listaFotos->parentWidget()))
        caixa->setCurrentWidget(m_dados.fotos.isEmpty() ? static_cast<QWidget *>(m_semFotos) : m_listaFotos);
    // The list is rebuilt only when the paths differ from those last shown, so typing on other
    // pages never redraws the thumbnails.
    if (m_fotosMostradas != m_dados.fotos)
        _mostrarFotos();
}

void FormRelatorio::_proximo()
{
    if (m_passo == 4) {
        _gerarRelatorio();
        return;
    }
    // Only pages 0 to 2 have fields to check; the photo page advances freely.
    if (m_passo <= 2) {
        QStringList nomes;
        if (m_passo == 0)
            nomes = {QStringLiteral("nomeCliente"), QStringLiteral("nomeTecnico"), QStringLiteral("ordemServico"),
                     QStringLiteral("serialEquipamento")};
        else if (m_passo == 1)
            nomes = {QStringLiteral("partNumber"), QStringLiteral("serialNumber")};
        else if (m_dados.outros)
            nomes = {QStringLiteral("outrasAvarias")};
        bool certo = true;
        for (const QString &n : nomes)
            certo = _validarCampo(n) && certo;
        if (certo)
            logar(QStringLiteral("certo"));
        // Advancing depends on _passoValido, not on certo. When the page is still invalid,
        // _atualizar refreshes the pending line and button colour without moving.
        if (!_passoValido()) {
            _atualizar();
            return;
        }
    }
    ++m_passo;
    _atualizar();
}

void FormRelatorio::_voltar()
{
    // Never goes below page 0, but _atualizar runs either way.
    if (m_passo > 0)
        --m_passo;
    _atualizar();
}

QString FormRelatorio::caminhoPrevisto() const
{
    // Uses the creation moment, not the clock, so the path matches what _gerarRelatorio builds as
    // long as the service order has not changed.
    const QString data = RelatorioUtils::textoData(m_momento, Configuracoes::getLingua());
    return RelatorioUtils::caminhoNaPasta(RelatorioUtils::nomeArquivo(m_dados.ordemServico, data));
}

void FormRelatorio::_gerarRelatorio()
{
    // This guard stops a second write, whether one is running or one has already succeeded.
    if (m_gerando || m_gerado)
        return;
    m_textoData = RelatorioUtils::textoData(m_momento, Configuracoes::getLingua());
    m_enderecoRelatorio =
        RelatorioUtils::caminhoNaPasta(RelatorioUtils::nomeArquivo(m_dados.ordemServico, m_textoData));
    // Snapshot taken now, so edits made while writing runs do not reach the writer.
    m_dadosForm = m_dados.toDadosForm();
    m_dadosForm.oficina = Configuracoes::oficina();
    // Checked after the path is computed but before anything is written or any state flag changes.
    if (!RelatorioUtils::verificarOuSelecionarPasta()) {
        // Nothing is written and no report number is used; the form stays
        // as it is, so the technician can try again once the folder is fixed.
        const QString erro = QStringLiteral("não foi possível criar a pasta ")
            + QDir::toNativeSeparators(RelatorioUtils::pastaRelatorios());
        _mostrarErro(erro);
        emit relatorioFalhou(erro);
        return;
    }

    // The saved message waits for the file: a failed generation is told as
    // such, and "visualizar" never opens a file still being written.
    m_gerando = true;
    // On the last page this disables the next button before the write starts.
    _atualizar();
    // The QPointer lets the completion do nothing if the form was deleted, for example by closing
    // it, before the write finished.
    QPointer<FormRelatorio> eu(this);
    m_escritor(m_titulo, m_dadosForm, m_avaliacao, m_dados, m_enderecoRelatorio, m_store,
               [eu](const ResultadoRelatorio &r) {
                   if (!eu)
                       return;
                   eu->m_gerando = false;
                   // Only a success spends the form; after a failure m_gerado stays false and the
                   // button is enabled again for a retry.
                   eu->m_gerado = r.ok;
                   eu->_atualizar();
                   if (r.ok) {
                       // The next form starts with this technician (a
                       // configuration that cannot be written only logs).
                       Configuracoes::salvarUltimoTecnico(eu->m_dados.nomeTecnico);
                       // The path the writer reports replaces the planned one, and it is what the
                       // saved message and relatorioGerado use.
                       eu->m_enderecoRelatorio = r.caminho;
                       eu->_mostrarSalvo();
                       emit eu->relatorioGerado(r.caminho);
                   } else {
                       eu->_mostrarErro(r.erro);
                       emit eu->relatorioFalhou(r.erro);
                   }
               });
}
