/*
 * Builds a chooser inside DialogoSobreposto's box: a title, a search field, a list drawn by
 * DelegadoSeletor and a bottom button, styled in the accent colour. Its state is the open path
 * m_caminho and the search text m_busca. Every change to either goes through _redesenhar, which
 * refills the list from the tree (a search over all categories when there is search text, else the
 * node at the path), updates the title and the button, and resizes the list. Clicks, Enter and
 * tocarEntrada all reach _tocar, which either opens a level or hands the labels to the subclass.
 */
#include "ui/seletor_dialog.h"

#include "comum/tema.h"
#include "ui/desfoque.h"
#include "ui/foco_teclado.h"
#include "ui/icones.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// Item roles: papelRotulos holds the row's full label path from the root, papelNo marks a row that
// opens a level, and papelResultado marks a search row, which _tocar always treats as a choice.
constexpr int papelRotulos = Qt::UserRole;     // labels from the root
constexpr int papelNo = Qt::UserRole + 1;      // an entry the user enters (chevron)
constexpr int papelResultado = Qt::UserRole + 2;
constexpr int alturaLinha = 48;

// Black at 40 % over the blurred screen.
const QColor veuSeletor(0, 0, 0, 102);

// List rows: the label, a chevron for a category that opens, and a 1 px
// divider under each row.
class DelegadoSeletor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        s.setHeight(qMax(s.height(), alturaLinha));
        return s;
    }

    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        QStyleOptionViewItem opcao(o);
        // A row that opens loses 28 pixels on the right, so its text, or the elision of it, stops
        // short of the chevron.
        if (i.data(papelNo).toBool())
            opcao.rect.setRight(opcao.rect.right() - 28);
        QStyledItemDelegate::paint(p, opcao, i);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (i.data(papelNo).toBool()) {
            const QRect r = o.rect;
            // The chevron is measured from the full row rectangle: its centre is 16 pixels from
            // the right edge, it is 14 pixels tall, and its tip is 3 pixels right of that centre.
            const qreal cx = r.right() - 16, cy = r.center().y() + 0.5;
            p->setPen(QPen(QColor(0x60, 0x60, 0x60), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p->drawPolyline(QPolygonF{QPointF(cx - 4, cy - 7), QPointF(cx + 3, cy), QPointF(cx - 4, cy + 7)});
        }
        p->setPen(QColor(0xE0, 0xE0, 0xE0));
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        p->restore();
    }
};

QString hex(quint32 argb)
{
    return QColor::fromRgba(argb).name(QColor::HexRgb);
}
} // namespace

// The overlay is made over the top-level window of contexto, or with no parent when contexto is
// null.
SeletorDialogBase::SeletorDialogBase(QWidget *contexto, ArvoreSeletor arvore, Textos textos, bool soFolhasComValor)
    : DialogoSobreposto(contexto ? contexto->window() : nullptr, false),
      m_arvore(std::move(arvore)),
      m_textos(std::move(textos)),
      m_soFolhasComValor(soFolhasComValor)
{
    const QString acento = hex(globlalParametros::corGeral());
    definirVeu(veuSeletor);
    caixa()->setStyleSheet(
        QStringLiteral("#caixaSobreposta{background:white;border:none;border-radius:20px;}"
                       "#caixaSobreposta QLabel{background:transparent;color:black;}"
                       "#caixaSobreposta QLineEdit{background:#F5F5F5;color:black;border:2px solid %1;"
                       "border-radius:10px;padding:8px;font-size:14pt;}"
                       "#caixaSobreposta QListWidget{background:white;color:black;border:none;font-size:14pt;}"
                       "#caixaSobreposta QListWidget::item:selected{background:#E6F0E9;color:black;}"
                       "#caixaSobreposta QPushButton{background:%1;color:white;border:none;border-radius:8px;"
                       "padding:10px;font-size:16pt;}")
            .arg(acento));

    auto *l = new QVBoxLayout(caixa());
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(14);

    m_rotuloTitulo = new QLabel(caixa());
    QFont f = m_rotuloTitulo->font();
    f.setPointSize(20);
    f.setBold(true);
    m_rotuloTitulo->setFont(f);
    m_rotuloTitulo->setWordWrap(true);
    l->addWidget(m_rotuloTitulo);

    m_campo = new QLineEdit(caixa());
    m_campo->setPlaceholderText(m_textos.pesquisar);
    m_campo->setAccessibleName(m_textos.pesquisar);
    m_campo->setClearButtonEnabled(true);
    m_campo->addAction(icones::icone(icones::Tipo::lupa, 20, QColor::fromRgba(globlalParametros::corGeral())),
                       QLineEdit::LeadingPosition);
    m_campo->installEventFilter(this);
    connect(m_campo, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_busca = t;
        _redesenhar();
    });
    l->addWidget(m_campo);

    m_lista = new QListWidget(caixa());
    m_lista->setItemDelegate(new DelegadoSeletor(m_lista));
    m_lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lista->setUniformItemSizes(true);
    m_lista->setFocusPolicy(Qt::StrongFocus);
    m_lista->installEventFilter(this);
    connect(m_lista, &QListWidget::itemClicked, this, &SeletorDialogBase::_tocar);
    l->addWidget(m_lista);

    auto *botao = new BotaoTeclado<QPushButton>(caixa());
    botao->setFocusPolicy(Qt::StrongFocus);
    botao->definirMarca(Qt::white, 3, 6);
    connect(botao, &QPushButton::clicked, this, &SeletorDialogBase::acionarBotaoInferior);
    m_botao = botao;
    l->addWidget(m_botao);

    _redesenhar();
}

QPushButton *SeletorDialogBase::botaoInferior() const
{
    return m_botao;
}

QString SeletorDialogBase::titulo() const
{
    return m_rotuloTitulo->text();
}

QStringList SeletorDialogBase::entradas() const
{
    QStringList r;
    for (int i = 0; i < m_lista->count(); ++i)
        r << m_lista->item(i)->text();
    return r;
}

void SeletorDialogBase::_redesenhar()
{
    // Example: the path ["A", "B"] gives the title "A → B"; an empty path shows tituloVazio.
    const QString titulo = m_caminho.isEmpty() ? m_textos.tituloVazio : m_caminho.join(QStringLiteral(" → "));
    m_rotuloTitulo->setText(titulo);
    m_lista->setAccessibleName(titulo);

    // clear() deletes every item, so no item pointer outlives a redraw; _tocar copies the labels
    // out of an item before it calls here.
    m_lista->clear();
    if (!m_busca.isEmpty()) {
        // Search rows carry their full label path and the result mark, so a tap on one is a choice
        // even when the row names a category.
        for (const ResultadoBusca &r : buscarEmTodasCategorias(m_arvore, m_busca, m_soFolhasComValor)) {
            auto *item = new QListWidgetItem(r.titulo, m_lista);
            item->setData(papelRotulos, r.rotulos);
            item->setData(papelResultado, true);
        }
    } else if (const ArvoreSeletor *no = noPorCaminho(m_arvore, m_caminho)) {
        for (const ItemSeletor &i : *no) {
            auto *item = new QListWidgetItem(i.rotulo, m_lista);
            item->setData(papelRotulos, QStringList(m_caminho) << i.rotulo);
            item->setData(papelNo, i.ehNo());
        }
    }
    // The first row becomes current without being selected, so Enter in the list acts on it while
    // nothing is highlighted.
    if (m_lista->count() > 0)
        m_lista->setCurrentRow(0, QItemSelectionModel::NoUpdate);

    const bool dentro = !m_caminho.isEmpty();
    m_botao->setText(dentro ? m_textos.voltar : m_textos.fechar);
    m_botao->setAccessibleName(m_botao->text());
    m_botao->setIcon(icones::icone(dentro ? icones::Tipo::voltar : icones::Tipo::fechar, 22, Qt::white));
    _ajustarTamanhos();
}

void SeletorDialogBase::_ajustarTamanhos()
{
    QWidget *area = coberta() ? coberta() : parentWidget();
    const QSize tela = area ? area->size() : size();
    // The box is 20 pixels narrower than the covered area on each side; an area 40 pixels wide or
    // less leaves the box's width as it was.
    if (tela.width() > 40)
        caixa()->setFixedWidth(tela.width() - 40);
    // The list takes what its rows need, up to half the window.
    const int conteudo = qMax(1, m_lista->count()) * alturaLinha + 2 * m_lista->frameWidth();
    m_lista->setFixedHeight(qMax(alturaLinha, qMin(conteudo, tela.height() / 2)));
}

void SeletorDialogBase::_tocar(QListWidgetItem *item)
{
    if (!item || m_encerrado)
        return;
    const QStringList rotulos = item->data(papelRotulos).toStringList();
    // A search result or a leaf goes to the subclass; only a category row reached by browsing
    // opens a level.
    if (item->data(papelResultado).toBool() || !item->data(papelNo).toBool()) {
        escolher(rotulos);
        return;
    }
    // Into a category: a new level starts with an empty search.
    m_caminho = rotulos;
    m_busca.clear();
    {
        // The blocker stops textChanged from running the field's lambda, which would redraw once
        // more before this redraw for the new path.
        const QSignalBlocker b(m_campo);
        m_campo->clear();
    }
    _redesenhar();
    m_lista->verticalScrollBar()->setValue(0);
}

void SeletorDialogBase::tocarEntrada(int linha)
{
    _tocar(m_lista->item(linha));
}

void SeletorDialogBase::acionarBotaoInferior()
{
    // Once encerrar has run, the dialog is waiting for deleteLater, so the button and Escape do
    // nothing.
    if (m_encerrado)
        return;
    if (m_caminho.isEmpty()) {
        semEscolha();
        return;
    }
    // One level up; the field empties with the search so the two agree.
    m_caminho.removeLast();
    m_busca.clear();
    {
        const QSignalBlocker b(m_campo);
        m_campo->clear();
    }
    _redesenhar();
}

void SeletorDialogBase::reject()
{
    // Escape reaches here through QDialog, so it climbs one level instead of closing while a
    // category is open.
    acionarBotaoInferior();
}

bool SeletorDialogBase::encerrar()
{
    if (m_encerrado)
        return false;
    m_encerrado = true;
    // m_encerrado is set before done(), so a tap or key arriving during the close cannot answer
    // twice; deleteLater frees the dialog once control is back in the event loop.
    QDialog::done(QDialog::Accepted);
    deleteLater();
    return true;
}

void SeletorDialogBase::capturarFundo()
{
    QWidget *area = coberta();
    if (!area)
        return;
    // Grabbed while the dialog is still hidden: the screen as it looked.
    m_fundo = desfocar(area->grab().toImage(), 5.0);
}

void SeletorDialogBase::paintEvent(QPaintEvent *e)
{
    if (!m_fundo.isNull()) {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The blurred image is painted before the base class paints, so whatever the base draws
        // lies over it.
        p.drawImage(rect(), m_fundo);
    }
    DialogoSobreposto::paintEvent(e);
}

void SeletorDialogBase::resizeEvent(QResizeEvent *e)
{
    DialogoSobreposto::resizeEvent(e);
    _ajustarTamanhos();
}

bool SeletorDialogBase::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // From the search field, Down goes to the list; in the list, Enter
        // taps the current entry.
        if (o == m_campo && k->key() == Qt::Key_Down && m_lista->count() > 0) {
            m_lista->setFocus(Qt::TabFocusReason);
            m_lista->setCurrentRow(0);
            return true;
        }
        if (o == m_lista && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            _tocar(m_lista->currentItem());
            return true;
        }
    }
    return DialogoSobreposto::eventFilter(o, e);
}
