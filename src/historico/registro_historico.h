#pragma once
// One saved report as the test history keeps it: who, what part, which
// test, what it read and concluded, and the two files of evidence by their
// SHA-256. A record is written once and never changed; the PDF and the
// readings log stay the evidence, the history only indexes them.
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace historico {

// What the report concluded about the part. `indeterminada`: a report whose
// conclusion the history cannot tell (an older PDF indexed from the folder,
// the first start's sample report).
enum class Conclusao { aprovado, reprovado, registro, indeterminada };

// The text stored for a conclusion ("aprovado", "reprovado", "registro",
// "indeterminada") and back (nothing for an unknown text).
QString codigoConclusao(Conclusao c);
std::optional<Conclusao> conclusaoDoCodigo(const QString &codigo);

// One row of the report's table, as printed (the value read with its unit).
// A record of readings' rows have no expected value and no verdict.
struct LinhaHistorico {
    QString item;
    QString lido;
    QString esperado;
    QString veredito;

    bool operator==(const LinhaHistorico &) const = default;
};

// Where a record came from: written when its report was saved, or rebuilt
// from a PDF's metadata, or made from an older PDF that carries none.
enum class Origem { gravacao, pdf, pdfAntigo };
QString codigoOrigem(Origem o);

struct RegistroHistorico {
    QString id;                    // UUID, without braces
    std::optional<qint64> numero;  // the report number printed (none: "-")
    QString teste;                 // catalogue key of the test's title ("titulobancada"...)
    QString titulo;                // the title as printed
    QDateTime lidoEm;              // end of the reading, with the local offset it had
    Conclusao conclusao = Conclusao::indeterminada;
    QString textoConclusao;
    QString notaTabela;

    // The form, as printed.
    QString nomeCliente, nomeTecnico, ordemServico, serialEquipamento;
    QString partNumber, serialNumber, observacoes;
    QString semAvarias, danosFisicos, terminaisAmassados, sinaisViolacao, fiacaoRompida, conectorQuebrado,
        outrasAvarias;
    QStringList fotos; // file names of the photographs chosen

    // The vehicle: the selector's choice where the test has one; plate, VIN
    // and odometer when the form gives them. Empty is stored as absent.
    QString veiculo, placa, vin;
    std::optional<qint64> odometroKm;

    QList<LinhaHistorico> linhas; // the table without its header

    QString arquivoPdf; // file name in the reports folder
    QString sha256Pdf;
    QString registroLeituras; // the readings log's file name (empty: none)
    QString sha256Registro;
    bool registroCompleto = true;
    bool registroPerdido = false;

    QString versaoEstacao, serialEquip, versaoHardware, versaoSoftware;
    Origem origem = Origem::gravacao;

    bool operator==(const RegistroHistorico &) const = default;

    // A new record's id.
    static QString novoId();
};

// The record as JSON (what the PDF's metadata and the waiting queue carry)
// and back; nothing when the object is not a record (no id, bad date).
QJsonObject paraJson(const RegistroHistorico &r);
std::optional<RegistroHistorico> deJson(const QJsonObject &o);

// Search text: accents dropped, case folded, white space made single, so
// "JOÃO" finds "joao" on every database engine alike.
QString normalizarBusca(const QString &texto);
// A part serial as compared: search-normalised and without white space.
QString chaveSerial(const QString &serial);
// A plate as compared: letters and digits only, upper case ("abc-1d23" is
// "ABC1D23").
QString chavePlaca(const QString &placa);
// What the search field looks through, in one text: customer, service order,
// part number, part serial, plate (also as its letters and digits alone) and
// VIN, each normalised, separated by a character no search can contain.
QString textoBusca(const RegistroHistorico &r);

} // namespace historico
