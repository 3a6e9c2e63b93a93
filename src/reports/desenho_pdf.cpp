#include "reports/desenho_pdf.h"

#include "comum/evidencia_registro.h"
#include "reports/evidencia_pdf.h"
#include "reports/grafico_pdf.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QPdfWriter>
#include <functional>

namespace {

// Page geometry in points.
constexpr double kLarguraPagina = 595.28;
constexpr double kAlturaPagina = 841.89;
constexpr double kMargem = 15;   // page edge to frame
constexpr double kRecuo = 30;    // frame to content
// Drawing happens in device units of a 720 dpi page (ten per point): text
// is laid out with fine advances instead of whole points.
constexpr int kResolucao = 720;
constexpr double kK = kResolucao / 72.0;
constexpr double kTamanhoPadrao = 12;
constexpr double kCaixaFoto = 200;
constexpr double kMargemFoto = 5;
// A photograph needs no more pixels than its box at 300 dpi.
constexpr int kPixelsFoto = int(kCaixaFoto * 300 / 72.0 + 0.5);

QRectF dispositivo(const QRectF &pts)
{
    return QRectF(pts.x() * kK, pts.y() * kK, pts.width() * kK, pts.height() * kK);
}

// One element of a page: its height and how it draws itself at a given top.
struct Elemento {
    double altura = 0;
    std::function<void(double topo)> desenhar;
};

class Pagina {
public:
    Pagina(QPainter &p, QPaintDevice *d) : m_p(p), m_d(d)
    {
        m_base = QFont();
        m_base.setHintingPreference(QFont::PreferNoHinting);
        // Any letter spacing turns typographic ligatures off, so "fi" stays
        // two letters in the PDF's text and a search for a word finds it.
        m_base.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
        const double x = kMargem + kRecuo;
        m_conteudo = QRectF(x, x, kLarguraPagina - 2 * x, kAlturaPagina - 2 * x);
    }

    const QRectF &conteudo() const { return m_conteudo; }
    double largura() const { return m_conteudo.width(); }

    QFont fonte(double pt, bool negrito) const
    {
        QFont f = m_base;
        f.setPointSizeF(pt);
        f.setBold(negrito);
        return f;
    }

    // Height in points of a text wrapped to `larg` points; an empty text
    // still takes one line.
    double alturaTexto(const QString &texto, const QFont &f, double larg) const
    {
        const QFontMetricsF fm(f, m_d);
        if (texto.isEmpty())
            return fm.height() / kK;
        const QRectF r = fm.boundingRect(QRectF(0, 0, larg * kK, 1e7), Qt::TextWordWrap | Qt::AlignLeft, texto);
        return std::max(r.height(), fm.height()) / kK;
    }

    double larguraTexto(const QString &texto, const QFont &f) const
    {
        return QFontMetricsF(f, m_d).horizontalAdvance(texto) / kK;
    }

    void texto(const QRectF &pts, const QString &t, const QFont &f, Qt::Alignment a, bool recortar = false)
    {
        m_p.save();
        if (recortar)
            m_p.setClipRect(dispositivo(pts));
        m_p.setFont(f);
        m_p.setPen(Qt::black);
        m_p.drawText(dispositivo(pts), int(a) | Qt::TextWordWrap, t);
        m_p.restore();
    }

    void linha(double x1, double x2, double y, const QColor &cor)
    {
        m_p.save();
        m_p.setPen(QPen(cor, 1 * kK, Qt::SolidLine, Qt::FlatCap));
        m_p.drawLine(QPointF(x1 * kK, y * kK), QPointF(x2 * kK, y * kK));
        m_p.restore();
    }

    Elemento gap(double n)
    {
        // The white rule of a gap is meant to be invisible on paper; over the
        // watermark it would show as a cut through it, so it is not drawn.
        return espaco(n);
    }

    // The signature line: a gap whose black rule is indented from both sides.
    Elemento gapAssinatura(double n, double recuo)
    {
        return {n, [this, n, recuo](double topo) {
                    linha(m_conteudo.left() + recuo, m_conteudo.right() - recuo, topo + n / 2, Qt::black);
                }};
    }

    Elemento espaco(double n)
    {
        return {n, [](double) {}};
    }

    Elemento bloco(const QString &t, const QFont &f, Qt::Alignment a)
    {
        const double h = alturaTexto(t, f, largura());
        return {h, [this, t, f, a, h](double topo) {
                    texto(QRectF(m_conteudo.left(), topo, largura(), h), t, f, a | Qt::AlignTop);
                }};
    }

    // Label and value side by side, both at 16 points, left-aligned.
    Elemento linhaRotulo(const QString &rotulo, const QString &valor, double colunaRotulo, double larguraValor)
    {
        const QFont f = fonte(16, false);
        const double h = std::max(alturaTexto(rotulo, f, colunaRotulo), alturaTexto(valor, f, larguraValor));
        return {h, [this, rotulo, valor, f, h, colunaRotulo, larguraValor](double topo) {
                    texto(QRectF(m_conteudo.left(), topo, colunaRotulo, h), rotulo, f, Qt::AlignLeft | Qt::AlignTop);
                    texto(QRectF(m_conteudo.left() + colunaRotulo, topo, larguraValor, h), valor, f,
                          Qt::AlignLeft | Qt::AlignTop);
                }};
    }

    double alturaRotuloPagina() const { return alturaTexto(QStringLiteral("Pág 1"), fonte(kTamanhoPadrao, false), 100); }

    void rotuloPagina(int n)
    {
        const double h = alturaRotuloPagina();
        texto(QRectF(m_conteudo.left(), m_conteudo.bottom() - h, largura(), h),
              QStringLiteral("Pág ") + QString::number(n), fonte(kTamanhoPadrao, false),
              Qt::AlignRight | Qt::AlignBottom);
    }

    // The frame: the watermark covering it (centred, overflow cropped) and a
    // 1-point black border inside its edge. The same QImage on every page,
    // so the file holds it once.
    void moldura(const QImage &marca)
    {
        const QRectF quadro(kMargem, kMargem, kLarguraPagina - 2 * kMargem, kAlturaPagina - 2 * kMargem);
        if (!marca.isNull()) {
            const double s = std::max(quadro.width() / marca.width(), quadro.height() / marca.height());
            const QSizeF tam(marca.width() * s, marca.height() * s);
            const QRectF alvo(quadro.center().x() - tam.width() / 2, quadro.center().y() - tam.height() / 2,
                              tam.width(), tam.height());
            m_p.save();
            m_p.setClipRect(dispositivo(quadro));
            m_p.drawImage(dispositivo(alvo), marca);
            m_p.restore();
        }
        m_p.save();
        m_p.setPen(QPen(Qt::black, 1 * kK, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(dispositivo(quadro.adjusted(0.5, 0.5, -0.5, -0.5)));
        m_p.restore();
    }

    void desenharImagem(const QRectF &caixa, const QImage &img)
    {
        const double s = std::min(caixa.width() / img.width(), caixa.height() / img.height());
        const QSizeF tam(img.width() * s, img.height() * s);
        const QRectF alvo(caixa.center().x() - tam.width() / 2, caixa.center().y() - tam.height() / 2,
                          tam.width(), tam.height());
        m_p.save();
        m_p.setRenderHint(QPainter::SmoothPixmapTransform);
        m_p.drawImage(dispositivo(alvo), img);
        m_p.restore();
    }

    void grade(const TabelaRelatorio &tabela, const QString &textoParametros, double topo, double *altura)
    {
        int colunas = 0;
        for (const QStringList &l : tabela)
            colunas = std::max(colunas, int(l.size()));
        *altura = 0;
        if (colunas == 0)
            return;
        const double lc = largura() / colunas;
        const double pad = 5;
        double y = topo;
        m_p.save();
        for (const QStringList &linhaTab : tabela) {
            const bool cabecalho = !linhaTab.isEmpty() && linhaTab.first() == textoParametros;
            const QFont f = fonte(kTamanhoPadrao, cabecalho);
            double h = 0;
            for (const QString &c : linhaTab)
                h = std::max(h, alturaTexto(c, f, lc - 2 * pad));
            if (linhaTab.isEmpty())
                h = alturaTexto(QString(), f, lc);
            h += 2 * pad;
            for (int i = 0; i < colunas; ++i) {
                const QRectF cel(m_conteudo.left() + i * lc, y, lc, h);
                m_p.setPen(QPen(Qt::black, 1 * kK));
                m_p.setBrush(Qt::NoBrush);
                m_p.drawRect(dispositivo(cel));
                if (i < linhaTab.size())
                    texto(cel.adjusted(pad, pad, -pad, -pad), linhaTab.at(i), f, Qt::AlignCenter);
            }
            y += h;
        }
        m_p.restore();
        *altura = y - topo;
    }

private:
    QPainter &m_p;
    QPaintDevice *m_d;
    QFont m_base;
    QRectF m_conteudo;
};

// The elements from the top of the content area down to the page label,
// the free height shared out evenly between them.
void distribuirEntre(Pagina &pg, QList<Elemento> elementos, double fundo)
{
    double soma = 0;
    for (const Elemento &e : elementos)
        soma += e.altura;
    const double livre = std::max(0.0, fundo - pg.conteudo().top() - soma);
    const double passo = elementos.size() > 1 ? livre / (elementos.size() - 1) : 0;
    double y = pg.conteudo().top();
    for (const Elemento &e : elementos) {
        e.desenhar(y);
        y += e.altura + passo;
    }
}

// Free height shared equally around the elements, half a share at the ends.
void distribuirEmVolta(Pagina &pg, const QList<Elemento> &elementos, double fundo)
{
    double soma = 0;
    for (const Elemento &e : elementos)
        soma += e.altura;
    const double livre = std::max(0.0, fundo - pg.conteudo().top() - soma);
    const double parte = elementos.isEmpty() ? 0 : livre / elementos.size();
    double y = pg.conteudo().top() + parte / 2;
    for (const Elemento &e : elementos) {
        e.desenhar(y);
        y += e.altura + parte;
    }
}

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

// Page 1: workshop data, identification, damage, observations, signature.
void pagina1(Pagina &pg, const ConteudoPdf &c, const QImage &marca)
{
    const double w = pg.largura();
    const double fundo = pg.conteudo().bottom();
    const DadosForm &d = c.dados;
    pg.moldura(marca);
    const QFont f16 = pg.fonte(16, false);
    const QStringList rotulos = {c.texto("nomecliente"), c.texto("nometecnico"), c.texto("ordemservico"),
                                 c.texto("serialequip"), c.texto("numerorelatorio"), c.texto("partnumber"),
                                 c.texto("serialnumber")};
    double maior = 0;
    for (const QString &r : rotulos)
        maior = std::max(maior, pg.larguraTexto(r, f16));
    // Values line up after the widest label; a label wraps only past
    // half the width, so the usual ones ("Ordem de serviço:") keep one line.
    const double coluna = std::min(maior + 8, w / 2);
    const double resto = w - coluna;

    QList<Elemento> e;
    e << pg.gap(20) << pg.bloco(c.texto("relatorioombrelux"), pg.fonte(36, true), Qt::AlignHCenter)
      << pg.gap(30) << pg.bloco(c.texto("infosgerais"), pg.fonte(18, true), Qt::AlignLeft) << pg.gap(8)
      << pg.linhaRotulo(rotulos[0], d.nomeCliente, coluna, resto)
      << pg.linhaRotulo(rotulos[1], d.nomeTecnico, coluna, resto)
      << pg.linhaRotulo(rotulos[2], d.ordemServico, coluna, resto)
      << pg.linhaRotulo(rotulos[3], d.serialEquipamento, coluna, resto) << pg.gap(30)
      << pg.bloco(c.texto("infosequip"), pg.fonte(18, true), Qt::AlignLeft) << pg.gap(8)
      << pg.linhaRotulo(rotulos[4], c.numeroRelatorio, coluna, std::min(resto, w / 2))
      << pg.linhaRotulo(rotulos[5], d.partNumber, coluna, resto)
      << pg.linhaRotulo(rotulos[6], d.serialNumber, coluna, resto) << pg.gap(30)
      << pg.bloco(c.texto("avarias"), pg.fonte(18, true), Qt::AlignLeft) << pg.gap(8);
    for (const QString &a : {d.semAvarias, d.danosFisicos, d.terminaisAmassados, d.sinaisViolacao, d.fiacaoRompida,
                             d.conectorQuebrado, d.outrasAvarias})
        e << pg.bloco(a, f16, Qt::AlignLeft);
    e << pg.gap(30) << pg.bloco(c.texto("observacoes"), pg.fonte(18, true), Qt::AlignLeft) << pg.gap(8);
    const int indiceObs = int(e.size());
    const QString obs = d.observacoes.isEmpty() ? c.texto("semobservacao") : d.observacoes;
    e << pg.bloco(obs, f16, Qt::AlignLeft);
    e << pg.gap(30) << pg.gapAssinatura(20, 60)
      << pg.bloco(c.texto("tecnicorespon"), pg.fonte(16, true), Qt::AlignHCenter);
    const double rotuloPag = pg.alturaRotuloPagina();
    e << Elemento{rotuloPag, [&pg](double) { pg.rotuloPagina(1); }};

    // Very long observations are cut to the room that is left, so the
    // page never spills over its frame.
    double soma = 0;
    for (const Elemento &x : e)
        soma += x.altura;
    const double excesso = soma - pg.conteudo().height();
    if (excesso > 0) {
        const double h = std::max(pg.alturaTexto(QString(), f16, w), e[indiceObs].altura - excesso);
        e[indiceObs] = Elemento{h, [&pg, obs, f16, h, w](double topo) {
                                    pg.texto(QRectF(pg.conteudo().left(), topo, w, h), obs, f16,
                                             Qt::AlignLeft | Qt::AlignTop, true);
                                }};
    }
    distribuirEntre(pg, e, fundo);
}

// Page 2: the test's table, the reading's chart (when the screen drew
// one), the conclusion, and the evidence block at the foot. Without a
// chart the spacing is the page's usual one.
void pagina2(Pagina &pg, QPainter &p, QPdfWriter &escritor, const ConteudoPdf &c, const QImage &marca)
{
    const double w = pg.largura();
    const double fundo = pg.conteudo().bottom();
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
    double alturaTabela = 0;
    pg.grade(c.tabela, c.texto("parametros"), y, &alturaTabela);
    y += alturaTabela;
    if (!c.notaTabela.isEmpty()) {
        // What the table leaves out, right under it.
        const Elemento nota = pg.bloco(c.notaTabela, pg.fonte(12, false), Qt::AlignLeft);
        nota.desenhar(y + 6);
        y += 6 + nota.altura;
    }

    QList<Elemento> conclusao;
    if (comGrafico)
        conclusao << pg.gap(20);
    else
        conclusao << pg.gap(45) << pg.gap(45);
    conclusao << pg.bloco(c.texto("conclusao"), pg.fonte(18, true), Qt::AlignLeft) << pg.gap(8)
              << pg.bloco(c.conclusao, pg.fonte(16, false), Qt::AlignLeft) << pg.espaco(10);
    double alturaConclusao = 0;
    for (const Elemento &x : conclusao)
        alturaConclusao += x.altura;

    const QStringList evidencia = evidencia_pdf::linhas(c.evidencia, [&c](const QString &k) { return c.texto(k); });
    const double alturaEvidencia = evidencia_pdf::altura(evidencia, pg.fonte(8, false), &escritor, kK, w);
    const double topoEvidencia = fundo - pg.alturaRotuloPagina() - 6 - alturaEvidencia;

    if (comGrafico) {
        // The chart takes what the table, the conclusion and the evidence
        // leave, within bounds; too little room and it is left out.
        const double espacoGrafico = 16;
        const double livre = topoEvidencia - 8 - y - espacoGrafico - alturaConclusao;
        const double altura = std::min(livre, 280.0);
        if (altura >= 110) {
            desenharGraficoPdf(p, kK, QRectF(pg.conteudo().left(), y + espacoGrafico, w, altura), *c.grafico,
                               pg.fonte(8, false), c.texto("tempografico"));
            y += espacoGrafico + altura;
        }
    }
    for (const Elemento &x : conclusao) {
        x.desenhar(y);
        y += x.altura;
    }
    evidencia_pdf::desenhar(p, kK, QRectF(pg.conteudo().left(), std::max(topoEvidencia, y), w, alturaEvidencia),
                            evidencia, pg.fonte(8, false));
    pg.rotuloPagina(2);
}

// Page 3: up to four photographs, two rows of two.
void pagina3(Pagina &pg, const ConteudoPdf &c, const QImage &marca, const QList<std::optional<QImage>> &fotos)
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
    pg.rotuloPagina(3);
}

} // namespace

bool DocumentoPdf::desenhar(QIODevice *saida, QString *erro)
{
    QPdfWriter escritor(saida);
    // Margins and resolution before the painter begins: they fix the page's
    // device rectangle for the whole document.
    escritor.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                       QPageLayout::Point));
    escritor.setResolution(kResolucao);
    escritor.setCreator(QStringLiteral("Ombrelux"));
    escritor.setTitle(m_c.texto(QStringLiteral("relatorioombrelux")));
    // The log's name and digest once more, where a checker finds them
    // without reading the page.
    // The number too, so that the count can go on from the saved reports
    // when the stored counter is lost or damaged.
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    escritor.setDocumentXmpMetadata(ombrelux::evidencia::pacoteXmp(
        m_c.texto(QStringLiteral("relatorioombrelux")), m_c.evidencia.registro.nomeArquivo,
        m_c.evidencia.registro.sha256,
        soDigitos.match(m_c.numeroRelatorio).hasMatch() ? m_c.numeroRelatorio : QString()));

    QPainter p;
    if (!p.begin(&escritor)) {
        *erro = QStringLiteral("não foi possível iniciar o PDF");
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing);
    Pagina pg(p, &escritor);
    pagina1(pg, m_c, m_marca);
    escritor.newPage();
    pagina2(pg, p, escritor, m_c, m_marca);
    if (m_c.comPaginaFotos) {
        escritor.newPage();
        pagina3(pg, m_c, m_marca, m_fotos);
    }

    if (!p.end()) {
        *erro = QStringLiteral("falha ao finalizar o PDF");
        return false;
    }
    return true;
}
