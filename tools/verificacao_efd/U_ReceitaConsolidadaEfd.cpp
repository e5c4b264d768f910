#include "U_ReceitaConsolidadaEfd.h"

#include <cmath>

#include "U_LeiauteOficialEfd.h"
#include "U_ValoresEfd.h"

namespace VerificacaoEfd {

namespace {

QString Campo(const TRegistroOficial& r, const QStringList& campos, const char* nome) {
    const int p = r.Posicao(QLatin1String(nome));
    return p < 0 ? QString() : campos.value(p);
}

qint64 Valor(const TRegistroOficial& r, const QStringList& campos, const char* nome) {
    return Centavos(Campo(r, campos, nome));
}

bool ModeloDoBlocoC(const QString& modelo) {
    for (const char* m : {"01", "1B", "04", "55"})
        if (modelo == QLatin1String(m))
            return true;
    return false;
}

bool SemValores(const QString& codSit) {
    for (const char* s : {"02", "03", "04", "05"})
        if (codSit == QLatin1String(s))
            return true;
    return false;
}

QString Descrever(const QString& chave) {
    const QStringList p = chave.split(QLatin1Char('|'));
    return QStringLiteral(
               "CNPJ %1, modelo %2, série \"%3\", situação %4, CST_PIS %5, CST_COFINS %6 e "
               "CFOP %7")
        .arg(p.value(0), p.value(1), p.value(2), p.value(3), p.value(4), p.value(5), p.value(6));
}

}  // namespace

void TReceitaConsolidadaEfd::Registro(int linha, const TRegistroOficial& r,
                                      const QStringList& campos, bool legivel) {
    if (documento_.nivel >= 0 && r.Nivel <= documento_.nivel)
        EncerrarDocumento();
    const QString& reg = r.Codigo;
    const bool conta = reg == QLatin1String("C010") || reg == QLatin1String("C100") ||
                       reg == QLatin1String("C170") || reg == QLatin1String("1900");
    if (!legivel) {
        ilegivel_ = ilegivel_ || conta;
        return;
    }
    if (reg == QLatin1String("C010")) {
        cnpj_ = Campo(r, campos, "CNPJ");
    } else if (reg == QLatin1String("C100")) {
        comDocumentos_.insert(cnpj_);
        documento_ = TDocumento();
        documento_.linha = linha;
        documento_.nivel = r.Nivel;
        const QString modelo = Campo(r, campos, "COD_MOD");
        const QString situacao = Campo(r, campos, "COD_SIT");
        documento_.conta = Campo(r, campos, "IND_OPER") == QLatin1String("1") &&
                           Campo(r, campos, "IND_EMIT") == QLatin1String("0") &&
                           ModeloDoBlocoC(modelo) && !SemValores(situacao);
        documento_.chave =
            QStringList{cnpj_, modelo, Campo(r, campos, "SER"), situacao}.join(QLatin1Char('|'));
        documento_.desconto = Valor(r, campos, "VL_DESC");
        documento_.acessorios = Valor(r, campos, "VL_FRT") + Valor(r, campos, "VL_SEG") +
                                Valor(r, campos, "VL_OUT_DA") - Valor(r, campos, "VL_ABAT_NT");
    } else if (reg == QLatin1String("C170") && documento_.nivel >= 0) {
        TItem i;
        i.chave = QStringList{Campo(r, campos, "CST_PIS"), Campo(r, campos, "CST_COFINS"),
                              Campo(r, campos, "CFOP")}
                      .join(QLatin1Char('|'));
        i.valor = Valor(r, campos, "VL_ITEM");
        i.desconto = Valor(r, campos, "VL_DESC");
        documento_.itens << i;
    } else if (reg == QLatin1String("1900")) {
        const QString chave =
            QStringList{Campo(r, campos, "CNPJ"),    Campo(r, campos, "COD_MOD"),
                        Campo(r, campos, "SER"),     Campo(r, campos, "COD_SIT"),
                        Campo(r, campos, "CST_PIS"), Campo(r, campos, "CST_COFINS"),
                        Campo(r, campos, "CFOP")}
                .join(QLatin1Char('|'));
        TGrupo& g = por1900_[chave];
        if (g.linha == 0)
            g.linha = linha;
        g.receita += Valor(r, campos, "VL_TOT_REC");
        const QString quantidade = Campo(r, campos, "QUANT_DOC");
        if (!quantidade.isEmpty()) {
            g.quantidade = true;
            g.documentos += quantidade.toLongLong();
        }
    }
}

void TReceitaConsolidadaEfd::EncerrarDocumento() {
    const TDocumento d = std::move(documento_);
    documento_ = TDocumento();
    if (!d.conta || d.itens.isEmpty())
        return;
    qint64 total = 0, descontos = 0;
    for (const TItem& i : d.itens) {
        total += i.valor;
        descontos += i.desconto;
    }
    // What the header carries beyond its items, shared by the items' values, each share the
    // difference of the rounded running shares so that they sum to the whole.
    const qint64 alem = d.acessorios - (d.desconto - descontos);
    qint64 acumulado = 0, anterior = 0;
    QSet<QString> grupos;
    for (const TItem& i : d.itens) {
        acumulado += i.valor;
        const qint64 ate =
            total == 0 ? 0
                       : qint64(std::llround(static_cast<long double>(alem) * acumulado / total));
        TGrupo& g = porDocumentos_[d.chave + QLatin1Char('|') + i.chave];
        if (g.linha == 0)
            g.linha = d.linha;
        g.receita += i.valor - i.desconto + (ate - anterior);
        anterior = ate;
        if (!grupos.contains(i.chave)) {
            grupos.insert(i.chave);
            ++g.documentos;
            if (alem != 0)
                ++g.tolerancia;
        }
    }
}

void TReceitaConsolidadaEfd::Encerrar(const TFalta& falta) {
    if (documento_.nivel >= 0)
        EncerrarDocumento();
    if (ilegivel_ || por1900_.isEmpty())
        return;
    const QString r1900 = QStringLiteral("1900");
    for (auto it = por1900_.cbegin(); it != por1900_.cend(); ++it) {
        const QStringList p = it.key().split(QLatin1Char('|'));
        if (!comDocumentos_.contains(p.value(0)) || !ModeloDoBlocoC(p.value(1)) ||
            SemValores(p.value(3)))
            continue;
        const TGrupo& g = it.value();
        const TGrupo d = porDocumentos_.value(it.key());
        const qint64 diferenca =
            g.receita > d.receita ? g.receita - d.receita : d.receita - g.receita;
        if (diferenca > d.tolerancia)
            falta(g.linha, r1900,
                  QStringLiteral("VL_TOT_REC %1, os documentos emitidos do arquivo (C100, C170) "
                                 "de %2 somam %3")
                      .arg(Reais(g.receita), Descrever(it.key()), Reais(d.receita)));
        if (g.quantidade && g.documentos != d.documentos)
            falta(g.linha, r1900,
                  QStringLiteral("QUANT_DOC %1, o arquivo tem %2 documentos emitidos de %3")
                      .arg(g.documentos)
                      .arg(d.documentos)
                      .arg(Descrever(it.key())));
    }
    for (auto it = porDocumentos_.cbegin(); it != porDocumentos_.cend(); ++it)
        if (!por1900_.contains(it.key()))
            falta(it->linha, QStringLiteral("C100"),
                  QStringLiteral("documento emitido sem o registro 1900 de %1")
                      .arg(Descrever(it.key())));
}

}  // namespace VerificacaoEfd
