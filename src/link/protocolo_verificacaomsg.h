#pragma once
// Everything a consumer of equipment data needs: frames, receiver, readings,
// enumerations and the equipment's global texts.
#include "link/enums_equipamento.h"
#include "link/enums_obd.h"
#include "link/enums_spt.h"
#include "link/globais_equip.h"
#include "link/requisicao_protocolo.h"
#include "link/valor_leitura.h"
#include "link/verificacao_msg.h"
