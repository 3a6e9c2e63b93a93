#pragma once
// Whether the part on the report form (by its serial) or the vehicle (by its
// plate) was tested before. The test history is asked on a thread of its
// own, with a reading connection of its own, a moment after the typing
// stops: the form never waits on the database, however busy or slow it is.
#include "historico/consulta_historico.h"

#include <QObject>
#include <QString>
#include <QTimer>

class ConsultaVistoAntes : public QObject {
    Q_OBJECT
public:
    struct Resposta {
        QString serial; // as asked
        QString placa;
        historico::VistoAntes peca;    // vezes 0: not seen (or not asked, or no history)
        historico::VistoAntes veiculo;
    };

    explicit ConsultaVistoAntes(QObject *parent = nullptr);

    // Asks once `pausaMs` went by without another question; only the last
    // question is answered. Two empty texts are answered at once.
    void perguntar(const QString &serial, const QString &placa);
    void setPausaMs(int ms) { m_pausa.setInterval(ms); }
    // The database asked (the workstation's history unless replaced).
    void setCaminhoBanco(const QString &caminho) { m_caminhoBanco = caminho; }

    // The form's line for a part (or, `veiculo`, a vehicle) seen before, in
    // the current language: "This part was tested 2 times before, last on
    // 2026-11-30: Failed"; empty when it was not.
    static QString texto(const historico::VistoAntes &v, bool veiculo);

signals:
    void respondida(const ConsultaVistoAntes::Resposta &r);

private:
    void _consultar();

    QTimer m_pausa;
    QString m_serial;
    QString m_placa;
    QString m_caminhoBanco;
    quint64 m_pergunta = 0;
};
