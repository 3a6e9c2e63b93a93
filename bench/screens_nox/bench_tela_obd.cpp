// The cost of one redraw of the OBD reading screen with its list shown and
// 38 parameters in it (1280x720), against the link's 50 ms read period:
//   - Chunk: one received page as the link delivers it (reassembly, _typeData
//     over the page, the redraw that sets the changed entries' texts);
//   - ChunkEPintura: the same plus a synchronous paint of the whole screen.
#include "screens_nox/obd/container_de_falhas_eobd.h"
#include "screens_nox/obd/tela_leitura_falhas.h"

#include "comum/all_texts.h"

#include <QApplication>
#include <QElapsedTimer>
#include "bench_tela_comum.h"
#include "quadros.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray quadroObd(const QByteArray &pagina)
{
    return quadroRecebido(0x0007, pagina);
}

// The twelve vehicle pages as the good scenario sends them (38 parameters:
// the atmospheric pressure and the outside temperature not available), the
// engine speed moving so that every round changes something.
QList<QByteArray> paginas(int k)
{
    const int rpm = 1400 + (k * 13) % 200;
    QList<QByteArray> r;
    for (const char *hex : {"0BD0012C03700096", "0BD12D460018", "0BD201360127", "0BD3005A0708",
                            "0BD4005AAA020131", "0BD5551ERPMM001BFFFF", "0BD6FFFF00020001", "0BD7005F00160004",
                            "0BD80334008C53", "0BD90046002300FF", "0BDAAA0C03002D", "0BDB067201A413EC007D0062"}) {
        QString h = QString::fromLatin1(hex);
        h.replace(QLatin1String("RPMM"), QStringLiteral("%1").arg(rpm, 4, 16, QLatin1Char('0')));
        r << quadroObd(QByteArray::fromHex(h.toLatin1()));
    }
    return r;
}

struct Cenario : CenarioTela<TelaLeituraFalhas> {
    Cenario()
    {
        for (int k = 0; k < 16; ++k)
            quadros << paginas(k);
        // Connected, the selector closed without a choice (the equipment then
        // streams nothing), the list shown with every entry in and settled.
        link.searchEquip();
        while (link.buscandoEquip() || !tela.seletor())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        tela.alerta()->close();
        tela.seletor()->acionarBotaoInferior();
        tela._botaoListaObd();
        for (const QByteArray &q : quadros.mid(0, 24))
            tela._callbackdado(q);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QStringList nomes;
        for (const auto &e : tela.valores().valoresObd())
            nomes << QString::fromLatin1(nomeEnum(e.first));
        if (tela.lista()->entradas().size() != 38)
            qFatal("the list holds %d entries: %s", int(nomes.size()), qPrintable(nomes.join(' ')));
    }
};

const bool chunksRegistrados = registrarChunks<Cenario>();

} // namespace

int main(int argc, char **argv)
{
    return rodarBenchmarks(argc, argv, apagarCenario<Cenario>);
}
