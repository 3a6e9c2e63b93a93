#include "screens_nox/framework/registro_tela.h"

#include "comum/all_texts.h"
#include "comum/registro_leituras.h"
#include "link/unidades_leituras.h"
#include "link/valor_leitura.h"
#include "screens_nox/framework/anexos_tela.h"
#include "ui/custom_alert_dialog.h"

#include <QWidget>

RegistroTela::RegistroTela(QWidget &tela, const QStringList &chaves) : m_tela(&tela), m_chaves(chaves) {}

RegistroTela::~RegistroTela()
{
    // The log is the screen's child and may outlive this: it tells no one.
    if (m_registro)
        m_registro->aoFalhar = nullptr;
}

void RegistroTela::registrar(const MapaValores &leituras)
{
    if (leituras.isEmpty())
        return;
    if (m_chaves.isEmpty())
        for (const auto &[chave, valor] : leituras)
            m_chaves << chave;
    if (m_escritasVistas.size() != m_chaves.size())
        m_escritasVistas = QList<quint64>(m_chaves.size(), 0);
    bool trouxe = false;
    for (qsizetype i = 0; i < m_chaves.size(); ++i) {
        const quint64 escrita = leituras.escrita(m_chaves.at(i));
        if (escrita != m_escritasVistas.at(i)) {
            m_escritasVistas[i] = escrita;
            trouxe = true;
        }
    }
    if (!trouxe)
        return;
    const QDateTime agora = QDateTime::currentDateTime();
    m_ultimaLeitura = agora;
    if (!RegistroLeituras::ligado())
        return;
    if (!m_registro)
        _criar(agora);
    if (!m_registro->ativo())
        return;
    if (!m_registro->temColunas()) {
        QStringList titulos;
        for (const QString &chave : std::as_const(m_chaves))
            titulos << tituloColunaLeitura(chave);
        m_registro->definirColunas(titulos);
    }
    QStringList valores;
    valores.reserve(m_chaves.size());
    for (const QString &chave : std::as_const(m_chaves)) {
        const ValorLeitura v = leituras.value(chave);
        valores << (v.valido() ? v.paraTexto() : QString());
    }
    m_registro->acrescentar(agora, valores);
}

void RegistroTela::_criar(const QDateTime &inicio)
{
    m_registro = new RegistroLeituras(RegistroLeituras::pastaPadrao(),
                                      QString::fromLatin1(m_tela->metaObject()->className()), inicio, m_tela);
    m_registro->aoFalhar = [this, tela = m_tela](const QString &motivo) {
        // The test goes on; the technician learns the log stopped, once for
        // the screen: the next run's log, on the same full disk, would
        // otherwise alert again over the report form or as the screen leaves
        // (its report still says the log is incomplete).
        if (tela && !m_falhaAvisada) {
            m_falhaAvisada = true;
            CustomAlertDialog::show(tela, false, CustomAlertDialog::iconeErro(),
                                    tr_(QStringLiteral("registroleiturasparou")) + motivo,
                                    tr_(QStringLiteral("registroleituras")));
        }
    };
}

RegistroDoRelatorio RegistroTela::selar()
{
    if (m_registro) {
        m_selado = anexos_tela::selar(*m_registro);
        m_registro->aoFalhar = nullptr; // it takes no more rows
        m_registro->deleteLater();
        m_registro = nullptr;
    }
    return m_selado;
}

void RegistroTela::fechar()
{
    if (m_registro)
        m_registro->fechar();
}
