#pragma once
// The words every test's evaluation writes the same way: a row's verdict,
// an on/off state, the report table's header, and the conclusion built from
// the reasons a part failed.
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

} // namespace textosAvaliacao
