// The list's window: title, search and filters, the table, the actions on
// the current row and the count; what the controls make of a filter.
#include "reports/form_list_relatorios.h"

#include "comum/all_texts.h"
#include "comum/registro_leituras.h"
#include "reports/historico_busca.h"
#include "reports/historico_modelo.h"
#include "reports/historico_peca.h"
#include "ui/dialogo_sobreposto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// kCorBorda colours the green actions and kCorVermelho colours the close mark and the delete
// action, so each colour is set in one place.
const char *kCorBorda = "#104D12";
const char *kCorVermelho = "#D01807";
// A date edit at its minimum means "no date".
const QDate kSemData(2000, 1, 1);

// Every action button is built here. With autoDefault off, a focused button never becomes the
// dialog's default button. The style passed in is added to a base that greys the button when
// disabled and underlines it on focus, which is the only focus mark a borderless flat button gets.
QPushButton *botaoTexto(const QString &texto, const QString &estilo, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setAutoDefault(false);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:4px 10px;%1}"
                                    "QPushButton:disabled{color:#A0A0A0;}"
                                    "QPushButton:focus{text-decoration:underline;}")
                         .arg(estilo));
    return b;
}

// The field starts at its minimum, kSemData, which shows as "-" through the special value text. So
// a new field sets no bound until a day is picked, and filtroAtual only uses days after that
// minimum.
QDateEdit *campoData(const QString &nome, QWidget *pai)
{
    auto *d = new QDateEdit(pai);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setMinimumDate(kSemData);
    d->setSpecialValueText(QStringLiteral("-"));
    d->setDate(kSemData);
    d->setAccessibleName(nome);
    return d;
}

// A label with a buddy, so its mnemonic moves focus to the field it names.
QLabel *rotulo(const QString &texto, QWidget *para, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setBuddy(para);
    return l;
}
} // namespace

void FormListRelatorios::_mostrarDialog(QWidget *contexto)
{
    // The overlay is parented to the context's top-level window, or to nothing when there is no
    // context, and deletes itself on close. It is only made to cover a context when one is given.
    auto *d = new DialogoSobreposto(contexto ? contexto->window() : nullptr, true);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowModality(Qt::ApplicationModal);
    if (contexto)
        d->cobrir(contexto);
    // m_dialogo is a QPointer, so it reads null once the dialog has deleted itself after closing.
    m_dialogo = d;

    auto *l = new QVBoxLayout(d->caixa());
    l->setContentsMargins(18, 10, 18, 14);
    auto *topo = new QHBoxLayout;
    auto *titulo = new QLabel(tr_(QStringLiteral("historico")), d->caixa());
    titulo->setStyleSheet(QStringLiteral("color:black;font-size:20px;"));
    topo->addWidget(titulo, 1);
    auto *fechar = botaoTexto(QStringLiteral("✕"),
                              QStringLiteral("color:%1;font-size:22px;font-weight:bold;").arg(QLatin1String(kCorVermelho)),
                              d->caixa());
    fechar->setObjectName(QStringLiteral("fecharLista"));
    fechar->setToolTip(tr_(QStringLiteral("fechar")));
    fechar->setAccessibleName(tr_(QStringLiteral("fechar")));
    connect(fechar, &QPushButton::clicked, d, &QDialog::reject);
    topo->addWidget(fechar);
    l->addLayout(topo);
    l->addWidget(_montarFiltros(d->caixa()));

    // The model must exist before the table takes it and before filtroAtual is applied at the end.
    // The search worker gets the database path, not the open database.
    m_modelo = new ModeloHistorico(m_banco.get(), this);
    // Searches and readings again run off the event thread; the first page,
    // unfiltered, is read here (a page of the newest, at once).
    m_buscas = new BuscaHistorico(m_banco->caminho(), this);
    m_buscas->aoResponder([this](const BuscaHistorico::Resposta &r) {
        // An answer of this workstation's history after the list turned to the chain's.
        if (!m_modelo->rede())
            _mostrarResposta(r.total, r.filtro, r.itens, r.resultado);
    });
    m_tabela = new QTableView(d->caixa());
    m_tabela->setObjectName(QStringLiteral("tabelaHistorico"));
    m_tabela->setAccessibleName(tr_(QStringLiteral("historico")));
    m_tabela->setModel(m_modelo);
    m_tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->setTabKeyNavigation(false); // Tab leaves the table for the actions
    m_tabela->setWordWrap(false);
    m_tabela->verticalHeader()->hide();
    m_tabela->verticalHeader()->setDefaultSectionSize(28);
    m_tabela->horizontalHeader()->setStretchLastSection(true);
    m_tabela->horizontalHeader()->setHighlightSections(false);
    m_tabela->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tabela->setStyleSheet(QStringLiteral("QTableView{background:white;border:1px solid #DDDDDD;gridline-color:#EEEEEE;}"
                                           "QTableView::item:selected{background:#CFE3D4;color:black;}"
                                           "QHeaderView::section{background:#F0F4F1;color:black;border:none;"
                                           "border-bottom:1px solid #CCCCCC;padding:4px;}"));
    // The box fits the window it covers, down to the smallest the workstation runs in.
    const QSize janela = contexto ? contexto->window()->size() : QSize(1280, 720);
    // The width is the window's less 100, held between 600 and 1160. A 1280-wide window gives
    // 1160, a 1024-wide one 924, and a 640-wide one 600. The height leaves 330 for title, filters
    // and actions, never below 160. Without a context, the 1280×720 default gives 1160 by 390.
    const int largura = std::clamp(janela.width() - 100, 600, 1160);
    m_tabela->setMinimumSize(largura, std::max(160, janela.height() - 330));
    l->addWidget(m_tabela, 1);
    // activated opens the current row's report the same way the Abrir button does.
    connect(m_tabela, &QAbstractItemView::activated, this, [this] { _abrirAtual(); });
    // Sends the table's events through eventFilter, where Delete is caught.
    m_tabela->installEventFilter(this);

    l->addWidget(_montarAcoes(d->caixa()));
    // The buttons follow the current row. rowsInserted refreshes them again when more rows arrive,
    // for example an appended page.
    connect(m_tabela->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { _atualizarAcoes(); });
    connect(m_modelo, &QAbstractItemModel::rowsInserted, this, [this] { _atualizarAcoes(); });

    // Closing by any route emits fechado. Without a parent the object then deletes itself later,
    // and the model, a child of this object, goes with it.
    connect(d, &QDialog::finished, this, [this] {
        emit fechado();
        if (!parent())
            deleteLater();
    });
    // Setting the filter before the dialog opens fills the table. When there are rows, the first
    // is made current so the row actions start enabled for it.
    m_modelo->definirFiltro(filtroAtual());
    if (m_modelo->rowCount() > 0)
        m_tabela->setCurrentIndex(m_modelo->index(0, 0));
    // Columns as wide as the first page needs (headers included), the long
    // texts held back so the plate stays in view; the rest scrolls.
    m_tabela->resizeColumnsToContents();
    // These are width caps by column index, where 0 means no cap. Columns 1, 3, 4 and 5 are
    // narrowed to 200, 150, 120 and 150 when their content is wider. Columns beyond the array keep
    // their content width.
    const int maximos[] = {0, 200, 0, 150, 120, 150};
    for (int c = 0; c < int(std::size(maximos)); ++c)
        if (maximos[c] > 0)
            m_tabela->setColumnWidth(c, std::min(m_tabela->columnWidth(c), maximos[c]));
    // Called explicitly because an empty list makes no current row change, and the count label and
    // disabled buttons still have to be set.
    _atualizarAcoes();
    // open() shows the dialog and returns at once, so formListRelatorio does not block. Focus then
    // goes to the table so the arrow keys and Delete act on rows.
    d->open();
    m_tabela->setFocus();
}

QWidget *FormListRelatorios::_montarFiltros(QWidget *pai)
{
    auto *painel = new QWidget(pai);
    auto *g = new QGridLayout(painel);
    g->setContentsMargins(0, 0, 0, 4);
    g->setHorizontalSpacing(8);
    const QString estiloCampo = QStringLiteral("border:1px solid #B8C7BC;border-radius:4px;padding:3px;background:white;");

    m_busca = new QLineEdit(painel);
    m_busca->setObjectName(QStringLiteral("buscaHistorico"));
    m_busca->setPlaceholderText(tr_(QStringLiteral("buscahistorico")));
    m_busca->setAccessibleName(tr_(QStringLiteral("buscahistorico")));
    m_busca->setClearButtonEnabled(true);
    m_busca->setStyleSheet(QStringLiteral("QLineEdit{%1}").arg(estiloCampo));
    // Each key restarts m_atrasoBusca instead of searching, so a burst of typing makes one search.
    // Return applies the filter at once.
    connect(m_busca, &QLineEdit::textChanged, this, [this] { m_atrasoBusca.start(); });
    connect(m_busca, &QLineEdit::returnPressed, this, &FormListRelatorios::_aplicarFiltro);
    // The search box spans all nine grid columns of the first row.
    g->addWidget(m_busca, 0, 0, 1, 9);

    m_filtroTeste = new QComboBox(painel);
    m_filtroTeste->setObjectName(QStringLiteral("filtroTeste"));
    m_filtroTeste->setAccessibleName(tr_(QStringLiteral("colteste")));
    // The first entry carries an empty key, which filtroAtual reads as any test. Each other entry
    // carries its test key and shows that test's text.
    m_filtroTeste->addItem(tr_(QStringLiteral("todostestes")), QString());
    for (const QString &chave : textosHistorico::chavesTestes())
        m_filtroTeste->addItem(textosHistorico::teste(chave, {}), chave);
    m_filtroConclusao = new QComboBox(painel);
    m_filtroConclusao->setObjectName(QStringLiteral("filtroConclusao"));
    m_filtroConclusao->setAccessibleName(tr_(QStringLiteral("colconclusao")));
    // -1 stands for any conclusion. The other entries store the enum as an int, and filtroAtual
    // turns it back into a Conclusao when it is zero or more.
    m_filtroConclusao->addItem(tr_(QStringLiteral("todasconclusoes")), -1);
    for (const historico::Conclusao c : {historico::Conclusao::aprovado, historico::Conclusao::reprovado,
                                         historico::Conclusao::registro, historico::Conclusao::indeterminada})
        m_filtroConclusao->addItem(textosHistorico::conclusao(c), int(c));
    for (QComboBox *c : {m_filtroTeste, m_filtroConclusao}) {
        c->setStyleSheet(QStringLiteral("QComboBox{%1}").arg(estiloCampo));
        // Connected only after the items are added, so filling the boxes does not apply a filter
        // while the table does not exist yet.
        connect(c, &QComboBox::currentIndexChanged, this, &FormListRelatorios::_aplicarFiltro);
    }
    m_de = campoData(tr_(QStringLiteral("filtrode")), painel);
    m_de->setObjectName(QStringLiteral("filtroDe"));
    m_ate = campoData(tr_(QStringLiteral("filtroate")), painel);
    m_ate->setObjectName(QStringLiteral("filtroAte"));
    for (QDateEdit *d : {m_de, m_ate}) {
        d->setStyleSheet(QStringLiteral("QDateEdit{%1}").arg(estiloCampo));
        // Connected after campoData has set kSemData, so the starting value does not trigger a
        // filter.
        connect(d, &QDateEdit::dateChanged, this, &FormListRelatorios::_aplicarFiltro);
    }
    m_removidos = new QCheckBox(tr_(QStringLiteral("mostrarremovidos")), painel);
    m_removidos->setObjectName(QStringLiteral("filtroRemovidos"));
    connect(m_removidos, &QCheckBox::toggled, this, &FormListRelatorios::_aplicarFiltro);
    // Every workstation's records, when the chain has a server.
    m_rede = new QCheckBox(tr_(QStringLiteral("todarede")), painel);
    m_rede->setObjectName(QStringLiteral("filtroRede"));
    // Visibility is read once here from m_central, so a setConfigCentral made after the list is
    // built neither shows nor hides the box.
    m_rede->setVisible(m_central.ativo());
    // This box switches the source and search worker of the list rather than adding a filter.
    connect(m_rede, &QCheckBox::toggled, this, &FormListRelatorios::_alternarRede);

    g->addWidget(m_filtroTeste, 1, 0);
    g->addWidget(m_filtroConclusao, 1, 1);
    g->addWidget(rotulo(tr_(QStringLiteral("filtrode")), m_de, painel), 1, 2, Qt::AlignRight);
    g->addWidget(m_de, 1, 3);
    g->addWidget(rotulo(tr_(QStringLiteral("filtroate")), m_ate, painel), 1, 4, Qt::AlignRight);
    g->addWidget(m_ate, 1, 5);
    g->addWidget(m_removidos, 1, 6);
    g->addWidget(m_rede, 1, 7);
    // Column 8 takes all spare width, keeping the filters packed to the left.
    g->setColumnStretch(8, 1);
    return painel;
}

QWidget *FormListRelatorios::_montarAcoes(QWidget *pai)
{
    auto *painel = new QWidget(pai);
    // The row layouts get no parent until setLayout at the end places both rows on the panel.
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 4, 0, 0);
    const QString verde = QStringLiteral("color:%1;font-weight:bold;").arg(QLatin1String(kCorBorda));
    m_btAbrir = botaoTexto(tr_(QStringLiteral("abrir")), verde, painel);
    m_btAbrir->setObjectName(QStringLiteral("abrir"));
    m_btPasta = botaoTexto(tr_(QStringLiteral("abrirpasta")), verde, painel);
    m_btPasta->setObjectName(QStringLiteral("abrirPasta"));
    m_btPeca = botaoTexto(tr_(QStringLiteral("historicopeca")), verde, painel);
    m_btPeca->setObjectName(QStringLiteral("historicoPeca"));
    m_btExcluir = botaoTexto(tr_(QStringLiteral("excluirarquivo")),
                             QStringLiteral("color:%1;font-weight:bold;").arg(QLatin1String(kCorVermelho)), painel);
    m_btExcluir->setObjectName(QStringLiteral("excluir"));
    m_btExportar = botaoTexto(tr_(QStringLiteral("exportarcsv")), verde, painel);
    m_btExportar->setObjectName(QStringLiteral("exportarCsv"));
    // The readings logs of the test runs sit beside the reports.
    m_btPastaDados = botaoTexto(tr_(QStringLiteral("abrirpastadados")), verde, painel);
    m_btPastaDados->setObjectName(QStringLiteral("abrirPastaDados"));
    m_contagem = new QLabel(painel);
    m_contagem->setObjectName(QStringLiteral("contagemHistorico"));
    m_contagem->setStyleSheet(QStringLiteral("color:#444444;"));

    connect(m_btAbrir, &QPushButton::clicked, this, [this] { _abrirAtual(); });
    connect(m_btPasta, &QPushButton::clicked, this, [this] { _mostrarNaPasta(); });
    connect(m_btPeca, &QPushButton::clicked, this, [this] { _abrirPeca(); });
    connect(m_btExcluir, &QPushButton::clicked, this, [this] { _confirmarExclusao(); });
    connect(m_btExportar, &QPushButton::clicked, this, [this] { _exportar(); });
    connect(m_btPastaDados, &QPushButton::clicked, this, [this] {
        const QString pasta = RegistroLeituras::pastaPadrao();
        // The folder is created first, so the opener can reach it even before any run has written
        // a log there.
        QDir().mkpath(pasta);
        _abrirOuAvisar(pasta, true);
    });
    // What acts on the current row, then what acts on the list.
    for (QPushButton *b : {m_btAbrir, m_btPasta, m_btPeca, m_btExcluir})
        h->addWidget(b);
    h->addStretch(1);
    h->addWidget(m_contagem);
    // The second row holds actions on the whole list rather than on the current row.
    auto *segunda = new QHBoxLayout;
    segunda->addWidget(m_btExportar);
    segunda->addWidget(m_btPastaDados);
    segunda->addStretch(1);
    auto *v = new QVBoxLayout;
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addLayout(h);
    v->addLayout(segunda);
    painel->setLayout(v);
    return painel;
}

historico::FiltroHistorico FormListRelatorios::filtroAtual() const
{
    historico::FiltroHistorico f;
    // The page-sized limit is always set. Before the filter panel exists, m_busca is null and this
    // default, unfiltered filter is returned.
    f.limite = ModeloHistorico::pagina;
    if (!m_busca)
        return f;
    f.texto = m_busca->text();
    if (const QString teste = m_filtroTeste->currentData().toString(); !teste.isEmpty())
        f.testes = {teste};
    if (const int c = m_filtroConclusao->currentData().toInt(); c >= 0)
        f.conclusao = historico::Conclusao(c);
    // Whole days in local time, the last one included.
    if (m_de->date() > kSemData)
        f.de = m_de->date().startOfDay();
    if (m_ate->date() > kSemData)
        f.ate = m_ate->date().addDays(1).startOfDay();
    // Removed reports stay hidden unless the box is checked.
    f.removidos = m_removidos->isChecked() ? historico::Removidos::incluir : historico::Removidos::ocultar;
    return f;
}

void FormListRelatorios::_atualizarAcoes()
{
    // Nothing to update before _mostrarDialog creates the model.
    if (!m_modelo)
        return;
    // i is null when no row is current, and every check below allows for that.
    const historico::ItemHistorico *i = m_modelo->item(_linhaAtual());
    // Another bay's report is only opened (fetched from the server).
    const bool daqui = i && _daEstacao(_linhaAtual());
    m_btAbrir->setEnabled(i);
    m_btPasta->setEnabled(daqui);
    // Delete needs a row of this workstation that is not already marked removed. daqui is false
    // when i is null, so i is dereferenced only for a real item.
    m_btExcluir->setEnabled(daqui && !i->removidoEm);
    // The part history is offered only on the local list and only when temPassado finds a past for
    // that part.
    m_btPeca->setEnabled(i && !m_modelo->rede() && DialogoHistoricoPeca::temPassado(*i));
    m_btExportar->setEnabled(m_modelo->total() > 0);
    // The label shows the row total, or the reason the history could not be read when the result
    // failed.
    m_contagem->setText(m_modelo->resultado().ok()
                            ? tr_(QStringLiteral("nrelatorios")).arg(m_modelo->total())
                            : tr_(QStringLiteral("historiconaoabriu")).arg(m_modelo->resultado().motivo));
}

bool FormListRelatorios::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only Delete on the table is taken, and it is consumed so the view does not also handle it.
    // Every other event passes on.
    if (objeto == m_tabela && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
        _confirmarExclusao();
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}
