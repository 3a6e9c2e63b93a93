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
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

using ombrelux::logar;

std::function<QString()> FormRelatorio::fonteSerialEquip;

using namespace form_relatorio_estilo;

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
    m_seletorFotos = [](QWidget *pai) {
        return QFileDialog::getOpenFileNames(
            pai, tr_(QStringLiteral("adicionarimg")),
            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
            QStringLiteral("Imagens (*.jpg *.png *.gif *.JPG *.PNG *.GIF)"));
    };
    m_abridor = [](const QString &caminho) { abrirArquivo(caminho); };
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

void FormRelatorio::formRelatorio(QWidget *contexto)
{
    if (contexto) {
        QWidget *janela = contexto->window();
        cobrir(janela);
        // A small window gets a smaller box; the steps scroll inside it.
        caixa()->setFixedSize(qMin(720, janela->width() - 20), qMin(640, janela->height() - 20));
        // Labels follow the window they are shown over.
        const int tam = tamanhoRotulo(janela->width());
        for (QLabel *l : findChildren<QLabel *>(QStringLiteral("rotuloCampo"))) {
            QFont f = l->font();
            f.setPixelSize(tam);
            l->setFont(f);
        }
    }
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    open();
}

void FormRelatorio::abrirArquivo(const QString &caminho)
{
    try {
        if (!QFileInfo::exists(caminho)) {
            logar(QStringLiteral("Erro ao abrir o arquivo: arquivo não encontrado: ") + caminho);
            return;
        }
        if (!plataforma::abrirArquivo(caminho))
            logar(QStringLiteral("Nenhum aplicativo encontrado para abrir o arquivo."));
    } catch (const std::exception &e) {
        logar(QStringLiteral("Erro ao abrir o arquivo: ") + QString::fromUtf8(e.what()));
    }
}

void FormRelatorio::done(int r)
{
    if (m_msgSalvo)
        m_msgSalvo->close();
    if (m_msgErro)
        m_msgErro->close();
    QDialog::done(r);
    emit fechado();
}

void FormRelatorio::keyPressEvent(QKeyEvent *e)
{
    // Enter in a field must not press a button of the dialog.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    DialogoSobreposto::keyPressEvent(e);
}

void FormRelatorio::_montar()
{
    setWindowTitle(tr_(QStringLiteral("dadosrelatorio")));
    QFrame *moldura = caixa();
    moldura->setFixedSize(720, 640);

    auto *raiz = new QVBoxLayout(moldura);
    raiz->setContentsMargins(20, 12, 20, 16);

    auto *topo = new QHBoxLayout;
    topo->addStretch();
    m_btFechar = new QPushButton(QStringLiteral("✕"), moldura);
    m_btFechar->setAutoDefault(false);
    m_btFechar->setFlat(true);
    m_btFechar->setToolTip(tr_(QStringLiteral("fechar")));
    m_btFechar->setStyleSheet(
        QStringLiteral("QPushButton{color:%1;font-size:22px;font-weight:bold;border:none;}").arg(QLatin1String(kCorFechar)));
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

    m_passos = new QStackedWidget;
    m_passos->addWidget(_passoDadosBasicos());
    m_passos->addWidget(_passoPeca());
    m_passos->addWidget(_passoAvarias());
    m_passos->addWidget(_passoFotos());
    m_passos->addWidget(_passoObservacoes());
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
    raiz->addWidget(rolagem, 1);

    auto *botoes = new QHBoxLayout;
    m_btVoltar = botaoTexto(tr_(QStringLiteral("voltar")), corGeral(), moldura);
    connect(m_btVoltar, &QPushButton::clicked, this, &FormRelatorio::_voltar);
    botoes->addWidget(m_btVoltar);
    botoes->addStretch();
    m_btProximo = new QPushButton(moldura);
    m_btProximo->setAutoDefault(false);
    m_btProximo->setMinimumWidth(180);
    connect(m_btProximo, &QPushButton::clicked, this, &FormRelatorio::_proximo);
    botoes->addWidget(m_btProximo);
    raiz->addLayout(botoes);

}


bool FormRelatorio::_passoValido() const
{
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
        m_indicadores[i]->setStyleSheet(
            QStringLiteral("border-radius:16px;font-weight:bold;color:white;background:%1;")
                .arg(atual ? corGeral() : QStringLiteral("#BDBDBD")));
    }
    m_btVoltar->setVisible(m_passo > 0);
    const bool ultimo = m_passo == 4;
    m_btProximo->setText(tr_(ultimo ? QStringLiteral("gerarrelatorio") : QStringLiteral("proximo")));
    const QString fundo = (ultimo || _passoValido()) ? corGeral() : QColor(QLatin1String(kCorCinza)).name();
    m_btProximo->setProperty("corFundo", fundo);
    m_btProximo->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;font-weight:bold;border-radius:17px;min-height:34px;max-height:34px;padding:0 24px;}"
                       "QPushButton:disabled{background:%2;}")
            .arg(fundo, QLatin1String(kCorCinza)));
    m_btProximo->setEnabled(!(ultimo && m_gerando));

    if (auto *caixa = qobject_cast<QStackedWidget *>(m_listaFotos->parentWidget()))
        caixa->setCurrentWidget(m_dados.fotos.isEmpty() ? static_cast<QWidget *>(m_semFotos) : m_listaFotos);
    if (m_listaFotos->count() != m_dados.fotos.size() || (m_listaFotos->count() > 0 && m_listaFotos->item(0)->text() != m_dados.fotos.first())) {
        m_listaFotos->clear();
        m_listaFotos->addItems(m_dados.fotos);
    }
}

void FormRelatorio::_proximo()
{
    if (m_passo == 4) {
        _gerarRelatorio();
        return;
    }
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
    if (m_passo > 0)
        --m_passo;
    _atualizar();
}

void FormRelatorio::_adicionarFotos()
{
    const QStringList escolhidos = m_seletorFotos ? m_seletorFotos(this) : QStringList();
    if (escolhidos.isEmpty())
        return;
    m_dados.adicionarFotos(escolhidos);
    _atualizar();
}

void FormRelatorio::_removerFotos()
{
    m_dados.fotos.clear();
    _atualizar();
}

QString FormRelatorio::caminhoPrevisto() const
{
    const QString data = RelatorioUtils::textoData(m_momento, Configuracoes::getLingua());
    return RelatorioUtils::caminhoNaPasta(RelatorioUtils::nomeArquivo(m_dados.ordemServico, data));
}

void FormRelatorio::_gerarRelatorio()
{
    if (m_gerando)
        return;
    m_textoData = RelatorioUtils::textoData(m_momento, Configuracoes::getLingua());
    m_enderecoRelatorio =
        RelatorioUtils::caminhoNaPasta(RelatorioUtils::nomeArquivo(m_dados.ordemServico, m_textoData));
    m_dadosForm = m_dados.toDadosForm();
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
    _atualizar();
    QPointer<FormRelatorio> eu(this);
    m_escritor(m_titulo, m_dadosForm, m_avaliacao, m_dados, m_enderecoRelatorio, m_store,
               [eu](const ResultadoRelatorio &r) {
                   if (!eu)
                       return;
                   eu->m_gerando = false;
                   eu->_atualizar();
                   if (r.ok) {
                       eu->m_enderecoRelatorio = r.caminho;
                       eu->_mostrarSalvo();
                       emit eu->relatorioGerado(r.caminho);
                   } else {
                       eu->_mostrarErro(r.erro);
                       emit eu->relatorioFalhou(r.erro);
                   }
               });
}

void FormRelatorio::_mostrarSalvo()
{
    if (m_msgSalvo)
        m_msgSalvo->close();
    auto *d = new QDialog(this, Qt::Dialog | Qt::FramelessWindowHint);
    d->setObjectName(QStringLiteral("mensagemSalvo"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setStyleSheet(QStringLiteral("#mensagemSalvo{background:white;border:3px solid %1;border-radius:12px;}")
                         .arg(QLatin1String(kCorBorda)));
    auto *l = new QVBoxLayout(d);
    auto *salvo = new QLabel(tr_(QStringLiteral("pdfsalvo")), d);
    salvo->setObjectName(QStringLiteral("textoSalvo"));
    salvo->setAlignment(Qt::AlignCenter);
    salvo->setStyleSheet(QStringLiteral("font-size:18pt;font-weight:bold;"));
    l->addWidget(salvo);
    auto *ver = new QLabel(tr_(QStringLiteral("visualizarpdf")), d);
    ver->setAlignment(Qt::AlignCenter);
    l->addWidget(ver);
    auto *botoes = new QHBoxLayout;
    auto *fechar = botaoTexto(tr_(QStringLiteral("fechar")), QLatin1String(kCorFechar), d);
    fechar->setObjectName(QStringLiteral("fecharSalvo"));
    auto *visualizar = botaoTexto(tr_(QStringLiteral("visualizar")), corGeral(), d);
    visualizar->setObjectName(QStringLiteral("visualizar"));
    botoes->addStretch();
    botoes->addWidget(fechar);
    botoes->addWidget(visualizar);
    l->addLayout(botoes);
    connect(fechar, &QPushButton::clicked, d, &QDialog::close);
    const QString caminho = m_enderecoRelatorio;
    connect(visualizar, &QPushButton::clicked, this, [this, caminho] {
        if (m_abridor)
            m_abridor(caminho);
    });
    d->setModal(true);
    m_msgSalvo = d;
    d->open();
}

void FormRelatorio::_mostrarErro(const QString &erro)
{
    if (m_msgErro)
        m_msgErro->close();
    auto *caixa = new QMessageBox(QMessageBox::Warning, tr_(QStringLiteral("gerarrelatorio")),
                                  tr_(QStringLiteral("errogerarrelatorio")) + erro, QMessageBox::Ok,
                                  this);
    caixa->setObjectName(QStringLiteral("mensagemErro"));
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    m_msgErro = caixa;
    caixa->open();
}
