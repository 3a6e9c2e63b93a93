#include "reports/pagina1_pdf.h"

#include "reports/desenho_pdf.h"
#include "reports/pagina_pdf.h"

#include <QImageReader>

using namespace paginaPdf;

namespace pagina1Pdf {

namespace {

// The logo's place at the head of the page, in points.
constexpr double kLogoLargura = 130;
constexpr double kLogoAltura = 56;
// A logo needs no more pixels than its place at 300 dpi.
constexpr int kPixelsLogo = int(kLogoLargura * 300 / 72.0 + 0.5);

// A text broken into lines no wider than `larg` points: at the spaces where
// it can, inside a word too long for a line where it must (a serial typed
// without spaces never runs past the frame). Line breaks typed stay.
QStringList quebrar(const Pagina &pg, const QString &texto, const QFont &f, double larg)
{
    // A hair narrower than the room, so the drawing never wraps a line again.
    const double limite = std::max(1.0, larg - 0.5);
    const auto cabe = [&](const QString &s) { return pg.larguraTexto(s, f) <= limite; };
    QStringList linhas;
    for (const QString &paragrafo : texto.split(QLatin1Char('\n'))) {
        QString linha;
        for (const QString &palavra : paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString junto = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
            if (cabe(junto)) {
                linha = junto;
                continue;
            }
            if (!linha.isEmpty())
                linhas << linha;
            linha = palavra;
            while (!cabe(linha)) {
                int n = int(linha.size()) - 1;
                while (n > 1 && !cabe(linha.left(n)))
                    --n;
                linhas << linha.left(n);
                linha = linha.mid(n);
            }
        }
        linhas << linha;
    }
    return linhas;
}

// At most `maximo` lines; what does not fit ends the last one with "…".
QString limitar(const Pagina &pg, const QString &texto, const QFont &f, double larg, int maximo)
{
    QStringList linhas = quebrar(pg, texto.simplified(), f, larg);
    if (linhas.size() <= maximo)
        return linhas.join(QLatin1Char('\n'));
    QString ultima = linhas.mid(maximo - 1).join(QLatin1Char(' '));
    const QString reticencias = QStringLiteral("…");
    while (!ultima.isEmpty() && pg.larguraTexto(ultima + reticencias, f) > larg - 0.5)
        ultima.chop(1);
    linhas = linhas.mid(0, maximo - 1);
    linhas << ultima.trimmed() + reticencias;
    return linhas.join(QLatin1Char('\n'));
}

// A block of text across the content width, broken as `quebrar` does.
Elemento bloco(Pagina &pg, const QString &texto, const QFont &f, Qt::Alignment a)
{
    return pg.bloco(quebrar(pg, texto, f, pg.largura()).join(QLatin1Char('\n')), f, a);
}

// Label and value side by side at `pt` points, left-aligned; both broken
// to their columns.
Elemento linhaRotulo(Pagina &pg, const QString &rotulo, const QString &valor, double coluna, double larguraValor,
                     double pt)
{
    const QFont f = pg.fonte(pt, false);
    const QString r = quebrar(pg, rotulo, f, coluna).join(QLatin1Char('\n'));
    const QString v = quebrar(pg, valor, f, larguraValor).join(QLatin1Char('\n'));
    const double h = std::max(pg.alturaTexto(r, f, coluna), pg.alturaTexto(v, f, larguraValor));
    return {h, [&pg, r, v, f, h, coluna, larguraValor](double topo) {
                pg.texto(QRectF(pg.conteudo().left(), topo, coluna, h), r, f, Qt::AlignLeft | Qt::AlignTop);
                pg.texto(QRectF(pg.conteudo().left() + coluna, topo, larguraValor, h), v, f,
                         Qt::AlignLeft | Qt::AlignTop);
            }};
}

// The workshop at the head of the page: its logo on the left, its name,
// address and tax id beside it, a thin rule under them. Each line is cut
// short rather than let the band grow: name and address up to two lines,
// the tax id one.
Elemento cabecalhoOficina(Pagina &pg, const ConteudoPdf &c, const QImage &logotipo)
{
    const DadosOficina &o = c.dados.oficina;
    QSizeF logo;
    if (!logotipo.isNull()) {
        const double s = std::min(kLogoLargura / logotipo.width(), kLogoAltura / logotipo.height());
        logo = QSizeF(logotipo.width() * s, logotipo.height() * s);
    }
    const double x = pg.conteudo().left() + (logo.isEmpty() ? 0 : logo.width() + 12);
    const double larg = pg.conteudo().right() - x;
    struct Linha {
        QString texto;
        QFont fonte;
        double altura;
    };
    QList<Linha> linhas;
    const auto juntar = [&](const QString &texto, const QFont &f, int maximo) {
        if (texto.trimmed().isEmpty())
            return;
        const QString t = limitar(pg, texto, f, larg, maximo);
        linhas.append({t, f, pg.alturaTexto(t, f, larg)});
    };
    juntar(o.nome, pg.fonte(14, true), 2);
    juntar(o.endereco, pg.fonte(10, false), 2);
    if (!o.documento.trimmed().isEmpty())
        juntar(c.texto(QStringLiteral("documentooficina")).arg(o.documento.trimmed()), pg.fonte(10, false), 1);
    double alturaTextos = 0;
    for (const Linha &l : linhas)
        alturaTextos += l.altura;
    const double faixa = std::max(alturaTextos, logo.height());
    constexpr double regua = 8; // the rule under the band, with its space
    return {faixa + regua, [&pg, logotipo, logo, x, larg, linhas, alturaTextos, faixa](double topo) {
                if (!logo.isEmpty())
                    pg.desenharImagem(QRectF(QPointF(pg.conteudo().left(), topo + (faixa - logo.height()) / 2), logo),
                                      logotipo);
                double y = topo + (faixa - alturaTextos) / 2;
                for (const Linha &l : linhas) {
                    pg.texto(QRectF(x, y, larg, l.altura), l.texto, l.fonte, Qt::AlignLeft | Qt::AlignTop);
                    y += l.altura;
                }
                pg.linha(pg.conteudo().left(), pg.conteudo().right(), topo + faixa + 4, QColor(150, 150, 150));
            }};
}

// Page 1's glance at what the report is: the test, when it was read (local
// time) and its conclusion, in a framed box under the report's title, so
// that whoever picks the sheet up knows it before reading any further.
Elemento resumoLeitura(Pagina &pg, const ConteudoPdf &c)
{
    constexpr double pad = 5;
    const QFont rotulo = pg.fonte(11, true);
    const QFont valor = pg.fonte(11, false);
    const QStringList rotulos = {c.texto("testerelatorio"), c.texto("dataleitura"), c.texto("conclusao")};
    double maior = 0;
    for (const QString &r : rotulos)
        maior = std::max(maior, pg.larguraTexto(r, rotulo));
    const double largura = pg.largura() - 2 * pad;
    const double coluna = std::min(maior + 10, largura / 2);
    QStringList valores;
    for (const QString &v : {c.titulo, c.dataLeitura, c.conclusao})
        valores << quebrar(pg, v, valor, largura - coluna).join(QLatin1Char('\n'));
    QList<double> alturas;
    double altura = 2 * pad;
    for (int i = 0; i < rotulos.size(); ++i) {
        alturas << std::max(pg.alturaTexto(rotulos[i], rotulo, coluna), pg.alturaTexto(valores[i], valor, largura - coluna));
        altura += alturas.last();
    }
    return {altura, [&pg, rotulos, valores, alturas, rotulo, valor, coluna, largura, altura](double topo) {
                pg.caixa(QRectF(pg.conteudo().left(), topo, pg.largura(), altura));
                double y = topo + pad;
                const double x = pg.conteudo().left() + pad;
                for (int i = 0; i < rotulos.size(); ++i) {
                    pg.texto(QRectF(x, y, coluna, alturas[i]), rotulos[i], rotulo, Qt::AlignLeft | Qt::AlignTop);
                    pg.texto(QRectF(x + coluna, y, largura - coluna, alturas[i]), valores[i], valor,
                             Qt::AlignLeft | Qt::AlignTop);
                    y += alturas[i];
                }
            }};
}

double somaAlturas(const QList<Elemento> &e)
{
    double soma = 0;
    for (const Elemento &x : e)
        soma += x.altura;
    return soma;
}

} // namespace

const QStringList &chaves()
{
    static const QStringList c{"relatorioombrelux", "infosgerais", "nomecliente", "nometecnico", "ordemservico",
                               "serialequip", "infosequip", "numerorelatorio", "partnumber", "serialnumber",
                               "avarias", "observacoes", "semobservacao", "tecnicorespon", "testerelatorio",
                               "dataleitura", "conclusao", "veiculorelatorio", "placa", "vin", "hodometro",
                               "documentooficina", "pag"};
    return c;
}

QImage carregarLogotipo(const QString &caminho)
{
    if (caminho.isEmpty())
        return {};
    QImageReader leitor(caminho);
    leitor.setAutoTransform(true);
    const QSize original = leitor.size();
    if (original.isValid() && (original.width() > kPixelsLogo || original.height() > kPixelsLogo))
        leitor.setScaledSize(original.scaled(kPixelsLogo, kPixelsLogo, Qt::KeepAspectRatio));
    return leitor.read();
}

void desenhar(Pagina &pg, const ConteudoPdf &c, const QImage &marca, const QImage &logotipo)
{
    const double w = pg.largura();
    const double fundo = pg.conteudo().bottom();
    const double altura = pg.conteudo().height();
    const DadosForm &d = c.dados;
    pg.moldura(marca);

    // The vehicle's rows: only what the form was given.
    QList<std::pair<QString, QString>> veiculo;
    if (!d.placa.isEmpty())
        veiculo.append({c.texto("placa"), d.placa});
    if (!d.vin.isEmpty())
        veiculo.append({c.texto("vin"), d.vin});
    if (!d.odometroKm.isEmpty())
        veiculo.append({c.texto("hodometro"), d.odometroKm + QStringLiteral(" km")});

    QStringList rotulos = {c.texto("nomecliente"), c.texto("nometecnico"), c.texto("ordemservico"),
                           c.texto("serialequip"), c.texto("numerorelatorio"), c.texto("partnumber"),
                           c.texto("serialnumber")};
    for (const auto &v : veiculo)
        rotulos << v.first;
    // A logo that no longer reads leaves the rest of the workshop's band.
    const bool comOficina = !d.oficina.nome.trimmed().isEmpty() || !d.oficina.endereco.trimmed().isEmpty()
        || !d.oficina.documento.trimmed().isEmpty() || !logotipo.isNull();
    const Elemento oficina = comOficina ? cabecalhoOficina(pg, c, logotipo) : Elemento{};
    const Elemento resumo = resumoLeitura(pg, c);
    const QString obs = d.observacoes.isEmpty() ? c.texto("semobservacao") : d.observacoes;

    // The page's elements: the gaps `fator` of their size, the rows, damage
    // and observations at `corpo` points; `indiceObs` receives where the
    // observations stand.
    const auto montar = [&](double fator, double corpo, int *indiceObs) {
        const QFont f = pg.fonte(corpo, false);
        double maior = 0;
        for (const QString &r : rotulos)
            maior = std::max(maior, pg.larguraTexto(r, f));
        // Values line up after the widest label; a label wraps only past
        // half the width, so the usual ones ("Ordem de serviço:") keep one line.
        const double coluna = std::min(maior + 8, w / 2);
        const double resto = w - coluna;
        const auto linha = [&](const QString &rotulo, const QString &valor, double larg) {
            return linhaRotulo(pg, rotulo, valor, coluna, larg, corpo);
        };
        const auto gap = [&](double n) { return pg.gap(n * fator); };
        QList<Elemento> e;
        if (comOficina)
            e << oficina << gap(10);
        else
            e << gap(20);
        // The glance sits inside the title's gap of 30, which it splits.
        e << pg.bloco(c.texto("relatorioombrelux"), pg.fonte(36, true), Qt::AlignHCenter) << gap(8) << resumo
          << gap(22) << pg.bloco(c.texto("infosgerais"), pg.fonte(18, true), Qt::AlignLeft) << gap(8)
          << linha(rotulos[0], d.nomeCliente, resto) << linha(rotulos[1], d.nomeTecnico, resto)
          << linha(rotulos[2], d.ordemServico, resto) << linha(rotulos[3], d.serialEquipamento, resto);
        if (!veiculo.isEmpty()) {
            e << gap(30) << pg.bloco(c.texto("veiculorelatorio"), pg.fonte(18, true), Qt::AlignLeft) << gap(8);
            for (const auto &[rotulo, valor] : veiculo)
                e << linha(rotulo, valor, resto);
        }
        e << gap(30) << pg.bloco(c.texto("infosequip"), pg.fonte(18, true), Qt::AlignLeft) << gap(8)
          << linha(rotulos[4], c.numeroRelatorio, std::min(resto, w / 2)) << linha(rotulos[5], d.partNumber, resto)
          << linha(rotulos[6], d.serialNumber, resto) << gap(30)
          << pg.bloco(c.texto("avarias"), pg.fonte(18, true), Qt::AlignLeft) << gap(8);
        for (const QString &a : {d.semAvarias, d.danosFisicos, d.terminaisAmassados, d.sinaisViolacao,
                                 d.fiacaoRompida, d.conectorQuebrado, d.outrasAvarias})
            e << bloco(pg, a, f, Qt::AlignLeft);
        e << gap(30) << pg.bloco(c.texto("observacoes"), pg.fonte(18, true), Qt::AlignLeft) << gap(8);
        *indiceObs = int(e.size());
        e << bloco(pg, obs, f, Qt::AlignLeft);
        e << gap(30) << pg.gapAssinatura(20, 60)
          << pg.bloco(c.texto("tecnicorespon"), pg.fonte(16, true), Qt::AlignHCenter);
        e << Elemento{pg.alturaRotuloPagina(), [&pg](double) { pg.rotuloPagina(1); }};
        return e;
    };

    // A full page gives way step by step: its gaps close up (down to a third
    // of their size), then its rows take a smaller type (down to 11 points)
    // with the observations still whole.
    int indiceObs = 0;
    double corpo = 16;
    QList<Elemento> e;
    for (;; --corpo) {
        e = montar(1.0, corpo, &indiceObs);
        const double gaps = somaAlturas(e) - somaAlturas(montar(0.0, corpo, &indiceObs));
        const double excesso = somaAlturas(e) - altura;
        if (excesso > 0 && gaps > 0)
            e = montar(std::max(1.0 / 3, 1 - excesso / gaps), corpo, &indiceObs);
        if (somaAlturas(e) <= altura + 0.01 || corpo <= 11)
            break;
    }

    // Long observations then take a smaller type still (down to 10 points)
    // so that they stay whole; what still does not fit is cut to the room
    // that is left, so the page never spills over its frame.
    const double semObs = somaAlturas(e) - e[indiceObs].altura;
    QFont fObs = pg.fonte(corpo, false);
    QString textoObs = quebrar(pg, obs, fObs, w).join(QLatin1Char('\n'));
    double hObs = e[indiceObs].altura;
    bool mudou = false;
    for (double pt = corpo - 1; semObs + hObs > altura + 0.01 && pt >= 10; --pt) {
        fObs = pg.fonte(pt, false);
        textoObs = quebrar(pg, obs, fObs, w).join(QLatin1Char('\n'));
        hObs = pg.alturaTexto(textoObs, fObs, w);
        mudou = true;
    }
    const double excesso = semObs + hObs - altura;
    if (excesso > 0)
        hObs = std::max(pg.alturaTexto(QString(), fObs, w), hObs - excesso);
    if (mudou || excesso > 0)
        e[indiceObs] = Elemento{hObs, [&pg, textoObs, fObs, hObs, w](double topo) {
                                    pg.texto(QRectF(pg.conteudo().left(), topo, w, hObs), textoObs, fObs,
                                             Qt::AlignLeft | Qt::AlignTop, true);
                                }};
    distribuirEntre(pg, e, fundo);
}

} // namespace pagina1Pdf
