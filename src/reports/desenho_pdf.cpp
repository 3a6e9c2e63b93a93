#include "reports/desenho_pdf.h"

#include "reports/evidencia_pdf.h"
#include "reports/grafico_pdf.h"
#include "reports/pagina1_pdf.h"
#include "reports/pagina_pdf.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QPdfWriter>
#include <functional>

namespace {
constexpr double kCaixaFoto = 200;
constexpr double kMargemFoto = 5;
// A photograph needs no more pixels than its box at 300 dpi.
constexpr int kPixelsFoto = int(kCaixaFoto * 300 / 72.0 + 0.5);
} // namespace

std::optional<QImage> DocumentoPdf::carregarFoto(const QString &caminho)
{
    QImageReader leitor(caminho);
    leitor.setAutoTransform(true);
    // Decoding straight at the reduced size (JPEG can) keeps a 12-megapixel
    // photograph from costing its full size in time and memory.
    const QSize original = leitor.size();
    if (original.isValid() && (original.width() > kPixelsFoto || original.height() > kPixelsFoto))
        leitor.setScaledSize(original.scaled(kPixelsFoto, kPixelsFoto, Qt::KeepAspectRatio));
    QImage img = leitor.read();
    if (img.isNull())
        return std::nullopt;
    if (img.width() > kPixelsFoto || img.height() > kPixelsFoto)
        img = img.scaled(kPixelsFoto, kPixelsFoto, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return img;
}

bool DocumentoPdf::carregar(QString *erro)
{
    m_fotos.clear();
    for (const QString &caminho : m_c.fotos)
        m_fotos.append(carregarFoto(caminho));
    m_logotipo = pagina1Pdf::carregarLogotipo(m_c.dados.oficina.logotipo);
    QImageReader leitor(m_c.marcaDagua);
    m_marca = leitor.read();
    if (m_marca.isNull()) {
        *erro = QStringLiteral("não foi possível ler a marca d'água ") + m_c.marcaDagua + QStringLiteral(": ")
            + leitor.errorString();
        return false;
    }
    return true;
}

namespace {

using namespace paginaPdf;

// Page 2 and, for a table longer than a page, the pages after it: the
// test's title, its table (going on over the next page with its header
// repeated), the reading's chart (when the screen drew one), the conclusion,
// and the evidence block at the foot of the last. Without a chart, and with
// a table that fits, the spacing is the page's usual one. Returns the number
// of the last page drawn.
int pagina2(Pagina &pg, QPainter &p, QPdfWriter &escritor, const ConteudoPdf &c, const QImage &marca)
{
    const double w = pg.largura();
    const double fundo = pg.conteudo().bottom();
    int pagina = 2;
    pg.moldura(marca);
    const bool comGrafico = c.grafico.has_value();
    QList<Elemento> e;
    e << pg.gap(30) << pg.bloco(c.texto("dadoscolhidos"), pg.fonte(36, true), Qt::AlignHCenter) << pg.gap(10)
      << pg.bloco(c.titulo, pg.fonte(20, true), Qt::AlignHCenter) << pg.gap(comGrafico ? 24 : 70);
    double y = pg.conteudo().top();
    for (const Elemento &x : e) {
        x.desenhar(y);
        y += x.altura;
    }
    // A page that goes on keeps its label clear.
    const double limite = fundo - pg.alturaRotuloPagina() - 6;
    const auto novaPagina = [&] {
        pg.rotuloPagina(pagina);
        escritor.newPage();
        ++pagina;
        pg.moldura(marca);
        return pg.conteudo().top();
    };

    const QString textoParametros = c.texto("parametros");
    const int colunas = Pagina::colunasTabela(c.tabela);
    const bool comCabecalho = !c.tabela.isEmpty() && Pagina::ehCabecalho(c.tabela.first(), textoParametros);
    for (qsizetype i = 0; i < c.tabela.size(); ++i) {
        const QStringList &linha = c.tabela[i];
        const double h = pg.alturaLinhaTabela(linha, colunas, textoParametros);
        if (i > 0 && y + h > limite) {
            y = novaPagina();
            if (comCabecalho) {
                const double hc = pg.alturaLinhaTabela(c.tabela.first(), colunas, textoParametros);
                pg.linhaTabela(c.tabela.first(), colunas, textoParametros, y, hc);
                y += hc;
            }
        }
        pg.linhaTabela(linha, colunas, textoParametros, y, h);
        y += h;
    }
    if (!c.notaTabela.isEmpty()) {
        // What the table leaves out, right under it.
        const Elemento nota = pg.bloco(c.notaTabela, pg.fonte(12, false), Qt::AlignLeft);
        if (y + 6 + nota.altura > limite)
            y = novaPagina() - 6;
        nota.desenhar(y + 6);
        y += 6 + nota.altura;
    }

    // The conclusion under its heading; `antes` is the space above it.
    const auto blocoConclusao = [&](QList<Elemento> antes) {
        antes << pg.bloco(c.texto("conclusao"), pg.fonte(18, true), Qt::AlignLeft) << pg.gap(8)
              << pg.bloco(c.conclusao, pg.fonte(16, false), Qt::AlignLeft) << pg.espaco(10);
        return antes;
    };
    const auto altura = [](const QList<Elemento> &elementos) {
        double h = 0;
        for (const Elemento &x : elementos)
            h += x.altura;
        return h;
    };
    QList<Elemento> conclusao = comGrafico ? blocoConclusao({pg.gap(20)}) : blocoConclusao({pg.gap(45), pg.gap(45)});
    double alturaConclusao = altura(conclusao);

    const QStringList evidencia = evidencia_pdf::linhas(c.evidencia, [&c](const QString &k) { return c.texto(k); });
    const double alturaEvidencia = evidencia_pdf::altura(evidencia, pg.fonte(8, false), &escritor, kK, w);
    const double topoEvidencia = fundo - pg.alturaRotuloPagina() - 6 - alturaEvidencia;

    if (comGrafico) {
        // The chart takes what the table, the conclusion and the evidence
        // leave, within bounds; too little room and it goes to the next page.
        const double espacoGrafico = 16;
        const double minimo = 110;
        if (topoEvidencia - 8 - y - espacoGrafico - alturaConclusao < minimo)
            y = novaPagina();
        const double alturaGrafico = std::min(topoEvidencia - 8 - y - espacoGrafico - alturaConclusao, 280.0);
        desenharGraficoPdf(p, kK, QRectF(pg.conteudo().left(), y + espacoGrafico, w, alturaGrafico), *c.grafico,
                           pg.fonte(8, false), c.texto("tempografico"));
        y += espacoGrafico + alturaGrafico;
    }
    if (y + alturaConclusao > topoEvidencia) {
        // Closer under a long table before a page of its own.
        conclusao = blocoConclusao({pg.gap(20)});
        alturaConclusao = altura(conclusao);
        if (y + alturaConclusao > topoEvidencia)
            y = novaPagina();
    }
    for (const Elemento &x : conclusao) {
        x.desenhar(y);
        y += x.altura;
    }
    evidencia_pdf::desenhar(p, kK, QRectF(pg.conteudo().left(), std::max(topoEvidencia, y), w, alturaEvidencia),
                            evidencia, pg.fonte(8, false));
    pg.rotuloPagina(pagina);
    return pagina;
}

// Page 3: up to four photographs, two rows of two.
void pagina3(Pagina &pg, const ConteudoPdf &c, const QImage &marca, const QList<std::optional<QImage>> &fotos,
             int numero)
{
    const double w = pg.largura();
    const double fundo = pg.conteudo().bottom();
    pg.moldura(marca);
    const double caixa = kCaixaFoto + 2 * kMargemFoto;
    auto linhaFotos = [&](int primeiro) {
        QList<QImage> imgs;
        for (int i = primeiro; i < primeiro + 2 && i < fotos.size(); ++i)
            if (fotos[i])
                imgs << *fotos[i];
        const double altura = imgs.isEmpty() ? 0 : caixa;
        return Elemento{altura, [&pg, imgs, caixa, w](double topo) {
                            const double folga = (w - imgs.size() * caixa) / (imgs.size() + 1);
                            double x = pg.conteudo().left() + folga;
                            for (const QImage &img : imgs) {
                                pg.desenharImagem(QRectF(x + kMargemFoto, topo + kMargemFoto, kCaixaFoto,
                                                         kCaixaFoto),
                                                  img);
                                x += caixa + folga;
                            }
                        }};
    };
    QList<Elemento> e;
    e << pg.gap(20) << pg.bloco(c.texto("inspecaovisual"), pg.fonte(30, true), Qt::AlignHCenter)
      << pg.gap(100) << linhaFotos(0) << pg.espaco(40) << linhaFotos(2);
    distribuirEmVolta(pg, e, fundo - pg.alturaRotuloPagina());
    pg.rotuloPagina(numero);
}

void prepararEscritor(QPdfWriter &escritor)
{
    // Margins and resolution before the painter begins: they fix the page's
    // device rectangle for the whole document.
    escritor.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                       QPageLayout::Point));
    escritor.setResolution(paginaPdf::kResolucao);
}

// The pages the document will have, for the labels' "2/3". Page 2 may run
// over several, so it is laid out once on a throw-away writer, without the
// watermark; 0 when that cannot be done (the labels then go without it).
int contarPaginas(const ConteudoPdf &c, const QString &palavra)
{
    QBuffer descarte;
    descarte.open(QIODevice::WriteOnly);
    QPdfWriter escritor(&descarte);
    prepararEscritor(escritor);
    QPainter p;
    if (!p.begin(&escritor))
        return 0;
    paginaPdf::Pagina pg(p, &escritor);
    pg.definirRotuloPagina(palavra, 0);
    const int ultima = pagina2(pg, p, escritor, c, QImage());
    p.end();
    return ultima + (c.comPaginaFotos ? 1 : 0);
}

} // namespace

bool DocumentoPdf::desenhar(QIODevice *saida, QString *erro)
{
    const QString palavraPagina = m_c.texto(QStringLiteral("pag"));
    const int totalPaginas = contarPaginas(m_c, palavraPagina);
    QPdfWriter escritor(saida);
    prepararEscritor(escritor);
    escritor.setCreator(QStringLiteral("Ombrelux"));
    escritor.setTitle(m_c.texto(QStringLiteral("relatorioombrelux")));
    // The log's name and digest once more, where a checker finds them
    // without reading the page.
    // The number too, so that the count can go on from the saved reports
    // when the stored counter is lost or damaged.
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    // And the history's record, from which a lost database is rebuilt.
    escritor.setDocumentXmpMetadata(evidencia_pdf::metadadosXmp(
        m_c.texto(QStringLiteral("relatorioombrelux")), m_c.evidencia.registro,
        soDigitos.match(m_c.numeroRelatorio).hasMatch() ? m_c.numeroRelatorio : QString(), m_c.historico));

    QPainter p;
    if (!p.begin(&escritor)) {
        *erro = QStringLiteral("não foi possível iniciar o PDF");
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing);
    paginaPdf::Pagina pg(p, &escritor);
    pg.definirRotuloPagina(palavraPagina, totalPaginas);
    pagina1Pdf::desenhar(pg, m_c, m_marca, m_logotipo);
    escritor.newPage();
    const int ultima = pagina2(pg, p, escritor, m_c, m_marca);
    if (m_c.comPaginaFotos) {
        escritor.newPage();
        pagina3(pg, m_c, m_marca, m_fotos, ultima + 1);
    }

    if (!p.end()) {
        *erro = QStringLiteral("falha ao finalizar o PDF");
        return false;
    }
    return true;
}
