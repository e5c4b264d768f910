#include "U_DoctoFiscalItemNFS.h"

TDoctoFiscalItemNFS::TDoctoFiscalItemNFS(TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai, QObject* parent)
    : TDoctoFiscalItem(ConexaoServidor, ObjetoPai, parent) {}

TDoctoFiscalItemNFS::~TDoctoFiscalItemNFS() = default;

const QStringList& TDoctoFiscalItemNFS::ColunasIss() {
    static const QStringList kColunas = {
        QStringLiteral("alq_iss"), QStringLiteral("vlr_base_calc_iss"), QStringLiteral("vlr_iss")};
    return kColunas;
}

void TDoctoFiscalItemNFS::SetarValorAtributo(const QString& NomeAtributo, const QVariant& Valor) {
    // Every column of every row comes here: only a name ending in "iss" is compared.
    if (NomeAtributo.endsWith(QLatin1String("iss"), Qt::CaseInsensitive) &&
        ColunasIss().contains(NomeAtributo, Qt::CaseInsensitive))
        return;
    TDoctoFiscalItem::SetarValorAtributo(NomeAtributo, Valor);
}

const TDoctoFiscalItem::TColunasIntegracao& TDoctoFiscalItemNFS::ColunasIntegracao() const {
    static const TColunasIntegracao colunas = [this] {
        TColunasIntegracao c = TDoctoFiscalItem::ColunasIntegracao();
        c.Colunas << QStringLiteral("cod_fservico") << ColunasIss();
        c.Textos.insert(QStringLiteral("cod_fservico"));
        return c;
    }();
    return colunas;
}
