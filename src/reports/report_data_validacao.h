#pragma once
#include "reports/anexos_relatorio.h"
#include "reports/dados_form.h"

#include <QString>
#include <QStringList>

// The report form's data: what the user typed and ticked, and the photographs
// chosen. The damage labels are the texts of the moment the form was created.
class ReportDataValidacao {
public:
    // Looks the damage labels up in the current catalogue.
    ReportDataValidacao();
    virtual ~ReportDataValidacao() = default;

    QString labelSemAvarias, labelDanosFisicos, labelTerminaisAmassados, labelSinaisViolacao,
        labelFiacaoRompida, labelConectorQuebrado;

    QString nomeCliente;
    QString nomeTecnico;
    QString ordemServico;
    QString serialEquipamento;
    QString partNumber;
    QString serialNumber;
    QString observacoes;
    QString outrasAvarias;

    // The vehicle, optional: plate and VIN upper-cased as typed, the
    // odometer in km (digits only).
    QString placa;
    QString vin;
    QString odometroKm;

    bool semAvarias = false;
    bool danosFisicos = false;
    bool terminaisAmassados = false;
    bool sinaisViolacao = false;
    bool fiacaoRompida = false;
    bool conectorQuebrado = false;
    bool outros = false;

    // The photographs, at most four, in the order chosen.
    static constexpr int kMaxFotos = 4;
    QStringList fotos;

    // What the screen adds (its chart, its readings log); set by the screen
    // when it opens the form, never typed.
    AnexosRelatorio anexos;

    // Step checks.
    bool verificarDadosBasicos() const;
    bool verificarDadosPeca() const;
    bool verificarAvarias() const;
    // What holds a step (0 to 4) back, as the catalogue keys of the labels the
    // user sees, in the order they stand; empty when the step may go on.
    // Step 3: "avarias" when nothing is ticked, "semavarias" and the damages
    // ticked with it, or "outros" while its description is empty.
    QStringList pendencias(int passo) const;

    DadosForm toDadosForm() const;

    // Field rules: the message key of the first rule a value breaks, empty
    // when it breaks none. Workshops write names with digits ("Transportes 3
    // Irmãos") and orders with "/" ("OS-2026/0457"): the file name is made
    // safe from the order (RelatorioUtils), the report prints what was typed.
    // Blank (only spaces) counts as empty.
    static QString erroObrigatorio(const QString &valor);

    // A VIN is 17 letters and digits without I, O or Q (they read as 1 and
    // 0). One that does not fit is only warned about: the key of the warning
    // ("vinletras" before "vintamanho"), empty for a VIN that fits or none.
    // The text is compared as the field shows it (upper case, no blanks at
    // either end).
    static QString avisoVin(const QString &vin);

    // Appends, in order, the chosen paths that fit under four in all (one
    // already listed is skipped); returns how many were left out for want of room.
    int adicionarFotos(const QStringList &escolhidos);
};

// Same fields, never shown: the first-run test report's form data.
class ReportDataValidacaoTeste : public ReportDataValidacao {
};
