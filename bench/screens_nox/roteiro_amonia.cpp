// The ammonia screen driven to one state, on the simulated equipment (the
// verdict follows the scenario: --cenario bom approves, reprovado rejects):
//   leitura    the reading started, the verdict shown
//   formulario the report form open
//   relatorio  the report written (its path on standard error)
#include "formulario_vitrine.h"

#include "screens_nox/amonia/tela_sensor_amonia.h"
#include "screens_nox/framework/painel_veredito.h"

Roteiro roteiroAmonia()
{
    Roteiro r;
    r.estados = {"leitura", "formulario", "relatorio"};
    r.passo = [](TelaTesteBase *base, ContextoVitrine &c) {
        auto *tela = qobject_cast<TelaSensorAmonia *>(base);
        if (!tela)
            return false;
        if (c.fase == 0 && tela->dados().nh3Series.size() >= 60) {
            tela->painelVeredito()->botao()->click();
            c.fase = 1;
            return false;
        }
        if (c.fase == 1) {
            if (c.estado == "leitura")
                return true;
            pedirRelatorioVitrine(tela, tela->painelVeredito()->botao(), c);
            c.fase = 2;
        }
        return false;
    };
    return r;
}
