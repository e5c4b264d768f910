#include "U_CodigosDeclarados.h"

namespace VerificacaoEfd {

namespace {

// The register of block 0 that declares each kind of code, by its first field.
const char* const kRegistroDeclara[] = {"0150", "0190", "0200", "0450", "0460"};

}  // namespace

TCodigosDeclarados::TTipo TCodigosDeclarados::TipoDoCampo(const QString& nome) {
    if (nome == QLatin1String("COD_PART") || nome.startsWith(QLatin1String("COD_PART_")))
        return tcParticipante;
    static const QSet<QString> kItens{
        QStringLiteral("COD_ITEM"),     QStringLiteral("COD_ITEM_COMP"),
        QStringLiteral("COD_ITEM_ORI"), QStringLiteral("COD_ITEM_DEST"),
        QStringLiteral("COD_ITEM_DES"), QStringLiteral("COD_ITEM_ATOMICO"),
        QStringLiteral("COD_INS_SUBST")};
    if (kItens.contains(nome))
        return tcItem;
    if (nome == QLatin1String("UNID") || nome == QLatin1String("UNID_INV") ||
        nome == QLatin1String("UNID_CONV"))
        return tcUnidade;
    if (nome == QLatin1String("COD_INF"))
        return tcInformacao;
    if (nome == QLatin1String("COD_OBS"))
        return tcObservacao;
    return tcQuantos;
}

QString TCodigosDeclarados::Chave(TTipo tipo, const QString& codigo) {
    return tipo == tcUnidade ? codigo.toUpper() : codigo;
}

void TCodigosDeclarados::Registro(int linha, const TRegistroOficial& r, const QStringList& campos) {
    const QString& codigo = r.Codigo;
    // The establishment whose records follow: a 0140 or an A010, C010, D010, F010...; a block
    // opening leaves the last one.
    const int cnpj = r.Posicao(QStringLiteral("CNPJ"));
    if (cnpj >= 0 && (codigo == QLatin1String("0140") || codigo.mid(1) == QLatin1String("010")))
        estabelecimento_ = campos.value(cnpj);
    else if (codigo.mid(1) == QLatin1String("001"))
        estabelecimento_.clear();
    for (qsizetype i = 0; i < r.Campos.size(); ++i) {
        const TTipo tipo = TipoDoCampo(r.Campos[i].Nome);
        const QString valor = campos.value(i + 1);
        if (tipo == tcQuantos || valor.isEmpty())
            continue;
        if (i == 0 && codigo == QLatin1String(kRegistroDeclara[tipo])) {
            declarados_[tipo][estabelecimento_].insert(Chave(tipo, valor));
            emQualquer_[tipo].insert(Chave(tipo, valor));
            continue;
        }
        usos_.append({linha, codigo, r.Campos[i].Nome, valor, estabelecimento_, tipo});
    }
}

bool TCodigosDeclarados::Declarado(const TUso& uso) const {
    const QString chave = Chave(uso.tipo, uso.codigo);
    if (uso.estabelecimento.isEmpty())
        return emQualquer_[uso.tipo].contains(chave);
    const auto doEstabelecimento = declarados_[uso.tipo].constFind(uso.estabelecimento);
    return doEstabelecimento != declarados_[uso.tipo].constEnd() &&
           doEstabelecimento->contains(chave);
}

void TCodigosDeclarados::Encerrar(const TFalta& falta) {
    for (const TUso& uso : std::as_const(usos_)) {
        if (Declarado(uso))
            continue;
        QString texto = QStringLiteral("%1 \"%2\" não declarado em registro %3 do bloco 0")
                            .arg(uso.campo, uso.codigo, QLatin1String(kRegistroDeclara[uso.tipo]));
        if (!uso.estabelecimento.isEmpty())
            texto += QStringLiteral(" do estabelecimento %1").arg(uso.estabelecimento);
        falta(uso.linha, uso.registro, texto);
    }
    usos_.clear();
}

}  // namespace VerificacaoEfd
