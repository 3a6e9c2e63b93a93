#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

// Build flavour, fixed once at start-up.
enum class tipoApk { producao, demonstracao };

QString textoDe(tipoApk t); // "tipoApk.producao"

class FlavorConfig {
public:
    // Throws std::logic_error("... flavor ...") on a second assignment.
    static void definir(tipoApk f);
    static tipoApk flavor();
    static bool definido();
    static void reiniciarParaTestes();

private:
    static std::optional<tipoApk> s_flavor;
};

// Theme colours of the flavour, ARGB.
class globlalParametros {
public:
    static quint32 corGeral();       // 0xFF0E5C31 in production
    static quint32 corGeralsubtom(); // 0xFF148245 in production
};

// Colours that carry meaning everywhere.
namespace cores {
constexpr quint32 aprovado = 0xFF188E00;
constexpr quint32 reprovado = 0xFF9C2317;
constexpr quint32 naoJulgado = 0xFFA09D96;
constexpr quint32 bom = 0xFF148245;
constexpr quint32 ruim = 0xFF9C2317;
constexpr quint32 serie[4] = {0xFFFF0000, 0xFF1C71E0, 0xFF08B016, 0xFFFF006A};
constexpr quint32 corgeral = 0xFF0E5C31;
constexpr quint32 corgeralsubtom = 0xFF148245;
} // namespace cores
