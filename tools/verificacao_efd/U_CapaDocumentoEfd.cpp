#include "U_CapaDocumentoEfd.h"

#include "U_LeiauteOficialEfd.h"
#include "U_ValoresEfd.h"

namespace VerificacaoEfd {

namespace {

qint64 ValorDe(const TRegistroOficial& r, const QStringList& campos, const char* nome) {
    const int p = r.Posicao(QLatin1String(nome));
    return p < 0 ? 0 : Centavos(campos.value(p));
}

bool Uma(const QString& valor, std::initializer_list<const char*> codigos) {
    for (const char* c : codigos)
        if (valor == QLatin1String(c))
            return true;
    return false;
}

}  // namespace

TCapaDocumentoEfd::TCapaDocumentoEfd(TFalta falta) : falta_(std::move(falta)) {}

QString TCapaDocumentoEfd::Campo(const TDocumento& d, const char* nome) const {
    const int p = d.registro->Posicao(QLatin1String(nome));
    return p < 0 ? QString() : d.campos.value(p);
}

qint64 TCapaDocumentoEfd::Valor(const TDocumento& d, const char* nome) const {
    return Centavos(Campo(d, nome));
}

void TCapaDocumentoEfd::Registro(int linha, const TRegistroOficial& r, const QStringList& campos,
                                 bool legivel) {
    TDocumento& d = documento_;
    if (d.nivel >= 0 && r.Nivel <= d.nivel)
        Conferir();
    if (r.Codigo == QLatin1String("C100")) {
        d.linha = linha;
        d.nivel = r.Nivel;
        d.registro = &r;
        d.campos = campos;
        d.conferir = legivel && !Uma(Campo(d, "COD_SIT"), {"02", "03", "04", "05"});
        return;
    }
    if (d.nivel < 0)
        return;
    if (!legivel) {
        d.conferir = false;
    } else if (r.Codigo == QLatin1String("C190")) {
        ++d.analiticos;
        d.opr += ValorDe(r, campos, "VL_OPR");
        d.bc += ValorDe(r, campos, "VL_BC_ICMS");
        d.bcSt += ValorDe(r, campos, "VL_BC_ICMS_ST");
        d.st += ValorDe(r, campos, "VL_ICMS_ST");
        d.ipi += ValorDe(r, campos, "VL_IPI");
    } else if (r.Codigo == QLatin1String("C170")) {
        ++d.itens;
        d.mercadorias += ValorDe(r, campos, "VL_ITEM");
        d.desconto += ValorDe(r, campos, "VL_DESC");
    }
}

void TCapaDocumentoEfd::Encerrar() {
    if (documento_.nivel >= 0)
        Conferir();
}

void TCapaDocumentoEfd::Conferir() {
    const TDocumento d = std::move(documento_);
    documento_ = TDocumento();
    if (!d.conferir || d.analiticos == 0 || d.registro == nullptr)
        return;
    struct TSoma {
        const char* campo;
        qint64 soma;
        bool comparar;
        const char* origem;
    };
    const TSoma somas[] = {
        {"VL_BC_ICMS", d.bc, true, "a soma de VL_BC_ICMS dos seus C190 é"},
        {"VL_BC_ICMS_ST", d.bcSt, true, "a soma de VL_BC_ICMS_ST dos seus C190 é"},
        // The guide ties VL_MERC to the items of documents other than the NF-e (model 55).
        {"VL_MERC", d.mercadorias, d.itens > 0 && Campo(d, "COD_MOD") != QLatin1String("55"),
         "a soma de VL_ITEM dos seus C170 é"},
        {"VL_DESC", d.desconto, d.itens > 0, "a soma de VL_DESC dos seus C170 é"},
    };
    for (const TSoma& s : somas) {
        const QString valor = Campo(d, s.campo);
        if (!s.comparar || valor.isEmpty() || Centavos(valor) == s.soma)
            continue;
        falta_(d.linha, d.registro->Codigo,
               QStringLiteral("%1 %2, %3 %4")
                   .arg(QLatin1String(s.campo), Reais(Centavos(valor)), QString::fromUtf8(s.origem),
                        Reais(s.soma)));
    }
    ConferirAcessorias(d);
}

void TCapaDocumentoEfd::ConferirAcessorias(const TDocumento& d) {
    if (Uma(Campo(d, "COD_SIT"), {"06", "07"}) || Valor(d, "VL_ABAT_NT") != 0 ||
        Campo(d, "VL_MERC").isEmpty() || Campo(d, "VL_DOC").isEmpty() ||
        Valor(d, "VL_DOC") != d.opr)
        return;
    const qint64 acessorias = Valor(d, "VL_FRT") + Valor(d, "VL_SEG") + Valor(d, "VL_OUT_DA");
    // The ICMS-ST (with its FCP-ST) and IPI of its C190 (the header's own are compared with them
    // apart, and may be left empty).
    const qint64 alem =
        Valor(d, "VL_DOC") - Valor(d, "VL_MERC") + Valor(d, "VL_DESC") - d.st - d.ipi;
    const bool entrada = Campo(d, "IND_OPER") == QLatin1String("0");
    if (alem == acessorias || (entrada && alem > acessorias))
        return;
    falta_(
        d.linha, d.registro->Codigo,
        QStringLiteral("VL_FRT %1 + VL_SEG %2 + VL_OUT_DA %3 somam %4; o VL_DOC %5 tem %6 além "
                       "de VL_MERC - VL_DESC + VL_ICMS_ST + VL_IPI dos seus C190")
            .arg(Reais(Valor(d, "VL_FRT")), Reais(Valor(d, "VL_SEG")), Reais(Valor(d, "VL_OUT_DA")),
                 Reais(acessorias), Reais(Valor(d, "VL_DOC")), Reais(alem)));
}

}  // namespace VerificacaoEfd
