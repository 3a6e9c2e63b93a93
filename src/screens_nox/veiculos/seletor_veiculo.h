#pragma once
// The vehicle choosers the efficiency and OBD screens open: the chooser over
// the vehicles by category (Leve/Pesado, make, variant). One dialog, two
// answers: SeletorDialogEnum gives the chosen vehicle, SeletorDialog the
// chosen path as text ("Volvo E5 - FH").
#include "link/veiculos.h"
#include "ui/seletor_dialog.h"

#include <functional>
#include <optional>

class SeletorDialogEnum : public SeletorDialogBase {
    Q_OBJECT
public:
    using Concluido = std::function<void(std::optional<VeiculoEnum>)>;
    // Opens it over `contexto` and returns at once; `concluido` is called
    // exactly once, with the vehicle or with nothing.
    static SeletorDialogEnum *mostrar(QWidget *contexto, Concluido concluido);

protected:
    void escolher(const QStringList &rotulos) override;
    void semEscolha() override;

private:
    SeletorDialogEnum(QWidget *contexto, Concluido concluido);
    Concluido m_concluido;
};

class SeletorDialog : public SeletorDialogBase {
    Q_OBJECT
public:
    using Concluido = std::function<void(std::optional<QString>)>;
    // As above; the answer is the chosen path without its category, joined
    // with " - " ("Mercedes E5 - Fase 2", "Jeep").
    static SeletorDialog *mostrar(QWidget *contexto, Concluido concluido);

protected:
    void escolher(const QStringList &rotulos) override;
    void semEscolha() override;

private:
    SeletorDialog(QWidget *contexto, Concluido concluido);
    Concluido m_concluido;
};
