#include "reports/form_list_relatorios.h"

#include "comum/registro_leituras.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "ui/aviso_abertura.h"
#include "ui/dialogo_sobreposto.h"
#include "reports/historico_relatorio.h"
#include "reports/relatorio_utils.h"
#include "plataforma/plataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using ombrelux::logar;

namespace {
const QString kPrefixo = QStringLiteral("RelatorioOmbrelux_OS");
const char *kCorBorda = "#104D12";
const char *kCorVermelho = "#D01807";

QPushButton *botaoTexto(const QString &texto, const QString &estilo, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setAutoDefault(false);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:4px 10px;%1}").arg(estilo));
    return b;
}
} // namespace

FormListRelatorios::FormListRelatorios(QObject *parent) : QObject(parent)
{
    m_abridor = [](const QString &caminho) { return abrirArquivo(caminho); };
}

FormListRelatorios::~FormListRelatorios()
{
    if (m_confirmacao)
        delete m_confirmacao.data();
    if (m_dialogo)
        delete m_dialogo.data();
}

bool FormListRelatorios::abrirArquivo(const QString &caminho)
{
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

void FormListRelatorios::_abrirOuAvisar(const QString &caminho, bool pasta)
{
    if (m_abridor && m_abridor(caminho))
        return;
    avisoAbertura::mostrar(m_dialogo, pasta ? avisoAbertura::Alvo::pasta : avisoAbertura::Alvo::arquivo, caminho);
}

std::optional<FormListRelatorios::NomeLido> FormListRelatorios::_processarNome(const QString &nome)
{
    const int inicio = nome.indexOf(kPrefixo);
    if (inicio < 0) {
        logar(QStringLiteral("❌ Arquivo fora do padrão: ") + nome);
        return std::nullopt;
    }
    const int depois = inicio + kPrefixo.size();
    const int segunda = nome.indexOf(kPrefixo, depois);
    QString resto = segunda < 0 ? nome.mid(depois) : nome.mid(depois, segunda - depois);
    for (const QChar c : {QChar('['), QChar(']'), QChar(','), QChar('\\')})
        resto.remove(c);
    QStringList pedacos = resto.trimmed().split(QLatin1Char('_'));
    for (QString &p : pedacos)
        p = p.trimmed();
    const qsizetype n = pedacos.size();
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

void FormListRelatorios::_listarWindows()
{
    const QString pasta = RelatorioUtils::pastaRelatorios();
    QDir dir(pasta);
    if (!dir.exists())
        QDir().mkpath(pasta);
    QFileInfoList arquivos;
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        if (info.isFile() && info.filePath().toLower().endsWith(QStringLiteral(".pdf")))
            arquivos << info;
    std::stable_sort(arquivos.begin(), arquivos.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() > b.lastModified();
    });
    for (const QFileInfo &info : arquivos) {
        const std::optional<NomeLido> lido = _processarNome(info.fileName());
        if (!lido)
            continue;
        m_caminhos << QDir::toNativeSeparators(info.filePath());
        m_rotulosOrdem << tr_(QStringLiteral("os:")) + QStringLiteral(" ") + lido->ordemServico;
        m_rotulosData << lido->data;
    }
}

void FormListRelatorios::formListRelatorio(QWidget *contexto)
{
    m_caminhos.clear();
    m_rotulosOrdem.clear();
    m_rotulosData.clear();
    _listarWindows();
    if (m_caminhos.isEmpty()) {
        logar(QStringLiteral("Nenhum relatório encontrado."));
        if (!parent())
            deleteLater();
        return;
    }
    _mostrarDialog(contexto);
}

void FormListRelatorios::_mostrarDialog(QWidget *contexto)
{
    auto *d = new DialogoSobreposto(contexto ? contexto->window() : nullptr, true);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowModality(Qt::ApplicationModal);
    if (contexto)
        d->cobrir(contexto);
    m_dialogo = d;

    auto *l = new QVBoxLayout(d->caixa());
    l->setContentsMargins(18, 10, 18, 18);
    auto *topo = new QHBoxLayout;
    topo->addStretch();
    auto *fechar = botaoTexto(QStringLiteral("✕"),
                              QStringLiteral("color:%1;font-size:22px;font-weight:bold;").arg(QLatin1String(kCorVermelho)),
                              d->caixa());
    fechar->setToolTip(tr_(QStringLiteral("fechar")));
    connect(fechar, &QPushButton::clicked, d, &QDialog::reject);
    topo->addWidget(fechar);
    l->addLayout(topo);
    auto *titulo = new QLabel(tr_(QStringLiteral("listarelatorios")), d->caixa());
    titulo->setStyleSheet(QStringLiteral("color:black;font-size:20px;"));
    l->addWidget(titulo);
    auto *divisor = new QFrame(d->caixa());
    divisor->setFrameShape(QFrame::HLine);
    l->addWidget(divisor);
    m_lista = new QListWidget(d->caixa());
    m_lista->setFixedSize(651, 250);
    m_lista->setStyleSheet(QStringLiteral("QListWidget{background:white;border:none;}"
                                          "QListWidget::item{border-bottom:1px solid #DDDDDD;}"));
    m_lista->setSelectionMode(QAbstractItemView::NoSelection);
    l->addWidget(m_lista);
    // The readings logs of the test runs sit beside the reports.
    m_btPastaDados = botaoTexto(tr_(QStringLiteral("abrirpastadados")),
                                QStringLiteral("color:%1;font-weight:bold;").arg(QLatin1String(kCorBorda)), d->caixa());
    m_btPastaDados->setObjectName(QStringLiteral("abrirPastaDados"));
    connect(m_btPastaDados, &QPushButton::clicked, this, [this] {
        const QString pasta = RegistroLeituras::pastaPadrao();
        QDir().mkpath(pasta);
        _abrirOuAvisar(pasta, true);
    });
    l->addWidget(m_btPastaDados, 0, Qt::AlignLeft);
    _redesenhar();

    connect(d, &QDialog::finished, this, [this] {
        emit fechado();
        if (!parent())
            deleteLater();
    });
    d->open();
}

void FormListRelatorios::_redesenhar()
{
    if (!m_lista)
        return;
    m_lista->clear();
    for (int i = 0; i < m_caminhos.size(); ++i) {
        auto *linha = new QWidget;
        auto *h = new QHBoxLayout(linha);
        h->setContentsMargins(6, 2, 6, 2);
        auto *ordem = new QLabel(QStringLiteral("• ") + m_rotulosOrdem.at(i), linha);
        ordem->setObjectName(QStringLiteral("rotuloOrdem"));
        h->addWidget(ordem, 1);
        auto *data = new QLabel(m_rotulosData.at(i), linha);
        data->setObjectName(QStringLiteral("rotuloData"));
        h->addWidget(data);
        auto *abrir = botaoTexto(tr_(QStringLiteral("abrir")),
                                 QStringLiteral("color:%1;font-weight:bold;").arg(QLatin1String(kCorBorda)), linha);
        abrir->setObjectName(QStringLiteral("abrir"));
        auto *excluir = botaoTexto(QStringLiteral("🗑"), QStringLiteral("color:%1;font-size:18px;").arg(QLatin1String(kCorVermelho)), linha);
        excluir->setObjectName(QStringLiteral("excluir"));
        excluir->setIcon(linha->style()->standardIcon(QStyle::SP_TrashIcon));
        excluir->setText(QString());
        h->addWidget(abrir);
        h->addWidget(excluir);
        const QString caminho = m_caminhos.at(i);
        connect(abrir, &QPushButton::clicked, this, [this, caminho] { _abrirOuAvisar(caminho, false); });
        connect(excluir, &QPushButton::clicked, this, [this, caminho] { _confirmarExclusao(caminho); });
        auto *item = new QListWidgetItem(m_lista);
        item->setSizeHint(QSize(600, 40));
        m_lista->setItemWidget(item, linha);
    }
}

QPushButton *FormListRelatorios::botaoAbrir(int i) const
{
    if (!m_lista || i < 0 || i >= m_lista->count())
        return nullptr;
    QWidget *w = m_lista->itemWidget(m_lista->item(i));
    return w ? w->findChild<QPushButton *>(QStringLiteral("abrir")) : nullptr;
}

QPushButton *FormListRelatorios::botaoExcluir(int i) const
{
    if (!m_lista || i < 0 || i >= m_lista->count())
        return nullptr;
    QWidget *w = m_lista->itemWidget(m_lista->item(i));
    return w ? w->findChild<QPushButton *>(QStringLiteral("excluir")) : nullptr;
}

void FormListRelatorios::_confirmarExclusao(const QString &caminho)
{
    QString nome = QFileInfo(caminho).fileName();
    if (nome.isEmpty()) {
        logar(QStringLiteral("Erro ao obter nome do arquivo: ") + caminho);
        nome = caminho;
    }
    if (m_confirmacao)
        m_confirmacao->close();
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
    m_btNao = botaoTexto(tr_(QStringLiteral("nao")), QStringLiteral("color:%1;font-weight:bold;").arg(QLatin1String(kCorVermelho)),
                         c->caixa());
    m_btSim = botaoTexto(tr_(QStringLiteral("sim")), QStringLiteral("color:%1;font-weight:bold;").arg(QLatin1String(kCorBorda)),
                         c->caixa());
    botoes->addWidget(m_btNao);
    botoes->addWidget(m_btSim);
    l->addLayout(botoes);
    connect(m_btNao, &QPushButton::clicked, c, &QDialog::reject);
    connect(m_btSim, &QPushButton::clicked, c, &QDialog::accept);
    connect(c, &QDialog::accepted, this, [this, caminho] { _excluirArquivo(caminho); });
    c->setModal(true);
    m_confirmacao = c;
    c->open();
}

void FormListRelatorios::_excluirArquivo(const QString &caminho)
{
    const int i = int(m_caminhos.indexOf(caminho));
    QFile arquivo(caminho);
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
                QTimer::singleShot(4000, aviso, &QObject::deleteLater);
            }
            return;
        }
        logar(QStringLiteral("Arquivo Windows excluído: ") + caminho);
    } else {
        logar(QStringLiteral("Arquivo Windows não existe: ") + caminho);
    }
    // The history keeps the record, marked as removed now.
    historicoRelatorio::historico()->marcarRemovidoPorArquivo(QFileInfo(caminho).fileName());
    if (i >= 0) {
        m_caminhos.removeAt(i);
        m_rotulosOrdem.removeAt(i);
        m_rotulosData.removeAt(i);
    }
    _redesenhar();
    if (m_caminhos.isEmpty() && m_dialogo)
        m_dialogo->close();
}

QDialog *FormListRelatorios::dialogo() const
{
    return m_dialogo;
}
