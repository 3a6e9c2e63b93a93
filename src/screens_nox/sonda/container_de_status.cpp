/*
 * Shows the probe's four status rows, each a translated name with "OK" in the good colour or
 * "naook" in the bad colour. Below them, the probe's state appears only once the equipment has
 * reported it. definir refreshes texts and colours on every update, and aplicarTamanhos sets the
 * fonts.
 */
#include "screens_nox/sonda/container_de_status.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "ui/atualizacao_barata.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The order of these keys is both the row order and the order of the bits that definir receives.
const char *const chaves[4] = {"noxstatus", "o2status", "aquecedor", "tensao"};
}

ContainerDeStatus::ContainerDeStatus(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("containerDeStatus"));
    setStyleSheet(QStringLiteral("#containerDeStatus { background: white; border-radius: 10px; }"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(8, 6, 8, 6);
    col->setSpacing(2);
    auto *grade = new QGridLayout;
    grade->setVerticalSpacing(1);
    for (int i = 0; i < 4; ++i) {
        m_rotulos[i] = new QLabel;
        m_valores[i] = new QLabel;
        m_valores[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(m_rotulos[i], i, 0);
        grade->addWidget(m_valores[i], i, 1);
    }
    // The name column takes the spare width, which pushes each value to the right edge.
    grade->setColumnStretch(0, 1);
    col->addLayout(grade);
    m_estado = new QLabel;
    m_estado->setAlignment(Qt::AlignCenter);
    m_estado->setWordWrap(true);
    // The state stays hidden until a definir call passes estadoVisto as true.
    m_estado->hide();
    col->addWidget(m_estado);
}

void ContainerDeStatus::definir(const std::array<bool, 4> &bits, bool estadoVisto, const QString &estado,
                                const QColor &corEstado)
{
    const QColor bom = QColor::fromRgba(cores::bom);
    const QColor ruim = QColor::fromRgba(cores::ruim);
    const QString naoOk = tr_(QStringLiteral("naook"));
    for (int i = 0; i < 4; ++i) {
        // Names are translated again on every call, so they follow a change of language.
        definirTexto(m_rotulos[i], tr_(QString::fromLatin1(chaves[i])));
        definirTexto(m_valores[i], bits[i] ? QStringLiteral("  OK") : naoOk);
        definirCorTexto(m_valores[i], bits[i] ? bom : ruim);
    }
    if (estadoVisto) {
        definirTexto(m_estado, estado);
        definirCorTexto(m_estado, corEstado);
        // show and hide are called only when visibility actually changes. If the state stops being
        // reported, the label hides again.
        if (m_estado->isHidden())
            m_estado->show();
    } else if (!m_estado->isHidden()) {
        m_estado->hide();
    }
}

void ContainerDeStatus::aplicarTamanhos(const TamanhosSonda &t)
{
    m_fonte = t.fonteRotulo;
    for (int i = 0; i < 4; ++i) {
        definirFonte(m_rotulos[i], t.fonteRotulo, true);
        definirFonte(m_valores[i], t.fonteRotulo, true);
    }
    // The probe's state stands out: 4 points larger, bold and underlined.
    QFont f = m_estado->font();
    f.setPointSize(t.fonteRotulo + 4);
    f.setBold(true);
    f.setUnderline(true);
    // The font is set only when it differs, so repeated calls with the same sizes leave the label
    // untouched.
    if (f != m_estado->font())
        m_estado->setFont(f);
}
