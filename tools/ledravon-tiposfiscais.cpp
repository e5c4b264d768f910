// Prints the fiscal enumerations, one value per line: type, identifier, code
// and description separated by tabs (UTF-8).
#include <cstdio>

#include "U_TiposFiscaisListagem.h"

int main() {
    for (const QString& Linha : ListarTiposFiscais()) {
        const QByteArray Utf8 = Linha.toUtf8();
        std::fwrite(Utf8.constData(), 1, std::size_t(Utf8.size()), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}
