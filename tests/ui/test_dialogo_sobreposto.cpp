// The overlay the report dialogs are shown in: a child of the window it
// covers, painting its own veil, taking every mouse and keyboard event.
#include "ambiente_teste.h"
#include "ui/dialogo_sobreposto.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class SobrepostoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A screen style that would paint every widget, the overlay included.
        janela.setStyleSheet(QStringLiteral("QWidget{background:white;}"));
        janela.resize(900, 600);
        campo = new QLineEdit(&janela);
        campo->setGeometry(10, 10, 200, 30);
        botao = new QPushButton(QStringLiteral("Abaixo"), &janela);
        botao->setGeometry(10, 500, 120, 40);
        atalho = new QShortcut(QKeySequence(Qt::Key_F2), &janela);
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        campo->setFocus();
        ASSERT_TRUE(campo->hasFocus());

        dialogo = new DialogoSobreposto(&janela);
        dialogo->setAttribute(Qt::WA_DeleteOnClose);
        dialogo->caixa()->setFixedSize(300, 200);
        auto *l = new QVBoxLayout(dialogo->caixa());
        nome = new QLineEdit(dialogo->caixa());
        ok = new QPushButton(QStringLiteral("OK"), dialogo->caixa());
        l->addWidget(nome);
        l->addWidget(ok);
        dialogo->cobrir(botao);
    }

    QWidget janela;
    QLineEdit *campo = nullptr;
    QPushButton *botao = nullptr;
    QShortcut *atalho = nullptr;
    QPointer<DialogoSobreposto> dialogo;
    QLineEdit *nome = nullptr;
    QPushButton *ok = nullptr;
};

TEST_F(SobrepostoTeste, CoversTheWindowAsAChildPaintingItsOwnVeil)
{
    dialogo->open();
    ASSERT_TRUE(dialogo->isVisible());
    EXPECT_FALSE(dialogo->isWindow());
    EXPECT_EQ(dialogo->parentWidget(), &janela);
    EXPECT_EQ(dialogo->geometry(), janela.rect());
    EXPECT_TRUE(dialogo->isModal());
    // Whatever the pointer hits in the window is the overlay: the button below
    // cannot be reached.
    EXPECT_EQ(janela.childAt(botao->geometry().center()), dialogo.data());
    EXPECT_EQ(janela.childAt(5, 5), dialogo.data());
    // The box sits in the middle.
    EXPECT_EQ(dialogo->caixa()->geometry().center(), janela.rect().center());

    // The window behind shows darkened by 20 %, not hidden.
    const QImage imagem = janela.grab().toImage();
    const QColor veu = imagem.pixelColor(450, 20);
    EXPECT_NEAR(veu.red(), 204, 2);
    EXPECT_NEAR(veu.green(), 204, 2);
    EXPECT_NEAR(veu.blue(), 204, 2);

    janela.resize(1000, 700);
    EXPECT_TRUE(esperarAte([&] { return dialogo->geometry() == janela.rect(); }));
    // A widget the window adds later stays under it.
    auto *tarde = new QPushButton(QStringLiteral("Depois"), &janela);
    tarde->setGeometry(300, 10, 100, 30);
    tarde->show();
    EXPECT_EQ(janela.childAt(tarde->geometry().center()), dialogo.data());
}

TEST_F(SobrepostoTeste, KeyboardStaysInTheDialogAndReturnsOnClose)
{
    QSignalSpy disparos(atalho, &QShortcut::activated);
    QSignalSpy rejeitado(dialogo.data(), &QDialog::rejected);
    dialogo->open();
    EXPECT_TRUE(nome->hasFocus());

    // Tab and Shift+Tab go round the dialog's own controls, also while the
    // window is not the active one (no window manager) and keys still reach it.
    auto rodada = [&] {
        QTest::keyClick(janela.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(janela.focusWidget(), ok);
        QTest::keyClick(janela.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(janela.focusWidget(), nome);
        QTest::keyClick(janela.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(janela.focusWidget(), ok);
        QTest::keyClick(janela.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(janela.focusWidget(), nome);
    };
    rodada();
    {
        QWidget outra;
        outra.show();
        outra.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
        rodada();
    }
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    // The window's shortcuts do nothing meanwhile.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(disparos.count(), 0);

    // Esc rejects; the keyboard goes back where it was.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(rejeitado.count(), 1);
    EXPECT_TRUE(esperarAte([&] { return dialogo.isNull(); }));
    EXPECT_TRUE(campo->hasFocus());
    QTest::keyClick(campo, Qt::Key_F2);
    EXPECT_EQ(disparos.count(), 1);
}

TEST_F(SobrepostoTeste, TapOutsideClosesOnlyWhenAsked)
{
    dialogo->open();
    QTest::mouseClick(dialogo, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(dialogo->isVisible());

    auto *lista = new DialogoSobreposto(&janela, true);
    lista->setAttribute(Qt::WA_DeleteOnClose);
    lista->caixa()->setFixedSize(200, 100);
    lista->cobrir(&janela);
    QSignalSpy rejeitado(lista, &QDialog::rejected);
    lista->open();
    EXPECT_EQ(janela.childAt(5, 5), lista);
    QTest::mouseClick(lista, Qt::LeftButton, {}, lista->caixa()->geometry().center());
    EXPECT_EQ(rejeitado.count(), 0);
    QTest::mouseClick(lista, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(rejeitado.count(), 1);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_TRUE(dialogo->isVisible());
}


// Over one screen only (the probe search over its test screen): the rest of
// the window stays reachable, its own veil and no box, and it goes and dies
// with that screen, never staying over the next.
TEST_F(SobrepostoTeste, OverOneScreenOnlyHidesAndDiesWithIt)
{
    auto *tela = new QWidget(&janela);
    tela->setGeometry(200, 50, 400, 300);
    tela->show();
    QPointer<DialogoSobreposto> sobre = new DialogoSobreposto(tela, true);
    sobre->definirVeu(QColor(0, 0, 0, 138));
    sobre->semMoldura();
    sobre->caixa()->setFixedSize(100, 60);
    sobre->cobrirArea(tela);
    QSignalSpy rejeitado(sobre.data(), &QDialog::rejected);
    sobre->open();
    ASSERT_TRUE(sobre->isVisible());
    EXPECT_EQ(sobre->parentWidget(), tela);
    EXPECT_EQ(sobre->coberta(), tela);
    EXPECT_EQ(sobre->geometry(), tela->rect());
    EXPECT_EQ(janela.childAt(tela->geometry().topLeft() + QPoint(5, 5)), sobre.data());
    EXPECT_EQ(janela.childAt(botao->geometry().center()), botao);

    // Darker than the report's 20 %, and no white box in the middle.
    const QImage imagem = janela.grab().toImage();
    const QPoint meio = tela->geometry().center();
    for (QPoint p : {tela->geometry().topLeft() + QPoint(5, 5), meio}) {
        const QColor c = imagem.pixelColor(p);
        EXPECT_NEAR(c.red(), 117, 3) << p.x() << "," << p.y();
    }

    tela->resize(500, 350);
    EXPECT_TRUE(esperarAte([&] { return sobre->geometry() == tela->rect(); }));
    QTest::mouseClick(sobre, Qt::LeftButton, {}, sobre->caixa()->geometry().center());
    EXPECT_EQ(rejeitado.count(), 0);

    tela->hide();
    EXPECT_FALSE(sobre->isVisible());
    delete tela;
    EXPECT_TRUE(sobre.isNull());
}

} // namespace
