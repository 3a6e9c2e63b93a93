#include "shell/inicializacao.h"

#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "comum/log.h"
#include "comum/tema.h"
#include "link/ad_serial_com.h"
#include "reports/historico_relatorio.h"
#include "reports/relatorio_teste.h"
#include "shell/janela_principal.h"
#include "shell/splash.h"
#include "shell/tela_menu_principal.h"
#include "barras/class_restart.h"
#include "plataforma/plataforma.h"
#include "plataforma/programa_escala.h"
#include "simulador/fabrica_simulador.h"
#include "ui/custom_alert_dialog.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QScreen>
#include <QStackedLayout>
#include <QStyleFactory>
#include <QTimer>
#include <stdexcept>
#include <cstdio>
#include <utility>

using ombrelux::logar;

namespace inicializacao {

Opcoes lerOpcoes(const QStringList &argumentos)
{
    Opcoes o;
    for (const QString &a : argumentos) {
        if (a == QLatin1String("--simulador")) {
            o.simulador = true;
        } else if (a.startsWith(QLatin1String("--simulador="))) {
            o.simulador = true;
            o.cenario = a.mid(int(qstrlen("--simulador=")));
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.ajuda = true;
        } else if (a.startsWith(QLatin1String("-"))) {
            o.erro = QStringLiteral("opção desconhecida: %1").arg(a);
        }
    }
    return o;
}

QString textoAjuda()
{
    return QStringLiteral(
        "uso: ombrelux [--simulador[=CENARIO]]\n"
        "  --simulador            lista o equipamento simulado (\"SIMULADOR\") antes das portas seriais\n"
        "  --simulador=CENARIO    idem, com o cenário escolhido\n");
}

bool resolucaoNaoSuportada(const QSize &tela)
{
    return tela == QSize(800, 600) || tela == QSize(1152, 864) || tela == QSize(1280, 800);
}

namespace {

void aplicarTema(QApplication &app)
{
    // A light theme seeded by the general colour, like the rest of the maker's tools.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QColor geral = QColor::fromRgba(globlalParametros::corGeral());
    const QColor subtom = QColor::fromRgba(globlalParametros::corGeralsubtom());
    QPalette p = app.palette();
    p.setColor(QPalette::Window, QColor(0xF4, 0xF7, 0xF5));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Button, QColor(0xE8, 0xF1, 0xEB));
    p.setColor(QPalette::Highlight, subtom);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, geral);
    app.setPalette(p);
}

// The screen area a window may take (empty without a screen).
QSize areaDisponivel()
{
    QScreen *tela = QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry().size() : QSize();
}

void mostrarCentrada(QWidget &janela, const QSizeF &tamanho)
{
    // A hand-edited size never takes the window off the screen, nor asks for
    // a window bigger than the screen can show.
    const QSize s = Configuracoes::limitarTamanho(tamanho.toSize(), areaDisponivel());
    janela.resize(s);
    if (QScreen *tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        janela.move(area.center() - QPoint(s.width() / 2, s.height() / 2));
    }
    janela.show();
    janela.activateWindow();
    janela.raise();
    janela.setFixedSize(s);
}

} // namespace

int executar(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ombrelux"));

    const Opcoes opcoes = lerOpcoes(app.arguments().mid(1));
    if (opcoes.ajuda) {
        std::fputs(qPrintable(textoAjuda()), stdout);
        return 0;
    }
    if (!opcoes.erro.isEmpty()) {
        std::fprintf(stderr, "%s\n%s", qPrintable(opcoes.erro), qPrintable(textoAjuda()));
        return 2;
    }

    if (resolucaoNaoSuportada(plataforma::tamanhoTelaPrimaria())) {
        plataforma::caixaErro(
            QStringLiteral("Esta resolução não é suportada, troque nas configurações do seu dispositivo."),
            QStringLiteral("Erro de Resolução"));
        return 0;
    }

    // Log-out, shutdown or a service manager ending the run: the display
    // scale goes back as on a confirmed close, then Qt ends in order (the menu
    // tells the equipment on its way out). Installed before the scale changes.
    plataforma::aoEncerramentoPeloSistema([] {
        static bool encerrando = false;
        if (std::exchange(encerrando, true))
            return;
        classRestart::restaurarEscala();
        classRestart::encerrarProcesso(0);
    });
    ProgramaEscala::processRun();
    Configuracoes::initializeMainAddr();
    Configuracoes::loadData();
    FlavorConfig::definir(tipoApk::producao);

    // Application root.
    QDir().mkpath(plataforma::pastaRelatorios());
    plataforma::manterTelaAcesa(true);
    aplicarTema(app);

    if (opcoes.simulador)
        classRestart::argumentosMantidos = {opcoes.cenario.isEmpty() ? QStringLiteral("--simulador")
                                                                      : QStringLiteral("--simulador=") + opcoes.cenario};

    // Where the link looks for the equipment.
    std::shared_ptr<FabricaPortas> fabrica;
    try {
        fabrica = opcoes.simulador ? criarFabricaComSimulador(opcoes.cenario.isEmpty() ? cenarioPadraoSimulador()
                                                                                      : opcoes.cenario)
                                   : fabricaPortasPadrao();
    } catch (const std::invalid_argument &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }

    // Home page.
    JanelaPrincipal janela;
    janela.setWindowTitle(QStringLiteral("MENU"));
    Configuracoes::redimensionarJanela = [&janela](int l, int a) {
        janela.setFixedSize(Configuracoes::limitarTamanho(QSize(l, a), areaDisponivel()));
    };
    mostrarCentrada(janela, Configuracoes::getResolucaoDisplaySize());
    Configuracoes::loadData();
    AllTexts::setLanguage(Configuracoes::getLingua());
    janela.setImpedirFechamento(true);
    Configuracoes::setWindowsSize(Configuracoes::getResolucao());
    // The test history starts with the window: its thread opens the
    // database and indexes the reports already in the folder (all of them at
    // the first start with a history) while the splash shows. Its alerts
    // (cannot be written, rebuilt) come from the history itself, once.
    QTimer::singleShot(0, &janela, [] { historicoRelatorio::historico(); });
    // The first-run report is written while the splash shows.
    // A key store that cannot be written leaves no report possible: the
    // technician hears it at the start, not after filling a form.
    QTimer::singleShot(0, &janela, [&janela] {
        GeradorRelatorioTeste::verificarEExecutar(Relatorio::escritorPadrao(), ArmazenamentoSeguro::padrao(), {},
                                                  [&janela](const QString &motivo) {
                                                      CustomAlertDialog::show(&janela, false,
                                                                              CustomAlertDialog::iconeErro(),
                                                                              tr_(QStringLiteral("armazenamentonaograva"))
                                                                                  + motivo,
                                                                              tr_(QStringLiteral("relatorios")));
                                                  });
    });

    janela.definirTelaBase(new Splash([&janela, fabrica] {
        auto *menu = new Telamenuprincipal(fabrica);
        janela.aoPedirFechamento = [menu] { menu->onWindowClose(); };
        janela.definirTelaBase(menu);
    }));

    const int codigo = app.exec();
    plataforma::manterTelaAcesa(false);
    return codigo;
}

} // namespace inicializacao
