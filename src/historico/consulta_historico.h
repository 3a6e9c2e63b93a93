#pragma once
// What the history list and the form ask of the database: a page of records
// by search and filters, how many match, one whole record, and whether a
// part (or a vehicle) was tested before.
#include "historico/banco_historico.h"
#include "historico/registro_historico.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace historico {

// Removed reports: left out of the list by default.
enum class Removidos { ocultar, incluir, apenas };

struct FiltroHistorico {
    QString texto;         // searched in customer, service order, part number and serial, plate, VIN
    QStringList testes;    // catalogue keys of the tests' titles; empty: every test
    std::optional<Conclusao> conclusao;
    QDateTime de;          // readings from this moment on; invalid: no start
    QDateTime ate;         // readings before this moment; invalid: no end
    QString serialPeca;    // exactly this part serial (as chaveSerial compares)
    QString placa;         // exactly this plate (as chavePlaca compares)
    Removidos removidos = Removidos::ocultar;
    int limite = 200;      // at most this many; 0 or less: all
    int deslocamento = 0;
};

// One line of the list.
struct ItemHistorico {
    QString id;
    std::optional<qint64> numero;
    QString teste;
    QString titulo;
    QDateTime lidoEm; // with the offset it was read at
    Conclusao conclusao = Conclusao::indeterminada;
    QString nomeCliente, ordemServico, partNumber, serialNumber, placa, vin, veiculo;
    QString arquivoPdf, sha256Pdf;
    std::optional<QDateTime> removidoEm;
};

// Newest first.
QList<ItemHistorico> buscar(BancoHistorico &b, const FiltroHistorico &f, Resultado *r = nullptr);
qint64 contar(BancoHistorico &b, const FiltroHistorico &f, Resultado *r = nullptr);
// The whole record with its rows; nothing when there is no such id.
std::optional<RegistroHistorico> registro(BancoHistorico &b, const QString &id, Resultado *r = nullptr);
std::optional<QDateTime> removidoEm(BancoHistorico &b, const QString &id);

// "Tested 2 times, last on 2026-11-30: rejected".
struct VistoAntes {
    qint64 vezes = 0;
    QString ultimoId;
    QDateTime ultimaVez;
    Conclusao ultimaConclusao = Conclusao::indeterminada;
};
VistoAntes pecaVistaAntes(BancoHistorico &b, const QString &serialPeca, Resultado *r = nullptr);
VistoAntes placaVistaAntes(BancoHistorico &b, const QString &placa, Resultado *r = nullptr);

// The LIKE pattern of a search: normalised, its wildcards escaped, within %.
QString padraoBusca(const QString &texto);

} // namespace historico
