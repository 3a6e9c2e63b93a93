#pragma once
#include "comum/configuracoes.h"

#include <QString>

// The workshop data printed on a report's first page. Every field is text,
// empty when not given; a damage field holds its label when its box was
// ticked, else it is empty.
struct DadosForm {
    QString nomeCliente;
    QString nomeTecnico;
    QString ordemServico;
    QString serialEquipamento;
    QString semAvarias;
    QString danosFisicos;
    QString terminaisAmassados;
    QString sinaisViolacao;
    QString fiacaoRompida;
    QString conectorQuebrado;
    QString outrasAvarias;
    QString serialNumber;
    QString partNumber;
    QString observacoes;

    // The vehicle, all optional: the plate and the VIN as typed (upper case),
    // the odometer in km as digits.
    QString placa;
    QString vin;
    QString odometroKm;

    // The workshop of the settings, at the head of page 1 (empty: none).
    DadosOficina oficina;
};
