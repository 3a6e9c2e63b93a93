#pragma once
// The OBD reading's list: which parameters it shows, with which label and
// unit, in which order, and which values mean "the vehicle cannot supply it";
// plus the command that selects a vehicle's data in the equipment. No widgets.
#include "link/enums_obd.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <optional>

class MapaValores;
class ValorLeitura;

class ValoresObd {
public:
    using Entrada = QPair<OBDType, QString>; // parameter and the text shown

    // Labels are looked up in the current language once, here.
    ValoresObd();

    // The parameters the list knows, in the order it walks them, with units.
    static const QList<QPair<OBDType, QString>> &unidadesObd();
    const QHash<OBDType, QString> &rotulosObd() const { return m_rotulos; }
    // The label, or "Não identificado" for a parameter without one.
    QString rotulo(OBDType t) const;

    // The 3-byte command for the vehicle text the selector returned; no
    // choice or an unknown text: 00 00 00.
    static std::array<quint8, 3> comandoVeiculo(const std::optional<QString> &veiculo);

    // The field's own "not available" value: all ones of the width the
    // equipment sends the parameter in (255 in one byte, 65535 in two,
    // 6553.5 in two divided by 10). Where the parameter comes in two widths
    // on different pages, the value's type tells which page it came from.
    static bool indisponivel(OBDType t, const ValorLeitura &v);

    // Walks the last "obd" page of the readings map: replaces a parameter's
    // text in place, appends a new one, drops one that is not available.
    // True when the list changed.
    bool aplicar(const MapaValores &leituras);

    const QList<Entrada> &valoresObd() const { return m_valores; }
    // The parameters whose last value was the "not available" one: the
    // vehicle did not report them. In the order they were first seen so.
    const QList<OBDType> &naoInformados() const { return m_naoInformados; }
    // An "obd" page has been read at least once.
    bool recebeu() const { return m_recebeu; }
    // The text shown for a value: "ON " / "OFF " for the pump and the
    // injection (170 is on), else the number and the unit.
    static QString textoValor(OBDType t, const ValorLeitura &v, const QString &unidade);

private:
    QHash<OBDType, QString> m_rotulos;
    QList<Entrada> m_valores;
    QList<OBDType> m_naoInformados;
    bool m_recebeu = false;
};
