/*
 * A gtest fixture that opens FormRelatorio windows on a ReportTableTeste table, points each one at
 * the environment's key store, and drives it through its widgets. Every created form is tracked by
 * QPointer, so TearDown deletes only those still alive and then resets Configuracoes. ateFotos
 * chains typing and Next clicks to reach the photo step.
 */
#pragma once
// The report form opened alone in a private report world, filled through its
// widgets as a technician would.
#include "ambiente_relatorios.h"
#include "reports/form_relatorio.h"
#include "reports/report_table_teste.h"

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

class FormTeste : public ::testing::Test {
protected:
    FormRelatorio *novoForm()
    {
        auto *f = new FormRelatorio(std::make_shared<ReportTableTeste>(), QStringLiteral("Teste de bancada"));
        f->setArmazenamento(amb.store());
        // A form closed during a test deletes itself; its QPointer then turns null, and the delete
        // in TearDown does nothing.
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        forms << f;
        return f;
    }
    void TearDown() override
    {
        for (const QPointer<FormRelatorio> &f : forms)
            delete f.data();
        Configuracoes::reiniciarParaTestes();
    }
    static void digitar(FormRelatorio *f, const QString &campo, const QString &texto)
    {
        QLineEdit *e = f->campo(campo);
        // The old text is cleared first, so the committed string replaces it rather than appending
        // to it.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        // Typed through the input method: QTest's key clicks only know ASCII.
        QInputMethodEvent ev;
        ev.setCommitString(texto);
        QCoreApplication::sendEvent(e, &ev);
    }
    static void proximo(FormRelatorio *f) { QTest::mouseClick(f->botaoProximo(), Qt::LeftButton); }
    static QString corProximo(FormRelatorio *f) { return f->botaoProximo()->property("corFundo").toString(); }
    // Fills steps 1 to 3 with good data and stops on step 4.
    static void ateFotos(FormRelatorio *f, const QString &os = QStringLiteral("4521"),
                         const QString &cliente = QStringLiteral("João Câmara"))
    {
        digitar(f, "nomeCliente", cliente);
        digitar(f, "nomeTecnico", QStringLiteral("Inês"));
        digitar(f, "ordemServico", os);
        digitar(f, "serialEquipamento", QStringLiteral("100D"));
        proximo(f);
        digitar(f, "partNumber", QStringLiteral("PN-1"));
        digitar(f, "serialNumber", QStringLiteral("SN-1"));
        proximo(f);
        f->caixaAvaria(0)->setChecked(true);
        proximo(f);
        // Steps count from zero, so 3 is the fourth step. A failure here leaves only this helper,
        // not the calling test.
        ASSERT_EQ(f->passoAtual(), 3);
    }

    AmbienteRelatorios amb;
    QList<QPointer<FormRelatorio>> forms;
};
