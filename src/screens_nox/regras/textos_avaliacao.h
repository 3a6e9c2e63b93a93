#pragma once
// The words every test's evaluation writes the same way: a row's verdict,
// an on/off state, the report table's header, and the conclusion built from
// the reasons a part failed; and those of a record of readings.
#include <QString>
#include <QStringList>

namespace textosAvaliacao {

// "aprovado" or "reprovado", in the current language.
QString veredito(bool aprovado);
// "ON" or "OFF" (not translated: the equipment's own words).
QString onOff(bool ligado);
// Parameters, value read, expected value, result.
QStringList cabecalho();
// "aprovado" when nothing failed, else "reprovadopor" and the reasons
// joined by "; ".
QString conclusao(const QStringList &falhas);

// A record of readings (a test that judges nothing): parameters and the
// value read, no expected value and no result.
QStringList cabecalhoRegistro();
// A record of readings' conclusion: that it keeps readings and gives no
// verdict, then the test's own summary.
QString conclusaoRegistro(const QString &resumo);
// A screen's label as a row's parameter: without its closing colon
// ("Pressão real:", "Chauffage :").
QString semDoisPontos(const QString &rotulo);

} // namespace textosAvaliacao
