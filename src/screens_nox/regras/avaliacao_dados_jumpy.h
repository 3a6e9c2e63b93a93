#pragma once
// The Jumpy ARLA module test's report: a record of readings, not a verdict.
// The module's values, its active faults and what the last presence check
// found, as they stood when the technician asked for the report.
#include "comum/i_report.h"

#include <array>
#include <optional>

class DataControlpressao;
class PresencaJumpy;

class AvaliacaoDadosJumpy : public IReportTable {
public:
    enum class Teste { nenhum, bomba, sistema, check };

    // What the screen hands over: its data, the lines of the last presence
    // check (kept after the check is cancelled) and the test running.
    struct Leitura {
        const DataControlpressao &dados;
        const PresencaJumpy &presenca;
        Teste teste = Teste::nenhum;
    };

    // Per part (probe, pump, control unit): present or not; none when no
    // check told it.
    using Presencas = std::array<std::optional<bool>, 3>;

    AvaliacaoDadosJumpy(int pressaoDigital, int pressaoReal, bool aquecedorLigado, double temperaturaArla,
                        double nivelArla, quint16 falhas, Teste teste, Presencas presencas);
    static AvaliacaoDadosJumpy de(const Leitura &leitura);

    TabelaRelatorio gerarTabela() const override;
    QString conclusion() const override;
    TipoRelatorio tipo() const override { return TipoRelatorio::registroDeLeituras; }

    const int pressaoDigital;  // bar
    const int pressaoReal;     // bar
    const bool aquecedorLigado;
    const double temperaturaArla; // degrees C
    const double nivelArla;       // litres
    const quint16 falhas;         // fault word
    const Teste teste;
    const Presencas presencas;
};
