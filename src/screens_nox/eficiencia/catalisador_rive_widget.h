#pragma once
// The catalyst animation: draws assets/demo_catalisador.svg and runs, in code,
// the three state machines the picture names. "StateMachine1" and
// "StateMachine2" tint the exhaust gas before and after the catalyst by its
// temperature ("valorTemp1", "valorTemp2"); "StateMachine3" draws the first
// injector while "ComInjetor" and its spray, pulsing, while "ComAnimacao".
// Eight boxes of the picture receive the captions and values.
//
// The artwork is rendered once per size and kept; a new set of values only
// changes texts and states. The file is read when the view is first shown;
// until then, and for good when it cannot be read, a spinner turns. A name the
// file lacks is skipped; the others still work.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

class QPainter;
class QSvgRenderer;

class CatalisadorRiveWidget : public QWidget {
    Q_OBJECT
public:
    // What the picture shows. A value without a reading shows "-", and a
    // temperature without one grey gas: no colour that reads as cold or hot.
    struct Valores {
        double noxAntes = 0.0;
        double tempAntes = 0.0;
        double noxDepois = 0.0;
        double tempDepois = 0.0;
        bool tempAntesPresente = true;
        bool tempDepoisPresente = true;
        bool noxAntesPresente = true;
        bool noxDepoisPresente = true;
        QString titNOxAntes;
        QString titNOxDepois;
        QString titTempDepois;
        QString titTempAntes;
        bool injetor1Ligado = false;
        bool injetor1Presente = false;
    };

    // Exhaust gas colours by temperature band: below the test's 230 °C, up to
    // 450 °C, above.
    static QColor corDaTemperatura(double temperatura);
    // The gas of a temperature without a reading.
    static constexpr QRgb corGasSemLeitura = 0xFFBDBDBD;
    static QString caminhoPadrao();

    explicit CatalisadorRiveWidget(const QString &caminho = caminhoPadrao(), QWidget *parent = nullptr);
    ~CatalisadorRiveWidget() override;

    // New values: pushed at once when the file is loaded, else at the load.
    void definir(const Valores &v);

    bool carregado() const { return m_renderer != nullptr; }
    // What the picture holds now, by the names the file gives them; nothing
    // for a name the file lacks (or before the load).
    std::optional<QString> texto(const QString &nome) const;
    std::optional<double> entradaNumerica(const QString &nome) const;
    std::optional<bool> entradaBooleana(const QString &nome) const;
    // The colour the gas of "valorTemp1" or "valorTemp2" is painted in.
    std::optional<QColor> corDoGas(const QString &nome) const;
    // How many times the artwork has been rendered (once per size).
    int renderizacoesArte() const { return m_renderizacoes; }
    // The spray's pulse runs (injector drawn and spraying, view shown).
    bool animando() const { return m_pulso.isActive(); }

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _loadRiveFile();
    void _atualizaValores();
    void _atualizarPulso();
    void _avancarPulso();
    // Document to widget: the picture fitted inside, centred, aspect kept.
    QRectF _paraWidget(const QRectF &doc) const;
    QPixmap _renderizar(const QString &id, const QColor &tinta = QColor()) const;
    void _prepararArte();
    void _pintarCena(QPainter &p, const QRect &area);
    void _pintarTextos(QPainter &p, const QRect &area);
    void _pintarGirador(QPainter &p) const;
    QRect _areaGirador() const;
    // The widget's area of an element of the picture, with a pixel to spare.
    QRect _areaDe(const QRectF &doc) const;
    QFont _fonteNaCaixa(const QString &nome, const QString &texto, const QRectF &caixa, bool negrito);

    QString m_caminho;
    bool m_tentouCarregar = false;
    std::unique_ptr<QSvgRenderer> m_renderer;
    Valores m_valores;

    // Handles found in the file: boxes of the texts, present inputs.
    QHash<QString, QRectF> m_caixasTexto;
    QHash<QString, QString> m_textos;
    QHash<QString, double> m_numericas;
    QHash<QString, bool> m_booleanas;
    QHash<QString, QRectF> m_caixasElemento; // gas, injector, spray
    // The font each text box was fitted with, for its text and size.
    struct FonteMedida {
        QString texto;
        QSizeF caixa;
        QFont base;
        QFont fonte;
    };
    QHash<QString, FonteMedida> m_fontesTexto;

    // Cached renders at the current size.
    QSize m_tamanhoArte;
    QPixmap m_arte;
    QHash<QString, QPixmap> m_camadas; // "valorTemp1#rrggbb", "ComInjetor", "ComAnimacao"
    int m_renderizacoes = 0;

    QTimer m_pulso;
    int m_fase = 0;
    QElapsedTimer m_relogioPulso;
    QTimer m_giro;
    int m_angulo = 0;
};
