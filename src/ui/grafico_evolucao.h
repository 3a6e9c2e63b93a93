#pragma once
// A small chart of one reading over time: a point per test, joined by a
// line, each coloured by its verdict, the values beside the points and the
// first and last dates under them. Screen readers get every point in its
// name ("NOx (ppm): 2026-03-01 120; 2026-04-02 185").
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

class GraficoEvolucao : public QWidget {
public:
    struct Ponto {
        QDateTime quando;
        double valor = 0;
        QColor cor;
    };

    explicit GraficoEvolucao(QWidget *parent = nullptr);

    // `titulo`: what is read, with its unit; `semDados`: shown when there
    // are no points. Points in any order: they are drawn oldest first.
    void definir(const QString &titulo, const QList<Ponto> &pontos, const QString &semDados = QString());
    const QList<Ponto> &pontos() const { return m_pontos; }
    QString titulo() const { return m_titulo; }

    QSize sizeHint() const override { return {520, 170}; }
    QSize minimumSizeHint() const override { return {240, 120}; }

    // A value as the chart writes it (no trailing zeros, at most 2 decimals).
    static QString textoValor(double v);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString _formatoData() const;

    QString m_titulo;
    QString m_semDados;
    QList<Ponto> m_pontos;
};
