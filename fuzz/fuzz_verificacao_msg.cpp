// Arbitrary chunks into one receiver with every decoder registered.
//
// Input: the first byte chooses the chunk size (1 to 128); the rest is the
// byte stream, handed over in chunks of that size, the way the link hands
// over what each read returned.
#include "link/globais_equip.h"
#include "link/verificacao_msg.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The decoders' log lines would drown libFuzzer's own output.
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    const std::size_t passo = std::size_t(dados[0] % 128) + 1;
    VerificacaoMSG v;
    for (std::size_t i = 1; i < tamanho; i += passo) {
        const std::size_t n = std::min(passo, tamanho - i);
        v.separandoMsg(QByteArrayView(reinterpret_cast<const char *>(dados + i), qsizetype(n)));
        // Between chunks nothing but a leftover of fewer than 2 bytes may wait.
        if (v.bufferRecepcao().size() >= 2)
            std::abort();
    }
    // Every value must be readable whatever was decoded.
    for (const auto &[chave, valor] : v.leituras)
        (void)valor.paraTexto();
    (void)(serialEquip.size() + tensaoEquip.size() + codigoStatusEquip.size());
    return 0;
}
