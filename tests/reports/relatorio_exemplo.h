/*
 * Builds the inputs of Relatorio::gerarRelatorio as a test would: a fixed evaluation table,
 * example form data and generated photographs. gerar writes the report under the given name in the
 * report folder and reads back the text of pages 1 to 3 with pdftotext; depoisDe then picks a
 * label's value out of that text. Every helper expects an AmbienteRelatorios alive, for the store,
 * the folder and the tr_ texts.
 */
#pragma once
// A report as a test makes it: an evaluation like the NOx screen's, filled-in
// form data, photographs, and the written file's pages as text.
#include "ambiente_relatorios.h"
#include "reports/relatorio.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace relatorioExemplo {

// A test's evaluation as the NOx screen would give it: header row first.
class TabelaNOx : public IReportTable {
public:
    // One header row, then one approved row and one rejected row, so the table shows both
    // outcomes.
    TabelaRelatorio gerarTabela() const override
    {
        return {{tr_("parametros"), tr_("valorlido"), tr_("valoresperado"), tr_("aprovacao")},
                {"NOx", "120", "0 - 1500", tr_("aprovado")},
                {"Aquecedor", "OFF", "ON", tr_("reprovado")}};
    }
    QString conclusion() const override { return QStringLiteral("Sonda reprovada: aquecedor não responde."); }
};

inline DadosForm dadosExemplo()
{
    DadosForm d;
    d.nomeCliente = QStringLiteral("João Câmara");
    d.nomeTecnico = QStringLiteral("Inês Peçanha");
    d.ordemServico = QStringLiteral("OS-4521");
    d.serialEquipamento = QStringLiteral("100D");
    // semAvarias is left empty while other damages are filled, giving a report that lists damages.
    d.semAvarias = QString();
    d.danosFisicos = QStringLiteral("Danos físicos");
    d.conectorQuebrado = QStringLiteral("Conector quebrado");
    d.outrasAvarias = QStringLiteral("Rosca espanada");
    d.partNumber = QStringLiteral("PN-778");
    d.serialNumber = QStringLiteral("SN-99");
    return d;
}

inline QString fotoDeTeste(const QString &pasta, const QString &nome, QSize tamanho, const char *formato = "JPG")
{
    // For GIF, a PNG named nome plus ".png" is written first and then converted by the external
    // convert program; the GIF path is returned whether or not the conversion worked.
    if (QByteArray(formato) == "GIF") {
        // Qt reads GIF but cannot write it.
        const QString png = fotoDeTeste(pasta, nome + QStringLiteral(".png"), tamanho, "PNG");
        const QString caminho = pasta + QLatin1Char('/') + nome;
        executar(QStringLiteral("convert"), {png, caminho});
        return caminho;
    }
    QImage img(tamanho, QImage::Format_RGB32);
    QPainter p(&img);
    // A diagonal gradient from dark blue to yellow, so the picture is not one flat colour.
    QLinearGradient g(0, 0, tamanho.width(), tamanho.height());
    g.setColorAt(0, Qt::darkBlue);
    g.setColorAt(1, Qt::yellow);
    p.fillRect(img.rect(), g);
    p.end();
    const QString caminho = pasta + QLatin1Char('/') + nome;
    // The format is passed explicitly, so the extension in nome does not decide the encoding.
    img.save(caminho, formato);
    return caminho;
}

// The generation result plus the text of the first three pages; the page texts stay empty when
// r.ok is false.
struct Gerado {
    ResultadoRelatorio r;
    QString p1, p2, p3;
};

inline Gerado gerar(const AmbienteRelatorios &amb, const QString &nome, const DadosForm &d, const QStringList &fotos = {},
             const IReportTable &tabela = TabelaNOx(), const AnexosRelatorio &anexos = {})
{
    ReportDataValidacao form;
    form.fotos = fotos;
    form.anexos = anexos;
    Gerado g;
    // A fresh Relatorio each call; the target path is nome inside the environment's report folder.
    g.r = Relatorio().gerarRelatorio(QStringLiteral("Teste de sonda NOx em bancada"), d, tabela, form,
                                     RelatorioUtils::caminhoNaPasta(nome), amb.store());
    if (g.r.ok) {
        g.p1 = textoPagina(g.r.caminho, 1);
        g.p2 = textoPagina(g.r.caminho, 2);
        g.p3 = textoPagina(g.r.caminho, 3);
    }
    return g;
}

// The value printed after a label on page 1 (same line, -layout output).
inline QString depoisDe(const QString &pagina, const QString &rotulo)
{
    // The first line containing the label wins: in "Cliente:     João Câmara", the label
    // "Cliente:" gives "João Câmara".
    for (const QString &linha : pagina.split(QLatin1Char('\n'))) {
        const int i = linha.indexOf(rotulo);
        if (i >= 0)
            return linha.mid(i + rotulo.size()).trimmed();
    }
    // A visible marker, so a missing label fails the comparison with a readable value.
    return QStringLiteral("<sem rótulo>");
}

} // namespace relatorioExemplo
using namespace relatorioExemplo;
