/*
 * Pairs each ObdModoTorque, by its position, with its byte and the text shown on screen. codigo
 * and descricao index the table with the value, and obterDescricao scans it by byte. The
 * static_assert keeps the table as long as the enumeration's list of names.
 */
#include "link/enums_obd.h"

namespace {
struct ModoTorque {
    int codigo;
    const char *descricao;
};
// In declaration order of ObdModoTorque.
constexpr ModoTorque modos[] = {
    {0, "Low idle governor/no request"},
    {1, "Accelerator pedal/operator selection"},
    {2, "Cruise control"},
    {3, "PTO governor"},
    {4, "Road speed governor"},
    {5, "ASR control"},
    {6, "Transmission control"},
    {7, "ABS control"},
    {8, "Torque limiting"},
    {9, "High speed governor"},
    {10, "Braking system (retarder)"},
    {13, "Not defined"},
    {16, "Fuel limitation"},
    {17, "Torque demand"},
    {18, "Speed demand"},
    {15, "Not available"},
    {0xFF, "N/A"},
};
static_assert(std::size(modos) == InfoEnum<ObdModoTorque>::nomes.size());
} // namespace

namespace modoTorque {

// Codes are not positions: notDefined sits at index 11 but carries 13.
int codigo(ObdModoTorque valor) { return modos[std::size_t(valor)].codigo; }

QString descricao(ObdModoTorque valor) { return QString::fromLatin1(modos[std::size_t(valor)].descricao); }

QString obterDescricao(int cod)
{
    for (const auto &m : modos)
        if (m.codigo == cod)
            return QString::fromLatin1(m.descricao);
    // A byte with no mode, such as 20, gives "Erro: 0x14".
    return QStringLiteral("Erro: 0x") + QString::number(cod, 16).toUpper();
}

} // namespace modoTorque
