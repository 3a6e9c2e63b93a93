// The NOx probe screen alone in a frameless window at the top-left corner of
// the display, on the simulated equipment, driven to one state:
//   busca      the probe search dialog
//   leitura    a reading in progress (real 1 s countdown)
//   final      the reading finished (countdown run fast)
//   formulario the report form open over the finished reading
//   relatorio  the report written (its path on standard error)
// Options: --cenario <name> --tamanho WxH --estado <state> --captura <png>
//          (takes `import -window root` once the state is reached, then quits)
//          --segundos N (stream for N s after the screen opened, then print the
//          process's CPU time over that span and quit).
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/nova_telaTesteSonda/tela_teste_sonda.h"

#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "link/ad_serial_com.h"
#include "reports/form_relatorio.h"
#include "simulador/fabrica_simulador.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <sys/resource.h>

namespace {

double cpuSegundos()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_utime.tv_sec + r.ru_utime.tv_usec / 1e6 + r.ru_stime.tv_sec + r.ru_stime.tv_usec / 1e6;
}

void dizer(const QString &s)
{
    std::fprintf(stderr, "%s\n", qPrintable(s));
    std::fflush(stderr);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{"cenario", "scenario", "nome", "bom"},
                  {"tamanho", "window size", "WxH", "1280x720"},
                  {"estado", "state", "estado", "leitura"},
                  {"captura", "screenshot file", "png"},
                  {"segundos", "stream this long, then print CPU time", "n", "0"},
                  {"lingua", "language", "codigo", "ptbr"}});
    p.process(app);

    Configuracoes::initializeMainAddr();
    AllTexts::setLanguage(p.value("lingua"));
    const QSize tamanho = Configuracoes::tamanhoDeTexto(p.value("tamanho"));
    const QString estado = p.value("estado");
    const QString captura = p.value("captura");
    const int segundos = p.value("segundos").toInt();

    QWidget janela(nullptr, Qt::FramelessWindowHint);
    janela.setGeometry(0, 0, tamanho.width(), tamanho.height());
    auto *layout = new QVBoxLayout(&janela);
    layout->setContentsMargins(0, 0, 0, 0);
    janela.show();

    ADSerialCom link([](const QByteArray &) {}, [](bool) {}, criarFabricaComSimulador(p.value("cenario"), nullptr));
    TelaTesteSonda *tela = nullptr;
    QElapsedTimer desdeAbertura;
    double cpuNaAbertura = 0;
    bool alcancado = false;
    int fase = 0; // 0 dialogs, 1 reading, 2 finished, 3 form, 4 report

    auto terminar = [&] {
        if (!captura.isEmpty()) {
            QProcess::execute("import", {"-window", "root", captura});
            dizer("captura: " + captura);
        }
        if (segundos <= 0)
            QTimer::singleShot(0, &app, &QApplication::quit);
    };
    auto chegou = [&] {
        if (alcancado)
            return;
        alcancado = true;
        // Let the last transition and progress animation settle first.
        QTimer::singleShot(1200, &app, terminar);
    };

    QTimer passo;
    passo.setInterval(100);
    QObject::connect(&passo, &QTimer::timeout, [&] {
        if (!tela)
            return;
        if (segundos > 0 && desdeAbertura.elapsed() >= segundos * 1000) {
            const double cpu = cpuSegundos() - cpuNaAbertura;
            const double parede = desdeAbertura.elapsed() / 1000.0;
            dizer(QString("cpu %1 s em %2 s de parede: %3 %").arg(cpu, 0, 'f', 2).arg(parede, 0, 'f', 2)
                      .arg(100.0 * cpu / parede, 0, 'f', 1));
            app.quit();
            return;
        }
        if (estado == "busca") {
            if (tela->dialogoBusca() && tela->dialogoBusca()->isVisible() && desdeAbertura.elapsed() > 1500)
                chegou();
            return;
        }
        if (fase == 0) {
            if (tela->dialogoEspera()) {
                tela->dialogoEspera()->accept();
                fase = 1;
            }
            return;
        }
        if (fase == 1 && !tela->timer()->rodando && tela->dados().noxSeries.size() >= 101) {
            tela->painelVeredito()->botao()->click();
            fase = 2;
            return;
        }
        if (fase == 2) {
            if (estado == "leitura") {
                if (tela->restante() <= 80)
                    chegou();
                return;
            }
            // The rest of the countdown, fast.
            for (int i = 0; i < 10 && tela->timer()->rodando; ++i)
                tela->timer()->tickParaTestes();
            if (tela->timer()->finalizado && tela->dados().noxSeries.size() >= 101) {
                if (estado == "final")
                    chegou();
                else
                    fase = 3;
            }
            return;
        }
        if (fase == 3) {
            QObject::connect(tela, &TelaTesteSonda::relatorioAberto, [&](FormRelatorio *form) {
                form->campo("nomeCliente")->setText("Transportes Serra Azul");
                form->campo("nomeTecnico")->setText("Ana Souza");
                form->campo("ordemServico")->setText("OS-2291");
                if (form->campo("serialEquipamento")->text().isEmpty())
                    form->campo("serialEquipamento")->setText("100");
                if (estado == "formulario") {
                    chegou();
                    return;
                }
                form->botaoProximo()->click();
                form->campo("partNumber")->setText("A 000 153 28 28");
                form->campo("serialNumber")->setText("NX-48213");
                form->botaoProximo()->click();
                form->caixaAvaria(0)->setChecked(true);
                form->botaoProximo()->click();
                form->botaoProximo()->click();
                QObject::connect(form, &FormRelatorio::relatorioGerado, [&](const QString &caminho) {
                    dizer("relatorio: " + caminho);
                    chegou();
                });
                QObject::connect(form, &FormRelatorio::relatorioFalhou, [&](const QString &erro) {
                    dizer("falhou: " + erro);
                    app.exit(1);
                });
                form->botaoProximo()->click();
            });
            QDir().mkpath(QDir::homePath() + "/TalvoranRel/RelatoriosNOx");
            tela->painelVeredito()->botao()->click();
            fase = 4;
        }
    });

    link.definirCallbackConexao([&](bool conectado) {
        if (!conectado || tela)
            return;
        // As on the menu: reception runs, the user opens the test a moment later.
        link.periodicTimerEvent();
        QTimer::singleShot(1200, &app, [&] {
            tela = new TelaTesteSonda(link, [&] {
                if (link.isConected())
                    link.tryToDisconect();
                else
                    link.searchEquip();
            });
            layout->addWidget(tela);
            desdeAbertura.start();
            cpuNaAbertura = cpuSegundos();
            passo.start();
        });
    });
    link.searchEquip();
    return app.exec();
}
