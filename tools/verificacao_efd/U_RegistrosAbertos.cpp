#include "U_RegistrosAbertos.h"

namespace VerificacaoEfd {

void TRegistrosAbertos::Abrir(const TRegistroOficial& r, const QStringList& campos) {
    if (r.Nivel < 0)
        return;
    niveis_.resize(r.Nivel + 1);
    niveis_[r.Nivel] = {&r, campos};
}

QString TRegistrosAbertos::Valor(int nivel, const QString& nome) const {
    for (qsizetype n = std::min<qsizetype>(nivel, niveis_.size() - 1); n >= 0; --n) {
        const TAberto& a = niveis_[n];
        if (!a.registro)
            continue;
        const int p = a.registro->Posicao(nome);
        if (p >= 0)
            return a.campos.value(p, QStringLiteral(""));
    }
    return {};
}

QString TRegistrosAbertos::PrimeiroPreenchido(int nivel, const QStringList& nomes) const {
    for (qsizetype n = std::min<qsizetype>(nivel, niveis_.size() - 1); n >= 0; --n) {
        const TAberto& a = niveis_[n];
        if (!a.registro)
            continue;
        bool tem = false;
        for (const QString& nome : nomes) {
            const int p = a.registro->Posicao(nome);
            if (p < 0)
                continue;
            tem = true;
            if (!a.campos.value(p).isEmpty())
                return a.campos.value(p);
        }
        if (tem)
            return QStringLiteral("");
    }
    return {};
}

}  // namespace VerificacaoEfd
