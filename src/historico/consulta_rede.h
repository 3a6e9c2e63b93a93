#pragma once
// The chain's history as read from the central server: the same searches as
// the workstation's own history (the server's tables have the same columns,
// plus whose each record is), the bay each record came from, a report's PDF
// fetched by its digest, and the CSV with the bay's name first.
#include "historico/banco_historico.h"
#include "historico/config_central.h"
#include "historico/consulta_historico.h"
#include "historico/csv_historico.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace historico {

// Opens `b` to read the server, through a connection named `nome` opened on
// the calling thread. Closed (and the name freed) by fecharLeituraCentral.
Resultado abrirLeituraCentral(BancoHistorico &b, const ConfigCentral &c, const QString &nome);
void fecharLeituraCentral(BancoHistorico &b, const QString &nome);

// Whose a record on the server is: the bay's id and its name (the id when
// the bay never told its name).
struct EstacaoRede {
    QString id;
    QString nome;
};
using EstacoesRede = QHash<QString, EstacaoRede>; // by record id

// The bays of the records read (a page: one statement).
EstacoesRede estacoesDe(BancoHistorico &b, const QList<ItemHistorico> &itens, Resultado *r = nullptr);

// A file kept on the server, by its SHA-256. `confere`: its bytes are the
// ones that digest names (the server's own check is not taken on trust).
struct ArquivoCentral {
    Resultado resultado;
    bool encontrado = false;
    bool grandeDemais = false;
    bool confere = false;
    QString nome;
    QByteArray conteudo;
};
ArquivoCentral lerArquivoCentral(BancoHistorico &b, const QString &sha256, qint64 maximo);

// A name a fetched PDF can be written under in a folder of ours: the last
// part of `nome` only, letters, digits, '.', '-' and '_' (anything else '-'),
// no leading dot, at most 120 characters, ".pdf" at the end, the digest's
// first 12 characters in front (two bays may have used the same name).
QString nomeSeguroPdf(const QString &nome, const QString &sha256);

// The local CSV (csv_historico) with the bay's name as the first column.
QByteArray csvRede(const QList<ItemHistorico> &itens, const EstacoesRede &estacoes, const QString &colunaEstacao,
                   const OpcoesCsv &opcoes = {});

} // namespace historico
