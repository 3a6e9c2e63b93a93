// A bare Qt Widgets window of a given size, shown until killed: the floor the
// workstation's resident memory is compared with.
//
//   janela_vazia [LxA]
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QSize tamanho(800, 600);
    if (argc > 1) {
        const QStringList lxa = QString::fromLocal8Bit(argv[1]).split(QLatin1Char('x'));
        if (lxa.size() == 2)
            tamanho = QSize(lxa[0].toInt(), lxa[1].toInt());
    }
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("janela_vazia"));
    janela.setFixedSize(tamanho);
    janela.show();
    return app.exec();
}
