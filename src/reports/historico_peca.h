#pragma once
// A part's past, opened from a row of the reports list: every test of the
// part with that serial (or, for a row without one, of the vehicle with that
// plate), newest first, with its date, test, conclusion and key reading, and
// a small chart of that reading over time. Drawn over the list; Escape or
// the cross closes it.
#include "historico/banco_historico.h"
#include "historico/consulta_historico.h"
#include "reports/historico_leitura_chave.h"
#include "ui/dialogo_sobreposto.h"

#include <QList>
#include <optional>

class GraficoEvolucao;
class QLabel;
class QPushButton;
class QTableWidget;

class DialogoHistoricoPeca : public DialogoSobreposto {
    Q_OBJECT
public:
    struct Teste {
        historico::ItemHistorico item;
        std::optional<leituraChave::LeituraChave> leitura;
    };

    // Reads the tests at once (a part is tested a handful of times).
    DialogoHistoricoPeca(QWidget *sobre, historico::BancoHistorico &banco, const QString &serialPeca,
                         const QString &placa);

    const QList<Teste> &testes() const { return m_testes; }
    QTableWidget *tabela() const { return m_tabela; }
    GraficoEvolucao *grafico() const { return m_grafico; }
    QLabel *titulo() const { return m_titulo; }
    QPushButton *botaoFechar() const { return m_fechar; }

    // Whether a row of the list has something to look a past up by.
    static bool temPassado(const historico::ItemHistorico &i);

private:
    void _ler(historico::BancoHistorico &banco, const QString &serialPeca, const QString &placa);
    void _preencher();
    void _desenharGrafico();

    QList<Teste> m_testes;
    QLabel *m_titulo = nullptr;
    QTableWidget *m_tabela = nullptr;
    GraficoEvolucao *m_grafico = nullptr;
    QPushButton *m_fechar = nullptr;
};
