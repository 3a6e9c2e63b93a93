/*
 * Turns what a test screen holds into report attachments. `graficoDe` copies a chart's series,
 * axis maxima, titles and colours into a GraficoRelatorio. `graficoDaTela` finds the screen's
 * BLineChart and gives nothing for an empty one. `selar` closes a RegistroLeituras and reports its
 * file name, digest and whether it was lost or complete.
 */
#include "screens_nox/framework/anexos_tela.h"

#include "comum/registro_leituras.h"
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/chart/b_line_chart_dados.h"

#include <QFileInfo>

namespace anexos_tela {

GraficoRelatorio graficoDe(const BLineChartDados &dados, const QStringList &nomes)
{
    GraficoRelatorio g;
    g.maximoEsquerdo = dados.maximoEsquerdo();
    g.maximoDireito = dados.maximoDireito();
    g.tituloEsquerdo = dados.tituloEsquerdo();
    g.tituloDireito = dados.tituloDireito();
    g.maximoX = BLineChartDados::xMaximo;
    // Series beyond `maximoSeries` are dropped.
    const int n = int(std::min<qsizetype>(dados.series().size(), BLineChartDados::maximoSeries));
    for (int i = 0; i < n; ++i) {
        SerieGraficoRelatorio s;
        // Only index 1 can be on the right axis, and only when the chart scales its second series.
        s.eixoDireito = dados.escalarSegundaSerie() && i == 1;
        s.nome = nomes.value(i);
        if (s.nome.isEmpty())
            s.nome = i == 0 ? g.tituloEsquerdo : i == 1 ? g.tituloDireito : QString();
        s.cor = BLineChartDados::corDaSerie(i);
        s.valores = dados.series().at(i);
        g.series.append(s);
    }
    return g;
}

std::optional<GraficoRelatorio> graficoDaTela(const QWidget &tela, const QStringList &nomes)
{
    // `findChild` searches the whole widget tree below the screen.
    const BLineChart *grafico = tela.findChild<BLineChart *>();
    if (!grafico)
        return std::nullopt;
    GraficoRelatorio g = graficoDe(grafico->dados(), nomes);
    if (g.vazio())
        return std::nullopt;
    return g;
}

RegistroDoRelatorio selar(RegistroLeituras &registro)
{
    registro.fechar();
    RegistroDoRelatorio r;
    // A lost log carries its name but no digest.
    if (registro.perdido()) {
        // Named, so the report says which log was lost rather than that
        // there was none.
        r.nomeArquivo = QFileInfo(registro.caminho()).fileName();
        r.completo = false;
        r.perdido = true;
        return r;
    }
    const QString sha = registro.sha256();
    // With no digest the record stays default: no name, no digest.
    if (sha.isEmpty())
        return r;
    r.nomeArquivo = QFileInfo(registro.caminho()).fileName();
    r.sha256 = sha;
    // The log's `ativo()` state at sealing sets `completo`.
    r.completo = registro.ativo();
    return r;
}

} // namespace anexos_tela
