#pragma once
// A receiver: cuts the chunks its owner receives into frames, checks them and
// decodes each by its message id into the readings map `leituras`. Every
// owner of a data callback has its own.
#include "link/enums_equipamento.h"
#include "link/enums_obd.h"
#include "link/enums_spt.h"
#include "link/lista_falhas_dtc.h"
#include "link/valor_leitura.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <span>
#include <vector>

class VerificacaoMSG {
public:
    using Payload = std::span<const quint8>;
    using Decodificador = void (VerificacaoMSG::*)(Payload);

    // Texts of the three maps come from the catalogue of the language active now.
    VerificacaoMSG();

    // Appends a chunk and decodes every frame cut from the buffer, in order.
    void separandoMsg(QByteArrayView bytes);
    // Checks one cut frame and dispatches its payload.
    void processarMsgCapturadas(QByteArrayView frame);
    // Calls the decoder of the id, if there is one.
    void updateData(Payload payload, int id);
    void updateData(const QByteArray &payload, int id);

    // Readings: text key to value. Keys keep their last value.
    MapaValores leituras;

    // What is waiting in the receive buffer (fewer than 2 bytes between chunks).
    QByteArray bufferRecepcao() const;
    const QByteArray &cabecalho() const { return _cabecalho; }
    const QHash<int, Decodificador> &decodificadores() const { return _decodificadores; }

    const QMap<NOXFAULTS, QString> &textosFalhasNox() const { return _textosFalhasNox; }
    const QMap<StatusSprinter, QString> &textosStatusSprinter() const { return _textosStatusSprinter; }
    const QMap<statusRedeEquip, QString> &textosRedeEquip() const { return _textosRedeEquip; }

    // DTC frames by frame index, and the faults found so far on this
    // connection (each code once, at most ListaFalhasDtc::maximo).
    const QMap<int, QByteArray> &quadrosDtc() const { return _quadrosDtc; }
    const ListaValores &listaFalhasDtc() const { return _falhasDtc.lista(); }
    // Forgets the DTC frames and faults gathered. Done by itself at the first
    // DTC frame of a new connection; a receiver starts with none.
    void reiniciarFalhasDtc();

    // Equipment and sensors.
    void conexao(Payload p);
    void status(Payload p);
    void noxO2(Payload p);
    void noxO2ComFalhas(Payload p);
    void noxO2Sprinter(Payload p);
    void eficienciaCat(Payload p);
    void particulado(Payload p);
    void amonia(Payload p);
    void emitec(Payload p);
    void jumpy(Payload p);
    void sensortemp(Payload p);

    // OBD: page dispatch and pages (each takes the page bytes).
    void obdEfalhas(Payload p);
    void obd0(Payload p);
    void obd1(Payload p);
    void obd2(Payload p);
    void obd3(Payload p);
    void obd4(Payload p);
    void obd5(Payload p);
    void obd6(Payload p);
    void obd7(Payload p);
    void obd8(Payload p);
    void obd9(Payload p);
    void obda(Payload p);
    void obdb(Payload p);
    void obdgenerico1(Payload p);
    void obdgenerico2(Payload p);

    // Vehicle diagnostic test.
    void statusTestesSPT(Payload p);
    void sondalambdaSPT(Payload p);
    void egrSPT(Payload p);
    void cinzaSPT(Payload p);
    void vinSPT(Payload p);
    void statusfalhasSPT(Payload p);
    void parametrosfalhasSPTdtc(Payload p);
    void finalizouteste(Payload p);
    void parametrosdpfSPT(Payload p);
    void parametrosarlaSPT(Payload p);
    void parametrosgeraisSPT(Payload p);
    void catalisadorSPT(Payload p);

private:
    void _noxComum(Payload p);
    void _esquecerQuadrosDtc();

    QByteArray _buffer;
    qsizetype _inicio = 0; // read offset into _buffer: frames are consumed without erasing the front
    QByteArray _cabecalho;
    QHash<int, Decodificador> _decodificadores;
    QMap<NOXFAULTS, QString> _textosFalhasNox;
    QMap<StatusSprinter, QString> _textosStatusSprinter;
    QMap<statusRedeEquip, QString> _textosRedeEquip;
    QMap<int, QByteArray> _quadrosDtc;
    std::vector<int> _ordemQuadrosDtc; // indexes in the order their frames were stored
    std::size_t _quadrosDtcLidos = 0;  // of those, how many have given their faults to the list
    qsizetype _bytesDtcNaoFF = 0;      // stored bytes other than 255
    qsizetype _bytesDtcDeFalha = 0;    // stored bytes other than 0 and 255
    ListaFalhasDtc _falhasDtc;
    quint64 _conexaoDtc = 0;           // the connection the DTC state belongs to
};
