#include "U_MarcasXml.h"

#include <algorithm>

void TMarcasXml::Indexar(QStringView Texto) {
    FTexto = Texto;
    FMarcas.clear();
    // One pass: each ">" closes every "<" still open before it.
    const QChar* d = Texto.data();
    const qsizetype n = Texto.size();
    size_t abertas = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c == u'<') {
            FMarcas.emplace_back(i, n);
        } else if (c == u'>') {
            for (; abertas < FMarcas.size(); ++abertas)
                FMarcas[abertas].second = i;
        }
    }
    FIndexado = true;
}

bool TMarcasXml::SemMaior(QStringView Nome) {
    return std::find(Nome.begin(), Nome.end(), QLatin1Char('>')) == Nome.end();
}

bool TMarcasXml::Igual(qsizetype Inicio, QStringView Nome, bool Maiusculas) const {
    const QChar* c = FTexto.data() + Inicio;
    for (qsizetype k = 0; k < Nome.size(); ++k) {
        char16_t ch = c[k].unicode();
        if (Maiusculas && ch >= u'a' && ch <= u'z')
            ch = char16_t(ch - (u'a' - u'A'));
        if (ch != Nome[k].unicode())
            return false;
    }
    return true;
}

std::vector<std::pair<qsizetype, qsizetype>>::const_iterator TMarcasXml::Desde(qsizetype De) const {
    return std::lower_bound(
        FMarcas.begin(), FMarcas.end(), De,
        [](const auto& Marca, qsizetype Posicao) { return Marca.first < Posicao; });
}

qsizetype TMarcasXml::Primeira(QStringView Nome, qsizetype De, qsizetype Ate, bool Barra,
                               bool Maiusculas) const {
    const qsizetype barra = Barra ? 1 : 0;
    const qsizetype tamanho = Nome.size() + barra;
    for (auto m = Desde(De); m != FMarcas.end(); ++m) {
        const auto [abre, fecha] = *m;
        if (fecha >= Ate)
            break;
        if (fecha - abre - 1 != tamanho)
            continue;
        if (Barra && FTexto[abre + 1] != u'/')
            continue;
        if (Igual(abre + 1 + barra, Nome, Maiusculas))
            return abre;
    }
    return -1;
}

qsizetype TMarcasXml::PrimeiraSeguida(QStringView Nome, QChar Seguinte, qsizetype De, qsizetype Ate,
                                      bool Barra) const {
    const qsizetype barra = Barra ? 1 : 0;
    // "<", the bar, the name and the character after it.
    const qsizetype tamanho = Nome.size() + barra + 2;
    for (auto m = Desde(De); m != FMarcas.end(); ++m) {
        const auto [abre, fecha] = *m;
        if (abre + tamanho > Ate)
            break;
        if (fecha - abre < tamanho)
            continue;
        if (Barra && FTexto[abre + 1] != u'/')
            continue;
        if (FTexto[abre + tamanho - 1] == Seguinte && Igual(abre + 1 + barra, Nome, false))
            return abre;
    }
    return -1;
}
