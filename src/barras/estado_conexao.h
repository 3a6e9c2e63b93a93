#pragma once
// How the link's state reads in every status bar (the menu's and each test
// screen's): one set of rules, texts and colours.
#include "link/sessao_link.h"

#include <QColor>
#include <QString>

namespace estadoConexao {

constexpr quint32 verde = 0xFF148245;
constexpr quint32 vermelho = 0xFF9C2317;

// "Conexão iniciada", "Conectando..." or "Conexão não iniciada".
QString textoStatus(EstadoLink estado);
// Green while connected or searching (red while searching where the screen
// says so), red otherwise.
QColor corStatus(EstadoLink estado, bool buscandoEmVermelho = false);
// The connect button: "desconectar" while connected, else "conectar".
QString textoBotao(EstadoLink estado);
// Its text colour: red to disconnect, the theme's shade to connect.
QColor corTextoBotao(EstadoLink estado);
// The banner under the top bar while the link is lost by itself:
// reconnecting, or waiting for the connect button; empty otherwise.
QString textoFaixa(const SessaoLink &sessao);

} // namespace estadoConexao
