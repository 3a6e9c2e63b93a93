#pragma once
#include <QColor>
#include <QDialog>

// A modal dialog drawn as a rounded card with a coloured border, the look of
// every alert and dialog of the workstation. Clicking outside never closes it.
class DialogoMoldura : public QDialog {
    Q_OBJECT
public:
    DialogoMoldura(QWidget *parent, const QColor &borda, int raio = 15, int larguraBorda = 5,
                   const QColor &fundo = Qt::white);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QColor m_borda;
    QColor m_fundo;
    int m_raio;
    int m_larguraBorda;
};
