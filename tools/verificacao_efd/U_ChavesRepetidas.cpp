#include "U_ChavesRepetidas.h"

#include <QStringList>

namespace VerificacaoEfd {

bool TChavesRepetidas::TemChave(const QString& registro) {
    static const QStringList kRegistros{QStringLiteral("0150"), QStringLiteral("0190"),
                                        QStringLiteral("0200"), QStringLiteral("0400"),
                                        QStringLiteral("0450"), QStringLiteral("0460")};
    return kRegistros.contains(registro);
}

int TChavesRepetidas::Anotar(const QString& registro, const QString& chave, int linha) {
    QHash<QString, int>& linhas = linhas_[registro];
    const auto it = linhas.constFind(chave);
    if (it != linhas.cend())
        return it.value();
    linhas.insert(chave, linha);
    return 0;
}

}  // namespace VerificacaoEfd
