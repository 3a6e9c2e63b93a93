#pragma once
// A grey wash over an area whose values are no longer live (the link dropped
// and nothing came since): the last readings stay readable but stop looking
// current. It lets every click through and follows the area's size.
#include <QPointer>
#include <QWidget>

class VeuDesatualizado : public QWidget {
public:
    explicit VeuDesatualizado(QWidget *area);

    void definirAtivo(bool ativo);
    bool ativo() const { return m_ativo; }

protected:
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QPointer<QWidget> m_area;
    bool m_ativo = false;
};
