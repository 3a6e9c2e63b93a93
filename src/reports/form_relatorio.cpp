#include "reports/form_relatorio.h"

#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "comum/log.h"
#include "comum/tema.h"
#include "link/globais_equip.h"
#include "reports/relatorio_utils.h"
#include "shell/plataforma/plataforma.h"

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

namespace {
constexpr int kMaxObservacoes = 200;
const char *kCorBorda = "#104D12";
const char *kCorFechar = "#D01807";
const char *kCorCinza = "#9C9999";

QString corGeral()
{
    return QColor::fromRgba(globlalParametros::corGeral()).name();
}

const QStringList kChavesAvarias = {"semavarias",     "danosfisicos",     "terminaisamassados", "sinaisviolacao",
                                    "fiacaorompida",  "conectorquebrado", "outros"};

// Field labels follow the window width: 13 up to 450, 18 above 605, 14 between.
int tamanhoRotulo(int larguraJanela)
{
    if (larguraJanela <= 450)
        return 13;
    if (larguraJanela > 605)
        return 18;
    return 14;
}

QPushButton *botaoTexto(const QString &texto, const QString &cor, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setAutoDefault(false);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{color:%1;font-weight:bold;border:none;padding:6px 14px;}").arg(cor));
    return b;
}
} // namespace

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

QLineEdit *FormRelatorio::_campo(QVBoxLayout *layout, const QString &nome, const QString &rotulo, const QString &dica,
                                 int maximo, QString ReportDataValidacao::*alvo)
{
    QWidget *pai = layout->parentWidget();
    if (!rotulo.isEmpty()) {
        auto *l = new QLabel(tr_(rotulo), pai);
        l->setObjectName(QStringLiteral("rotuloCampo"));
        QFont f = l->font();
        f.setPixelSize(18);
        l->setFont(f);
        layout->addWidget(l);
    }
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(maximo);
    e->setPlaceholderText(tr_(dica));
    e->setText(m_dados.*alvo);
    layout->addWidget(e);
    auto *linhaInfo = new QHBoxLayout;
    auto *msg = new QLabel(pai);
    msg->setStyleSheet(QStringLiteral("color:#B3261E;"));
    msg->setVisible(false);
    auto *contador = new QLabel(pai);
    contador->setAlignment(Qt::AlignRight);
    contador->setStyleSheet(QStringLiteral("color:#666;"));
    contador->setText(QStringLiteral("%1/%2").arg(e->text().size()).arg(maximo));
    linhaInfo->addWidget(msg, 1);
    linhaInfo->addWidget(contador);
    layout->addLayout(linhaInfo);
    m_campos.insert(nome, e);
    m_mensagens.insert(nome, msg);
    connect(e, &QLineEdit::textChanged, this, [this, e, alvo, contador, maximo, nome](const QString &t) {
        m_dados.*alvo = t;
        contador->setText(QStringLiteral("%1/%2").arg(t.size()).arg(maximo));
        if (e->property("alterado").toBool())
            _validarCampo(nome);
        _atualizar();
    });
    // The message appears once the user has changed the field.
    connect(e, &QLineEdit::textEdited, this, [this, e, nome] {
        e->setProperty("alterado", true);
        _validarCampo(nome);
    });
    return e;
}

bool FormRelatorio::_validarCampo(const QString &nome)
{
    QLineEdit *e = m_campos.value(nome);
    QLabel *msg = m_mensagens.value(nome);
    if (!e || !msg)
        return true;
    const QString v = e->text();
    QString chave;
    if (nome == QLatin1String("nomeCliente") || nome == QLatin1String("nomeTecnico"))
        chave = ReportDataValidacao::erroNome(v);
    else if (nome == QLatin1String("ordemServico"))
        chave = ReportDataValidacao::erroOrdemServico(v);
    else
        chave = ReportDataValidacao::erroObrigatorio(v);
    e->setProperty("alterado", true);
    msg->setText(chave.isEmpty() ? QString() : tr_(chave));
    msg->setVisible(!chave.isEmpty());
    return chave.isEmpty();
}

QString FormRelatorio::mensagemCampo(const QString &campo) const
{
    QLabel *msg = m_mensagens.value(campo);
    return msg && !msg->isHidden() ? msg->text() : QString();
}

QLineEdit *FormRelatorio::campo(const QString &nome) const
{
    return m_campos.value(nome);
}

QCheckBox *FormRelatorio::caixaAvaria(int indice) const
{
    return indice >= 0 && indice < m_caixas.size() ? m_caixas.at(indice) : nullptr;
}

QWidget *FormRelatorio::_passoDadosBasicos()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    _campo(l, QStringLiteral("nomeCliente"), QStringLiteral("nomecliente"), QStringLiteral("digitenomecliente"), 40,
           &ReportDataValidacao::nomeCliente);
    _campo(l, QStringLiteral("nomeTecnico"), QStringLiteral("nometecnico"), QStringLiteral("digitenometecnico"), 40,
           &ReportDataValidacao::nomeTecnico);
    _campo(l, QStringLiteral("ordemServico"), QStringLiteral("ordemservico"), QStringLiteral("numordemservico"), 30,
           &ReportDataValidacao::ordemServico);
    _campo(l, QStringLiteral("serialEquipamento"), QStringLiteral("serialequip"), QStringLiteral("digiteserialequip"),
           40, &ReportDataValidacao::serialEquipamento);
    l->addStretch();
    return w;
}

QWidget *FormRelatorio::_passoPeca()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    _campo(l, QStringLiteral("partNumber"), QStringLiteral("partnumber"), QStringLiteral("partnumber"), 40,
           &ReportDataValidacao::partNumber);
    _campo(l, QStringLiteral("serialNumber"), QStringLiteral("serialnumber"), QStringLiteral("digiteserialnumber"), 40,
           &ReportDataValidacao::serialNumber);
    l->addStretch();
    return w;
}

QWidget *FormRelatorio::_passoAvarias()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *titulo = new QLabel(tr_(QStringLiteral("avarias")), w);
    titulo->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    l->addWidget(titulo);
    bool ReportDataValidacao::*flags[] = {&ReportDataValidacao::semAvarias,         &ReportDataValidacao::danosFisicos,
                                          &ReportDataValidacao::terminaisAmassados, &ReportDataValidacao::sinaisViolacao,
                                          &ReportDataValidacao::fiacaoRompida,      &ReportDataValidacao::conectorQuebrado,
                                          &ReportDataValidacao::outros};
    for (int i = 0; i < kChavesAvarias.size(); ++i) {
        auto *c = new QCheckBox(tr_(kChavesAvarias.at(i)), w);
        c->setChecked(m_dados.*flags[i]);
        auto flag = flags[i];
        // Independent boxes: ticking one never clears another.
        connect(c, &QCheckBox::toggled, this, [this, flag](bool v) {
            m_dados.*flag = v;
            if (m_blocoOutras)
                m_blocoOutras->setVisible(m_dados.outros);
            _atualizar();
        });
        m_caixas << c;
        l->addWidget(c);
    }
    m_blocoOutras = new QWidget(w);
    auto *lo = new QVBoxLayout(m_blocoOutras);
    lo->setContentsMargins(0, 0, 0, 0);
    _campo(lo, QStringLiteral("outrasAvarias"), QString(), QStringLiteral("outros"), 100,
           &ReportDataValidacao::outrasAvarias);
    m_blocoOutras->setVisible(false);
    l->addWidget(m_blocoOutras);
    l->addStretch();
    return w;
}

QWidget *FormRelatorio::_passoFotos()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *caixa = new QStackedWidget(w);
    caixa->setFixedSize(400, 150);
    caixa->setStyleSheet(QStringLiteral("background:#CFCDCD;"));
    m_semFotos = new QLabel(tr_(QStringLiteral("insiraatequatroimgs")));
    m_semFotos->setAlignment(Qt::AlignCenter);
    m_semFotos->setWordWrap(true);
    m_semFotos->setStyleSheet(QStringLiteral("color:white;font-weight:bold;font-size:16px;background:#CFCDCD;"));
    m_listaFotos = new QListWidget;
    m_listaFotos->setStyleSheet(QStringLiteral("background:#CFCDCD;"));
    caixa->addWidget(m_semFotos);
    caixa->addWidget(m_listaFotos);
    l->addWidget(caixa, 0, Qt::AlignHCenter);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    m_btAdicionar = botaoTexto(tr_(QStringLiteral("adicionarimg")), corGeral(), w);
    m_btRemover = botaoTexto(tr_(QStringLiteral("removerimg")), corGeral(), w);
    connect(m_btAdicionar, &QPushButton::clicked, this, &FormRelatorio::_adicionarFotos);
    connect(m_btRemover, &QPushButton::clicked, this, &FormRelatorio::_removerFotos);
    botoes->addWidget(m_btAdicionar);
    botoes->addWidget(m_btRemover);
    botoes->addStretch();
    l->addLayout(botoes);
    l->addStretch();
    return w;
}

QWidget *FormRelatorio::_passoObservacoes()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *titulo = new QLabel(tr_(QStringLiteral("observacoes")), w);
    titulo->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    l->addWidget(titulo);
    m_observacoes = new QPlainTextEdit(w);
    m_observacoes->setFixedHeight(m_observacoes->fontMetrics().lineSpacing() * 4 + 16);
    auto *contador = new QLabel(QStringLiteral("0/%1").arg(kMaxObservacoes), w);
    contador->setAlignment(Qt::AlignRight);
    contador->setStyleSheet(QStringLiteral("color:#666;"));
    connect(m_observacoes, &QPlainTextEdit::textChanged, this, [this, contador] {
        QString t = m_observacoes->toPlainText();
        if (t.size() > kMaxObservacoes) {
            // Keep the limit the way a line input does: the excess is not taken.
            t.truncate(kMaxObservacoes);
            QSignalBlocker b(m_observacoes);
            m_observacoes->setPlainText(t);
            m_observacoes->moveCursor(QTextCursor::End);
        }
        m_dados.observacoes = t;
        contador->setText(QStringLiteral("%1/%2").arg(t.size()).arg(kMaxObservacoes));
    });
    l->addWidget(m_observacoes);
    l->addWidget(contador);
    l->addStretch();
    return w;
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
