#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A report table: rows in drawing order, each an ordered list of cell texts;
// every row of one table has the same number of cells. A row whose first cell
// is the current text of "parametros" is the header and is drawn bold.
using TabelaRelatorio = QList<QStringList>;

// What a report says about the part. A verdict judges it against limits
// (expected values, approved or rejected); a record of readings only keeps
// what was read, for a test that judges nothing: its table has no expected
// value and no result, and its conclusion never approves or rejects.
enum class TipoRelatorio { veredito, registroDeLeituras };

// What a test hands to the report: the data page's table and the verdict
// paragraph. Both are pure (they only read what the test copied into the
// evaluation and look texts up), so they may be called in any order, often.
class IReportTable {
public:
    virtual ~IReportTable() = default;
    virtual TabelaRelatorio gerarTabela() const = 0;
    virtual QString conclusion() const = 0;
    // A line printed under the table, or nothing: what the table leaves out
    // and why (a row dropped for want of a reading is named here, so the
    // reader knows it was not measured rather than not asked for).
    virtual QString notaSobTabela() const { return {}; }
    virtual TipoRelatorio tipo() const { return TipoRelatorio::veredito; }
    // The unit of the value read, by the row's first cell (its parameter),
    // for tables whose values are bare numbers: the report prints a number
    // in that row's "valorlido" column followed by its unit. Rows absent
    // here, and values that are not numbers ("ON", "-", "N/A"), print as
    // they are.
    virtual QHash<QString, QString> unidadesValorLido() const { return {}; }
};
