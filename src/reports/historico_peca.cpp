/*
 * A dialog listing the tests of one part, found by its serial, or of a vehicle by its plate when
 * the serial gives no key. Everything is read once in the constructor from the given database, up
 * to kLimite records including removed ones. For each record the full record is loaded to pick its
 * key reading. A five-column read-only table is filled. A chart plots the numeric key readings of
 * the same test and row as the first listed test that has a number. The constructor builds the
 * widgets and then calls _ler, _preencher and _desenharGrafico, in that order.
 */
#include "reports/historico_peca.h"

#include "comum/all_texts.h"
#include "reports/historico_modelo.h"
#include "ui/grafico_evolucao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using historico::Conclusao;

namespace {

// A part is rarely tested more often; a vehicle's plate may be seen more.
constexpr int kLimite = 500;

QColor corDa(Conclusao c)
{
    // Every value other than approved and failed is grey.
    switch (c) {
    case Conclusao::aprovado:
        return QColor(0x10, 0x4D, 0x12);
    case Conclusao::reprovado:
        return QColor(0xD0, 0x18, 0x07);
    default:
        return QColor(0x70, 0x70, 0x70);
    }
}

} // namespace

bool DialogoHistoricoPeca::temPassado(const historico::ItemHistorico &i)
{
    // True when the record has either a serial key or a plate key, which is what _ler can search
    // by.
    return !historico::chaveSerial(i.serialNumber).isEmpty() || !historico::chavePlaca(i.placa).isEmpty();
}

DialogoHistoricoPeca::DialogoHistoricoPeca(QWidget *sobre, historico::BancoHistorico &banco, const QString &serialPeca,
                                           const QString &placa)
    : DialogoSobreposto(sobre, true)
{
    setObjectName(QStringLiteral("historicoPeca"));
    // The dialog deletes itself when closed, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    if (sobre)
        cobrir(sobre);

    auto *l = new QVBoxLayout(caixa());
    l->setContentsMargins(18, 10, 18, 18);
    auto *topo = new QHBoxLayout;
    // The serial wins when both are given. _ler makes the same choice, so the title names what was
    // searched.
    const bool porSerial = !historico::chaveSerial(serialPeca).isEmpty();
    m_titulo = new QLabel(porSerial ? tr_(QStringLiteral("historicopecatitulo")).arg(serialPeca.trimmed())
                                    : tr_(QStringLiteral("historicoveiculotitulo")).arg(placa.trimmed()),
                          caixa());
    m_titulo->setObjectName(QStringLiteral("tituloHistoricoPeca"));
    m_titulo->setStyleSheet(QStringLiteral("color:black;font-size:20px;"));
    topo->addWidget(m_titulo, 1);
    m_fechar = new QPushButton(QStringLiteral("✕"), caixa());
    m_fechar->setObjectName(QStringLiteral("fecharHistoricoPeca"));
    m_fechar->setFlat(true);
    m_fechar->setAutoDefault(false);
    m_fechar->setToolTip(tr_(QStringLiteral("fechar")));
    m_fechar->setAccessibleName(tr_(QStringLiteral("fechar")));
    m_fechar->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:4px 10px;color:#D01807;font-size:22px;"
                                           "font-weight:bold;}"));
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::reject);
    topo->addWidget(m_fechar);
    l->addLayout(topo);

    m_tabela = new QTableWidget(caixa());
    m_tabela->setObjectName(QStringLiteral("testesDaPeca"));
    // The table is announced with the dialog's title.
    m_tabela->setAccessibleName(m_titulo->text());
    m_tabela->setColumnCount(5);
    m_tabela->setHorizontalHeaderLabels({tr_(QStringLiteral("coldata")), tr_(QStringLiteral("colteste")),
                                         tr_(QStringLiteral("colconclusao")), tr_(QStringLiteral("colleitura")),
                                         tr_(QStringLiteral("colordem"))});
    m_tabela->verticalHeader()->hide();
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabela->horizontalHeader()->setStretchLastSection(true);
    m_tabela->setStyleSheet(QStringLiteral("QTableWidget{background:white;border:1px solid #DDDDDD;gridline-color:#EEEEEE;}"
                                           "QTableWidget::item:selected{background:#CFE3D4;color:black;}"
                                           "QHeaderView::section{background:#F0F4F1;color:black;border:none;"
                                           "border-bottom:1px solid #CCCCCC;padding:4px;}"));
    m_tabela->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->addWidget(m_tabela, 1);

    m_grafico = new GraficoEvolucao(caixa());
    l->addWidget(m_grafico);

    // Sized for the window it covers, as the list is.
    if (sobre) {
        const QSize s = sobre->size();
        // For a 1000×800 window, the table's minimum is 880 wide and max(120, 640/2-40) = 280
        // high, and the chart also gets 280.
        m_tabela->setMinimumSize(std::min(900, s.width() - 120), std::max(120, (s.height() - 160) / 2 - 40));
        m_grafico->setMinimumHeight(std::max(120, (s.height() - 160) / 2 - 40));
    }

    _ler(banco, serialPeca, placa);
    _preencher();
    _desenharGrafico();
}

void DialogoHistoricoPeca::_ler(historico::BancoHistorico &banco, const QString &serialPeca, const QString &placa)
{
    historico::FiltroHistorico f;
    // The plate is used whenever the serial gives no key, even if the plate is blank too.
    if (!historico::chaveSerial(serialPeca).isEmpty())
        f.serialPeca = serialPeca;
    else
        f.placa = placa;
    // A removed report's test still happened.
    f.removidos = historico::Removidos::incluir;
    f.limite = kLimite;
    // One extra lookup per listed record. When registro finds nothing, the reading stays empty and
    // shows "-".
    for (const historico::ItemHistorico &i : historico::buscar(banco, f)) {
        Teste t{i, std::nullopt};
        if (const auto r = historico::registro(banco, i.id))
            t.leitura = leituraChave::daLinhas(i.teste, r->linhas);
        m_testes << t;
    }
}

void DialogoHistoricoPeca::_preencher()
{
    m_tabela->setRowCount(int(m_testes.size()));
    // The same labels as the header, in the same order, are used for the spoken texts. Both lists
    // must change together.
    const QStringList cabecalho{tr_(QStringLiteral("coldata")), tr_(QStringLiteral("colteste")),
                                tr_(QStringLiteral("colconclusao")), tr_(QStringLiteral("colleitura")),
                                tr_(QStringLiteral("colordem"))};
    for (int i = 0; i < m_testes.size(); ++i) {
        const Teste &t = m_testes.at(i);
        QString conclusao = textosHistorico::conclusao(t.item.conclusao);
        if (t.item.removidoEm)
            conclusao += QStringLiteral(" (") + tr_(QStringLiteral("removidoem")).arg(textosHistorico::data(*t.item.removidoEm))
                + QLatin1Char(')');
        // The order must match the five columns. The reading column shows the row's item and
        // printed value together.
        const QStringList textos{
            textosHistorico::data(t.item.lidoEm),
            textosHistorico::teste(t.item.teste, t.item.titulo),
            conclusao,
            t.leitura ? t.leitura->item + QStringLiteral(": ") + t.leitura->lido : QStringLiteral("-"),
            t.item.ordemServico.trimmed().isEmpty() ? QStringLiteral("-") : t.item.ordemServico,
        };
        QStringList resumo;
        for (int c = 0; c < textos.size(); ++c)
            resumo << cabecalho.at(c) + QStringLiteral(": ") + textos.at(c);
        for (int c = 0; c < textos.size(); ++c) {
            auto *celula = new QTableWidgetItem(textos.at(c));
            // As in the main list, the first cell speaks the whole row and the others their
            // column's name and value.
            celula->setData(Qt::AccessibleTextRole,
                            c == 0 ? resumo.join(QStringLiteral(", ")) : cabecalho.at(c) + QStringLiteral(": ") + textos.at(c));
            celula->setData(Qt::AccessibleDescriptionRole, resumo.join(QStringLiteral(", ")));
            celula->setData(Qt::UserRole, t.item.id);
            // Column 2 is the verdict, coloured by corDa.
            if (c == 2)
                celula->setForeground(corDa(t.item.conclusao));
            m_tabela->setItem(i, c, celula);
        }
    }
    m_tabela->resizeColumnsToContents();
    // The table starts with a current row only when there is one.
    if (!m_testes.isEmpty())
        m_tabela->setCurrentCell(0, 0);
}

void DialogoHistoricoPeca::_desenharGrafico()
{
    // The newest test's key reading, through every test of that kind and
    // row that has a number.
    const Teste *modelo = nullptr;
    // The first listed test with a numeric key reading sets which test and row are charted.
    for (const Teste &t : std::as_const(m_testes))
        if (t.leitura && t.leitura->valor) {
            modelo = &t;
            break;
        }
    QList<GraficoEvolucao::Ponto> pontos;
    QString titulo = tr_(QStringLiteral("colleitura"));
    if (modelo) {
        titulo = textosHistorico::teste(modelo->item.teste, modelo->item.titulo) + QStringLiteral(" - ")
            + modelo->leitura->item;
        if (!modelo->leitura->unidade.isEmpty())
            titulo += QStringLiteral(" (") + modelo->leitura->unidade + QLatin1Char(')');
        // Only tests of the same kind whose key row has the same name, ignoring case, are plotted.
        // Other tests stay in the table but not in the chart.
        for (const Teste &t : std::as_const(m_testes))
            if (t.item.teste == modelo->item.teste && t.leitura && t.leitura->valor
                && t.leitura->item.compare(modelo->leitura->item, Qt::CaseInsensitive) == 0)
                pontos.append({t.item.lidoEm, *t.leitura->valor, corDa(t.item.conclusao)});
    }
    // The point list may be empty. The no-readings text is passed along with it in every case.
    m_grafico->definir(titulo, pontos, tr_(QStringLiteral("semleiturasgrafico")));
}
