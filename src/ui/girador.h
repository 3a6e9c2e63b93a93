#pragma once
#include <QTimer>
#include <QWidget>

// A white spinning arc: something is on its way. It turns only while shown.
class Girador : public QWidget {
    Q_OBJECT
public:
    explicit Girador(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    QTimer m_timer;
    int m_angulo = 0;
};
