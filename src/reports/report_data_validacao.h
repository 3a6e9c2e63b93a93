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

    bool semAvarias = false;
    bool danosFisicos = false;
    bool terminaisAmassados = false;
    bool sinaisViolacao = false;
    bool fiacaoRompida = false;
    bool conectorQuebrado = false;
    bool outros = false;

    // Paths as chosen; the report uses only the first four.
    QStringList fotos;

    // What the screen adds (its chart, its readings log); set by the screen
    // when it opens the form, never typed.
    AnexosRelatorio anexos;

    // Step checks.
    bool verificarDadosBasicos() const;
    bool verificarDadosPeca() const;
    bool verificarAvarias() const;

    DadosForm toDadosForm() const;

    // Field rules: the message key of the first rule a value breaks, empty
    // when it breaks none.
    static QString erroNome(const QString &valor);          // client and technician
    static QString erroOrdemServico(const QString &valor);
    static QString erroObrigatorio(const QString &valor);   // the other required inputs
    static bool temDigito(const QString &valor);
    static bool temCaractereProibidoOS(const QString &valor); // "_", "\" or "/"

    // The first four of `escolhidos` appended, in order.
    void adicionarFotos(const QStringList &escolhidos);
};

// Same fields, never shown: the first-run test report's form data.
class ReportDataValidacaoTeste : public ReportDataValidacao {
};
