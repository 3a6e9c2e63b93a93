#pragma once
// The Emitec dosing test's data: the unit's status bits as last reported, its
// state in words, and the quantity the technician typed in after the dosing
// period, with the rules that read and judge that quantity. No widgets here.
#include <QString>
#include <optional>

class MapaValores;

class DataControlEmitec {
public:
    // Accepted dosed quantity, inclusive.
    static constexpr double quantidadeMinima = 104.0;
    static constexpr double quantidadeMaxima = 156.0;

    // The unit's state as its status bits last named it, and its text.
    enum class Estado { nenhum, emPreparacao, retornoArla, sistemaDesligado, prontoInjetar };

    double injectedQuantity = 0.0;
    Estado estado = Estado::nenhum;
    QString statusText;
    bool dosage = false;
    bool injecting = false;
    bool pressure = false;
    bool valve = false;

    // Takes the unit's bits present in a receiver's readings map. The state
    // (and its text) follows the priority ready, system off, ARLA return,
    // preparation; with none of those four bits at 1 it stays. True
    // when the dosage bit was among the readings (the countdown may start).
    bool aplicar(const MapaValores &leituras);

    // The dosing period, as the screen's countdown runs it. The unit's
    // injection and pressure bits are watched while it runs: a period that
    // ended without either ever at 1 never dosed, whatever quantity is typed.
    // Starting takes the bits of the report that started it.
    void iniciarPeriodo();
    void concluirPeriodo();
    // The link was lost: the period counts neither as run nor as ended.
    void interromperPeriodo();
    bool periodoEmCurso() const { return m_periodoEmCurso; }
    // The last period ran to its end without injection or pressure seen.
    bool periodoSemInjecao() const { return m_periodoConcluido && !m_injecaoOuPressaoVista; }

    // Some state reached the screen since the last reset: the report may be made.
    bool isRelatorioAprovado() const;
    // The four bits off, no state and no status text; the quantity stays.
    void resetar();

    // Within 104..156; a value that is not a finite number never is.
    static bool quantidadeAprovada(double quantidade);
    // The typed text read as a number, a comma taken as the decimal point.
    // Empty when it does not read, or reads as NaN or infinity (the toolkit
    // accepts "nan" and "inf"): those are no quantity a unit can dose.
    static std::optional<double> lerQuantidade(const QString &texto);
    // The field's validation: empty when the text passes, else the text of
    // the message to show under the field ("quantidadenaonumerica" for every
    // other text that lerQuantidade does not read, such as "130ml").
    static QString validarQuantidade(const QString &texto);

    // The live verdict under the field.
    enum class Nota { vazio, aprovado, reprovado, naoNumero };
    static Nota verificarNota(const QString &texto);

private:
    bool m_periodoEmCurso = false;
    bool m_periodoConcluido = false;
    bool m_injecaoOuPressaoVista = false;
};
