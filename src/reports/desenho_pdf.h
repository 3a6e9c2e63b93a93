#pragma once
#include "reports/anexos_relatorio.h"
#include "reports/dados_form.h"
#include "comum/i_report.h"
#include "historico/registro_historico.h"

#include <QImage>
#include <QIODevice>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// Everything a report shows, taken on the UI thread, so drawing needs
// neither the catalogue nor the key store.
struct ConteudoPdf {
    QString titulo;
    DadosForm dados;
    QString numeroRelatorio;
    TabelaRelatorio tabela;
    QString notaTabela;         // a line under the table, when the test has one
    QString conclusao;
    TipoRelatorio tipo = TipoRelatorio::veredito;
    QString dataLeitura;        // when the reading was taken, local time, as page 1 prints it
    QStringList fotos;          // the first four paths chosen
    bool comPaginaFotos = false; // any path chosen, even if none loads
    QString marcaDagua;         // path of the watermark image
    QString caminho;            // the path asked for
    std::optional<GraficoRelatorio> grafico; // page 2, under the table
    EvidenciaRelatorio evidencia;             // page 2, at the foot
    historico::RegistroHistorico historico;   // the history's record, in the metadata
    QMap<QString, QString> textos;

    QString texto(const QString &chave) const { return textos.value(chave, chave); }
};

// The three-page document: A4, a frame with the watermark on every page,
// the content 30 points inside it.
class DocumentoPdf {
public:
    explicit DocumentoPdf(const ConteudoPdf &c) : m_c(c) {}

    // Photographs (unreadable ones left out, the rest scaled to their box at
    // about 300 dpi), the workshop's logo (left out when it does not read) and
    // the watermark (which must load).
    bool carregar(QString *erro);
    // Draws the pages into `saida`; false with the reason on failure.
    bool desenhar(QIODevice *saida, QString *erro);

    // A photograph decoded at no more pixels than its box needs at 300 dpi.
    static std::optional<QImage> carregarFoto(const QString &caminho);

private:
    const ConteudoPdf &m_c;
    QImage m_marca;
    QImage m_logotipo; // the workshop's, when it reads
    QList<std::optional<QImage>> m_fotos; // one slot per path considered
};
