#include "screens_nox/framework/relatorio_da_leitura.h"

#include "reports/form_relatorio.h"
#include "screens_nox/framework/tela_teste_base.h"

#include <QPointer>

namespace relatorioDaLeitura {

void encerrarAoSalvar(TelaTesteBase &tela, FormRelatorio *form, std::function<void()> encerrar)
{
    if (!form)
        return;
    // The form writes one report at most, so this runs once; tied to the
    // screen, so a form outliving it changes nothing.
    QPointer<TelaTesteBase> t(&tela);
    QObject::connect(form, &FormRelatorio::relatorioGerado, &tela, [t, encerrar = std::move(encerrar)] {
        if (!t || !t->mostrada())
            return;
        encerrar();
        t->atualizar();
    });
}

} // namespace relatorioDaLeitura
