#pragma once
// What ombrelux-historico was asked on its command line.
#include "historico/consulta_historico.h"

#include <QString>
#include <QStringList>
#include <optional>

struct OpcoesHistorico {
    enum class Comando { listar, buscar, exportar, ajuda };
    Comando comando = Comando::ajuda;
    QString arquivoCsv;            // exportar
    historico::FiltroHistorico filtro;
    int limite = 50;               // listar and buscar; 0: all
    QString configuracao;          // a configuracoes.json; empty: the workstation's beside the program
    // The server; absent: the configuration's.
    std::optional<QString> host, banco, usuario, certificado;
    std::optional<int> porta;
    std::optional<bool> tls;
};

// Nothing, and why, for a command line it cannot take.
std::optional<OpcoesHistorico> lerOpcoes(const QStringList &argumentos, QString *erro);

QString textoUso();
