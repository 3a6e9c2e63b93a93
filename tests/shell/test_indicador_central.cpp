// The central history's state in the status bars (a test screen's and the
// menu's): synchronised, "N waiting" or unreachable with the reason, a short
// label with a tooltip and a name for screen readers, fitted in the bar;
// hidden without a server. A test in progress is never disturbed: no dialog,
// no focus moved, however often the state changes.
#include "casa_temporaria.h"
#include "menu_teste.h"

#include "barras/class_appbar.h"
#include "barras/custom_bottom_app_bar.h"
#include "barras/indicador_central.h"
#include "reports/historico_relatorio.h"

#include <QAccessible>

using historico::EstadoCentral;

namespace {

QString nomeAcessivel(QWidget *w)
{
    QAccessibleInterface *a = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return a ? a->text(QAccessible::Name) : QString();
}
QString descricaoAcessivel(QWidget *w)
{
    QAccessibleInterface *a = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return a ? a->text(QAccessible::Description) : QString();
}

// A catalogue text with the case's value where it takes one.
QString texto(const char *chave, const QString &arg)
{
    const QString t = tr_(QString::fromLatin1(chave));
    return t.contains(QLatin1String("%1")) ? t.arg(arg) : t;
}

// Every window or dialog shown while it lives.
class JanelasMostradas : public QObject {
public:
    JanelasMostradas() { qApp->installEventFilter(this); }
    ~JanelasMostradas() override { qApp->removeEventFilter(this); }
    int vezes = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()
            && (static_cast<QWidget *>(o)->isWindow() || qobject_cast<QDialog *>(o)))
            ++vezes;
        return false;
    }
};

class IndicadorNaBarra : public MenuTeste {
protected:
    void SetUp() override
    {
        MenuTeste::SetUp();
        janela->resize(800, 600);
        tela = new TelaSimples(menu->sessao(), OpcoesTelaTeste{});
        menu->abrirTela(tela);
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        QCoreApplication::processEvents();
        foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
    }
    void TearDown() override
    {
        MenuTeste::TearDown();
        delete historicoRelatorio::historico();
    }
    static void estado(EstadoCentral e, int aguardando = 0, const QString &motivo = QString())
    {
        emit historicoRelatorio::historico()->estadoCentral(e, aguardando, motivo);
        QCoreApplication::processEvents();
    }
    IndicadorCentral *daTela() const { return tela->barraStatus()->indicadorCentral(); }
    IndicadorCentral *doMenu() const
    {
        for (IndicadorCentral *i : menu->findChildren<IndicadorCentral *>())
            if (!tela->isAncestorOf(i))
                return i;
        return nullptr;
    }
    // Nothing moved under the technician's hands.
    void semPerturbacao(const JanelasMostradas &janelas) const
    {
        EXPECT_EQ(QApplication::focusWidget(), foco);
        EXPECT_EQ(QApplication::activeWindow(), janela.get());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(janelas.vezes, 0);
        EXPECT_TRUE(dialogosAbertos().isEmpty());
    }

    CasaTemporaria casa; // the history the bars listen to lives under it
    TelaSimples *tela = nullptr;
    QWidget *foco = nullptr;
};

struct CasoEstado {
    const char *nome;
    EstadoCentral estado;
    int aguardando;
    const char *motivo;
    const char *chaveRotulo; // empty: hidden
    const char *chaveDica;
    QString arg;             // what both texts take
};
void PrintTo(const CasoEstado &c, std::ostream *os) { *os << c.nome; }

class EstadoNaBarra : public IndicadorNaBarra, public ::testing::WithParamInterface<CasoEstado> {};

} // namespace

TEST_P(EstadoNaBarra, ShownInBothBarsNamedAndFittedWithoutDisturbingTheTest)
{
    const CasoEstado &c = GetParam();
    // From another state, so each case is a change.
    estado(c.estado == EstadoCentral::sincronizado ? EstadoCentral::aguardando : EstadoCentral::sincronizado, 7);
    JanelasMostradas janelas;
    estado(c.estado, c.aguardando, QString::fromUtf8(c.motivo));
    for (IndicadorCentral *i : {daTela(), doMenu()}) {
        ASSERT_NE(i, nullptr);
        if (!*c.chaveRotulo) {
            EXPECT_TRUE(i->isHidden());
            continue;
        }
        const QString rotulo = texto(c.chaveRotulo, c.arg);
        const QString dica = texto(c.chaveDica, c.arg);
        EXPECT_FALSE(i->isHidden());
        EXPECT_EQ(i->text(), rotulo);
        EXPECT_EQ(i->toolTip(), dica);
        EXPECT_EQ(nomeAcessivel(i), rotulo);
        EXPECT_EQ(descricaoAcessivel(i), dica);
        EXPECT_EQ(i->focusPolicy(), Qt::NoFocus);
    }
    semPerturbacao(janelas);
    if (!tela->isVisible())
        return;
    // The test screen's bar fits it at 800 pixels: wholly inside the bar.
    CustomBottomAppBar *barra = tela->barraStatus();
    EXPECT_LE(barra->larguraNecessaria(barra->fonteAtual(), barra->pontosLinhasPequenas()), barra->width());
    if (*c.chaveRotulo) {
        const QRect r(daTela()->mapTo(barra, QPoint(0, 0)), daTela()->size());
        EXPECT_TRUE(barra->rect().contains(r)) << r.x() << "+" << r.width() << " in " << barra->width();
        EXPECT_GE(daTela()->width(), daTela()->fontMetrics().horizontalAdvance(daTela()->text()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Estados, EstadoNaBarra,
    ::testing::Values(
        CasoEstado{"desligado", EstadoCentral::desligado, 0, "", "", "", QString()},
        CasoEstado{"sincronizado", EstadoCentral::sincronizado, 0, "", "centralsincronizado",
                   "dicacentralsincronizado", QString()},
        CasoEstado{"aguardando3", EstadoCentral::aguardando, 3, "", "centralaguardando", "dicacentralaguardando",
                   QStringLiteral("3")},
        CasoEstado{"aguardando12500", EstadoCentral::aguardando, 12500, "", "centralaguardando",
                   "dicacentralaguardando", QStringLiteral("12500")},
        CasoEstado{"inacessivel", EstadoCentral::inacessivel, 0,
                   "connection to server at \"10.0.0.5\", port 5432 failed: timeout expired", "centralinacessivel",
                   "dicacentralinacessivel",
                   QStringLiteral("connection to server at \"10.0.0.5\", port 5432 failed: timeout expired")}),
    [](const auto &info) { return std::string(info.param.nome); });

// Outages come and go while a test runs, the history trying again and again:
// the bar follows, the technician's focus and window stay, nothing opens.
TEST_F(IndicadorNaBarra, OutagesComeAndGoWithoutADialogOrAFocusChange)
{
    JanelasMostradas janelas;
    estado(EstadoCentral::sincronizado);
    for (int i = 0; i < 30; ++i)
        estado(EstadoCentral::inacessivel, 0, QStringLiteral("could not connect: Network is unreachable"));
    EXPECT_EQ(daTela()->toolTip(),
              tr_(QStringLiteral("dicacentralinacessivel")).arg(QStringLiteral("could not connect: Network is unreachable")));
    estado(EstadoCentral::aguardando, 4);
    estado(EstadoCentral::inacessivel, 0, QStringLiteral("server closed the connection unexpectedly"));
    EXPECT_EQ(daTela()->text(), tr_(QStringLiteral("centralinacessivel")));
    EXPECT_TRUE(daTela()->toolTip().contains(QStringLiteral("server closed the connection unexpectedly")));
    if (const QString destino = qEnvironmentVariable("OMBRELUX_CAPTURA"); !destino.isEmpty())
        tela->barraStatus()->grab().save(destino + QStringLiteral("/barra_central.png"));
    estado(EstadoCentral::sincronizado);
    EXPECT_EQ(daTela()->text(), tr_(QStringLiteral("centralsincronizado")));
    EXPECT_EQ(doMenu()->text(), tr_(QStringLiteral("centralsincronizado")));
    semPerturbacao(janelas);

    // A screen opened later shows the state in force at once.
    tela->appbar()->voltar();
    QCoreApplication::processEvents();
    auto *outra = new TelaSimples(menu->sessao(), OpcoesTelaTeste{});
    menu->abrirTela(outra);
    EXPECT_EQ(outra->barraStatus()->indicadorCentral()->text(), tr_(QStringLiteral("centralsincronizado")));
    EXPECT_FALSE(outra->barraStatus()->indicadorCentral()->isHidden());
}
