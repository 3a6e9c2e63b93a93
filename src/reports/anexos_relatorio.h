#pragma once
// What a test screen adds to its report besides the table: the chart it drew
// and the readings log the run was kept in. Both are taken when the report
// form opens, so the report shows the reading the technician just looked at.
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One line of the report's chart: the values as the screen collected them,
// in the unit of the axis the line belongs to.
struct SerieGraficoRelatorio {
    QString nome; // legend text, with its unit
    QColor cor;
    QList<double> valores; // oldest first, one per sample
    bool eixoDireito = false;
};

// The chart as the screen drew it: its lines, colours, axes and units. The
// horizontal axis counts samples, 0..maximoX, as on the screen.
struct GraficoRelatorio {
    QList<SerieGraficoRelatorio> series;
    double maximoEsquerdo = 100;
    double maximoDireito = 100;
    QString tituloEsquerdo;
    QString tituloDireito; // empty: no right axis title
    double maximoX = 100;

    // Nothing to draw: no line holds a value.
    bool vazio() const
    {
        for (const SerieGraficoRelatorio &s : series)
            if (!s.valores.isEmpty())
                return false;
        return true;
    }
};

// The readings log a report refers to: its file name and the SHA-256 of its
// content once closed. Empty when the run kept no log (log off, or no reading).
struct RegistroDoRelatorio {
    QString nomeArquivo;
    QString sha256;
    bool completo = true; // false: the log stopped early (full disk, size limit)
    bool perdido = false; // the file was deleted during the run: nothing to check
};

struct AnexosRelatorio {
    std::optional<GraficoRelatorio> grafico;
    RegistroDoRelatorio registro;
    // When the last reading arrived; invalid: the report's own time is used.
    QDateTime fimLeitura;
    // The vehicle chosen in the test's selector, for the history (empty: the
    // test has none, or the table names it).
    QString veiculo;
};

// The evidence block at the foot of page 2: what produced the reading and
// the log it can be checked against.
struct EvidenciaRelatorio {
    QString versaoEstacao;
    QString serialEquip;
    QString versaoHardware;
    QString versaoSoftware;
    QDateTime fimLeitura;
    RegistroDoRelatorio registro;
    // A record of readings applies no limits, and the block says so.
    bool semLimites = false;
};
